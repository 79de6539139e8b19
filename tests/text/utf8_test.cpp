#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

// Each way a byte can begin no character, beside the boundaries of each
// length that do: a decoder that lets one through hands a terminal an
// overlong slash, a lone surrogate or a C1 control in disguise.
TEST(Utf8, DecodesWellFormedSequencesAndTakesAnyOtherByteAlone) {
    struct Case {
        std::string Bytes;
        std::size_t At;
        char32_t Cp;
        int Length;
        bool Valid;
    } cases[] = {
        {"A", 0, U'A', 1, true},
        {std::string(1, '\0'), 0, 0, 1, true},
        {"\x7F", 0, 0x7F, 1, true},
        {"\xC2\x80", 0, 0x80, 2, true},
        {"\xC3\xA9", 0, U'é', 2, true},
        {"\xDF\xBF", 0, 0x7FF, 2, true},
        {"\xE0\xA0\x80", 0, 0x800, 3, true},
        {"\xED\x9F\xBF", 0, 0xD7FF, 3, true},
        {"\xEE\x80\x80", 0, 0xE000, 3, true},
        {"\xEF\xBF\xBF", 0, 0xFFFF, 3, true},
        {"\xF0\x90\x80\x80", 0, 0x10000, 4, true},
        {"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4, true},
        {"Caf\xC3\xA9", 3, U'é', 2, true},     // at an offset
        {"\xE6\x9C\xA8z", 0, U'木', 3, true},  // bytes after it are not its own
        {"\x80", 0, 0x80, 1, false},           // a stray continuation byte
        {"\xBF\xBF", 0, 0xBF, 1, false},
        {"\xC0\xAF", 0, 0xC0, 1, false},  // overlong '/'
        {"\xC1\xBF", 0, 0xC1, 1, false},
        {"\xE0\x9F\xBF", 0, 0xE0, 1, false},      // overlong three bytes
        {"\xF0\x8F\xBF\xBF", 0, 0xF0, 1, false},  // overlong four bytes
        {"\xED\xA0\x80", 0, 0xED, 1, false},      // a surrogate
        {"\xED\xBF\xBF", 0, 0xED, 1, false},
        {"\xF4\x90\x80\x80", 0, 0xF4, 1, false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0xF5, 1, false},
        {"\xFF", 0, 0xFF, 1, false},
        {"\xE2\x82", 0, 0xE2, 1, false},          // cut short by the end
        {"ab\xF0\x9F\x90", 2, 0xF0, 1, false},    // cut short at an offset
        {"\xE2\x28\xA1", 0, 0xE2, 1, false},      // a plain byte inside
        {"\xF0\x9F\x90\x41", 0, 0xF0, 1, false},  // in the last place
        {"\xC3\xC3\xA9", 0, 0xC3, 1, false},      // a lead where a continuation belongs
    };
    for (const Case& c : cases) {
        const TUtf8Char got = DecodeUtf8(c.Bytes, c.At);
        SCOPED_TRACE(testing::PrintToString(c.Bytes) + " at " + std::to_string(c.At));
        EXPECT_EQ(got.Cp, c.Cp);
        EXPECT_EQ(got.Length, c.Length);
        EXPECT_EQ(got.Valid, c.Valid);
    }
}

// Every scalar value goes out and comes back as itself, in the shortest
// form; every lead byte announces the length its characters have.
TEST(Utf8, EveryScalarValueRoundTrips) {
    EXPECT_EQ(EncodeUtf8(U'■'), "\xE2\x96\xA0");
    EXPECT_EQ(EncodeUtf8(U'🐉'), "\xF0\x9F\x90\x89");
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp == 0xD800) cp = 0xE000;  // surrogates are no scalar values
        const std::string bytes = EncodeUtf8(cp);
        const int length = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        const TUtf8Char back = DecodeUtf8(bytes, 0);
        ASSERT_EQ(static_cast<int>(bytes.size()), length) << std::hex << static_cast<unsigned>(cp);
        ASSERT_TRUE(back.Valid && back.Cp == cp && back.Length == length)
            << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(Utf8SequenceLength(static_cast<unsigned char>(bytes[0])), length)
            << std::hex << static_cast<unsigned>(cp);
        for (std::size_t i = 1; i < bytes.size(); ++i)
            ASSERT_TRUE(IsUtf8Continuation(static_cast<unsigned char>(bytes[i])))
                << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(Utf8, BytesThatBeginNoSequenceAnnounceOneByte) {
    for (unsigned char byte : {0x00, 0x41, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF}) {
        EXPECT_EQ(Utf8SequenceLength(byte), 1) << int(byte);
        EXPECT_EQ(IsUtf8Continuation(byte), byte >= 0x80 && byte <= 0xBF) << int(byte);
    }
}
