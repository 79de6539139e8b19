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

    long operator()(char* Buffer, std::size_t Size) {
        if (Pos == Data.size()) return FailAfter ? -1 : 0;
        const std::size_t Count = std::min({Size, Piece, Data.size() - Pos});
        std::memcpy(Buffer, Data.data() + Pos, Count);
        Pos += Count;
        return static_cast<long>(Count);
    }
};

// The lines the loader would see: read one, then test for the end.
std::vector<std::string> Lines(TLineReader& Reader) {
    std::vector<std::string> Result;
    std::string Line;
    do {
        if (!Reader.ReadLine(Line)) break;
        Result.push_back(Line);
    } while (!Reader.AtEnd());
    return Result;
}

std::vector<std::string> Lines(std::string_view Data, std::size_t Piece, std::size_t BlockSize) {
    TLineReader Reader(TMemorySource{std::string(Data), Piece}, BlockSize);
    return Lines(Reader);
}

TEST(LineReader, SplitsLinesAtCarriageReturns) {
    const std::string Long(300, 'x');
    struct Case {
        std::string Data;
        std::vector<std::string> Expected;
    };
    const Case Cases[] = {
        {"", {""}},  // at least one line, empty
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},      // LF after CR optional
        {"a\nb\nc", {"a\nb\nc"}},    // a lone LF is ordinary
        {"a\r\n\nb", {"a", "\nb"}},  // only one LF belongs to the line end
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
        {Long + "\r\nnext", {Long.substr(0, 255), "next"}},
        {Long + "\x1a"
                "x\r\nnext",
         {Long.substr(0, 255)}},
        {std::string(255, 'y') + "\r\nz", {std::string(255, 'y'), "z"}},
        // A UTF-8 byte-order mark is skipped at the very start, once, and
        // nowhere else; a part of one is text.
        {"\xEF\xBB\xBF"
         "a\r\nb",
         {"a", "b"}},
        {"\xEF\xBB\xBF", {""}},
        {"\xEF\xBB\xBF\r\n", {""}},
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
    for (const Case& C : Cases) {
        EXPECT_EQ(Lines(C.Data, C.Data.size() + 1, 1 << 16), C.Expected);
        for (std::size_t Piece = 1; Piece <= 3; ++Piece)  // every block boundary
            EXPECT_EQ(Lines(C.Data, Piece, 1 << 16), C.Expected) << "pieces of " << Piece;
        EXPECT_EQ(Lines(C.Data, 1 << 16, 2), C.Expected) << "blocks of 2";
    }
}

TEST(LineReader, ReadErrorKeepsTheCompleteLinesBeforeIt) {
    struct Case {
        const char* Data;
        std::vector<std::string> Expected;
    };
    const Case Cases[] = {
        {"a\r\nb\r\npartial", {"a", "b"}},  // the cut line is dropped
        {"a\r\nb\r", {"a", "b"}},           // complete up to its CR
        {"", {}},
    };
    for (const Case& C : Cases) {
        TLineReader Reader(TMemorySource{C.Data, 2, true}, 4);
        EXPECT_EQ(Lines(Reader), C.Expected) << C.Data;
        EXPECT_TRUE(Reader.ReadFailed());
    }
}

}  // namespace
