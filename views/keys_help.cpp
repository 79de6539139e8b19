/*
 * Builds and shows the lists of keys, one for each topic. LinesOf picks a table of rows,
 * KeysHelpText joins its rows into one text, and CreateKeysHelp measures the same table to size a
 * dialog around that text. ShowKeysHelp runs the dialog on the present desktop. The text and the
 * size are worked out separately, so a change to the layout of one must be matched in the other.
 */
#include "views/keys_help.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tv/base/text.h"
#include "tv/program/program.h"
#include "tv/widgets/statictext.h"

namespace {

struct TKeyLine {
    const char* Keys;
    const char* Does;
};

// The longest key text in the tables has 15 characters, which leaves two blanks before its
// description.
constexpr int kKeyColumn = 17;

// The tables are static and built on the first call, whatever the topic, so the returned reference
// stays valid after the call.
const std::vector<TKeyLine>& LinesOf(TKeysTopic topic) {
    // A row with empty Keys carries on the description of the row above it.
    static const std::vector<TKeyLine> kDesktop = {
        {"F1", "this list (in a window or Select Spell: theirs)"},
        {"F4", "New Spell Book"},
        {"F10", "the menu bar: arrows move, Enter picks, Esc closes"},
        {"Alt+F/E/O/W/H", "the File, Edit, Options, Window or Help menu"},
        {"F3", "close the selected window"},
        {"Alt+0", "the list of open windows: Enter selects one"},
        {"Alt+X", "quit; the desktop comes back at the next start"},
        {"", "(with --no-restore it asks about unsaved books)"},
        {"Ctrl+Z", "suspend; the shell's fg comes back"},
        {"Mouse", "click a menu, an item or a status-line key"},
    };
    // A book and a scroll window differ only in their buttons.
    const auto window = [](std::initializer_list<TKeyLine> buttons) {
        std::vector<TKeyLine> lines = {
            {"F1", "this list"},
            {"Tab, Shift+Tab", "next or previous control"},
            {"Up, Down", "on the levels: another level; in the list: move"},
            {"Left, Right", "in the list: the other column"},
        };
        // The button rows must stand right here, because the first row added after them, about the
        // letters alone or with Alt, speaks of them.
        lines.insert(lines.end(), buttons);
        lines.insert(lines.end(),
                     {
                         {"", "(the letters alone or with Alt)"},
                         {"Ins, Del", "add a spell from the master list, delete the"},
                         {"", "highlighted one"},
                         {"Alt+Backspace", "undo the last change here; Ctrl+Y redoes it"},
                         {"F2, F3", "Save Book; close, asking if work would be lost"},
                         {"F5, F6", "previous or next window"},
                         {"F4, F10, Alt+X", "New Spell Book, the menu bar, quit"},
                         {"Mouse", "click a level, a spell or a button; the wheel"},
                         {"", "scrolls the list; drag the title to move the"},
                         {"", "window; the [\xE2\x96\xA0] at its top left closes it"},
                     });
        return lines;
    };
    // A book has one row more than the shared ones, F8 for its memorised day. The table is built
    // in a lambda so that the row can be added before the vector becomes const.
    static const std::vector<TKeyLine> kBook = [&] {
        std::vector<TKeyLine> lines = window({
            {"P  S  V", "Print Book, Make Scroll, Validate Book"},
            {"D  A  R", "Delete Spell, Add Spell, Add Random Spell"},
        });
        lines.push_back({"F8", "the spells memorised for the day"});
        return lines;
    }();

    static const std::vector<TKeyLine> kScroll = window({
        {"D  A", "Delete Spell, Add Spell"},
        {"P  V", "Print Scroll, Validate Scroll"},
    });

    static const std::vector<TKeyLine> kSelectSpell = {
        {"F1", "this list"},
        {"Tab, Shift+Tab", "the levels, the list, the buttons"},
        {"Up, Down", "on the levels: another level; in the list: move"},
        {"Left, Right", "in the list: the other column"},
        {"PgUp, PgDn", "in the list: a page up or down"},
        {"Home, End", "in the list: the first or last spell shown"},
        {"Ctrl+PgUp/PgDn", "in the list: the first or last spell of all"},
        {"Letters", "in the list: the first spell whose name begins"},
        {"", "with the letters typed so far"},
        {"Backspace", "takes the last letter back"},
        {"/, Ctrl+F, n, N", "in the list: find a part of a name; next, back"},
        {"\xE2\x88\x9A", "marks a spell the book holds already"},
        {"Enter, Alt+A", "accept the highlighted spell"},
        {"Esc, Alt+C", "cancel"},
        {"Mouse", "click a level or a spell; a double click on a"},
        {"", "spell accepts it; the wheel scrolls the list"},
    };
    static const std::vector<TKeyLine> kDay = {
        {"F1", "this list"},
        {"Tab, Shift+Tab", "next or previous control"},
        {"Up, Down", "on the levels: another level; in the list: move"},
        {"Ins, M", "memorise a spell of the book at this level"},
        {"Del, T", "forget the highlighted spell"},
        {"Space, C", "cast the highlighted spell, or take the cast back"},
        {"R", "Memorise Random: fill every free place"},
        {"S", "Rest: every spell ready again"},
        {"L", "Clear Day: forget them all; asks first"},
        {"", "(the letters alone or with Alt)"},
        {"F2", "save the book, its day with it"},
        {"F3", "close"},
        {"F5, F6", "previous or next window"},
        {"F4, F10, Alt+X", "New Spell Book, the menu bar, quit"},
        {"Mouse", "click a level, a spell or a button; a double"},
        {"", "click on a spell casts it or takes it back"},
    };
    // There is no default case, so a compiler can warn when a new topic is left out. Desktop
    // leaves the switch and gets the table returned at the end.
    switch (topic) {
        case TKeysTopic::BookWindow:
            return kBook;
        case TKeysTopic::DayWindow:
            return kDay;
        case TKeysTopic::ScrollWindow:
            return kScroll;
        case TKeysTopic::SelectSpell:
            return kSelectSpell;
        case TKeysTopic::Desktop:
            break;
    }
    return kDesktop;
}

const char* TitleOf(TKeysTopic topic) {
    // Same shape as the switch in LinesOf: a new topic needs a case in both, or it gets the
    // desktop's rows and title.
    switch (topic) {
        case TKeysTopic::BookWindow:
            return "Keys: Spell Book";
        case TKeysTopic::ScrollWindow:
            return "Keys: Scroll";
        case TKeysTopic::SelectSpell:
            return "Keys: Select Spell";
        case TKeysTopic::DayWindow:
            return "Keys: Memorised Spells";
        case TKeysTopic::Desktop:
            break;
    }
    return "Keys and Mouse";
}

}  // namespace

