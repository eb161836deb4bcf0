/*
 * Shows one child of the container at a time and changes between them at once or with a timed
 * slide. The public calls check the index, bring history_ up to date and then end in ShowOnly or
 * SlideTo. currentPage_ names the target as soon as a slide begins, while slide_ holds the two
 * moving pages and their resting places for the frame callbacks. FinishSlide brings these pages to
 * their end state and empties slide_, so it has to run before a new slide fills it.
 */
#include "game/shell/pages/content_page_root.h"

#include <utility>

#include "common/logging/logger.h"
#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/animation/lerp.h"
#include "engine/layout/layout_rect.h"

namespace game::shell::pages {

using common::logging::Logger;
using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using toolkit::animation::AnimationCurvePresets;
using toolkit::animation::FrameAnimations;
using toolkit::animation::Lerp;

SceneObject* ContentPageRoot::CurrentContentPage() const {
    // The index can have no page behind it: an empty container still has currentPage_ 0, and pages
    // may have been removed.
    if (currentPage_ < 0 || currentPage_ >= PageCount()) return nullptr;
    return &Object().Child(static_cast<std::size_t>(currentPage_));
}

int ContentPageRoot::PageCount() const { return static_cast<int>(Object().ChildCount()); }

int ContentPageRoot::PageIndex(const SceneObject& page, const char* operation) const {
    // Only a direct child counts; an object deeper inside a page is refused as well.
    if (page.Parent() == &Object()) return static_cast<int>(page.IndexInParent());
    Logger::LogWarning("Content Page Root - {0}: {1} is no page of {2}", operation, page.Path(), Object().Path());
    return -1;
}

bool ContentPageRoot::InRange(int index, const char* operation) const {
    if (index >= 0 && index < PageCount()) return true;
    Logger::LogWarning("Content Page Root - {0}: no page {1} in {2} (it has {3})", operation,
                       static_cast<std::int64_t>(index), Object().Path(), static_cast<std::int64_t>(PageCount()));
    return false;
}

void ContentPageRoot::ShowOnly(int index) {
    for (int page = 0; page < PageCount(); ++page) {
        Object().Child(static_cast<std::size_t>(page)).SetActive(page == index);
    }
}

void ContentPageRoot::OnStart() {
    // A slide begun before the start needs both of its pages active, and ShowOnly would hide the
    // leaving one.
    if (!IsSliding()) ShowOnly(currentPage_);
}

void ContentPageRoot::SetPage(int index) {
    if (!InRange(index, "SetPage")) return;
    history_.clear();
    // Comes before the comparison, so SetPage on the page just sliding in jumps to the slide's
    // end; no event follows, because it was raised when the slide began.
    FinishSlide();
    if (index == currentPage_) return;
    currentPage_ = index;
    ShowOnly(index);
    OnPageChanged.Raise(index);
}

void ContentPageRoot::SetPage(const SceneObject& page) {
    if (const int index = PageIndex(page, "SetPage"); index >= 0) SetPage(index);
}

void ContentPageRoot::GoToPage(int index) {
    if (!InRange(index, "GoToPage") || index == currentPage_) return;
    // Moving 0 to 1 to 3 leaves 0, 1 in the history, and GoBack takes the 1 first.
    history_.push_back(currentPage_);
    SlideTo(index);
}

void ContentPageRoot::GoToPage(const SceneObject& page) {
    if (const int index = PageIndex(page, "GoToPage"); index >= 0) GoToPage(index);
}

void ContentPageRoot::GoBackToStartPage() {
    if (!InRange(0, "GoBackToStartPage")) return;
    history_.clear();
    if (currentPage_ != 0) SlideTo(0);
}

void ContentPageRoot::GoBack() {
    int target = 0;
    if (!history_.empty()) {
        // The entry is used up even if its page turns out to be gone or already shown; the next
        // GoBack then goes one further back.
        target = history_.back();
        history_.pop_back();
    }
    // A page removed since is out of range now.
    if (!InRange(target, "GoBack") || target == currentPage_) return;
    // Not through GoToPage, which would remember the page being left and make repeated GoBack
    // calls swap between two pages.
    SlideTo(target);
}

void ContentPageRoot::ShowPage(int index, bool animate) {
    if (animate) {
        GoToPage(index);
    } else {
        SetPage(index);
    }
}

void ContentPageRoot::SlideTo(int index) {
    // Must come before the positions are read below: they are taken as resting places, and a page
    // caught halfway would keep its halfway place for good.
    FinishSlide();
    const int from = currentPage_;
    currentPage_ = index;
    SceneObject* leaving = from >= 0 && from < PageCount() ? &Object().Child(static_cast<std::size_t>(from)) : nullptr;
    SceneObject& entering = Object().Child(static_cast<std::size_t>(index));
    if (leaving == nullptr || !Object().IsActiveInHierarchy()) {
        ShowOnly(index);
        OnPageChanged.Raise(index);
        return;
    }
    // Forward, the new page comes from the right and the old one leaves to the left.
    const float width = LayoutRect::On(Object()).Width();
    // With a width of 400, going from page 1 to 3 starts the new page at +400 and takes the old
    // one to -400; from 3 to 1 the signs swap.
    const Vector2 offset{index > from ? width : -width, 0.0F};
    slide_.leaving = Handle<SceneObject>(*leaving);
    slide_.entering = Handle<SceneObject>(entering);
    slide_.leavingRest = LayoutRect::On(*leaving).AnchoredPosition();
    slide_.enteringRest = LayoutRect::On(entering).AnchoredPosition();
    entering.SetActive(true);
    LayoutRect::On(entering).SetAnchoredPosition(slide_.enteringRest + offset);

    auto perFrame = [this, offset](float t) {
        // The handles are asked again on each frame, so if one page no longer resolves the other
        // still moves on.
        if (SceneObject* page = slide_.leaving.Get()) {
            LayoutRect::On(*page).SetAnchoredPosition(Lerp(slide_.leavingRest, slide_.leavingRest - offset, t));
        }
        if (SceneObject* page = slide_.entering.Get()) {
            LayoutRect::On(*page).SetAnchoredPosition(Lerp(slide_.enteringRest + offset, slide_.enteringRest, t));
        }
    };
    auto finished = [this] {
        // Emptied first, so that FinishSlide does not stop the routine that is just calling it.
        slide_.routine = {};
        FinishSlide();
    };
    const engine::RoutineHandle started =
        StartRoutine(FrameAnimations::AnimateFromCurve(Loop(), AnimationCurvePresets::UnitEaseInOut(),
                                                       PAGE_SLIDE_SECONDS, 0.0F, 1.0F, std::move(perFrame),
                                                       std::move(finished)));
    // Only a running routine is stored; one that is already over must not replace the empty
    // handle.
    if (started.IsRunning()) slide_.routine = started;
    // Last: a listener may change the page again.
    OnPageChanged.Raise(index);
}

void ContentPageRoot::FinishSlide() {
    // The exchange empties the stored handle before StopRoutine is entered, so IsSliding is
    // already false there.
    if (slide_.routine.IsRunning()) StopRoutine(std::exchange(slide_.routine, {}));
    if (SceneObject* page = slide_.leaving.Get()) {
        LayoutRect::On(*page).SetAnchoredPosition(slide_.leavingRest);
        page->SetActive(false);
    }
    // The entering page stays active, as it is the shown page now.
    if (SceneObject* page = slide_.entering.Get()) LayoutRect::On(*page).SetAnchoredPosition(slide_.enteringRest);
    slide_.leaving.Reset();
    slide_.entering.Reset();
}

void ContentPageRoot::OnDisabled() {
    // Deactivated, the slide's routine stops: the pages must not stay between.
    if (IsDestroyed() || Object().IsActiveInHierarchy()) return;
    FinishSlide();
}

}  // namespace game::shell::pages
