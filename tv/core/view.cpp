// TView: geometry, state, selection, colours and events of a single view.

#include "tv/core/view.h"

#include <climits>

#include "tv/core/core_internal.h"
#include "tv/core/group.h"
#include "tv/core/screen_root.h"

// Holds the commands that are disabled, for all views together: CommandEnabled is true for a
// command that is not in the set, so an empty set means that everything is enabled.
TCommandSet TView::CurCommandSet;
// Raised when a call really changes the set; nothing in TView lowers it again.
bool TView::CommandSetChanged = false;
TPoint TView::ShadowSize(2, 1);
std::uint8_t TView::ShadowAttr = 0x08;

// --- command set --------------------------------------------------------------

bool TCommandSet::Has(std::uint16_t cmd) const {
    // The upper bits of the command pick the 64-bit word and the low six the bit in it: command
    // 200 is bit 8 of word 3.
    return (bits_[cmd >> 6] & (std::uint64_t{1} << (cmd & 63))) != 0;
}

void TCommandSet::Enable(std::uint16_t cmd) {
    // Enabling takes the command out of the set, as a set bit means disabled.
    bits_[cmd >> 6] &= ~(std::uint64_t{1} << (cmd & 63));
}

void TCommandSet::Disable(std::uint16_t cmd) { bits_[cmd >> 6] |= std::uint64_t{1} << (cmd & 63); }

bool TCommandSet::IsEmpty() const {
    for (std::uint64_t b : bits_)
        if (b != 0) return false;
    return true;
}

bool TView::CommandEnabled(std::uint16_t command) { return !CurCommandSet.Has(command); }

void TView::EnableCommand(std::uint16_t command) {
    // Enabling a command that is enabled already leaves CommandSetChanged alone.
    if (CurCommandSet.Has(command)) {
        CurCommandSet.Enable(command);
        CommandSetChanged = true;
    }
}

void TView::DisableCommand(std::uint16_t command) {
    if (!CurCommandSet.Has(command)) {
        CurCommandSet.Disable(command);
        CommandSetChanged = true;
    }
}

namespace {
// Calls act(command) for every command in the set.
template <typename TAct>
void ForEachCommand(const TCommandSet& commands, TAct&& act) {
    for (std::size_t word = 0; word < TCommandSet::kWords; ++word) {
        // Skips 64 commands at a time where a word is empty. The number is then put together again
        // from word and bit: word 3, bit 8 gives 200.
        if (!commands.WordHasAny(word)) continue;
        for (std::size_t bit = 0; bit < 64; ++bit) {
            const auto command = static_cast<std::uint16_t>(word * 64 + bit);
            if (commands.Has(command)) act(command);
        }
    }
}
}  // namespace

void TView::EnableCommands(const TCommandSet& commands) {
    ForEachCommand(commands, [](std::uint16_t command) { EnableCommand(command); });
}

void TView::DisableCommands(const TCommandSet& commands) {
    ForEachCommand(commands, [](std::uint16_t command) { DisableCommand(command); });
}

// --- life ---------------------------------------------------------------------

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() = default;

void TView::SetBounds(const TRect& bounds) {
    // Stores the place without checking limits or drawing; Locate is the way to move a visible
    // view. The lower right corner is exclusive, so x from 2 to 12 is a width of 10.
    Origin = bounds.a;
    Size = bounds.b - bounds.a;
}

// --- virtual defaults -----------------------------------------------------------

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, U' ', static_cast<std::uint8_t>(GetColor(1)), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::HandleEvent(TEvent& event) {
    if (event.What != evMouseDown) return;
    // A press on a selectable view that is not selected yet tries to focus it. The event is used
    // up if the focus was refused, or if the view lacks ofFirstClick, so that the first click just
    // selects. Derived handlers that call this first then find evNothing.
    if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable) != 0) {
        if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
    }
}

TPalette& TView::GetPalette() {
    // An empty palette makes MapColor skip this view and pass the index to the owner unchanged.
    static TPalette empty;
    return empty;
}

