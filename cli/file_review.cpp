#include "cli/file_review.h"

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
        : rules_(rules), sink_(sink), summary_(summary) {}

    // False once the sink wants no more.
    bool Look(std::string_view line, long number) {
        if (!reader_.Read(line, fields_)) {
            for (const std::string& reason : SkipReasons(line))
                if (!Tell(number, reason)) return false;
            return true;
        }
        // The same test for a repeat as the loader's: level, then the name
        // folded, through the same key.
        if (const long first = firstLines_.Earlier(fields_.Level, fields_.Name, number); first != 0)
            return Tell(number, "repeats line " + std::to_string(first) + ": level " +
                                    std::to_string(fields_.Level) + " " + Quoted(fields_.Name));
        if (!rules_.CasterLevel && !rules_.Specialty) return true;
        const TSpell spell(fields_.Level, fields_.Name, fields_.BookCode, fields_.Page,
                           fields_.Common, fields_.School);
        for (const std::string& breach : RuleBreaches(spell, rules_))
            if (!Tell(number, breach)) return false;
        return true;
    }

private:
    bool Tell(long number, std::string_view reason) {
        ++summary_.Findings;
        return sink_(number, reason);
    }

    const TCasterRules& rules_;
    const TFindingSink& sink_;
    TReviewSummary& summary_;
    TSpellLineReader reader_;
    TSpellFieldViews fields_;
    TFirstSpellLines firstLines_;
};

}  // namespace

TReviewSummary ReviewSpellFile(const TSpellFileSource& file, const TCasterRules& rules,
                               const TFindingSink& sink) {
    TLineReader lines = file.Lines();
    TReviewSummary summary;
    // The reader reads one empty line from a file without any; that is no
    // fault of the file.
    if (lines.AtEnd()) {
        summary.ReadFailed = lines.ReadFailed();
        return summary;
    }
    TReviewer reviewer(rules, sink, summary);
    std::string_view line;
    do {
        if (!lines.NextLine(line)) {
            summary.ReadFailed = true;
            break;
        }
        if (!reviewer.Look(line, ++summary.LinesRead)) {
            summary.Stopped = true;
            return summary;
        }
    } while (!lines.AtEnd());
    summary.ReadFailed = summary.ReadFailed || lines.ReadFailed();
    return summary;
}
