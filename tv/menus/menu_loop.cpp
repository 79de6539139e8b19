// The modal loop of one menu level. Each open box runs its own loop inside
// its parent's; a box hands an event it cannot take (Left/Right, a click on
// the bar, Alt with a bar letter) back to its parent, which handles it next.

#include <cctype>

#include "tv/core/group.h"
#include "tv/menus/menus.h"

namespace {

TMenuView* gRunning = nullptr;

// Marks a menu level as the running one for as long as its loop runs; the
// level that opened it runs again once it closes.
struct RunningScope {
    TMenuView* Saved;
    explicit RunningScope(TMenuView* menu) : Saved(gRunning) { gRunning = menu; }
    ~RunningScope() { gRunning = Saved; }
};

}  // namespace

TMenuView* TMenuView::Running() { return gRunning; }

std::uint16_t TMenuView::Execute() {
    TMenuOutcome outcome = RunMenu(nullptr);
    return outcome.What == TMenuOutcome::Kind::Chosen ? outcome.Command : 0;
}

TMenuView::TMenuOutcome TMenuView::RunMenu(const TEvent* first) {
    RunningScope running(this);
    UpdateMenu();
    Current = Menu ? FirstItem(Menu->Default, 1) : -1;
    DrawView();
    TMenuOutcome outcome;
    bool autoSelect = false;  // open the current submenu as soon as it is current
    TEvent event;
    bool pending = first != nullptr;
    if (pending) event = *first;
    for (;;) {
        if (!pending) GetEvent(event);
        pending = false;
        std::uint16_t chosen = 0;
        Step step = Step::None;
        if ((event.What & evMouse) != 0) {
            step = OnMouse(event, autoSelect);
        } else if (event.What == evKeyDown) {
            step = OnKey(event, autoSelect, chosen);
        } else if (event.What == evCommand) {
            // A command (a status-line key, say) closes the menus and runs.
            PutEvent(event);
            step = Step::CloseAll;
        }
        if (step == Step::None && autoSelect && Current >= 0 &&
            Menu->Items[static_cast<std::size_t>(Current)].IsSubMenu())
            step = Step::Select;

        if (step == Step::Select && Current >= 0) {
            TMenuItem& item = Menu->Items[static_cast<std::size_t>(Current)];
            if (item.IsSubMenu()) {
                TMenuOutcome sub = OpenSubMenu(Current);
                if (sub.What == TMenuOutcome::Kind::Pass) {
                    event = sub.Event;
                    pending = true;
                    continue;
                }
                if (sub.What == TMenuOutcome::Kind::Back) {
                    autoSelect = false;
                    continue;
                }
                outcome = sub;  // chosen below, or everything closes
                break;
            }
            if (item.Command != 0 && CommandEnabled(item.Command)) {
                step = Step::Chosen;
                chosen = item.Command;
            }
        }
        if (step == Step::Chosen) {
            outcome.What = TMenuOutcome::Kind::Chosen;
            outcome.Command = chosen;
            break;
        }
        if (step == Step::Back || step == Step::CloseAll) {
            outcome.What =
                step == Step::Back ? TMenuOutcome::Kind::Back : TMenuOutcome::Kind::CloseAll;
            break;
        }
        if (step == Step::Pass) {
            outcome.What = TMenuOutcome::Kind::Pass;
            outcome.Event = event;
            break;
        }
    }
    Current = -1;
    DrawView();
    return outcome;
}

// Opens the box of item `index` in front of everything, next to the item,
// runs it and takes it away again.
TMenuView::TMenuOutcome TMenuView::OpenSubMenu(int index) {
    TMenuOutcome outcome;
    TGroup* group = TopMenu()->Owner;
    const TMenuItem& item = Menu->Items[static_cast<std::size_t>(index)];
    if (group == nullptr || !item.SubMenu) return outcome;
    const TRect itemRect = GetItemRect(index);
    const TPoint at = group->MakeLocal(MakeGlobal(TPoint(itemRect.a.x, itemRect.b.y)));
    TMenuView* box = group->Insert(
        NewSubView(TRect(at.x, at.y, group->Size.x, group->Size.y), item.SubMenu, this));
    try {
        outcome = box->RunMenu(nullptr);
    } catch (...) {
        group->Remove(box);
        throw;
    }
    group->Remove(box);
    return outcome;
}

// --- mouse ---------------------------------------------------------------------------

