#include "cli/spell_input.h"

#include "cli/arguments.h"
#include "cli/result_text.h"
#include "spells/spell_file.h"

std::unique_ptr<TSpellList> ReadSpellFileNamed(const std::string& FileName, std::string& Reason) {
    const TSpellFileSource File(FileName, CommandLineKinds);
    TSpellFileLoad Load = ReadSpellFile(File);
    if (!Load.List) Reason = UnreadableReason(File);
    return std::move(Load.List);
}

std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& FileName, std::string_view What) {
    std::string Reason;
    std::unique_ptr<TSpellList> List = ReadSpellFileNamed(FileName, Reason);
    if (!List) throw TArgumentError(std::string(What) + ": " + Quoted(FileName) + " " + Reason);
    return List;
}
