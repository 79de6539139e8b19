// TProgram: the terminal, the screen buffer, the top-level views and the
// event loop.

#include "tv/program/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/escape.h"
#include "tv/base/text.h"
#include "tv/menus/menus.h"
#include "tv/menus/statusline.h"

// The constructor sets Application and the destructor clears it. MenuBar and StatusLine may stay
// null for the program's whole life, so the code here tests them before use.
TProgram* Application = nullptr;
TMenuBar* MenuBar = nullptr;
TStatusLine* StatusLine = nullptr;

namespace {
constexpr std::uint64_t kDoubleClickMs = 300;
constexpr std::uint64_t kAutoRepeatMs = 80;
constexpr int kNormalRows = 25;

// At least 1 by 1, whatever the terminal reports, so the screen buffer is never empty and no
// division of the screen into rows starts from zero or a negative size.
TPoint TerminalSize(TTerminal& t) {
    TPoint s = t.Size();
    return TPoint(std::max(s.x, 1), std::max(s.y, 1));
}

TView* AsView(TMenuBar* v) { return v; }
TView* AsView(TStatusLine* v) { return v; }
}  // namespace

// --- life ---------------------------------------------------------------------------

TProgram::TProgram(std::unique_ptr<TTerminal> terminal)
    : TScreenRoot(TRect(0, 0, 1, 1)), terminal_(std::move(terminal)) {
    Application = this;
    ScreenRoot = this;
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
    for (int i = 0; i < 3; ++i) palettes_[i] = DefaultAppPalette(i);
    bool mono = terminal_->Colors() == 0;
    AppPalette = mono ? apMonochrome : apColor;
    ShadowAttr = mono ? 0x07 : 0x08;

    // The window commands start out disabled. Setting CommandSetChanged makes the first Idle
    // broadcast the set, so views need not ask for it at start-up.
    CurCommandSet = TCommandSet();
    for (std::uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) CurCommandSet.Disable(c);
    CommandSetChanged = true;

    // The order matters: ScreenMode follows from the size, and SetBounds needs both because
    // ProgramRows reads them. A terminal with 24 rows starts without smFont8x8; one with 50 rows
    // gets it, and the views then use all 50 rows.
    screenSize_ = TerminalSize(*terminal_);
    ScreenMode = static_cast<std::uint16_t>((mono ? smMono : smCO80) |
                                            (screenSize_.y > kNormalRows ? smFont8x8 : 0));
    screen_.assign(static_cast<std::size_t>(screenSize_.x * screenSize_.y), TScreenCell{});
    SetBounds(TRect(0, 0, screenSize_.x, ProgramRows()));
}

TProgram::~TProgram() {
    // Nothing may draw while the views go, and they go before the terminal.
    State &= static_cast<std::uint16_t>(~sfVisible);
    disposals_.clear();
    Current = nullptr;
    // Each view leaves the list and loses its Owner before it is destroyed, so its destructor
    // finds neither itself among the subviews nor an owner to call back.
    while (!subviews_.empty()) {
        std::unique_ptr<TView> view = std::move(subviews_.back());
        subviews_.pop_back();
        view->Owner = nullptr;
        view.reset();
    }
    DeskTop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
    // Cleared only if they still point here, so that another program which has taken over the
    // globals keeps them.
    if (Application == this) Application = nullptr;
    if (ScreenRoot == this) ScreenRoot = nullptr;
}

// May be called more than once; only the first call builds anything. The desktop comes last
// because InitDeskTop takes its rows from what the status line and the menu bar leave.
void TProgram::InitProgram() {
    if (initialised_) return;
    initialised_ = true;
    InitStatusLine();
    InitMenuBar();
    InitDeskTop();
    DrawView();
}

void TProgram::InitStatusLine() {}
void TProgram::InitMenuBar() {}

void TProgram::InitDeskTop() {
    TRect r = GetExtent();
    if (MenuBar != nullptr) r.a.y = std::max(r.a.y, AsView(MenuBar)->GetBounds().b.y);
    if (StatusLine != nullptr) r.b.y = std::min(r.b.y, AsView(StatusLine)->GetBounds().a.y);
    // On a terminal of one row the menu bar can end at row 1 while the status line starts at row
    // 0; the desktop then becomes empty at row 1 instead of getting a negative height.
    r.b.y = std::max(r.b.y, r.a.y);
    DeskTop = Insert(std::make_unique<TDeskTop>(r));
}

