/*
 * Turns the screen's list of loader segments into a progress bar and, at the end, a change of
 * scene. LoadContent starts two routines over one shared list, and they only advance the segments.
 * OnUpdate is what watches the result: while loadingActive_ is set it polls the segments, redraws
 * the bar and calls LoadingFinished, which clears the flag and picks the route. LoadContent calls
 * LoadingFinished itself when there is nothing to load, so both paths end in the same routing.
 */
#include "game/screens/account/loader/loader_data_controller.h"

#include <algorithm>
#include <utility>

#include "common/logging/logger.h"
#include "common/random/random_generator.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/sliders/slider_extensions.h"

namespace game::screens::account::loader {
namespace {

using common::logging::Logger;
using engine::Handle;
using engine::Routine;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContextIdentifiers;
using services::analytics::AnalyticsManager;
using services::network::NetworkManager;
using services::network::ServerStatus;

// The segment's name before the percentage: braces in it are text, not
// placeholders.
std::string BarFormat(const std::shared_ptr<LoaderSegment>& segment) {
    // Doubled braces come out of the formatter as single ones: "Four {steps}" becomes "Four
    // {{steps}} {0}%" and is shown as "Four {steps} 20%". Without a segment only the percentage
    // part remains.
    std::string format;
    if (segment) {
        for (const char c : segment->DisplayName()) {
            format += c;
            if (c == '{' || c == '}') format += c;
        }
    }
    return format + " {0}%";
}

void TransitionTo(SceneType sceneType) {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->TransitionToScene(sceneType);
    } else {
        Logger::LogError("Loader - No transition manager to open {0}",
                         framework::core::scene_type::SceneName(sceneType));
    }
}

}  // namespace

std::int32_t LoaderDataController::CurrentProgress() const {
    // A finished load still answers from its segments, so the value can change after the bar has
    // stopped following it.
    if (!loadingActive_ && !loadingFinished_) return 0;
    std::int64_t total = 0;
    std::int64_t completed = 0;
    for (const auto& segment : *loaderSegments_) {
        total += segment->SubSegments();
        completed += segment->CompletedSubSegments();
    }
    // A load without segments can finish while the list is still empty; dividing would then give
    // 0/0, which has no integer value.
    if (total == 0) return 0;
    return static_cast<std::int32_t>(static_cast<float>(completed) / static_cast<float>(total) *
                                     static_cast<float>(TO_PERCENT));
}

void LoaderDataController::LoadContent() {
    // A new load never shares its segments with a running one.
    StopPasses();
    // The bar goes back to 0 and the start is logged before the list is looked at, so a load with
    // nothing to do still logs a start and an end.
    SetBar(0, std::string(toolkit::sliders::SliderExtensions::DEFAULT_FORMAT));
    LoadingStarted();
    const DataContextPtr& context = DataContext();
    // Set before the context is consulted, so that without a context the target is HOME and not
    // the one of an earlier load.
    targetTransitionScene_ = SceneType::HOME;
    DataContextIdentifiers::Loader::LoaderSegments listed;
    if (context) {
        context->TryGet(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), targetTransitionScene_,
                        SceneType::HOME);
        context->TryGet(DataContextIdentifiers::Loader::LOADER_SEGMENTS(), listed);
    }
    if (!listed || listed->empty()) {
        // This also clears loadingActive_, which is still set if StopPasses has just cut off a
        // running load.
        LoadingFinished();
        return;
    }
    // The waiting segment goes into a copy, so the context's own list does not grow when the same
    // context is loaded again. The segment objects themselves are shared with it.
    auto segments = std::make_shared<Segments>(*listed);
    segments->push_back(std::make_shared<shell::loader::FakeLoaderSegment>(MINIMUM_LOAD_TIME_SECONDS));
    loaderSegments_ = segments;
    // Until the main pass names its first segment, the bar must not show the last name of an
    // earlier load.
    activeLoadingSegment_.reset();
    loadingActive_ = true;
    // Started ahead of the main pass, so the first segment's background sequence begins before any
    // segment is reset.
    backgroundPass_ = StartRoutine(RunBackgroundLoading(segments));
    mainPass_ = StartRoutine(RunLoading(Handle<LoaderDataController>(*this), segments));
}

