#include "spells/csv_field.h"

#include "spells/spell_file.h"

char QuoteChar = '"';

namespace {

// A run of quote characters reads as one.
void CollapseQuoteRuns(std::string& field) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool repeat = field[i] == QuoteChar && kept > 0 && field[kept - 1] == QuoteChar;
        if (!repeat) field[kept++] = field[i];
    }
    field.resize(kept);
}

}  // namespace

namespace {

// QuotedLength, also telling whether a doubled quote came before the end.
// Fields are short: plain byte loops beat library searches here.
std::size_t ScanQuoted(std::string_view text, bool& sawPair) {
    const char quote = QuoteChar;
    const std::size_t size = text.size();
    sawPair = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != quote) continue;
        const bool doubled = i + 1 < size && text[i + 1] == quote;
        if (!doubled) return i;
        sawPair = true;
        if (i + 2 == size) return size;
        ++i;  // past the second quote of the pair
    }
    return size;
}

}  // namespace

std::size_t QuotedLength(std::string_view text) {
    bool sawPair = false;
    return ScanQuoted(text, sawPair);
}

bool TFieldSplitter::Next(std::string_view& field, std::string& scratch) {
    field = std::string_view();
    if (rest_.empty()) return false;
    const char quote = QuoteChar;  // a local copy: stores into strings cannot change it
    const char* at = rest_.data();
    const char* const end = at + rest_.size();
    while (at != end && *at == ' ') ++at;
    std::string_view quoted;  // the text inside the quotes, when quoted
    bool hasQuote = false;
    const bool isQuoted = at != end && *at == quote;
    if (isQuoted) {
        ++at;
        quoted = std::string_view(
            at, ScanQuoted(std::string_view(at, static_cast<std::size_t>(end - at)), hasQuote));
        at += quoted.size();
        if (at != end) ++at;  // the closing quote
    }
    // Up to the separating comma; what stands after a closing quote joins the field.
    const char* comma = at;
    for (; comma != end && *comma != ','; ++comma) hasQuote = hasQuote || *comma == quote;
    const std::string_view after(at, static_cast<std::size_t>(comma - at));
    rest_ = comma == end ? std::string_view()
                         : std::string_view(comma + 1, static_cast<std::size_t>(end - comma - 1));

    if (!hasQuote && (!isQuoted || after.empty())) {
        field = isQuoted ? quoted : after;
        return true;
    }
    scratch.assign(quoted);
    scratch.append(after);
    CollapseQuoteRuns(scratch);
    field = scratch;
    return true;
}

bool TFieldSplitter::Next(std::string& field) {
    std::string_view view;
    const bool taken = Next(view, field);
    if (view.data() != field.data()) field.assign(view);
    return taken;
}

std::string CsvField(std::string_view line, int n) {
    TFieldSplitter splitter(line);
    std::string field;
    for (int taken = 0; taken < n; ++taken)
        if (!splitter.Next(field)) return std::string();
    return field;
}

void AppendQuoted(std::string& line, std::string_view text) {
    line += '"';
    for (const char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}
