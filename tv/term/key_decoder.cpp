#include "tv/term/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/utf8.h"
#include "tv/base/keys.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
// Numbers past the last code point are no key and no cell of any screen.
constexpr int kMaxParam = 0x10FFFF;
constexpr int kMaxMouseParam = 0xFFFF;

// Esc and these open a control string: OSC, DCS, APC, PM, SOS.
bool StringIntroducer(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

// The same strings opened by one C1 byte (Esc's letter + 0x40), sent raw or
// as UTF-8 (C2 and the byte).
bool C1StringIntroducer(std::uint8_t b) {
    return b == 0x9D || b == 0x90 || b == 0x9F || b == 0x9E || b == 0x98;
}

constexpr std::uint8_t kC1St = 0x9C;
constexpr std::uint8_t kUtf8C1Lead = 0xC2;

TInputEvent KeyEvent(std::uint16_t keyCode, std::uint16_t state = 0) {
    TInputEvent ev;
    ev.Kind = TInputEvent::TKind::Key;
    ev.KeyCode = keyCode;
    ev.ControlKeyState = state;
    return ev;
}

void SetText(TInputEvent& ev, std::string_view utf8) {
    const std::size_t n = std::min(utf8.size(), sizeof ev.Text - 1);
    std::memcpy(ev.Text, utf8.data(), n);
    ev.Text[n] = '\0';
    ev.TextLength = static_cast<std::uint8_t>(n);
}

void ClearText(TInputEvent& ev) {
    std::memset(ev.Text, 0, sizeof ev.Text);
    ev.TextLength = 0;
}

std::uint16_t AltDigitCode(char c) {
    if (c == '0') return 0x8100;
    return static_cast<std::uint16_t>(kbAlt1 + (c - '1') * 0x100);
}

// A single ASCII byte (control or printable) as a key.
TInputEvent AsciiKey(std::uint8_t b) {
    switch (b) {
        case 0x0D:
            return KeyEvent(kbEnter);
        case 0x0A:
            return KeyEvent(kbCtrlEnter, kbCtrlShift);
        case 0x09:
            return KeyEvent(kbTab);
        case 0x08:
        case 0x7F:
            return KeyEvent(kbBack);
        case 0x1B:
            return KeyEvent(kbEsc);
        default:
            break;
    }
    if (b < 0x20) return KeyEvent(b, kbCtrlShift);  // Ctrl+letter and Ctrl+\ ] ^ _
    TInputEvent ev = KeyEvent(b == ' ' ? kbSpace : b);
    SetText(ev, std::string_view(reinterpret_cast<const char*>(&b), 1));
    return ev;
}

// Alt held with a key: letters, digits, Space and Backspace get their own
// scan codes; an Alt key never types text.
void AddAlt(TInputEvent& ev) {
    ev.ControlKeyState |= kbAltShift;
    if (ev.Kind != TInputEvent::TKind::Key) return;
    if (ev.KeyCode == kbBack) ev.KeyCode = kbAltBack;
    const char c = ev.TextLength == 1 ? ev.Text[0] : '\0';
    if (c == ' ')
        ev.KeyCode = kbAltSpace;
    else if (c >= '0' && c <= '9')
        ev.KeyCode = AltDigitCode(c);
    else if (const std::uint16_t letter = GetAltCode(c); letter != 0)
        ev.KeyCode = letter;
    ClearText(ev);
}

// Modifier parameter of xterm sequences: 1 + (shift 1, alt 2, ctrl 4, meta 8).
std::uint16_t ModifierState(int param) {
    if (param < 2) return 0;
    const int bits = param - 1;
    std::uint16_t state = 0;
    if (bits & 1) state |= kbShift;
    if (bits & (2 | 8)) state |= kbAltShift;
    if (bits & 4) state |= kbCtrlShift;
    return state;
}

int FunctionKeyIndex(std::uint16_t code) {
    if (code >= kbF1 && code <= kbF10) return (code - kbF1) >> 8;
    return -1;
}

// The key code a navigation or function key takes with its modifiers, where
// the keyboard has one; the modifiers also stay in ControlKeyState.
std::uint16_t ModifiedCode(std::uint16_t base, std::uint16_t state) {
    const int f = FunctionKeyIndex(base);
    if (state & kbCtrlShift) {
        switch (base) {
            case kbLeft:
                return kbCtrlLeft;
            case kbRight:
                return kbCtrlRight;
            case kbHome:
                return kbCtrlHome;
            case kbEnd:
                return kbCtrlEnd;
            case kbPgUp:
                return kbCtrlPgUp;
            case kbPgDn:
                return kbCtrlPgDn;
            case kbIns:
                return kbCtrlIns;
            case kbDel:
                return kbCtrlDel;
            default:
                break;
        }
        if (f >= 0) return static_cast<std::uint16_t>(kbCtrlF1 + f * 0x100);
        return base;
    }
    if ((state & kbAltShift) && f >= 0) return static_cast<std::uint16_t>(kbAltF1 + f * 0x100);
    if (state & kbShift) {
        switch (base) {
            case kbIns:
                return kbShiftIns;
            case kbDel:
                return kbShiftDel;
            case kbTab:
                return kbShiftTab;
            default:
                break;
        }
        if (f >= 0) return static_cast<std::uint16_t>(kbShiftF1 + f * 0x100);
    }
    return base;
}

TInputEvent NavKey(std::uint16_t base, std::uint16_t state) {
    return KeyEvent(ModifiedCode(base, state), state);
}

// Keys of "CSI n ~" (and rxvt's ^ $ @ finals).
std::uint16_t TildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return kbHome;
        case 2:
            return kbIns;
        case 3:
            return kbDel;
        case 4:
        case 8:
            return kbEnd;
        case 5:
            return kbPgUp;
        case 6:
            return kbPgDn;
        case 11:
            return kbF1;
        case 12:
            return kbF2;
        case 13:
            return kbF3;
        case 14:
            return kbF4;
        case 15:
            return kbF5;
        case 17:
            return kbF6;
        case 18:
            return kbF7;
        case 19:
            return kbF8;
        case 20:
            return kbF9;
        case 21:
            return kbF10;
        case 23:
            return kbF11;
        case 24:
            return kbF12;
        default:
            return 0;
    }
}

