// UTF-8 and Windows-1252, the two encodings of the program's texts.

#include "TextEncoding.h"

#include "Text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

// ---------------------------------------------------------------------------------------------
// Windows-1252

struct Cp1252Case {
    std::string Bytes;
    std::string Utf8;
};

TEST(TextCp1252, ConvertsBothWays) {
    const Cp1252Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\x80", "\xE2\x82\xAC"},                     // € euro sign
        {"\x82", "\xE2\x80\x9A"},                     // ‚ low quotation mark
        {"\x83", "\xC6\x92"},                         // ƒ
        {"\x8A\x8C\x8E", "\xC5\xA0\xC5\x92\xC5\xBD"}, // Š Œ Ž
        {"\x96\x97", "\xE2\x80\x93\xE2\x80\x94"},     // en and em dash
        {"\x99", "\xE2\x84\xA2"},                     // ™
        {"\x9F", "\xC5\xB8"},                         // Ÿ
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined bytes
        {"\xA0\xA9\xB7", "\xC2\xA0\xC2\xA9\xC2\xB7"},                         // nbsp © ·
        {"Caf\xE9 Cr\xE8me \xFF", "Caf\xC3\xA9 Cr\xC3\xA8me \xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.Bytes), c.Utf8) << c.Utf8;
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Bytes) << c.Utf8;
    }
}

TEST(TextCp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(CharCount(utf8), 256u);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(TextCp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const Cp1252Case cases[] = {
        {"??", "\xE6\x97\xA5\xE6\x9C\xAC"}, // 日本
        {"?", "\xC2\x80"},                  // U+0080 has no Windows-1252 byte (80h is €)
        {"a?b", "a\xF0\x9F\x98\x80"
                "b"}, // an emoji
        {"a?b", "a\xE9"
                "b"}, // a byte that is not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Bytes) << c.Utf8;
}

// ---------------------------------------------------------------------------------------------
// UTF-8 validity

TEST(TextUtf8, TellsValidFromInvalid) {
    const struct {
        std::string Bytes;
        bool Valid;
    } cases[] = {
        {"", true},
        {"title=Cessna", true},
        {"Caf\xC3\xA9", true},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {std::string("nul\0inside", 10), true},
        {"Caf\xE9", false},                  // Windows-1252 é
        {"\xC0\xAF", false},                 // overlong '/'
        {"\xE0\x80\xAF", false},             // overlong, three bytes
        {"\xED\xA0\x80", false},             // a surrogate
        {"\xF4\x90\x80\x80", false},         // above U+10FFFF
        {"\xE2\x82", false},                 // cut short
        {"\x80", false},                     // a lone continuation byte
        {"0123456789abcdef\xE9tail", false}, // past the eight-byte fast path
        {"0123456789abcdef\xC3\xA9tail", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << c.Bytes;
}

// ---------------------------------------------------------------------------------------------
// Code points

TEST(TextUtf8, DecodesAndEncodesEveryLengthOfSequence) {
    const struct {
        std::string Utf8;
        char32_t CodePoint;
    } cases[] = {
        {"A", U'A'},
        {"\xC3\xA9", 0xE9},            // é
        {"\xE2\x82\xAC", 0x20AC},      // €
        {"\xF0\x9F\x98\x80", 0x1F600}, // an emoji
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(NextCodePoint(c.Utf8, i), c.CodePoint) << c.Utf8;
        EXPECT_EQ(i, c.Utf8.size()) << c.Utf8;
        EXPECT_EQ(Utf8SequenceLength(c.Utf8, 0), c.Utf8.size()) << c.Utf8;
        std::string encoded = "x";
        AppendUtf8(encoded, c.CodePoint);
        EXPECT_EQ(encoded, "x" + c.Utf8);
    }
}

TEST(TextUtf8, ABrokenSequenceIsOneReplacementCharacterPerByte) {
    // An overlong '/', then a sequence cut short by plain text.
    const std::string bytes = "\xC0\xAF\xE2\x82z";
    std::u32string decoded;
    for (std::size_t i = 0; i < bytes.size();)
        decoded += NextCodePoint(bytes, i);
    EXPECT_EQ(decoded, std::u32string({kReplacementCharacter, kReplacementCharacter,
                                       kReplacementCharacter, kReplacementCharacter, U'z'}));
    EXPECT_EQ(Utf8SequenceLength(bytes, 0), 0u);
    EXPECT_EQ(Utf8SequenceLength(bytes, 2), 0u);
}

TEST(TextCp1252, GivesTheByteOfACharacterOrNone) {
    EXPECT_EQ(Cp1252ByteOf(U'a'), 'a');
    EXPECT_EQ(Cp1252ByteOf(0x20AC), 0x80); // €
    EXPECT_EQ(Cp1252ByteOf(0x0178), 0x9F); // Ÿ
    EXPECT_EQ(Cp1252ByteOf(0xE9), 0xE9);   // é
    EXPECT_EQ(Cp1252ByteOf(0x0080), -1);   // 80h is €, not U+0080
    EXPECT_EQ(Cp1252ByteOf(0x65E5), -1);   // 日
}

} // namespace
} // namespace korvane
