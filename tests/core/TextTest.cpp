// Fixed-width fields and case-blind comparisons (the encodings: TextEncodingTest; the order
// itself: ListOrderTest), and the decoding of file bytes into UTF-8 text.

#include "Text.h"
#include "FileSystem.h"
#include "ListOrder.h"
#include "TextDecoder.h"
#include "Utf16Bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace korvane {
namespace {

using test::Utf16;

// ---------------------------------------------------------------------------------------------
// Fixed-width fields

TEST(TextFixedWidth, CutsAndPadsCharactersNotBytes) {
    // Width is in characters, not bytes. A multi-byte character is either kept whole or dropped,
    // and short text is padded with spaces up to the width.
    const struct {
        std::string Text;
        std::size_t Width;
        std::string Expected;
    } cases[] = {
        {"Cessna", 3, "Ces"},
        {"Cessna", 8, "Cessna  "},
        {"Z\xC3\xBCrich", 3, "Z\xC3\xBCr"},           // Zür
        {"\xC3\xA9", 3, "\xC3\xA9  "},                // é + two spaces
        {"\xE2\x82\xACuro", 2, "\xE2\x82\xACu"},      // €u
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"}, // a four-byte character kept whole
        {"", 4, "    "},
        {"abc", 0, ""},
    };
    // The second check ties every result's character count to the width, including width 0 and the
    // four-byte character cut to one.
    for (const auto& c : cases) {
        const std::string fixed = FixedWidth(c.Text, c.Width);
        EXPECT_EQ(fixed, c.Expected) << c.Text;
        EXPECT_EQ(CharCount(fixed), c.Width) << c.Text;
    }
    // The euro sign is three bytes but one character, so "€uro" is six bytes and four characters.
    EXPECT_EQ(CharCount("\xE2\x82\xACuro"), 4u);
    // LeftChars takes whole characters: two from "été" give é and t, three bytes. Asking for more
    // than there are returns the text whole.
    EXPECT_EQ(LeftChars("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(LeftChars("abc", 10), "abc");
}

// Only trailing spaces go. Tabs and leading spaces stay, and the padding FixedWidth added comes
// off again.
TEST(TextTrimRight, RemovesTrailingSpacesOnly) {
    EXPECT_EQ(TrimRight("KLM 738 Normal Screen  "), "KLM 738 Normal Screen");
    EXPECT_EQ(TrimRight("  lead"), "  lead");
    EXPECT_EQ(TrimRight("tab\t "), "tab\t");
    EXPECT_EQ(TrimRight("     "), "");
    EXPECT_EQ(TrimRight(FixedWidth("\xC3\xA9", 50)), "\xC3\xA9");
}

// The sign stays ahead of the padding, so -1 gives "-01". Numbers with more than two digits are
// written whole.
TEST(TextTwoDigits, WritesAtLeastTwoDigits) {
    const struct {
        long N;
        const char* Expected;
    } cases[] = {{0, "00"},    {1, "01"},        {9, "09"},   {10, "10"},  {42, "42"},
                 {100, "100"}, {32767, "32767"}, {-1, "-01"}, {-12, "-12"}};
    for (const auto& c : cases)
        EXPECT_EQ(TwoDigits(c.N), c.Expected) << c.N;
}

// ---------------------------------------------------------------------------------------------
// Case-blind comparisons

TEST(TextNoCase, FoldsAsciiAndLatinLetters) {
    // Each pair must agree three ways: EqualsNoCase, CompareNoCase giving zero, and equal FoldCase
    // results. A difference of accent still counts as unequal.
    const struct {
        std::string A, B;
        bool Equal;
    } cases[] = {
        {"Cessna", "CESSNA", true},
        {"\xC3\xA9", "\xC3\x89", true}, // é É
        {"\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C", "\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC",
         true},                          // ÀÉÎÕÜ àéîõü
        {"\xC5\x92", "\xC5\x93", true},  // Œ œ
        {"\xC5\xB8", "\xC3\xBF", true},  // Ÿ ÿ
        {"\xC5\xA0", "\xC5\xA1", true},  // Š š
        {"e", "\xC3\xA9", false},        // e é
        {"\xC3\x97", "\xC3\xB7", false}, // × ÷ are not letters
        {"Jets", "Jet", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualsNoCase(c.A, c.B), c.Equal) << c.A << " / " << c.B;
        EXPECT_EQ(CompareNoCase(c.A, c.B) == 0, c.Equal) << c.A << " / " << c.B;
        EXPECT_EQ(FoldCase(c.A) == FoldCase(c.B), c.Equal) << c.A << " / " << c.B;
    }
    // FoldCase lowers Latin letters as well as ASCII ones, turning É into é.
    EXPECT_EQ(FoldCase("Caf\xC3\x89 JET"), "caf\xC3\xA9 jet");
}

// UpperAscii raises only ASCII letters, so é keeps its bytes.
TEST(TextNoCase, UpperAsciiLeavesOtherLettersAlone) {
    EXPECT_EQ(UpperAscii("title=Caf\xC3\xA9"), "TITLE=CAF\xC3\xA9");
    EXPECT_EQ(UpperAscii("[fltsim.0]"), "[FLTSIM.0]");
}

// The match covers the whole name, ignores case, and "?" stands for one character, not one byte.
// An empty pattern matches only an empty name.
TEST(TextWildcard, MatchesStarAndQuestionMarkIgnoringCase) {
    const struct {
        std::string Pattern, Name;
        bool Match;
    } cases[] = {
        {"*.QOR", "Jets.qor", true},
        {"*.QOR", "Jets.qorx", false},
        {"*.QOR", "Jets.QOR.bak", false},
        {"*.qor", ".QOR", true},
        {"a?c", "ABC", true},
        {"a?c", "ac", false},
        {"?", "\xC3\xA9", true}, // one character, two bytes
        {"*\xC3\xA9*", "CAF\xC3\x89", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"QOR??", "qor07", true},
        {"QOR??", "qor100", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatchNoCase(c.Pattern, c.Name), c.Match) << c.Pattern << " ~ " << c.Name;
}

// ---------------------------------------------------------------------------------------------
// TextDecoder

// Hands out bytes from memory in pieces of a fixed size, so that pieces end in awkward places;
// with failAfter set, reports a read error once that many bytes are out.
class MemoryStream : public InputStream {
public:
    // failAfter defaults to npos, so the stream never fails unless a limit is given.
    MemoryStream(std::string bytes, std::size_t piece, std::size_t failAfter = std::string::npos)
        : bytes_(std::move(bytes)), piece_(piece), failAfter_(failAfter) {}
    // Once pos_ reaches failAfter_, every read returns -1. Otherwise it copies the smallest of n,
    // piece_ and what is left before the limit, giving 0 at the end. For "abcdef\nghi" with pieces
    // of 4 failing after 8, the reads give 4, then 4, then -1.
    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (pos_ >= failAfter_)
            return -1;
        // Capping at bytes_.size() keeps the npos default from reading past the end.
        const std::size_t limit = std::min(bytes_.size(), failAfter_);
        const std::size_t count = std::min({n, piece_, limit - pos_});
        std::memcpy(buf, bytes_.data() + pos_, count);
        pos_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t failAfter_;
    std::size_t pos_ = 0;
};

// Collects Get's values until it returns a negative number, each value being one byte of the UTF-8
// output. ReadFailed is read only after the loop.
std::string DecodeAll(const std::string& bytes, std::size_t piece, bool* failed = nullptr,
                      std::size_t failAfter = std::string::npos) {
    MemoryStream stream(bytes, piece, failAfter);
    TextDecoder decoder(stream);
    std::string text;
    for (int c = decoder.Get(); c >= 0; c = decoder.Get())
        text += static_cast<char>(c);
    if (failed)
        *failed = decoder.ReadFailed();
    return text;
}

// Name labels failures, Bytes is the raw file content, and Text is the UTF-8 the decoder must
// produce.
struct DecodeCase {
    const char* Name;
    std::string Bytes;
    std::string Text;
};

TEST(TextDecoder, DecodesEveryEncodingInAnyPieceSize) {
    const DecodeCase cases[] = {
        {"ASCII", "[fltsim.0]\r\ntitle=X\r\n", "[fltsim.0]\r\ntitle=X\r\n"},
        {"empty", "", ""},
        {"UTF-8", "title=Caf\xC3\xA9\n", "title=Caf\xC3\xA9\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBFtitle=Caf\xC3\xA9\n", "title=Caf\xC3\xA9\n"},
        {"Windows-1252", "title=Caf\xE9 \x80\n", "title=Caf\xC3\xA9 \xE2\x82\xAC\n"},
        {"lines of both", "a=\xE9\nb=\xC3\xA9\rc=\xE9\r\n",
         "a=\xC3\xA9\nb=\xC3\xA9\rc=\xC3\xA9\r\n"},
        {"ASCII, UTF-8 and Windows-1252 lines",
         "head\nu=\xC3\xA9\nc=\xE9\ntail\r\nv=\xC3\xA9 \xE2\x82\xAC",
         "head\nu=\xC3\xA9\nc=\xC3\xA9\ntail\r\nv=\xC3\xA9 \xE2\x82\xAC"},
        {"UTF-16LE", Utf16(u"title=Caf\u00E9 \u20AC\r\n", true),
         "title=Caf\xC3\xA9 \xE2\x82\xAC\r\n"},
        {"UTF-16BE", Utf16(u"title=Caf\u00E9 \u20AC\r\n", false),
         "title=Caf\xC3\xA9 \xE2\x82\xAC\r\n"},
        {"UTF-16 surrogate pair", Utf16(u"x\U0001F600y", true), "x\xF0\x9F\x98\x80y"},
        {"UTF-16 lone high surrogate", Utf16(std::u16string{u'\xD83D', u'A'}, true),
         "\xEF\xBF\xBD"
         "A"},
        {"UTF-16 lone low surrogate", Utf16(std::u16string{u'\xDE00', u'A'}, false),
         "\xEF\xBF\xBD"
         "A"},
        {"UTF-16 high surrogate at the end", Utf16(std::u16string{u'A', u'\xD83D'}, true),
         "A\xEF\xBF\xBD"},
        {"UTF-16 odd last byte", Utf16(u"AB", true) + "C", "AB\xEF\xBF\xBD"},
        {"NUL bytes", std::string("a\0b\0", 4), std::string("a\0b\0", 4)},
        {"only a mark", "\xFF\xFE", ""},
    };
    // Each case runs at every piece size, so the result must not depend on where a read splits a
    // character, a mark or a UTF-16 unit.
    for (std::size_t piece : {1u, 2u, 3u, 7u, 8192u}) {
        for (const auto& c : cases)
            EXPECT_EQ(DecodeAll(c.Bytes, piece), c.Text) << c.Name << ", pieces of " << piece;
    }
}

TEST(TextDecoder, JudgesALongLineInPiecesWithoutSplittingCharacters) {
    // Longer than one judged piece; the odd 'x' puts a two-byte character across the cut.
    std::string utf8 = "x";
    // The result is one byte and then 40000 two-byte characters, 80001 bytes in all.
    for (int i = 0; i < 40000; ++i)
        utf8 += "\xC3\xA9";
    EXPECT_EQ(DecodeAll(utf8, 8192), utf8);
    // The second line after the newline must come out the same as the first.
    EXPECT_EQ(DecodeAll(utf8 + "\n" + utf8, 8192), utf8 + "\n" + utf8);

    // 70000 bytes that are not valid UTF-8, each expected to come out as two bytes, 140000 in all.
    std::string cp1252(70000, '\xE9');
    std::string expected;
    for (int i = 0; i < 70000; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(DecodeAll(cp1252, 8192), expected);
}

TEST(TextDecoder, StopsAtAReadError) {
    bool failed = false;
    // Pieces of 4 give "abcd" and "ef\ng" before the -1, so exactly those 8 bytes come out and the
    // failure is reported.
    EXPECT_EQ(DecodeAll("abcdef\nghi", 4, &failed, 8), "abcdef\ng");
    EXPECT_TRUE(failed);
    // The same flag is reused, so DecodeAll must set it to false on a clean read to the end.
    EXPECT_EQ(DecodeAll("abc", 4, &failed), "abc");
    EXPECT_FALSE(failed);
}

} // namespace
} // namespace korvane