// Final letters shared by CSI and SS3: arrows, Home, End, F1-F4.
std::uint16_t LetterKey(char final) {
    switch (final) {
        case 'A':
            return kbUp;
        case 'B':
            return kbDown;
        case 'C':
            return kbRight;
        case 'D':
            return kbLeft;
        case 'H':
            return kbHome;
        case 'F':
            return kbEnd;
        case 'P':
            return kbF1;
        case 'Q':
            return kbF2;
        case 'R':
            return kbF3;
        case 'S':
            return kbF4;
        default:
            return 0;
    }
}

bool SafeCharacter(int cp) {
    return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) &&
           !(cp >= 0xD800 && cp < 0xE000) && cp <= 0x10FFFF;
}

// A key reported by its code point and modifiers (CSI u, modifyOtherKeys).
bool CodePointKey(int cp, std::uint16_t state, TInputEvent& ev) {
    if (cp < 0x80 && (cp < 0x20 || cp == 0x7F)) {
        ev = AsciiKey(static_cast<std::uint8_t>(cp));
        if (ev.KeyCode == kbEnter && (state & kbCtrlShift))
            ev.KeyCode = kbCtrlEnter;
        else if (ev.KeyCode == kbBack && (state & kbCtrlShift))
            ev.KeyCode = kbCtrlBack;
        else if (ev.KeyCode == kbTab && (state & kbShift))
            ev.KeyCode = kbShiftTab;
    } else if (!SafeCharacter(cp)) {
        return false;
    } else if ((state & kbCtrlShift) && ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'))) {
        ev = KeyEvent(static_cast<std::uint16_t>(cp & 0x1F));
    } else if (cp < 0x80) {
        ev = AsciiKey(static_cast<std::uint8_t>(cp));
    } else {
        ev = KeyEvent(0);
        SetText(ev, EncodeUtf8(static_cast<char32_t>(cp)));
    }
    ev.ControlKeyState |= state & ~kbAltShift;
    if (state & kbAltShift) AddAlt(ev);
    return true;
}

// Numeric parameters "12;5" of a sequence; sub-parameters after ':' are
// ignored. False when a number overflows: such a sequence is dropped.
bool NumericParams(std::string_view params, std::vector<int>& out) {
    out.assign(1, 0);
    bool inSub = false;
    for (char c : params) {
        if (c == ';') {
            out.push_back(0);
            inSub = false;
        } else if (c == ':') {
            inSub = true;
        } else if (c >= '0' && c <= '9' && !inSub) {
            out.back() = out.back() * 10 + (c - '0');
            if (out.back() > kMaxParam) return false;
        }
    }
    return true;
}

