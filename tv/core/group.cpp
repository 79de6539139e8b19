// TGroup: subviews in z-order, the current view, event routing, modal
// execution and the data record of the subviews.

#include "tv/core/group.h"

#include <algorithm>

#include "tv/core/core_internal.h"
#include "tv/core/screen_root.h"

namespace {
// Shared by all groups: Execute raises it for as long as its loop runs, so a dialog run from
// inside another modal loop makes it 2.
int gExecDepth = 0;

// Keeps the modal-loop count right when an exception (the end of a test
// script) leaves a loop.
struct DepthGuard {
    DepthGuard() { ++gExecDepth; }
    ~DepthGuard() { --gExecDepth; }
};
}  // namespace

int TGroup::ExecDepth() { return gExecDepth; }

bool IsSelectableView(const TView* view) {
    // Comparing both bits at once demands that sfVisible is set and sfDisabled is clear.
    return view != nullptr && (view->State & (sfVisible | sfDisabled)) == sfVisible &&
           (view->Options & ofSelectable) != 0;
}

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    Current = nullptr;
    while (!subviews_.empty()) {
        // The view leaves the vector and loses its Owner before it is destroyed at the end of this
        // turn, so a destructor that looks at its owner does not find a half-destroyed subview in
        // the list.
        std::unique_ptr<TView> view = std::move(subviews_.back());
        subviews_.pop_back();
        view->Owner = nullptr;
    }
}

// --- subviews ---------------------------------------------------------------------

namespace {
// Where a window of these bounds stands in a group of this size: one that
// reaches past the right or bottom edge moves back in, never past the
// top-left corner, so that its title and close icon stay in view, and the
// buttons along its bottom too wherever the group is large enough. One that
// lies inside keeps its place; views other than windows are not moved.
TRect InsideBounds(const TView* view, TRect bounds, TPoint area) {
    if ((view->Options & ofTopSelect) == 0) return bounds;
    // In a group 80 wide, a window 30 wide at 60 moves to min(60, 50) = 50. One 100 wide gets
    // min(at, -20) and is lifted to 0 by the outer max, which also brings a negative origin back
    // to 0. The size stays as it was.
    auto fit = [](int at, int size, int room) { return std::max(0, std::min(at, room - size)); };
    TPoint size = bounds.b - bounds.a;
    TPoint at(fit(bounds.a.x, size.x, area.x), fit(bounds.a.y, size.y, area.y));
    return TRect(at, at + size);
}
}  // namespace

TView* TGroup::Insert(std::unique_ptr<TView> view) {
    return InsertBefore(std::move(view), First());
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> view, TView* target) {
    if (!view || view->Owner != nullptr) return nullptr;
    int at = 0;
    if (target != nullptr) {
        int t = IndexOf(target);
        if (t < 0) return nullptr;
        // Higher indices are nearer the front, so just in front of a target at index 2 means index
        // 3. Without a target `at` stays 0, the rearmost place, which is also right for Insert
        // into an empty group, where First gives nullptr.
        at = t + 1;
    }
    TView* p = view.get();
    if ((p->Options & ofCenterX) != 0) p->Origin.x = (Size.x - p->Size.x) / 2;
    if ((p->Options & ofCenterY) != 0) p->Origin.y = (Size.y - p->Size.y) / 2;
    // SetBounds merely stores the place. Drawing has to wait until the view has an owner.
    p->SetBounds(InsideBounds(p, p->GetBounds(), Size));
    // The view must be in the list with its Owner set before the state calls below: SetCurrent
    // ignores a view that IndexOf does not find, and SetState tells nobody about a change while
    // Owner is null.
    subviews_.insert(subviews_.begin() + at, std::move(view));
    p->Owner = this;
    if ((State & sfActive) != 0) p->SetState(sfActive, true);
    if (IsSelectableView(p)) SetCurrent(p, true);
    if ((p->State & sfVisible) != 0) tvcore::DrawArea(this, tvcore::BoundsWithShadow(p));
    return p;
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
    int i = IndexOf(view);
    if (i < 0) return nullptr;
    TRect area = tvcore::BoundsWithShadow(view);
    bool wasCurrent = Current == view;
    // Done while the view still has its Owner, so that losing the focus is still broadcast to the
    // group. The replacement is chosen further down, once the view is out of the list and cannot
    // be picked again.
    if (wasCurrent) SetCurrent(nullptr, true);
    std::unique_ptr<TView> out = std::move(subviews_[static_cast<std::size_t>(i)]);
    subviews_.erase(subviews_.begin() + i);
    out->Owner = nullptr;
    if (wasCurrent) ResetCurrent();
    if ((out->State & sfVisible) != 0) tvcore::DrawArea(this, area);
    return out;
}

