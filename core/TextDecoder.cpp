#include "TextDecoder.h"

#include "FileSystem.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korvane {

namespace {

// Where a piece cut at an arbitrary byte may end: before a UTF-8 sequence whose last bytes are
// still to come, so that a valid line is not judged invalid for being cut.
std::size_t EndOfCompleteSequences(std::string_view s) {
    const std::size_t size = s.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto b = static_cast<unsigned char>(s[size - back]);
        if (b < 0x80)
            return size;
        if (b >= 0xC0) {
            const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            return back < len ? size - back : size;
        }
    }
    return size;
}

// Position of the first CR or LF in s, or s.size() when there is none.
std::size_t FindLineEnd(std::string_view s) {
    std::size_t end = s.size();
    if (end == 0)
        return 0;
    if (const void* lf = std::memchr(s.data(), '\n', end))
        end = static_cast<std::size_t>(static_cast<const char*>(lf) - s.data());
    if (end > 0) {
        if (const void* cr = std::memchr(s.data(), '\r', end))
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - s.data());
    }
    return end;
}

// The number of bytes before the first one that is not ASCII.
std::size_t AsciiPrefix(std::string_view s) {
    std::size_t i = 0;
    // Thirty-two bytes at a time while all is ASCII, then eight, then one.
    for (; i + 32 <= s.size(); i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, s.data() + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL)
            break;
    }
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

// The length of the whole lines at the start of s (up to and including its last CR or LF), or
// 0 when s holds no line end.
std::size_t EndOfLastLine(std::string_view s) {
    for (std::size_t i = s.size(); i > 0; --i) {
        if (s[i - 1] == '\n' || s[i - 1] == '\r')
            return i;
    }
    return 0;
}

} // namespace

bool TextDecoder::ReadMore() {
    if (eof_)
        return false;
    if (rawPos_ > 0) {
        std::memmove(raw_, raw_ + rawPos_, RawSize());
        rawEnd_ -= rawPos_;
        dropped_ += rawPos_;
        rawPos_ = 0;
    }
    if (rawCapacity_ - rawEnd_ < kReadSize) {
        const std::size_t capacity = std::max(2 * rawCapacity_, rawEnd_ + kReadSize);
        // Not value-initialised: the stream writes the bytes before anything reads them.
        std::unique_ptr<char[]> grown(new char[capacity]);
        std::memcpy(grown.get(), raw_, rawEnd_);
        heap_ = std::move(grown);
        raw_ = heap_.get();
        rawCapacity_ = capacity;
    }
    const std::ptrdiff_t got = in_.Read(raw_ + rawEnd_, kReadSize);
    if (got <= 0) {
        eof_ = true;
        failed_ = got < 0;
        return false;
    }
    rawEnd_ += static_cast<std::size_t>(got);
    return true;
}

void TextDecoder::DetectEncoding() {
    while (RawSize() < 3 && ReadMore()) {
    }
    const std::string_view head(RawData(), RawSize());
    encoding_ = Encoding::Bytes;
    if (head.starts_with("\xFF\xFE")) {
        encoding_ = Encoding::Utf16Le;
        rawPos_ += 2;
    } else if (head.starts_with("\xFE\xFF")) {
        encoding_ = Encoding::Utf16Be;
        rawPos_ += 2;
    } else if (head.starts_with("\xEF\xBB\xBF")) {
        rawPos_ += 3;
    }
}

bool TextDecoder::Underflow() {
    if (encoding_ == Encoding::Unknown)
        DetectEncoding();
    text_ = {};
    pos_ = 0;
    return encoding_ == Encoding::Bytes ? DecodeBytesPiece() : DecodeUtf16Piece();
}

bool TextDecoder::DecodeBytesPiece() {
    if (line_.empty()) {
        if (rawPos_ == rawEnd_)
            ReadMore();
        const std::string_view avail(RawData(), RawSize());
        // Plain ASCII reads the same however its line is judged: it is handed out where it lies,
        // up to the first byte that is not ASCII (at most kWindow bytes at a time: a reader after
        // one title needs no more).
        if (const std::size_t ascii = AsciiPrefix(avail.substr(0, kWindow)); ascii > 0) {
            text_ = avail.substr(0, ascii);
            rawPos_ += ascii;
            // Where the pieces of a long line are cut depends on where the piece began.
            const std::size_t lineEnd = EndOfLastLine(text_);
            pieceUsed_ = lineEnd > 0 ? ascii - lineEnd : (pieceUsed_ + ascii) % kMaxPiece;
            return true;
        }
        // At a byte that is not ASCII the rest of its piece is judged, which judges the piece as
        // a whole would (the part already handed out is ASCII), and where it lies when the line
        // ends in the bytes at hand.
        const std::string_view rest = avail.substr(0, kMaxPiece - pieceUsed_);
        if (const std::size_t end = FindLineEnd(rest); end < rest.size()) {
            const std::string_view piece = rest.substr(0, end + 1);
            rawPos_ += piece.size();
            pieceUsed_ = 0;
            if (IsValidUtf8(piece)) {
                text_ = piece;
            } else {
                decoded_.clear();
                AppendCp1252ToUtf8(decoded_, piece);
                text_ = decoded_;
            }
            return true;
        }
    }
    // Otherwise gather the rest of the line, or of a piece of kMaxPiece bytes of a longer one,
    // and judge it.
    const std::size_t limit = kMaxPiece - pieceUsed_;
    bool lineEnded = false;
    while (!lineEnded && line_.size() < limit) {
        if (rawPos_ == rawEnd_ && !ReadMore())
            break;
        const std::size_t avail = std::min(limit - line_.size(), RawSize());
        const char* begin = RawData();
        std::size_t n = FindLineEnd(std::string_view(begin, avail));
        if (n < avail) {
            ++n; // the line end belongs to its line
            lineEnded = true;
        }
        line_.append(begin, n);
        rawPos_ += n;
    }
    if (line_.empty())
        return false;
    const std::size_t cut =
        lineEnded || line_.size() < limit ? line_.size() : EndOfCompleteSequences(line_);
    const std::string_view piece(line_.data(), cut);
    decoded_.clear();
    if (IsValidUtf8(piece))
        decoded_.append(piece);
    else
        AppendCp1252ToUtf8(decoded_, piece);
    line_.erase(0, cut);
    // The next piece begins here: at a line start, or where this long line was cut.
    pieceUsed_ = 0;
    text_ = decoded_;
    return true;
}

