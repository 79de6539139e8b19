/*
 * Shows the spells of one level of a list, finds them by part of their name and keeps the status
 * line on the focused one. ShowLevel, SetData and the level broadcast each set the level and go
 * through ShowRange, which sizes the rows before the detail is refreshed. Rows, marks and detail
 * are fetched from List by level and index when asked for. Search keys are tried before the base
 * viewer sees them.
 */
#include "views/spell_list_box.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "tv/menus/statusline.h"
#include "tv/program/program.h"
#include "views/commands.h"
#include "views/level_buttons.h"
#include "views/spell_detail.h"
#include "views/spell_search.h"

namespace {

// The fields are packed with no padding: with 8-byte pointers they start at 0, 8 and 10, and the
// record takes 14 bytes. The focus is then not aligned, hence the memcpy in GetData and SetData.
constexpr std::size_t kListOffset = 0;
constexpr std::size_t kLevelOffset = kListOffset + sizeof(TSpellList*);
constexpr std::size_t kFocusedOffset = kLevelOffset + sizeof(std::int16_t);
constexpr std::size_t kRecordSize = kFocusedOffset + sizeof(std::int32_t);

}  // namespace

TSpellListBox::TSpellListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 2, nullptr, vScrollBar) {}

TSpellListBox::~TSpellListBox() {
    // The detail is filed under this view's address, so it is withdrawn before the view goes.
    if (StatusLine != nullptr) StatusLine->ClearDetail(this);
}

void TSpellListBox::ShowLevel(TSpellList* list, int level) {
    List = list;
    Level = static_cast<std::int16_t>(level);
    ShowRange();
}

void TSpellListBox::ShowRange() {
    SetRange(LevelSize());
    UpdateDetail();
}

void TSpellListBox::FocusItem(int item) {
    TListViewer::FocusItem(item);
    UpdateDetail();
}

void TSpellListBox::SetState(std::uint16_t state, bool enable) {
    TListViewer::SetState(state, enable);
    if ((state & sfActive) != 0) UpdateDetail();
}

void TSpellListBox::UpdateDetail() {
    if (StatusLine == nullptr) return;
    // A line is due while the list is active, owned and has a spell at the focus; otherwise the
    // one set earlier is taken back.
    const TSpell* spell = List != nullptr && GetState(sfActive) && Owner != nullptr
                              ? List->SpellAtIndex(Level, Focused)
                              : nullptr;
    if (spell == nullptr) {
        StatusLine->ClearDetail(this);
        return;
    }
    StatusLine->SetDetail(
        this, Book != nullptr ? SpellDetailForBook(*spell, *Book) : SpellDetail(*spell));
}

std::string TSpellListBox::ItemMark(int item) {
    if (Book == nullptr || List == nullptr) return {};
    const TSpell* spell = List->SpellAtIndex(Level, item);
    return spell != nullptr && BookHolds(*Book, *spell) ? "\u221a" : std::string();
}

int TSpellListBox::LevelSize() const {
    // The level is checked before it indexes LevelCount, so one outside the range reads as empty.
    if (List == nullptr || Level < kMinSpellLevel || Level > kMaxSpellLevel) return 0;
    return List->LevelCount[static_cast<std::size_t>(Level)];
}

std::size_t TSpellListBox::DataSize() { return kRecordSize; }

void TSpellListBox::GetData(void* rec) {
    auto* bytes = static_cast<unsigned char*>(rec);
    const auto focused = static_cast<std::int32_t>(Focused);
    std::memcpy(bytes + kListOffset, &List, sizeof List);
    std::memcpy(bytes + kLevelOffset, &Level, sizeof Level);
    std::memcpy(bytes + kFocusedOffset, &focused, sizeof focused);
}

void TSpellListBox::SetData(const void* rec) {
    const auto* bytes = static_cast<const unsigned char*>(rec);
    std::int32_t focused = 0;
    std::memcpy(&List, bytes + kListOffset, sizeof List);
    std::memcpy(&Level, bytes + kLevelOffset, sizeof Level);
    std::memcpy(&focused, bytes + kFocusedOffset, sizeof focused);
    // The range first, so that the focus lands inside it.
    ShowRange();
    FocusItemNum(focused);
}

bool TSpellListBox::HandleSearchKey(const TEvent& event) {
    const KeyDownEvent& key = event.KeyDown;
    const bool plain = (key.ControlKeyState & (kbCtrlShift | kbAltShift)) == 0;
    const char typed = key.TextLength == 1 ? key.Text[0] : '\0';
    if (key.KeyCode == CtrlKey('F') || (plain && typed == '/')) {
        const std::optional<std::string> text = AskSpellSearch(searchText_);
        // A cancelled prompt still uses up the key, and leaves the old text and the stepping state
        // as they were.
        if (!text) return true;
        searchText_ = *text;
        SearchFrom(Focused, true);
        return true;
    }
    // n and N step through the matches right after a find; any other key
    // ends that, and they are letters to find by again (Select Spell).
    const bool stepping = plain && (typed == 'n' || typed == 'N') && Focused == searchFocus_;
    // The old position is read above before it is cleared here. SearchFrom sets it again after a
    // hit, so a run of n keeps going until a search fails.
    searchFocus_ = -1;
    if (!stepping) return false;
    SearchFrom(Focused, typed == 'n');
    return true;
}

void TSpellListBox::SearchFrom(int from, bool forward) {
    const std::optional<int> found =
        List != nullptr ? FindSpellByPart(*List, Level, searchText_, from, forward) : std::nullopt;
    if (!found) {
        searchFocus_ = -1;
        NoticeSpellNotFound(searchText_, Level);
        return;
    }
    FocusItemNum(*found);
    searchFocus_ = Focused;
}

void TSpellListBox::HandleEvent(TEvent& event) {
    // Comes before the base class, which could otherwise take a typed / or n as a letter to find
    // by.
    if (event.What == evKeyDown && GetState(sfFocused) && HandleSearchKey(event)) {
        ClearEvent(event);
        return;
    }
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmLevelChanged) {
        // InfoPtr must be the sender's TLevelButtons, as the level is read from it.
        const auto* buttons = static_cast<const TLevelButtons*>(event.Message.InfoPtr);
        Level = static_cast<std::int16_t>(buttons->SelectedLevel());
        ShowRange();
        DrawView();
        // Clearing the event keeps a second list from following the same change.
        ClearEvent(event);
    }
}

std::string TSpellListBox::GetText(int item, int maxLen) {
    // Drawing asks for every row it shows: the lookup leaves the list's
    // cursor to the commands, and finds a row without walking the level.
    if (List == nullptr) return "NoBook";
    const TSpell* spell = List->SpellAtIndex(Level, item);
    if (spell == nullptr) return "NoSpell";
    std::string_view name = spell->Name.view();
    // A negative maxLen means no limit. With maxLen 5, "Fireball" gives "Fireb".
    if (maxLen >= 0 && name.size() > static_cast<std::size_t>(maxLen))
        name = name.substr(0, static_cast<std::size_t>(maxLen));
    return std::string(name);
}
