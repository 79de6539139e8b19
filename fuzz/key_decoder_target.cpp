// The terminal input decoder over arbitrary bytes. One header byte picks the
// options and the control string wrapped around the bytes for the second
// oracle (its kind, whether Esc, a C1 byte or the C1 byte's UTF-8 form opens
// it, and its terminator); four more seed the places where the reads split
// them and where a pause cuts the string.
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

struct TPiece {
    std::string_view Bytes;
    std::uint64_t At = kNow;
};

// Every event of the bytes fed in the given pieces, then left to time out.
std::vector<TEventImage> Decode(const std::vector<TPiece>& pieces, bool rxvt) {
    TKeyDecoder decoder;
    Teach(decoder, rxvt);
    std::vector<TEventImage> events;
    std::uint64_t now = kNow;
    for (const TPiece& piece : pieces) {
        now = piece.At;
        decoder.Feed(piece.Bytes, now);
        Drain(decoder, now, events);
    }
    Drain(decoder, now + TKeyDecoder::kEscTimeoutMs, events);
    Require(!decoder.Pending(), "every byte consumed");
    return events;
}

std::vector<TPiece> Whole(std::string_view bytes, std::uint64_t at = kNow) {
    return {TPiece{bytes, at}};
}

// A control string around `content`, cleaned of whatever would end it.
struct TControlString {
    std::string Bytes;
    std::size_t ContentFrom = 0, ContentTo = 0;  // where the content lies in Bytes
};

TControlString Wrap(std::string_view content, std::uint8_t options, std::uint32_t seed) {
    static constexpr char kIntroducers[] = {']', 'P', '_', '^', 'X'};
    const int choice = options >> 2;
    const char letter = kIntroducers[choice % 5];
    const int form = choice / 5 % 3;  // Esc and a letter, the C1 byte, its UTF-8 form
    const bool bel = (options & 0x80) != 0;
    const bool escSt = form == 0 || (seed & 1) != 0;
    TControlString s;
    const auto c1 = static_cast<char>(letter + 0x40);
    if (form == 0) s.Bytes = {'\x1b', letter};
    if (form == 1) s.Bytes = {c1};
    if (form == 2) s.Bytes = {'\xc2', c1};
    s.ContentFrom = s.Bytes.size();
    for (char c : content)
        if (c != '\x1b' && c != '\x07' && (form == 0 || c != '\x9c')) s.Bytes += c;
    s.ContentTo = s.Bytes.size();
    if (bel)
        s.Bytes += '\x07';
    else if (escSt)
        s.Bytes += "\x1b\\";
    else
        s.Bytes += form == 1 ? "\x9c" : "\xc2\x9c";
    return s;
}

}  // namespace

void FuzzKeyDecoder(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return;
    const std::uint8_t options = data[0];
    std::uint32_t seed = 0;
    std::memcpy(&seed, data + 1, sizeof seed);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);
    const bool rxvt = (options & 1) != 0;

    const std::vector<TEventImage> whole = Decode(Whole(bytes), rxvt);

    // The same bytes in reads that end anywhere.
    std::vector<TPiece> pieces;
    for (std::size_t at = 0; at < bytes.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = 1 + (seed >> 16) % ((options & 2) ? 3 : 97);
        pieces.push_back({bytes.substr(at, length)});
        at += pieces.back().Bytes.size();
    }
    Require(Decode(pieces, rxvt) == whole, "split reads decode as one read");

    // A control string in front changes nothing: it yields no event and
    // leaves no state behind, whatever opens and ends it.
    const TControlString wrapped = Wrap(bytes, options, seed);
    const std::string_view string = wrapped.Bytes;
    Require(Decode(Whole(string), rxvt).empty(), "a control string yields nothing");
    const std::string before = wrapped.Bytes + std::string(bytes);
    Require(Decode(Whole(before), rxvt) == whole, "a control string leaves no state");
    const std::size_t half = string.size() / 2;
    Require(Decode({{std::string_view(before).substr(0, half)},
                    {std::string_view(before).substr(half)}},
                   rxvt) == whole,
            "a control string split leaves no state");

    // Nor does a pause inside it, anywhere after its first byte of content:
    // the tail is still the string's.
    if (wrapped.ContentTo > wrapped.ContentFrom) {
        const std::size_t cut =
            wrapped.ContentFrom + 1 + (seed >> 8) % (wrapped.ContentTo - wrapped.ContentFrom);
        const std::uint64_t later = kNow + 1 + 3 * TKeyDecoder::kEscTimeoutMs;
        Require(Decode({{std::string_view(before).substr(0, cut)},
                        {std::string_view(before).substr(cut), later}},
                       rxvt) == Decode(Whole(bytes, later), rxvt),
                "a pause inside a control string leaves no state");
    }
}
