#include "ListOrder.h"

#include "Text.h"

#include <array>
#include <cstdint>

namespace korvane {

namespace {

// A key is the primary part (what the order looks at first: one or more bytes a character) and,
// when some character carries an accent, a 0x01 byte and the secondary part: one byte for every
// primary byte, 0x01 for a plain character and more for an accented one. 0x01 is below every
// primary byte, so a text whose primary part is a prefix of another's still sorts first, and
// texts with equal primary parts are ordered by their accents, the plain letter first. Trailing
// 0x01 bytes of the secondary part are left out; a text without accents has none at all.
constexpr char kPlain = 0x01;
constexpr char kSecondaryStart = 0x01;

// The primary byte of each ASCII character: letters small, digits as they are, and blanks and
// signs ranked in their own order below the digits (controls, then blank ! " # ... /, then
// : ; < = > ? @, then [ \ ] ^ _ `, then { | } ~ DEL).
constexpr std::array<char, 128> MakeAsciiKeys() {
    std::array<char, 128> keys{};
    for (int cp = 0; cp < 128; ++cp) {
        if (cp >= 'A' && cp <= 'Z') {
            keys[cp] = static_cast<char>(cp - 'A' + 'a');
        } else if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9')) {
            keys[cp] = static_cast<char>(cp);
        } else {
            const int rank = cp < 0x20  ? 0
                             : cp < '0' ? 1 + cp - 0x20
                             : cp < 'A' ? 17 + cp - ':'
                             : cp < 'a' ? 24 + cp - '['
                                        : 30 + cp - '{';
            keys[cp] = static_cast<char>(0x02 + rank);
        }
    }
    return keys;
}
constexpr std::array<char, 128> kAsciiKeys = MakeAsciiKeys();
// Latin-1's signs (the middle dot of the default aircraft, ©, ×, ÷ ...) after the ASCII ones.
constexpr char kLatin1Sign = 0x02 + 34 + 1;
static_assert(kAsciiKeys['~' + 1] + 1 == kLatin1Sign && kLatin1Sign < '0');

// The base letters of the small letters U+00DF to U+00FF; nullptr for the sign ÷.
constexpr const char* kLatin1Base[33] = {
    "ss",                                         // ß
    "a",  "a", "a", "a", "a", "a", "ae", "c",     // à á â ã ä å æ ç
    "e",  "e", "e", "e", "i", "i", "i",  "i",     // è é ê ë ì í î ï
    "d",  "n", "o", "o", "o", "o", "o",  nullptr, // ð ñ ò ó ô õ ö ÷
    "o",  "u", "u", "u", "u", "y", "th", "y",     // ø ù ú û ü ý þ ÿ
};

// The base letters of Latin Extended-A, U+0100 to U+017F (which holds Œ, Š, Ž and Ÿ of
// Windows-1252): one letter each, but I for the ligature ĳ (ij) and O for œ (oe).
constexpr std::string_view kExtendedABase =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiIIjjkkkllllllllllnnnnnnnnnooooooOOrrrrrr"
    "ssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kExtendedABase.size() == 0x80);

// The primary bytes and the secondary byte of a letter with an accent; no base for any other
// character.
struct Letter {
    std::string_view Base;
    char Secondary = kPlain;
};

Letter AccentedLetter(char32_t cp) {
    const char32_t folded = FoldCodePoint(cp);
    if (folded >= 0xDF && folded <= 0xFF) {
        const char* base = kLatin1Base[folded - 0xDF];
        if (base == nullptr)
            return {};
        return {base, static_cast<char>(kPlain + 1 + (folded - 0xDF))};
    }
    if (folded >= 0x100 && folded <= 0x17F) {
        const char base = kExtendedABase[folded - 0x100];
        const std::string_view letters = base == 'I'   ? std::string_view("ij")
                                         : base == 'O' ? std::string_view("oe")
                                                       : kExtendedABase.substr(folded - 0x100, 1);
        return {letters, static_cast<char>(kPlain + 1 + 0x21 + (folded - 0x100))};
    }
    return {};
}

} // namespace

void AppendSortKey(std::string& key, std::string_view text) {
    // Most keys are as long as their text; room for that is made once.
    key.reserve(key.size() + text.size());
    const std::size_t start = key.size();
    // The secondary part, started only at the first character that needs it: texts without
    // accents, nearly all of them, never fill it.
    std::string secondary;
    bool accents = false;
    const auto note = [&](char weight, std::size_t bytes) {
        if (weight != kPlain && !accents) {
            secondary.assign(key.size() - start - bytes, kPlain);
            accents = true;
        }
        if (accents)
            secondary.append(bytes, weight);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            key.push_back(kAsciiKeys[b]);
            note(kPlain, 1);
            ++i;
            continue;
        }
        const std::size_t first = i;
        const char32_t cp = NextCodePoint(text, i);
        if (const Letter letter = AccentedLetter(cp); !letter.Base.empty()) {
            key += letter.Base;
            note(letter.Secondary, letter.Base.size());
        } else if (cp < 0x100) {
            key.push_back(kLatin1Sign);
            note(static_cast<char>(kPlain + 1 + (cp - 0x80)), 1);
        } else {
            // Other scripts keep their own bytes (a stray byte too), after every Latin letter.
            key.append(text.substr(first, i - first));
            note(kPlain, i - first);
        }
    }
    while (!secondary.empty() && secondary.back() == kPlain)
        secondary.pop_back();
    if (!secondary.empty()) {
        key.push_back(kSecondaryStart);
        key += secondary;
    }
}

std::string SortKey(std::string_view text) {
    std::string key;
    AppendSortKey(key, text);
    return key;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const int order = SortKey(a).compare(SortKey(b));
    return (order > 0) - (order < 0);
}

} // namespace korvane
