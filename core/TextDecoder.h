#pragma once
// Turns the bytes of a text file into UTF-8, piece by piece, without reading the file whole.
//
// The encoding is taken from a byte-order mark: FF FE is UTF-16 little-endian, FE FF UTF-16
// big-endian, EF BB BF UTF-8. Without a UTF-16 mark the file is read line by line, and each line
// that is valid UTF-8 stays as it is while any other line is taken as Windows-1252: real
// aircraft files mix both (an old Windows-1252 file edited later by a UTF-8 tool). A UTF-8 mark
// is simply dropped and the lines are judged the same way, so a stray Windows-1252 line in a
// marked file still reads as the user wrote it.
//
// A line is judged in pieces of at most kMaxPiece bytes, so that a line of megabytes without a
// line end never has to be held whole; a piece is cut before a UTF-8 sequence, never inside it.
// Broken UTF-16 (an unpaired surrogate, an odd last byte) becomes U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

class InputStream;

class TextDecoder {
public:
    // Bytes asked of the stream at a time; most aircraft files hold their title in the first
    // few kilobytes.
    static constexpr std::size_t kReadSize = 8 * 1024;
    // The longest piece of a line judged (UTF-8 or Windows-1252) at once.
    static constexpr std::size_t kMaxPiece = 64 * 1024;

    explicit TextDecoder(InputStream& in) : in_(in) {}
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The next byte of the UTF-8 text, or -1 at the end of the file (or after a read error).
    int Get() {
        if (pos_ < text_.size())
            return static_cast<unsigned char>(text_[pos_++]);
        return Underflow() ? static_cast<unsigned char>(text_[pos_++]) : -1;
    }
    // The next byte without taking it, or -1 at the end.
    int Peek() {
        if (pos_ < text_.size())
            return static_cast<unsigned char>(text_[pos_]);
        return Underflow() ? static_cast<unsigned char>(text_[pos_]) : -1;
    }
    // The decoded text not yet taken, decoding the next piece when all is taken; empty at the
    // end. Lets a reader scan for its delimiters in bulk instead of byte by byte.
    std::string_view Buffered() {
        if (pos_ == text_.size() && !Underflow())
            return {};
        return std::string_view(text_).substr(pos_);
    }
    // Takes n bytes of Buffered().
    void Skip(std::size_t n) { pos_ += n; }
    // Whether the stream reported a read error; the text then ends where the error happened.
    bool ReadFailed() const { return failed_; }

private:
    enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be };

    // Decodes the next piece into text_; false when nothing is left.
    bool Underflow();
    // Tops the raw buffer up from the stream; false at the end of the file or on an error.
    bool ReadMore();
    void DetectEncoding();
    bool DecodeBytesPiece();
    bool DecodeUtf16Piece();

    InputStream& in_;
    Encoding encoding_ = Encoding::Unknown;
    bool eof_ = false;
    bool failed_ = false;

    std::string raw_; // bytes read but not yet decoded, from rawPos_
    std::size_t rawPos_ = 0;
    std::string line_; // the piece of a line being gathered (Windows-1252 / UTF-8 files)
    std::string text_; // decoded UTF-8 handed out by Get, from pos_
    std::size_t pos_ = 0;
    char32_t highSurrogate_ = 0; // a UTF-16 high surrogate waiting for its partner
};

} // namespace korvane
