#pragma once
// Writes one JSON document (RFC 8259) in one line. Commas are placed by the writer; text is
// written as UTF-8, with the bytes of a name that is not valid UTF-8 each shown as U+FFFD, so
// that the document stays valid whatever the disk holds.

#include <string>
#include <string_view>
#include <vector>

namespace korvane::cli {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the open object.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(long long value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // The document, ending with a line feed.
    std::string Text() const { return out_ + "\n"; }

private:
    void BeforeValue();
    void Quoted(std::string_view text);

    std::string out_;
    // Per open object or array: whether it holds a value already.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

} // namespace korvane::cli
