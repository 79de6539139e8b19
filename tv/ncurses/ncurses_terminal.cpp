#include "tv/ncurses/ncurses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <stdexcept>

#include "tv/base/keys.h"
#include "tv/ncurses/terminfo_entry.h"
#include "tv/ncurses/terminfo_keys.h"
#include "tv/term/cell_glyph.h"
#include "tv/term/screen_diff.h"
#include "tv/term/terminal_signals.h"

namespace {

// Normal tracking, button-event tracking (drags), SGR coordinates; set
// whatever TERM claims, since terminfo rarely tells about the last two.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// xterm's metaSendsEscape: Alt+X as Esc x rather than the 8-bit (or, in a
// UTF-8 xterm, the encoded) byte, which reads as a letter with an accent.
constexpr std::string_view kMetaEscapeOn = "\x1b[?1036h";
constexpr std::string_view kMetaEscapeOff = "\x1b[?1036l";

// GNU screen names its windows in STY. While a window has the mouse on,
// screen holds a lone Esc back until the next key, whatever its maptimeout,
// so there the mouse stays off and one Esc is answered.
bool InsideGnuScreen(const std::string& type) {
    const char* session = std::getenv("STY");
    return type.starts_with("screen") && session != nullptr && *session != '\0';
}

// QUILLORY_MOUSE=on asks for the mouse even there, for a user who would
// rather click than have a lone Esc answered.
bool MouseWanted(const std::string& type) {
    const char* wanted = std::getenv("QUILLORY_MOUSE");
    return !InsideGnuScreen(type) || (wanted != nullptr && std::string_view(wanted) == "on");
}

// A terminfo string without its delays ("$<5>"), for writing it raw.
std::string CapabilityBytes(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    std::string out;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close != nullptr) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// The first letter of each pair of terminfo's acsc: what the terminal draws.
std::string AcsLetters(const std::string& acsc) {
    std::string letters;
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) letters += acsc[i];
    return letters;
}

std::string TerminalType() {
    const char* type = std::getenv("TERM");
    return type != nullptr ? type : "";
}

int OpenTerminalDevice() {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the terminal (/dev/tty): " +
                                 std::string(std::strerror(errno)));
    return fd;
}

std::FILE* StreamOn(int fd, const char* mode) {
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    std::FILE* stream = fdopen(copy, mode);
    if (stream == nullptr) close(copy);
    return stream;
}

}  // namespace

TNcursesTerminal* TNcursesTerminal::active_ = nullptr;

std::unique_ptr<TTerminal> CreateNcursesTerminal() { return std::make_unique<TNcursesTerminal>(); }

TNcursesTerminal::TNcursesTerminal() {
    if (active_ != nullptr) throw std::runtime_error("the terminal is already in use");
    // The character type only: numbers and sorting elsewhere keep the C locale.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    fd_ = OpenTerminalDevice();
    termios saved{};
    if (tcgetattr(fd_, &saved) != 0) {
        close(fd_);
        throw std::runtime_error("the terminal device is not a terminal");
    }
    // Our SIGWINCH and ending handlers go in before curses starts, so that
    // curses keeps its own away from them.
    wakeFd_ = InstallTerminalSignals(fd_, saved);
    try {
        OpenCurses();
    } catch (...) {
        Shutdown();
        throw;
    }
    active_ = this;
    static bool exitHookSet = false;
    if (!exitHookSet) exitHookSet = std::atexit(&TNcursesTerminal::ShutdownActive) == 0;
}

TNcursesTerminal::~TNcursesTerminal() { Shutdown(); }

void TNcursesTerminal::ShutdownActive() {
    if (active_ != nullptr) active_->Shutdown();
}

