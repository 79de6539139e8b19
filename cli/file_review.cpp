#include "cli/file_review.h"

#include <atomic>
#include <climits>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "cli/arguments.h"
#include "cli/line_problems.h"
#include "spells/book_file.h"
#include "spells/file_parts.h"
#include "spells/line_reader.h"
#include "spells/list_order_watch.h"
#include "spells/load_in_parts.h"
#include "spells/parallel.h"
#include "spells/repeated_lines.h"
#include "spells/spell_file_source.h"
#include "spells/spell_key.h"
#include "spells/spell_line.h"

namespace {

// The longest name the repeat lookup takes; a spell's name is shorter still.
constexpr std::size_t kMaxSpellNameBytes = 255;

// Where the reviewer learns whether a spell repeats an earlier line: the
// line of the first, or 0.
using TEarlierLine = std::function<long(const TSpellFieldViews& fields, long number)>;

class TReviewer {
public:
    TReviewer(const TCasterRules& rules, const TFindingSink& sink, TReviewSummary& summary)
        : rules_(rules), sink_(sink), summary_(summary) {}

    bool WantsEverySpell() const { return rules_.CasterLevel || rules_.Specialty; }

    // False once the sink wants no more.
    // Lines come in file order from line 1, or, for a file in which every
    // line gave a spell (so no book header), only those that may hold a
    // finding.
    bool Look(std::string_view line, long number, const TEarlierLine& earlier) {
        if (header_.Take(line, number)) return LookAtHeader(number);
        if (header_.CutShort() && header_.ProblemLine() == number &&
            !Tell(number, "the book header ends before this line, incomplete"))
            return false;
        if (!reader_.Read(line, fields_)) {
            for (const std::string& reason : SkipReasons(line))
                if (!Tell(number, reason)) return false;
            return true;
        }
        // The header comes first: its memorised entries are known by now.
        if (!header_.Header().Memorised.empty())
            bookSpells_.Earlier(fields_.Level, fields_.Name, number);
        if (const long first = earlier(fields_, number); first != 0)
            return Tell(number, "repeats line " + std::to_string(first) + ": level " +
                                    std::to_string(fields_.Level) + " " + Quoted(fields_.Name));
        if (!WantsEverySpell()) return true;
        const std::unique_ptr<TSpell> spell =
            TSpell::Make(fields_.Level, fields_.Name, fields_.BookCode, fields_.Page,
                         fields_.Common, fields_.School);
        for (const std::string& breach : RuleBreaches(*spell, rules_))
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
                              bookSpells_.Earlier(entry.Level, entry.Name, lines + 1) != 0;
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
    TBookHeaderReader header_;
    TFirstSpellLines bookSpells_;  // only while the header names memorised spells
};

// The end of a review that read every line it meant to.
void FinishReview(TReviewer& reviewer, TReviewSummary& summary) {
    if (!summary.Stopped && !summary.ReadFailed && !reviewer.Finish(summary.LinesRead))
        summary.Stopped = true;
}

// Every line of Lines, counted from 1, given to Look until it gives false
// (Stopped) or a read fails; at most Most lines.
template <typename TLook>
void ForEachLine(TLineReader& lines, TReviewSummary& summary, long most, TLook&& look) {
    std::string_view line;
    // The reader reads one empty line from a file without any; that is no
    // fault of the file.
    while (summary.LinesRead < most && !lines.AtEnd()) {
        if (!lines.NextLine(line)) {
            summary.ReadFailed = true;
            return;
        }
        if (!look(line, ++summary.LinesRead)) {
            summary.Stopped = true;
            return;
        }
    }
    summary.ReadFailed = summary.ReadFailed || lines.ReadFailed();
}

// One pass, each finding told as its line is read: for a pipe, whose
// reader may be waiting for them. The same test for a repeat as the
// loader's (level, then the name folded, through the same key), asked of a
// table of every spell so far.
TReviewSummary ReviewAsRead(const TSpellFileSource& file, const TCasterRules& rules,
                            const TFindingSink& sink) {
    TLineReader lines = file.Lines();
    TReviewSummary summary;
    TReviewer reviewer(rules, sink, summary);
    TFirstSpellLines firstLines;
    const TEarlierLine earlier = [&](const TSpellFieldViews& fields, long number) {
        return firstLines.Earlier(fields.Level, fields.Name, number);
    };
    ForEachLine(lines, summary, LONG_MAX, [&](std::string_view line, long number) {
        return reviewer.Look(line, number, earlier);
    });
    FinishReview(reviewer, summary);
    return summary;
}

// What the first of two passes over a file learnt: the repeats (found by
// one sort, as the loader finds them), and whether any line gave no spell.
struct TFirstPass {
    std::vector<TRepeatedLines::TRepeat> Repeats;
    bool AnyNoSpell = false;
    TReviewSummary Summary;
};

// One part of a large file, read for its repeats on a thread of its own,
// its lines counted from 1.
struct TPartPass {
    TRepeatedLines Repeated;
    TPartLines Read;
    bool AnyNoSpell = false;
    bool Fits = true;
};

// The first pass over a large regular file, in parts on every core;
// nothing when it is not worth it, or when the file turns out Repetitive
// (TRepeatedLines::Repetitive).
std::optional<TFirstPass> ReadForRepeatsInParts(const TSpellFileSource& file, bool& repetitive) {
    const unsigned threads = WorkerThreads();
    const std::vector<TFilePart> where = CutIntoParts(file, threads, kLeastPartBytes);
    if (where.empty()) return std::nullopt;
    std::vector<std::unique_ptr<TPartPass>> parts;
    std::vector<TRepeatedLines*> partsRepeated;
    std::vector<std::size_t> partBytes;
    for (const TFilePart& each : where) {
        parts.push_back(std::make_unique<TPartPass>());
        partsRepeated.push_back(&parts.back()->Repeated);
        partBytes.push_back(static_cast<std::size_t>(each.End - each.Begin));
    }
    TRepeatedLines repeated;
    repeated.ShareNames(partsRepeated, partBytes);
    std::vector<std::exception_ptr> thrown(where.size());
    std::atomic<bool> anyRepetitive{false};
    RunInParallel(where.size(), threads, [&](std::size_t at) {
        TPartPass& part = *parts[at];
        try {
            part.Repeated.Expect(static_cast<std::size_t>(where[at].End - where[at].Begin));
            TSpellLineReader reader;
            TSpellFieldViews fields;
            long number = 0;
            part.Read = ForEachLineOfPartWhile(file, where[at], [&](std::string_view line) {
                ++number;
                if (!reader.Read(line, fields))
                    part.AnyNoSpell = true;
                else if (part.Fits)
                    part.Fits = part.Repeated.Add(fields.Level, fields.Name, number);
                if (part.Repeated.Repetitive())
                    anyRepetitive.store(true, std::memory_order_relaxed);
                return !anyRepetitive.load(std::memory_order_relaxed);
            });
        } catch (const std::length_error&) {
            // Names outgrew the part's room, which a part's lines cannot
            // do: should it happen, one reader reads the file.
            part.Fits = false;
        } catch (...) {
            thrown[at] = std::current_exception();
        }
    });
    repetitive = anyRepetitive.load();
    if (repetitive) return std::nullopt;
    TFirstPass pass;
    std::vector<TRepeatedLines*> taken;
    std::vector<long> linesBefore;
    // The parts up to the first that ended the data, as one reader reads on.
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (thrown[at]) std::rethrow_exception(thrown[at]);
        TPartPass& part = *parts[at];
        if (!part.Fits) return std::nullopt;
        taken.push_back(&part.Repeated);
        linesBefore.push_back(pass.Summary.LinesRead);
        pass.Summary.LinesRead += part.Read.Lines;
        pass.AnyNoSpell = pass.AnyNoSpell || part.AnyNoSpell;
        if (part.Read.ReadError != 0) pass.Summary.ReadFailed = true;
        if (part.Read.Ended) break;
    }
    repeated.TakeParts(taken, linesBefore, threads);
    parts.clear();
    pass.Repeats = repeated.Find(threads);
    return pass;
}

// One part of a large file, read on a thread of its own for whether its
// spells come in list order.
struct TPartOrder {
    TListOrderWatch Order;
    TPartLines Read;
    bool AnyNoSpell = false;
};

// What a first pass that keeps nothing but the last spell learnt: the
// pass, when the file is in list order and so has no repeats.
struct TOrderPass {
    bool Read = false;  // false when a large file's parts were not worth it
    std::optional<TFirstPass> InOrder;
};

// That pass on every core, for a large file.
TOrderPass ReadInOrderInParts(const TSpellFileSource& file) {
    const unsigned threads = WorkerThreads();
    const std::vector<TFilePart> where = CutIntoParts(file, threads, kLeastPartBytes);
    if (where.empty()) return {};
    std::vector<TPartOrder> parts(where.size());
    std::vector<std::exception_ptr> thrown(where.size());
    std::atomic<bool> outOfOrder{false};
    RunInParallel(where.size(), threads, [&](std::size_t at) {
        TPartOrder& part = parts[at];
        try {
            TSpellLineReader reader;
            TSpellFieldViews fields;
            part.Read = ForEachLineOfPartWhile(file, where[at], [&](std::string_view line) {
                if (outOfOrder.load(std::memory_order_relaxed)) return false;
                if (!reader.Read(line, fields))
                    part.AnyNoSpell = true;
                else if (!part.Order.Follows(fields.Level, fields.Name))
                    outOfOrder.store(true, std::memory_order_relaxed);
                return true;
            });
        } catch (...) {
            thrown[at] = std::current_exception();
        }
    });
    if (outOfOrder.load()) return {true, std::nullopt};
    TFirstPass pass;
    const TListOrderWatch* before = nullptr;  // the last part that has spells
    // The parts up to the first that ended the data, as one reader reads on.
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (thrown[at]) std::rethrow_exception(thrown[at]);
        const TPartOrder& part = parts[at];
        if (before != nullptr && !before->FollowedBy(part.Order)) return {true, std::nullopt};
        if (part.Order.Any()) before = &part.Order;
        pass.Summary.LinesRead += part.Read.Lines;
        pass.AnyNoSpell = pass.AnyNoSpell || part.AnyNoSpell;
        if (part.Read.ReadError != 0) pass.Summary.ReadFailed = true;
        if (part.Read.Ended) break;
    }
    return {true, pass};
}

