#include "Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace korvane {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

constexpr std::array<unsigned char, 128> MakeAsciiLower() {
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    return t;
}
constexpr auto kAsciiLower = MakeAsciiLower();

std::vector<char32_t> FoldedCodePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out.push_back(FoldCodePoint(NextCodePoint(utf8, i)));
    return out;
}

} // namespace

// Simple case folding of the letters the program meets in aircraft and category names:
// ASCII, Latin-1 and Latin Extended-A (which holds the other Windows-1252 letters).
char32_t FoldCodePoint(char32_t cp) {
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 32;
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F)
            return cp; // dotted/dotless i, kra, n preceded by apostrophe, long s: no simple pair
        if (cp == 0x178)
            return 0xFF; // Ÿ -> ÿ
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper)
            return (cp & 1) ? cp + 1 : cp;
        return (cp & 1) ? cp : cp + 1;
    }
    return cp;
}

std::size_t CharCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char ch : utf8)
        if (!IsContinuation(static_cast<unsigned char>(ch)))
            ++count;
    return count;
}

std::string LeftChars(std::string_view utf8, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (chars == n)
                return std::string(utf8.substr(0, i));
            ++chars;
        }
    }
    return std::string(utf8);
}

std::string FixedWidth(std::string_view utf8, std::size_t n) {
    std::string out;
    AssignFixedWidth(out, utf8, n);
    return out;
}

std::size_t AssignFixedWidth(std::string& out, std::string_view utf8, std::size_t n) {
    // One pass: the bytes of the first n characters, then as many spaces as characters are
    // missing. Plain ASCII, one byte a character, is counted eight bytes at a time.
    std::size_t end = 0;
    const std::size_t asciiEnd = std::min(utf8.size(), n);
    for (; end + 8 <= asciiEnd; end += 8) {
        std::uint64_t word;
        std::memcpy(&word, utf8.data() + end, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    std::size_t chars = end;
    for (; end < utf8.size(); ++end) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[end]))) {
            if (chars == n)
                break;
            ++chars;
        }
    }
    out.reserve(end + (n - chars));
    out.assign(utf8.data(), end);
    out.append(n - chars, ' ');
    return end;
}

std::string TrimRight(std::string_view text) {
    return std::string(TrimRightView(text));
}

std::string_view TrimRightView(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

std::string TwoDigits(long n) {
    if (n < 0) {
        // Written through unsigned arithmetic so that the smallest long has a magnitude too.
        const unsigned long magnitude = 0UL - static_cast<unsigned long>(n);
        std::string digits = std::to_string(magnitude);
        return "-" + (digits.size() < 2 ? "0" + digits : digits);
    }
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

std::string FoldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(kAsciiLower[b]);
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == kReplacementCharacter && i - start == 1 && Utf8SequenceLength(utf8, start) == 0) {
            out += utf8[start]; // a stray byte is kept as it is
            continue;
        }
        AppendUtf8(out, FoldCodePoint(cp));
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Folding keeps every character's length in bytes (ASCII to ASCII, two-byte letters to
    // two-byte letters, stray bytes as they are), so texts of different lengths never match.
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    while (i < a.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) >= 0x80)
            break;
        if (kAsciiLower[ca] != kAsciiLower[cb])
            return false;
        ++i;
    }
    if (i == a.size())
        return true;
    return FoldCase(a.substr(i)) == FoldCase(b.substr(i));
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 32);
    return out;
}

bool WildcardMatchNoCase(std::string_view pattern, std::string_view name) {
    const std::vector<char32_t> p = FoldedCodePoints(pattern);
    const std::vector<char32_t> s = FoldedCodePoints(name);
    // Greedy match with one back-track point: the last '*' seen.
    std::size_t pi = 0, si = 0;
    std::size_t starP = std::string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == s[si])) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == U'*') {
            starP = pi++;
            starS = si;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*')
        ++pi;
    return pi == p.size();
}

} // namespace korvane
