/*
 * Reads JSON text, such as korvane-cli's --json output, into a JsonValue tree. Parse hands the
 * text to a JsonParser, whose Value dispatches on the first non-blank byte and recurses for object
 * members and array elements. All of this moves one byte position forward through a string_view,
 * and Document then requires that only blanks remain. Every failure throws std::runtime_error with
 * the byte offset. The JsonValue accessors check the kind before returning anything, so String()
 * on a number, or a missing object key, throws instead of giving a default.
 */
#include "JsonValue.h"

#include "TextEncoding.h"

#include <cstdlib>
#include <stdexcept>

namespace korvane::test {

class JsonParser {
public:
    // text_ is a view, so the caller's text must outlive the parser; Parse uses it only within the
    // call.
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        Blanks();
        // Example: for "{} x", Value stops at 2, Blanks moves to 3, and 3 is not 4, so the parse
        // fails at byte 3.
        if (pos_ != text_.size())
            Fail("text after the document");
        return value;
    }

private:
    // The message carries pos_ at the moment of failure, e.g. "not JSON at byte 3: text after the
    // document".
    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error("not JSON at byte " + std::to_string(pos_) + ": " + what);
    }

    void Blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // substr clamps at the end of the text, so a word cut short by the end fails the comparison
    // rather than reading past it.
    void Expect(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            Fail("expected " + std::string(word));
        pos_ += word.size();
    }

    JsonValue Value() {
        Blanks();
        if (pos_ >= text_.size())
            Fail("end of text");
        // The null case returns this value unchanged, with whatever kind a default JsonValue has.
        JsonValue value;
        const char c = text_[pos_];
        if (c == '{') {
            value.kind_ = JsonValue::Kind::Object;
            ++pos_;
            Blanks();
            // An empty object is handled before the loop, because the loop requires a key.
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return value;
            }
            for (;;) {
                Blanks();
                std::string key = StringText();
                Blanks();
                Expect(":");
                // Value() is parsed before emplace runs, so a duplicate key fails only after its
                // value has been read. A trailing comma, as in {"a":1,}, fails in StringText on
                // the '}'.
                if (!value.object_.emplace(key, Value()).second)
                    Fail("member " + key + " twice");
                Blanks();
                if (pos_ < text_.size() && text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                Expect("}");
                return value;
            }
        }
        if (c == '[') {
            value.kind_ = JsonValue::Kind::Array;
            ++pos_;
            Blanks();
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return value;
            }
            for (;;) {
                // A trailing comma, as in [1,], makes Value see ']' and fail with "unexpected ]".
                value.array_.push_back(Value());
                Blanks();
                if (pos_ < text_.size() && text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                Expect("]");
                return value;
            }
        }
        if (c == '"') {
            value.kind_ = JsonValue::Kind::String;
            value.string_ = StringText();
            return value;
        }
        if (c == 't' || c == 'f') {
            value.kind_ = JsonValue::Kind::Bool;
            value.bool_ = c == 't';
            Expect(c == 't' ? "true" : "false");
            return value;
        }
        if (c == 'n') {
            Expect("null");
            return value;
        }
        // The scan takes every digit, '.', 'e', 'E', '+' and '-', and strtod must then use all of
        // it. For "1-2", strtod stops after 1, so it fails as "bad number 1-2".
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = pos_;
            if (text_[pos_] == '-')
                ++pos_;
            while (pos_ < text_.size() &&
                   (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                    text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' ||
                    text_[pos_] == '-'))
                ++pos_;
            const std::string number(text_.substr(start, pos_ - start));
            char* end = nullptr;
            value.kind_ = JsonValue::Kind::Number;
            value.number_ = std::strtod(number.c_str(), &end);
            if (end != number.c_str() + number.size())
                Fail("bad number " + number);
            return value;
        }
        // Fail is [[noreturn]], so Value needs no return after it.
        Fail(std::string("unexpected ") + c);
    }

    // Reads exactly four hex digits, most significant first. "00e9" shifts and ORs to 0xE9.
    unsigned Hex4() {
        if (pos_ + 4 > text_.size())
            Fail("short \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            value <<= 4;
            if (h >= '0' && h <= '9')
                value |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                value |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                value |= static_cast<unsigned>(h - 'A' + 10);
            else
                Fail("bad \\u escape");
        }
        return value;
    }

    // The length of the valid UTF-8 sequence at pos_.
    std::size_t Utf8Length() {
        const std::size_t length = Utf8SequenceLength(text_, pos_);
        if (length == 0)
            Fail("not UTF-8");
        return length;
    }

    std::string StringText() {
        Expect("\"");
        std::string out;
        for (;;) {
            if (pos_ >= text_.size())
                Fail("unended string");
            const char c = text_[pos_++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("control character in a string");
            // c was already consumed, so pos_ steps back to the lead byte. The whole sequence is
            // then checked and copied unchanged, and a length of 0 fails.
            if (static_cast<unsigned char>(c) >= 0x80) {
                // JSON text is UTF-8: a byte that starts no valid sequence is refused.
                --pos_;
                const std::size_t length = Utf8Length();
                out.append(text_.substr(pos_, length));
                pos_ += length;
                continue;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                Fail("unended escape");
            const char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t cp = Hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    Expect("\\u");
                    const unsigned low = Hex4();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                Fail("bad escape");
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

JsonValue JsonValue::Parse(std::string_view text) {
    return JsonParser(text).Document();
}

namespace {
[[noreturn]] void WrongKind(const char* wanted) {
    throw std::runtime_error(std::string("JSON value is not ") + wanted);
}
} // namespace

bool JsonValue::Bool() const {
    if (kind_ != Kind::Bool)
        WrongKind("a boolean");
    return bool_;
}

double JsonValue::Number() const {
    if (kind_ != Kind::Number)
        WrongKind("a number");
    return number_;
}

const std::string& JsonValue::String() const {
    if (kind_ != Kind::String)
        WrongKind("a string");
    return string_;
}

const std::vector<JsonValue>& JsonValue::Array() const {
    if (kind_ != Kind::Array)
        WrongKind("an array");
    return array_;
}

const std::map<std::string, JsonValue>& JsonValue::Object() const {
    if (kind_ != Kind::Object)
        WrongKind("an object");
    return object_;
}

// Object() throws first when this is not an object, so Has never answers false for a non-object.
bool JsonValue::Has(const std::string& key) const {
    return Object().count(key) != 0;
}

// A const lookup: a missing key throws with its name instead of inserting a default.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    const auto& members = Object();
    const auto it = members.find(key);
    if (it == members.end())
        throw std::runtime_error("JSON object has no member " + key);
    return it->second;
}

} // namespace korvane::test
