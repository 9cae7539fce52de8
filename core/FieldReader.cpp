#include "FieldReader.h"

#include "Text.h"

#include <array>

namespace korvane {

namespace {

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters a field can end or change at, by class.
enum StopClass : unsigned char { kLineEnd = 1, kComma = 2, kQuote = 4 };

constexpr std::array<unsigned char, 256> MakeStopClasses() {
    std::array<unsigned char, 256> classes{};
    classes['\n'] = kLineEnd;
    classes['\r'] = kLineEnd;
    classes[','] = kComma;
    classes['"'] = kQuote;
    return classes;
}
constexpr auto kStopClasses = MakeStopClasses();

// Position of the first character of s in one of the classes of stops, or s.size() when there
// is none. Fields are short: one pass over their bytes beats a search per character sought.
std::size_t FindStop(std::string_view s, unsigned char stops) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        if ((kStopClasses[p[i]] | kStopClasses[p[i + 1]] | kStopClasses[p[i + 2]] |
             kStopClasses[p[i + 3]]) &
            stops)
            break;
    }
    while (i < s.size() && !(kStopClasses[p[i]] & stops))
        ++i;
    return i;
}

// Position of the first line end (CR or LF) or delimiter (',' or '"') in s, or s.size().
std::size_t FindDelimiter(std::string_view s, char delimiter) {
    return FindStop(s, kLineEnd | (delimiter == '"' ? kQuote : kComma));
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return i;
}

std::string TrimBlanksRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1]))
        --end;
    return std::string(s.substr(0, end));
}

// How much of text can be passed over: its whole lines up to the first one that holds one of
// needles. stop tells that passing over ends there: at that line, or at a line that runs past
// text.
std::size_t PassableLines(std::string_view text, std::initializer_list<std::string_view> needles,
                          bool& stop) {
    std::size_t whole = text.size();
    while (whole > 0 && text[whole - 1] != '\n' && text[whole - 1] != '\r')
        --whole;
    const std::size_t hit = FindAny(text.substr(0, whole), needles);
    if (hit == std::string_view::npos) {
        stop = whole < text.size();
        return whole;
    }
    std::size_t lineStart = hit;
    while (lineStart > 0 && text[lineStart - 1] != '\n' && text[lineStart - 1] != '\r')
        --lineStart;
    stop = true;
    return lineStart;
}

} // namespace

void FieldReader::Append(std::string& field, std::string_view text) {
    if (full_)
        return;
    const std::size_t room = field.size() < kMaxFieldBytes ? kMaxFieldBytes - field.size() : 0;
    if (text.size() <= room) {
        field.append(text);
        return;
    }
    // Keep the character that straddles the limit whole, then drop the rest of the field.
    std::size_t n = room;
    while (n < text.size() && IsContinuation(text[n]))
        ++n;
    field.append(text.substr(0, n));
    if (n < text.size())
        full_ = true;
}

void FieldReader::TakeLineEnd(char taken) {
    if (taken == ',')
        return;
    midLine_ = false;
    if (taken == '\r' && text_.Peek() == '\n')
        text_.Get();
}

void FieldReader::ReadQuoted(std::string& field, bool keepClosingQuote) {
    for (std::string_view buf = text_.Buffered(); !buf.empty(); buf = text_.Buffered()) {
        const std::size_t end = FindDelimiter(buf, '"');
        Append(field, buf.substr(0, end));
        if (end == buf.size()) {
            text_.Skip(end);
            continue;
        }
        if (buf[end] == '"') {
            if (keepClosingQuote)
                Append(field, "\"");
            text_.Skip(end + 1);
        } else {
            text_.Skip(end); // the line end is left for SkipRest
        }
        return;
    }
}

void FieldReader::SkipRest() {
    for (std::string_view buf = text_.Buffered(); !buf.empty(); buf = text_.Buffered()) {
        const std::size_t end = FindDelimiter(buf, ',');
        if (end == buf.size()) {
            text_.Skip(end);
            continue;
        }
        const char taken = buf[end];
        text_.Skip(end + 1);
        TakeLineEnd(taken);
        return;
    }
}