std::size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}
bool TView::Valid(std::uint16_t) { return true; }
// A view without a modal loop of its own ends at once when it is run by ExecView.
std::uint16_t TView::Execute() { return cmCancel; }

std::uint16_t TView::GetHelpCtx() { return (State & sfDragging) != 0 ? hcDragging : HelpCtx; }

void TView::SetState(std::uint16_t aState, bool enable) {
    std::uint16_t before = State;
    if (enable)
        State |= aState;
    else
        State &= static_cast<std::uint16_t>(~aState);
    // Without an owner the bits are still stored, but there is nobody to redraw or to tell.
    if (State == before || Owner == nullptr) return;

    if ((aState & sfVisible) != 0) {
        // The owner's area is redrawn, not just this view: hiding it has to bring back what lay
        // behind it and its shadow.
        tvcore::DrawArea(Owner, tvcore::BoundsWithShadow(this));
        if ((Options & ofSelectable) != 0) {
            // State is already changed here, so ResetCurrent cannot choose the view that has just
            // been hidden.
            if (!enable && Owner->Current == this) Owner->ResetCurrent();
            if (enable && Owner->Current == nullptr) Owner->ResetCurrent();
        }
    }
    if ((aState & sfShadow) != 0) tvcore::DrawArea(Owner, tvcore::BoundsWithShadow(this));
    if ((aState & sfFocused) != 0)
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::ChangeBounds(const TRect& bounds) {
    // Draws the view in its new place but not the area it left; Locate sees to that.
    SetBounds(bounds);
    DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = TPoint(0, 0);
    // Stands for no limit, while leaving room to add an origin without overflowing int.
    max = TPoint(INT_MAX / 4, INT_MAX / 4);
}

namespace {
int GrowCoordinate(int value, int ownerSize, int delta, bool relative) {
    if (!relative) return value + delta;
    // ownerSize is the new size. For an owner grown from 80 to 100, delta is 20 and a coordinate
    // of 35 becomes (35 * 100 + 40) / 80 = 44; adding half the old size rounds to the nearest
    // cell.
    int oldSize = ownerSize - delta;
    // There is no ratio to an owner that had no size, and dividing by it would fail, so the
    // coordinate is shifted instead.
    if (oldSize <= 0) return value + delta;
    return (value * ownerSize + oldSize / 2) / oldSize;
}
}  // namespace

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    TPoint s = Owner != nullptr ? Owner->Size : Size;
    bool rel = (GrowMode & gfGrowRel) != 0;
    // Each edge follows on its own. With delta 5, a view from 10 to 20 becomes 10 to 25 when only
    // the high edge grows, and moves to 15 to 25 when both do.
    if (GrowMode & gfGrowLoX) bounds.a.x = GrowCoordinate(bounds.a.x, s.x, delta.x, rel);
    if (GrowMode & gfGrowHiX) bounds.b.x = GrowCoordinate(bounds.b.x, s.x, delta.x, rel);
    if (GrowMode & gfGrowLoY) bounds.a.y = GrowCoordinate(bounds.a.y, s.y, delta.y, rel);
    if (GrowMode & gfGrowHiY) bounds.b.y = GrowCoordinate(bounds.b.y, s.y, delta.y, rel);
    // Only a size the grow mode changed is held to the limits: a window that
    // keeps its place keeps its size too, however small the owner got.
    TPoint min, max;
    SizeLimits(min, max);
    // The left edge stays and the right one gives way when the width is out of range.
    if (GrowMode & (gfGrowLoX | gfGrowHiX))
        bounds.b.x = bounds.a.x + tvcore::Clamp(bounds.Width(), min.x, max.x);
    if (GrowMode & (gfGrowLoY | gfGrowHiY))
        bounds.b.y = bounds.a.y + tvcore::Clamp(bounds.Height(), min.y, max.y);
}

