#pragma once
// TView: a rectangle of the screen that draws itself and handles events.
// Views live in groups (group.h); every view has exactly one owner, the
// group it was inserted into, which destroys it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/base/geometry.h"
#include "tv/core/drawbuf.h"
#include "tv/core/event.h"
#include "tv/core/palette.h"

class TGroup;

// State flags (TView::State).
constexpr std::uint16_t sfVisible = 0x0001;
constexpr std::uint16_t sfCursorVis = 0x0002;
constexpr std::uint16_t sfCursorIns = 0x0004;
constexpr std::uint16_t sfShadow = 0x0008;
constexpr std::uint16_t sfActive = 0x0010;
constexpr std::uint16_t sfSelected = 0x0020;
constexpr std::uint16_t sfFocused = 0x0040;
constexpr std::uint16_t sfDragging = 0x0080;
constexpr std::uint16_t sfDisabled = 0x0100;
constexpr std::uint16_t sfModal = 0x0200;
constexpr std::uint16_t sfExposed = 0x0800;

// Options (TView::Options).
constexpr std::uint16_t ofSelectable = 0x0001;
constexpr std::uint16_t ofTopSelect = 0x0002;
constexpr std::uint16_t ofFirstClick = 0x0004;
constexpr std::uint16_t ofFramed = 0x0008;
constexpr std::uint16_t ofPreProcess = 0x0010;
constexpr std::uint16_t ofPostProcess = 0x0020;
constexpr std::uint16_t ofBuffered = 0x0040;
constexpr std::uint16_t ofTileable = 0x0080;
constexpr std::uint16_t ofCenterX = 0x0100;
constexpr std::uint16_t ofCenterY = 0x0200;
constexpr std::uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr std::uint16_t ofValidate = 0x0400;

// Grow modes (TView::GrowMode): which sides follow the owner when it resizes.
constexpr std::uint8_t gfGrowLoX = 0x01;
constexpr std::uint8_t gfGrowLoY = 0x02;
constexpr std::uint8_t gfGrowHiX = 0x04;
constexpr std::uint8_t gfGrowHiY = 0x08;
constexpr std::uint8_t gfGrowAll = 0x0F;
constexpr std::uint8_t gfGrowRel = 0x10;

// Drag modes (TView::DragMode and DragView).
constexpr std::uint8_t dmDragMove = 0x01;
constexpr std::uint8_t dmDragGrow = 0x02;
constexpr std::uint8_t dmLimitLoX = 0x10;
constexpr std::uint8_t dmLimitLoY = 0x20;
constexpr std::uint8_t dmLimitHiX = 0x40;
constexpr std::uint8_t dmLimitHiY = 0x80;
constexpr std::uint8_t dmLimitAll = 0xF0;

// Colour of a view without a palette entry: bright white on red.
constexpr std::uint8_t kErrorAttr = 0xCF;

// A set of commands, any 16-bit number. TView::CurCommandSet holds the
// disabled ones: there Disable(cmd) puts cmd in the set and Enable(cmd)
// takes it out; a program's own commands (above 255) can be greyed too.
// EnableCommands/DisableCommands act on every command in the set given
// (Has true), e.g.
//   TCommandSet s; s.Disable(cmClose); s.Disable(cmNext); TView::EnableCommands(s);
class TCommandSet {
public:
    static constexpr std::size_t kWords = 65536 / 64;

