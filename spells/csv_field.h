#pragma once

#include <string>
#include <string_view>

// Takes the fields of one spell-file line in order, the way CsvField splits
// it, so a reader needs one pass per line instead of one per field.
class TFieldSplitter {
public:
    explicit TFieldSplitter(std::string_view Line) : Rest(Line) {}

    // The next field into Field; false (Field empty) when the line has no more.
    bool Next(std::string& Field);

private:
    std::string_view Rest;
};