int ParamOr(const std::vector<int>& p, std::size_t i, int fallback) {
    return i < p.size() && p[i] != 0 ? p[i] : fallback;
}

bool AllDigits(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    return true;
}

// The start of a UTF-8 character whose other bytes have not come yet: a lead
// byte with fewer bytes than it announces, all of them continuation bytes.
// The next read may complete it, so it waits rather than turn into a meta
// key that a read split elsewhere would not give.
bool CharacterIncomplete(std::string_view bytes) {
    const auto announced = Utf8SequenceLength(static_cast<unsigned char>(bytes[0]));
    if (bytes.size() >= static_cast<std::size_t>(announced)) return false;
    return std::all_of(bytes.begin() + 1, bytes.end(),
                       [](char c) { return IsUtf8Continuation(static_cast<unsigned char>(c)); });
}

std::uint8_t ButtonBit(int button) {
    static constexpr std::array<std::uint8_t, 3> kBits = {mbLeftButton, mbMiddleButton,
                                                          mbRightButton};
    return button >= 0 && button < 3 ? kBits[static_cast<std::size_t>(button)] : 0;
}

}  // namespace

void TKeyDecoder::AddSequence(std::string_view bytes, std::uint16_t baseKey,
                              std::uint16_t controlKeyState) {
    if (bytes.size() < 2 || bytes[0] != kEsc || bytes.size() > kMaxSequenceLength) return;
    taught_.push_back(
        {std::string(bytes), ModifiedCode(baseKey, controlKeyState), controlKeyState});
}

void TKeyDecoder::Feed(std::string_view bytes, std::uint64_t nowMs) {
    if (bytes.empty()) return;
    // A pause ends a sequence that never found its end: what comes later is
    // typed. A string goes on (a slow link splits replies too), but an Esc
    // that might have begun its terminator ends it, the Esc with it.
    const std::uint64_t last = bytes_.empty() ? lastSkippedMs_ : times_.back();
    if (skipping_ != Skip::None && nowMs > last + kEscTimeoutMs) {
        // What came before the pause is still skipped up to its end.
        while (skipping_ != Skip::None && !bytes_.empty()) SkipStep(true);
        if (skipping_ == Skip::Csi) skipping_ = Skip::None;
    }
    bytes_.append(bytes);
    times_.insert(times_.end(), bytes.size(), nowMs);
}

void TKeyDecoder::Consume(std::size_t n) {
    n = std::min(n, bytes_.size());
    if (n == 0) return;
    lastSkippedMs_ = times_[n - 1];
    bytes_.erase(0, n);
    times_.erase(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(n));
}

// Drops bytes of the string or sequence being skipped; false when it has to
// wait for more (an Esc that may begin the string terminator).
bool TKeyDecoder::SkipStep(bool timedOut) {
    if (skipping_ == Skip::String) return SkipString(timedOut);
    if (skipping_ == Skip::Csi) {
        for (std::size_t k = 0; k < bytes_.size(); ++k) {
            const auto b = static_cast<std::uint8_t>(bytes_[k]);
            if (b >= 0x20 && b <= 0x3F) continue;
            Consume(b >= 0x40 && b <= 0x7E ? k + 1 : k);  // a byte of no sequence starts afresh
            skipping_ = Skip::None;
            return true;
        }
        Consume(bytes_.size());
        return true;
    }
    return true;
}

void TKeyDecoder::EndString(std::size_t n) {
    Consume(n);
    skipping_ = Skip::None;
}

