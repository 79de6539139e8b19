/*
 * Draws a one-line caption and passes clicks and its Alt letter on as focus for the linked
 * control. Light follows the link in two ways: focus broadcasts update it and trigger a redraw,
 * and Draw reads it afresh from the link.
 */
#include "tv/widgets/label.h"

#include "tv/base/text.h"
#include "tv/core/group.h"

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TStaticText(bounds, std::move(text)), Link(link) {
    // Lets the label see Alt keys while another view is focused; the broadcast mask brings the
    // focus news.
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

void TLabel::Draw() {
    // Also right for a label inserted after its link already had the focus.
    Light = Link != nullptr && Link->GetState(sfFocused);
    const TAttrPair color = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer buf;
    buf.MoveChar(0, U' ', static_cast<std::uint8_t>(color & 0xFF), Size.x);
    // A leading space as usual, unless the text would lose its end to it.
    int indent = DisplayWidth(StripTildes(Text)) < Size.x ? 1 : 0;
    buf.MoveCStr(indent, Text, color);
    WriteLine(0, 0, Size.x, 1, buf);
    for (int y = 1; y < Size.y; ++y) {
        buf.MoveChar(0, U' ', static_cast<std::uint8_t>(color & 0xFF), Size.x);
        WriteLine(0, y, Size.x, 1, buf);
    }
}

void TLabel::FocusLink() {
    // A link that cannot take the focus is left alone, yet the caller still clears the event.
    if (Link != nullptr && (Link->Options & ofSelectable) != 0 && !Link->GetState(sfDisabled))
        Link->Focus();
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink();
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        char hot = HotKey(Text);
        if (hot != 0 && event.KeyDown.KeyCode == GetAltCode(hot)) {
            FocusLink();
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast &&
               (event.Message.Command == cmReceivedFocus ||
                event.Message.Command == cmReleasedFocus) &&
               Link != nullptr && event.Message.InfoPtr == Link) {
        Light = event.Message.Command == cmReceivedFocus;
        DrawView();
    }
}

TPalette& TLabel::GetPalette() {
    static TPalette palette(std::string("\x07\x08\x09\x09", 4));
    return palette;
}