    bool Has(std::uint16_t cmd) const;
    void Enable(std::uint16_t cmd);
    void Disable(std::uint16_t cmd);
    bool IsEmpty() const;
    // Whether any command of a word (64 commands from word * 64) is in the
    // set, so that walks over the set skip the empty words.
    bool WordHasAny(std::size_t word) const { return bits_[word] != 0; }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::array<std::uint64_t, kWords> bits_{};  // set bit = disabled
};

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- fields, as the program reads and sets them ----------------------------
    TGroup* Owner = nullptr;
    TPoint Origin;  // top-left corner in the owner's coordinates
    TPoint Size;
    TPoint Cursor;  // hardware cursor position in view coordinates
    std::uint8_t GrowMode = 0;
    std::uint8_t DragMode = dmLimitLoY;
    std::uint16_t HelpCtx = hcNoContext;
    std::uint16_t State = sfVisible;
    std::uint16_t Options = 0;
    std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

    // --- virtual operations ----------------------------------------------------
    virtual void Draw();                      // default: fills with spaces in colour 1
    virtual void HandleEvent(TEvent& event);  // default: a mouse press selects the view
    virtual TPalette& GetPalette();           // default: an empty palette (maps through)
    virtual std::size_t DataSize();           // default 0
    virtual void GetData(void* rec);          // copies DataSize bytes of state to rec
    virtual void SetData(const void* rec);
    virtual bool Valid(std::uint16_t command);  // default true
    virtual void SetState(std::uint16_t aState, bool enable);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta);  // grow mode after an owner resize
    virtual void SizeLimits(TPoint& min, TPoint& max);
    virtual std::uint16_t GetHelpCtx();
    virtual std::uint16_t Execute();               // default: returns cmCancel
    virtual void EndModal(std::uint16_t command);  // ends the innermost modal view's Execute
    virtual void GetEvent(TEvent& event);          // asks the owner chain (ends at the application)
    virtual void PutEvent(TEvent& event);          // queues an event for the next GetEvent
    virtual void Awaken() {}

    // --- drawing ---------------------------------------------------------------
    void DrawView();  // Draw when the view is exposed, then the cursor
    bool Exposed();   // some cell of the view can be seen
    // Write to the view's own coordinates, clipped by the owners and hidden
    // where visible views in front of it (or of its owners) cover it; the
    // shadows of those views darken what they cover.
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);   // rows of the same buffer
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);  // the same line h times
    // `color` of WriteChar and WriteStr is an index into the view's palette.
    void WriteChar(int x, int y, char32_t ch, std::uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view text, std::uint8_t color);
    TAttrPair GetColor(std::uint16_t color);    // two colour indices, low and high byte
    std::uint8_t MapColor(std::uint8_t index);  // index -> attribute through the palette chain

    // --- state and geometry ----------------------------------------------------
    bool GetState(std::uint16_t aState) const { return (State & aState) == aState; }
    void Show();
    void Hide();
    void Select();  // makes this view its owner's current view
    bool Focus();   // select this view and its owners
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    void Locate(const TRect& bounds);
    TRect GetBounds() const;              // in the owner's coordinates
    void SetBounds(const TRect& bounds);  // sets Origin and Size, nothing else
    TRect GetExtent() const;              // (0, 0, Size.x, Size.y)
    TRect GetClipRect() const;            // the part not clipped by the owners, own coordinates
    TPoint MakeGlobal(TPoint local) const;
    // Whether the screen cell `global` shows this view: not clipped by its
    // owners and not covered by a view in front (where the screen root may
    // show the cursor).
    bool CellVisible(TPoint global) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint globalWhere) const;
    bool ContainsMouse(const TEvent& event) const;

    // --- cursor ------------------------------------------------------------------
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    void NormalCursor();
    void BlockCursor();

    // --- events ------------------------------------------------------------------
    // Marks the event handled: What := evNothing, InfoPtr := this view.
    void ClearEvent(TEvent& event);
    bool EventAvail();
    // Waits for the next mouse event in `mask` (evMouseMove, evMouseAuto);
    // returns false at the release of the button (then event is evMouseUp).
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    void KeyEvent(TEvent& event);  // waits for the next key
    // Moves (dmDragMove) or resizes (dmDragGrow) the view with the mouse held,
    // or with the arrow keys when `event` is a key.
    void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // --- ring of views in the owner ------------------------------------------------
    // Next: the view just behind this one (from the rearmost back to the
    // front-most). Prev: the view just in front (from the front-most to the
    // rearmost). Both nullptr without an owner.
    TView* Next() const;
    TView* Prev() const;
    TView* TopView();  // the innermost modal view this view is in

    // --- commands ------------------------------------------------------------------
    static bool CommandEnabled(std::uint16_t command);
    static void EnableCommand(std::uint16_t command);
    static void DisableCommand(std::uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static TCommandSet CurCommandSet;  // the disabled ones
    static bool CommandSetChanged;     // announced with cmCommandSetChanged when idle

    // The phase of the group's focused-event routing being run (TGroup sets it).
    enum class Phase { Focused, PreProcess, PostProcess };

    // The shadow's size and attribute for views with sfShadow.
    static TPoint ShadowSize;
    static std::uint8_t ShadowAttr;

protected:
    void DrawCursor();  // shows the hardware cursor when focused
};
