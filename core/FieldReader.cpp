#include "FieldReader.h"

#include "Text.h"

#include <cstring>

namespace korvane {

namespace {

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Position of the first line end (CR or LF) or delimiter in s, or s.size() when there is none.
// The line end is looked for first: lines are short, so the other searches stay within one.
std::size_t FindDelimiter(std::string_view s, char delimiter) {
    std::size_t end = s.size();
    for (char c : {'\n', '\r', delimiter}) {
        if (end == 0)
            break;
        if (const void* hit = std::memchr(s.data(), c, end))
            end = static_cast<std::size_t>(static_cast<const char*>(hit) - s.data());
    }
    return end;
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
        const std::size_t end = FindDelimiter(buf, ',');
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
