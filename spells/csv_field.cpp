#include "spells/csv_field.h"

#include "spells/spell_file.h"

char QuoteChar = '"';

namespace {

// A run of quote characters reads as one.
void CollapseQuoteRuns(std::string& Field)
{
    std::size_t Kept = 0;
    for (std::size_t I = 0; I < Field.size(); ++I) {
        const bool Repeat = Field[I] == QuoteChar && Kept > 0 && Field[Kept - 1] == QuoteChar;
        if (!Repeat)
            Field[Kept++] = Field[I];
    }
    Field.resize(Kept);
}

// Splits Text at its first comma: Field gets what stands before it (appended),
// Rest what follows it, or nothing when there is no comma.
void TakeUpToComma(std::string_view Text, std::string& Field, std::string_view& Rest)
{
    const std::size_t Comma = Text.find(',');
    Field.append(Text.substr(0, Comma));
    Rest = Comma == std::string_view::npos ? std::string_view() : Text.substr(Comma + 1);
}

}  // namespace

std::size_t QuotedLength(std::string_view Text)
{
    std::size_t From = 0;
    for (;;) {
        const std::size_t Quote = Text.find(QuoteChar, From);
        if (Quote == std::string_view::npos)
            return Text.size();
        const bool Doubled = Quote + 1 < Text.size() && Text[Quote + 1] == QuoteChar;
        if (!Doubled)
            return Quote;
        if (Quote + 2 == Text.size())
            return Text.size();
        From = Quote + 2;
    }
}

bool TFieldSplitter::Next(std::string& Field)
{
    Field.clear();
    if (Rest.empty())
        return false;
    const std::size_t Start = Rest.find_first_not_of(' ');
    Rest.remove_prefix(Start == std::string_view::npos ? Rest.size() : Start);
    if (!Rest.empty() && Rest.front() == QuoteChar) {
        Rest.remove_prefix(1);
        const std::size_t Quoted = QuotedLength(Rest);
        Field.assign(Rest.substr(0, Quoted));
        std::string_view After = Rest.substr(Quoted);
        if (!After.empty())
            After.remove_prefix(1);  // the closing quote
        TakeUpToComma(After, Field, Rest);
    } else {
        TakeUpToComma(Rest, Field, Rest);
    }
    CollapseQuoteRuns(Field);
    return true;
}

std::string CsvField(std::string_view Line, int N)
{
    TFieldSplitter Splitter(Line);
    std::string Field;
    for (int Taken = 0; Taken < N; ++Taken)
        if (!Splitter.Next(Field))
            return std::string();
    return Field;
}