std::size_t FindAny(std::string_view text, std::initializer_list<std::string_view> texts) {
    std::size_t first = std::string_view::npos;
    for (const std::string_view t : texts) {
        // Only an earlier start can change the answer.
        const std::string_view ahead =
            first == std::string_view::npos ? text : text.substr(0, first + t.size());
        first = std::min(first, ahead.find(t));
    }
    return first;
}

bool TextDecoder::SkipLinesWithout(std::initializer_list<std::string_view> texts) {
    if (pos_ < text_.size() || !line_.empty())
        return false;
    if (encoding_ == Encoding::Unknown)
        DetectEncoding();
    if (encoding_ != Encoding::Bytes)
        return false;
    for (;;) {
        if (rawPos_ == rawEnd_ && !ReadMore())
            return true;
        const std::string_view raw(RawData(), RawSize());
        // The bytes known to end no line are not looked at again: a long line may come a few
        // bytes at a time, and be passed over (or not) field by field.
        const std::uint64_t here = dropped_ + rawPos_;
        const std::size_t unended = static_cast<std::size_t>(
            std::min<std::uint64_t>(raw.size(), unendedUntil_ > here ? unendedUntil_ - here : 0));
        const std::size_t lastEnd = EndOfLastLine(raw.substr(unended));
        const std::size_t whole = lastEnd > 0 ? unended + lastEnd : 0;
        if (whole == 0) {
            // A line not ended in the bytes at hand: more of it is read, up to the length of
            // one judged piece; the last line of the file is judged as it is.
            unendedUntil_ = here + raw.size();
            if (RawSize() < kMaxPiece && ReadMore())
                continue;
            // (Reading may have moved the bytes: raw is stale here.)
            if (eof_ &&
                FindAny(std::string_view(RawData(), RawSize()), texts) == std::string_view::npos)
                rawPos_ = rawEnd_;
            return true;
        }
        const std::size_t hit = FindAny(raw.substr(0, whole), texts);
        if (hit == std::string_view::npos) {
            rawPos_ += whole;
            pieceUsed_ = 0;
            continue;
        }
        std::size_t lineStart = hit;
        while (lineStart > 0 && raw[lineStart - 1] != '\n' && raw[lineStart - 1] != '\r')
            --lineStart;
        if (lineStart > 0) {
            rawPos_ += lineStart;
            pieceUsed_ = 0;
        }
        return true;
    }
}

bool TextDecoder::DecodeUtf16Piece() {
    const bool little = encoding_ == Encoding::Utf16Le;
    decoded_.clear();
    while (decoded_.empty()) {
        if (RawSize() < 2 && !ReadMore()) {
            if (rawPos_ < rawEnd_) { // an odd last byte
                rawPos_ = rawEnd_;
                AppendUtf8(decoded_, kReplacementCharacter);
            }
            if (highSurrogate_ != 0) {
                highSurrogate_ = 0;
                AppendUtf8(decoded_, kReplacementCharacter);
            }
            text_ = decoded_;
            return !decoded_.empty();
        }
        const auto* raw = reinterpret_cast<const unsigned char*>(raw_);
        while (rawPos_ + 2 <= rawEnd_) {
            const unsigned char b0 = raw[rawPos_];
            const unsigned char b1 = raw[rawPos_ + 1];
            rawPos_ += 2;
            const char32_t unit = little ? (b1 << 8) | b0 : (b0 << 8) | b1;
            const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
            const bool isLow = unit >= 0xDC00 && unit <= 0xDFFF;
            if (highSurrogate_ != 0) {
                if (isLow) {
                    AppendUtf8(decoded_,
                               0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
                    highSurrogate_ = 0;
                    continue;
                }
                AppendUtf8(decoded_, kReplacementCharacter);
                highSurrogate_ = 0;
            }
            if (isHigh)
                highSurrogate_ = unit;
            else
                AppendUtf8(decoded_, isLow ? kReplacementCharacter : unit);
        }
    }
    text_ = decoded_;
    return true;
}

} // namespace korvane
