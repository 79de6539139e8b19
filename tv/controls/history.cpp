/*
 * Keeps lists of earlier entries per id and lets the user pick one from a modal drop-down beside
 * an input line. THistory::OpenList records the line's text, builds a THistoryWindow and runs it
 * in the owner. The viewer or the window ends that run with cmOK or cmCancel, and only cmOK copies
 * the focused entry into the line. The lists are shared by id, so views with the same id see the
 * same entries.
 */
#include "tv/controls/history.h"

#include <algorithm>
#include <deque>
#include <map>

#include "tv/base/text.h"
#include "tv/controls/inputline.h"
#include "tv/controls/scrollbar.h"
#include "tv/core/group.h"

// --- the lists -----------------------------------------------------------------------

namespace {

// Created on first use and shared by all functions below. Readers look ids up with find, since
// operator[] would add an empty list for an unknown id.
std::map<std::uint16_t, std::deque<std::string>>& Lists() {
    static std::map<std::uint16_t, std::deque<std::string>> lists;
    return lists;
}

// arrow, sides (dialog entries)
const char kHistoryPalette[] = {22, 23};
// frame passive, frame active, frame icon, bar page, bar arrows, list
// normal, list focused (dialog entries)
const char kHistoryWindowPalette[] = {19, 19, 21, 24, 25, 19, 20};
// list entries mapped into the window's: normal, normal, focused, selected, divider
const char kHistoryViewerPalette[] = {6, 6, 7, 6, 6};

// Counts the frame too, so at most six rows are left for entries.
constexpr int kDropDownHeight = 8;

}  // namespace

void HistoryAdd(std::uint16_t id, const std::string& text) {
    if (text.empty()) return;
    auto& list = Lists()[id];
    // Removing an equal entry first keeps each text once per list: adding "b" to a, b, c gives b,
    // a, c. It also means a repeat does not push out the oldest entry.
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.push_front(text);
    while (static_cast<int>(list.size()) > kHistoryLimit) list.pop_back();
}

int HistoryCount(std::uint16_t id) {
    const auto it = Lists().find(id);
    return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(std::uint16_t id, int index) {
    const auto it = Lists().find(id);
    if (it == Lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<std::size_t>(index)];
}

void ClearHistory() { Lists().clear(); }

// --- the drop-down list ----------------------------------------------------------------

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               std::uint16_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
    // Must come before the loop below, which runs up to Range.
    SetRange(HistoryCount(historyId));
    if (HScrollBar) {
        int widest = 0;
        for (int i = 0; i < Range; ++i)
            widest = std::max(widest, DisplayWidth(HistoryStr(historyId, i)));
        // A widest entry of 40 cells in a view of 30 gives a range of 0 to 13; when all entries
        // fit with room to spare, the maximum is 0.
        HScrollBar->SetRange(0, std::max(0, widest - Size.x + 3));
    }
}

std::string THistoryViewer::GetText(int item, int maxLen) {
    std::string text = HistoryStr(HistoryId, item);
    if (static_cast<int>(text.size()) > maxLen)
        text.resize(static_cast<std::size_t>(std::max(0, maxLen)));
    return text;
}

TPalette& THistoryViewer::GetPalette() {
    static TPalette palette(kHistoryViewerPalette, sizeof(kHistoryViewerPalette));
    return palette;
}

void THistoryViewer::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown) {
        // Read before the base class handles the press, which may change the event. The base call
        // also moves the focus to the pressed item, so GetSelection returns that one.
        const bool isDouble = event.Mouse.Double;
        TListViewer::HandleEvent(event);
        if (isDouble && Range > 0) EndModal(cmOK);
        return;
    }
    if (event.What == evKeyDown &&
        (event.KeyDown.KeyCode == kbEnter || event.KeyDown.KeyCode == kbEsc)) {
        // Enter in an empty list counts as cancelling, since there is no entry to return.
        EndModal(event.KeyDown.KeyCode == kbEnter && Range > 0 ? cmOK : cmCancel);
        ClearEvent(event);
        return;
    }
    TListViewer::HandleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, std::uint16_t historyId)
    : TWindow(bounds, std::string(), wnNoNumber) {
    // Only the close icon is kept; the drop-down cannot be moved, resized or zoomed.
    Flags = wfClose;
    const TRect inside = TRect(0, 0, Size.x, Size.y).Grow(-1, -1);
    // The bars lie on the right and bottom frame edges, outside `inside`. They are inserted before
    // the viewer because its constructor needs pointers to them.
    auto* vBar = Insert(std::make_unique<TScrollBar>(TRect(Size.x - 1, 1, Size.x, Size.y - 1)));
    auto* hBar = Insert(std::make_unique<TScrollBar>(TRect(2, Size.y - 1, Size.x - 2, Size.y)));
    Viewer = Insert(std::make_unique<THistoryViewer>(inside, hBar, vBar, historyId));
}

