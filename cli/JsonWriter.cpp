/*
 * Builds one JSON text in out_ through chained calls. Every call that writes a value, key or
 * opening bracket first goes through BeforeValue, which uses the filled_ stack and the afterKey_
 * flag to place commas. Quoted escapes each string. Each Begin must be matched by its End, and
 * inside an object each member value must follow a Key.
 */
#include "JsonWriter.h"

#include "TextEncoding.h"

#include <cstdio>

namespace korvane::cli {

// A value that follows a Key takes no comma, because the comma, if any, went before the key.
// Otherwise the first value in an open container only sets its flag, and later ones get a comma
// first. For example, BeginArray, Number(1), Number(2) gives "[1,2". At top level, with the stack
// empty, nothing is written.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back())
            out_ += ',';
        filled_.back() = true;
    }
}

void JsonWriter::Quoted(std::string_view text) {
    out_ += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are checked as UTF-8 sequences. A valid sequence is copied whole. An
        // invalid lead byte becomes one replacement character, and scanning resumes at the next
        // byte, so each bad byte gives exactly one replacement.
        if (u >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out_ += "\xEF\xBF\xBD"; // U+FFFD
                ++i;
            } else {
                out_.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        ++i;
    }
    out_ += '"';
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    filled_.push_back(false);
    return *this;
}

// A closing bracket never takes a comma. The container was already counted as a value in its
// parent when it was opened, so popping its own flag leaves the parent's flag correct.
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    filled_.pop_back();
    return *this;
}

// Any comma is placed before the key. Setting afterKey_ then stops the member's value from adding
// a second one.
JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
    return *this;
}

JsonWriter& JsonWriter::Number(long long value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

} // namespace korvane::cli
