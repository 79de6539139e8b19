// Builders of the menu tree.

#include "tv/menus/menus.h"

TMenuItem NewItem(std::string name, std::string param, std::uint16_t keyCode, std::uint16_t command,
                  std::uint16_t helpCtx) {
    TMenuItem item;
    item.Name = std::move(name);
    item.Param = std::move(param);
    item.KeyCode = keyCode;
    item.Command = command;
    item.HelpCtx = helpCtx;
    // A snapshot from the time the item is built; the menu loop asks CommandEnabled again before
    // it takes the command.
    item.Disabled = !TView::CommandEnabled(command);
    return item;
}

TMenuItem NewLine() { return TMenuItem{}; }

TMenuItem NewSubMenu(std::string name, std::uint16_t helpCtx, std::vector<TMenuItem> items) {
    TMenuItem item;
    item.Name = std::move(name);
    item.HelpCtx = helpCtx;
    // Command is left alone: the menu loop tests for a submenu first and opens it instead of
    // returning a command.
    item.SubMenu = NewMenu(std::move(items));
    return item;
}

std::shared_ptr<TMenu> NewMenu(std::vector<TMenuItem> items) {
    auto menu = std::make_shared<TMenu>();
    menu->Items = std::move(items);
    return menu;
}