// Drops the string's bytes up to its terminator, which goes with it; an Esc
// that begins no terminator ends the string and is read afresh.
bool TKeyDecoder::SkipString(bool timedOut) {
    const std::size_t room = kMaxStringLength - std::min(stringLength_, kMaxStringLength);
    const std::size_t end = std::min(bytes_.size(), room);
    for (std::size_t k = 0; k < end; ++k) {
        const auto b = static_cast<std::uint8_t>(bytes_[k]);
        const bool last = k + 1 == bytes_.size();
        const bool pauseAfter = !last && times_[k + 1] > times_[k] + kEscTimeoutMs;
        if (b == kBel || (b == kC1St && stringForm_ == TStringForm::EightBit)) {
            EndString(k + 1);
            return true;
        }
        if (b == kUtf8C1Lead && stringForm_ == TStringForm::Utf8 && !pauseAfter) {
            if (last && !timedOut) {
                stringLength_ += k;
                Consume(k);
                return false;  // the next read may bring the 9C of an ST
            }
            if (!last && static_cast<std::uint8_t>(bytes_[k + 1]) == kC1St) {
                EndString(k + 2);
                return true;
            }
            continue;
        }
        if (b != kEsc) continue;
        if (last && !timedOut) {
            stringLength_ += k;
            Consume(k);
            return false;  // an Esc that may begin the terminator
        }
        // An Esc at the end of a string cut short, or with a pause after it,
        // goes with the string; Esc and any other byte begins a sequence.
        if (last || pauseAfter)
            EndString(k + 1);
        else
            EndString(bytes_[k + 1] == '\\' ? k + 2 : k);
        return true;
    }
    stringLength_ += end;
    Consume(end);
    if (stringLength_ >= kMaxStringLength) skipping_ = Skip::None;
    return true;
}

bool TKeyDecoder::Next(TInputEvent& ev, std::uint64_t nowMs) {
    while (!bytes_.empty()) {
        const bool timedOut = nowMs >= times_.back() + kEscTimeoutMs;
        if (skipping_ != Skip::None) {
            if (!SkipStep(timedOut)) return false;
            continue;
        }
        Parsed p = ParseFront();
        if (p.Status == TStatus::Incomplete) {
            if (!timedOut) return false;
            p = ResolveTimedOut();
        }
        const std::uint64_t arrived = times_.front();
        Consume(std::max<std::size_t>(1, p.Length));
        if (p.Status == TStatus::Skip)
            skipping_ = skipNext_;  // Consume noted when its last byte came
        skipNext_ = Skip::None;
        if (p.Status == TStatus::Event) {
            ev = p.Ev;
            ev.TimeMs = arrived;
            return true;
        }
    }
    return false;
}

int TKeyDecoder::MsUntilTimeout(std::uint64_t nowMs) const {
    if (bytes_.empty()) return -1;
    const std::uint64_t deadline = times_.back() + kEscTimeoutMs;
    return deadline > nowMs ? static_cast<int>(deadline - nowMs) : 0;
}

TKeyDecoder::Parsed TKeyDecoder::ParseFront() {
    const auto first = static_cast<std::uint8_t>(bytes_[0]);
    if (C1StringIntroducer(first)) return ParseControlString(1, TStringForm::EightBit);
    if (first == kUtf8C1Lead) {
        if (bytes_.size() < 2) return {TStatus::Incomplete, 0, {}};
        if (C1StringIntroducer(static_cast<std::uint8_t>(bytes_[1])))
            return ParseControlString(2, TStringForm::Utf8);
    }
    if (first != kEsc) return ParsePlain(0);
    // Esc with the next byte typed later is a key of its own, not Alt.
    if (bytes_.size() > 1 && times_[1] > times_[0] + kEscTimeoutMs)
        return {TStatus::Event, 1, KeyEvent(kbEsc)};
    Parsed taught = ParseTaught();
    if (taught.Status != TStatus::Skip) return taught;
    return ParseEscape();
}

TKeyDecoder::Parsed TKeyDecoder::ResolveTimedOut() {
    const auto first = static_cast<std::uint8_t>(bytes_[0]);
    if (C1StringIntroducer(first)) return IntroducerAlone(1);
    if (bytes_.size() == 2 && first == kUtf8C1Lead &&
        C1StringIntroducer(static_cast<std::uint8_t>(bytes_[1])))
        return IntroducerAlone(2);
    if (bytes_[0] == kEsc && bytes_.size() == 2 && StringIntroducer(bytes_[1]))
        return IntroducerAlone(2);
    if (bytes_[0] == kEsc) return {TStatus::Event, 1, KeyEvent(kbEsc)};
    return MetaByte(0);  // a UTF-8 lead byte whose continuation never came
}

