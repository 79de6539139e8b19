// Where output goes: a file the user names (asked before an existing one is
// replaced) or a printer port, and the two print flows built on that.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/report_format.h"
#include "spells/book_file.h"
#include "spells/result.h"
#include "spells/spell_list.h"
#include "views/records.h"

struct TPrintDestination {
    std::string Destination;  // a file name or "LPT1" to "LPT3"
    int Columns = 1;          // 1 to 4
    bool ShowReferences = true;
    bool ShowMemorised = false;  // the book's memorised spells after its text report
    TReportFormat Format = TReportFormat::Text;  // Text whenever a printer port is chosen
};

// The initial choices of the two flows.
inline constexpr TPrintOptions kBookPrintDefaults{0, 1, 0, 0, 0};
inline constexpr TPrintOptions kScrollPrintDefaults{0, 0, 0, 0, 0};

// What Print Options opens with in each flow. While Remember is set, the
// user's last choice in a flow is kept here and Chosen is called after it
// (the application keeps them in its settings); otherwise each print opens
// with the defaults.
struct TPrintChoices {
    bool Remember = false;
    TPrintOptions Book = kBookPrintDefaults;
    TPrintOptions Scroll = kScrollPrintDefaults;
    std::function<void()> Chosen;
};
TPrintChoices& PrintChoices();

// Asks the application for a file name with the file dialog titled `title`,
// opened with `typed` in its input line; nothing when the user cancelled.
std::optional<std::string> RequestFileName(const std::string& title,
                                           const std::string& typed = "*.*");

// A file of that name exists (a directory does not count), as the writer
// that would replace it sees it.
bool IsExistingFile(const std::string& name);

// Asks whether `name` may be replaced; true for OK. Cancel has the focus.
bool ConfirmOverwrite(const std::string& name);

// A file name to write to: asked for with `title`, and confirmed when a
// file of that name exists; keeping the file asks again, the name typed.
// Nothing when the user cancelled the file dialog.
std::optional<std::string> ChooseOutputFile(const std::string& title);

// The same for a document of Format: the file dialog lists "*.html" and the
// like, and a name typed without an extension gets the format's. The text
// report's file is asked for as ChooseOutputFile asks.
std::optional<std::string> ChooseDocumentFile(const std::string& title, TReportFormat format);

// Runs Print Options on a copy of `initial` (offering the memorised spells
// when memorisedChoice) and turns the answer into a destination; nothing
// when the user gave none. Chosen, when given, gets the options the user
// pressed OK on.
std::optional<TPrintDestination> ChoosePrintDestination(const TPrintOptions& initial,
                                                        TPrintOptions* chosen = nullptr,
                                                        bool memorisedChoice = false);

// Tells the user that the report could not be printed to `destination`,
// naming what was tried and why.
void ReportPrintFailure(const std::string& destination, const TResult& result);

// The whole flows of the Print Book and Print Scroll buttons; true when the
// report was written. A book's flow offers its memorised spells for the text
// report when it has them to give; a document of another format always
// holds them.
bool PrintBookFlow(TSpellList& book, const std::vector<TMemorisedEntry>* memorised = nullptr);
bool PrintScrollFlow(TSpellList& scroll);
