#include "tv/term/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "tv/base/keys.h"
#include "tv/core/event.h"

namespace {

using TKind = TInputEvent::TKind;

// The length field, not a terminating zero, says how much of Text counts.
std::string TextOf(const TInputEvent& ev) { return std::string(ev.Text, ev.TextLength); }

// Every event the bytes give when nothing more arrives.
std::vector<TInputEvent> DecodeAll(TKeyDecoder& decoder, std::uint64_t now) {
    // Next also returns false while it waits for the rest of a sequence, so an empty list can mean
    // that bytes are still held, not that they were dropped.
    std::vector<TInputEvent> events;
    TInputEvent ev;
    while (decoder.Next(ev, now)) events.push_back(ev);
    return events;
}

struct KeyCase {
    const char* Name;
    std::string Bytes;
    std::uint16_t Key;
    std::uint16_t State;
    std::string Text;
};

class KeySequences : public ::testing::TestWithParam<KeyCase> {};

// A complete sequence gives exactly one key at once, without waiting for a timeout.
TEST_P(KeySequences, DecodeToOneKey) {
    const KeyCase& c = GetParam();
    TKeyDecoder decoder;
    decoder.Feed(c.Bytes, 100);
    TInputEvent ev;
    ASSERT_TRUE(decoder.Next(ev, 100)) << c.Name;
    EXPECT_EQ(ev.Kind, TKind::Key) << c.Name;
    EXPECT_EQ(ev.KeyCode, c.Key) << c.Name << std::hex << " got 0x" << ev.KeyCode;
    EXPECT_EQ(ev.ControlKeyState, c.State) << c.Name;
    EXPECT_EQ(TextOf(ev), c.Text) << c.Name;
    EXPECT_EQ(ev.TimeMs, 100u);
    EXPECT_FALSE(decoder.Next(ev, 1000)) << c.Name << ": bytes left over";
}

constexpr std::uint16_t kCtrl = kbCtrlShift;
constexpr std::uint16_t kAlt = kbAltShift;

INSTANTIATE_TEST_SUITE_P(
    Table, KeySequences,
    ::testing::Values(
        KeyCase{"F1 ss3", "\x1bOP", kbF1, 0, ""}, KeyCase{"F3 ss3", "\x1bOR", kbF3, 0, ""},
        KeyCase{"F4 ss3", "\x1bOS", kbF4, 0, ""}, KeyCase{"F4 vt220", "\x1b[14~", kbF4, 0, ""},
        KeyCase{"F4 linux console", "\x1b[[D", kbF4, 0, ""}, KeyCase{"F5", "\x1b[15~", kbF5, 0, ""},
        KeyCase{"F6", "\x1b[17~", kbF6, 0, ""}, KeyCase{"F10", "\x1b[21~", kbF10, 0, ""},
        KeyCase{"F12", "\x1b[24~", kbF12, 0, ""},
        KeyCase{"Shift+F5", "\x1b[15;2~", kbShiftF1 + 0x400, kbShift, ""},
        KeyCase{"Ctrl+F1", "\x1b[1;5P", kbCtrlF1, kCtrl, ""},
        KeyCase{"Alt+F3", "\x1b[1;3R", kbAltF1 + 0x200, kAlt, ""},
        KeyCase{"Up csi", "\x1b[A", kbUp, 0, ""}, KeyCase{"Up ss3", "\x1bOA", kbUp, 0, ""},
        KeyCase{"Down", "\x1bOB", kbDown, 0, ""},
        KeyCase{"Ctrl+Right", "\x1b[1;5C", kbCtrlRight, kCtrl, ""},
        KeyCase{"Ctrl+Left", "\x1b[1;5D", kbCtrlLeft, kCtrl, ""},
        KeyCase{"Shift+Left", "\x1b[1;2D", kbLeft, kbShift, ""},
        KeyCase{"Ctrl+Shift+Left", "\x1b[1;6D", kbCtrlLeft, kCtrl | kbShift, ""},
        KeyCase{"Ctrl+Up keeps the arrow", "\x1b[1;5A", kbUp, kCtrl, ""},
        KeyCase{"Alt+Up", "\x1b[1;3A", kbUp, kAlt, ""},
        KeyCase{"Ctrl+Left rxvt", "\x1bOd", kbCtrlLeft, kCtrl, ""},
        KeyCase{"Home", "\x1b[H", kbHome, 0, ""}, KeyCase{"Home vt220", "\x1b[1~", kbHome, 0, ""},
        KeyCase{"Home rxvt", "\x1b[7~", kbHome, 0, ""},
        KeyCase{"Shift+Home", "\x1b[1;2H", kbHome, kbShift, ""},
        KeyCase{"End", "\x1b[F", kbEnd, 0, ""}, KeyCase{"End vt220", "\x1b[4~", kbEnd, 0, ""},
        KeyCase{"Ctrl+End", "\x1b[1;5F", kbCtrlEnd, kCtrl, ""},
        KeyCase{"Ctrl+Home", "\x1b[1;5H", kbCtrlHome, kCtrl, ""},
        KeyCase{"PgUp", "\x1b[5~", kbPgUp, 0, ""}, KeyCase{"PgDn", "\x1b[6~", kbPgDn, 0, ""},
        KeyCase{"Ctrl+PgUp", "\x1b[5;5~", kbCtrlPgUp, kCtrl, ""},
        KeyCase{"Ctrl+PgDn", "\x1b[6;5~", kbCtrlPgDn, kCtrl, ""},
        KeyCase{"Ins", "\x1b[2~", kbIns, 0, ""}, KeyCase{"Del", "\x1b[3~", kbDel, 0, ""},
        KeyCase{"Shift+Del", "\x1b[3;2~", kbShiftDel, kbShift, ""},
        KeyCase{"Ctrl+Ins", "\x1b[2;5~", kbCtrlIns, kCtrl, ""},
        KeyCase{"Ctrl+Del rxvt", "\x1b[3^", kbCtrlDel, kCtrl, ""},
        KeyCase{"Shift+Ins rxvt", "\x1b[2$", kbShiftIns, kbShift, ""},
        KeyCase{"Shift+Tab", "\x1b[Z", kbShiftTab, kbShift, ""},
        KeyCase{"keypad Enter", "\x1bOM", kbEnter, 0, ""},
        KeyCase{"keypad plus", "\x1bOk", '+', 0, "+"}, KeyCase{"Tab", "\t", kbTab, 0, ""},
        KeyCase{"Enter", "\r", kbEnter, 0, ""}, KeyCase{"Ctrl+Enter", "\n", kbCtrlEnter, kCtrl, ""},
        KeyCase{"Backspace", "\x7f", kbBack, 0, ""},
        KeyCase{"Backspace as ^H", "\x08", kbBack, 0, ""},
        KeyCase{"Ctrl+A", "\x01", CtrlKey('A'), kCtrl, ""},
        KeyCase{"Ctrl+Z", "\x1a", CtrlKey('Z'), kCtrl, ""},
        KeyCase{"Alt+X", "\x1bx", kbAltX, kAlt, ""}, KeyCase{"Alt+Q", "\x1bq", kbAltQ, kAlt, ""},
        KeyCase{"Alt+M", "\x1bm", kbAltM, kAlt, ""},
        KeyCase{"Alt+1",
                "\x1b"
                "1",
                kbAlt1, kAlt, ""},
        KeyCase{"Alt+0",
                "\x1b"
                "0",
                0x8100, kAlt, ""},
        KeyCase{"Alt+Space", "\x1b ", kbAltSpace, kAlt, ""},
        KeyCase{"Alt+Backspace", "\x1b\x7f", kbAltBack, kAlt, ""},
        KeyCase{"Alt+Backspace as ^H", "\x1b\x08", kbAltBack, kAlt, ""},
        KeyCase{"Alt+Backspace csi-u", "\x1b[127;3u", kbAltBack, kAlt, ""},
        KeyCase{"Alt+X as meta byte", "\xf8", kbAltX, kAlt, ""},
        KeyCase{"Alt+X modifyOtherKeys", "\x1b[27;3;120~", kbAltX, kAlt, ""},
        KeyCase{"Ctrl+A csi-u", "\x1b[97;5u", CtrlKey('A'), kCtrl, ""},
        KeyCase{"letter", "a", 'a', 0, "a"}, KeyCase{"capital", "Q", 'Q', 0, "Q"},
        KeyCase{"space", " ", kbSpace, 0, " "},
        KeyCase{"two-byte UTF-8", "\xc3\xa9", 0, 0, "\xc3\xa9"},
        KeyCase{"three-byte UTF-8", "\xe9\xad\x94", 0, 0, "\xe9\xad\x94"},
        KeyCase{"four-byte UTF-8", "\xf0\x9f\x90\x89", 0, 0, "\xf0\x9f\x90\x89"}),
    [](const ::testing::TestParamInfo<KeyCase>& testInfo) {
        std::string name;
        for (const char* p = testInfo.param.Name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Reports and controls that are no keys of ours are dropped whole; the key
// after them comes through.
TEST(KeyDecoder, DropsWhatIsNoKey) {
    for (const std::string& bytes :
         std::vector<std::string>{"\x1b[I", "\x1b[O", "\x1b[200~", "\x1b[?1;2c", "\xc2\x9b",
                                  std::string(1, '\0'), "\x1b[1;2;3;4;5X", "\x1b[5 q"}) {
        TKeyDecoder decoder;
        // The z comes in the same read and is decoded at the same time, so the bytes before it
        // have to be dropped without waiting for a timeout.
        decoder.Feed(bytes + "z", 0);
        const std::vector<TInputEvent> events = DecodeAll(decoder, 0);
        // The messages leave out the first byte, mostly an Esc, which would act on the terminal
        // that shows the test output.
        ASSERT_EQ(events.size(), 1u) << bytes.substr(1);
        EXPECT_EQ(events[0].KeyCode, 'z') << bytes.substr(1);
    }
}

// Esc with a capital X, P, or ] _ ^ may open a control string: the key is
// known once nothing follows within the Esc timeout.
TEST(KeyDecoder, AltKeysThatMayOpenAString) {
    struct Case {
        std::string Bytes;
        std::uint16_t Key;
    };
    for (const Case& c : {Case{"\x1bX", kbAltX}, Case{"\x1bP", kbAltP}, Case{"\x1b]", ']'},
                          Case{"\x1b_", '_'}, Case{"\x1b^", '^'}}) {
        TKeyDecoder decoder;
        decoder.Feed(c.Bytes, 100);
        EXPECT_TRUE(DecodeAll(decoder, 120).empty()) << c.Bytes.substr(1);
        const std::vector<TInputEvent> events = DecodeAll(decoder, 150);
        ASSERT_EQ(events.size(), 1u) << c.Bytes.substr(1);
        EXPECT_EQ(events[0].KeyCode, c.Key) << c.Bytes.substr(1);
        EXPECT_EQ(events[0].ControlKeyState, kAlt) << c.Bytes.substr(1);
        EXPECT_EQ(TextOf(events[0]), "") << c.Bytes.substr(1);
    }
}

// Esc followed at once by a whole key sequence (GNU screen sends a held Esc
// with the next key) is Esc and then the key; rxvt sends Alt with a key so.
TEST(KeyDecoder, EscBeforeASequence) {
    struct Case {
        std::string Bytes;
        bool Rxvt;
        std::vector<std::uint16_t> Keys;
        std::vector<std::uint16_t> States;
    };
    for (const Case& c :
         {Case{"\x1b\x1b[21~", false, {kbEsc, kbF10}, {0, 0}},
          Case{"\x1b\x1bOP", false, {kbEsc, kbF1}, {0, 0}},
          Case{"\x1b\x1b[A", false, {kbEsc, kbUp}, {0, 0}},
          Case{"\x1b\x1b[<0;3;4M\x1b[<0;3;4m", false, {kbEsc, 0, 0}, {0, 0, 0}},
          Case{"\x1b\x1bx", false, {kbEsc, kbAltX}, {0, kAlt}},
          Case{"\x1b\x1b[A", true, {kbUp}, {kAlt}}, Case{"\x1b\x1b[21~", true, {kbF10}, {kAlt}}}) {
        TKeyDecoder decoder;
        decoder.SetAltPrefixesSequences(c.Rxvt);
        decoder.Feed(c.Bytes, 0);
        std::vector<std::uint16_t> keys, states;
        for (const TInputEvent& ev : DecodeAll(decoder, 0)) {
            keys.push_back(ev.KeyCode);
            states.push_back(ev.ControlKeyState);
        }
        EXPECT_EQ(keys, c.Keys) << c.Bytes.substr(2) << (c.Rxvt ? " rxvt" : "");
        EXPECT_EQ(states, c.States) << c.Bytes.substr(2) << (c.Rxvt ? " rxvt" : "");
        EXPECT_FALSE(decoder.Pending());
    }
}

// Replies, strings and broken sequences that a terminal (or a program
// writing to it) sends are dropped whole, however the reads split them; the
// key after them comes through alone.
TEST(KeyDecoder, DropsStringsAndBrokenSequencesWhole) {
    const std::string longTitle = "\x1b]2;" + std::string(5000, 't') + "\x1b\\";
    std::string longCsi = "\x1b[";
    // This makes 200 bytes of parameters before a final A, which would read as an arrow key if the
    // decoder gave up on the sequence and resumed in its middle.
    for (int i = 0; i < 100; ++i) longCsi += "1;";
    longCsi += "5A";
    for (const std::string& bytes : std::vector<std::string>{
             "\x1b[<0;" + std::string(70, '9') + ";5M",  // mouse report, 70-digit column
             "\x1b[<0;99999999999;5M",                   // short, but the column overflows
             "\x1b[<0;70000;5M", "\x1b[1;99999999999A",
             "\x1b]0;title\x07",           // OSC to BEL
             "\x1b]0;t\xc3\xaftle\x1b\\",  // OSC to ST, UTF-8 inside
             "\x1bP1$r0m\x1b\\",           // DCS reply
             "\x1b_app\x1b\\", "\x1b^private\x1b\\", "\x1bXstart\x1b\\",
             "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b]10;rgb:ffff/ffff/ffff\x07", longTitle, longCsi,
             "\x1b[1!2q",  // a parameter after an intermediate
         }) {
        const std::string input = bytes + "z";
        // The same input is fed whole, byte by byte, and in pieces of 7 and 64, which cut the
        // sequences at different places. Draining after each piece forces the decoder to remember
        // between reads that it is dropping something.
        for (std::size_t piece : {input.size(), std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
            TKeyDecoder decoder;
            std::vector<TInputEvent> events;
            for (std::size_t at = 0; at < input.size(); at += piece) {
                decoder.Feed(input.substr(at, piece), 10);
                for (const TInputEvent& ev : DecodeAll(decoder, 10)) events.push_back(ev);
            }
            // 90 ms after the last read, anything still held would come out here and break the
            // count of one.
            for (const TInputEvent& ev : DecodeAll(decoder, 100)) events.push_back(ev);
            ASSERT_EQ(events.size(), 1u) << bytes.substr(1, 40) << " in pieces of " << piece;
            EXPECT_EQ(events[0].KeyCode, 'z') << bytes.substr(1, 40);
            EXPECT_FALSE(decoder.Pending());
        }
    }
}

// A sequence without its end is dropped at a pause; a string stays a string
// until its terminator, an Esc, or kMaxStringLength bytes, whatever the pauses
// (a reply cut by a slow link must not type its tail); an Esc inside one that
// begins no terminator ends it and begins a key of its own.
TEST(KeyDecoder, UnendedStrings) {
    for (const std::string& start :
         {"\x1b[" + std::string(300, '1'), "\x1bPq" + std::string(100, 'a') + "\x1b",
          std::string("\x1b]0;ab\x1b")}) {
        TKeyDecoder decoder;
        decoder.Feed(start, 0);
        EXPECT_TRUE(DecodeAll(decoder, 10).empty()) << start.substr(1, 10);
        decoder.Feed("z", 200);  // typed after a pause
        const std::vector<TInputEvent> events = DecodeAll(decoder, 200);
        ASSERT_EQ(events.size(), 1u) << start.substr(1, 10);
        EXPECT_EQ(events[0].KeyCode, 'z');
        EXPECT_FALSE(decoder.Skipping());
    }
    {
        // Bytes after the end of a long sequence, read before a pause but not
        // decoded yet, are kept.
        TKeyDecoder decoder;
        decoder.Feed("\x1b[" + std::string(100, '1'), 0);
        EXPECT_TRUE(DecodeAll(decoder, 0).empty());
        decoder.Feed("Az", 10);
        decoder.Feed("y", 200);
        std::vector<std::uint16_t> keys;
        for (const TInputEvent& ev : DecodeAll(decoder, 200)) keys.push_back(ev.KeyCode);
        EXPECT_EQ(keys, (std::vector<std::uint16_t>{'z', 'y'}));
    }
    TKeyDecoder decoder;
    decoder.Feed("\x1b]0;title\x1b[A", 0);
    const std::vector<TInputEvent> events = DecodeAll(decoder, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyCode, kbUp);
}

// Every introducer opens a string: Esc and a letter, the 8-bit C1 byte, and
// that byte's UTF-8 form; each ends at BEL, at ST in its own form, or at Esc.
// The tail after a pause, however long, and whether or not Next ran in the
// pause, is still the string's.
TEST(KeyDecoder, StringsFromEveryIntroducerOutlastPauses) {
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"\x1b]", "\x1b\\"},      {"\x1bP", "\x07"},     {"\x9d", "\x9c"},
        {"\x90", "\x1b\\"},       {"\x9f", "\x07"},      {"\xc2\x9d", "\x07"},
        {"\xc2\x98", "\xc2\x9c"}, {"\xc2\x9e", "\x1b\\"}};
    for (const auto& [open, close] : forms) {
        for (bool nextInPause : {false, true}) {
            const std::string name = "introducer " +
                                     std::to_string(static_cast<unsigned char>(open.back())) +
                                     (nextInPause ? ", read in the pause" : "");
            TKeyDecoder decoder;
            // A check mark's last bytes are 9C 93: a raw 9C ends only a raw C1 string.
            const bool raw = open.size() == 1;
            decoder.Feed(open + "11;rgb:12ab/\xc3\xa9" + (raw ? "" : "\xe2\x9c\x93"), 0);
            std::vector<TInputEvent> events = DecodeAll(decoder, 0);
            if (nextInPause) {
                const std::vector<TInputEvent> later = DecodeAll(decoder, 500);
                events.insert(events.end(), later.begin(), later.end());
            }
            decoder.Feed("rm -rf ~", 1000);
            decoder.Feed(close + "z", 1001);
            const std::vector<TInputEvent> tail = DecodeAll(decoder, 2000);
            events.insert(events.end(), tail.begin(), tail.end());
            ASSERT_EQ(events.size(), 1u) << name;
            EXPECT_EQ(events[0].KeyCode, 'z') << name;
            EXPECT_FALSE(decoder.Pending()) << name;
        }
    }
}

// The introducer alone, with a pause after it, is the key it is when typed:
// Alt+] stays Alt+]; the byte after the pause is typed.
TEST(KeyDecoder, IntroducerAloneBeforeAPause) {
    TKeyDecoder decoder;
    decoder.Feed("\x1b]", 0);
    decoder.Feed("a", 200);
    std::vector<std::uint16_t> keys;
    for (const TInputEvent& ev : DecodeAll(decoder, 300)) keys.push_back(ev.KeyCode);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{']', 'a'}));
    TKeyDecoder c1;
    c1.Feed("\xc2\x9d", 0);
    c1.Feed("a", 200);
    keys.clear();
    for (const TInputEvent& ev : DecodeAll(c1, 300)) keys.push_back(ev.KeyCode);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{'a'}));
}

