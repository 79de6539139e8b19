/*
 * Rewrites text so that a terminal shows control bytes instead of obeying them. Escape does the
 * work for all three public functions: it copies runs of plain ASCII, then has DecodeUtf8 judge
 * the next character and either escapes or copies it. EscapedLines cuts the text at line feeds
 * first, so that the line ends themselves escape this treatment.
 */
#include "text/escape.h"

#include "text/utf8.h"

namespace {

// The high half of the byte picks the first digit and the low half the second: 0x1B gives \x1b.
void AppendEscape(std::string& result, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    result += "\\x";
    result += kHex[byte >> 4];
    result += kHex[byte & 15];
}

void AppendAscii(std::string& result, unsigned char byte, bool quoteToo) {
    if (byte == '\\' || (quoteToo && byte == '"')) {
        result += '\\';
        result += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
        AppendEscape(result, byte);
    } else {
        result += static_cast<char>(byte);
    }
}

// C1 controls count raw (0x9b is CSI on an 8-bit terminal) and UTF-8
// encoded (U+0080 to U+009F). The backslash and, when quoteToo, the double
// quote are escaped with a backslash.
std::string Escape(std::string_view text, bool quoteToo) {
    std::string result;
    result.reserve(text.size());
    // Must turn away every byte AppendAscii would change, since a run is copied without another
    // look.
    const auto plain = [quoteToo](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F && byte != '\\' && (!quoteToo || byte != '"');
    };
    std::size_t at = 0;
    while (at < text.size()) {
        // Printable ASCII, most of any text, goes as it is a run at a time.
        std::size_t runEnd = at;
        while (runEnd < text.size() && plain(text[runEnd])) ++runEnd;
        result.append(text.substr(at, runEnd - at));
        at = runEnd;
        if (at == text.size()) break;
        const TUtf8Char ch = DecodeUtf8(text, at);
        const auto length = static_cast<std::size_t>(ch.Length);
        if (ch.Valid && ch.Cp < 0x80) {
            AppendAscii(result, static_cast<unsigned char>(ch.Cp), quoteToo);
        } else if (!ch.Valid || ch.Cp <= 0x9F) {
            // Each byte gets its own escape: U+009B, stored as C2 9B, becomes \xc2\x9b.
            for (std::size_t i = 0; i < length; ++i)
                AppendEscape(result, static_cast<unsigned char>(text[at + i]));
        } else {
            result.append(text.substr(at, length));
        }
        // The length is at least 1, even for an invalid byte, so the loop moves on.
        at += length;
    }
    return result;
}

}  // namespace

std::string Quoted(std::string_view text) { return "\"" + Escape(text, true) + "\""; }

std::string Escaped(std::string_view text) { return Escape(text, false); }

std::string EscapedLines(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t lineFeed = text.find('\n');
        std::string_view line = text.substr(0, lineFeed);
        std::string_view end;
        if (lineFeed != std::string_view::npos) {
            // Only the carriage return directly before the line feed belongs to the line end; any
            // other stays in the line and comes out as \x0d.
            const bool crlf = line.ends_with('\r');
            if (crlf) line.remove_suffix(1);
            // For "ab\r\n" the line is now 2 bytes long, so the end is the 2 bytes from index 2.
            end = text.substr(line.size(), crlf ? 2 : 1);
        }
        result += Escape(line, false);
        result += end;
        text.remove_prefix(line.size() + end.size());
    }
    return result;
}