// The first pass of a file kept in order, which is all that a clean master
// list needs; nothing for one that is not, which the pass that finds the
// repeats reads again. A file out of order is known as such at its first
// spell out of order.
std::optional<TFirstPass> ReadInOrder(const TSpellFileSource& file) {
    TOrderPass inParts = ReadInOrderInParts(file);
    if (inParts.Read) return inParts.InOrder;
    if (!file.Rewind()) return std::nullopt;
    TLineReader lines = file.Lines();
    TFirstPass pass;
    TListOrderWatch order;
    TSpellLineReader reader;
    TSpellFieldViews fields;
    ForEachLine(lines, pass.Summary, LONG_MAX, [&](std::string_view line, long) {
        if (reader.Read(line, fields)) return order.Follows(fields.Level, fields.Name);
        pass.AnyNoSpell = true;
        return true;
    });
    if (pass.Summary.Stopped) return std::nullopt;
    return pass;
}

// Nothing when a line number or the names outgrow what the sort holds,
// or when the file turns out Repetitive.
std::optional<TFirstPass> ReadForRepeats(const TSpellFileSource& file, bool& repetitive) {
    TLineReader lines = file.Lines();
    TFirstPass pass;
    TRepeatedLines repeated;
    repeated.Expect(file.Size());
    TSpellLineReader reader;
    TSpellFieldViews fields;
    bool fits = true;
    ForEachLine(lines, pass.Summary, LONG_MAX, [&](std::string_view line, long number) {
        if (!reader.Read(line, fields))
            pass.AnyNoSpell = true;
        else
            fits = repeated.Add(fields.Level, fields.Name, number);
        return fits;
    });
    repetitive = repeated.Repetitive();
    if (!fits) return std::nullopt;
    pass.Repeats = repeated.Find();
    return pass;
}

