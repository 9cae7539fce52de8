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
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace korvane {

class InputStream;

// The first position in text where one of texts begins, or std::string_view::npos.
std::size_t FindAny(std::string_view text, std::initializer_list<std::string_view> texts);

class TextDecoder {
public:
    // Bytes asked of the stream at a time; most aircraft files hold their title in the first
    // few kilobytes.
    static constexpr std::size_t kReadSize = 8 * 1024;
    // The longest piece of a line judged (UTF-8 or Windows-1252) at once.
    static constexpr std::size_t kMaxPiece = 64 * 1024;
    // How much plain ASCII is handed out at once.
    static constexpr std::size_t kWindow = 512;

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
    // end. Lets a reader scan for its delimiters in bulk instead of byte by byte. Valid until
    // the next call that decodes (any call once this text is all taken).
    std::string_view Buffered() {
        if (pos_ == text_.size() && !Underflow())
            return {};
        return text_.substr(pos_);
    }
    // Takes n bytes of Buffered().
    void Skip(std::size_t n) { pos_ += n; }
    // The decoded text not yet taken, without decoding more.
    std::string_view Pending() const { return text_.substr(pos_); }
    // Once all decoded text is taken: passes over the whole lines ahead that hold none of texts
    // (plain ASCII), before decoding them, and stops at the start of the first line that holds
    // one (or at the end of the file). In a file of bytes ASCII reads the same whether its line
    // is judged UTF-8 or Windows-1252, so the lines passed over are exactly those whose text
    // would not hold them either. False, passing over nothing, where that does not hold (a
    // UTF-16 file) or when decoded text is pending.
    bool SkipLinesWithout(std::initializer_list<std::string_view> texts);
    // Whether the stream reported a read error; the text then ends where the error happened.
    bool ReadFailed() const { return failed_; }

private:
    enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be };

    // Decodes the next piece into text_; false when nothing is left.
    bool Underflow();
    // Tops the raw buffer up from the stream; false at the end of the file or on an error.
    bool ReadMore();
    std::size_t RawSize() const { return rawEnd_ - rawPos_; }
    const char* RawData() const { return raw_ + rawPos_; }
    void DetectEncoding();
    bool DecodeBytesPiece();
    bool DecodeUtf16Piece();

    InputStream& in_;
    Encoding encoding_ = Encoding::Unknown;
    bool eof_ = false;
    bool failed_ = false;

    // Bytes read but not yet decoded: raw_[rawPos_, rawEnd_). They lie in the decoder's own
    // storage while they fit, which spares the allocation for the usual small file, and else
    // on the heap. Not a std::string, which would clear every byte it grows by before the
    // stream overwrites them.
    static constexpr std::size_t kInlineSize = 2 * kReadSize;
    char inline_[kInlineSize];
    std::unique_ptr<char[]> heap_;
    char* raw_ = inline_;
    std::size_t rawCapacity_ = kInlineSize;
    std::size_t rawPos_ = 0;
    std::size_t rawEnd_ = 0;
    std::uint64_t dropped_ = 0; // bytes dropped from the front of raw_ so far
    // Where (counted like dropped_) a stretch with no line end ends.
    std::uint64_t unendedUntil_ = 0;
    std::string line_; // the piece of a line being gathered (Windows-1252 / UTF-8 files)
    // Decoded UTF-8 handed out by Get, from pos_. Lines that need no change are handed out
    // where they lie in raw_; the others are decoded into decoded_.
    std::string_view text_;
    std::string decoded_;
    std::size_t pos_ = 0;
    // Bytes handed out already of the piece of a line being judged: lines are judged in pieces
    // of at most kMaxPiece bytes from their start (or from where a longer line was cut).
    std::size_t pieceUsed_ = 0;
    char32_t highSurrogate_ = 0; // a UTF-16 high surrogate waiting for its partner
};

} // namespace korvane
