// Which texts can become category names, and what the user is told about the others.

#include "CategoryName.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

TEST(CategoryName, TheEmptyNameGetsItsOwnMessageWordForWord) {
    ASSERT_TRUE(CategoryNameProblem(""));
    EXPECT_EQ(*CategoryNameProblem(""),
              "You must enter a categroy name before clicking OK.\r\r\r"
              "Click the Cancel button if you don't want to create a new categroy.");
}

TEST(CategoryName, OrdinaryNamesPass) {
    for (const std::string name :
         {"Props", "   ", " Jets ", "CANCELED", "CONSOLE", "Con artists", "COM10", "LPT0",
          "AUXILIARY", "Caf\xC3\xA9 & Co. (2024)", "A name of thirty-five characters!!", "...dots",
          "name.", "\xE2\x82\xAC price"}) {
        EXPECT_FALSE(CategoryNameProblem(name)) << name << ": " << *CategoryNameProblem(name);
    }
}

struct Refused {
    std::string Name;
    std::string Told; // a piece of the message
};

TEST(CategoryName, NamesThatCannotBeFileNamesAreRefusedInPlainWords) {
    const Refused refused[] = {
        {"a/b", "The character / can not be used"},
        {"a\\b", "The character \\ can not be used"},
        {"..\\..\\Windows", "The character \\"},
        {"x:y", "The character :"},
        {"star*", "The character *"},
        {"why?", "The character ?"},
        {"say \"hi\"", "The character \""},
        {"<tag>", "The character <"},
        {"pipe|", "The character |"},
        {"line\nbreak", "control characters"},
        {std::string("nul\0byte", 8), "control characters"},
        {"del\x7F", "control characters"},
        {".", "can not be \".\" or \"..\""},
        {"..", "can not be \".\" or \"..\""},
        {"CON", "Windows keeps the name CON for a device"},
        {"prn", "Windows keeps the name PRN"},
        {"Aux.txt", "Windows keeps the name AUX"},
        {"nul .dat", "Windows keeps the name NUL"},
        {"com1", "Windows keeps the name COM1"},
        {"LPT9", "Windows keeps the name LPT9"},
        {"COM\xC2\xB9", "Windows keeps the name"},
        // Kept in the catalog as its first 30 characters without blanks: CON.
        {"CON" + std::string(27, ' ') + "and more", "Windows keeps the name CON"},
        {std::string(252, 'x'), "too long"},
        {"\xE2\x9C\x88 Jets", "can not be stored in the category catalog"},
        {"bad \xC3", "not valid text"},
    };
    for (const Refused& r : refused) {
        auto problem = CategoryNameProblem(r.Name);
        ASSERT_TRUE(problem) << r.Name;
        EXPECT_NE(problem->find(r.Told), std::string::npos) << *problem;
        EXPECT_NE(problem->find("Please enter another name"), std::string::npos) << *problem;
    }
}

TEST(CategoryName, TheLongestNameThatFitsAFileNamePasses) {
    EXPECT_FALSE(CategoryNameProblem(std::string(251, 'x')));
    EXPECT_TRUE(CategoryNameProblem(std::string(252, 'x')));
}

} // namespace
} // namespace korvane
