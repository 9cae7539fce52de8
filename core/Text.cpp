#include "Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace korvane {

namespace {

// Windows-1252 bytes 80h to 9Fh. The five bytes that Windows-1252 leaves undefined (81h, 8Dh,
// 8Fh, 90h, 9Dh) map to the C1 control of the same number, as Windows itself converts them, so
// that every byte survives a round trip.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and values above U+10FFFF are not well-formed).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < len)
        return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi)
        return 0;
    for (std::size_t k = 2; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < 0x80 || b > 0xBF)
            return 0;
    }
    return len;
}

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

// Decodes the code point at s[i] and advances i. A byte that does not start a well-formed
// sequence is taken alone as U+FFFD, so that decoding always moves on.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const std::size_t len = SequenceLength(s, i);
    const auto b0 = static_cast<unsigned char>(s[i]);
    switch (len) {
    case 1:
        ++i;
        return b0;
    case 2: {
        char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    case 3: {
        char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return cp;
    }
    case 4: {
        char32_t cp = ((b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                      ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return cp;
    }
    default:
        ++i;
        return kReplacement;
    }
}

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

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1252ToUtf8(out, bytes);
    return out;
}

void AppendCp1252ToUtf8(std::string& out, std::string_view bytes) {
    out.reserve(out.size() + bytes.size() + bytes.size() / 4);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of plain ASCII, the bulk of any line, are copied whole.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80)
            ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[run]);
        AppendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : b);
        i = run + 1;
    }
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
            if (kCp1252High[k] == cp) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // Plain ASCII is by far the most common content: check eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = SequenceLength(bytes, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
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
        if (cp == kReplacement && i - start == 1 && SequenceLength(utf8, start) == 0) {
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