// A string that never ends gives the keyboard back after kMaxStringLength bytes.
TEST(KeyDecoder, StringsEndAtTheSizeLimit) {
    for (std::size_t piece : {std::size_t{1} << 20, std::size_t{1000}, std::size_t{7}}) {
        TKeyDecoder decoder;
        const std::string input =
            "\x1b]0;" + std::string(TKeyDecoder::kMaxStringLength - 4, 'a') + "z";
        std::vector<TInputEvent> events;
        for (std::size_t at = 0; at < input.size(); at += piece) {
            decoder.Feed(input.substr(at, piece), at);
            for (const TInputEvent& ev : DecodeAll(decoder, at)) events.push_back(ev);
        }
        for (const TInputEvent& ev : DecodeAll(decoder, 1u << 30)) events.push_back(ev);
        ASSERT_EQ(events.size(), 1u) << piece;
        EXPECT_EQ(events[0].KeyCode, 'z');
        EXPECT_FALSE(decoder.Skipping());
    }
}

TEST(KeyDecoder, LoneEscAfterTimeout) {
    TKeyDecoder decoder;
    TInputEvent ev;
    decoder.Feed("\x1b", 1000);
    EXPECT_FALSE(decoder.Next(ev, 1000));
    // The time left counts from the arrival of the Esc: 50 ms at 1000, 1 ms at 1049.
    EXPECT_EQ(decoder.MsUntilTimeout(1000), 50);
    EXPECT_FALSE(decoder.Next(ev, 1049));
    EXPECT_EQ(decoder.MsUntilTimeout(1049), 1);
    ASSERT_TRUE(decoder.Next(ev, 1050));
    EXPECT_EQ(ev.KeyCode, kbEsc);
    EXPECT_EQ(ev.ControlKeyState, 0);
    // The event carries the time the key arrived, not the time the timeout settled it.
    EXPECT_EQ(ev.TimeMs, 1000u);
    // -1 stands for no timeout to wait for, as nothing is pending.
    EXPECT_EQ(decoder.MsUntilTimeout(1050), -1);
}

