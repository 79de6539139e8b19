/*
 * Turns spell-file bytes into a sorted list of spells without duplicates. ReferenceLoad cuts the
 * bytes into lines, takes each field by splitting its line again, drops lines without a usable
 * level and name, and sorts what is left. Malformed input raises no error: a field that is absent
 * comes back empty and a bad number comes back as 0.
 */
#include "fuzz/reference_reader.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::size_t MaxLine = 255;
constexpr char Quote = '"';

std::string Folded(std::string_view Name) {
    std::string Key(Name);
    for (char& C : Key)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return Key;
}

// A spell keeps its texts as zero-terminated strings.
std::string UpToZero(std::string Text) {
    const std::size_t Zero = Text.find('\0');
    if (Zero != std::string::npos) Text.resize(Zero);
    return Text;
}

void CollapseQuotePairs(std::string& Field) {
    // Searching again from the start after each erase shrinks longer runs too: four quotes in a
    // row end as one, not two.
    for (std::size_t Pair = Field.find("\"\""); Pair != std::string::npos;
         Pair = Field.find("\"\""))
        Field.erase(Pair, 1);
}

}  // namespace

std::vector<std::string> ReferenceLines(std::string_view Bytes) {
    const std::size_t Eof = Bytes.find('\x1a');
    if (Eof != std::string_view::npos) Bytes = Bytes.substr(0, Eof);
    std::vector<std::string> Lines;
    std::size_t At = 0;
    // The body runs once even for empty input, which gives one empty line; a CR LF at the very end
    // adds no further line.
    do {
        const std::size_t Return = Bytes.find('\r', At);
        const std::size_t End = Return == std::string_view::npos ? Bytes.size() : Return;
        Lines.emplace_back(Bytes.substr(At, std::min(End - At, MaxLine)));
        At = End;
        if (At < Bytes.size()) ++At;  // the carriage return
        if (Return != std::string_view::npos && At < Bytes.size() && Bytes[At] == '\n') ++At;
    } while (At < Bytes.size());
    return Lines;
}

// Gives the index of the closing quote, stepping over doubled ones: for a""b"c it is 4. Without a
// closing quote it gives the whole length.
std::size_t ReferenceQuotedLength(std::string_view Text) {
    std::size_t P = 0;
    for (;;) {
        P = Text.find(Quote, P);
        if (P == std::string_view::npos) return Text.size();
        if (P + 1 < Text.size() && Text[P + 1] == Quote) {
            if (P + 2 == Text.size()) return Text.size();
            P += 2;
            continue;
        }
        return P;
    }
}

std::string ReferenceCsvField(std::string_view Line, int N) {
    std::string Rest(Line);
    std::string Field;
    int Taken = 0;
    while (Taken < N && !Rest.empty()) {
        const std::size_t Start = Rest.find_first_not_of(' ');
        Rest.erase(0, Start == std::string::npos ? Rest.size() : Start);
        std::size_t SearchFrom = 0;
        if (!Rest.empty() && Rest[0] == Quote) {
            Rest.erase(0, 1);
            const std::size_t K = ReferenceQuotedLength(Rest);
            if (K < Rest.size() && Rest[K] == Quote) Rest.erase(K, 1);
            // The comma is looked for from the closing quote's place on, so commas inside the
            // quotes stay in the field: "a,b",c gives a,b.
            SearchFrom = K;
        }
        const std::size_t Comma = Rest.find(',', SearchFrom);
        if (Comma == std::string::npos) {
            Field = Rest;
            Rest.clear();
        } else {
            Field = Rest.substr(0, Comma);
            Rest.erase(0, Comma + 1);
        }
        CollapseQuotePairs(Field);
        ++Taken;
    }
    // When the line runs out before field N, Field still holds an earlier field, which must not be
    // returned as the answer.
    return Taken == N ? Field : std::string();
}

std::int16_t ReferenceNumber(std::string_view Text) {
    const std::size_t Start = Text.find_first_not_of(' ');
    Text.remove_prefix(Start == std::string_view::npos ? Text.size() : Start);
    long Sign = 1;
    if (!Text.empty() && (Text[0] == '+' || Text[0] == '-')) {
        Sign = Text[0] == '-' ? -1 : 1;
        Text.remove_prefix(1);
    }
    int Base = 10;
    if (!Text.empty() && Text[0] == '$') {
        Base = 16;
        Text.remove_prefix(1);
    }
    if (Text.empty()) return 0;
    long Value = 0;
    for (const char C : Text) {
        int Digit;
        if (C >= '0' && C <= '9')
            Digit = C - '0';
        else if (Base == 16 && C >= 'a' && C <= 'f')
            Digit = C - 'a' + 10;
        else if (Base == 16 && C >= 'A' && C <= 'F')
            Digit = C - 'A' + 10;
        else
            return 0;
        // The cap keeps long digit strings from overflowing; later digits cannot bring the value
        // back into range, so the result is still 0.
        Value = std::min(Value * Base + Digit, 100000L);  // far enough past the range
    }
    Value *= Sign;
    return Value < -32768 || Value > 32767 ? 0 : static_cast<std::int16_t>(Value);
}

std::vector<TReferenceSpell> ReferenceLoad(std::string_view Bytes) {
    std::vector<TReferenceSpell> Spells;
    std::set<std::pair<int, std::string>> Keys;
    for (const std::string& Line : ReferenceLines(Bytes)) {
        TReferenceSpell S;
        S.Level = ReferenceNumber(ReferenceCsvField(Line, 1));
        S.Name = UpToZero(ReferenceCsvField(Line, 2));
        // The name must sort after a single space, so an empty name, a lone space or a name
        // starting with a control character drops the line.
        if (S.Level < 1 || S.Level > 9 || !(S.Name > std::string(" "))) continue;
        const std::string Code = ReferenceCsvField(Line, 3);
        S.BookCode = Code.empty() ? ' ' : Code[0];
        S.Page = ReferenceNumber(ReferenceCsvField(Line, 4));
        const std::string Common = ReferenceCsvField(Line, 5);
        S.Common = Common.empty() ? ' ' : Common[0];
        S.School = UpToZero(ReferenceCsvField(Line, 6));
        // Two spells are the same when level and folded name match; the same name at another level
        // is kept.
        if (!Keys.emplace(S.Level, Folded(S.Name)).second) continue;
        Spells.push_back(std::move(S));
    }
    std::sort(Spells.begin(), Spells.end(), [](const TReferenceSpell& A, const TReferenceSpell& B) {
        if (A.Level != B.Level) return A.Level < B.Level;
        return Folded(A.Name) < Folded(B.Name);
    });
    return Spells;
}