void TProgram::Run() {
    InitProgram();
    DrawView();
    Execute();
}

// --- events ----------------------------------------------------------------------------

void TProgram::GetEvent(TEvent& event) {
    // Here the handler of the previous event has returned to its loop, so views given up at this
    // depth can go. WaitForRoom follows before the queue is read, so queued events too are held
    // back while the views are hidden.
    FreeDisposals();
    WaitForRoom();
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        ReadEvent(event);
    }
    // The status line sees keys and its own clicks before the caller does, in modal loops too, and
    // may change or clear the event. A click counts as its own only if it is the first view found
    // under the mouse, so a view found earlier keeps the click.
    if (StatusLine != nullptr) {
        TView* line = AsView(StatusLine);
        bool onLine = event.What == evMouseDown &&
                      FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == line;
        if (event.What == evKeyDown || onLine) line->HandleEvent(event);
    }
}

// Queued events go out in the order they were put, ahead of terminal input, and do not pass
// through Translate again.
void TProgram::PutEvent(TEvent& event) { pending_.push_back(event); }

// Blocks until there is an event to return. Idle runs before the flush so that what it changes on
// the screen is shown before the wait. Input that yields no event, such as a resize with no button
// held, goes round again and so is drawn at once.
void TProgram::ReadEvent(TEvent& event) {
    for (;;) {
        Idle();
        FlushScreen();
        // Without a held button the wait has no limit. With one it lasts for what is left of the
        // repeat interval: last mouse event at 1000, now 1030, due at 1080, so 50 ms.
        int timeout = -1;
        if (buttons_ != 0) {
            std::uint64_t now = terminal_->NowMs();
            std::uint64_t due = lastMouseMs_ + kAutoRepeatMs;
            timeout = now >= due ? 0 : static_cast<int>(due - now);
        }
        TInputEvent in;
        if (terminal_->GetInput(in, timeout)) {
            if (Translate(in, event)) return;
            continue;
        }
        if (buttons_ != 0 && terminal_->NowMs() >= lastMouseMs_ + kAutoRepeatMs) {
            event = TEvent();
            event.What = evMouseAuto;
            event.Mouse.Where = lastWhere_;
            event.Mouse.Buttons = buttons_;
            // Counted from now and not from the time it was due, so a slow handler does not cause
            // a burst of overdue repeats.
            lastMouseMs_ = terminal_->NowMs();
            return;
        }
    }
}

// Never waits, and loses nothing: the event it reads goes into pending_, where GetEvent finds it.
// With events queued but the terminal too small it answers false, because GetEvent would block
// then.
bool TProgram::PeekEvent() {
    if (!pending_.empty()) return !TooSmall();
    FlushScreen();
    TInputEvent in;
    while (terminal_->GetInput(in, 0)) {
        TEvent event;
        if (Translate(in, event)) {
            pending_.push_back(event);
            return true;
        }
    }
    return false;
}