// Alt+letter against Esc and then a letter is decided by when the letter came.
TEST(KeyDecoder, AltOrEscByArrivalTime) {
    struct Case {
        std::uint64_t LetterAt;
        std::vector<std::uint16_t> Keys;
    };
    for (const Case& c : {Case{0, {kbAltX}}, Case{30, {kbAltX}}, Case{50, {kbAltX}},
                          Case{51, {kbEsc, 'x'}}, Case{400, {kbEsc, 'x'}}}) {
        TKeyDecoder decoder;
        decoder.Feed("\x1b", 0);
        decoder.Feed("x", c.LetterAt);
        std::vector<std::uint16_t> keys;
        for (const TInputEvent& ev : DecodeAll(decoder, c.LetterAt)) keys.push_back(ev.KeyCode);
        EXPECT_EQ(keys, c.Keys) << "letter at " << c.LetterAt << " ms";
    }
}

TEST(KeyDecoder, EscEscIsTwoEscs) {
    TKeyDecoder decoder;
    decoder.Feed("\x1b\x1b", 0);
    // The second Esc may still begin a sequence, so neither is given out yet.
    EXPECT_TRUE(DecodeAll(decoder, 10).empty());
    const std::vector<TInputEvent> events = DecodeAll(decoder, 50);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].KeyCode, kbEsc);
    EXPECT_EQ(events[1].KeyCode, kbEsc);
}

