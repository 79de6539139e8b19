#pragma once
// TScrollBar: vertical when it is one column wide, horizontal otherwise.
// Arrows at both ends, page areas on either side of the thumb. Every change
// of Value is announced to the owner with the broadcast cmScrollBarChanged
// (InfoPtr = the scroll bar) by ScrollDraw; a press on the bar first
// broadcasts cmScrollBarClicked. Keys reach it when its owner passes them
// (ofPostProcess, as TWindow::StandardScrollBar with sbHandleKeyboard sets)
// or when a view hands them over by calling HandleEvent.

#include <cstdint>

#include "tv/core/view.h"

// Parts of a scroll bar (what ScrollStep is asked about).
constexpr int sbLeftArrow = 0;
constexpr int sbRightArrow = 1;
constexpr int sbPageLeft = 2;
constexpr int sbPageRight = 3;
constexpr int sbUpArrow = 4;
constexpr int sbDownArrow = 5;
constexpr int sbPageUp = 6;
constexpr int sbPageDown = 7;
constexpr int sbIndicator = 8;

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;

    // Clamps value into [min, max] (max below min counts as min), redraws and,
    // when the value changed, calls ScrollDraw.
    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetValue(int value);
    void SetRange(int min, int max);
    void SetStep(int pgStep, int arStep);

    // Announces a new Value to the owner (cmScrollBarChanged).
    virtual void ScrollDraw();
    // How far a press on `part` moves the value (negative: towards Min).
    virtual int ScrollStep(int part);

    bool Vertical() const { return Size.x == 1; }

    // --- TView ------------------------------------------------------------------
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;  // page area, arrows, thumb

    // The thumb's cell along the bar (1 .. length-2) and the bar's length.
    int ThumbPos() const;
    int Length() const;
    // The part under a point of the view, -1 outside.
    int PartAt(TPoint local) const;

private:
    int ValueAtPos(int pos) const;
    void TrackPress(TEvent& event);
    void DragThumb(TEvent& event);
    bool HandleKey(TEvent& event);
};
