#pragma once
// ContentPageRoot: a screen's page container. Its pages are its object's
// direct children, in order; it shows one of them and hides the rest.
//
// - GoToPage slides: the new page comes in from the right when its index is
//   above the shown one's, from the left when below, while the shown page
//   leaves the other way; at the end the old page is hidden and back at its
//   resting place. Each GoToPage remembers the page it left, and GoBack
//   slides back to the last one remembered (page 0 when none is).
// - SetPage, SetToStartPage are instant and GoBackToStartPage slides to page
//   0; all three forget the remembered pages.
// - An index out of range (or a page that is not a child) does nothing and
//   logs a WARNING; going to the shown page does nothing. A change during a
//   slide first ends the running slide at once.
// - A slide while the container is not active in the hierarchy is instant.
// - OnPageChanged is raised with the new index whenever the shown page
//   changes, by any of the operations (a slide raises it as it starts).
//
// It is the tab bar's TabPages: a tab shows its page animated or at once.
// Screen builders set it as their scene root's MainContentPageRoot.
//
// Main thread only.

#include <cstddef>
#include <vector>

#include "game/toolkit/tabs/tab_bar.h"
#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::shell::pages {

class ContentPageRoot final : public engine::CopyableComponent<ContentPageRoot>,
                              public toolkit::tabs::TabPages {
public:
    static constexpr float PAGE_SLIDE_SECONDS = 0.3F;

    engine::UiEvent<int> OnPageChanged{"ContentPageRoot.OnPageChanged"};

    ContentPageRoot() = default;
    // A copy shows the same page; it has neither the running slide, the
    // remembered pages nor the listeners.
    ContentPageRoot(const ContentPageRoot& other) : CopyableComponent(other), currentPage_(other.currentPage_) {}

    // The index of the page shown (the one a running slide brings in).
    int CurrentPage() const noexcept { return currentPage_; }
    // That page; null when the container has no page of that index.
    engine::SceneObject* CurrentContentPage() const;
    int PageCount() const;
    bool IsSliding() const noexcept { return slide_.routine.IsRunning(); }

    void SetPage(int index);
    void SetPage(const engine::SceneObject& page);
    void SetToStartPage() { SetPage(0); }
    void GoToPage(int index);
    void GoToPage(const engine::SceneObject& page);
    void GoBackToStartPage();
    void GoBack();

    void ShowPage(int index, bool animate) override;

protected:
    void OnWake() override { ShowOnly(currentPage_); }
    // Pages added by the builder after the component are hidden too.
    void OnStart() override;
    void OnDisabled() override;

private:
    struct Slide {
        engine::RoutineHandle routine;
        engine::Handle<engine::SceneObject> leaving;
        engine::Handle<engine::SceneObject> entering;
        engine::Vector2 leavingRest;
        engine::Vector2 enteringRest;
    };

    // The index of `page` among the pages; -1, with a WARNING, for another object.
    int PageIndex(const engine::SceneObject& page, const char* operation) const;
    bool InRange(int index, const char* operation) const;
    void ShowOnly(int index);
    // Slides to `index` (in range, not the shown page).
    void SlideTo(int index);
    // Ends the running slide at once, at its end.
    void FinishSlide();

    int currentPage_ = 0;
    std::vector<int> history_;
    Slide slide_;
};

}  // namespace game::shell::pages