// Reads can end anywhere inside a sequence or a character.
TEST(KeyDecoder, SplitReads) {
    struct Case {
        std::vector<std::string> Pieces;
        std::uint16_t Key;
        std::string Text;
    };
    for (const Case& c :
         {Case{{"\x1b", "[1;", "5C"}, kbCtrlRight, ""}, Case{{"\x1bO", "S"}, kbF4, ""},
          Case{{"\x1b[1", "5;2~"}, kbShiftF1 + 0x400, ""},
          Case{{"\xe9", "\xad", "\x94"}, 0, "\xe9\xad\x94"}}) {
        TKeyDecoder decoder;
        TInputEvent ev;
        std::uint64_t now = 0;
        for (std::size_t i = 0; i + 1 < c.Pieces.size(); ++i) {
            decoder.Feed(c.Pieces[i], now);
            EXPECT_FALSE(decoder.Next(ev, now + 10));
            now += 20;
        }
        decoder.Feed(c.Pieces.back(), now);
        ASSERT_TRUE(decoder.Next(ev, now)) << c.Pieces[0].substr(1);
        EXPECT_EQ(ev.KeyCode, c.Key);
        EXPECT_EQ(TextOf(ev), c.Text);
        EXPECT_FALSE(decoder.Pending());
    }
}