// Longest taught sequence at the front; Incomplete while the bytes so far
// could still become one; Skip when none applies.
TKeyDecoder::Parsed TKeyDecoder::ParseTaught() const {
    const Taught* best = nullptr;
    bool prefix = false;
    const std::string_view have(bytes_);
    for (const Taught& t : taught_) {
        if (have.starts_with(t.Bytes)) {
            if (!best || t.Bytes.size() > best->Bytes.size()) best = &t;
        } else if (std::string_view(t.Bytes).starts_with(have)) {
            prefix = true;
        }
    }
    // A longer taught sequence may still come: wait, so that a read that
    // ends early decodes as one that does not.
    if (prefix) return {TStatus::Incomplete, 0, {}};
    if (best)
        return {TStatus::Event, best->Bytes.size(), KeyEvent(best->KeyCode, best->ControlKeyState)};
    return {TStatus::Skip, 0, {}};
}

TKeyDecoder::Parsed TKeyDecoder::ParseEscape() {
    if (bytes_.size() < 2) return {TStatus::Incomplete, 0, {}};
    const char c = bytes_[1];
    if (c == '[' || c == 'O') return ParseSequence(0);
    if (StringIntroducer(c)) return ParseControlString(2, TStringForm::SevenBit);
    if (c == kEsc) {
        // Esc Esc [ ... is Alt with a sequence on rxvt; elsewhere, and for Esc
        // Esc with anything else, the first Esc is a key of its own (GNU
        // screen sends a held-back Esc together with the next key).
        if (bytes_.size() < 3) return {TStatus::Incomplete, 0, {}};
        if (!altPrefixesSequences_ || (bytes_[2] != '[' && bytes_[2] != 'O') ||
            times_[2] > times_[1] + kEscTimeoutMs)
            return {TStatus::Event, 1, KeyEvent(kbEsc)};
        Parsed p = ParseSequence(1);
        if (p.Status == TStatus::Event) AddAlt(p.Ev);
        if (p.Status != TStatus::Incomplete) p.Length += 1;
        return p;
    }
    Parsed p = ParsePlain(1);
    if (p.Status == TStatus::Event) AddAlt(p.Ev);
    if (p.Status != TStatus::Incomplete) p.Length += 1;
    return p;
}

// Esc ] ... BEL, Esc P ... Esc \\ and the like, dropped whole: once a byte
// follows the introducer without a pause, the rest is the string's.
TKeyDecoder::Parsed TKeyDecoder::ParseControlString(std::size_t introducerLength,
                                                    TStringForm form) {
    if (bytes_.size() <= introducerLength) return {TStatus::Incomplete, 0, {}};
    if (times_[introducerLength] > times_[introducerLength - 1] + kEscTimeoutMs)
        return IntroducerAlone(introducerLength);
    skipNext_ = Skip::String;
    stringForm_ = form;
    stringLength_ = introducerLength;
    return {TStatus::Skip, introducerLength, {}};
}

// An introducer with nothing after it in time is what the keyboard sends
// that way: Alt+] and the like, or a meta key; its UTF-8 form is no key.
TKeyDecoder::Parsed TKeyDecoder::IntroducerAlone(std::size_t introducerLength) const {
    if (introducerLength == 1) return MetaByte(0);
    if (bytes_[0] != kEsc) return {TStatus::Skip, introducerLength, {}};
    Parsed p = ParsePlain(1);
    AddAlt(p.Ev);
    p.Length = 2;
    return p;
}

TKeyDecoder::Parsed TKeyDecoder::ParseSequence(std::size_t at) {
    return bytes_[at + 1] == '[' ? ParseCsi(at) : ParseSs3(at);
}

