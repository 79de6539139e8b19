/*
 * Edits one line of text held as bytes, with the cursor, scroll and selection kept as byte offsets
 * and converted to screen cells when drawing or hit-testing. HandleEvent sends mouse presses to
 * TrackMouse and, while the line has the focus, keys to HandleKey. After a handled key it calls
 * AdjustFirstPos, which puts the offsets back in range and the cursor in sight, and then redraws.
 * Typing, Backspace and Del are tentative: the state is saved, changed, shown to the validator and
 * restored if refused. Valid later judges the finished text when a dialog command asks.
 */
#include "tv/controls/inputline.h"

#include <algorithm>
#include <cstring>

#include "tv/base/text.h"
#include "tv/base/text_cells.h"

namespace {

// passive, active, selected text, arrows (dialog entries)
const char kInputLinePalette[] = {19, 19, 20, 21};

// Must list the same keys as the switch in MoveCursor, because HandleKey ignores that method's
// answer and treats a key accepted here as handled.
bool IsMovementKey(std::uint16_t key) {
    return key == kbLeft || key == kbRight || key == kbHome || key == kbEnd || key == kbCtrlLeft ||
           key == kbCtrlRight;
}

// The character a key types, "" for keys that type nothing.
std::string TypedChars(const KeyDownEvent& key) {
    if (key.TextLength > 0) {
        // Unsigned, because a UTF-8 lead byte such as 0xC3 would be negative as a signed char and
        // would fail the control-character test below.
        const auto first = static_cast<unsigned char>(key.Text[0]);
        if (first < 0x20 || first == 0x7F) return {};
        return std::string(key.Text, std::min<std::size_t>(key.TextLength, sizeof key.Text));
    }
    // Without text the character code has to do, and just 0x20 to 0x7E pass: a single byte from
    // 0x80 up would not be a whole UTF-8 character.
    const std::uint8_t c = key.CharCode();
    if (c < 0x20 || c >= 0x7F) return {};
    return std::string(1, static_cast<char>(c));
}

}  // namespace

// A negative maxLen becomes 0, so the later casts of MaxLen to size_t cannot turn into huge sizes.
// ofFirstClick lets the click that selects the line also reach TrackMouse.
TInputLine::TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator)
    : TView(bounds), MaxLen(std::max(0, maxLen)), validator_(std::move(validator)) {
    Options |= ofSelectable | ofFirstClick;
    State |= sfCursorVis;
}

TInputLine::~TInputLine() = default;

// The current text is not checked here; the new validator is first asked at the next checked edit
// or at Valid.
void TInputLine::SetValidator(std::unique_ptr<TValidator> validator) {
    validator_ = std::move(validator);
}

TPalette& TInputLine::GetPalette() {
    static TPalette palette(kInputLinePalette, sizeof(kInputLinePalette));
    return palette;
}

// --- text positions ----------------------------------------------------------------

int TInputLine::NextChar(int pos) const {
    // At or past the end the answer is the size, so loops that step with NextChar stop there. The
    // min keeps a character length that runs beyond the last byte inside the text.
    const int size = static_cast<int>(Data.size());
    if (pos >= size) return size;
    return std::min(size, pos + CharLength(Data, static_cast<std::size_t>(pos)));
}

// Walks from the start and remembers the last character start before pos. For "aé" (3 bytes) and
// pos 3 it visits 0 and 1 and answers 1; for pos 0 it answers 0.
int TInputLine::PrevChar(int pos) const {
    int last = 0;
    for (int p = 0; p < pos; p = NextChar(p)) last = p;
    return last;
}

// Skips spaces to the left, then the word before them: in "ab cd " position 6 goes to 5 and then
// to 3. Stepping by bytes is enough, as a space byte never occurs inside a longer UTF-8 character.
int TInputLine::PrevWord(int pos) const {
    while (pos > 0 && Data[static_cast<std::size_t>(pos - 1)] == ' ') --pos;
    while (pos > 0 && Data[static_cast<std::size_t>(pos - 1)] != ' ') --pos;
    return pos;
}

int TInputLine::NextWord(int pos) const {
    const int size = static_cast<int>(Data.size());
    while (pos < size && Data[static_cast<std::size_t>(pos)] != ' ') ++pos;
    while (pos < size && Data[static_cast<std::size_t>(pos)] == ' ') ++pos;
    return pos;
}

int TInputLine::Width(int from, int to) const {
    if (to <= from) return 0;
    return DisplayWidth(std::string_view(Data).substr(static_cast<std::size_t>(from),
                                                      static_cast<std::size_t>(to - from)));
}