void TNcursesTerminal::OpenCurses() {
    in_ = StreamOn(fd_, "r");
    out_ = StreamOn(fd_, "w");
    if (in_ == nullptr || out_ == nullptr)
        throw std::runtime_error("cannot open the terminal streams");
    const std::string type = TerminalType();
    if (const std::string entry = UnsafeTerminfoEntry(type); !entry.empty())
        throw std::runtime_error("cannot use terminal type '" + type + "': its entry " + entry +
                                 " is not a regular file");
    // Looked up on its own first: a failed newterm leaks curses' memory.
    int lookup = 0;
    if (setupterm(nullptr, fd_, &lookup) != OK || cur_term == nullptr)
        throw std::runtime_error("cannot use terminal type '" + TerminalType() + "'");
    // A terminal that cannot place the cursor (dumb, a printing terminal)
    // would show nothing and still take keys.
    const bool addressable = !CapabilityBytes("cup").empty();
    del_curterm(cur_term);
    if (!addressable)
        throw std::runtime_error("cannot use terminal type '" + TerminalType() +
                                 "': it cannot move the cursor");
    screen_ = newterm(nullptr, out_, in_);
    if (screen_ == nullptr) throw std::runtime_error("cannot start curses on the terminal");
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);  // application cursor keys; the bytes are decoded by us
    typeahead(-1);         // never cut an update short: we flush only when it is complete
    metaEscape_ = type.starts_with("xterm");
    mouse_ = MouseWanted(type);
    decoder_.SetAltPrefixesSequences(type.starts_with("rxvt"));
    // Without an alternate screen the last frame would stay under the
    // shell's prompt: clear it on the way out.
    if (CapabilityBytes("smcup").empty() || CapabilityBytes("rmcup").empty())
        clearOnLeave_ = CapabilityBytes("clear");
    acsLetters_ = AcsLetters(CapabilityBytes("acsc"));
    InitColors();
    TeachTerminfoKeys(decoder_);
    SetTerminalRestoreSequence(RestoreSequence());
    size_ = QuerySize();
    if (size_.y != LINES || size_.x != COLS) resizeterm(size_.y, size_.x);
    curs_set(0);
    cursorShape_ = 0;
    wnoutrefresh(stdscr);
    doupdate();
    SetInputModes(true);
}

void TNcursesTerminal::InitColors() {
    // NO_COLOR (set and not empty): no colour at all, grey included.
    const char* noColor = std::getenv("NO_COLOR");
    if (noColor != nullptr && *noColor != '\0') {
        colorMode_ = TColorMode::Mono;
        return;
    }
    if (has_colors()) {
        start_color();
        use_default_colors();  // pair 0 is the terminal's own colours
    }
    colorMode_ = ChooseColorMode(has_colors(), COLORS, COLOR_PAIRS);
    ForEachColorPair(colorMode_, [](short pair, int fg, int bg) {
        init_pair(pair, CursesColor(fg), CursesColor(bg));
    });
}

std::string TNcursesTerminal::RestoreSequence() const {
    std::string s = InputModeBytes(false);
    s += CapabilityBytes("sgr0");
    s += CapabilityBytes("cnorm");
    s += CapabilityBytes("rmkx");
    s += CapabilityBytes("rmcup");
    s += clearOnLeave_;
    return s;
}