TKeyDecoder::Parsed TKeyDecoder::ParseCsi(std::size_t at) {
    std::size_t i = at + 2;
    if (i >= bytes_.size()) return {TStatus::Incomplete, 0, {}};
    if (bytes_[i] == 'M') return ParseX10Mouse(at);
    if (bytes_[i] == '[') {  // Linux console F1-F5: Esc [ [ A..E
        if (i + 1 >= bytes_.size()) return {TStatus::Incomplete, 0, {}};
        const char f = bytes_[i + 1];
        if (f >= 'A' && f <= 'E')
            return {TStatus::Event, 4,
                    KeyEvent(static_cast<std::uint16_t>(kbF1 + (f - 'A') * 0x100))};
        return {TStatus::Skip, f >= 0x40 && f <= 0x7E ? 4u : 3u, {}};
    }
    const std::size_t paramsStart = i;
    std::size_t paramsEnd = std::string::npos;
    bool malformed = false;
    for (; i < bytes_.size(); ++i) {
        if (i - at >= kMaxSequenceLength) {  // over-long: dropped up to its final byte
            skipNext_ = Skip::Csi;
            return {TStatus::Skip, i - at, {}};
        }
        const auto b = static_cast<std::uint8_t>(bytes_[i]);
        const bool inParams = paramsEnd == std::string::npos;
        if (b >= 0x30 && b <= 0x3F) {
            if (!inParams) malformed = true;  // a parameter after an intermediate byte
            continue;
        }
        if (b == '$' && inParams && i > paramsStart &&
            AllDigits(bytes_, paramsStart, i)) {  // rxvt's Shift: Esc [ 3 $
            paramsEnd = i;
            break;
        }
        if (b >= 0x20 && b <= 0x2F) {
            if (inParams) paramsEnd = i;
            continue;
        }
        if (b >= 0x40 && b <= 0x7E) {
            if (inParams) paramsEnd = i;
            break;
        }
        return {TStatus::Skip, i - at, {}};  // not a sequence after all; drop what we have
    }
    if (i >= bytes_.size()) return {TStatus::Incomplete, 0, {}};
    const std::size_t length = i - at + 1;
    if (malformed || paramsEnd != i)
        return {TStatus::Skip, length, {}};  // intermediates: nothing we know
    Parsed p = ParseCsiFinal(std::string_view(bytes_).substr(paramsStart, paramsEnd - paramsStart),
                             bytes_[i]);
    p.Length = length;
    return p;
}

TKeyDecoder::Parsed TKeyDecoder::ParseCsiFinal(std::string_view params, char final) {
    if (!params.empty() && params[0] == '<') return ParseSgrMouse(params.substr(1), final);
    if (!params.empty() && (params[0] < '0' || params[0] > '9') && params[0] != ';')
        return {};  // private replies
    std::vector<int> p;
    if (!NumericParams(params, p)) return {};
    if (const std::uint16_t key = LetterKey(final); key != 0)
        return {TStatus::Event, 0, NavKey(key, ModifierState(ParamOr(p, 1, 1)))};
    TInputEvent ev;
    switch (final) {
        case 'Z':
            return {TStatus::Event, 0, KeyEvent(kbShiftTab, kbShift)};
        case '~':
            if (p[0] == 27 && CodePointKey(ParamOr(p, 2, 0), ModifierState(ParamOr(p, 1, 1)), ev))
                return {TStatus::Event, 0, ev};
            [[fallthrough]];
        case '^':
        case '$':
        case '@': {
            const std::uint16_t key = TildeKey(p[0]);
            if (key == 0) return {};
            std::uint16_t state = ModifierState(ParamOr(p, 1, 1));
            if (final == '^') state |= kbCtrlShift;
            if (final == '$') state |= kbShift;
            if (final == '@') state |= kbCtrlShift | kbShift;
            return {TStatus::Event, 0, NavKey(key, state)};
        }
        case 'u':
            if (CodePointKey(p[0], ModifierState(ParamOr(p, 1, 1)), ev))
                return {TStatus::Event, 0, ev};
            return {};
        default:
            return {};  // focus reports, paste brackets and the like
    }
}

TKeyDecoder::Parsed TKeyDecoder::ParseSs3(std::size_t at) {
    std::size_t i = at + 2;
    int modifier = 0;
    while (i < bytes_.size() && bytes_[i] >= '0' && bytes_[i] <= '9' && i - at < 4)
        modifier = modifier * 10 + (bytes_[i++] - '0');
    if (i >= bytes_.size()) return {TStatus::Incomplete, 0, {}};
    const char f = bytes_[i];
    // A control, Esc or 8-bit byte ends no SS3 sequence: it is read afresh.
    if (static_cast<std::uint8_t>(f) < 0x20 || static_cast<std::uint8_t>(f) >= 0x7F)
        return {TStatus::Skip, i - at, {}};
    const std::size_t length = i - at + 1;
    const std::uint16_t state = ModifierState(modifier);
    if (const std::uint16_t key = LetterKey(f); key != 0)
        return {TStatus::Event, length, NavKey(key, state)};
    if (f == 'M') return {TStatus::Event, length, KeyEvent(kbEnter, state)};
    if (f >= 'a' && f <= 'd') {  // rxvt: Ctrl with an arrow
        static constexpr std::uint16_t kArrows[] = {kbUp, kbDown, kbRight, kbLeft};
        return {TStatus::Event, length, NavKey(kArrows[f - 'a'], kbCtrlShift)};
    }
    // The numeric keypad in application mode types its characters.
    static constexpr std::string_view kEypadFinals = "jklmnopqrstuvwxyX";
    static constexpr std::string_view kEypadChars = "*+,-./0123456789=";
    if (const std::size_t k = kEypadFinals.find(f); k != std::string_view::npos)
        return {TStatus::Event, length, AsciiKey(static_cast<std::uint8_t>(kEypadChars[k]))};
    return {TStatus::Skip, length, {}};
}

