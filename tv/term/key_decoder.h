#pragma once
// Turns the bytes a terminal sends into key and mouse events. It is a pure
// object: bytes and clock values go in, events come out, so every timing rule
// (Alt+letter against a lone Esc, split reads) is tested without a terminal
// and without sleeping.
//
// Understood: sequences taught with AddSequence (from terminfo), the xterm
// CSI and SS3 forms with their modifier parameter, the Linux console and
// rxvt forms, SGR (1006) and legacy X10 mouse reports, UTF-8 text, control
// keys, Esc-prefixed Alt keys and 8th-bit meta bytes. Bytes from 0x80 up
// that form valid UTF-8 are text whatever the locale says (terminals send
// UTF-8 even where the locale was left at C); other such bytes are meta keys.
//
// Dropped whole: control strings (OSC, DCS, APC, PM, SOS, opened by Esc and
// a letter, by the 8-bit C1 byte or by its UTF-8 form, up to ST or BEL:
// replies and reports, never keys), CSI sequences that are malformed or
// longer than kMaxSequenceLength, and reports whose numbers overflow. A
// string lasts across pauses (a reply split by a slow link must not type
// its tail) up to its end, an Esc, or kMaxStringLength bytes. Esc
// followed at once by a whole key sequence is Esc and then that key (GNU
// screen holds a lone Esc back until the next key), unless the terminal
// sends Alt with a key that way (rxvt: SetAltPrefixesSequences).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/term/terminal.h"

class TKeyDecoder {
public:
    // An Esc, or an unfinished sequence, with nothing after it for this long
    // is taken as it stands; Esc followed by a byte within it is an Alt key.
    static constexpr std::uint64_t kEscTimeoutMs = 50;
    // Longer escape sequences are garbage and are dropped.
    static constexpr std::size_t kMaxSequenceLength = 64;
    // A control string is dropped up to its end, but no further than this:
    // past it, what comes is read afresh.
    static constexpr std::size_t kMaxStringLength = std::size_t{1} << 16;

    // Teaches an escape sequence (it must start with Esc); taught sequences
    // are matched before the built-in rules.
    // `baseKey` with the modifiers in `controlKeyState` becomes the key code
    // the keyboard has for the combination (kbUp + kbCtrlShift stays kbUp,
    // kbLeft + kbCtrlShift is kbCtrlLeft).
    void AddSequence(std::string_view bytes, std::uint16_t baseKey,
                     std::uint16_t controlKeyState = 0);
    // Esc Esc [ ... and Esc Esc O ... read as Alt with the key (rxvt's way)
    // rather than Esc and then the key.
    void SetAltPrefixesSequences(bool on) { altPrefixesSequences_ = on; }

    void Feed(std::string_view bytes, std::uint64_t nowMs);
    // Takes the next complete event. An unfinished sequence is resolved once
    // nothing more arrived for kEscTimeoutMs before nowMs.
    bool Next(TInputEvent& ev, std::uint64_t nowMs);
    // Milliseconds until waiting bytes must be resolved by Next; -1 when
    // nothing waits.
    int MsUntilTimeout(std::uint64_t nowMs) const;
    bool Pending() const { return !bytes_.empty(); }
    // Inside a long control string or CSI sequence that is being dropped.
    bool Skipping() const { return skipping_ != Skip::None; }
    // Mouse buttons held according to the reports seen so far.
    std::uint8_t ButtonsHeld() const { return held_; }

private:
    enum class TStatus { Event, Skip, Incomplete };
    // What is being dropped past kMaxSequenceLength bytes.
    enum class Skip { None, String, Csi };
    // How a control string was opened, which says how it may end: ST as
    // Esc and a backslash, as the C1 byte 0x9C, or as its UTF-8 form C2 9C.
    enum class TStringForm { SevenBit, EightBit, Utf8 };
    struct Parsed {
        TStatus Status = TStatus::Skip;
        std::size_t Length = 0;
        TInputEvent Ev;
    };
    struct Taught {
        std::string Bytes;
        std::uint16_t KeyCode;
        std::uint16_t ControlKeyState;
    };

    Parsed ParseFront();
    Parsed ResolveTimedOut();
    Parsed ParseTaught() const;
    Parsed ParseEscape();
    Parsed ParseSequence(std::size_t at);
    Parsed ParseCsi(std::size_t at);
    Parsed ParseControlString(std::size_t introducerLength, TStringForm form);
    Parsed IntroducerAlone(std::size_t introducerLength) const;
    bool SkipStep(bool timedOut);
    bool SkipString(bool timedOut);
    void EndString(std::size_t n);
    void Consume(std::size_t n);
    Parsed ParseSs3(std::size_t at);
    Parsed ParseCsiFinal(std::string_view params, char final);
    Parsed ParseSgrMouse(std::string_view params, char final);
    Parsed ParseX10Mouse(std::size_t at);
    Parsed MouseReport(int code, int x, int y, bool release, bool legacy);
    Parsed ParsePlain(std::size_t at) const;
    Parsed ParseUtf8(std::size_t at) const;
    Parsed MetaByte(std::size_t at) const;

    std::string bytes_;
    std::vector<std::uint64_t> times_;  // arrival time of each byte
    std::vector<Taught> taught_;
    std::uint8_t held_ = 0;
    bool altPrefixesSequences_ = false;
    Skip skipping_ = Skip::None;
    Skip skipNext_ = Skip::None;       // set by a parse that began a long skip
    std::uint64_t lastSkippedMs_ = 0;  // arrival of the last byte consumed (a skip ends at a pause)
    TStringForm stringForm_ = TStringForm::SevenBit;  // of the string being dropped
    std::size_t stringLength_ = 0;                    // its bytes dropped so far
};