TView* TGroup::First() const { return subviews_.empty() ? nullptr : subviews_.back().get(); }
TView* TGroup::Last() const { return subviews_.empty() ? nullptr : subviews_.front().get(); }

int TGroup::IndexOf(const TView* view) const {
    // Compares addresses without looking into the view, so a pointer to a view that has since been
    // destroyed may be passed. ForEach, FirstThat and ExecScope rely on this. nullptr gives -1.
    for (std::size_t i = 0; i < subviews_.size(); ++i)
        if (subviews_[i].get() == view) return static_cast<int>(i);
    return -1;
}

namespace {
// Subviews front-most first, as raw pointers: handlers may insert or remove
// views while a walk is on, so the walk goes over a copy.
std::vector<TView*> FrontToBack(const std::vector<std::unique_ptr<TView>>& subviews) {
    std::vector<TView*> out;
    out.reserve(subviews.size());
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) out.push_back(it->get());
    return out;
}
}  // namespace

void TGroup::ForEach(const std::function<void(TView*)>& f) {
    // The copy may hold views that an earlier call of f removed; the check skips them before they
    // are touched. Views inserted during the walk are not visited.
    for (TView* v : FrontToBack(subviews_))
        if (IndexOf(v) >= 0) f(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& f) {
    for (TView* v : FrontToBack(subviews_))
        if (IndexOf(v) >= 0 && f(v)) return v;
    return nullptr;
}

// --- selection ------------------------------------------------------------------------

void TGroup::SetCurrent(TView* view, bool) {
    if (Current == view) return;
    if (view != nullptr && IndexOf(view) < 0) return;
    TView* old = Current;
    if (old != nullptr) {
        // The focus goes before the selection, and while cmReleasedFocus is broadcast Current is
        // still the old view. Below, Current is changed before the new view gains the focus, so
        // receivers of cmReceivedFocus see the new one.
        if ((old->State & sfFocused) != 0) old->SetState(sfFocused, false);
        old->SetState(sfSelected, false);
    }
    Current = view;
    if (view != nullptr) {
        view->SetState(sfSelected, true);
        if ((State & sfFocused) != 0) view->SetState(sfFocused, true);
    }
}

void TGroup::ResetCurrent() {
    // When no subview qualifies, FirstThat returns nullptr and the group is left without a current
    // view.
    SetCurrent(FirstThat([](TView* v) { return IsSelectableView(v); }), true);
}

TView* TGroup::FindNext(bool forwards) {
    int n = SubviewCount();
    if (n == 0) return nullptr;
    int start = IndexOf(Current);
    // Without a current view the start is put one step before the wanted end: with three subviews,
    // forwards starts at 0 and tries 2, the front-most, first; backwards starts at 2 and tries 0.
    if (start < 0) start = forwards ? 0 : n - 1;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = forwards ? (i + n - 1) % n : (i + 1) % n;
        TView* v = SubviewAt(i);
        // A full turn comes back to the start, so Current is ruled out; a group with no other
        // candidate gives nullptr.
        if (v != Current && IsSelectableView(v)) return v;
    }
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* v = FindNext(forwards)) v->Select();
}

// Unlike SelectNext this goes through Focus, so a current view with ofValidate can refuse to be
// left. Having nowhere to go counts as success.
bool TGroup::FocusNext(bool forwards) {
    TView* v = FindNext(forwards);
    return v == nullptr || v->Focus();
}

void TGroup::MakeFirst(TView* view) { PutInFrontOf(view, First()); }

