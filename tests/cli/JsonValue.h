#pragma once
// A strict JSON reader for the tests: it accepts exactly one RFC 8259 document and throws
// std::runtime_error on anything else, so that a test reading korvane-cli's output also checks
// that the output is JSON.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::test {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    static JsonValue Parse(std::string_view text);

    Kind Type() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool Bool() const;
    double Number() const;
    const std::string& String() const;
    const std::vector<JsonValue>& Array() const;
    // A member of an object; throws when there is none.
    const JsonValue& operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    const std::map<std::string, JsonValue>& Object() const;

private:
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> array_;
    std::map<std::string, JsonValue> object_;
};

} // namespace korvane::test