// True means that `event` is to be delivered. False means the input was dropped or fully dealt
// with here, and the caller should read on.
bool TProgram::Translate(const TInputEvent& in, TEvent& event) {
    event = TEvent();
    std::uint64_t time = in.TimeMs != 0 ? in.TimeMs : terminal_->NowMs();
    event.TimeMs = time;
    event.Mouse.Where = in.Where;
    event.Mouse.ControlKeyState = in.ControlKeyState;
    bool screenEvent = in.Kind == TInputEvent::TKind::Resize ||
                       in.Kind == TInputEvent::TKind::Redraw || in.Kind == TInputEvent::TKind::End;
    // Nothing the user types or clicks may act on views that cannot be seen.
    if (TooSmall() && !screenEvent) return false;
    switch (in.Kind) {
        case TInputEvent::TKind::Key:
            event.What = evKeyDown;
            event.KeyDown.KeyCode = in.KeyCode;
            event.KeyDown.ControlKeyState = in.ControlKeyState;
            std::copy(std::begin(in.Text), std::end(in.Text), std::begin(event.KeyDown.Text));
            event.KeyDown.TextLength =
                std::min<std::uint8_t>(in.TextLength, sizeof(event.KeyDown.Text));
            return true;
        case TInputEvent::TKind::MouseDown: {
            event.What = evMouseDown;
            event.Mouse.Buttons = static_cast<std::uint8_t>(in.Buttons | in.Button);
            // A press pairs with the one before it if button and cell are the same and at most 300
            // ms lie between, but a double click cannot begin another. Presses at 1000, 1200, 1400
            // and 1600 give single, double, single, double.
            bool again = in.Button == lastPressButton_ && in.Where == lastPressWhere_ &&
                         time - lastPressMs_ <= kDoubleClickMs && !lastPressWasDouble_;
            event.Mouse.Double = again;
            lastPressWasDouble_ = again;
            lastPressButton_ = in.Button;
            lastPressWhere_ = in.Where;
            lastPressMs_ = time;
            break;
        }
        case TInputEvent::TKind::MouseUp:
            event.What = evMouseUp;
            event.Mouse.Buttons = in.Buttons;
            break;
        case TInputEvent::TKind::MouseMove:
            event.What = evMouseMove;
            event.Mouse.Buttons = in.Buttons;
            break;
        case TInputEvent::TKind::Wheel:
            event.What = evMouseWheel;
            event.Mouse.Buttons = in.Buttons;
            event.Mouse.Wheel = in.Wheel;
            // Returns past the bookkeeping below, as keys do, so turning the wheel neither changes
            // the held buttons nor delays the next auto-repeat.
            return true;
        case TInputEvent::TKind::Resize:
            TerminalResized(TerminalSize(*terminal_));
            return EndHeldButtons(event);
        case TInputEvent::TKind::Redraw:
            ReDraw();
            return EndHeldButtons(event);
        case TInputEvent::TKind::End:
            // Must come first: once FinishEnding acts on the signal, there may be no later chance
            // to keep anything.
            KeepBeforeEnding();
            terminal_->FinishEnding(in.Signal);
            return false;
    }
    // Shared by press, release and move. ReadEvent builds its auto-repeat from these three, so a
    // move restarts the interval and a release of the last button ends the repeats.
    buttons_ = event.Mouse.Buttons;
    lastWhere_ = in.Where;
    lastMouseMs_ = time;
    return true;
}

// After a resize or a resume no button is known to be held: a release may
// have been lost while the terminal was away, and a tracking view waiting
// for one gets it, off every view.
bool TProgram::EndHeldButtons(TEvent& event) {
    if (buttons_ == 0) return false;
    buttons_ = 0;
    event = LostRelease();
    return true;
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        std::uint16_t key = event.KeyDown.KeyCode;
        // Nine codes, 0x0100 apart, stand for windows 1 to 9: kbAlt1 + 0x0300 gives 3 + 1, window
        // 4. The number itself travels in the pointer argument and must not be dereferenced. If no
        // view answers the broadcast, the key goes on to the views like any other.
        if (key >= kbAlt1 && key <= kbAlt1 + 0x0800 && (key & 0xFF) == 0) {
            auto number = static_cast<std::intptr_t>(((key - kbAlt1) >> 8) + 1);
            if (Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(number)) !=
                nullptr) {
                ClearEvent(event);
                return;
            }
        }
    }
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmQuit:
            EndModal(cmQuit);
            ClearEvent(event);
            break;
        case cmDosShell:
            DosShell();
            ClearEvent(event);
            break;
    }
}

