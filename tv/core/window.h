#pragma once
// Frames, windows, dialogs, the desktop and its background.

#include <optional>
#include <string>

#include "tv/core/group.h"

class TScrollBar;

// Window flags (TWindow::Flags).
constexpr std::uint8_t wfMove = 0x01;
constexpr std::uint8_t wfGrow = 0x02;
constexpr std::uint8_t wfClose = 0x04;
constexpr std::uint8_t wfZoom = 0x08;

// Window palettes (TWindow::Palette).
enum { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };
// Dialog palettes (TDialog::Palette).
enum { dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2 };

constexpr short wnNoNumber = 0;

// Scroll bar options for TWindow::StandardScrollBar.
constexpr std::uint16_t sbHorizontal = 0x0000;
constexpr std::uint16_t sbVertical = 0x0001;
constexpr std::uint16_t sbHandleKeyboard = 0x0002;

// The border of a window: title centred on the top line, the close icon at
// the left end of it, a double line while the window is active. Pressing on
// the top line drags the window (wfMove); on the close icon closes it.
class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    TPalette& GetPalette() override;
};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string title, short number);
    ~TWindow() override;

    std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    short Number;
    short Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;

    // When Valid(cmClose): takes the window out of its owner at once and
    // destroys it at the program's next GetEvent (its HandleEvent may be
    // the caller).
    virtual void Close();
    virtual const std::string& GetTitle(int maxSize);
    virtual void Zoom();
    TScrollBar* StandardScrollBar(std::uint16_t options);

    void HandleEvent(TEvent& event) override;  // cmClose, cmZoom, Tab/Shift+Tab, frame keys
    TPalette& GetPalette() override;
    void SetState(std::uint16_t aState,
                  bool enable) override;  // enables cmClose/cmNext/cmPrev while selected
    void SizeLimits(TPoint& min, TPoint& max) override;

protected:
    // Called by TWindow's constructor (so an override in a derived class is
    // not seen there; replace Frame afterwards for a frame of another kind).
    virtual std::unique_ptr<TFrame> InitFrame(const TRect& bounds);
};

// A window for modal use: grey palette by default, not resizable, Esc and the
// close icon end it with cmCancel, Enter presses the default button, and
// cmOK, cmCancel, cmYes and cmNo end it while it is modal.
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string title);

    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;
    bool Valid(std::uint16_t command) override;  // cmCancel is always valid
};

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char32_t pattern);
    char32_t Pattern;
    void Draw() override;
    TPalette& GetPalette() override;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    TBackground* Background = nullptr;

    void HandleEvent(TEvent& event) override;  // cmNext, cmPrev
    void ChangeBounds(const TRect& bounds) override;
    void Cascade(const TRect& r);
    void Tile(const TRect& r);
    // cmNext selects the window behind the current one (the rearmost goes
    // to the front); cmPrev puts the current window behind all others.
    void SelectNextWindow();
    void SelectPrevWindow();
    // Moves a window about to open one step down and right of the last one
    // placed here, so that it does not hide that one exactly; the first, and
    // the next one when that step would run past the desktop, keeps the place
    // it was made with.
    void PlaceNewWindow(TView& window);

protected:
    virtual std::unique_ptr<TBackground> InitBackground(const TRect& bounds);

private:
    std::optional<TPoint> lastNewPlace_;
};
