// What the bar and the boxes share: the modal loop of a menu level with its
// keyboard and mouse handling, hot letters and key bindings, greying.

#include <cctype>

#include "tv/base/text.h"
#include "tv/core/group.h"
#include "tv/menus/menus.h"

namespace {

// Goes through the items in order and into each submenu as it is met, so the first match wins when
// two items share a key. An item that opens a submenu is entered but its own KeyCode is not
// compared. The result points into the menu's Items vector and is valid only while that vector is
// unchanged.
TMenuItem* FindBoundItem(TMenu& menu, std::uint16_t keyCode) {
    for (TMenuItem& item : menu.Items) {
        if (item.IsSubMenu()) {
            if (TMenuItem* found = FindBoundItem(*item.SubMenu, keyCode)) return found;
        } else if (!item.IsLine() && item.KeyCode != kbNoKey && item.KeyCode == keyCode) {
            return &item;
        }
    }
    return nullptr;
}

bool UpdateItems(TMenu& menu) {
    bool changed = false;
    for (TMenuItem& item : menu.Items) {
        if (item.IsSubMenu()) {
            // The |= evaluates the call even when changed is already true; a short-circuiting ||
            // would leave later submenus with stale greying.
            changed |= UpdateItems(*item.SubMenu);
        } else if (!item.IsLine()) {
            const bool disabled = !TView::CommandEnabled(item.Command);
            changed |= disabled != item.Disabled;
            item.Disabled = disabled;
        }
    }
    return changed;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent)
    : TView(bounds), Menu(std::move(menu)), ParentMenu(parent) {
    // HandleEvent refreshes the greying on a cmCommandSetChanged broadcast, so broadcasts must be
    // let in.
    EventMask |= evBroadcast;
}

TPalette& TMenuView::GetPalette() {
    static TPalette palette(std::string("\x02\x03\x04\x05\x06\x07", 6));
    return palette;
}

std::uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* m = this; m != nullptr; m = m->ParentMenu) {
        if (m->Menu && m->Current >= 0 && m->Current < static_cast<int>(m->Menu->Items.size())) {
            std::uint16_t h = m->Menu->Items[static_cast<std::size_t>(m->Current)].HelpCtx;
            // An item without a context defers to the highlighted item one level up, and past the
            // root to this view's own HelpCtx.
            if (h != hcNoContext) return h;
        }
    }
    return HelpCtx;
}

TRect TMenuView::GetItemRect(int) { return TRect(0, 0, 0, 0); }

TMenuItem* TMenuView::HotKey(std::uint16_t keyCode) {
    return Menu && keyCode != kbNoKey ? FindBoundItem(*Menu, keyCode) : nullptr;
}

int TMenuView::FindItem(char ch) {
    if (!Menu || ch == 0) return -1;
    // The cast matters: toupper is undefined for negative char values other than EOF.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (std::size_t i = 0; i < Menu->Items.size(); ++i) {
        const TMenuItem& item = Menu->Items[i];
        // The :: picks the free function, which the member HotKey would otherwise hide.
        if (!item.IsLine() && ::HotKey(item.Name) == wanted) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& bounds, std::shared_ptr<TMenu> menu,
                                                 TMenuView* parent) {
    return std::make_unique<TMenuBox>(bounds, std::move(menu), parent);
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* m = this;
    while (m->ParentMenu != nullptr) m = m->ParentMenu;
    return m;
}

bool TMenuView::UpdateMenu() { return Menu ? UpdateItems(*Menu) : false; }

TAttrPair TMenuView::ItemColor(const TMenuItem& item, bool selected) {
    // A disabled item uses one palette index for both halves of the pair, so its hot letter does
    // not stand out.
    if (item.Disabled) return selected ? GetColor(0x0505) : GetColor(0x0202);
    return selected ? GetColor(0x0604) : GetColor(0x0301);
}

// --- the current item ---------------------------------------------------------

void TMenuView::SetCurrent(int index) {
    if (index == Current) return;
    Current = index;
    DrawView();
}

// The first item that is not a line, from `from` on in steps of `delta`,
// wrapping; -1 when the menu has none.
int TMenuView::FirstItem(int from, int delta) {
    const int n = Menu ? static_cast<int>(Menu->Items.size()) : 0;
    for (int k = 0; k < n; ++k) {
        // The second modulo is needed because % keeps the sign of a negative operand. With 5
        // items, from -1 and delta -1, k = 0 gives (-1 + 5) % 5 = 4, the last item, and k = 1
        // gives 3.
        int i = ((from + delta * k) % n + n) % n;
        if (!Menu->Items[static_cast<std::size_t>(i)].IsLine()) return i;
    }
    return -1;
}

void TMenuView::MoveCurrent(int delta) {
    // With nothing highlighted, moving forward starts at item 0 and moving back at -1, which
    // FirstItem wraps to the last item.
    if (Current < 0)
        SetCurrent(FirstItem(delta > 0 ? 0 : -1, delta));
    else
        SetCurrent(FirstItem(Current + delta, delta));
}

// --- events while the menu is closed ----------------------------------------------

// The bar sees keys before the views (ofPreProcess): F10 and Alt with the
// letter of a submenu open it, and the items' own keys work from anywhere.
void TMenuView::HandleEvent(TEvent& event) {
    if (!Menu) return;
    switch (event.What) {
        case evMouseDown:
            if (MouseInView(event.Mouse.Where)) DoSelect(event, true);
            break;
        case evKeyDown: {
            const std::uint16_t key = event.KeyDown.KeyCode;
            // Only the bar answers F10, and the key is not carried into the menu loop, unlike a
            // click or an Alt letter, which still has to pick an item there.
            if (key == kbF10 && IsBar() && !Menu->Items.empty()) {
                DoSelect(event, false);
            } else if (char alt = GetAltChar(key); alt != 0 && FindItem(alt) >= 0) {
                DoSelect(event, true);
            } else if (TMenuItem* bound = HotKey(key);
                       bound != nullptr && CommandEnabled(bound->Command)) {
                TEvent command;
                command.What = evCommand;
                command.Message.Command = bound->Command;
                command.Message.InfoPtr = nullptr;
                // The key is used up before the command is queued, so no other view acts on it
                // too. A key whose command is disabled is left in the event instead.
                ClearEvent(event);
                PutEvent(command);
            }
            break;
        }
        case evCommand:
            if (event.Message.Command == cmMenu && !Menu->Items.empty()) DoSelect(event, false);
            break;
        case evBroadcast:
            // UpdateMenu has to run first: it stores the new greying and reports whether a redraw
            // is needed.
            if (event.Message.Command == cmCommandSetChanged && UpdateMenu()) DrawView();
            break;
    }
}

// Runs the menu (handling `event` first when `carry`) and puts the chosen
// command as an evCommand.
void TMenuView::DoSelect(TEvent& event, bool carry) {
    // The copy keeps the event for RunMenu, since the caller's event is cleared before the menu
    // runs.
    const TEvent first = event;
    ClearEvent(event);
    TMenuOutcome outcome = RunMenu(carry ? &first : nullptr);
    // The command set is asked again here, after the menu has run, rather than relying on the
    // item's Disabled flag.
    if (outcome.What == TMenuOutcome::Kind::Chosen && outcome.Command != 0 &&
        CommandEnabled(outcome.Command)) {
        TEvent command;
        command.What = evCommand;
        command.Message.Command = outcome.Command;
        command.Message.InfoPtr = nullptr;
        PutEvent(command);
    }
}
