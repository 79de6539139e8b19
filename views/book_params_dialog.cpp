/*
 * Lays out the form for a new spell book's parameters: two number lines, two radio clusters and
 * the closing buttons, all created in the constructor.
 */
#include "views/book_params_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "tv/controls/cluster.h"
#include "tv/widgets/label.h"
#include "views/dialog_style.h"
#include "views/int_input_line.h"

TBookParamsDialog::TBookParamsDialog() : TDialog(TRect(0, 0, 39, 18), "Spell Book Parameters") {
    ApplyParameterDialogStyle(*this);

    // The limits are repeated in the label's text, so change both together. The line goes in
    // before its label, which needs the pointer that Insert returns.
    TView* level = Insert(MakeRangeLine(TRect(23, 2, 28, 3), 1, 29));
    // The view is exactly as wide as the text without its '~' marks, 20 columns, so TLabel drops
    // its leading space.
    Insert(std::make_unique<TLabel>(TRect(2, 2, 22, 3), "Caster ~L~evel (1-29):", level));
    TView* intelligence = Insert(MakeRangeLine(TRect(30, 4, 35, 5), 9, 21));
    Insert(std::make_unique<TLabel>(TRect(2, 4, 29, 5),
                                    "Caster ~I~ntelligence (9-21):", intelligence));

    TView* specialty = Insert(std::make_unique<TRadioButtons>(
        TRect(2, 7, 36, 12),
        std::vector<std::string>{"Generalist", "Illusionist", "Invoker", "Diviner", "Conjurer",
                                 "Necromancer", "Abjurer", "Enchanter", "Transmuter"}));
    Insert(std::make_unique<TLabel>(TRect(2, 6, 13, 7), "~S~pecialist:", specialty));
    Insert(std::make_unique<TRadioButtons>(
        TRect(2, 13, 37, 14), std::vector<std::string>{"All Spells", "Common Spells"}));

    InsertAcceptCancel(*this, TRect(6, 15, 16, 17), TRect(21, 15, 31, 17));
    // Comes last, once all the controls it can choose from are inserted.
    SelectNext(false);
}
