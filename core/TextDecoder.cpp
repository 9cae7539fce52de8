#include "TextDecoder.h"

#include "FileSystem.h"
#include "Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korvane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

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
        raw_.erase(0, rawPos_);
        rawPos_ = 0;
    }
    const std::size_t old = raw_.size();
    raw_.resize(old + kReadSize);
    const std::ptrdiff_t got = in_.Read(raw_.data() + old, kReadSize);
    if (got <= 0) {
        raw_.resize(old);
        eof_ = true;
        failed_ = got < 0;
        return false;
    }
    raw_.resize(old + static_cast<std::size_t>(got));
    return true;
}

void TextDecoder::DetectEncoding() {
    while (raw_.size() - rawPos_ < 3 && ReadMore()) {
    }
    const std::string_view head(raw_.data() + rawPos_, raw_.size() - rawPos_);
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
    text_.clear();
    pos_ = 0;
    return encoding_ == Encoding::Bytes ? DecodeBytesPiece() : DecodeUtf16Piece();
}

bool TextDecoder::DecodeBytesPiece() {
    // Whole lines that are all valid UTF-8 can be handed out together: judging them one by one
    // would give the same text. First the plain ASCII lines (the common case), else the lines
    // ahead if they are all UTF-8; only a line that is not goes through the slow path below.
    if (line_.empty()) {
        if (rawPos_ == raw_.size())
            ReadMore();
        const std::string_view avail(raw_.data() + rawPos_,
                                     std::min(raw_.size() - rawPos_, kMaxPiece));
        std::size_t lines = EndOfLastLine(avail.substr(0, AsciiPrefix(avail)));
        if (lines == 0) {
            lines = EndOfLastLine(avail);
            if (!IsValidUtf8(avail.substr(0, lines)))
                lines = 0;
        }
        if (lines > 0) {
            text_.assign(avail.substr(0, lines));
            rawPos_ += lines;
            return true;
        }
    }
    // Otherwise gather one line, or a piece of kMaxPiece bytes of a longer one, and judge it.
    bool lineEnded = false;
    while (!lineEnded && line_.size() < kMaxPiece) {
        if (rawPos_ == raw_.size() && !ReadMore())
            break;
        const std::size_t avail = std::min(kMaxPiece - line_.size(), raw_.size() - rawPos_);
        const char* begin = raw_.data() + rawPos_;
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
        lineEnded || line_.size() < kMaxPiece ? line_.size() : EndOfCompleteSequences(line_);
    const std::string_view piece(line_.data(), cut);
    if (IsValidUtf8(piece))
        text_.assign(piece);
    else
        text_ = Cp1252ToUtf8(piece);
    line_.erase(0, cut);
    return true;
}

bool TextDecoder::DecodeUtf16Piece() {
    const bool little = encoding_ == Encoding::Utf16Le;
    while (text_.empty()) {
        if (raw_.size() - rawPos_ < 2 && !ReadMore()) {
            if (rawPos_ < raw_.size()) { // an odd last byte
                rawPos_ = raw_.size();
                AppendUtf8(text_, kReplacement);
            }
            if (highSurrogate_ != 0) {
                highSurrogate_ = 0;
                AppendUtf8(text_, kReplacement);
            }
            return !text_.empty();
        }
        while (rawPos_ + 2 <= raw_.size()) {
            const auto b0 = static_cast<unsigned char>(raw_[rawPos_]);
            const auto b1 = static_cast<unsigned char>(raw_[rawPos_ + 1]);
            rawPos_ += 2;
            const char32_t unit = little ? (b1 << 8) | b0 : (b0 << 8) | b1;
            const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
            const bool isLow = unit >= 0xDC00 && unit <= 0xDFFF;
            if (highSurrogate_ != 0) {
                if (isLow) {
                    AppendUtf8(text_,
                               0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
                    highSurrogate_ = 0;
                    continue;
                }
                AppendUtf8(text_, kReplacement);
                highSurrogate_ = 0;
            }
            if (isHigh)
                highSurrogate_ = unit;
            else
                AppendUtf8(text_, isLow ? kReplacement : unit);
        }
    }
    return true;
}

} // namespace korvane
