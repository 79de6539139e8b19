#pragma once
// Input history: lists of earlier entries kept per id for the program's run
// (most recent first, a repeated entry moves to the front, at most
// HistoryLimit entries per id), and THistory, the small "▐↓▌" button beside
// an input line that drops the list down and puts the chosen entry into the
// line. The callers choose the ids (the file dialogs use 1, the
// change-directory dialog 2).
//
// An entry is recorded when the dialog holding the line is accepted: the
// history button's Valid() records the line's text for every command except
// those that leave without accepting (cmCancel, cmNo, cmClose, cmQuit) and
// the checks cmValid and cmReleasedFocus. The cmRecordHistory broadcast is
// not used: every button sends it, Cancel too. Opening the list records the
// current text first, so it is offered at the top. Losing the focus records
// nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "tv/controls/listviewer.h"
#include "tv/core/window.h"

class TInputLine;

constexpr int kHistoryLimit = 20;

// Adds `text` at the front of list `id` (empty texts are not kept).
void HistoryAdd(std::uint16_t id, const std::string& text);
int HistoryCount(std::uint16_t id);
// Entry `index` of list `id` (0: the most recent), "" past the end.
std::string HistoryStr(std::uint16_t id, int index);
// Forgets every list (tests start from nothing).
void ClearHistory();

// The list inside the drop-down: Enter or a double click chooses, Esc or a
// press outside the window cancels.
class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                   std::uint16_t historyId);

    std::uint16_t HistoryId;

    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;
};

// The drop-down window; runs modally in the input line's owner and ends with
// cmOK (an entry chosen) or cmCancel.
class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, std::uint16_t historyId);

    THistoryViewer* Viewer = nullptr;

    // The entry focused in the list ("" when the list is empty).
    virtual std::string GetSelection();

    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;
};

class THistory : public TView {
public:
    // `link` is the input line it serves, a view of the same owner.
    THistory(const TRect& bounds, TInputLine* link, std::uint16_t historyId);

    TInputLine* Link;
    std::uint16_t HistoryId;

    virtual void RecordHistory(const std::string& text);
    virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
    // Drops the list down (as a click or Down in the line does).
    void OpenList();

    // --- TView ------------------------------------------------------------------
    void Draw() override;
    void HandleEvent(TEvent& event) override;    // click; Down while the line is focused
    bool Valid(std::uint16_t command) override;  // records the line (see above)
    TPalette& GetPalette() override;             // arrow, sides
};