void TGroup::PutInFrontOf(TView* view, TView* target) {
    int from = IndexOf(view);
    if (from < 0 || view == target || (target != nullptr && IndexOf(target) < 0)) return;
    std::unique_ptr<TView> moving = std::move(subviews_[static_cast<std::size_t>(from)]);
    subviews_.erase(subviews_.begin() + from);
    // The target is looked up after the erase, which may have shifted it. Bringing index 0 in
    // front of a target at 2 finds the target at 1 and inserts at 2. If the result equals `from`,
    // the order is unchanged and nothing is redrawn.
    int to = target == nullptr ? 0 : IndexOf(target) + 1;
    subviews_.insert(subviews_.begin() + to, std::move(moving));
    if (to == from) return;
    if ((view->State & sfVisible) != 0) tvcore::DrawArea(this, tvcore::BoundsWithShadow(view));
    // A window sent behind others gives the selection to the one now in front.
    if (Current == view && to < from && (view->Options & ofTopSelect) != 0) ResetCurrent();
}

// --- modal execution ---------------------------------------------------------------------

namespace {
// Puts everything ExecView changed back, also when a test script ends
// inside the modal loop.
struct ExecScope {
    TGroup* Group;
    TView* View;
    std::uint16_t SavedOptions;
    // May leave the group during the modal loop, so the destructor looks it up with IndexOf before
    // using it.
    TView* SavedCurrent;
    TCommandSet SavedCommands;
    bool InsertedHere = false;

    ExecScope(TGroup* g, TView* v)
        : Group(g),
          View(v),
          SavedOptions(v->Options),
          SavedCurrent(g->Current),
          SavedCommands(TView::CurCommandSet) {}

    ~ExecScope() {
        // Taking the view out comes first, so that the selection is restored among the remaining
        // subviews. release() gives up the pointer without destroying the view.
        if (InsertedHere) Group->Remove(View).release();  // the caller owns it
        if (Group->IndexOf(SavedCurrent) >= 0)
            Group->SetCurrent(SavedCurrent, true);
        else
            Group->ResetCurrent();
        View->SetState(sfModal, false);
        View->Options = SavedOptions;
        // The change flag is raised only if the modal view left a different set behind, which
        // spares needless updates.
        if (!(TView::CurCommandSet == SavedCommands)) {
            TView::CurCommandSet = SavedCommands;
            TView::CommandSetChanged = true;
        }
    }
};
}  // namespace

std::uint16_t TGroup::ExecView(TView* view) {
    if (view == nullptr) return cmCancel;
    ExecScope scope(this, view);
    // Without ofSelectable, Insert does not make the view current and the Tab walk of this group
    // passes it by; it is made current explicitly below. ExecScope has already saved the original
    // options.
    view->Options &= static_cast<std::uint16_t>(~ofSelectable);
    view->SetState(sfModal, true);
    if (view->Owner == nullptr) {
        // The group owns the caller's pointer for the length of the call, until ExecScope takes it
        // back.
        Insert(std::unique_ptr<TView>(view));
        scope.InsertedHere = IndexOf(view) >= 0;
    }
    if ((scope.SavedOptions & ofTopSelect) != 0) MakeFirst(view);
    if (IndexOf(view) >= 0) SetCurrent(view, true);
    return view->Execute();
}

