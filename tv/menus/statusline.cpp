/*
 * Keeps an index to one status definition, chosen by help context, and derives drawing, mouse hits
 * and key matching from it. Update compares the focused help context with the last one seen and,
 * on a change, picks a definition and redraws. Drawing and hit testing share the columns computed
 * by ItemSpans, so a click lands on what is shown. A matched key is rewritten in place as a
 * command, while a click queues a new command event.
 */
#include "tv/menus/statusline.h"

#include <utility>

#include "tv/base/text.h"
#include "tv/core/group.h"
#include "tv/menus/menus.h"

TStatusDef NewStatusDef(std::uint16_t min, std::uint16_t max, std::vector<TStatusItem> items) {
    return TStatusDef{min, max, std::move(items)};
}

TStatusItem NewStatusKey(std::string text, std::uint16_t keyCode, std::uint16_t command) {
    return TStatusItem{std::move(text), keyCode, command};
}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
    // Pre-processing lets the line see keys ahead of the focused view; broadcasts are needed to
    // hear that the command set changed.
    Options |= ofPreProcess;
    EventMask |= evBroadcast;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindDef(hcNoContext);
}

TPalette& TStatusLine::GetPalette() {
    static TPalette palette(std::string("\x02\x03\x04\x05\x06\x07", 6));
    return palette;
}

std::string TStatusLine::Hint(std::uint16_t) { return std::string(); }

void TStatusLine::FindDef(std::uint16_t helpCtx) {
    // The first range holding the context wins, both ends included, so a narrow range must stand
    // before a wider one that overlaps it. With no match the index stays -1: no items are drawn
    // and no keys match.
    current_ = -1;
    for (std::size_t i = 0; i < Defs.size(); ++i) {
        if (helpCtx >= Defs[i].Min && helpCtx <= Defs[i].Max) {
            current_ = static_cast<int>(i);
            return;
        }
    }
}

const TStatusDef* TStatusLine::CurrentDef() const {
    // Defs is public and may have shrunk since the index was set, hence the upper bound check.
    if (current_ < 0 || current_ >= static_cast<int>(Defs.size())) return nullptr;
    return &Defs[static_cast<std::size_t>(current_)];
}

// The help context of the focused view: the innermost modal view's chain.
// A running menu is the innermost modal view.
std::uint16_t TStatusLine::FocusedHelpCtx() {
    if (TMenuView* menu = TMenuView::Running(); menu != nullptr) return menu->GetHelpCtx();
    TView* top = TopView();
    return top != nullptr ? top->GetHelpCtx() : hcNoContext;
}

void TStatusLine::Update() {
    const std::uint16_t h = FocusedHelpCtx();
    // helpCtx_ starts at 0xFFFF, so the first call for an ordinary context gets past this test and
    // draws.
    if (h == helpCtx_) return;
    helpCtx_ = h;
    FindDef(h);
    DrawView();
}

