// Dialogs: Tab order, ending a modal run, nested runs, data records.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/tv/core/core_views.h"

namespace {

// A control whose key handler runs a test-supplied action.
struct KeyAction : TView {
    char Key;
    std::function<void()> Action;
    KeyAction(char key, std::function<void()> action)
        : TView(TRect(1, 1, 2, 2)), Key(key), Action(std::move(action)) {
        Options |= ofSelectable | ofPostProcess;  // sees its key whatever has the focus
    }
    void HandleEvent(TEvent& event) override {
        // The cast to an unsigned byte keeps a key above 127 from turning negative where char is
        // signed, which would make the comparison fail.
        if (event.What == evKeyDown && event.KeyDown.CharCode() == static_cast<std::uint8_t>(Key)) {
            // The event is cleared before the action because the action may run a whole nested
            // dialog and return only when that has ended.
            ClearEvent(event);
            Action();
        }
    }
};

// A control with `Width` bytes of data; a key bumps its first byte.
struct DataField : TView {
    std::vector<unsigned char> Bytes;
    explicit DataField(std::size_t width) : TView(TRect(1, 2, 5, 3)), Bytes(width) {
        Options |= ofSelectable;
    }
    std::size_t DataSize() override { return Bytes.size(); }
    // Both copies move exactly DataSize() bytes with no length check, so the caller's record must
    // have that much room at this field's place.
    void GetData(void* rec) override { std::memcpy(rec, Bytes.data(), Bytes.size()); }
    void SetData(const void* rec) override { std::memcpy(Bytes.data(), rec, Bytes.size()); }
    void HandleEvent(TEvent& event) override {
        if (event.What == evKeyDown && event.KeyDown.CharCode() == '+') {
            // Bumps the low byte of a little-endian number, so a two-byte 7 becomes 8. There is no
            // carry into the next byte, and the field must be at least one byte wide.
            ++Bytes[0];
            ClearEvent(event);
        }
    }
};

// The command goes to the view's owner. For a control placed directly in a dialog that is the
// dialog itself, so v must be non-null and inserted.
void SendOK(TView* v) { Message(v->Owner, evCommand, cmOK, nullptr); }

}  // namespace

TEST(Dialog, TabFollowsInsertionOrderAndWraps) {
    TTestProgram app;
    auto d = std::make_unique<TDialog>(TRect(5, 3, 45, 15), "Order");
    std::vector<std::string> log;
    TView* a = d->Insert(std::make_unique<Recorder>(TRect(2, 2, 10, 3), "a", &log));
    TView* b = d->Insert(std::make_unique<Recorder>(TRect(2, 4, 10, 5), "b", &log));
    TView* c = d->Insert(std::make_unique<Recorder>(TRect(2, 6, 10, 7), "c", &log));
    TDialog* dialog = static_cast<TDialog*>(app.InsertWindow(std::move(d)));
    // Starting on c means the very first Tab already has to wrap round to a.
    ASSERT_EQ(dialog->Current, c);  // the last inserted
    std::vector<TView*> seen;
    auto note = [&] { seen.push_back(dialog->Current); };
    for (int i = 0; i < 4; ++i) {
        app.Term().Key(kbTab);
        // The note is queued after each key, so it records the current view once that key has been
        // handled.
        app.Term().Then(note);
    }
    app.Term().Key(kbShiftTab);
    app.Term().Then(note);
    app.RunScript();
    // From c, four Tabs give a, b, c, a, and Shift+Tab from a wraps backwards to c.
    EXPECT_EQ(seen, (std::vector<TView*>{a, b, c, a, c}));
    EXPECT_TRUE(c->GetState(sfFocused));
    EXPECT_FALSE(a->GetState(sfFocused));
    // Controls never change places in the z-order.
    EXPECT_EQ(dialog->IndexOf(a) + 1, dialog->IndexOf(b));
}

