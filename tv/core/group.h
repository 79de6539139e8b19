#pragma once
// TGroup: a view made of subviews. The group owns its subviews and keeps them
// in z-order; insertion order is also the Tab order and the order of the
// data record (GetData/SetData hand each subview its DataSize bytes in turn).

#include <functional>
#include <memory>
#include <vector>

#include "tv/core/view.h"

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;  // destroys the subviews

    TView* Current = nullptr;             // the selected subview, or nullptr
    Phase CurrentPhase = Phase::Focused;  // set while HandleEvent routes an event

    // Inserts in front of every subview and takes ownership. ofCenterX and
    // ofCenterY centre the view in the group. A visible selectable view
    // becomes the current view. Returns the view.
    TView* Insert(std::unique_ptr<TView> view);
    template <class T>
    T* Insert(std::unique_ptr<T> view) {
        return static_cast<T*>(Insert(std::unique_ptr<TView>(std::move(view))));
    }
    // Inserts just in front of `target` in z-order (nullptr: behind all).
    TView* InsertBefore(std::unique_ptr<TView> view, TView* target);
    // Takes the view out and gives ownership back (nullptr if not a subview).
    std::unique_ptr<TView> Remove(TView* view);
    void Delete(TView* view) { Remove(view); }

    // Z-order: First is the front-most subview, Last the rearmost (the first
    // inserted while nothing was reordered). nullptr when empty.
    TView* First() const;
    TView* Last() const;
    int SubviewCount() const { return static_cast<int>(subviews_.size()); }
    // Subviews from the rearmost (0) to the front-most.
    TView* SubviewAt(int index) const { return subviews_[static_cast<std::size_t>(index)].get(); }
    int IndexOf(const TView* view) const;  // -1 when not a subview
    // Calls f for every subview from the front-most to the rearmost.
    void ForEach(const std::function<void(TView*)>& f);
    // The first subview, front-most first, for which f is true.
    TView* FirstThat(const std::function<bool(TView*)>& f);

    // Selection and focus.
    // Makes `view` (a subview or nullptr) the current view: the old one
    // loses sfSelected and sfFocused, the new one gains sfSelected, and
    // sfFocused when the group has it. normalSelect is kept for callers and
    // has no other effect.
    void SetCurrent(TView* view, bool normalSelect);
    // Makes the front-most visible, selectable, enabled subview current.
    void ResetCurrent();
    // Selects the next selectable, visible, enabled subview: forwards ==
    // false goes on in insertion order (Tab), forwards == true back (Shift+Tab).
    void SelectNext(bool forwards);
    TView* FindNext(bool forwards);
    bool FocusNext(bool forwards);
    // Brings a subview to the front (windows with ofTopSelect when selected).
    void MakeFirst(TView* view);
    void PutInFrontOf(TView* view, TView* target);  // target nullptr: to the back

    // Modal execution: runs `view` (inserting it for the time being when it
    // is not already a subview) until EndModal, and returns the end command.
    // Nested calls nest.
    std::uint16_t ExecView(TView* view);
    std::uint16_t Execute() override;  // the modal event loop of this group
    void EndModal(std::uint16_t command) override;
    std::uint16_t EndState = 0;
    // Number of modal loops (Execute, of any group) now running; the screen
    // root keys the views it destroys later on it.
    static int ExecDepth();

    // Redraws the whole group now, every subview included (when the group
    // is exposed). The program's version also resends every screen cell.
    virtual void ReDraw() { DrawView(); }

    // --- TView ------------------------------------------------------------------
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    bool Valid(std::uint16_t command) override;
    void SetState(std::uint16_t aState, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    std::uint16_t GetHelpCtx() override;
    void Awaken() override;

protected:
    // Draws the subviews that lie in the current redraw, rearmost first
    // (what Draw does).
    void DrawSubViews();

    std::vector<std::unique_ptr<TView>> subviews_;  // rearmost first
    TRect clip_;
};

// Broadcast helpers used by groups and views.
bool IsSelectableView(const TView* view);
