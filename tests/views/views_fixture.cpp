/*
 * Runs the application on an in-memory 80 by 25 terminal and gives view tests the means to drive
 * and read it. SetUp builds the session and leaves term_ and app_ pointing into it. A test then
 * scripts keys and checks on the terminal, and these take effect when Run or RunChained plays
 * them. The reading helpers turn view coordinates into screen cells, so they show what was drawn,
 * not what a view holds.
 */
#include "views_fixture.h"

#include "spells/random.h"
#include "tests/support/app_session.h"
#include "tv/base/text.h"
#include "tv/core/view.h"
#include "tv/dialogs/filedialog.h"
#include "tv/program/program.h"
#include "tv/widgets/button.h"
#include "views/spell_book_window.h"

// Level, name, book code, page, common mark, schools. Caster level 1 casts
// level 1 only; level 5 casts levels 1 to 3.
const char* const kMasterListText =
    "1,\"Amber Whisper\",\"B\",11,\"C\",\"div\"\r\n"
    "1,\"Briar Step\",\"T\",12,\" \",\"alt\"\r\n"
    "1,\"Cinder Mote\",\"B\",13,\"C\",\"i/e\"\r\n"
    "1,\"Dusk Veil\",\"T\",14,\" \",\"ill\"\r\n"
    "1,\"Ember Ward\",\"B\",15,\"C\",\"abj\"\r\n"
    "2,\"Fable Lantern\",\"B\",21,\"C\",\"ill\"\r\n"
    "2,\"Glass Hound\",\"T\",22,\" \",\"c/s\"\r\n"
    "2,\"Hollow Chime\",\"B\",23,\" \",\"nec\"\r\n"
    "3,\"Iron Tide\",\"B\",31,\"C\",\"i/e\"\r\n"
    "3,\"Juniper Gate\",\"T\",32,\" \",\"alt\"\r\n"
    "4,\"Kestrel Eye\",\"B\",41,\" \",\"div\"\r\n"
    "5,\"Odd 100%d ~Mark~\",\"T\",51,\" \",\"alt\"\r\n";

void ViewsTest::SetUp() {
    session_ = std::make_unique<TAppSession>(TPoint(80, 25));
    dir_ = session_->Dir();
    // The list file and the seed are in place before Start, so that startup already sees both.
    session_->WriteFile("SPELLS.DAT", kMasterListText);
    SeedRandom(20240611);
    term_ = &session_->Term();
    session_->Start();
    app_ = &session_->App();
    // A fatal failure here makes the test framework skip the test body, so the helpers can use
    // MasterList without checking it.
    ASSERT_NE(app_->MasterList, nullptr);
}

// Both raw pointers lead into the session, so they are cleared before it is destroyed.
void ViewsTest::TearDown() {
    app_ = nullptr;
    term_ = nullptr;
    session_.reset();
}

std::unique_ptr<TSpellList> ViewsTest::BookOf(int casterLevel, int intelligence, int specialty,
                                              std::initializer_list<std::string> names) {
    auto book = std::make_unique<TSpellList>(static_cast<std::int16_t>(casterLevel),
                                             static_cast<std::int16_t>(intelligence),
                                             static_cast<std::int16_t>(specialty));
    TSpellList& master = *app_->MasterList;
    for (const std::string& name : names) {
        bool found = false;
        // Each name is searched from the first spell. Next still runs after a hit, so the master
        // list is left one past the match, and callers cannot count on its old position.
        for (master.First(); master.CurrentSpell() != nullptr && !found; master.Next()) {
            if (master.CurrentName() == name) found = book->AddCopy(master.CurrentSpell());
        }
        // This does not stop the test: the book is still returned, only without the missing spell.
        EXPECT_TRUE(found) << name;
    }
    return book;
}

TSpellBookWindow* ViewsTest::OpenBook(std::unique_ptr<TSpellList> book) {
    // The values are read first because the book is moved into the window below.
    const int casterLevel = book->CasterLevel;
    const int intelligence = book->Intelligence;
    const int specialty = book->Specialty;
    // The window gets a function, not a pointer, so each call yields the master list the
    // application holds at that moment.
    auto window = std::make_unique<TSpellBookWindow>(std::move(book),
                                                     [this] { return app_->MasterList.get(); });
    window->SetHeader(casterLevel, intelligence, specialty);
    return static_cast<TSpellBookWindow*>(app_->InsertWindow(std::move(window)));
}

