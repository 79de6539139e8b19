// The scripted terminal behind the screen tests.

#include "tv/term/memory_terminal.h"

#include <algorithm>

#include "text/utf8.h"

namespace {
// Plays a queue of scripted steps to a program as if it sat at a terminal, and keeps the cells it
// draws so that they can be read back. The scripting methods only append to the queue; GetInput
// takes steps off the front, and it alone moves the clock. Flush copies a frame into the stored
// screen, which Line, Text, Find and the cell getters read. A check therefore sees the screen as
// of the latest Flush before the GetInput call that runs it.
constexpr std::uint64_t kClickHoldMs = 50;
constexpr std::uint64_t kDoubleClickGapMs = 100;

// Raises each side to at least 1, so 0 by -3 becomes 1 by 1. Both the constructor and Resize go
// through it, which keeps Size() within the interface's minimum and the cell count positive.
TPoint AtLeastOneCell(TPoint size) { return TPoint(std::max(size.x, 1), std::max(size.y, 1)); }
}  // namespace

TMemoryTerminal::TMemoryTerminal(TPoint size, int colors)
    : size_(AtLeastOneCell(size)), colors_(colors) {
    screen_.resize(static_cast<std::size_t>(size_.x * size_.y));
}

void TMemoryTerminal::PushInput(TInputEvent ev, std::uint64_t gapMs) {
    Step step{Step::TKind::Input, ev, gapMs, {}};
    steps_.push_back(std::move(step));
}

void TMemoryTerminal::Key(std::uint16_t keyCode, std::uint16_t controlKeyState) {
    TInputEvent ev;
    ev.Kind = TInputEvent::TKind::Key;
    ev.KeyCode = keyCode;
    ev.ControlKeyState = controlKeyState;
    // The low byte of the key code doubles as the typed character: 0x1E61 gives 0x61, the text
    // "a". Bytes outside 0x20..0x7E leave the text empty, whether char is signed or not.
    char ch = static_cast<char>(keyCode & 0xFF);
    if (ch >= 0x20 && ch < 0x7F) {
        ev.Text[0] = ch;
        ev.TextLength = 1;
    }
    PushInput(ev);
}

void TMemoryTerminal::Type(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            switch (byte) {
                case '\r':
                case '\n':
                    Key(kbEnter);
                    break;
                case '\t':
                    Key(kbTab);
                    break;
                case 0x1B:
                    Key(kbEsc);
                    break;
                case '\b':
                    Key(kbBack);
                    break;
                case ' ':
                    Key(kbSpace);
                    break;
                default:
                    Key(byte);
                    break;  // printable ASCII, or Ctrl+letter
            }
            continue;
        }
        // A non-ASCII character: its UTF-8 bytes, no key code.
        std::size_t len = 1;
        // Takes the first byte and up to three continuation bytes, so the text always fits in the
        // event. The first byte is not checked against the length: a cut-off character is sent as
        // the bytes that are there.
        while (pos + len < text.size() && len < 4 &&
               IsUtf8Continuation(static_cast<unsigned char>(text[pos + len])))
            ++len;
        TInputEvent ev;
        ev.Kind = TInputEvent::TKind::Key;
        for (std::size_t i = 0; i < len; ++i) ev.Text[i] = text[pos + i];
        ev.TextLength = static_cast<std::uint8_t>(len);
        PushInput(ev);
        pos += len;
    }
}

void TMemoryTerminal::PushMouse(TInputEvent::TKind kind, TPoint where, std::uint8_t button,
                                std::uint64_t gapMs) {
    // The held buttons change when the step is scripted, not when it is delivered, and each event
    // carries its own snapshot. The mask is updated first because the event reports the buttons
    // held after the action.
    if (kind == TInputEvent::TKind::MouseDown) buttons_ |= button;
    if (kind == TInputEvent::TKind::MouseUp) buttons_ &= static_cast<std::uint8_t>(~button);
    TInputEvent ev;
    ev.Kind = kind;
    ev.Where = where;
    ev.Button = button;
    ev.Buttons = buttons_;
    PushInput(ev, gapMs);
}