void TView::EndModal(std::uint16_t command) {
    TView* top = TopView();
    // The test against `this` keeps a modal view that does not override EndModal from calling
    // itself without end.
    if (top != nullptr && top != this) top->EndModal(command);
}

void TView::GetEvent(TEvent& event) {
    // The request climbs owner by owner until a view overrides it. A view without an owner turns
    // to the root, and the comparison keeps the root from calling itself.
    if (Owner != nullptr)
        Owner->GetEvent(event);
    else if (ScreenRoot != nullptr && static_cast<TView*>(ScreenRoot) != this)
        ScreenRoot->GetEvent(event);
    else
        event.What = evNothing;
}

void TView::PutEvent(TEvent& event) {
    if (Owner != nullptr)
        Owner->PutEvent(event);
    else if (ScreenRoot != nullptr && static_cast<TView*>(ScreenRoot) != this)
        ScreenRoot->PutEvent(event);
}

// --- drawing --------------------------------------------------------------------

void TView::DrawView() {
    if (Exposed()) {
        Draw();
        DrawCursor();
    }
}

// The chain of owners must be visible throughout and end at the running root, and some cell must
// lie inside all of them. Views in front are not considered, so a covered view still counts as
// exposed.
bool TView::Exposed() {
    if (ScreenRoot == nullptr || (State & sfVisible) == 0) return false;
    const TView* v = this;
    while (v->Owner != nullptr) {
        v = v->Owner;
        if ((v->State & sfVisible) == 0) return false;
    }
    if (v != ScreenRoot) return false;
    return !GetClipRect().Empty();
}

// The hardware cursor follows the focused view; FlushScreen places it.
void TView::DrawCursor() {}

// Holds up to two indices, one in each byte, which are mapped separately. A high byte of 0 means
// that there is no second colour.
TAttrPair TView::GetColor(std::uint16_t color) {
    TAttrPair low = MapColor(static_cast<std::uint8_t>(color & 0xFF));
    std::uint8_t high = static_cast<std::uint8_t>(color >> 8);
    if (high == 0) return low;
    return static_cast<TAttrPair>(low | (MapColor(high) << 8));
}

std::uint8_t TView::MapColor(std::uint8_t index) {
    if (index == 0) return kErrorAttr;
    std::uint8_t color = index;
    // Each palette on the way up translates the result of the one before: if entry 3 of this
    // view's palette is 9, its owner is asked for entry 9. What comes out of the last palette is
    // the attribute.
    for (TView* v = this; v != nullptr; v = v->Owner) {
        TPalette& p = v->GetPalette();
        if (p.Size() == 0) continue;
        if (color > p.Size()) return kErrorAttr;
        color = p[color];
        // Entries count from 1, so a 0 passed on to the next palette would read in front of its
        // data.
        if (color == 0) return kErrorAttr;
    }
    return color;
}

// --- state and geometry -----------------------------------------------------------

void TView::Show() {
    if ((State & sfVisible) == 0) SetState(sfVisible, true);
}

void TView::Hide() {
    if ((State & sfVisible) != 0) SetState(sfVisible, false);
}

void TView::Select() {
    if ((Options & ofSelectable) == 0 || Owner == nullptr) return;
    // Brings a window to the front before it becomes current. Select does not ask the old current
    // view; Focus does.
    if ((Options & ofTopSelect) != 0) Owner->MakeFirst(this);
    Owner->SetCurrent(this, true);
}

bool TView::Focus() {
    if ((State & (sfSelected | sfModal)) != 0 || Owner == nullptr) return true;
    // Works from the outermost owner inwards, and one refusal stops it. True means that nobody
    // objected, not that this view is now current: Select does nothing for a view without
    // ofSelectable.
    if (!Owner->Focus()) return false;
    TView* current = Owner->Current;
    if (current != nullptr && (current->Options & ofValidate) != 0 &&
        !current->Valid(cmReleasedFocus))
        return false;
    Select();
    return true;
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.x, y + Size.y)); }

// x and y are the new width and height, not amounts to add.
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.x, Origin.y, Origin.x + x, Origin.y + y)); }