// The text stands between the arrow cells at both ends.
static int TextCells(const TView& v) { return std::max(0, v.Size.x - 2); }

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    return Width(FirstPos, static_cast<int>(Data.size())) > TextCells(*this);
}

// CurPos is clamped first because FirstPos is then clamped to it, which is also how the view
// scrolls left to a cursor before FirstPos. With 10 text cells and the cursor at the end of 12
// one-cell letters, the first loop moves FirstPos to 2. If the text then shrinks to 8 letters, the
// second loop takes it back to 0.
void TInputLine::AdjustFirstPos() {
    const int size = static_cast<int>(Data.size());
    CurPos = std::clamp(CurPos, 0, size);
    FirstPos = std::clamp(FirstPos, 0, CurPos);
    const int cells = TextCells(*this);
    while (FirstPos < CurPos && Width(FirstPos, CurPos) > cells) FirstPos = NextChar(FirstPos);
    // After a deletion show as much of the text as fits.
    while (FirstPos > 0 && Width(PrevChar(FirstPos), size) <= cells) FirstPos = PrevChar(FirstPos);
}

// Column 0 is the left arrow cell and gives FirstPos; a column past the text gives its end. Both
// cells of a double-width character give its first byte, so a click never lands inside it.
int TInputLine::PosAtColumn(int x) const {
    const int size = static_cast<int>(Data.size());
    const int target = x - 1;
    if (target < 0) return FirstPos;
    int cells = 0;
    for (int p = FirstPos; p < size;) {
        const int next = NextChar(p);
        const int w = Width(p, next);
        if (target < cells + w) return p;
        cells += w;
        p = next;
    }
    return size;
}

// --- selection and editing ----------------------------------------------------------

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    SelEnd = enable ? static_cast<int>(Data.size()) : 0;
    // With the cursor at the end and FirstPos reset, AdjustFirstPos scrolls a long text so that
    // its end shows.
    CurPos = SelEnd;
    anchor_ = 0;
    FirstPos = 0;
    AdjustFirstPos();
    DrawView();
}

void TInputLine::SetText(const std::string& text) {
    Data = std::string(FitBytes(text, MaxLen));
    SelectAll(true);
}

// Adds whole characters while they fit: "aé" cut to 2 bytes gives "a", as é would end at byte 3.
std::string_view TInputLine::FitBytes(std::string_view text, int maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const auto next = end + static_cast<std::size_t>(CharLength(text, end));
        if (next > static_cast<std::size_t>(std::max(0, maxBytes))) break;
        end = next;
    }
    return text.substr(0, end);
}

// Neither checks nor saves anything; a caller that may have to undo it takes a Snapshot first, as
// InsertText and HandleKey do.
void TInputLine::DeleteSelection() {
    if (!HasSelection()) return;
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
    SelEnd = SelStart;
}

void TInputLine::InsertText(const std::string& chars) {
    // Taken before anything is removed, so a refusal also brings back the replaced selection or
    // the overwritten character.
    const Snapshot before = Save();
    if (HasSelection()) {
        DeleteSelection();
    } else if (GetState(sfCursorIns) && CurPos < static_cast<int>(Data.size())) {
        Data.erase(static_cast<std::size_t>(CurPos),
                   static_cast<std::size_t>(NextChar(CurPos) - CurPos));
    }
    // Measured after the removal, so a full line can still be typed over. With MaxLen 5 and
    // "abcde", overwriting "a" with "x" fits, but with the two-byte "é" it would make 6 and is
    // undone.
    if (static_cast<int>(Data.size() + chars.size()) > MaxLen) {
        Restore(before);
        return;
    }
    Data.insert(static_cast<std::size_t>(CurPos), chars);
    CurPos += static_cast<int>(chars.size());
    SelStart = SelEnd = CurPos;
    if (!CheckValid(false)) Restore(before);
}

TInputLine::Snapshot TInputLine::Save() const {
    // The values follow the order of Snapshot's fields. A new piece of editing state has to be
    // added there, here and in Restore, or a refused edit would leave it changed.
    return {Data, CurPos, FirstPos, SelStart, SelEnd, anchor_};
}

void TInputLine::Restore(const Snapshot& s) {
    Data = s.Data;
    CurPos = s.CurPos;
    FirstPos = s.FirstPos;
    SelStart = s.SelStart;
    SelEnd = s.SelEnd;
    anchor_ = s.Anchor;
}

