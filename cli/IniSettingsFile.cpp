#include "IniSettingsFile.h"

#include "Text.h"
#include "TextEncoding.h"

#include <cstdint>
#include <vector>

namespace korvane::cli {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Text built from raw UTF-8 bytes and escaped UTF-16 units (\x escapes), so that an escaped
// surrogate pair becomes one character.
class TextBuilder {
public:
    void Bytes(std::string_view bytes) {
        FlushSurrogate();
        text_.append(bytes);
    }
    void Unit(std::uint16_t unit) {
        if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
            AppendUtf8(text_, 0x10000 + ((char32_t(high_) - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        FlushSurrogate();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_ = unit;
            return;
        }
        AppendUtf8(text_, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    std::size_t Size() const { return text_.size(); }
    void ChopTrailingBlanks(std::size_t limit) {
        FlushSurrogate();
        while (text_.size() > limit && (text_.back() == ' ' || text_.back() == '\t'))
            text_.pop_back();
    }
    std::string Take() {
        FlushSurrogate();
        std::string out = std::move(text_);
        text_.clear();
        return out;
    }

private:
    void FlushSurrogate() {
        if (high_ != 0)
            AppendUtf8(text_, 0xFFFD);
        high_ = 0;
    }
    std::string text_;
    std::uint16_t high_ = 0;
};

// A key or section name: %XX and %UXXXX are characters, '\' is the group separator '/'.
std::string UnescapedKey(std::string_view key) {
    std::string out;
    for (std::size_t i = 0; i < key.size();) {
        const char c = key[i];
        if (c == '\\') {
            out += '/';
            ++i;
            continue;
        }
        if (c != '%' || i + 1 == key.size()) {
            out += c;
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (key[first] == 'U') {
            ++first;
            digits = 4;
        }
        char32_t value = 0;
        bool ok = first + digits <= key.size();
        for (std::size_t d = 0; ok && d < digits; ++d) {
            const int h = HexValue(key[first + d]);
            ok = h >= 0;
            value = value * 16 + static_cast<char32_t>(h < 0 ? 0 : h);
        }
        if (!ok) {
            out += '%';
            ++i;
            continue;
        }
        AppendUtf8(out, value);
        i = first + digits;
    }
    return out;
}

// A value: quotes, backslash escapes, and ',' between the items of a list outside quotes.
// Returns the items; one item for a plain value.
std::vector<std::string> UnescapedValues(std::string_view text) {
    static constexpr std::string_view kEscapeFrom = "abfnrtv\"?'\\";
    static constexpr std::string_view kEscapeTo = "\a\b\f\n\r\t\v\"?'\\";

    std::vector<std::string> items;
    TextBuilder item;
    bool inQuotes = false;
    bool quoted = false;
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
            if (i >= text.size())
                break;
            const char e = text[i++];
            if (const auto at = kEscapeFrom.find(e); at != std::string_view::npos) {
                item.Bytes(std::string_view(&kEscapeTo[at], 1));
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                // \x with hex digits, or an octal number, up to the first other character.
                const bool hex = e == 'x';
                std::uint16_t value = hex ? 0 : static_cast<std::uint16_t>(e - '0');
                bool any = !hex;
                while (i < text.size()) {
                    const int digit = hex ? HexValue(text[i])
                                          : (text[i] >= '0' && text[i] <= '7' ? text[i] - '0' : -1);
                    if (digit < 0)
                        break;
                    value = static_cast<std::uint16_t>(value * (hex ? 16 : 8) + digit);
                    any = true;
                    ++i;
                }
                if (any)
                    item.Unit(value);
            } else if (e == '\n' || e == '\r') {
                // A line continued on the next one.
                if (i < text.size() && (text[i] == '\n' || text[i] == '\r') && text[i] != e)
                    ++i;
            }
            chopLimit = item.Size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!quoted)
                item.ChopTrailingBlanks(chopLimit);
            items.push_back(item.Take());
            quoted = false;
            chopLimit = 0;
            ++i;
            skipBlanks();
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != '\\' && text[j] != '"' && text[j] != ',')
            ++j;
        item.Bytes(text.substr(i, j - i));
        i = j;
    }
    if (!quoted)
        item.ChopTrailingBlanks(chopLimit);
    items.push_back(item.Take());
    return items;
}

// A value as the window's settings store hands it on: a list is its items joined by ','.
std::string ValueText(std::string_view raw) {
    const std::vector<std::string> items = UnescapedValues(raw);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",") + items[i];
    if (items.size() > 1)
        return text;
    // QSettings marks values of other types with '@', and doubles a '@' that begins a text.
    if (text.rfind("@@", 0) == 0)
        return text.substr(1);
    if (text == "@Invalid()")
        return {};
    if (text.rfind("@ByteArray(", 0) == 0 && text.back() == ')')
        return text.substr(11, text.size() - 12);
    return text;
}

// One logical line from pos: its start and end, and where its first '=' outside quotes is.
// A line ends at a line break outside quotes or at a ';' outside quotes (what follows is a
// comment); a backslash keeps the next character, so an escaped line break continues the line.
struct IniLine {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::size_t Equals = std::string_view::npos;
};

bool ReadLine(std::string_view data, std::size_t& pos, IniLine& line) {
    for (;;) {
        while (pos < data.size() && IsSpace(data[pos]))
            ++pos;
        if (pos >= data.size())
            return false;
        if (data[pos] != ';')
            break;
        // A comment: to the end of the line.
        while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r')
            ++pos;
    }
    line = IniLine{pos, pos, std::string_view::npos};
    bool inQuotes = false;
    std::size_t i = pos;
    while (i < data.size()) {
        const char c = data[i];
        if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
            break;
        ++i;
        if (c == '=' && !inQuotes && line.Equals == std::string_view::npos) {
            line.Equals = i - 1;
        } else if (c == '\\' && i < data.size()) {
            const char next = data[i++];
            if (i < data.size() &&
                ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        }
    }
    line.End = i;
    pos = i;
    return true;
}

// The group path and key name of a key read in section.
std::pair<std::string, std::string> SplitKey(const std::string& section, const std::string& key) {
    std::string path = section.empty() ? key : section + "/" + key;
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string{}, path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The spelling among names that matches wanted: exact first, else without regard to case.
template <class Names, class NameOf>
const std::string* StoredSpelling(const Names& names, NameOf nameOf, std::string_view wanted) {
    const std::string* folded = nullptr;
    for (const auto& entry : names) {
        const std::string& name = nameOf(entry);
        if (name == wanted)
            return &name;
        if (folded == nullptr && EqualsNoCase(name, wanted))
            folded = &name;
    }
    return folded;
}

} // namespace

IniSettingsFile IniSettingsFile::Parse(std::string_view bytes) {
    IniSettingsFile file;
    // A byte-order mark is not part of the first line.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string section;
    std::size_t pos = 0;
    IniLine line;
    while (ReadLine(bytes, pos, line)) {
        const std::string_view text = bytes.substr(line.Start, line.End - line.Start);
        if (text.front() == '[') {
            const auto close = text.find(']');
            std::string_view name = Trimmed(
                text.substr(1, close == std::string_view::npos ? text.size() - 1 : close - 1));
            if (EqualsNoCase(name, "general"))
                section.clear();
            else
                section = UnescapedKey(EqualsNoCase(name, "%general") ? name.substr(1) : name);
            continue;
        }
        if (line.Equals == std::string_view::npos)
            continue;
        const std::string key = UnescapedKey(Trimmed(text.substr(0, line.Equals - line.Start)));
        if (key.empty())
            continue;
        auto [group, name] = SplitKey(section, key);
        file.groups_[group][name] = ValueText(text.substr(line.Equals - line.Start + 1));
    }
    return file;
}

std::optional<std::string> IniSettingsFile::Value(std::string_view section,
                                                  std::string_view key) const {
    // The section as the file spells it, among the groups at the top.
    std::map<std::string, int> topGroups;
    for (const auto& [path, keys] : groups_)
        if (!path.empty())
            topGroups.emplace(path.substr(0, path.find('/')), 0);
    const std::string* stored = StoredSpelling(
        topGroups, [](const auto& entry) -> const std::string& { return entry.first; }, section);
    if (stored == nullptr)
        return std::nullopt;
    const auto group = groups_.find(*stored);
    if (group == groups_.end())
        return std::nullopt;
    const std::string* name = StoredSpelling(
        group->second, [](const auto& entry) -> const std::string& { return entry.first; }, key);
    if (name == nullptr)
        return std::nullopt;
    return group->second.at(*name);
}

} // namespace korvane::cli
