#include "cli/file_review.h"

#include <cstring>
#include <vector>

#include "cli/arguments.h"
#include "cli/line_problems.h"
#include "spells/line_reader.h"
#include "spells/spell_file_source.h"
#include "spells/spell_key.h"
#include "spells/spell_line.h"

namespace {

class TReviewer {
public:
    TReviewer(const TCasterRules& rules, const TFindingSink& sink, TReviewSummary& summary)
        : Rules(rules), Sink(sink), Summary(summary) {}

    // False once the sink wants no more.
    bool Look(std::string_view Line, long Number) {
        if (std::memchr(Line.data(), '\n', Line.size()) != nullptr) {
            for (const std::string& Warning : LineWarnings(Line))
                if (!Tell(Number, Warning)) return false;
        }
        if (!Reader.Read(Line, Fields)) {
            for (const std::string& Reason : SkipReasons(Line))
                if (!Tell(Number, Reason)) return false;
            return true;
        }
        // The same test for a repeat as the loader's: level, then the name
        // folded, through the same key.
        if (const long First = FirstLines.Earlier(Fields.Level, Fields.Name, Number); First != 0)
            return Tell(Number, "repeats line " + std::to_string(First) + ": level " +
                                    std::to_string(Fields.Level) + " " + Quoted(Fields.Name));
        if (!Rules.CasterLevel && !Rules.Specialty) return true;
        const TSpell Spell(Fields.Level, Fields.Name, Fields.BookCode, Fields.Page, Fields.Common,
                           Fields.School);
        for (const std::string& Breach : RuleBreaches(Spell, Rules))
            if (!Tell(Number, Breach)) return false;
        return true;
    }

private:
    bool Tell(long Number, std::string_view Reason) {
        ++Summary.Findings;
        return Sink(Number, Reason);
    }

    const TCasterRules& Rules;
    const TFindingSink& Sink;
    TReviewSummary& Summary;
    TSpellLineReader Reader;
    TSpellFieldViews Fields;
    TFirstSpellLines FirstLines;
};

}  // namespace

TReviewSummary ReviewSpellFile(const TSpellFileSource& File, const TCasterRules& Rules,
                               const TFindingSink& Sink) {
    TLineReader Lines = File.Lines();
    TReviewSummary Summary;
    // The reader reads one empty line from a file without any; that is no
    // fault of the file.
    if (Lines.AtEnd()) {
        Summary.ReadFailed = Lines.ReadFailed();
        return Summary;
    }
    TReviewer Reviewer(Rules, Sink, Summary);
    std::string_view Line;
    do {
        if (!Lines.NextLine(Line)) {
            Summary.ReadFailed = true;
            break;
        }
        if (!Reviewer.Look(Line, ++Summary.LinesRead)) {
            Summary.Stopped = true;
            return Summary;
        }
    } while (!Lines.AtEnd());
    Summary.ReadFailed = Summary.ReadFailed || Lines.ReadFailed();
    return Summary;
}