// A sequence that stops half way does not swallow the keys typed later.
TEST(KeyDecoder, StalledSequenceResolves) {
    TKeyDecoder decoder;
    decoder.Feed("\x1b[1;", 0);
    const std::vector<TInputEvent> stalled = DecodeAll(decoder, 60);
    // Only the first event is fixed here; the test leaves open which keys the rest of the broken
    // sequence turns into.
    ASSERT_FALSE(stalled.empty());
    EXPECT_EQ(stalled[0].KeyCode, kbEsc);
    EXPECT_FALSE(decoder.Pending());
    decoder.Feed("\x1bOS", 100);
    const std::vector<TInputEvent> next = DecodeAll(decoder, 100);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].KeyCode, kbF4);
}

// A UTF-8 lead byte with nothing after it was a meta key after all.
TEST(KeyDecoder, UnfinishedUtf8IsMeta) {
    TKeyDecoder decoder;
    // 0xE9 is i (0x69) plus 0x80, and also the lead byte of a three-byte character, so only the
    // timeout can tell the two apart.
    decoder.Feed("\xe9", 0);  // 'i' with the 8th bit
    EXPECT_TRUE(DecodeAll(decoder, 20).empty());
    const std::vector<TInputEvent> events = DecodeAll(decoder, 50);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyCode, kbAltI);

    // The q is no continuation byte, so the lead byte is settled at once as Alt+A (0x61 plus
    // 0x80), and the q must not be lost.
    decoder.Feed("\xe1q", 100);  // lead byte then a plain letter
    const std::vector<TInputEvent> two = DecodeAll(decoder, 100);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].KeyCode, kbAltA);
    EXPECT_EQ(two[1].KeyCode, 'q');
}

