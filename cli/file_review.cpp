#include "cli/file_review.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

#include "cli/arguments.h"
#include "cli/line_problems.h"
#include "spells/line_reader.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"

namespace {

// A file opened for reading, as LoadSpellFile opens it: a directory is none.
class TInputFile {
public:
    explicit TInputFile(const std::string& FileName) : Fd(open(FileName.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~TInputFile()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool IsReadable() const
    {
        struct stat Info {};
        return Fd >= 0 && fstat(Fd, &Info) == 0 && !S_ISDIR(Info.st_mode);
    }

    long Read(char* Buffer, std::size_t Size) const
    {
        for (;;) {
            const ssize_t Got = read(Fd, Buffer, Size);
            if (Got >= 0 || errno != EINTR)
                return static_cast<long>(Got);
        }
    }

private:
    int Fd;
};

// The line of the first spell each spell equals, by the list's own order:
// the same level and names equal without regard to case.
class TFirstLines {
public:
    // The line of an earlier equal spell, or nothing; then Spell is kept as
    // the first of its kind, at Line.
    std::optional<int> Earlier(const TSpellFields& Spell, int Line)
    {
        const auto [Place, Inserted] = Lines.try_emplace(TKey{Spell.Level, Spell.Name}, Line);
        if (Inserted)
            return std::nullopt;
        return Place->second;
    }

private:
    struct TKey {
        int Level;
        std::string Name;
    };
    struct TKeyOrder {
        bool operator()(const TKey& A, const TKey& B) const
        {
            if (A.Level != B.Level)
                return A.Level < B.Level;
            return CompareSpellNames(A.Name, B.Name) < 0;
        }
    };
    std::map<TKey, int, TKeyOrder> Lines;
};

class TReviewer {
public:
    TReviewer(const TCasterRules& Rules, TFileReview& Review) : Rules(Rules), Review(Review) {}

    void Look(std::string_view Line, int Number)
    {
        for (std::string& Warning : LineWarnings(Line))
            Review.Findings.push_back({Number, std::move(Warning)});
        if (!ReadSpellLine(Line, Fields)) {
            for (std::string& Reason : SkipReasons(Line))
                Review.Findings.push_back({Number, std::move(Reason)});
            return;
        }
        if (const std::optional<int> First = FirstLines.Earlier(Fields, Number)) {
            Review.Findings.push_back({Number, "repeats line " + std::to_string(*First) + ": level " +
                                                   std::to_string(Fields.Level) + " " + Quoted(Fields.Name)});
            return;
        }
        const TSpell Spell(Fields.Level, Fields.Name, Fields.BookCode, Fields.Page, Fields.Common, Fields.School);
        for (std::string& Breach : RuleBreaches(Spell, Rules))
            Review.Findings.push_back({Number, std::move(Breach)});
    }

private:
    const TCasterRules& Rules;
    TFileReview& Review;
    TFirstLines FirstLines;
    TSpellFields Fields;
};

}  // namespace

std::optional<TFileReview> ReviewSpellFile(const std::string& FileName, const TCasterRules& Rules)
{
    const TInputFile File(FileName);
    if (!File.IsReadable())
        return std::nullopt;
    TLineReader Lines([&File](char* Buffer, std::size_t Size) { return File.Read(Buffer, Size); });
    TFileReview Review;
    // The reader reads one empty line from a file without any; that is no
    // fault of the file.
    if (Lines.AtEnd()) {
        Review.ReadFailed = Lines.ReadFailed();
        return Review;
    }
    TReviewer Reviewer(Rules, Review);
    std::string Line;
    do {
        if (!Lines.ReadLine(Line)) {
            Review.ReadFailed = true;
            break;
        }
        Reviewer.Look(Line, ++Review.LinesRead);
    } while (!Lines.AtEnd());
    Review.ReadFailed = Review.ReadFailed || Lines.ReadFailed();
    return Review;
}