void TNcursesTerminal::Shutdown() {
    if (active_ == this) active_ = nullptr;
    if (screen_ != nullptr) {
        if (!suspended_) Leave();
        delscreen(screen_);
        screen_ = nullptr;
    }
    RemoveTerminalSignals();
    wakeFd_ = -1;
    for (std::FILE** stream : {&in_, &out_}) {
        if (*stream != nullptr) std::fclose(*stream);
        *stream = nullptr;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

void TNcursesTerminal::WriteRaw(std::string_view bytes) {
    std::fflush(out_);
    while (!bytes.empty()) {
        const ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string TNcursesTerminal::InputModeBytes(bool on) const {
    std::string bytes;
    if (mouse_) bytes = on ? kMouseOn : kMouseOff;
    if (metaEscape_) bytes += on ? kMetaEscapeOn : kMetaEscapeOff;
    return bytes;
}

void TNcursesTerminal::SetInputModes(bool on) { WriteRaw(InputModeBytes(on)); }

void TNcursesTerminal::Leave() {
    SetInputModes(false);
    endwin();
    WriteRaw(clearOnLeave_);
}

// --- input -------------------------------------------------------------------

bool TNcursesTerminal::GetInput(TInputEvent& ev, int timeoutMs) {
    const std::uint64_t start = NowMs();
    for (;;) {
        // Job control first: a stop asked for from outside, or a continue
        // after a stop nobody could catch (SIGSTOP).
        // Asked to end, or the terminal went away: the program keeps its
        // work and then calls FinishEnding.
        if (const int signal = TakeEndRequest(); signal != 0) return ReportEnd(signal, ev);
        if (hungUp_ && !endReported_) return ReportEnd(SIGHUP, ev);
        if (TakeStopRequest() && !suspended_) return StopHere(false, ev);
        if (TakeContinued() && !suspended_) {
            TakeBack();
            return Report(TInputEvent::TKind::Redraw, ev);
        }
        // What is already decoded or buffered goes first; only then wait.
        if (decoder_.Next(ev, NowMs())) {
            // Ctrl+Z stops the program as the terminal's own suspend key
            // would (raw mode turned that off).
            const bool suspendKey = ev.Kind == TInputEvent::TKind::Key &&
                                    ev.KeyCode == CtrlKey('Z') &&
                                    (ev.ControlKeyState & kbAltShift) == 0;
            if (suspendKey && JobControlStops() && !suspended_) return StopHere(true, ev);
            return true;
        }
        if (resizePending_) {
            resizePending_ = false;
            return Report(TInputEvent::TKind::Resize, ev);
        }
        const std::uint64_t now = NowMs();
        int wait = -1;
        if (timeoutMs >= 0) {
            const std::uint64_t elapsed = now - start;
            if (elapsed >= static_cast<std::uint64_t>(timeoutMs)) return false;
            wait = timeoutMs - static_cast<int>(elapsed);
        }
        const int escWait = decoder_.MsUntilTimeout(now);
        if (escWait >= 0 && (wait < 0 || escWait < wait)) wait = escWait;
        WaitForInput(wait);
    }
}

void TNcursesTerminal::WaitForInput(int timeoutMs) {
    pollfd fds[2];
    nfds_t count = 0;
    if (!hungUp_ && !suspended_) fds[count++] = {fd_, POLLIN, 0};
    if (wakeFd_ >= 0) fds[count++] = {wakeFd_, POLLIN, 0};
    if (poll(fds, count, timeoutMs) <= 0) return;  // time out, or a signal came
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].fd == wakeFd_ && (fds[i].revents & POLLIN)) {
            DrainTerminalWakePipe();
            CheckSize();
        } else if (fds[i].fd == fd_ && (fds[i].revents & POLLIN)) {
            ReadInput();
        } else if (fds[i].fd == fd_ && fds[i].revents != 0) {
            hungUp_ = true;
        }
    }
}

bool TNcursesTerminal::ReportEnd(int signal, TInputEvent& ev) {
    endReported_ = true;
    ev = TInputEvent();
    ev.Kind = TInputEvent::TKind::End;
    ev.Signal = signal;
    ev.TimeMs = NowMs();
    return true;
}

void TNcursesTerminal::FinishEnding(int signal) {
    // A hangup ends the process even where SIGHUP is ignored (nohup):
    // otherwise it would wait for ever on a terminal nobody has.
    if (hungUp_ || signal == SIGHUP) EndAsHangup();
    EndBySignal(signal);
}

void TNcursesTerminal::ReadInput() {
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0)
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), NowMs());
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        hungUp_ = true;
}

TPoint TNcursesTerminal::QuerySize() const {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        return TPoint(ws.ws_col, ws.ws_row);
    return TPoint(std::max(1, COLS), std::max(1, LINES));
}

void TNcursesTerminal::CheckSize() {
    if (suspended_) return;  // looked at again on Resume
    const TPoint now = QuerySize();
    if (now == size_) return;
    resizeterm(now.y, now.x);
    size_ = now;
    shown_.clear();
    resizePending_ = true;
}

// --- output ------------------------------------------------------------------

void TNcursesTerminal::Flush(const TScreenCell* cells, TPoint size, TPoint cursor,
                             bool cursorVisible, bool insertCursor, bool full) {
    if (suspended_ || screen_ == nullptr) return;
    // The frame in our own size: a frame from before a resize is cut or padded.
    std::vector<TScreenCell> frame(static_cast<std::size_t>(size_.x) * size_.y);
    for (int y = 0; y < std::min(size.y, size_.y); ++y)
        for (int x = 0; x < std::min(size.x, size_.x); ++x)
            frame[static_cast<std::size_t>(y) * size_.x + x] =
                cells[static_cast<std::size_t>(y) * size.x + x];
    if (full || shown_.empty()) {
        shown_.clear();
        clearok(curscr, TRUE);
    }
    for (const TDirtyRun& run : DirtyRuns(shown_, frame, size_))
        DrawRun(frame, run.y, run.X0, run.X1);
    shown_ = std::move(frame);
    PlaceCursor(cursor, cursorVisible, insertCursor);
    wnoutrefresh(stdscr);
    doupdate();
}