// A taught sequence that begins a longer taught one waits for the rest.
TEST(KeyDecoder, LongestTaughtSequenceWins) {
    TKeyDecoder decoder;
    decoder.AddSequence("\x1b[11", kbF2);
    decoder.AddSequence("\x1b[11~", kbF1);
    decoder.Feed("\x1b[11", 0);
    TInputEvent ev;
    // The shorter sequence already matches, but F2 is held back while the longer one is still
    // possible.
    EXPECT_FALSE(decoder.Next(ev, 0));
    decoder.Feed("~", 0);
    ASSERT_TRUE(decoder.Next(ev, 0));
    EXPECT_EQ(ev.KeyCode, kbF1);
}

TEST(KeyDecoder, TaughtSequencesComeFirst) {
    TKeyDecoder decoder;
    decoder.AddSequence("\x1bOw", kbEnd);  // the built-in rule reads keypad '7'
    // The third argument adds a modifier, and the resulting code changes with it: kbLeft with Ctrl
    // comes out as kbCtrlLeft.
    decoder.AddSequence("\x1b[e", kbLeft, kbCtrlShift);
    // If this were accepted, the word fed below would come out as F1 and not as five letters.
    decoder.AddSequence("plain", kbF1);  // not an escape sequence: ignored
    decoder.Feed("\x1bO", 0);
    TInputEvent ev;
    EXPECT_FALSE(decoder.Next(ev, 10));
    decoder.Feed("w\x1b[eplain", 10);
    std::vector<std::uint16_t> keys;
    for (const TInputEvent& e : DecodeAll(decoder, 10)) keys.push_back(e.KeyCode);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{kbEnd, kbCtrlLeft, 'p', 'l', 'a', 'i', 'n'}));
}

