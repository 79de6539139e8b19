/*
 * Checks text for input lines in two stages: a loose test of the characters while typing, and a
 * strict test of the whole text in Validate, which shows the validator's Error when it fails. The
 * range validator inherits the typing test from the filter, so with a range of 1 to 29 the text 50
 * can be typed and is refused only at the end.
 */
#include "tv/controls/validator.h"

#include <climits>
#include <string>

#include "tv/widgets/msgbox.h"

void TValidator::Error() {}

bool TValidator::IsValidInput(std::string&, bool) { return true; }

bool TValidator::IsValid(const std::string&) { return true; }

bool TValidator::Validate(const std::string& text) {
    if (IsValid(text)) return true;
    Error();
    return false;
}

TFilterValidator::TFilterValidator(std::string validChars) : ValidChars(std::move(validChars)) {}

void TFilterValidator::Error() { MessageBox("Invalid character in input", mfError | mfOKButton); }

bool TFilterValidator::IsValidInput(std::string& text, bool) {
    return text.find_first_not_of(ValidChars) == std::string::npos;
}

bool TFilterValidator::IsValid(const std::string& text) {
    return text.find_first_not_of(ValidChars) == std::string::npos;
}

namespace {

std::string RangeChars(long min) { return min < 0 ? "+-0123456789" : "+0123456789"; }

}  // namespace

// The base is built before Min is set, so RangeChars must be given the parameter and not the
// member.
TRangeValidator::TRangeValidator(long min, long max)
    : TFilterValidator(RangeChars(min)), Min(min), Max(max) {}

void TRangeValidator::Error() {
    // Concatenated, never formatted: the text is shown as it stands.
    const std::string text =
        "Value not in the range " + std::to_string(Min) + " to " + std::to_string(Max);
    MessageBox(text, mfError | mfOKButton);
}

bool TRangeValidator::IsValid(const std::string& text) {
    long value = 0;
    // The filter lets an empty text or a lone sign through; ParseWholeNumber refuses both.
    if (!TFilterValidator::IsValid(text) || !ParseWholeNumber(text, value)) return false;
    return value >= Min && value <= Max;
}

// Leaves value untouched on failure; it is written only after the whole text has parsed.
bool ParseWholeNumber(const std::string& text, long& value) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos == text.size()) return false;
    long result = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Accumulate towards the sign so LONG_MIN itself parses.
        if (negative) {
            // Tested before multiplying, because signed overflow is undefined.
            if (result < (LONG_MIN + digit) / 10) return false;
            result = result * 10 - digit;
        } else {
            if (result > (LONG_MAX - digit) / 10) return false;
            result = result * 10 + digit;
        }
    }
    value = result;
    return true;
}
