#pragma once
// Case folding of bytes for names that sort and match without regard to
// case: ASCII letters only, so that the order is the same in every locale
// and bytes from 0x80 up (UTF-8 or not) stay as they are.

// a-z as A-Z, every other byte as it is.
constexpr unsigned char FoldAsciiUpper(unsigned char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}