std::string THistoryWindow::GetSelection() {
    if (!Viewer || Viewer->Range == 0) return {};
    return HistoryStr(Viewer->HistoryId, Viewer->Focused);
}

TPalette& THistoryWindow::GetPalette() {
    static TPalette palette(kHistoryWindowPalette, sizeof(kHistoryWindowPalette));
    return palette;
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // A press anywhere else, the close icon or Esc: nothing chosen.
    const bool pressOutside = event.What == evMouseDown && !MouseInView(event.Mouse.Where);
    // Handled before TWindow sees the command, so that closing ends the modal run with cmCancel
    // and OpenList can still read and free the window itself.
    const bool closing = event.What == evCommand &&
                         (event.Message.Command == cmClose || event.Message.Command == cmCancel);
    const bool escape = event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc;
    if (pressOutside || closing || escape) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

// --- the button beside the line --------------------------------------------------------

THistory::THistory(const TRect& bounds, TInputLine* link, std::uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
    // Down is pressed while the input line has the focus, so this view needs the post-process
    // phase to see the key.
    Options |= ofPostProcess;
}

TPalette& THistory::GetPalette() {
    static TPalette palette(kHistoryPalette, sizeof(kHistoryPalette));
    return palette;
}

void THistory::Draw() {
    TDrawBuffer b;
    b.MoveCStr(0, "\u2590~\u2193~\u258C", GetColor(0x0102));
    WriteLine(0, 0, Size.x, Size.y, b);
}

void THistory::RecordHistory(const std::string& text) { HistoryAdd(HistoryId, text); }

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
    auto window = std::make_unique<THistoryWindow>(bounds, HistoryId);
    // Link must not be null here; OpenList checks it before calling.
    window->HelpCtx = Link->HelpCtx;
    return window;
}

void THistory::OpenList() {
    // If the line cannot take the focus, nothing is recorded and no list opens.
    if (!Link || !Owner || !Link->Focus()) return;
    RecordHistory(Link->Data);
    // Just below the line, as wide as it plus the frame; moved up when the
    // owner has no room below.
    TRect r = Link->GetBounds();
    // A line at x 10 to 30, y 5 to 6 gives a window at x 9 to 31, y 4 to 12, whose list starts on
    // the line's own row. In an owner 10 rows high it moves up by 2, to y 2 to 10.
    r.a.x -= 1;
    r.b.x += 1;
    r.a.y -= 1;
    r.b.y = r.a.y + kDropDownHeight;
    const TRect extent = Owner->GetExtent();
    if (r.b.y > extent.b.y) r.Move(0, extent.b.y - r.b.y);
    r.Intersect(extent);
    if (r.Width() < 4 || r.Height() < 3) return;  // no room for a frame around a list
    auto window = InitHistoryWindow(r);
    // The text just recorded stands first; offer the one before it.
    if (window->Viewer && window->Viewer->Range > 1 && HistoryStr(HistoryId, 0) == Link->Data)
        window->Viewer->FocusItemNum(1);
    // ExecView gets a plain pointer and `window` stays the owner, so the selection can still be
    // read after the modal run ends.
    if (Owner->ExecView(window.get()) == cmOK) {
        const std::string chosen = window->GetSelection();
        if (!chosen.empty()) Link->SetText(chosen);
    }
    window.reset();
    Link->DrawView();
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const bool down = event.What == evKeyDown && event.KeyDown.KeyCode == kbDown && Link &&
                      Link->GetState(sfFocused);
    if (event.What == evMouseDown || down) {
        // Cleared before the modal run starts, so the press or key is used up even if OpenList
        // returns without showing a list.
        ClearEvent(event);
        OpenList();
    }
}

bool THistory::Valid(std::uint16_t command) {
    // Accepting the dialog records the line; leaving it without accepting does not.
    const bool leaving = command == cmCancel || command == cmValid || command == cmClose ||
                         command == cmQuit || command == cmNo || command == cmReleasedFocus;
    // Recording is a side effect of the validity check: cmOK stores the text, cmCancel does not.
    // The result is true either way, so this view never keeps a dialog open.
    if (!leaving && Link) RecordHistory(Link->Data);
    return true;
}
