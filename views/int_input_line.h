// An input line whose data record is one 16-bit integer, shown in decimal.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/controls/inputline.h"

class TIntInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;

    std::size_t DataSize() override;         // 2
    void GetData(void* rec) override;        // the text as a number; 0 when it holds none
    void SetData(const void* rec) override;  // the number as text, never longer than MaxLen

    // The decimal text of value, brought to the nearest value whose text
    // has at most maxLen characters.
    static std::string FittingText(std::int16_t value, int maxLen);
};

// The dialogs' two-character line for a whole number from min to max.
std::unique_ptr<TIntInputLine> MakeRangeLine(const TRect& bounds, long min, long max);
