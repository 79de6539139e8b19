#pragma once

#include <string>
#include <string_view>

// Takes the fields of one spell-file line in order, the way CsvField splits
// it, so a reader needs one pass per line instead of one per field.
class TFieldSplitter {
public:
    explicit TFieldSplitter(std::string_view Line) : Rest(Line) {}

    // The next field; false (Field empty) when the line has no more. Field
    // views the line itself when the field is a plain piece of it, else
    // Scratch, where it was put together; either way until the next call.
    bool Next(std::string_view& Field, std::string& Scratch);
    // The same, copied into Field.
    bool Next(std::string& Field);

private:
    std::string_view Rest;
};
