/*
 * Walks the live view tree, the spell lists and the terminal's cells, and returns the first broken
 * rule as text for the failure log. CheckAllSpellLists finds the lists and hands each to
 * CheckSpellList, prefixing where the problem was. The monkey's step runs the view tree check
 * first, then the lists, then at intervals the screen, so later checks can rely on earlier ones.
 */
#include "tests/monkey/invariants.h"

#include <typeinfo>

#include "app/spell_app.h"
#include "tests/support/screen_check.h"
#include "tv/core/group.h"
#include "tv/program/program.h"
#include "views/spell_book_window.h"

namespace {

// Dereferencing gives the runtime class, not TView; a null view would throw std::bad_typeid.
std::string Describe(const TView* view) { return typeid(*view).name(); }

}  // namespace

std::string CheckViewTree(TView* root) {
    auto* group = dynamic_cast<TGroup*>(root);
    if (group == nullptr) return "";
    if (group->Current != nullptr && group->IndexOf(group->Current) < 0)
        return "the current view of a " + Describe(group) + " is not one of its subviews";
    for (int i = 0; i < group->SubviewCount(); ++i) {
        TView* sub = group->SubviewAt(i);
        if (sub == nullptr) return "a " + Describe(group) + " holds a null subview";
        if (sub->Owner != group) return "a " + Describe(sub) + " does not name its group as owner";
        // Owner is checked before descending, so the deepest text comes back unchanged through
        // every level.
        std::string problem = CheckViewTree(sub);
        if (!problem.empty()) return problem;
    }
    return "";
}

std::string CheckSpellList(TSpellList& list) {
    TListNode* const cursor = list.Cursor;
    std::array<int, kMaxSpellLevel + 1> perLevel{};
    int count = 0;
    std::string problem;
    const TSpell* before = nullptr;
    for (TListNode* node = list.Head->Next; node != list.Tail && problem.empty();
         node = node->Next) {
        const auto* spell = static_cast<const TSpell*>(node->Item);
        // The back link is tested from the near side: the next node, Tail included, must point
        // back here.
        if (spell == nullptr || node->Next->Prev != node) {
            problem = "a broken node";
        } else if (spell->Level < kMinSpellLevel || spell->Level > kMaxSpellLevel) {
            // Must come before the counting below, which uses the level as an index into perLevel.
            problem = "a spell of level " + std::to_string(spell->Level);
        } else if (before != nullptr && CompareSpells(before, spell) >= 0) {
            // Equal counts as wrong too, so a duplicate spell is reported.
            problem =
                "\"" + before->Name + "\" does not sort strictly before \"" + spell->Name + "\"";
        } else {
            ++perLevel[static_cast<std::size_t>(spell->Level)];
            ++count;
            before = spell;
        }
    }
    // Skipped after a problem, since the walk stopped early and count is only partial.
    if (problem.empty() && count != list.Count)
        problem =
            "Count " + std::to_string(list.Count) + " for " + std::to_string(count) + " spells";
    // Spells of levels 1, 1 and 2 need LevelCount[1] == 2, LevelCount[2] == 1 and 0 elsewhere.
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel && problem.empty(); ++level) {
        const auto l = static_cast<std::size_t>(level);
        if (list.LevelCount[l] != perLevel[l])
            problem = "LevelCount[" + std::to_string(level) + "] is " +
                      std::to_string(list.LevelCount[l]) + " for " + std::to_string(perLevel[l]) +
                      " spells";
    }
    list.Cursor = cursor;
    return problem;
}

std::string CheckAllSpellLists(TSpellApp& app) {
    if (app.MasterList) {
        std::string problem = CheckSpellList(*app.MasterList);
        if (!problem.empty()) return "master list: " + problem;
    }
    if (DeskTop == nullptr) return "";
    for (int i = 0; i < DeskTop->SubviewCount(); ++i) {
        auto* window = dynamic_cast<TSpellBookWindow*>(DeskTop->SubviewAt(i));
        if (window == nullptr || !window->Book) continue;
        std::string problem = CheckSpellList(*window->Book);
        // The number is the position among all desktop subviews, not among spell windows.
        if (!problem.empty()) return "the book of window " + std::to_string(i) + ": " + problem;
    }
    return "";
}

std::string CheckScreen(const TMemoryTerminal& term) {
    std::string cell = UnsafeCell(term);
    if (!cell.empty()) return cell;
    const TPoint size = term.Size();
    const TPoint cursor = term.CursorPos();
    // On an 80-column screen x may be 0 to 79; a hidden cursor may be anywhere.
    if (term.CursorVisible() &&
        (cursor.x < 0 || cursor.y < 0 || cursor.x >= size.x || cursor.y >= size.y))
        return "the cursor stands off the screen";
    return "";
}

bool AnyModalView(TView* root) {
    auto* group = dynamic_cast<TGroup*>(root);
    if (group == nullptr) return false;
    for (int i = 0; i < group->SubviewCount(); ++i) {
        TView* sub = group->SubviewAt(i);
        // Subviews are not tested for null here; CheckViewTree reports those earlier in the step.
        // The root's own state is not looked at.
        if (sub->GetState(sfModal) || AnyModalView(sub)) return true;
    }
    return false;
}
