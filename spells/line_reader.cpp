#include "spells/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "spells/spell.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first carriage return or line feed in [At, End), or End; sixteen bytes
// or a word at a time while as many are left, as most of a line is neither
// and a single search for one byte would cost no less.
const char* FindLineEnd(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i returnBytes = _mm_set1_epi8(kCarriageReturn);
    const __m128i feedBytes = _mm_set1_epi8(kLineFeed);
    const auto endsIn = [&](const char* bytes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, returnBytes), _mm_cmpeq_epi8(chunk, feedBytes))));
    };
    // Two chunks a step: a line of a spell file is most often 30 to 60 bytes.
    while (end - at >= 32) {
        const unsigned found = endsIn(at) | endsIn(at + 16) << 16;
        if (found != 0) return at + __builtin_ctz(found);
        at += 32;
    }
    if (end - at >= 16) {
        if (const unsigned found = endsIn(at); found != 0) return at + __builtin_ctz(found);
        at += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        constexpr std::uint64_t carriageReturns = ones * kCarriageReturn;
        constexpr std::uint64_t lineFeeds = ones * kLineFeed;
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t returns = word ^ carriageReturns;
            const std::uint64_t feeds = word ^ lineFeeds;
            // The lowest high bit set marks the first zero byte of either
            // word; bits above it may be set falsely.
            const std::uint64_t found =
                (((returns - ones) & ~returns) | ((feeds - ones) & ~feeds)) & highs;
            if (found != 0) return at + __builtin_ctzll(found) / 8;
            at += sizeof word;
        }
    }
    while (at != end && *at != kCarriageReturn && *at != kLineFeed) ++at;
    return at;
}

}  // namespace

TLineReader::TLineReader(TSource source, std::size_t blockSize, bool atDataStart)
    : source_(std::move(source)),
      block_(std::max<std::size_t>(blockSize, kByteOrderMark.size())),
      started_(!atDataStart) {}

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
        endMarkRead_ = true;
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
        const char* const limit = block_.data() + limit_;
        const char* const lineEnd = FindLineEnd(begin, limit);
        const auto length = static_cast<std::size_t>(lineEnd - begin);
        const std::size_t room = kMaxTextLength - spill_.size();
        if (lineEnd == limit) {
            // The line goes on in the next block, or ends the data here.
            spill_.append(begin, std::min(length, room));
            spilled = true;
            pos_ = limit_;
            continue;
        }
        const bool carriageReturn = *lineEnd == kCarriageReturn;
        pos_ += length + 1;
        const bool lastInBlock = pos_ == limit_;
        if (spilled || lastInBlock) {
            // The block may be read over before the line is used.
            spill_.append(begin, std::min(length, room));
            line = spill_;
        } else {
            line = std::string_view(begin, std::min(length, kMaxTextLength));
        }
        // A line feed right after a carriage return is the same line end.
        if (carriageReturn && HaveByte() && block_[pos_] == kLineFeed) ++pos_;
        return true;
    }
}

bool TLineReader::ReadLine(std::string& line) {
    std::string_view view;
    const bool whole = NextLine(view);
    line.assign(view);
    return whole;
}
