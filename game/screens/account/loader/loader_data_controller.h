#pragma once
// LoaderDataController: the loading screen's controller. Its load
// (LoadContent) reads the target scene and the loader segments of the
// screen's context (DataContextIdentifiers::Loader), appends a waiting
// segment of MINIMUM_LOAD_TIME_SECONDS and runs two routines hosted here: the
// main pass resets every segment, then runs each one's foreground sequence in
// order; the background pass runs their background sequences one at a time
// beside it. Every frame of a load it shows the bar with the active
// segment's name and the percentage, and once every segment reports finished
// (the passes' ends decide nothing) it logs the end and routes by the server
// status:
//
//   CRITICAL_CONNECTION_ERROR, UNAUTHORIZED   stays (the bar keeps its value)
//   MAINTENANCE, NEW_VERSION                  LOGIN
//   DEFAULT, signed in                        OnLoadingCompleted, then the target
//   DEFAULT, signed out                       LOGIN
//
// A context without segments routes at once. A later load stops the earlier
// one's routines first, so two loads never step the same segments. There is
// no time-out: a segment that never finishes keeps the screen.
//
// When the controller first runs (OnStart) it sets the bar to 0, starts the
// menu music and shows one of the tip terms, drawn at random.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/loader/loader_segment.h"

namespace game::screens::account::loader {

using framework::core::scene_type::SceneType;
using shell::loader::LoaderSegment;

class LoaderDataController final : public framework::core::controllers::DataController {
public:
    using Segments = std::vector<std::shared_ptr<LoaderSegment>>;

    static constexpr double TO_PERCENT = 100.0;
    static constexpr double MINIMUM_LOAD_TIME_SECONDS = 2.0;

    // The scene's settings.
    engine::Handle<engine::TextLabel> loadingText;
    engine::Handle<engine::Slider> loadingBarSlider;
    engine::Handle<engine::TextLabel> loaderTipText;
    std::vector<std::string> loaderTipsLocalizedStrings;

    // The load's percentage, 0 to 100: completed over all sub-segments, in
    // single precision, truncated; 0 before any load.
    std::int32_t CurrentProgress() const;

    bool IsLoadingActive() const noexcept { return loadingActive_; }
    // Set at the end of a load and never cleared.
    bool IsLoadingFinished() const noexcept { return loadingFinished_; }
    SceneType TargetTransitionScene() const noexcept { return targetTransitionScene_; }
    // The current load's segments, the waiting segment last.
    const Segments& LoaderSegments() const noexcept { return *loaderSegments_; }
    const std::shared_ptr<LoaderSegment>& ActiveLoadingSegment() const noexcept { return activeLoadingSegment_; }

    void LoadingStarted();
    void LoadingFinished();

protected:
    void LoadContent() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static engine::Routine RunLoading(engine::Handle<LoaderDataController> self,
                                      std::shared_ptr<const Segments> segments);
    static engine::Routine RunBackgroundLoading(std::shared_ptr<const Segments> segments);

    // The bar and its text at `value`, without animation, in `format`.
    void SetBar(std::int32_t value, const std::string& format);
    void StopPasses();

    SceneType targetTransitionScene_ = SceneType::HOME;
    // Replaced, never changed, by a load: a stopped pass keeps its own list.
    std::shared_ptr<Segments> loaderSegments_ = std::make_shared<Segments>();
    std::shared_ptr<LoaderSegment> activeLoadingSegment_;
    bool loadingActive_ = false;
    bool loadingFinished_ = false;
    engine::RoutineHandle mainPass_;
    engine::RoutineHandle backgroundPass_;
};

}  // namespace game::screens::account::loader
