#include "spells/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::literals;

// A source that hands out Data in pieces of at most Piece bytes, then fails
// when FailAfter is set instead of reporting the end.
struct TMemorySource {
    std::string Data;
    std::size_t Piece;
    bool FailAfter = false;
    std::size_t Pos = 0;

    long operator()(char* buffer, std::size_t size) {
        if (Pos == Data.size()) return FailAfter ? -1 : 0;
        const std::size_t count = std::min({size, Piece, Data.size() - Pos});
        std::memcpy(buffer, Data.data() + Pos, count);
        Pos += count;
        return static_cast<long>(count);
    }
};

// The lines the loader would see: read one, then test for the end.
std::vector<std::string> Lines(TLineReader& reader) {
    std::vector<std::string> result;
    std::string line;
    do {
        if (!reader.ReadLine(line)) break;
        result.push_back(line);
    } while (!reader.AtEnd());
    return result;
}

std::vector<std::string> Lines(std::string_view data, std::size_t piece, std::size_t blockSize) {
    TLineReader reader(TMemorySource{std::string(data), piece}, blockSize);
    return Lines(reader);
}

TEST(LineReader, SplitsLinesAtCarriageReturnsLineFeedsAndPairsOfThem) {
    const std::string longLine(300, 'x');
    struct Case {
        std::string Data;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"", {""}},  // at least one line, empty
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},        // LF after CR optional
        {"a\nb\nc", {"a", "b", "c"}},  // a lone LF ends a line too
        {"a\nb\n", {"a", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\n\nb", {"a", "", "b"}},  // only one LF belongs to a CR's line end
        {"a\n\rb", {"a", "", "b"}},    // LF then CR is two ends
        {"a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"ab\x1a"
         "cd\r\nef",
         {"ab"}},  // byte 26 ends the file mid-line
        {"ab\r\n\x1a"
         "cd",
         {"ab"}},
        {"\x1a", {""}},
        {"a\0b\r\n"s, {"a\0b"s}},  // bytes taken unchanged
        {longLine + "\r\nnext", {longLine.substr(0, 255), "next"}},
        {longLine + "\nnext", {longLine.substr(0, 255), "next"}},
        {longLine + "\x1a"
                    "x\r\nnext",
         {longLine.substr(0, 255)}},
        {std::string(255, 'y') + "\r\nz", {std::string(255, 'y'), "z"}},
        // A UTF-8 byte-order mark is skipped at the very start, once, and
        // nowhere else; a part of one is text.
        {"\xEF\xBB\xBF"
         "a\r\nb",
         {"a", "b"}},
        {"\xEF\xBB\xBF", {""}},
        {"\xEF\xBB\xBF\r\n", {""}},
        {"\xEF\xBB\xBF"
         "a\nb",
         {"a", "b"}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         {"\xEF\xBB\xBF"
          "a"}},
        {"a\r\n\xEF\xBB\xBF"
         "b",
         {"a",
          "\xEF\xBB\xBF"
          "b"}},
        {"\xEF\xBB"
         "a",
         {"\xEF\xBB"
          "a"}},
        {"\xEF\xBB", {"\xEF\xBB"}},
        {" \xEF\xBB\xBF"
         "a",
         {" \xEF\xBB\xBF"
          "a"}},
        {"\xEF\xBB\xBF" + std::string(256, 'w'), {std::string(255, 'w')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.Data, c.Data.size() + 1, 1 << 16), c.Expected);
        for (std::size_t piece = 1; piece <= 3; ++piece)  // every block boundary
            EXPECT_EQ(Lines(c.Data, piece, 1 << 16), c.Expected) << "pieces of " << piece;
        EXPECT_EQ(Lines(c.Data, 1 << 16, 2), c.Expected) << "blocks of 2";
    }
}

// The search for a line end takes many bytes at a time: an end at any place
// among them, after bytes that differ from CR or LF in a bit or two, is found.
TEST(LineReader, FindsALineEndWhereverItStandsAmongNearBytes) {
    const std::string nearBytes = "\t\x0b\x0c\x0e\x8a\x8d\x1d\x2a";
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string text;
        while (text.size() < length) text += nearBytes[text.size() % nearBytes.size()];
        for (const char* end : {"\r", "\n", "\r\n"}) {
            const std::string data = text + end + text + end + "z";
            EXPECT_EQ(Lines(data, data.size(), 1 << 16),
                      (std::vector<std::string>{text, text, "z"}))
                << length << " bytes before " << (end[0] == '\r' ? "CR" : "LF");
        }
    }
}

TEST(LineReader, ReadErrorKeepsTheCompleteLinesBeforeIt) {
    struct Case {
        const char* Data;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"a\r\nb\r\npartial", {"a", "b"}},  // the cut line is dropped
        {"a\r\nb\r", {"a", "b"}},           // complete up to its CR
        {"a\nb\npartial", {"a", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TLineReader reader(TMemorySource{c.Data, 2, true}, 4);
        EXPECT_EQ(Lines(reader), c.Expected) << c.Data;
        EXPECT_TRUE(reader.ReadFailed());
    }
}

}  // namespace
