#pragma once
// Menus: the menu bar on the top row and the boxes that drop from it.
//
//   auto bar = std::make_unique<TMenuBar>(r, NewMenu({
//       NewSubMenu("~F~ile", hcNoContext, {
//           NewItem("~N~ew", "F4", kbNoKey, cmNew, hcNoContext),
//           NewLine(),
//           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext)})}));

#include <memory>
#include <string>
#include <vector>

#include "tv/core/view.h"

struct TMenu;

struct TMenuItem {
    std::string Name;           // "~F~ile"; empty for a separator line
    std::string Param;          // the hint at the right of the item ("F4")
    std::uint16_t KeyCode = 0;  // a key the menu itself binds, 0 for none
    std::uint16_t Command = 0;  // 0 for a submenu or a separator
    std::uint16_t HelpCtx = hcNoContext;
    bool Disabled = false;  // greyed: its command is disabled
    std::shared_ptr<TMenu> SubMenu;

    bool IsLine() const { return Name.empty(); }
    bool IsSubMenu() const { return SubMenu != nullptr; }
};

struct TMenu {
    std::vector<TMenuItem> Items;
    int Default = 0;  // index of the item selected when the menu opens
};

TMenuItem NewItem(std::string name, std::string param, std::uint16_t keyCode, std::uint16_t command,
                  std::uint16_t helpCtx);
TMenuItem NewLine();
TMenuItem NewSubMenu(std::string name, std::uint16_t helpCtx, std::vector<TMenuItem> items);
std::shared_ptr<TMenu> NewMenu(std::vector<TMenuItem> items);

// Common behaviour of the bar and the boxes: keyboard and mouse tracking,
// hot letters, the items' own key bindings, greying by the command set.
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);

    std::shared_ptr<TMenu> Menu;
    TMenuView* ParentMenu;
    int Current = -1;  // index of the highlighted item, -1 for none

    // Runs the menu modally; returns the chosen command or 0.
    std::uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    TPalette& GetPalette() override;
    std::uint16_t GetHelpCtx() override;

    virtual TRect GetItemRect(int index);
    // The item (in this menu or its submenus) bound to `keyCode`, or nullptr.
    TMenuItem* HotKey(std::uint16_t keyCode);
    // The item of this menu whose hot letter is `ch`, or -1.
    int FindItem(char ch);
    // Makes the box for a submenu: bounds.a is where it opens, bounds.b the
    // limit it is moved back into (the owner's extent).
    virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, std::shared_ptr<TMenu> menu,
                                                  TMenuView* parent);
    // The bar or box at the root of this menu's chain.
    TMenuView* TopMenu();
    // Sets each item's Disabled from the command set; true when one changed.
    bool UpdateMenu();
    // The innermost menu level whose modal loop runs now, or nullptr. While
    // a menu runs it is the modal view: the status line follows its help
    // context, and no window sees a key.
    static TMenuView* Running();

protected:
    // How the modal loop of one menu level ended.
    struct TMenuOutcome {
        enum class Kind { Chosen, Back, CloseAll, Pass } What = Kind::Back;
        std::uint16_t Command = 0;  // Chosen: the command
        TEvent Event;               // Pass: the event for the parent menu to handle
    };
    enum class Step { None, Select, Back, CloseAll, Pass, Chosen };

    // True for the horizontal bar: Left/Right walk it and Down opens an item.
    virtual bool IsBar() const { return false; }
    // Runs this level until an item is chosen or the level closes; `first`
    // is an event to handle before asking for more (the key or click that
    // opened the menu).
    TMenuOutcome RunMenu(const TEvent* first);
    // Draws the colours of an item.
    TAttrPair ItemColor(const TMenuItem& item, bool selected);

private:
    void DoSelect(TEvent& event, bool carry);
    Step OnMouse(const TEvent& event, bool& autoSelect);
    Step OnKey(const TEvent& event, bool& autoSelect, std::uint16_t& chosen);
    TMenuOutcome OpenSubMenu(int index);
    void TrackMouse(const TEvent& event);
    bool MouseInOwner(TPoint where);
    bool MouseInParents(TPoint where);
    void SetCurrent(int index);
    void MoveCurrent(int delta);
    int FirstItem(int from, int delta);
};

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::shared_ptr<TMenu> menu);
    void Draw() override;
    TRect GetItemRect(int index) override;

protected:
    bool IsBar() const override { return true; }
};

// A framed drop-down box with a shadow. It is sized to its items: bounds.a
// is its top-left corner, and it is moved left and up as far as needed to
// stay inside bounds.b.
class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);
    void Draw() override;
    TRect GetItemRect(int index) override;
};