void TNcursesTerminal::DrawRun(const std::vector<TScreenCell>& frame, int y, int x0, int x1) {
    const TScreenCell* row = frame.data() + static_cast<std::size_t>(y) * size_.x;
    for (int x = x0; x < x1; ++x) {
        const TScreenCell& cell = row[x];
        if (cell.Ch == 0) {  // right half whose left half was not drawn wide
            PutCell(y, x, U' ', cell.Attr);
            continue;
        }
        const char32_t ch = SafeCodePoint(cell.Ch);
        const int width = ch < 0x80 ? 1 : wcwidth(static_cast<wchar_t>(ch));
        const bool pairFollows = x + 1 < size_.x && row[x + 1].Ch == 0;
        if (width == 2 && pairFollows && ShowsDirectly(ch)) {
            PutCell(y, x, ch, cell.Attr);
            ++x;
            continue;
        }
        // Widths the framework and the locale disagree on become '?', so the
        // columns stay where the framework put them.
        PutCell(y, x, width == 1 || !ShowsDirectly(ch) ? ch : U'?', cell.Attr);
    }
}

bool TNcursesTerminal::ShowsDirectly(char32_t ch) const {
    if (utf8_ || ch < 0x80) return true;
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) != static_cast<std::size_t>(-1);
}

void TNcursesTerminal::PutCell(int y, int x, char32_t ch, std::uint8_t attr) {
    const TCellStyle style = StyleFor(attr, colorMode_);
    attr_t attrs = A_NORMAL;
    if (style.Bold) attrs |= A_BOLD;
    if (style.Reverse) attrs |= A_REVERSE;
    if (style.Underline) attrs |= A_UNDERLINE;
    const TGlyph glyph = GlyphFor(ch, ShowsDirectly(ch), acsLetters_);
    if (glyph.Kind == TGlyph::TKind::Acs) {
        mvwaddch(stdscr, y, x, NCURSES_ACS(glyph.AcsLetter) | attrs | COLOR_PAIR(style.Pair));
        return;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(glyph.Ch), L'\0'};
    cchar_t c;
    setcchar(&c, text, attrs, style.Pair, nullptr);
    mvwadd_wch(stdscr, y, x, &c);  // the bottom-right cell reports ERR but is drawn
}

void TNcursesTerminal::PlaceCursor(TPoint cursor, bool visible, bool insertCursor) {
    const bool inside = cursor.x >= 0 && cursor.y >= 0 && cursor.x < size_.x && cursor.y < size_.y;
    const int shape = visible && inside ? (insertCursor ? 2 : 1) : 0;
    if (shape != 0) wmove(stdscr, cursor.y, cursor.x);
    if (shape != cursorShape_ && curs_set(shape) == ERR && shape == 2) curs_set(1);
    cursorShape_ = shape;
}

// --- shell -------------------------------------------------------------------

void TNcursesTerminal::Suspend() {
    if (suspended_ || screen_ == nullptr) return;
    def_prog_mode();
    Leave();
    suspended_ = true;
}

void TNcursesTerminal::Resume() {
    if (!suspended_) return;
    suspended_ = false;
    reset_prog_mode();
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    keypad(stdscr, TRUE);
    // Whatever job control noted while the terminal was away is done with.
    TakeStopRequest();
    TakeContinued();
    Reclaim();
}

bool TNcursesTerminal::StopHere(bool wholeGroup, TInputEvent& ev) {
    Suspend();
    StopForJobControl(wholeGroup);
    Resume();
    return Report(TInputEvent::TKind::Redraw, ev);
}

bool TNcursesTerminal::Report(TInputEvent::TKind kind, TInputEvent& ev) {
    ev = TInputEvent();
    ev.Kind = kind;
    ev.TimeMs = NowMs();
    return true;
}

void TNcursesTerminal::TakeBack() {
    // The shell had the terminal meanwhile and may have put its own modes,
    // its screen and its keypad mode on it.
    reset_prog_mode();
    WriteRaw(CapabilityBytes("smcup"));
    Reclaim();
}

void TNcursesTerminal::Reclaim() {
    WriteRaw(CapabilityBytes("smkx"));
    SetInputModes(true);
    shown_.clear();
    clearok(curscr, TRUE);
    cursorShape_ = -1;
    CheckSize();  // the window may have changed size meanwhile
}

std::uint64_t TNcursesTerminal::NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

void TNcursesTerminal::Beep() {
    if (!suspended_ && screen_ != nullptr) beep();
}
