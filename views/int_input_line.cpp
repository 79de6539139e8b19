/*
 * Converts between a dialog's 16-bit record and the text of an input line, by way of a wider
 * `long`, so that values which do not fit can be caught before they are narrowed.
 */
#include "views/int_input_line.h"

#include <cstring>
#include <string>

#include "tv/controls/validator.h"

namespace {

constexpr int kLineLength = 2;

long LargestWithDigits(int digits) {
    long value = 0;
    for (int i = 0; i < digits; ++i) value = value * 10 + 9;
    return value;
}

}  // namespace

std::size_t TIntInputLine::DataSize() { return sizeof(std::int16_t); }

void TIntInputLine::GetData(void* rec) {
    long value = 0;
    // Text such as 40000 is out of the 16-bit range and gives 0 instead of a wrapped number.
    if (!ParseWholeNumber(Data, value) || value < INT16_MIN || value > INT16_MAX) value = 0;
    const auto number = static_cast<std::int16_t>(value);
    std::memcpy(rec, &number, sizeof number);
}

void TIntInputLine::SetData(const void* rec) {
    std::int16_t number = 0;
    std::memcpy(&number, rec, sizeof number);
    SetText(FittingText(number, MaxLen));
}

std::string TIntInputLine::FittingText(std::int16_t value, int maxLen) {
    if (maxLen <= 0) return "";
    const long highest = LargestWithDigits(maxLen);
    // The minus sign takes one character: a length of 2 allows -9 to 99, so -15 becomes "-9" and
    // 120 becomes "99".
    const long lowest = maxLen > 1 ? -LargestWithDigits(maxLen - 1) : 0;
    return std::to_string(std::clamp<long>(value, lowest, highest));
}

std::unique_ptr<TIntInputLine> MakeRangeLine(const TRect& bounds, long min, long max) {
    return std::make_unique<TIntInputLine>(bounds, kLineLength,
                                           std::make_unique<TRangeValidator>(min, max));
}