// Puts the quitting steps behind everything scripted so far, so a test calls this after its last
// scripted step.
void ViewsTest::Run() {
    // Books the test made and did not keep: Yes lets them go.
    session_->Quit();
    RunChained();
}

void ViewsTest::RunChained() {
    try {
        // Returns when the program ends. If the script runs dry first, TScriptEnd unwinds out of
        // it, and FAIL leaves the function before the check below.
        app_->Run();
    } catch (const TScriptEnd&) {
        FAIL() << "the script ran out before the program ended:\n" << term_->Text();
    }
    // Covers the opposite case, a program that ended with scripted steps still unplayed.
    EXPECT_TRUE(term_->ScriptDone());
}

// A view with its top left cell at (1, 1) and a size of 40 by 10 gives the corners (1, 1) and (41,
// 11), the second lying just outside the view.
TRect ViewsTest::ScreenRect(const TView* view) {
    const TPoint origin = view->MakeGlobal(TPoint(0, 0));
    return TRect(origin, origin + view->Size);
}

std::vector<std::string> ViewsTest::ScreenRows(TView* view) const {
    return ScreenRegion(*term_, ScreenRect(view));
}

std::string ViewsTest::ScreenText(TView* view) const {
    std::string text;
    for (const std::string& row : ScreenRows(view)) text += row + "\n";
    return text;
}

TPoint ViewsTest::At(TView* view, int x, int y) { return view->MakeGlobal(TPoint(x, y)); }

TPoint ViewsTest::Where(const std::string& text) const {
    const TPoint where = term_->Find(text);
    // The check is not fatal, so on a miss the caller still receives the point with its negative
    // x.
    EXPECT_GE(where.x, 0) << "not on screen: " << text << "\n" << term_->Text();
    return where;
}

std::vector<std::string> LevelNames(TSpellList& list, int level) {
    std::vector<std::string> names;
    // Relies on SpellAt making the spell it returns the current one, whose name is then read.
    for (int i = 0; list.SpellAt(level, i) != nullptr; ++i) names.push_back(list.CurrentName());
    return names;
}

std::vector<std::string> AllNames(TSpellList& list) {
    std::vector<std::string> names;
    for (list.First(); list.CurrentSpell() != nullptr; list.Next())
        names.push_back(list.CurrentName());
    return names;
}

void ViewsTest::FileMenu(char letter) {
    term_->Key(kbAltF);
    term_->Type(std::string(1, letter));
}

void ViewsTest::SendCommand(std::uint16_t command) {
    // The step runs after this function has returned, hence the copy of command in the capture.
    term_->Then([this, command] {
        TEvent event;
        event.What = evCommand;
        event.Message.Command = command;
        app_->HandleEvent(event);
    });
}

void ViewsTest::ChooseFile(const std::string& name) {
    // A failed assertion leaves only this step; the name and Enter are still typed.
    term_->Then(
        [this] { ASSERT_NE(dynamic_cast<TFileDialog*>(ModalDialog()), nullptr) << term_->Text(); });
    term_->Type(name);
    term_->Key(kbEnter);
}

TDialog* ViewsTest::ModalDialog() {
    if (DeskTop == nullptr || DeskTop->Current == nullptr || !DeskTop->Current->GetState(sfModal))
        return nullptr;
    // A modal view that is no dialog also gives nullptr.
    return dynamic_cast<TDialog*>(DeskTop->Current);
}

std::string ViewsTest::ModalDialogWords() const {
    TDialog* box = ModalDialog();
    if (box == nullptr) return {};
    std::string text = ScreenText(box);
    for (const std::string side : {"\n", "║"}) {
        // Searching from the start each time ends because the space put in contains neither
        // pattern.
        for (std::size_t at = text.find(side); at != std::string::npos; at = text.find(side))
            text.replace(at, side.size(), " ");
    }
    std::string words;
    for (char c : text) {
        // Keeps a space only after a non-space, so "  a   b " becomes "a b ", with one space
        // possibly left at the end.
        if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    }
    return words;
}

TButton* ButtonTitled(TGroup* group, const std::string& title) {
    for (int i = 0; i < group->SubviewCount(); ++i) {
        auto* button = dynamic_cast<TButton*>(group->SubviewAt(i));
        if (button != nullptr && button->Title == title) return button;
    }
    return nullptr;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Without this return, text of spaces alone would make substr throw. For "  ab " first is 2
    // and the last letter is at 3, so 2 characters are taken.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