std::string KeysHelpText(TKeysTopic topic) {
    std::string text;
    for (const TKeyLine& line : LinesOf(topic)) {
        std::string keys = line.Keys;
        // This pads short key texts but would also cut one longer than the column, so kKeyColumn
        // has to grow with the longest.
        keys.resize(kKeyColumn, ' ');
        text += keys + line.Does + '\r';
    }
    // The last row has already ended with '\r', so this second one leaves a blank row before the
    // closing words. CreateKeysHelp counts these two rows as its `+ 2`.
    text += "\rEsc closes this window.";
    return text;
}

std::unique_ptr<TDialog> CreateKeysHelp(TKeysTopic topic, TPoint desktopSize) {
    const std::vector<TKeyLine>& lines = LinesOf(topic);
    // The closing words are not measured; at 23 characters they are shorter than the widest row of
    // each table.
    int widest = 0;
    for (const TKeyLine& line : lines)
        widest = std::max(widest, kKeyColumn + DisplayWidth(line.Does));
    // The frame and a blank column or row on every side.
    const int rows = static_cast<int>(lines.size()) + 2;
    // The 4 is two cells on either side. The desktop topic has 10 lines, so 12 rows and a height
    // of 16 where the desktop is tall enough. A smaller desktop sets the limit, but never below 8
    // by 5, which still leaves the text an area of 4 by 1.
    const int width = std::min(widest + 4, std::max(desktopSize.x, 8));
    const int height = std::min(rows + 4, std::max(desktopSize.y, 5));
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, width, height), TitleOf(topic));
    dialog->Palette = dpCyanDialog;
    dialog->Options |= ofCentered;
    // The margin of 2 on each side is what the `+ 4` in width and height made room for.
    dialog->Insert(
        std::make_unique<TStaticText>(TRect(2, 2, width - 2, height - 2), KeysHelpText(topic)));
    return dialog;
}

void ShowKeysHelp(TKeysTopic topic) {
    // The desktop's size is read below, so without an application or a desktop the call does
    // nothing.
    if (Application == nullptr || DeskTop == nullptr) return;
    // The help has no data to exchange, hence the null record, and its result is ignored.
    Application->ExecuteDialog(CreateKeysHelp(topic, DeskTop->Size), nullptr);
}
