// The terminal input decoder over arbitrary bytes. One header byte picks the
// options and the control string wrapped around the bytes for the second
// oracle; four more seed the places where the reads split them.
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"
#include "text/utf8.h"
#include "tv/base/keys.h"
#include "tv/term/key_decoder.h"

namespace {

constexpr std::uint64_t kNow = 1000;  // the clock stands still while bytes come

// Sequences a terminfo entry teaches, with one that begins another.
void Teach(TKeyDecoder& decoder, bool rxvt) {
    decoder.SetAltPrefixesSequences(rxvt);
    decoder.AddSequence("\x1bOP", kbF1);
    decoder.AddSequence("\x1b[11~", kbF1);
    decoder.AddSequence("\x1b[11", kbF2);
    decoder.AddSequence("\x1b[21~", kbF10);
    decoder.AddSequence("\x1b[1;5D", kbLeft, kbCtrlShift);
    decoder.AddSequence("\x1bOw", kbEnd);
    decoder.AddSequence("\x1b[Z", kbTab, kbShift);
}

// Every field of an event that reaches the program.
struct TEventImage {
    int Kind;
    std::uint64_t Time;
    std::uint16_t KeyCode, ControlKeyState;
    std::uint8_t TextLength;
    std::array<char, sizeof TInputEvent::Text> Text;
    int x, y;
    std::uint8_t Button, Buttons, Wheel;

    friend bool operator==(const TEventImage&, const TEventImage&) = default;
};

TEventImage Image(const TInputEvent& ev) {
    TEventImage image{static_cast<int>(ev.Kind),
                      ev.TimeMs,
                      ev.KeyCode,
                      ev.ControlKeyState,
                      ev.TextLength,
                      {},
                      ev.Where.x,
                      ev.Where.y,
                      ev.Button,
                      ev.Buttons,
                      ev.Wheel};
    std::memcpy(image.Text.data(), ev.Text, sizeof ev.Text);
    return image;
}

// The text of a key is one whole UTF-8 character and never a control.
void CheckText(const TInputEvent& ev) {
    Require(ev.TextLength < sizeof ev.Text, "text length within the buffer");
    Require(ev.Text[ev.TextLength] == '\0', "text ends with a NUL");
    if (ev.TextLength == 0) return;
    Require(ev.Kind == TInputEvent::TKind::Key, "only keys carry text");
    const TUtf8Char ch = DecodeUtf8(std::string_view(ev.Text, ev.TextLength), 0);
    Require(ch.Valid, "text is valid UTF-8: a Unicode scalar in its shortest form");
    Require(ch.Length == ev.TextLength, "text is one character");
    Require(ch.Cp >= 0x20 && ch.Cp != 0x7F && !(ch.Cp >= 0x80 && ch.Cp < 0xA0),
            "no control character in text");
}

void Drain(TKeyDecoder& decoder, std::uint64_t now, std::vector<TEventImage>& out) {
    TInputEvent ev;
    while (decoder.Next(ev, now)) {
        CheckText(ev);
        out.push_back(Image(ev));
    }
}

// Every event of the bytes fed in the given pieces, then left to time out.
std::vector<TEventImage> Decode(const std::vector<std::string_view>& pieces, bool rxvt) {
    TKeyDecoder decoder;
    Teach(decoder, rxvt);
    std::vector<TEventImage> events;
    for (std::string_view piece : pieces) {
        decoder.Feed(piece, kNow);
        Drain(decoder, kNow, events);
    }
    Drain(decoder, kNow + TKeyDecoder::kEscTimeoutMs, events);
    Require(!decoder.Pending(), "every byte consumed");
    return events;
}

}  // namespace

void FuzzKeyDecoder(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return;
    const std::uint8_t options = data[0];
    std::uint32_t seed = 0;
    std::memcpy(&seed, data + 1, sizeof seed);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);
    const bool rxvt = (options & 1) != 0;

    const std::vector<TEventImage> whole = Decode({bytes}, rxvt);

    // The same bytes in reads that end anywhere.
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < bytes.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = 1 + (seed >> 16) % ((options & 2) ? 3 : 97);
        pieces.push_back(bytes.substr(at, length));
        at += pieces.back().size();
    }
    Require(Decode(pieces, rxvt) == whole, "split reads decode as one read");

    // A control string in front changes nothing: it yields no event and
    // leaves no state behind.
    static constexpr char kIntroducers[] = {']', 'P', '_', '^', 'X'};
    std::string wrapped = "\x1b";
    wrapped += kIntroducers[(options >> 2) % 5];
    for (char c : bytes)
        if (c != '\x1b' && c != '\x07') wrapped += c;
    wrapped += (options & 0x80) ? "\x07" : "\x1b\\";
    Require(Decode({wrapped}, rxvt).empty(), "a control string yields nothing");
    const std::size_t stringLength = wrapped.size();
    wrapped += bytes;
    Require(Decode({wrapped}, rxvt) == whole, "a control string leaves no state");
    Require(Decode({std::string_view(wrapped).substr(0, stringLength / 2),
                    std::string_view(wrapped).substr(stringLength / 2)},
                   rxvt) == whole,
            "a control string split leaves no state");
}
