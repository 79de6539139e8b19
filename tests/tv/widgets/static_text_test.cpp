// Static and parameter text on the screen.

#include <gtest/gtest.h>

#include "tests/support/tv_session.h"
#include "tv/widgets/statictext.h"

namespace {

// A window on the desktop holding one view at (1, 1) of its interior.
TWindow* ShowInWindow(TTestProgram& app, std::unique_ptr<TView> view) {
    auto window = std::make_unique<TWindow>(TRect(0, 0, 50, 10), "Texts", wnNoNumber);
    window->Insert(std::move(view));
    return app.InsertWindow(std::move(window));
}

TEST(StaticText, CentresBreaksAndWrapsOnScreen) {
    auto app = std::make_unique<TTestProgram>();
    // The literal is split after \x03 because a hex escape takes in as many hex digits as follow,
    // and the C and e of "Centred" are hex digits. The view is 20 cells wide: the 7 letters leave
    // 13 cells, 6 on the left and 7 on the right. The text after \r is left-aligned and wraps
    // after "fox ", which fills the row exactly.
    auto text = std::make_unique<TStaticText>(TRect(1, 1, 21, 5),
                                              "\x03"
                                              "Centred\rthe quick brown fox jumps");
    // The window takes ownership in the next step, so the plain pointer is fetched first for the
    // checks.
    TStaticText* raw = text.get();
    ShowInWindow(*app, std::move(text));
    app->Term().Then([&] {
        TPoint origin = raw->MakeGlobal(TPoint(0, 0));
        EXPECT_EQ(Cells(app->Term(), origin.x, origin.y, 20), "      Centred       ");
        EXPECT_EQ(Cells(app->Term(), origin.x, origin.y + 1, 20), "the quick brown fox ");
        EXPECT_EQ(Cells(app->Term(), origin.x, origin.y + 2, 20), "jumps               ");
    });
    app->RunScript();
    EXPECT_TRUE(app->Term().ScriptDone());
}

TEST(ParamText, FormatsFromTheRecordAtEveryDraw) {
    auto app = std::make_unique<TTestProgram>();
    auto text = std::make_unique<TParamText>(TRect(1, 1, 48, 2), "Level: %d  Name: %s  100%%", 2);
    TParamText* raw = text.get();
    ShowInWindow(*app, std::move(text));
    // The argument holds a directive and a tilde: both show as they are.
    const std::string name = "50%d ~x~ %s";
    TParamSlot record[2];
    record[0].Int = -7;
    record[1].Str = &name;
    // The view goes on reading record and, through its slot, name, so both must live until the
    // script has run.
    raw->SetData(record);
    app->Term().Then([&] {
        EXPECT_TRUE(app->Term().Contains("Level: -7  Name: 50%d ~x~ %s  100%"))
            << app->Term().Text();
        record[0].Int = 12;  // the text keeps the record, not a copy
        // Changing the record draws nothing by itself, so the test redraws and flushes before it
        // looks at the terminal.
        raw->DrawView();
        app->FlushScreen();
        EXPECT_TRUE(app->Term().Contains("Level: 12  Name: 50%d ~x~ %s")) << app->Term().Text();
    });
    app->RunScript();
    EXPECT_TRUE(app->Term().ScriptDone());
}

TEST(ParamText, ReadsABareInt32AndSurvivesMissingArguments) {
    TParamText perDay(TRect(0, 0, 10, 1), "%d", 1);
    std::int32_t count = 3;
    perDay.SetData(&count);
    EXPECT_EQ(perDay.GetText(), "3");

    TParamText noRecord(TRect(0, 0, 30, 1), "a %d b %s c %x", 2);
    // Without a record %d and %s give nothing, while %x stays as written.
    EXPECT_EQ(noRecord.GetText(), "a  b  c %x");

    TParamText tooFew(TRect(0, 0, 30, 1), "%s and %s", 1);
    TParamSlot slot;
    slot.Str = nullptr;
    tooFew.SetData(&slot);
    // Both places come out empty for different reasons: the first string is null, the second has
    // no slot, as the count is 1.
    EXPECT_EQ(tooFew.GetText(), " and ");
    EXPECT_EQ(tooFew.DataSize(), sizeof(TParamSlot));
}

}  // namespace
