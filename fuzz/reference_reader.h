// A second reading of the spell-file format, written plainly from its rules
// (one line at a time, each field split from the line's start), so that the
// fuzzers can hold the fast reader against it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TReferenceSpell {
    std::int16_t Level = 0;
    std::string Name;
    char BookCode = ' ';
    std::int16_t Page = 0;
    char Common = ' ';
    std::string School;

    friend bool operator==(const TReferenceSpell&, const TReferenceSpell&) = default;
};

// The lines the reader takes from a file's bytes, each cut to 255 characters:
// a carriage return, a line feed, or the pair of them ends a line.
std::vector<std::string> ReferenceLines(std::string_view bytes);
std::size_t ReferenceQuotedLength(std::string_view text);
std::string ReferenceCsvField(std::string_view line, int n);
std::int16_t ReferenceNumber(std::string_view text);
// The spells of a file in list order: the first of two equal ones kept.
std::vector<TReferenceSpell> ReferenceLoad(std::string_view bytes);
