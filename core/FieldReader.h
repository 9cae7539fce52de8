#pragma once
// Field-by-field reading of FS2000's text files, as the tools of its time read them, and the
// matching of "key=value" fields.
//
// Field rules:
// - A field ends at a comma or at a line end (CR LF, LF or CR alone); the terminator is taken.
//   An empty line, or a comma right before a line end, gives an empty field.
// - Blanks (spaces and tabs) before a field are skipped.
// - A field that begins with a double quote is read up to the closing quote, without the quotes;
//   what follows, up to the next comma or line end, is dropped. A quote left open ends at the
//   line end, so one broken line never swallows the rest of the file.
// - A field shaped `name = "value"` (blanks optional) is read the same way from the quote on:
//   commas inside the quotes do not end it, and what follows the closing quote (typically a
//   "; comment") is dropped. Without this, `title = "Foo, Bar"` would be cut at its comma. Any
//   other field, `title=Boeing 737-400, Paint 1` included, still ends at its first comma.
// - A field keeps at most kMaxFieldBytes bytes of text (a character is never split); the rest of
//   an over-long field is read and dropped, so a line of megabytes costs no more memory than that.
//
// Text comes through TextDecoder, so fields are UTF-8 whatever the file's encoding.

#include "TextDecoder.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

class InputStream;

class FieldReader {
public:
    static constexpr std::size_t kMaxFieldBytes = 64 * 1024;

    explicit FieldReader(InputStream& in) : text_(in) {}

    // Reads the next field into field. False, with field empty, when the file has no more.
    bool Next(std::string& field);
    // Passes over the rest of the current line and the lines after it as long as they hold none
    // of texts (plain ASCII, compared exactly); reading goes on at the start of the first line
    // that holds one. Every field lies within one line, so no field of a line passed over holds
    // them: a reader that only waits for a field with one of texts in it loses nothing, and
    // spares cutting (and decoding) lines that cannot hold it. A line that runs past the text
    // decoded so far ends the passing over.
    void SkipLinesWithout(std::initializer_list<std::string_view> texts);
    // The end-of-file test: true when no field is left.
    bool AtEnd() { return text_.Peek() < 0; }
    // Whether reading stopped early on a read error.
    bool ReadFailed() const { return text_.ReadFailed(); }

private:
    // Adds text to the field as far as kMaxFieldBytes allows.
    void Append(std::string& field, std::string_view text);
    // After a CR, takes the LF of a CR LF.
    void TakeLineEnd(char taken);
    // Reads up to the closing quote (taken, not kept) or the line end (left for SkipRest).
    void ReadQuoted(std::string& field, bool keepClosingQuote);
    // Drops everything up to and including the next comma or line end.
    void SkipRest();
    // Reads a field that does not begin with a quote.
    void ReadUnquoted(std::string& field);

    TextDecoder text_;
    bool full_ = false; // the current field has reached kMaxFieldBytes
    // SkipLinesWithout stopped within the line being read (at a line that holds what is looked
    // for, or at one that runs past the decoded text); cleared at its end.
    bool midLine_ = false;
};

enum class KeyCase { Exact, AnyCase };

// The value of a "key=value" field, or nothing when field is not one for key.
// The key matches after blanks (spaces, tabs), compared as letterCase says, followed by blanks,
// '=' and blanks. A value that begins with a double quote is the text up to the closing quote
// (the whole rest when the quote is left open, without trailing blanks); any other value is the
// rest of the field without its trailing blanks. So "title=X" gives X, exactly as the plain
// first-characters rule gives it, and "title\t\t= X" and `title = "X" ; comment` give X too.
std::optional<std::string> KeyValue(std::string_view field, std::string_view key,
                                    KeyCase letterCase);

} // namespace korvane
