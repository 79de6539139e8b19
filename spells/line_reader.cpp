#include "spells/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "spells/spell.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TLineReader::TLineReader(TSource source, std::size_t blockSize)
    : source_(std::move(source)), block_(std::max<std::size_t>(blockSize, kByteOrderMark.size())) {}

bool TLineReader::Fill() {
    if (dataEnded_ || failed_) return false;
    std::size_t len = 0;
    // The first block holds at least the length of a byte-order mark, or
    // all the data when there is less.
    const std::size_t wanted = started_ ? 1 : kByteOrderMark.size();
    while (len < wanted) {
        const long got = source_(block_.data() + len, block_.size() - len);
        if (got < 0) {
            failed_ = true;
            break;
        }
        if (got == 0) {
            dataEnded_ = true;
            break;
        }
        len += static_cast<std::size_t>(got);
    }
    pos_ = 0;
    if (!started_) {
        started_ = true;
        if (std::string_view(block_.data(), len).starts_with(kByteOrderMark))
            pos_ = kByteOrderMark.size();
    }
    // One search per block for the byte that ends the file.
    const auto* eof =
        static_cast<const char*>(std::memchr(block_.data() + pos_, kEndOfFile, len - pos_));
    if (eof != nullptr) {
        len = static_cast<std::size_t>(eof - block_.data());
        dataEnded_ = true;
    }
    limit_ = len;
    // A block that held only the mark has given no byte yet.
    return pos_ < limit_ || Fill();
}

bool TLineReader::NextLine(std::string_view& line) {
    spill_.clear();
    bool spilled = false;
    for (;;) {
        if (!HaveByte()) {
            line = spill_;
            return !failed_;
        }
        const char* begin = block_.data() + pos_;
        const std::size_t rest = limit_ - pos_;
        const auto* carriageReturn =
            static_cast<const char*>(std::memchr(begin, kCarriageReturn, rest));
        const std::size_t length =
            carriageReturn == nullptr ? rest : static_cast<std::size_t>(carriageReturn - begin);
        const std::size_t room = kMaxTextLength - spill_.size();
        if (carriageReturn == nullptr) {
            // The line goes on in the next block, or ends the data here.
            spill_.append(begin, std::min(length, room));
            spilled = true;
            pos_ = limit_;
            continue;
        }
        pos_ += length + 1;
        const bool lastInBlock = pos_ == limit_;
        if (spilled || lastInBlock) {
            // The block may be read over before the line is used.
            spill_.append(begin, std::min(length, room));
            line = spill_;
        } else {
            line = std::string_view(begin, std::min(length, kMaxTextLength));
        }
        if (HaveByte() && block_[pos_] == kLineFeed) ++pos_;
        return true;
    }
}

bool TLineReader::ReadLine(std::string& line) {
    std::string_view view;
    const bool whole = NextLine(view);
    line.assign(view);
    return whole;
}
