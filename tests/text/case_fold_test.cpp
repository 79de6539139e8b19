#include "text/case_fold.h"

#include <gtest/gtest.h>

// Only a-z move, so the letters' neighbours, the other half of the ASCII
// table and every byte from 0x80 up sort where their values put them.
TEST(CaseFold, FoldsTheLowerCaseAsciiLettersAndNothingElse) {
    EXPECT_EQ(FoldAsciiUpper('a'), 'A');
    EXPECT_EQ(FoldAsciiUpper('m'), 'M');
    EXPECT_EQ(FoldAsciiUpper('z'), 'Z');
    for (unsigned char byte : {'A', 'Z', '`', '{', '@', '[', '_', '0', ' '})
        EXPECT_EQ(FoldAsciiUpper(byte), byte) << byte;
    for (int byte = 0x80; byte < 0x100; ++byte)
        EXPECT_EQ(FoldAsciiUpper(static_cast<unsigned char>(byte)), byte) << byte;
}