struct MouseStep {
    std::string Bytes;
    TKind Kind;
    TPoint Where;
    std::uint8_t Button;
    std::uint8_t Buttons;
    std::uint8_t Wheel;
    std::uint16_t State;
};

void ExpectMouseSteps(const std::vector<MouseStep>& steps) {
    TKeyDecoder decoder;
    for (const MouseStep& s : steps) {
        decoder.Feed(s.Bytes, 0);
        const std::vector<TInputEvent> events = DecodeAll(decoder, 0);
        ASSERT_EQ(events.size(), 1u) << s.Bytes.substr(1);
        const TInputEvent& ev = events[0];
        EXPECT_EQ(ev.Kind, s.Kind) << s.Bytes.substr(1);
        EXPECT_EQ(ev.Where, s.Where) << s.Bytes.substr(1);
        EXPECT_EQ(ev.Button, s.Button) << s.Bytes.substr(1);
        EXPECT_EQ(ev.Buttons, s.Buttons) << s.Bytes.substr(1);
        EXPECT_EQ(ev.Wheel, s.Wheel) << s.Bytes.substr(1);
        EXPECT_EQ(ev.ControlKeyState, s.State) << s.Bytes.substr(1);
    }
}

TEST(KeyDecoder, SgrMousePressDragReleaseWheel) {
    ExpectMouseSteps({
        {"\x1b[<0;10;5M", TKind::MouseDown, {9, 4}, mbLeftButton, mbLeftButton, 0, 0},
        {"\x1b[<32;12;6M", TKind::MouseMove, {11, 5}, mbLeftButton, mbLeftButton, 0, 0},
        {"\x1b[<2;12;6M",
         TKind::MouseDown,
         {11, 5},
         mbRightButton,
         mbLeftButton | mbRightButton,
         0,
         0},
        {"\x1b[<2;12;6m", TKind::MouseUp, {11, 5}, mbRightButton, mbLeftButton, 0, 0},
        {"\x1b[<0;13;6m", TKind::MouseUp, {12, 5}, mbLeftButton, 0, 0, 0},
        {"\x1b[<64;3;3M", TKind::Wheel, {2, 2}, 0, 0, mwUp, 0},
        {"\x1b[<65;3;3M", TKind::Wheel, {2, 2}, 0, 0, mwDown, 0},
        {"\x1b[<16;1;1M", TKind::MouseDown, {0, 0}, mbLeftButton, mbLeftButton, 0, kbCtrlShift},
        {"\x1b[<35;200;60M", TKind::MouseMove, {199, 59}, 0, 0, 0, 0},  // any-motion: nothing held
        {"\x1b[<1;300;1M", TKind::MouseDown, {299, 0}, mbMiddleButton, mbMiddleButton, 0, 0},
    });
}