TKeyDecoder::Parsed TKeyDecoder::ParseSgrMouse(std::string_view params, char final) {
    if (final != 'M' && final != 'm') return {};
    std::vector<int> p;
    if (!NumericParams(params, p) || p.size() < 3) return {};
    if (p[0] > kMaxMouseParam || p[1] > kMaxMouseParam || p[2] > kMaxMouseParam) return {};
    return MouseReport(p[0], p[1], p[2], final == 'm', false);
}

TKeyDecoder::Parsed TKeyDecoder::ParseX10Mouse(std::size_t at) {
    if (bytes_.size() < at + 6) return {TStatus::Incomplete, 0, {}};
    auto value = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes_[at + i]) - 32; };
    const int code = value(3);
    const bool release = (code & 3) == 3 && (code & (32 | 64)) == 0;
    Parsed p = MouseReport(code, value(4), value(5), release, true);
    p.Length = 6;
    return p;
}

TKeyDecoder::Parsed TKeyDecoder::MouseReport(int code, int x, int y, bool release, bool legacy) {
    TInputEvent ev;
    ev.Where = TPoint(std::max(0, x - 1), std::max(0, y - 1));
    if (code & 4) ev.ControlKeyState |= kbShift;
    if (code & 8) ev.ControlKeyState |= kbAltShift;
    if (code & 16) ev.ControlKeyState |= kbCtrlShift;
    if (code & 128) return {};  // buttons 8 to 11
    const int button = code & 3;
    if (code & 64) {
        if (button > 1) return {};  // sideways wheel
        ev.Kind = TInputEvent::TKind::Wheel;
        ev.Wheel = button == 0 ? mwUp : mwDown;
    } else if (code & 32) {
        ev.Kind = TInputEvent::TKind::MouseMove;
        held_ = button == 3 ? 0 : static_cast<std::uint8_t>(held_ | ButtonBit(button));
        ev.Button = ButtonBit(button);
    } else if (release) {
        ev.Kind = TInputEvent::TKind::MouseUp;
        // The legacy report does not say which button went up.
        ev.Button = legacy ? held_ : ButtonBit(button);
        held_ = static_cast<std::uint8_t>(held_ & ~ev.Button);
    } else {
        if (button == 3) return {};
        ev.Kind = TInputEvent::TKind::MouseDown;
        ev.Button = ButtonBit(button);
        held_ |= ev.Button;
    }
    ev.Buttons = held_;
    return {TStatus::Event, 0, ev};
}

TKeyDecoder::Parsed TKeyDecoder::ParsePlain(std::size_t at) const {
    const auto b = static_cast<std::uint8_t>(bytes_[at]);
    if (b >= 0x80) return ParseUtf8(at);
    if (b == 0x00) return {TStatus::Skip, 1, {}};  // Ctrl+Space: no key of ours
    return {TStatus::Event, 1, AsciiKey(b)};
}

TKeyDecoder::Parsed TKeyDecoder::ParseUtf8(std::size_t at) const {
    if (CharacterIncomplete(std::string_view(bytes_).substr(at)))
        return {TStatus::Incomplete, 0, {}};
    const TUtf8Char ch = DecodeUtf8(bytes_, at);
    if (!ch.Valid) return MetaByte(at);
    const auto length = static_cast<std::size_t>(ch.Length);
    if (ch.Cp < 0xA0) return {TStatus::Skip, length, {}};  // C1 controls never become keys
    TInputEvent ev = KeyEvent(0);
    SetText(ev, std::string_view(bytes_).substr(at, length));
    return {TStatus::Event, length, ev};
}

// A byte with the 8th bit set by a meta key: Alt with the 7-bit key.
TKeyDecoder::Parsed TKeyDecoder::MetaByte(std::size_t at) const {
    const auto b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes_[at]) & 0x7F);
    if (b == 0x00) return {TStatus::Skip, 1, {}};
    TInputEvent ev = AsciiKey(b);
    AddAlt(ev);
    return {TStatus::Event, 1, ev};
}