void TMemoryTerminal::Press(TPoint where, std::uint8_t button) {
    PushMouse(TInputEvent::TKind::MouseDown, where, button, 500);
}
void TMemoryTerminal::Release(TPoint where, std::uint8_t button) {
    PushMouse(TInputEvent::TKind::MouseUp, where, button, 500);
}
void TMemoryTerminal::MoveMouse(TPoint where) {
    PushMouse(TInputEvent::TKind::MouseMove, where, 0, 500);
}

void TMemoryTerminal::Click(TPoint where, std::uint8_t button) {
    PushMouse(TInputEvent::TKind::MouseDown, where, button, 500);
    PushMouse(TInputEvent::TKind::MouseUp, where, button, kClickHoldMs);
}

// With the opening gap of 500 ms the events fall at 500, 550, 650 and 700 ms, so the two presses
// are 150 ms apart.
void TMemoryTerminal::DoubleClick(TPoint where) {
    PushMouse(TInputEvent::TKind::MouseDown, where, mbLeftButton, 500);
    PushMouse(TInputEvent::TKind::MouseUp, where, mbLeftButton, kClickHoldMs);
    PushMouse(TInputEvent::TKind::MouseDown, where, mbLeftButton, kDoubleClickGapMs);
    PushMouse(TInputEvent::TKind::MouseUp, where, mbLeftButton, kClickHoldMs);
}

void TMemoryTerminal::Wheel(TPoint where, std::uint8_t direction) {
    TInputEvent ev;
    ev.Kind = TInputEvent::TKind::Wheel;
    ev.Where = where;
    ev.Wheel = direction;
    ev.Buttons = buttons_;
    PushInput(ev);
}

void TMemoryTerminal::Resize(TPoint size) {
    TInputEvent ev;
    ev.Kind = TInputEvent::TKind::Resize;
    // The new size travels in Where. Size() and the stored screen keep their old values until
    // GetInput delivers this step.
    ev.Where = AtLeastOneCell(size);
    PushInput(ev);
}

void TMemoryTerminal::Redraw() {
    TInputEvent ev;
    ev.Kind = TInputEvent::TKind::Redraw;
    PushInput(ev);
}

void TMemoryTerminal::End(int signal) {
    TInputEvent ev;
    ev.Kind = TInputEvent::TKind::End;
    ev.Signal = signal;
    PushInput(ev);
}

void TMemoryTerminal::Wait(std::uint64_t ms) {
    Step step{Step::TKind::Wait, {}, ms, {}};
    steps_.push_back(std::move(step));
}

void TMemoryTerminal::Then(std::function<void()> check) {
    Step step{Step::TKind::Check, {}, 0, std::move(check)};
    steps_.push_back(std::move(step));
}

void TMemoryTerminal::RunChecks() {
    while (!steps_.empty() && steps_.front().Kind == Step::TKind::Check) {
        // The check is moved out and its step removed before the call, so a check may append
        // further steps or throw without being run twice.
        std::function<void()> check = std::move(steps_.front().Check);
        steps_.pop_front();
        check();
    }
}

