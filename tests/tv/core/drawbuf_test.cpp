#include "tv/core/drawbuf.h"

#include <gtest/gtest.h>

TEST(DrawBuffer, CStrTogglesAttributesAndKeepsTextSafe) {
    TDrawBuffer b;
    int n = b.MoveCStr(1, "~A~dd\x1B", 0x4F1E);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(b[1].Ch, U'A');
    EXPECT_EQ(b[1].Attr, 0x4F);
    EXPECT_EQ(b[2].Attr, 0x1E);
    EXPECT_EQ(b[4].Ch, U'←');
    b.MoveChar(0, U'\n', 0, 1);  // a control character never lands in a cell
    EXPECT_EQ(b[0].Ch, U'◙');
    b.MoveStr(0, "\xE6\x9C\xA8", 0x07, 1);  // half a wide character does not fit
    EXPECT_EQ(b[0].Ch, U' ');
}