TEST(Dialog, ModalRunEndsWithCancelFromEscCloseIconOrCloseCommand) {
    struct Case {
        const char* Name;
        std::function<void(TMemoryTerminal&)> Script;
        std::uint16_t Expected;
    } cases[] = {
        {"Esc", [](TMemoryTerminal& t) { t.Key(kbEsc); }, cmCancel},
        {"close icon", [](TMemoryTerminal& t) { t.Click(TPoint(13, 5)); }, cmCancel},
        {"OK", [](TMemoryTerminal& t) { t.Key('o'); }, cmOK},
        {"Close() while modal", [](TMemoryTerminal& t) { t.Key('c'); }, cmCancel},
    };
    // The dialog's left edge is at column 10 and its top line at row 5, so the click at (13, 5)
    // hits the close icon three cells in.
    for (const Case& c : cases) {
        TTestProgram app;
        auto d = std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Ask");
        // Taken before the dialog is moved away. The key actions use it while the modal run lasts,
        // and it must not be used after ExecuteDialog returns.
        TDialog* raw = d.get();
        d->Insert(std::make_unique<KeyAction>('o', [raw] { SendOK(raw->Current); }));
        d->Insert(std::make_unique<KeyAction>('c', [raw] { raw->Close(); }));
        // The script has to be queued first, since ExecuteDialog returns only when the dialog has
        // ended.
        c.Script(app.Term());
        EXPECT_EQ(app.ExecuteDialog(std::move(d), nullptr), c.Expected) << c.Name;
        EXPECT_TRUE(app.Term().ScriptDone()) << c.Name;
        EXPECT_EQ(DeskTop->SubviewCount(), 1) << c.Name;  // only the background is left
    }
}

TEST(Dialog, CloseCommandFromOutsideCancelsAModalDialog) {
    TTestProgram app;
    auto d = std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Ask");
    TEvent close = Command(evCommand, cmClose);
    // Queued before the dialog exists on the desktop, so the modal run finds it waiting. The
    // command ends the run with cmCancel, not with cmClose.
    app.PutEvent(close);  // as the status line's F3 would
    EXPECT_EQ(app.ExecuteDialog(std::move(d), nullptr), cmCancel);
}

TEST(Dialog, NonModalDialogIgnoresEndCommands) {
    TTestProgram app;
    TWindow* d = app.InsertWindow(std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Free"));
    // A null answer means that no view took the command. Without a modal run there is nothing to
    // end, so the dialog must stay where it is.
    for (std::uint16_t cmd : {cmOK, cmCancel, cmYes, cmNo})
        EXPECT_EQ(Message(d, evCommand, cmd, nullptr), nullptr);
    EXPECT_EQ(DeskTop->IndexOf(d), 1);
    EXPECT_TRUE(d->Valid(cmCancel));
}

TEST(Dialog, EnterBroadcastsDefault) {
    TTestProgram app;
    struct Watcher : TView {
        int Defaults = 0;
        // Broadcasts have to be asked for through the event mask, otherwise cmDefault would not
        // reach this view.
        Watcher() : TView(TRect(1, 1, 2, 2)) { EventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.What == evBroadcast && e.Message.Command == cmDefault) {
                ++Defaults;
                // The watcher ends the run itself with cmYes, a result that Enter alone would not
                // give here, so the return value proves that the broadcast arrived.
                EndModal(cmYes);
                ClearEvent(e);
            }
        }
    };
    auto d = std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Enter");
    Watcher* w = d->Insert(std::make_unique<Watcher>());
    TDialog* raw = d.get();
    app.Term().Key(kbEnter);
    // ExecView is given a plain pointer and d keeps ownership, so the watcher can still be read
    // after the run.
    EXPECT_EQ(DeskTop->ExecView(raw), cmYes);
    EXPECT_EQ(w->Defaults, 1);
}