bool TInputLine::CheckValid(bool suppressFill) {
    if (!validator_) return true;
    // The validator gets a copy because it may rewrite the text. On refusal Data is left as the
    // caller edited it, and the caller restores its own Snapshot.
    std::string text = Data;
    if (!validator_->IsValidInput(text, suppressFill)) return false;
    if (text != Data) {
        // The validator completed the text; keep the positions inside it.
        Data = std::string(FitBytes(text, MaxLen));
        const int size = static_cast<int>(Data.size());
        if (CurPos > size || CurPos == static_cast<int>(text.size())) CurPos = size;
        SelStart = SelEnd = CurPos;
    }
    return true;
}

bool TInputLine::MoveCursor(std::uint16_t keyCode, bool extend) {
    const int old = CurPos;
    switch (keyCode) {
        case kbLeft:
            CurPos = PrevChar(CurPos);
            break;
        case kbRight:
            CurPos = NextChar(CurPos);
            break;
        case kbHome:
            CurPos = 0;
            break;
        case kbEnd:
            CurPos = static_cast<int>(Data.size());
            break;
        case kbCtrlLeft:
            CurPos = PrevWord(CurPos);
            break;
        case kbCtrlRight:
            CurPos = NextWord(CurPos);
            break;
        default:
            return false;
    }
    // The anchor is worked out from the selection itself, as the end opposite the old cursor. With
    // [2, 5) and the cursor at 5, Shift+Left anchors at 2 and gives [2, 4); with the cursor at 2,
    // Shift+Right anchors at 5 and gives [3, 5).
    if (extend) {
        if (!HasSelection())
            anchor_ = old;
        else if (old == SelStart)
            anchor_ = SelEnd;
        else
            anchor_ = SelStart;
        SelStart = std::min(anchor_, CurPos);
        SelEnd = std::max(anchor_, CurPos);
    } else {
        SelStart = SelEnd = CurPos;
    }
    return true;
}

// Returns false for a key the line has no use for, and HandleEvent then leaves the event
// uncleared. A refused edit, or Backspace at the start, still counts as handled.
bool TInputLine::HandleKey(TEvent& event) {
    const std::uint16_t key = event.KeyDown.KeyCode;
    if (IsMovementKey(key)) {
        MoveCursor(key, (event.KeyDown.ControlKeyState & kbShift) != 0);
    } else if (key == kbBack || key == kbDel) {
        const Snapshot before = Save();
        if (HasSelection()) {
            DeleteSelection();
        } else if (key == kbBack && CurPos > 0) {
            const int from = PrevChar(CurPos);
            Data.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(CurPos - from));
            CurPos = from;
        } else if (key == kbDel && CurPos < static_cast<int>(Data.size())) {
            Data.erase(static_cast<std::size_t>(CurPos),
                       static_cast<std::size_t>(NextChar(CurPos) - CurPos));
        }
        SelStart = SelEnd = CurPos;
        // Filling is suppressed here, since a completion could put back what was just deleted.
        if (!CheckValid(true)) Restore(before);
    } else if (key == kbIns) {
        SetState(sfCursorIns, !GetState(sfCursorIns));
    } else if (key == CtrlKey('Y')) {
        // FirstPos may now lie past the end; HandleEvent calls AdjustFirstPos before the redraw.
        Data.clear();
        CurPos = SelStart = SelEnd = 0;
    } else {
        const std::string chars = TypedChars(event.KeyDown);
        // Keys held with Alt or Ctrl are passed on even if they carry text, so shortcuts keep
        // working while the line has the focus.
        if (chars.empty() || (event.KeyDown.ControlKeyState & (kbAltShift | kbCtrlShift)))
            return false;
        InsertText(chars);
    }
    return true;
}

// --- mouse ---------------------------------------------------------------------------

