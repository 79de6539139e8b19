#include "views/window_list_dialog.h"

#include <cstring>
#include <memory>
#include <utility>

#include "tv/controls/listviewer.h"
#include "tv/controls/scrollbar.h"
#include "tv/widgets/label.h"
#include "views/dialog_style.h"

namespace {

// "N  Title" for each window; the record is the focused index as an int.
class TWindowListBox : public TListViewer {
public:
    TWindowListBox(const TRect& bounds, TScrollBar* vScrollBar, std::vector<std::string> titles)
        : TListViewer(bounds, 1, nullptr, vScrollBar), titles_(std::move(titles)) {
        SetRange(static_cast<int>(titles_.size()));
    }

    std::string GetText(int item, int maxLen) override {
        std::string text =
            std::to_string(item + 1) + "  " + titles_.at(static_cast<std::size_t>(item));
        if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
        return text;
    }

    std::size_t DataSize() override { return sizeof(int); }
    void GetData(void* rec) override { std::memcpy(rec, &Focused, sizeof Focused); }
    void SetData(const void* rec) override {
        int focused = 0;
        std::memcpy(&focused, rec, sizeof focused);
        FocusItemNum(focused);
    }

private:
    std::vector<std::string> titles_;
};

}  // namespace

TWindowListDialog::TWindowListDialog(std::vector<std::string> titles)
    : TDialog(TRect(0, 0, 46, 15), "Windows") {
    ApplyParameterDialogStyle(*this);
    auto* scrollBar = Insert(std::make_unique<TScrollBar>(TRect(42, 2, 43, 11)));
    list_ =
        Insert(std::make_unique<TWindowListBox>(TRect(3, 2, 42, 11), scrollBar, std::move(titles)));
    Insert(std::make_unique<TLabel>(TRect(3, 1, 20, 2), "~O~pen windows", list_));
    InsertAcceptCancel(*this, TRect(9, 12, 19, 14), TRect(26, 12, 36, 14));
    SelectNext(false);
}

void TWindowListDialog::HandleEvent(TEvent& event) {
    // The list's mouse tracking replaces the event with the later events of
    // the click before clearing it, so the double click is read from a copy.
    const TEvent arrived = event;
    TDialog::HandleEvent(event);
    const bool doubleClick = (arrived.What & evMouse) != 0 && arrived.Mouse.Double;
    if (doubleClick && event.What == evNothing && event.Message.InfoPtr == list_)
        Message(Owner, evCommand, cmOK, this);
}