// Two passes over a file that can be read again: the first finds the
// repeats, the second tells every finding in line order, and reads only
// the lines that have one, unless some line gave no spell or the rules
// ask about every spell. A clean file is read once.
std::optional<TReviewSummary> ReviewInTwoPasses(const TSpellFileSource& file,
                                                const TCasterRules& rules,
                                                const TFindingSink& sink) {
    // A file of few spells, each repeated many times, is left to the one
    // pass with a table of its spells.
    std::optional<TFirstPass> first = ReadInOrder(file);
    bool repetitive = !first && FirstLinesRepetitive(file);
    if (!first && !repetitive && file.Rewind()) first = ReadForRepeatsInParts(file, repetitive);
    if (!first && !repetitive && file.Rewind()) first = ReadForRepeats(file, repetitive);
    if (!first) return std::nullopt;
    TReviewSummary summary;
    TReviewer reviewer(rules, sink, summary);
    const bool everyLine = first->AnyNoSpell || reviewer.WantsEverySpell();
    if (!everyLine && first->Repeats.empty()) return first->Summary;
    if (!file.Rewind()) return std::nullopt;
    const std::vector<TRepeatedLines::TRepeat>& repeats = first->Repeats;
    auto next = repeats.begin();
    // Whether Number is the next repeat; a file changed since the first
    // pass may have turned one into a line without a spell.
    const auto isRepeat = [&](long number) {
        while (next != repeats.end() && next->Line < number) ++next;
        return next != repeats.end() && next->Line == number;
    };
    const TEarlierLine earlier = [&](const TSpellFieldViews&, long number) -> long {
        return isRepeat(number) ? (next++)->First : 0;
    };
    TLineReader lines = file.Lines();
    // No further line than the first pass read: one that a failed read cut
    // short there, or one written to the file since, has no finding.
    ForEachLine(lines, summary, first->Summary.LinesRead, [&](std::string_view line, long number) {
        if (!everyLine && !isRepeat(number)) return true;
        return reviewer.Look(line, number, earlier);
    });
    summary.ReadFailed = summary.ReadFailed || first->Summary.ReadFailed;
    if (everyLine) FinishReview(reviewer, summary);
    return summary;
}

}  // namespace

TReviewSummary ReviewSpellFile(const TSpellFileSource& file, const TCasterRules& rules,
                               const TFindingSink& sink) {
    if (file.CanRewind())
        if (std::optional<TReviewSummary> summary = ReviewInTwoPasses(file, rules, sink))
            return *summary;
    if (file.CanRewind() && !file.Rewind()) return {0, true, false, 0};
    return ReviewAsRead(file, rules, sink);
}
