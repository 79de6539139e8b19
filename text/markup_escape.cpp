#include "text/markup_escape.h"

#include "text/utf8.h"

namespace {

// Characters HTML does not allow in a document's text.
bool IsForbiddenInHtml(char32_t cp) {
    if (cp == '\t' || cp == '\n' || cp == '\r') return false;
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Calls Append(cp, bytes) for each character of Text, with U+FFFD for a
// byte that is not well-formed.
template <typename TAppend>
void ForEachCharacter(std::string_view text, TAppend&& append) {
    for (std::size_t at = 0; at < text.size();) {
        const TUtf8Char ch = DecodeUtf8(text, at);
        const auto length = static_cast<std::size_t>(ch.Length);
        if (ch.Valid)
            append(ch.Cp, text.substr(at, length));
        else
            append(char32_t{0xFFFD}, kReplacementCharacter);
        at += length;
    }
}

// The character reference of the three characters that begin markup in
// both HTML and Markdown; nullptr for any other.
const char* MarkupReference(char32_t cp) {
    switch (cp) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return nullptr;
    }
}

}  // namespace

std::string WellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](char32_t, std::string_view bytes) { out += bytes; });
    return out;
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](char32_t cp, std::string_view bytes) {
        if (const char* reference = MarkupReference(cp)) {
            out += reference;
            return;
        }
        switch (cp) {
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += IsForbiddenInHtml(cp) ? kReplacementCharacter : bytes;
        }
    });
    return out;
}

std::string EscapeMarkdownCell(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](char32_t cp, std::string_view bytes) {
        // Inline HTML and references are all that the angle brackets and the
        // ampersand could begin; quotes mean nothing in a cell.
        if (const char* reference = MarkupReference(cp)) {
            out += reference;
            return;
        }
        switch (cp) {
            case '\\':
            case '`':
            case '*':
            case '_':
            case '[':
            case ']':
            case '|':
                out += '\\';
                out += bytes;
                break;
            // Not in Python-Markdown's escapable set: a reference reads the
            // same everywhere.
            case '~':
                out += "&#126;";
                break;
            case '\n':
            case '\r':
                out += ' ';
                break;
            default:
                out += IsForbiddenInHtml(cp) ? kReplacementCharacter : bytes;
        }
    });
    return out;
}