void TProgram::Idle() {
    if (StatusLine != nullptr) StatusLine->Update();
    if (CommandSetChanged) {
        // Cleared before the broadcast, so a command set changed by a receiver is announced by the
        // next Idle instead of being lost.
        CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

// For a view that may still be running one of its own methods. Depth 0 is stored as 1, so that a
// loop at the first level can free it.
void TProgram::DestroyLater(std::unique_ptr<TView> view) {
    if (view) disposals_.push_back({std::move(view), std::max(1, TGroup::ExecDepth())});
}

void TProgram::FreeDisposals() {
    int depth = TGroup::ExecDepth();
    // The views die with `done`, after the walk is over. If one were destroyed inside the loop and
    // its destructor called DestroyLater, the iterator would become invalid.
    std::vector<std::unique_ptr<TView>> done;
    for (auto it = disposals_.begin(); it != disposals_.end();) {
        // A view given up at depth 2 is freed at depth 2 or 1, but not in a loop nested at depth
        // 3, which may have been started from inside that very view.
        if (depth <= it->Depth) {
            done.push_back(std::move(it->View));
            it = disposals_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- windows and dialogs ------------------------------------------------------------------

TView* TProgram::ValidView(TView* view) {
    if (view == nullptr || !view->Valid(cmValid)) return nullptr;
    return view;
}

// Takes ownership in every case: if the window is not valid, or the target will not release the
// focus, the window is destroyed and null returned. Otherwise the target owns it and the pointer
// is only a reference.
TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> window) {
    if (!window || ValidView(window.get()) == nullptr) return nullptr;
    TGroup* target = DeskTop != nullptr ? static_cast<TGroup*>(DeskTop) : this;
    if (!target->Valid(cmReleasedFocus)) return nullptr;
    return target->Insert(std::move(window));
}

// The dialog is destroyed on return, whatever the result. `data` is written only after a result
// other than cmCancel; an invalid dialog counts as cancelled and leaves it untouched.
std::uint16_t TProgram::ExecuteDialog(std::unique_ptr<TDialog> dialog, void* data) {
    if (!dialog || ValidView(dialog.get()) == nullptr) return cmCancel;
    if (data != nullptr) dialog->SetData(data);
    TGroup* target = DeskTop != nullptr ? static_cast<TGroup*>(DeskTop) : this;
    std::uint16_t result = target->ExecView(dialog.get());
    if (result != cmCancel && data != nullptr) dialog->GetData(data);
    return result;
}

TPalette& TProgram::GetPalette() {
    // AppPalette can be set to anything, so a value outside the range selects colour and is not
    // used as an index.
    int which = AppPalette >= apColor && AppPalette <= apMonochrome ? AppPalette : apColor;
    return palettes_[which];
}

// --- screen ---------------------------------------------------------------------------------

int TProgram::ProgramRows() const {
    // With 40 terminal rows the views get 40 when smFont8x8 is on, and 25 when it is off.
    if ((ScreenMode & smFont8x8) != 0) return screenSize_.y;
    return std::min(screenSize_.y, kNormalRows);
}

// The buffer is cleared first because CheckRoom may write the notice into it. CheckRoom precedes
// ChangeBounds because it gives back sfVisible, without which the drawing there would show
// nothing.
void TProgram::ApplyScreenSize() {
    std::fill(screen_.begin(), screen_.end(), TScreenCell{});
    fullFlush_ = true;
    CheckRoom();
    // Too small: the views keep the bounds they had, so that they come back
    // unchanged when the terminal grows to the size it was.
    if (!TooSmall()) ChangeBounds(TRect(0, 0, screenSize_.x, ProgramRows()));
}

// --- a terminal too small for the views ------------------------------------------------------

void TProgram::SetMinimumSize(TPoint size) {
    bool wasHidden = hiddenForRoom_;
    minimumSize_ = size;
    CheckRoom();
    if (wasHidden && !hiddenForRoom_) ReDraw();
}

bool TProgram::TooSmall() const {
    return screenSize_.x < minimumSize_.x || screenSize_.y < minimumSize_.y;
}

std::string TProgram::TooSmallText(TPoint needed, TPoint terminal) const {
    auto size = [](TPoint p) { return std::to_string(p.x) + "×" + std::to_string(p.y); };
    return ProgramName + " needs at least " + size(needed) + " (this terminal is " +
           size(terminal) + ")";
}

// Keeps sfVisible and hiddenForRoom_ in step. It draws the notice itself, but not the returning
// views: that is left to the callers, ApplyScreenSize through ChangeBounds and SetMinimumSize
// through ReDraw.
void TProgram::CheckRoom() {
    if (TooSmall()) {
        // Hidden by its state alone, as at shutdown: no view draws, and
        // nothing is taken out or moved.
        State &= static_cast<std::uint16_t>(~sfVisible);
        hiddenForRoom_ = true;
        buttons_ = 0;
        DrawTooSmallNotice();
    } else if (hiddenForRoom_) {
        hiddenForRoom_ = false;
        State |= sfVisible;
        fullFlush_ = true;
    }
}

namespace {

// The words of `text` in lines of at most `width` characters, broken at
// spaces; a word longer than a line is cut there.
std::vector<std::vector<char32_t>> WrapWords(const std::vector<char32_t>& text, int width) {
    std::vector<std::vector<char32_t>> lines;
    const auto limit = static_cast<std::size_t>(std::max(1, width));
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == U' ') ++at;
        if (at == text.size()) break;
        std::size_t end = std::min(text.size(), at + limit);
        // Reached when the limit falls inside a word. For "ab cdef" at width 4 the end moves back
        // from 4 to 2, giving "ab" and then "cdef". Since text[at] is not a space, the end stays
        // beyond `at` and the loop always advances.
        if (end < text.size() && text[end] != U' ') {
            std::size_t space = end;
            while (space > at && text[space - 1] != U' ') --space;
            if (space > at) end = space - 1;  // the space goes with the break
        }
        lines.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(at),
                           text.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return lines;
}

}  // namespace

void TProgram::DrawTooSmallNotice() {
    std::fill(screen_.begin(), screen_.end(), TScreenCell{U' ', 0x07});
    // One line where it fits; on a narrower terminal the words wrap, so the
    // sizes at the end stay readable.
    const std::vector<std::vector<char32_t>> lines =
        WrapWords(DisplayChars(TooSmallText(minimumSize_, screenSize_)), screenSize_.x);
    const int count = static_cast<int>(lines.size());
    // Centred, rounding towards the top: one line on 24 rows lands on row 11. With more lines than
    // rows it starts at row 0, and the loop drops the rest.
    const int top = std::max(0, (screenSize_.y - count) / 2);
    for (int row = 0; row < count && top + row < screenSize_.y; ++row) {
        const std::vector<char32_t>& line = lines[static_cast<std::size_t>(row)];
        const int width = static_cast<int>(line.size());
        const int x = std::max(0, (screenSize_.x - width) / 2);
        for (int i = 0; i < width && x + i < screenSize_.x; ++i)
            screen_[static_cast<std::size_t>((top + row) * screenSize_.x + x + i)].Ch =
                line[static_cast<std::size_t>(i)];
    }
    fullFlush_ = true;
}

// Translate refuses keys and mouse while the terminal is too small, so what ends this loop is a
// resize. An End input is still carried out here.
void TProgram::WaitForRoom() {
    while (TooSmall()) {
        FlushScreen();
        TInputEvent in;
        TEvent ignored;
        if (terminal_->GetInput(in, -1)) Translate(in, ignored);
    }
}

void TProgram::TerminalResized(TPoint size) {
    // Size and buffer change together, before anything draws or flushes, because cell positions
    // are computed as y * width + x from both.
    screenSize_ = size;
    screen_.assign(static_cast<std::size_t>(size.x * size.y), TScreenCell{});
    // As at start-up (the whole height when the terminal has more than 25
    // rows), unless the user chose a mode: that choice lasts.
    if (!screenModeChosen_)
        ScreenMode = static_cast<std::uint16_t>((ScreenMode & ~smFont8x8) |
                                                (size.y > kNormalRows ? smFont8x8 : 0));
    ApplyScreenSize();
}

void TProgram::SetScreenMode(std::uint16_t mode) {
    ScreenMode = mode;
    screenModeChosen_ = true;
    ApplyScreenSize();
}

void TProgram::ChangeBounds(const TRect& bounds) {
    // Taken before SetBounds overwrites Size; CalcBounds needs the change, not the new size.
    TPoint delta(bounds.Width() - Size.x, bounds.Height() - Size.y);
    SetBounds(bounds);
    int w = Size.x, h = Size.y;
    TView* bar = MenuBar != nullptr ? AsView(MenuBar) : nullptr;
    TView* line = StatusLine != nullptr ? AsView(StatusLine) : nullptr;
    int top = 0, bottom = h;
    // A bar that is not among the subviews takes no rows. One that is keeps its height, at least 1
    // and at most h: with 30 rows and one row for each bar, the desktop gets rows 1 to 28.
    if (bar != nullptr && IndexOf(bar) >= 0) {
        int rows = std::min(std::max(bar->Size.y, 1), h);
        bar->ChangeBounds(TRect(0, 0, w, rows));
        top = rows;
    }
    if (line != nullptr && IndexOf(line) >= 0) {
        int rows = std::min(std::max(line->Size.y, 1), h);
        line->ChangeBounds(TRect(0, h - rows, w, h));
        bottom = h - rows;
    }
    // The pointers are collected first, so the loop does not depend on subview indexes while the
    // views change their bounds.
    std::vector<TView*> views;
    for (int i = SubviewCount() - 1; i >= 0; --i) views.push_back(SubviewAt(i));
    for (TView* v : views) {
        if (v == bar || v == line) continue;
        TRect r;
        if (v == DeskTop) {
            r = TRect(0, top, w, std::max(bottom, top));
        } else {
            v->CalcBounds(r, delta);
        }
        v->ChangeBounds(r);
    }
    DrawView();
}

void TProgram::ReDraw() {
    fullFlush_ = true;
    if (hiddenForRoom_) {
        DrawTooSmallNotice();
        return;
    }
    DrawView();
}

// Frees nothing; it only makes the next flush a full one.
void TProgram::DoneMemory() { fullFlush_ = true; }

namespace {
// A wide character needs its right half next to it; an orphan half or an
// unsafe character never goes out.
void SanitizeRow(TScreenCell* row, int width) {
    // Left to right matters. A wide character replaced by a blank or by a narrow one leaves its
    // right half, marked by Ch 0, without a partner; the next step sees that in the already
    // cleaned left neighbour and blanks it too.
    for (int x = 0; x < width; ++x) {
        char32_t& ch = row[x].Ch;
        if (ch == 0) {
            bool afterWide = x > 0 && row[x - 1].Ch != 0 && CharWidth(row[x - 1].Ch) == 2;
            if (!afterWide) ch = U' ';
            continue;
        }
        ch = SafeDisplayChar(ch);
        if (CharWidth(ch) == 2 && (x + 1 >= width || row[x + 1].Ch != 0)) ch = U' ';
    }
}
}  // namespace

void TProgram::FlushScreen() {
    for (int y = 0; y < screenSize_.y; ++y)
        SanitizeRow(&screen_[static_cast<std::size_t>(y * screenSize_.x)], screenSize_.x);

    // Follows Current downwards to the innermost view, the one whose cursor the terminal should
    // show.
    TView* focused = this;
    while (auto* g = dynamic_cast<TGroup*>(focused)) {
        if (g->Current == nullptr) break;
        focused = g->Current;
    }
    TPoint cursor(0, 0);
    bool visible = false;
    // All three bits must be set. The cursor must also lie inside its view and on a cell where
    // that view is what the user sees, or it would blink on top of whatever covers it.
    const std::uint16_t needed = sfVisible | sfCursorVis | sfFocused;
    if (focused != this && !hiddenForRoom_ && (focused->State & needed) == needed &&
        focused->GetExtent().Contains(focused->Cursor)) {
        cursor = focused->MakeGlobal(focused->Cursor);
        visible = focused->CellVisible(cursor);
    }
    bool insert = visible && (focused->State & sfCursorIns) != 0;
    terminal_->Flush(screen_.data(), screenSize_, cursor, visible, insert, fullFlush_);
    // A request for a full flush is used up by one flush; after that the terminal may send only
    // what changed.
    fullFlush_ = false;
}

// --- the shell ---------------------------------------------------------------------------------

void TProgram::DosShell() {
    terminal_->Suspend();
    const char* shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
    std::fputs(("Type exit to return to " + ProgramName + "...\n").c_str(), stdout);
    // Flushed before the fork, or the child would inherit the unwritten text and the line could
    // appear after the shell's output or twice.
    std::fflush(stdout);

    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    pid_t pid = fork();
    if (pid == 0) {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        execl(shell, shell, static_cast<char*>(nullptr));
        // Saved at once, since building the message may change errno.
        const int failure = errno;
        // Said here, in the shell's place, where the user can read it before
        // the screen comes back; the name came from the environment, so its
        // control bytes are shown, not sent.
        const std::string why = "Cannot run " + Escaped(shell) + ": " + std::strerror(failure) +
                                "\nPress Enter to return to " + ProgramName + "...\n";
        if (write(STDOUT_FILENO, why.data(), why.size()) > 0) {
            char c = 0;
            // Ends on end of input or a read error as well, so a closed terminal does not keep the
            // child alive.
            while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n' && c != '\r') {
            }
        }
        // Not exit: that would run the parent's exit handlers in the child and write out stdio
        // buffers copied from it.
        _exit(127);
    }
    // If fork failed, neither branch runs and the screen simply comes back.
    if (pid > 0) {
        int status = 0;
        // A signal such as a window resize can interrupt the wait; without the retry the program
        // would take the terminal back while the shell still uses it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    terminal_->Resume();
    ReDraw();
    // Shown now, without waiting for the next ReadEvent.
    FlushScreen();
}

// --- TApplication --------------------------------------------------------------------------------

TApplication::TApplication(std::unique_ptr<TTerminal> terminal) : TProgram(std::move(terminal)) {}
TApplication::~TApplication() = default;