void LoaderDataController::OnStart() {
    SetBar(0, std::string(toolkit::sliders::SliderExtensions::DEFAULT_FORMAT));
    if (const auto sound = shell::sound::SoundManager::Instance()) {
        sound->PlayBackgroundMusic(shell::sound::AvailableAudioClips::MusicMenu);
    }
    // The label keeps the scene's text, and no index is drawn from an empty range. With three
    // terms the draw gives 0, 1 or 2.
    if (loaderTipsLocalizedStrings.empty()) return;
    const auto index = static_cast<std::size_t>(common::random::RandomGenerator::NextExclusive(
        0, static_cast<std::int32_t>(loaderTipsLocalizedStrings.size())));
    if (engine::TextLabel* tip = loaderTipText.Get()) {
        tip->SetText(shell::localization::LocalizationManager::Term(loaderTipsLocalizedStrings[index]));
    }
}

void LoaderDataController::OnUpdate() {
    if (!loadingActive_) return;
    // Drawn before the check below, so the frame that ends the load still shows 100%; after it the
    // guard above freezes the bar.
    SetBar(CurrentProgress(), BarFormat(activeLoadingSegment_));
    const bool finished = std::all_of(loaderSegments_->begin(), loaderSegments_->end(),
                                      [](const std::shared_ptr<LoaderSegment>& segment) { return segment->IsFinished(); });
    if (finished) LoadingFinished();
}

void LoaderDataController::LoadingStarted() {
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Startup::LOADING_STARTED());
}

void LoaderDataController::LoadingFinished() {
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Startup::LOADING_FINISHED());
    // Both flags change before the switch, so a load that stays on this screen also stops updating
    // and ends only once.
    loadingActive_ = false;
    loadingFinished_ = true;
    switch (NetworkManager::CurrentServerStatus()) {
        case ServerStatus::CRITICAL_CONNECTION_ERROR:
        case ServerStatus::UNAUTHORIZED:
            // The network manager's connection and sign-in handling take over.
            return;
        case ServerStatus::MAINTENANCE:
        case ServerStatus::NEW_VERSION:
            TransitionTo(SceneType::LOGIN);
            return;
        case ServerStatus::DEFAULT:
            break;
    }
    // Reached only with the DEFAULT status: the other statuses outrank the sign-in.
    if (!services::login::LoginManager::IsLoggedIn()) {
        TransitionTo(SceneType::LOGIN);
        return;
    }
    // Triggered ahead of the transition, so subscribers run while the loader is still the core
    // scene.
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnLoadingCompleted.Trigger();
    }
    TransitionTo(targetTransitionScene_);
}

Routine LoaderDataController::RunLoading(Handle<LoaderDataController> self, std::shared_ptr<const Segments> segments) {
    // The waiting segment's reset starts its timer: no load ends sooner.
    for (const auto& segment : *segments) segment->Reset();
    std::int64_t number = 0;
    for (const auto& segment : *segments) {
        // Looked up anew for each segment, because the controller may be gone after a wait. The
        // list is a parameter held by the coroutine itself, so it outlives a replaced
        // loaderSegments_.
        LoaderDataController* live = self.Get();
        if (live == nullptr) co_return;
        live->activeLoadingSegment_ = segment;
        Logger::LogInfo("Loader - Segment {0}: {1}", ++number, segment->DisplayName());
        // The bar is read every frame, so the segment needs no progress callback.
        Routine run = segment->Run({});
        co_await run;
    }
}

Routine LoaderDataController::RunBackgroundLoading(std::shared_ptr<const Segments> segments) {
    // Touches only the segments, so it needs no handle to the controller. A long background
    // sequence delays the later ones but not the end of the load.
    for (const auto& segment : *segments) {
        Routine background = segment->RunBackground();
        co_await background;
    }
}

void LoaderDataController::SetBar(std::int32_t value, const std::string& format) {
    if (engine::Slider* bar = loadingBarSlider.Get()) {
        toolkit::sliders::SliderExtensions::SetProgressBarData(*bar, value, false, loadingText.Get(), format);
    }
}

void LoaderDataController::StopPasses() {
    StopRoutine(mainPass_);
    StopRoutine(backgroundPass_);
    mainPass_ = {};
    backgroundPass_ = {};
}

}  // namespace game::screens::account::loader
