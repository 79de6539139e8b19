// The number of spells per day the book's wizard has at the level the level
// buttons show. It listens to broadcasts only.
#pragma once

#include <cstdint>

#include "tv/widgets/statictext.h"

class TPerDayText : public TParamText {
public:
    explicit TPerDayText(const TRect& bounds);

    // The count shown; the parameter record the text formats from.
    std::int32_t Count = 0;

    void HandleEvent(TEvent& event) override;
};