void TView::Locate(const TRect& bounds) {
    TRect r = bounds;
    // The limits apply to a change of size, so a plain move leaves even a view outside its limits
    // as large as it was.
    if (r.Width() != Size.x || r.Height() != Size.y) {
        TPoint min, max;
        SizeLimits(min, max);
        r.b.x = r.a.x + tvcore::Clamp(r.Width(), min.x, max.x);
        r.b.y = r.a.y + tvcore::Clamp(r.Height(), min.y, max.y);
    }
    if (r == GetBounds()) return;
    TRect before = tvcore::BoundsWithShadow(this);
    ChangeBounds(r);
    if (Owner != nullptr && (State & sfVisible) != 0) {
        // One redraw of the old and new areas together restores what the view uncovered and paints
        // its shadow in the new place.
        before.Union(tvcore::BoundsWithShadow(this));
        tvcore::DrawArea(Owner, before);
    }
}

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(TPoint(0, 0), Size); }

TRect TView::GetClipRect() const {
    TRect clip = tvcore::GlobalBounds(this);
    // The rectangles are intersected in screen coordinates and the result is moved back to local
    // ones. A view 20 wide at global x 10, in an owner that ends at 25, gets 0 to 15.
    for (const TView* o = Owner; o != nullptr; o = o->Owner)
        clip.Intersect(tvcore::GlobalBounds(o));
    TPoint g = MakeGlobal(TPoint(0, 0));
    clip.Move(-g.x, -g.y);
    return clip;
}

TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) local += v->Origin;
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) global -= v->Origin;
    return global;
}

bool TView::MouseInView(TPoint globalWhere) const {
    return GetExtent().Contains(MakeLocal(globalWhere));
}

bool TView::ContainsMouse(const TEvent& event) const {
    return (State & sfVisible) != 0 && MouseInView(event.Mouse.Where);
}

// --- cursor -------------------------------------------------------------------------

void TView::SetCursor(int x, int y) { Cursor = TPoint(x, y); }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// --- events -------------------------------------------------------------------------

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    // Leaves a note of which view used up the event.
    event.Message.InfoPtr = this;
}

bool TView::EventAvail() { return ScreenRoot != nullptr && ScreenRoot->PeekEvent(); }

bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    do {
        GetEvent(event);
        // A key (or the command the status line made of it) or a new press
        // means the release was lost: tracking ends, and that event is
        // handled next.
        if ((event.What & (evKeyDown | evCommand | evMouseDown)) != 0) {
            // Put back so that the normal event loop gets it next, while the caller sees a release
            // instead and stops tracking.
            PutEvent(event);
            event = LostRelease();
        }
    } while ((event.What & (mask | evMouseUp)) == 0);
    // False tells callers, which loop on this result, that the button is up; `event` then holds
    // the release.
    return event.What != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    do {
        // Events of other kinds that arrive during the wait are dropped.
        GetEvent(event);
    } while (event.What != evKeyDown);
}

// --- ring -------------------------------------------------------------------------------

TView* TView::Next() const {
    if (Owner == nullptr) return nullptr;
    int n = Owner->SubviewCount();
    int i = Owner->IndexOf(this);
    if (i < 0 || n == 0) return nullptr;
    // Goes one step towards the back and wraps round: of three subviews, index 2 leads to 1 and
    // index 0 to 2. An only subview gets itself. Prev goes the opposite way.
    return Owner->SubviewAt((i + n - 1) % n);
}

TView* TView::Prev() const {
    if (Owner == nullptr) return nullptr;
    int n = Owner->SubviewCount();
    int i = Owner->IndexOf(this);
    if (i < 0 || n == 0) return nullptr;
    return Owner->SubviewAt((i + 1) % n);
}

TView* TView::TopView() {
    TView* v = this;
    while (v != nullptr && (v->State & sfModal) == 0) v = v->Owner;
    // The nearest modal view, starting with this one, or nullptr when no modal view encloses it.
    return v;
}
