#pragma once

#include <string>
#include <string_view>

// Takes the fields of one spell-file line in order, the way CsvField splits
// it, so a reader needs one pass per line instead of one per field.
class TFieldSplitter {
public:
    explicit TFieldSplitter(std::string_view line) : rest_(line) {}

    // The next field; false (Field empty) when the line has no more. Field
    // views the line itself when the field is a plain piece of it, else
    // Scratch, where it was put together; either way until the next call.
    bool Next(std::string_view& field, std::string& scratch);
    // The same, copied into Field.
    bool Next(std::string& field);

private:
    std::string_view rest_;
};

// Appends Text to Line as one quoted field, a quote inside it doubled, as
// the splitter reads it back.
void AppendQuoted(std::string& line, std::string_view text);
