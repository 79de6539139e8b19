#include "spells/csv_field.h"

#include "spells/spell_file.h"

char QuoteChar = '"';

namespace {

// A run of quote characters reads as one.
void CollapseQuoteRuns(std::string& Field) {
    std::size_t Kept = 0;
    for (std::size_t I = 0; I < Field.size(); ++I) {
        const bool Repeat = Field[I] == QuoteChar && Kept > 0 && Field[Kept - 1] == QuoteChar;
        if (!Repeat) Field[Kept++] = Field[I];
    }
    Field.resize(Kept);
}

}  // namespace

namespace {

// QuotedLength, also telling whether a doubled quote came before the end.
// Fields are short: plain byte loops beat library searches here.
std::size_t ScanQuoted(std::string_view Text, bool& SawPair) {
    const char Quote = QuoteChar;
    const std::size_t Size = Text.size();
    SawPair = false;
    for (std::size_t I = 0; I < Size; ++I) {
        if (Text[I] != Quote) continue;
        const bool Doubled = I + 1 < Size && Text[I + 1] == Quote;
        if (!Doubled) return I;
        SawPair = true;
        if (I + 2 == Size) return Size;
        ++I;  // past the second quote of the pair
    }
    return Size;
}

}  // namespace

std::size_t QuotedLength(std::string_view Text) {
    bool SawPair = false;
    return ScanQuoted(Text, SawPair);
}

bool TFieldSplitter::Next(std::string_view& Field, std::string& Scratch) {
    Field = std::string_view();
    if (Rest.empty()) return false;
    const char Quote = QuoteChar;  // a local copy: stores into strings cannot change it
    const char* At = Rest.data();
    const char* const End = At + Rest.size();
    while (At != End && *At == ' ') ++At;
    std::string_view Quoted;  // the text inside the quotes, when quoted
    bool HasQuote = false;
    const bool IsQuoted = At != End && *At == Quote;
    if (IsQuoted) {
        ++At;
        Quoted = std::string_view(
            At, ScanQuoted(std::string_view(At, static_cast<std::size_t>(End - At)), HasQuote));
        At += Quoted.size();
        if (At != End) ++At;  // the closing quote
    }
    // Up to the separating comma; what stands after a closing quote joins the field.
    const char* Comma = At;
    for (; Comma != End && *Comma != ','; ++Comma) HasQuote = HasQuote || *Comma == Quote;
    const std::string_view After(At, static_cast<std::size_t>(Comma - At));
    Rest = Comma == End ? std::string_view()
                        : std::string_view(Comma + 1, static_cast<std::size_t>(End - Comma - 1));

    if (!HasQuote && (!IsQuoted || After.empty())) {
        Field = IsQuoted ? Quoted : After;
        return true;
    }
    Scratch.assign(Quoted);
    Scratch.append(After);
    CollapseQuoteRuns(Scratch);
    Field = Scratch;
    return true;
}

bool TFieldSplitter::Next(std::string& Field) {
    std::string_view View;
    const bool Taken = Next(View, Field);
    if (View.data() != Field.data()) Field.assign(View);
    return Taken;
}

std::string CsvField(std::string_view Line, int N) {
    TFieldSplitter Splitter(Line);
    std::string Field;
    for (int Taken = 0; Taken < N; ++Taken)
        if (!Splitter.Next(Field)) return std::string();
    return Field;
}
