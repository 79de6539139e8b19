/*
 * Reads a named spell file and keeps two failures apart: one that cannot be read gives a reason,
 * one without spells throws.
 */
#include "cli/spell_input.h"

#include "cli/arguments.h"
#include "cli/result_text.h"
#include "spells/spell_file.h"

std::unique_ptr<TSpellList> ReadSpellFileNamed(const std::string& fileName, std::string& reason) {
    const TSpellFileSource file(fileName, kCommandLineKinds);
    TSpellFileLoad load = ReadSpellFile(file);
    // Asks the same source object that was read, so the reason fits that very attempt.
    if (!load.List) reason = UnreadableReason(file);
    if (load.FoundNoSpell()) throw TNoSpellsError(NoSpellsFoundText(Quoted(fileName), load.Lines));
    return std::move(load.List);
}

std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& fileName, std::string_view what) {
    std::string reason;
    std::unique_ptr<TSpellList> list = ReadSpellFileNamed(fileName, reason);
    if (!list) throw TArgumentError(std::string(what) + ": " + Quoted(fileName) + " " + reason);
    return list;
}
