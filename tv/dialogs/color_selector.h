#pragma once
// The parts of the colour dialog that show colours: a grid of swatches to
// choose a foreground (16 colours) or background (8) from, and the sample
// text in the chosen attribute.

#include <cstdint>
#include <string>

#include "tv/core/view.h"

// Broadcasts to the owner when the user picks a colour (InfoPtr = selector).
constexpr std::uint16_t cmColorForegroundChanged = 71;
constexpr std::uint16_t cmColorBackgroundChanged = 72;

// Rows of four swatches, three cells each. Arrow keys move the choice
// (wrapping), the mouse picks the swatch pressed or dragged over.
class TColorSelector : public TView {
public:
    enum ColorSel { csBackground = 0, csForeground = 1 };

    TColorSelector(const TRect& bounds, ColorSel selType);

    ColorSel SelType;
    std::uint8_t Color = 0;

    int ColorCount() const { return SelType == csForeground ? 16 : 8; }
    // Sets the choice without telling the owner (the dialog shows an item).
    void SetColor(std::uint8_t color);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

private:
    void Choose(int color);           // sets, redraws and tells the owner
    int ColorAt(TPoint local) const;  // -1 outside the swatches
};

// The sample "Text Text Text" in a raw attribute.
class TColorDisplay : public TView {
public:
    explicit TColorDisplay(const TRect& bounds);

    std::uint8_t Attr = 0x07;
    void SetAttr(std::uint8_t attr);

    void Draw() override;
};