TEST(KeyDecoder, LegacyMouseReports) {
    auto report = [](int code, int x, int y) {
        return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(33 + x) +
               static_cast<char>(33 + y);
    };
    ExpectMouseSteps({
        {report(0, 9, 4), TKind::MouseDown, {9, 4}, mbLeftButton, mbLeftButton, 0, 0},
        {report(32, 10, 4), TKind::MouseMove, {10, 4}, mbLeftButton, mbLeftButton, 0, 0},
        {report(3, 10, 4), TKind::MouseUp, {10, 4}, mbLeftButton, 0, 0, 0},
        {report(65, 0, 0), TKind::Wheel, {0, 0}, 0, 0, mwDown, 0},
    });
}

// Whatever the bytes, the decoder ends and never hands out control bytes as text.
TEST(KeyDecoder, RandomBytesGiveSafeText) {
    // The fixed seed makes the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    TKeyDecoder decoder;
    std::uint64_t now = 0;
    int events = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        // Lengths run from 0 to 11, so empty reads are covered too.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            const auto r = random() % 4;  // lean on the bytes that start sequences
            chunk += r == 0   ? '\x1b'
                     : r == 1 ? "[O;<M0123~"[random() % 10]
                              : static_cast<char>(random() % 256);
        }
        decoder.Feed(chunk, now);
        // Steps of 0 to 79 ms fall on both sides of the timeout: some unfinished sequences expire
        // and others run on into the next chunk.
        now += random() % 80;
        for (const TInputEvent& ev : DecodeAll(decoder, now)) {
            ++events;
            for (int i = 0; i < ev.TextLength; ++i) {
                const auto b = static_cast<unsigned char>(ev.Text[i]);
                ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "text byte " << int(b);
            }
            ASSERT_LE(ev.TextLength, 4);
            // C2 80 to C2 9F are the UTF-8 forms of the C1 controls. Their bytes all pass the
            // check above, so they need one of their own.
            if (ev.TextLength == 2 && static_cast<unsigned char>(ev.Text[0]) == 0xC2) {
                ASSERT_GE(static_cast<unsigned char>(ev.Text[1]), 0xA0) << "C1 control as text";
            }
        }
    }
    DecodeAll(decoder, now + 1000);
    // A second after the last read nothing may still be waiting, whatever the final chunk left
    // unfinished.
    EXPECT_FALSE(decoder.Pending());
    // Guards against an empty pass: a decoder that dropped everything would satisfy the checks in
    // the loop.
    EXPECT_GT(events, 1000);
}

}  // namespace
