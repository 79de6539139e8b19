#include "cli/file_review.h"

#include <vector>

#include "cli/arguments.h"
#include "cli/line_problems.h"
#include "spells/book_file.h"
#include "spells/line_reader.h"
#include "spells/spell_file_source.h"
#include "spells/spell_key.h"
#include "spells/spell_line.h"

namespace {

// The longest name the repeat lookup takes; a spell's name is shorter still.
constexpr std::size_t kMaxSpellNameBytes = 255;

class TReviewer {
public:
    TReviewer(const TCasterRules& rules, const TFindingSink& sink, TReviewSummary& summary)
        : rules_(rules), sink_(sink), summary_(summary) {}

    // False once the sink wants no more.
    bool Look(std::string_view line, long number) {
        if (header_.Take(line, number)) return LookAtHeader(number);
        if (header_.CutShort() && header_.ProblemLine() == number &&
            !Tell(number, "the book header ends before this line, incomplete"))
            return false;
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

    // After the last line: a header the file ended inside, and memorised
    // entries that name no spell of the book (known only once all are read).
    bool Finish(long lines) {
        header_.Finish(lines);
        if (header_.CutShort() && header_.ProblemLine() == lines + 1)
            return Tell(lines, "the book header ends with the file, incomplete");
        if (header_.State() != TBookHeaderState::Good) return true;
        const std::vector<TMemorisedEntry>& entries = header_.Header().Memorised;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TMemorisedEntry& entry = entries[i];
            // The lookup keeps the name as a spell too: no line comes after.
            const bool held = entry.Name.size() <= kMaxSpellNameBytes &&
                              entry.Name.find('\0') == std::string::npos &&
                              firstLines_.Earlier(entry.Level, entry.Name, lines + 1) != 0;
            if (!held && !Tell(header_.MemorisedLines()[i],
                               "memorised spell not in the book: level " +
                                   std::to_string(entry.Level) + " " + Quoted(entry.Name)))
                return false;
        }
        return true;
    }

private:
    // A book file's header lines are no spells the reader skipped; only a
    // line that spoils the header is a finding.
    bool LookAtHeader(long number) {
        if (header_.State() == TBookHeaderState::Newer && number == 1)
            return Tell(number, "book format " + std::to_string(header_.Version()) +
                                    ", later than this program reads (format " +
                                    std::to_string(kBookFormatVersion) + ")");
        if (header_.State() == TBookHeaderState::Damaged && header_.ProblemLine() == number)
            return Tell(number, "book header line cannot be read");
        return true;
    }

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
    TBookHeaderReader header_;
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
    if (!summary.ReadFailed && !reviewer.Finish(summary.LinesRead)) summary.Stopped = true;
    return summary;
}
