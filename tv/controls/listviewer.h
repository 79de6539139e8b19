#pragma once
// TListViewer: a list of Range items shown column by column (NumCols columns
// as tall as the view, divided by '│'). Derived views say what item k reads
// (GetText); the viewer only ever asks for the items it shows. The focused
// item follows the vertical scroll bar and the keys Up/Down, Left/Right (a
// column), PgUp/PgDn, Home/End (first/last shown), Ctrl+PgUp/Ctrl+PgDn
// (first/last item), Space (selects it); the mouse focuses the item clicked,
// scrolls while dragged above or below the view, and the wheel scrolls.
//
// Type to find, when a derived view or its user asks for it: a printable
// key moves the focus to the first item whose text begins with the keys
// typed so far, compared byte by byte through the given fold (the one the
// items are sorted by); Backspace takes the last one back. Any other key, a
// click, a focus moved otherwise or a second without typing starts afresh.
// While a search can take them, those keys go to the list and not on to its
// owner (plain-letter shortcuts do not see them; Alt+letter still does).
// Space starts no search: it selects the focused item.
//
// A double click selects the focused item (SelectItem). The mouse handling
// then ends with ClearEvent on the last event of the click, so the owner's
// HandleEvent finds the viewer in InfoPtr; an owner that wants to know about
// the double click keeps its own copy of the event it received.

#include <cstdint>
#include <string>

#include "tv/core/view.h"

class TScrollBar;

class TListViewer : public TView {
public:
    // The scroll bars are views of the same owner (or nullptr); the viewer
    // does not own them. The vertical one's value is the focused item, the
    // horizontal one's the indent of the texts.
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int NumCols;
    int TopItem = 0;  // the first item shown
    int Focused = 0;  // the focused item (0 when the list is empty)
    int Range = 0;    // the number of items

    // The text of item `item`, at most maxLen bytes.
    virtual std::string GetText(int item, int maxLen);
    // One character drawn in the cell before the item's text (a mark the
    // search does not see); empty, a space, by default.
    virtual std::string ItemMark(int item);
    // Whether item `item` shows as selected; default: it is the focused one.
    virtual bool IsSelected(int item);
    // Announces the choice of an item to the owner (cmListItemSelected,
    // InfoPtr = this viewer).
    virtual void SelectItem(int item);
    // Makes `item` the focused one and scrolls it into sight.
    virtual void FocusItem(int item);
    // FocusItem for an item clamped into the range; redraws.
    void FocusItemNum(int item);
    // A new number of items: Focused moves back inside it, TopItem stays
    // where it can show Focused.
    void SetRange(int range);

    // --- TView ------------------------------------------------------------------
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    void SetState(std::uint16_t aState, bool enable) override;
    // normal (active), normal (inactive), focused, selected, divider
    TPalette& GetPalette() override;

    int ColumnWidth() const;  // including the divider
    int PageSize() const;     // items shown at once
    // The item under a point of the view (may be >= Range), -1 outside.
    int ItemAt(TPoint local) const;

    // Turns type to find on; `fold` maps each byte before comparing. Items
    // `sorted` by their folded bytes (unsigned, a prefix first) are found by
    // a binary search, so a list of millions answers the first key at once.
    using TFoldByte = unsigned char (*)(unsigned char);
    void EnableTypeToFind(TFoldByte fold, bool sorted = false);
    // The keys typed so far of the search under way (empty when none).
    const std::string& FindPrefix() const { return findPrefix_; }

    static constexpr std::uint64_t kFindPauseMs = 1000;

private:
    bool HandleFindKey(const TEvent& event);
    // Focuses the first item from `from` on that starts with prefix.
    bool FindFirst(const std::string& prefix, int from);
    // The first item from `from` on whose folded text, cut to the prefix's
    // length, does not sort before the folded prefix (Range when none).
    int LowerBound(const std::string& prefix, int from);
    // The folded text of the item compared with the folded prefix over the
    // prefix's length: negative, 0 (the item begins with it) or positive.
    int CompareToPrefix(int item, const std::string& prefix);

    int MaxTopItem() const;
    int TopItemFor(int item) const;  // TopItem that shows item, moving least
    void ScrollBy(int items);        // wheel
    void UpdateScrollBarSteps();
    bool HandleKey(TEvent& event);
    void TrackMouse(TEvent& event);

    TFoldByte findFold_ = nullptr;  // nullptr: type to find is off
    bool findSorted_ = false;
    std::string findPrefix_;
    std::uint64_t findLastMs_ = 0;
    int findFocus_ = -1;  // the focus the search left
};
