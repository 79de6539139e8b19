#pragma once
// The status line on the bottom row: for the help context of the focused
// view it shows the items of the first definition whose range holds it, and
// turns their keys into their commands before any view sees the keys.

#include <string>
#include <vector>

#include "tv/core/view.h"

struct TStatusItem {
    std::string Text;  // "~F4~ New"; empty: not drawn, but the key works
    std::uint16_t KeyCode = 0;
    std::uint16_t Command = 0;
};

struct TStatusDef {
    std::uint16_t Min = 0;
    std::uint16_t Max = 0xFFFF;
    std::vector<TStatusItem> Items;
};

TStatusDef NewStatusDef(std::uint16_t min, std::uint16_t max, std::vector<TStatusItem> items);
TStatusItem NewStatusKey(std::string text, std::uint16_t keyCode, std::uint16_t command);

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    std::vector<TStatusDef> Defs;

    void Draw() override;
    // Keys of the shown definition become commands (the application calls
    // this for every key before routing it); a click on an item sends its
    // command.
    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;
    // Follows the help context of the focused view; redraws on a change.
    virtual void Update();
    // Text shown at the right for a help context; none by default.
    virtual std::string Hint(std::uint16_t helpCtx);

    // A view's word about what it has under its focus (a list's item), shown
    // at the right where no hint is, cut to the room left; the bytes go
    // through the same glyph mapping as every drawn text. Owner is who set
    // it: ClearDetail(owner) clears only what that view set.
    void SetDetail(const void* owner, std::string text);
    void ClearDetail(const void* owner);
    const std::string& Detail() const { return detail_; }

    // The definition shown now, nullptr when none holds the help context.
    const TStatusDef* CurrentDef() const;

private:
    // Where a drawn item stands on the line: columns [Begin, End).
    struct TItemSpan {
        const TStatusItem* Item;
        int Begin;
        int End;
    };

    int current_ = -1;  // index into Defs (Defs may be replaced)
    std::string detail_;
    const void* detailOwner_ = nullptr;
    std::uint16_t helpCtx_ = 0xFFFF;
    void FindDef(std::uint16_t helpCtx);
    std::uint16_t FocusedHelpCtx();
    std::vector<TItemSpan> ItemSpans() const;
    const TStatusItem* ItemAt(TPoint global) const;
    void DrawSelect(const TStatusItem* selected);
    void TrackMouse(TEvent& event);
    static void SendCommand(TEvent& event, std::uint16_t command);
};