bool TMemoryTerminal::GetInput(TInputEvent& ev, int timeoutMs) {
    lastTimeout_ = timeoutMs;
    ++inputCalls_;
    RunChecks();
    // Checks at the end of the script have already run by now, so they are not lost when the
    // script ends here.
    if (steps_.empty()) throw TScriptEnd{};
    Step& step = steps_.front();
    // A timeout shorter than the gap uses up part of it. With 500 ms to go, a timeout of 200
    // returns false and leaves 300; a following timeout of 300 is not shorter, so the step is then
    // delivered. A negative timeout takes the whole gap at once.
    if (timeoutMs >= 0 && static_cast<std::uint64_t>(timeoutMs) < step.GapMs) {
        now_ += static_cast<std::uint64_t>(timeoutMs);
        step.GapMs -= static_cast<std::uint64_t>(timeoutMs);
        return false;
    }
    now_ += step.GapMs;
    // A wait that has run out returns false even when the timeout was longer or -1, so the caller
    // must be ready for no input in either case.
    if (step.Kind == Step::TKind::Wait) {
        steps_.pop_front();
        return false;
    }
    ev = step.Input;
    ev.TimeMs = now_;
    steps_.pop_front();
    if (ev.Kind == TInputEvent::TKind::Resize) {
        size_ = ev.Where;
        // The old cells were laid out for the old width, so the screen starts again as blanks, and
        // the next Flush is compared with those.
        screen_.assign(static_cast<std::size_t>(size_.x * size_.y), TScreenCell{});
    }
    return true;
}

void TMemoryTerminal::Flush(const TScreenCell* cells, TPoint size, TPoint cursor,
                            bool cursorVisible, bool insertCursor, bool full) {
    ++flushes_;
    lastSent_ = 0;
    // Only the area common to the frame and the screen is copied, since the two may differ in
    // size. Each is indexed by its own width: for a frame 80 wide on a screen 100 wide, the start
    // of row 1 goes from cell 80 to cell 100.
    int w = std::min(size.x, size_.x);
    int h = std::min(size.y, size_.y);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const TScreenCell& in = cells[y * size.x + x];
            TScreenCell& out = screen_[static_cast<std::size_t>(y * size_.x + x)];
            if (full || in != out) ++lastSent_;
            out = in;
        }
    }
    cursor_ = cursor;
    cursorVisible_ = cursorVisible;
    cursorInsert_ = insertCursor;
}

std::string TMemoryTerminal::Line(int y) const {
    std::string s;
    if (y < 0 || y >= size_.y) return s;
    for (int x = 0; x < size_.x; ++x) {
        char32_t ch = screen_[static_cast<std::size_t>(y * size_.x + x)].Ch;
        // The right half of a wide character adds nothing, so a position in the returned string
        // need not be a column.
        if (ch != 0) s += EncodeUtf8(ch);
    }
    return s;
}

std::string TMemoryTerminal::Text() const {
    std::string s;
    for (int y = 0; y < size_.y; ++y) s += Line(y) + "\n";
    return s;
}

char32_t TMemoryTerminal::CharAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return 0;
    return screen_[static_cast<std::size_t>(y * size_.x + x)].Ch;
}

std::uint8_t TMemoryTerminal::AttrAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return 0;
    return screen_[static_cast<std::size_t>(y * size_.x + x)].Attr;
}

bool TMemoryTerminal::Contains(std::string_view text) const { return Find(text).x >= 0; }

TPoint TMemoryTerminal::Find(std::string_view text) const {
    for (int y = 0; y < size_.y; ++y) {
        // The line as UTF-8 with the cell where each byte's character starts.
        std::string line;
        std::vector<int> cellOf;
        for (int x = 0; x < size_.x; ++x) {
            char32_t ch = screen_[static_cast<std::size_t>(y * size_.x + x)].Ch;
            if (ch == 0) continue;
            std::string bytes = EncodeUtf8(ch);
            line += bytes;
            // One entry per byte keeps cellOf in step with line. A three-byte wide character in
            // cells 0 and 1 followed by "a" gives 0, 0, 0, 2, so finding "a" at byte 3 yields
            // column 2.
            cellOf.insert(cellOf.end(), bytes.size(), x);
        }
        std::size_t at = line.find(text);
        // The fallback to 0 serves an empty search text on a row that yields no bytes; any other
        // match starts inside cellOf. Rows are searched one at a time, so text running over a
        // row's end is not found.
        if (at != std::string::npos) return TPoint(at < cellOf.size() ? cellOf[at] : 0, y);
    }
    return TPoint(-1, -1);
}