void FieldReader::ReadUnquoted(std::string& field) {
    // Tracks whether the field so far reads `name`, `name =` or `name = `, so that a quote right
    // after the '=' opens a quoted value. Once the field has any other shape the rest of it is
    // copied in bulk.
    enum class Shape { Name, AfterName, AfterEquals, Other };
    Shape shape = Shape::Name;
    for (std::string_view buf = text_.Buffered(); !buf.empty(); buf = text_.Buffered()) {
        std::size_t end = FindStop(buf, kLineEnd | kComma | kQuote);
        if (end < buf.size() && buf[end] == '"') {
            end = FindDelimiter(buf, ',');
        } else if (end < buf.size()) {
            // The usual field: no quote before its end, which lies in the text at hand. Its
            // shape no longer matters; it is taken in one piece.
            shape = Shape::Other;
        }
        std::size_t i = 0;
        for (; i < end && shape != Shape::Other; ++i) {
            const char c = buf[i];
            if (shape == Shape::AfterEquals && c == '"')
                break;
            switch (shape) {
            case Shape::Name:
                shape = IsBlank(c) ? Shape::AfterName
                        : c == '=' ? Shape::AfterEquals
                        : c == '"' ? Shape::Other
                                   : Shape::Name;
                break;
            case Shape::AfterName:
                shape = c == '='     ? Shape::AfterEquals
                        : IsBlank(c) ? Shape::AfterName
                                     : Shape::Other;
                break;
            case Shape::AfterEquals:
                shape = IsBlank(c) ? Shape::AfterEquals : Shape::Other;
                break;
            case Shape::Other:
                break;
            }
        }
        if (i < end && shape == Shape::AfterEquals) { // the quote that opens the value
            Append(field, buf.substr(0, i + 1));
            text_.Skip(i + 1);
            ReadQuoted(field, true);
            SkipRest();
            return;
        }
        Append(field, buf.substr(0, end));
        if (end == buf.size()) {
            text_.Skip(end);
            continue;
        }
        const char taken = buf[end];
        text_.Skip(end + 1);
        TakeLineEnd(taken);
        return;
    }
}

void FieldReader::SkipLinesWithout(std::initializer_list<std::string_view> texts) {
    // Once passing over has stopped within a line, that line is read to its end first: looking
    // at its rest again for every field of it would cost as much as the line is long.
    if (midLine_)
        return;
    midLine_ = true;
    bool stop = false;
    // First the decoded text at hand, then the lines not decoded yet, passed over before they
    // are decoded where the encoding allows it, else as they are decoded.
    if (const std::string_view pending = text_.Pending(); !pending.empty()) {
        text_.Skip(PassableLines(pending, texts, stop));
        if (stop)
            return;
    }
    if (text_.SkipLinesWithout(texts))
        return;
    for (std::string_view buf = text_.Buffered(); !buf.empty() && !stop; buf = text_.Buffered())
        text_.Skip(PassableLines(buf, texts, stop));
}

bool FieldReader::Next(std::string& field) {
    field.clear();
    full_ = false;
    int c = text_.Peek();
    if (c < 0)
        return false;
    while (IsBlank(c)) {
        text_.Get();
        c = text_.Peek();
    }
    if (c == '"') {
        text_.Get();
        ReadQuoted(field, false);
        SkipRest();
    } else {
        ReadUnquoted(field);
    }
    return true;
}

std::optional<std::string> KeyValue(std::string_view field, std::string_view key,
                                    KeyCase letterCase) {
    std::size_t i = SkipBlanks(field, 0);
    if (field.size() - i < key.size())
        return std::nullopt;
    // Most fields are some other key: the first letter tells, without a call.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    const bool asciiStart = !key.empty() && static_cast<unsigned char>(key[0]) < 0x80;
    if (asciiStart &&
        (letterCase == KeyCase::Exact ? field[i] != key[0] : lower(field[i]) != lower(key[0])))
        return std::nullopt;
    const std::string_view name = field.substr(i, key.size());
    const bool same = letterCase == KeyCase::Exact ? name == key : EqualsNoCase(name, key);
    if (!same)
        return std::nullopt;
    i = SkipBlanks(field, i + key.size());
    if (i >= field.size() || field[i] != '=')
        return std::nullopt;
    i = SkipBlanks(field, i + 1);
    if (i < field.size() && field[i] == '"') {
        const std::size_t close = field.find('"', i + 1);
        if (close != std::string_view::npos)
            return std::string(field.substr(i + 1, close - i - 1));
        return TrimBlanksRight(field.substr(i + 1));
    }
    return TrimBlanksRight(field.substr(i));
}

} // namespace korvane