void TMenuView::TrackMouse(const TEvent& event) {
    const TPoint p = MakeLocal(event.Mouse.Where);
    int found = -1;
    for (std::size_t i = 0; i < Menu->Items.size(); ++i) {
        if (!Menu->Items[i].IsLine() && GetItemRect(static_cast<int>(i)).Contains(p)) {
            found = static_cast<int>(i);
            break;
        }
    }
    SetCurrent(found);
}

// On the parent's item that opened this box.
bool TMenuView::MouseInOwner(TPoint where) {
    if (ParentMenu == nullptr || ParentMenu->Current < 0) return false;
    return ParentMenu->GetItemRect(ParentMenu->Current).Contains(ParentMenu->MakeLocal(where));
}

bool TMenuView::MouseInParents(TPoint where) {
    for (TMenuView* m = ParentMenu; m != nullptr; m = m->ParentMenu)
        if (m->MouseInView(where)) return true;
    return false;
}

// Dragging highlights the item under the mouse, releasing on an item
// chooses it, releasing or clicking outside every menu closes them all.
TMenuView::Step TMenuView::OnMouse(const TEvent& event, bool& autoSelect) {
    const TPoint where = event.Mouse.Where;
    const bool inView = MouseInView(where);
    const bool inOwner = !inView && MouseInOwner(where);
    switch (event.What) {
        case evMouseDown:
            if (inView) {
                TrackMouse(event);
                if (IsBar()) autoSelect = true;
                return Step::None;
            }
            if (inOwner) return Step::None;
            return MouseInParents(where) ? Step::Pass : Step::CloseAll;
        case evMouseUp:
            if (inView) {
                TrackMouse(event);
                if (Current < 0) return IsBar() ? Step::CloseAll : Step::None;
                return Step::Select;
            }
            if (inOwner) {
                // The click that opened this box: it stays open for the keys.
                SetCurrent(FirstItem(Menu->Default, 1));
                return Step::None;
            }
            return MouseInParents(where) ? Step::Pass : Step::CloseAll;
        case evMouseMove:
        case evMouseAuto:
            if (event.Mouse.Buttons == 0) return Step::None;
            if (inView) {
                TrackMouse(event);
                return Step::None;
            }
            if (inOwner) return Step::None;
            if (MouseInParents(where)) return Step::Pass;
            SetCurrent(-1);
            return Step::None;
        default:
            return Step::None;
    }
}

// --- keyboard ------------------------------------------------------------------------

TMenuView::Step TMenuView::OnKey(const TEvent& event, bool& autoSelect, std::uint16_t& chosen) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    const bool bar = IsBar();
    switch (key) {
        case kbUp:
            if (!bar) MoveCurrent(-1);
            return Step::None;
        case kbDown:
            if (bar)
                autoSelect = true;
            else
                MoveCurrent(1);
            return Step::None;
        case kbLeft:
        case kbRight:
            if (bar) {
                MoveCurrent(key == kbRight ? 1 : -1);
                return Step::None;
            }
            return ParentMenu != nullptr ? Step::Pass : Step::None;
        case kbHome:
            SetCurrent(FirstItem(0, 1));
            return Step::None;
        case kbEnd:
            SetCurrent(FirstItem(-1, -1));
            return Step::None;
        case kbEnter:
            if (bar) autoSelect = true;
            return Step::Select;
        case kbEsc:
            return Step::Back;
        case kbF10:
            return Step::CloseAll;  // the key that opened the menu closes it again
        default:
            break;
    }
    const char alt = GetAltChar(key);
    const std::uint8_t code = event.KeyDown.CharCode();
    const char plain = code > 0x20 && code < 0x7F ? static_cast<char>(std::toupper(code)) : 0;
    if (const char letter = alt != 0 ? alt : plain; letter != 0) {
        if (int index = FindItem(letter); index >= 0) {
            SetCurrent(index);
            if (bar) autoSelect = true;
            return Step::Select;
        }
    }
    if (alt != 0)
        for (TMenuView* m = ParentMenu; m != nullptr; m = m->ParentMenu)
            if (m->FindItem(alt) >= 0) return Step::Pass;
    if (TMenuItem* bound = TopMenu()->HotKey(key);
        bound != nullptr && CommandEnabled(bound->Command)) {
        chosen = bound->Command;
        return Step::Chosen;
    }
    return Step::None;
}