TEST(Dialog, NestedModalRunsEndInnermostFirst) {
    TTestProgram app;
    std::vector<std::string> order;
    auto outer = std::make_unique<TDialog>(TRect(5, 2, 60, 20), "Outer");
    TDialog* outerRaw = outer.get();
    outer->Insert(std::make_unique<KeyAction>('n', [&] {
        auto inner = std::make_unique<TDialog>(TRect(20, 6, 50, 14), "Inner");
        order.push_back("inner opens");
        // This call runs inside the outer dialog's key handler and blocks it until the inner
        // dialog ends. That is why "inner opens" is logged before it and the result after it.
        std::uint16_t r = Application->ExecuteDialog(std::move(inner), nullptr);
        order.push_back("inner ended " + std::to_string(r));
    }));
    outer->Insert(
        std::make_unique<KeyAction>('o', [&] { Message(outerRaw, evCommand, cmOK, nullptr); }));
    app.Term().Key('n');
    // Runs while the inner dialog is modal, between the 'n' that opened it and the Esc that closes
    // it.
    app.Term().Then([&] {
        EXPECT_TRUE(app.Term().Contains("Inner"));
        EXPECT_TRUE(DeskTop->Current->GetState(sfModal));
        EXPECT_NE(DeskTop->Current, outerRaw);
    });
    app.Term().Key(kbEsc);  // ends the inner dialog only
    app.Term().Then([&] {
        EXPECT_FALSE(app.Term().Contains("Inner"));
        EXPECT_EQ(DeskTop->Current, outerRaw);
        EXPECT_TRUE(outerRaw->GetState(sfModal));
    });
    app.Term().Key('n');
    app.Term().Key('o');  // the inner dialog is modal now: 'o' reaches nobody
    app.Term().Key(kbEsc);
    app.Term().Key('o');  // ends the outer one
    std::uint16_t r = app.ExecuteDialog(std::move(outer), nullptr);
    order.push_back("outer ended " + std::to_string(r));
    // 11 is cmCancel from Esc and 10 is cmOK from 'o'. Had the 'o' typed over the second inner
    // dialog reached the outer one, the outer run would have been ended too early.
    EXPECT_EQ(order, (std::vector<std::string>{"inner opens", "inner ended 11", "inner opens",
                                               "inner ended 11", "outer ended 10"}));
    EXPECT_TRUE(app.Term().ScriptDone());
}

#pragma pack(push, 1)
// Packed because the dialog's data lies back to back: Level at offset 0, List at 2, Focused at 10.
// With normal alignment and 8-byte pointers the struct would have padding and take 24 bytes.
struct QueryRecord {
    std::uint16_t Level;
    void* List;
    std::uint16_t Focused;
};
#pragma pack(pop)
static_assert(sizeof(QueryRecord) == 12);

TEST(Dialog, DataRecordFollowsInsertionOrder) {
    struct Case {
        std::uint16_t EndKey;
        std::uint16_t Expected;
        bool Written;
    } cases[] = {{'o', cmOK, true}, {kbEsc, cmCancel, false}};
    for (const Case& c : cases) {
        TTestProgram app;
        auto d = std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Query");
        TDialog* raw = d.get();
        // The insertion order of the three fields must match the order of the members in
        // QueryRecord, and so must their widths.
        auto* level = d->Insert(std::make_unique<DataField>(2));
        auto* list = d->Insert(std::make_unique<DataField>(sizeof(void*)));
        auto* focused = d->Insert(std::make_unique<DataField>(2));
        d->Insert(
            std::make_unique<KeyAction>('o', [raw] { Message(raw, evCommand, cmOK, nullptr); }));
        // 2 + 8 + 2 = 12 bytes; the key control inserted last adds nothing to the record.
        EXPECT_EQ(d->DataSize(), sizeof(QueryRecord));
        int anything = 0;
        QueryRecord rec{4, &anything, 7};
        // By the time this runs the record has been copied into the fields, so their bytes can be
        // compared with rec.
        app.Term().Then([&] {
            std::uint16_t v;
            std::memcpy(&v, level->Bytes.data(), 2);
            EXPECT_EQ(v, 4);
            void* p;
            std::memcpy(&p, list->Bytes.data(), sizeof p);
            EXPECT_EQ(p, &anything);
            std::memcpy(&v, focused->Bytes.data(), 2);
            EXPECT_EQ(v, 7);
            // The key control was inserted last and would be current, so '+' would miss the field
            // without this. The 'o' still works afterwards because its control also sees keys in
            // the post-process phase.
            focused->Select();
        });
        app.Term().Key('+');  // the focused field: 7 -> 8
        app.Term().Key(c.EndKey);
        EXPECT_EQ(app.ExecuteDialog(std::move(d), &rec), c.Expected);
        std::uint16_t levelOut = rec.Level, focusedOut = rec.Focused;  // packed: read by value
        void* listOut = rec.List;
        EXPECT_EQ(levelOut, 4);
        EXPECT_EQ(listOut, &anything);
        // The field holds 8 in both cases, but the record is written back only when the dialog
        // ends with cmOK. After Esc the caller still has its 7.
        EXPECT_EQ(focusedOut, c.Written ? 8 : 7);
    }
}