std::uint16_t TGroup::Execute() {
    DepthGuard depth;
    // The outer loop lets Valid refuse the end: if a subview rejects the command in EndState,
    // EndState goes back to 0 and events are handled again. EndModal is what ends the inner loop.
    do {
        EndState = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

void TGroup::EndModal(std::uint16_t command) {
    // A group that is not itself modal passes the command outwards, to the nearest modal view that
    // TopView finds.
    if ((State & sfModal) != 0)
        EndState = command;
    else
        TView::EndModal(command);
}

// --- drawing ---------------------------------------------------------------------------

void TGroup::DrawSubViews() {
    // Going from the rearmost up lets views in front paint over those behind them.
    for (std::size_t i = 0; i < subviews_.size(); ++i) {
        TView* v = subviews_[i].get();
        if ((v->State & sfVisible) != 0 && tvcore::InDrawLimit(tvcore::GlobalBounds(v)))
            v->DrawView();
    }
}

void TGroup::Draw() { DrawSubViews(); }

// --- events ------------------------------------------------------------------------------

namespace {
bool Deliverable(TView* v, const TEvent& event, TView::Phase phase) {
    if (v == nullptr || (event.What & v->EventMask) == 0) return false;
    // A disabled view gets no mouse, key or command events but still hears others, such as
    // broadcasts, so it can follow changes while disabled.
    if ((v->State & sfDisabled) != 0 && (event.What & (kPositionalEvents | kFocusedEvents)) != 0)
        return false;
    if (phase == TView::Phase::PreProcess) return (v->Options & ofPreProcess) != 0;
    if (phase == TView::Phase::PostProcess) return (v->Options & ofPostProcess) != 0;
    return true;
}
}  // namespace

void TGroup::HandleEvent(TEvent& event) {
    // On a mouse press this first tries to focus the group itself and may use up the event, hence
    // the test that follows.
    TView::HandleEvent(event);
    if (event.What == evNothing) return;
    Phase saved = CurrentPhase;
    auto deliver = [&](TView* v, Phase phase) {
        CurrentPhase = phase;
        // Deliverable reads event.What afresh for each view, so once a handler clears the event
        // the rest of the walk delivers nothing.
        if (Deliverable(v, event, phase)) v->HandleEvent(event);
    };
    if ((event.What & kFocusedEvents) != 0) {
        ForEach([&](TView* v) { deliver(v, Phase::PreProcess); });
        if (Current != nullptr && IndexOf(Current) >= 0) deliver(Current, Phase::Focused);
        ForEach([&](TView* v) { deliver(v, Phase::PostProcess); });
    } else if ((event.What & kPositionalEvents) != 0) {
        // The front-most visible view under the mouse takes the event or nobody does: if it is
        // disabled, views behind it are not tried. Deliverable copes with the nullptr of a miss.
        deliver(FirstThat([&](TView* v) { return v->ContainsMouse(event); }), Phase::Focused);
    } else if (event.What != evNothing) {
        ForEach([&](TView* v) { deliver(v, Phase::Focused); });
    }
    CurrentPhase = saved;
}

// --- data record ---------------------------------------------------------------------------

std::size_t TGroup::DataSize() {
    std::size_t size = 0;
    for (auto& v : subviews_) size += v->DataSize();
    return size;
}

void TGroup::GetData(void* rec) {
    auto* bytes = static_cast<unsigned char*>(rec);
    std::size_t offset = 0;
    // The fields follow one another without padding. Subviews of 4, 0 and 2 bytes are written at
    // offsets 0, 4 and 4, and the caller's buffer must hold DataSize() = 6 bytes. Changing the
    // z-order changes this layout.
    for (auto& v : subviews_) {
        v->GetData(bytes + offset);
        offset += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    const auto* bytes = static_cast<const unsigned char*>(rec);
    std::size_t offset = 0;
    for (auto& v : subviews_) {
        v->SetData(bytes + offset);
        offset += v->DataSize();
    }
}

// --- the rest of TView --------------------------------------------------------------------------

bool TGroup::Valid(std::uint16_t command) {
    if (command == cmReleasedFocus) {
        // Leaving the focus concerns the current view alone, and only if it asks to be validated.
        if (Current != nullptr && (Current->Options & ofValidate) != 0)
            return Current->Valid(command);
        return true;
    }
    // Asks from the front and stops at the first refusal, so views behind the refusing one are not
    // asked.
    return FirstThat([command](TView* v) { return !v->Valid(command); }) == nullptr;
}

void TGroup::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // These two bits apply to the whole tree below. The mask keeps others, such as sfVisible, from
    // reaching the subviews; the focus goes to the current one alone.
    if ((aState & (sfActive | sfDragging)) != 0)
        for (auto& v : FrontToBack(subviews_))
            v->SetState(aState & (sfActive | sfDragging), enable);
    if ((aState & sfFocused) != 0 && Current != nullptr) Current->SetState(sfFocused, enable);
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Must be taken before SetBounds overwrites Size. The new Size in turn has to be in place
    // before CalcBounds, which reads it from the owner and works out the old size as Size minus
    // delta.
    TPoint delta(bounds.Width() - Size.x, bounds.Height() - Size.y);
    SetBounds(bounds);
    if (delta.x != 0 || delta.y != 0) {
        for (TView* v : FrontToBack(subviews_)) {
            TRect r;
            v->CalcBounds(r, delta);
            v->ChangeBounds(InsideBounds(v, r, Size));
        }
    }
    DrawView();
}

std::uint16_t TGroup::GetHelpCtx() {
    // The innermost current view with a context of its own wins; the group's own context is the
    // fallback.
    std::uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
    return h != hcNoContext ? h : TView::GetHelpCtx();
}

void TGroup::Awaken() {
    ForEach([](TView* v) { v->Awaken(); });
}
