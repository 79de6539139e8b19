/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 takes the expected length from the lead
 * byte, then checks each following byte, falling back to the single lead byte on any mismatch.
 */
#include "text/utf8.h"

int Utf8SequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 could begin only overlong forms, so they count as single bytes.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

TUtf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The answer for ASCII, which is valid, and for every failure below, which is not.
    const TUtf8Char alone = {lead, 1, lead < 0x80};
    const int length = Utf8SequenceLength(lead);
    if (length == 1 || at + static_cast<std::size_t>(length) > text.size()) return alone;
    // The second byte's range shuts out overlong forms (after 0xE0 and
    // 0xF0), surrogates (after 0xED) and code points past U+10FFFF (0xF4).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF4) high = 0x8F;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if (byte < low || byte > high) return alone;
        // Only the second byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (byte & 0x3F);
    }
    return {cp, length, true};
}

// Picks the shortest form: U+20AC gives E2 82 AC.
std::string EncodeUtf8(char32_t cp) {
    std::string bytes;
    if (cp < 0x80) {
        bytes += static_cast<char>(cp);
    } else if (cp < 0x800) {
        bytes += static_cast<char>(0xC0 | (cp >> 6));
        bytes += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        bytes += static_cast<char>(0xE0 | (cp >> 12));
        bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (cp >> 18));
        bytes += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return bytes;
}
