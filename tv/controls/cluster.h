#pragma once
// Clusters: a group of items shown in columns as tall as the view, one of
// them highlighted (Sel). Radio buttons choose exactly one item (Value is its
// index); check boxes keep one bit per item.
//
//   auto r = std::make_unique<TRadioButtons>(TRect(2, 7, 36, 12),
//       std::vector<std::string>{"~G~eneralist", "Illusionist", ...});
//
// Items are laid out column by column: a view 5 rows high with 9 items gets a
// column of five and a column of four; a view one row high puts them side by
// side. Each column is as wide as its longest item plus the mark and a gap.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/core/view.h"

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    std::uint16_t Value = 0;  // the chosen item (radio) or the item bits (check boxes)
    int Sel = 0;              // the highlighted item, where the cursor stands
    std::uint32_t EnableMask = 0xFFFFFFFF;  // bit i clear: item i is disabled
    std::vector<std::string> Strings;       // item texts, '~' marks the hot letter

    // What the derived clusters decide: pressing an item (Space, a click
    // released on it, its hot letter), moving the highlight onto it (arrows),
    // and whether it shows as marked.
    virtual void Press(int item);
    virtual void MovedTo(int item);
    virtual bool Mark(int item);
    // Index into the marker string of DrawMultiBox; default Mark() ? 1 : 0.
    virtual int MultiMark(int item);

    bool ButtonState(int item) const;  // enabled?
    void SetButtonState(std::uint32_t mask, bool enable);

    // --- TView ------------------------------------------------------------------
    std::size_t DataSize() override;  // 2: the 16-bit Value
    void GetData(void* rec) override;
    void SetData(const void* rec) override;  // sets Value
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    TPalette& GetPalette() override;  // normal, selected, shortcut, selected shortcut, disabled

    // Layout: the item under a point of the view (-1 when none) and where an
    // item stands.
    int FindSel(TPoint local) const;
    int Column(int item) const;  // x of the item's column
    int Row(int item) const;

protected:
    // Draws every item as `icon` (e.g. " ( ) ") followed by its text, with
    // marker[MultiMark(item)] in the icon's third cell.
    void DrawMultiBox(std::string_view icon, const std::u32string& marker);

private:
    int ColumnHeight() const;
    int ColumnWidth(int column) const;
    void MoveSel(int item);  // highlight + MovedTo + redraw
    int StepVertical(int delta) const;
    int StepHorizontal(int delta) const;
    bool HandleHotKey(TEvent& event);
    void TrackMouse(TEvent& event);
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;                    // " ( ) " / " (•) "
    bool Mark(int item) override;            // item == Value
    void Press(int item) override;           // Value := item
    void MovedTo(int item) override;         // Value := item
    void SetData(const void* rec) override;  // Value and Sel
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;           // " [ ] " / " [X] "
    bool Mark(int item) override;   // bit `item` of Value
    void Press(int item) override;  // toggles that bit
};