std::vector<TStatusLine::TItemSpan> TStatusLine::ItemSpans() const {
    std::vector<TItemSpan> spans;
    const TStatusDef* def = CurrentDef();
    if (def == nullptr) return spans;
    int x = 0;
    for (const TStatusItem& item : def->Items) {
        if (item.Text.empty()) continue;
        // One blank on each side: "~F4~ New" shows 6 columns and takes 8, so at x = 0 it spans [0,
        // 8).
        const int width = DisplayWidth(StripTildes(item.Text)) + 2;
        // An item is shown whole or not at all. x advances even when it does not fit, so no later
        // item fills the gap.
        if (x + width - 1 < Size.x) spans.push_back({&item, x, x + width});
        x += width;
    }
    return spans;
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::SetDetail(const void* owner, std::string text) {
    // Ownership passes even when the text is the same; otherwise the former owner's ClearDetail
    // would wipe it.
    detailOwner_ = owner;
    if (text == detail_) return;
    detail_ = std::move(text);
    DrawView();
}

void TStatusLine::ClearDetail(const void* owner) {
    if (owner != detailOwner_) return;
    detailOwner_ = nullptr;
    if (detail_.empty()) return;
    detail_.clear();
    DrawView();
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
    // The low byte colours plain text and blanks, the high byte the part between tildes. The
    // disabled pairs repeat one index, so their key does not stand out.
    const TAttrPair normal = GetColor(0x0301);
    const TAttrPair select = GetColor(0x0604);
    const TAttrPair normalDisabled = GetColor(0x0202);
    const TAttrPair selectDisabled = GetColor(0x0505);
    TDrawBuffer buf;
    buf.MoveChar(0, U' ', static_cast<std::uint8_t>(normal & 0xFF), Size.x);
    int end = 0;
    for (const TItemSpan& span : ItemSpans()) {
        const bool enabled = CommandEnabled(span.Item->Command);
        const bool chosen = span.Item == selected;
        const TAttrPair color =
            enabled ? (chosen ? select : normal) : (chosen ? selectDisabled : normalDisabled);
        buf.MoveChar(span.Begin, U' ', static_cast<std::uint8_t>(color & 0xFF),
                     span.End - span.Begin);
        buf.MoveCStr(span.Begin + 1, span.Item->Text, color);
        end = span.End;
    }
    std::string hint = Hint(helpCtx_ == 0xFFFF ? hcNoContext : helpCtx_);
    if (hint.empty()) hint = detail_;
    // Needs room for the bar, a blank and at least one column of text: with Size.x 80 and end 20,
    // the hint starts at 22 and gets 58 columns.
    if (!hint.empty() && end + 2 < Size.x) {
        buf.MoveStr(end, "\u2502 ", static_cast<std::uint8_t>(normal & 0xFF));
        buf.MoveStr(end + 2, hint, static_cast<std::uint8_t>(normal & 0xFF), Size.x - end - 2);
    }
    WriteLine(0, 0, Size.x, 1, buf);
}

// The result points into Defs, not into the temporary spans, so it holds until Defs is changed.
const TStatusItem* TStatusLine::ItemAt(TPoint global) const {
    TPoint p = MakeLocal(global);
    if (p.y != 0) return nullptr;
    for (const TItemSpan& span : ItemSpans())
        if (p.x >= span.Begin && p.x < span.End) return span.Item;
    return nullptr;
}

// Only fills the event in; the caller passes it on or queues it.
void TStatusLine::SendCommand(TEvent& event, std::uint16_t command) {
    event.What = evCommand;
    event.Message.Command = command;
    event.Message.InfoPtr = nullptr;
}

// Press highlights the item under the mouse; the release on an item sends
// its command.
void TStatusLine::TrackMouse(TEvent& event) {
    const TStatusItem* under = nullptr;
    do {
        const TStatusItem* now = ItemAt(event.Mouse.Where);
        if (now != under) {
            under = now;
            DrawSelect(under);
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The loop ends without looking at the release event, so the item is looked up again where the
    // button came up.
    under = ItemAt(event.Mouse.Where);
    DrawSelect(nullptr);
    ClearEvent(event);
    if (under != nullptr && CommandEnabled(under->Command)) {
        TEvent command;
        SendCommand(command, under->Command);
        PutEvent(command);
    }
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown:
            TrackMouse(event);
            break;
        case evKeyDown:
            // The focus may have moved since the last key, so the definition is refreshed before
            // matching.
            Update();
            if (CurrentDef() == nullptr) break;
            for (const TStatusItem& item : CurrentDef()->Items) {
                // A disabled command does not end the search: a later item with the same key may
                // match, and otherwise the key stays a key event.
                if (item.KeyCode != kbNoKey && event.KeyDown.KeyCode == item.KeyCode &&
                    CommandEnabled(item.Command)) {
                    SendCommand(event, item.Command);
                    return;
                }
            }
            break;
        case evBroadcast:
            if (event.Message.Command == cmCommandSetChanged) DrawView();
            break;
    }
}