void TInputLine::TrackMouse(TEvent& event) {
    if (event.Mouse.Double) {
        SelectAll(true);
        return;
    }
    const int x = MakeLocal(event.Mouse.Where).x;
    // Decided once, at the press: a press on an active arrow scrolls without selecting, and a
    // press elsewhere drags a selection from the character under it.
    const bool onArrow = (x < 1 && CanScroll(-1)) || (x >= Size.x - 1 && CanScroll(1));
    anchor_ = onArrow ? CurPos : PosAtColumn(x);
    do {
        const int mx = MakeLocal(event.Mouse.Where).x;
        // Held at either end (or on its arrow) the text scrolls.
        const bool scrollTick = event.What == evMouseAuto || (onArrow && event.What == evMouseDown);
        if (scrollTick && mx < 1 && CanScroll(-1)) FirstPos = PrevChar(FirstPos);
        if (scrollTick && mx >= Size.x - 1 && CanScroll(1)) FirstPos = NextChar(FirstPos);
        if (onArrow) {
            // The cursor goes along with the scrolled end of the view; left behind, it would make
            // AdjustFirstPos undo the scroll. The anchor follows it, so the selection stays empty.
            CurPos = mx < 1 ? FirstPos : PosAtColumn(Size.x - 2);
            anchor_ = CurPos;
        } else {
            CurPos = PosAtColumn(std::clamp(mx, 0, Size.x - 1));
        }
        SelStart = std::min(anchor_, CurPos);
        SelEnd = std::max(anchor_, CurPos);
        AdjustFirstPos();
        DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

// --- TView ---------------------------------------------------------------------------

void TInputLine::Draw() {
    const bool focused = GetState(sfFocused);
    const auto color = static_cast<std::uint8_t>(GetColor(focused ? 2 : 1) & 0xFF);
    const auto selected = static_cast<std::uint8_t>(GetColor(3) & 0xFF);
    const auto arrows = static_cast<std::uint8_t>(GetColor(4) & 0xFF);
    TDrawBuffer b;
    b.MoveChar(0, U' ', color, Size.x);
    // Data is public and may have been shortened without FirstPos following; substr throws when
    // its start lies past the end.
    const std::string_view tail = std::string_view(Data).substr(
        static_cast<std::size_t>(std::clamp(FirstPos, 0, static_cast<int>(Data.size()))));
    const std::string_view shown = FitCells(tail, TextCells(*this));
    b.MoveStr(1, shown, color);
    const int shownEnd = FirstPos + static_cast<int>(shown.size());
    // The selection is cut to the bytes shown. With FirstPos 2 and a selection [0, 5), bytes 2 to
    // 4 are marked from column 1 on. Character 0 makes MoveChar change the colour and keep the
    // text.
    if (focused && HasSelection()) {
        const int from = std::max(SelStart, FirstPos);
        const int to = std::min(SelEnd, shownEnd);
        if (from < to) b.MoveChar(1 + Width(FirstPos, from), 0, selected, Width(from, to));
    }
    if (CanScroll(-1)) b.MoveChar(0, U'\u25C4', arrows, 1);
    if (CanScroll(1)) b.MoveChar(Size.x - 1, U'\u25BA', arrows, 1);
    WriteLine(0, 0, Size.x, Size.y, b);
    SetCursor(1 + Width(FirstPos, CurPos), 0);
}

// The base class goes first, so a click can select the line before the mouse is tracked.
void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.What == evKeyDown && GetState(sfFocused)) {
        if (!HandleKey(event)) return;
        AdjustFirstPos();
        DrawView();
        ClearEvent(event);
    }
}

std::size_t TInputLine::DataSize() { return static_cast<std::size_t>(MaxLen) + 1; }

// rec must have room for DataSize() bytes. The rest is zeroed, so no old bytes remain: with MaxLen
// 5, "ab" is written as 2 bytes and 4 zeros.
void TInputLine::GetData(void* rec) {
    auto* out = static_cast<char*>(rec);
    const std::size_t n = std::min(Data.size(), static_cast<std::size_t>(MaxLen));
    std::memcpy(out, Data.data(), n);
    std::memset(out + n, 0, static_cast<std::size_t>(MaxLen) + 1 - n);
}

void TInputLine::SetData(const void* rec) {
    const auto* in = static_cast<const char*>(rec);
    // strnlen stops at MaxLen, so a record without a NUL is not read further.
    Data.assign(in, strnlen(in, static_cast<std::size_t>(MaxLen)));
    SelectAll(true);
}

// Gaining the focus selects the whole text; losing it drops the selection and scrolls back to the
// start. SelectAll redraws by itself, so the other branch is for the remaining flags.
void TInputLine::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & sfFocused)
        SelectAll(enable);
    else if (aState & (sfSelected | sfActive | sfCursorIns))
        DrawView();
}

bool TInputLine::Valid(std::uint16_t command) {
    if (!validator_ || command == cmCancel || command == cmValid) return true;
    if (validator_->Validate(Data)) return true;
    // Select comes before SelectAll so that the text ends up selected even when the line already
    // had the focus and no focus change does it.
    Select();
    SelectAll(true);
    return false;
}
