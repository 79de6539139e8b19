/*
 * Reads --save, picks the file name for each book and writes a list with its header as a book
 * file. A failed write leaves as TSaveError, which RunReportingErrors turns into kExitWriteFailed.
 */
#include "cli/book_save.h"

#include "cli/output_choice.h"
#include "cli/result_text.h"

std::optional<std::string> ReadSaveOption(const TArguments& arguments) {
    std::optional<std::string> fileName = arguments.Value(kSaveOption.Name);
    if (fileName && fileName->empty()) throw TArgumentError("--save needs a file name");
    return fileName;
}

std::string SaveFileName(const std::string& fileName, int number, int count) {
    return count == 1 ? fileName : NumberedFileName(fileName, number);
}

void SaveAsBookFile(const std::string& fileName, TBookKind kind, TSpellList& list,
                    const std::vector<TMemorisedEntry>& memorised) {
    TBookHeader header;
    header.Kind = kind;
    header.CasterLevel = list.CasterLevel;
    // A scroll is stored with intelligence 0, whatever its list holds; other kinds keep the list's
    // own value.
    header.Intelligence = kind == TBookKind::Scroll ? std::int16_t{0} : list.Intelligence;
    header.Specialty = list.Specialty;
    header.Memorised = memorised;
    if (const TResult result = WriteBookFile(fileName, header, list); !result)
        throw TSaveError(WriteFailureText(fileName, result));
}
