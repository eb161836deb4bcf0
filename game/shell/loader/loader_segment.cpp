/*
 * Runs the steps of a loading sequence as routines and reports how much of each is done. Run
 * starts a segment's Sequence once; the segment counts its completed parts, marks itself finished
 * and passes its progress to the callback given to Run. Segments must be owned by a shared_ptr,
 * since the routines keep them alive through shared_from_this, while timer and login callbacks
 * hold them weakly.
 */
#include "game/shell/loader/loader_segment.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/logging/logger.h"
#include "game/framework/core/controllers/wait_for_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/services/login/login_manager.h"

namespace game::shell::loader {

namespace {

using common::logging::Logger;
using localization::LocalizationManager;
using engine::Routine;

}  // namespace

Routine LoaderSegment::Run(Progress progress) { return RunRoutine(shared_from_this(), std::move(progress)); }

// Taking self by value stores it in the coroutine's frame, so the segment lives until the routine
// is done, even if its other owners let go.
Routine LoaderSegment::RunRoutine(std::shared_ptr<LoaderSegment> self, Progress progress) {
    // A second Run returns at once: it neither waits for the first nor replaces its progress
    // callback.
    if (self->started_) co_return;
    self->progress_ = std::move(progress);
    self->started_ = true;
    try {
        Routine sequence = self->Sequence();
        if (!sequence.IsEmpty()) co_await sequence;
    } catch (const std::exception& error) {
        Logger::LogError("Loader - The segment \"{0}\" failed: {1}", self->DisplayName(), std::string(error.what()));
        // A failed segment counts as finished, so its progress reads 1 and whoever waits for the
        // finished flag is not held up.
        self->MarkFinished();
    }
}

Routine LoaderSegment::RunBackground() { return RunBackgroundRoutine(shared_from_this()); }

Routine LoaderSegment::RunBackgroundRoutine(std::shared_ptr<LoaderSegment> self) {
    Routine background = self->BackgroundSequence();
    if (!background.IsEmpty()) co_await background;
}

float LoaderSegment::CurrentProgress() const {
    // Comes before the count, so a segment that failed or has no parts still reads 1 once
    // finished.
    if (IsFinished()) return 1.0F;
    const std::int32_t total = SubSegments();
    // Avoids dividing by zero. Otherwise one completed part of four gives 0.25.
    if (total <= 0) return 0.0F;
    return std::clamp(static_cast<float>(CompletedSubSegments()) / static_cast<float>(total), 0.0F, 1.0F);
}

void LoaderSegment::ReportProgress() const {
    if (progress_) progress_(CurrentProgress());
}

std::string FakeLoaderSegment::DisplayName() const { return LocalizationManager::Term("loader/loading"); }

void FakeLoaderSegment::Reset() {
    // A later Reset starts the time again; an earlier timer no longer counts.
    const std::uint64_t generation = ++generation_;
    ResetFlags();
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) {
        Logger::LogError("Loader - No event manager for the timed segment");
        return;
    }
    std::weak_ptr<LoaderSegment> weak = weak_from_this();
    // The time runs from Reset, not from Run.
    events->InvokeLocalAction(
        [weak, generation] {
            const auto segment = std::static_pointer_cast<FakeLoaderSegment>(weak.lock());
            // After two Resets the first timer carries 1 while generation_ is 2, so it leaves
            // without finishing the segment early.
            if (!segment || segment->generation_ != generation) return;
            segment->SetCompletedSubSegments(1);
            segment->MarkFinished();
            // Reported after MarkFinished, so the callback receives 1.
            segment->ReportProgress();
        },
        seconds_);
}

// Has no work of its own; the timer set by Reset finishes the segment.
Routine FakeLoaderSegment::Sequence() { co_return; }

std::string LoginLoaderSegment::DisplayName() const { return LocalizationManager::Term("loader/signing_in"); }

Routine LoginLoaderSegment::Sequence() {
    return LoginRoutine(std::static_pointer_cast<LoginLoaderSegment>(shared_from_this()));
}

Routine LoginLoaderSegment::LoginRoutine(std::shared_ptr<LoginLoaderSegment> self) {
    std::weak_ptr<LoginLoaderSegment> weak = self;
    if (self->loginAction_) {
        self->loginAction_([weak] {
            const auto segment = weak.lock();
            // A repeated answer, or one that arrives after the segment has finished, changes
            // nothing.
            if (!segment || segment->IsFinished()) return;
            segment->SetCompletedSubSegments(1);
            segment->MarkFinished();
            segment->ReportProgress();
        });
    } else {
        self->SetCompletedSubSegments(1);
        self->MarkFinished();
    }
    // The login may answer during the call above or much later. Waiting on the flag covers both,
    // as the condition already holds in the first case.
    engine::WaitUntil finished([weak] {
        const auto segment = weak.lock();
        return !segment || segment->IsFinished();
    });
    co_await finished;
}

std::string SceneDataLoaderSegment::DisplayName() const { return LocalizationManager::Term("loader/loading_data"); }

std::int32_t SceneDataLoaderSegment::SubSegments() const { return static_cast<std::int32_t>(scenes_.size()); }

Routine SceneDataLoaderSegment::Sequence() {
    return LoadScenes(std::static_pointer_cast<SceneDataLoaderSegment>(shared_from_this()));
}

// One function shared by all segments of this type and created at first use; a later BindWarmUp
// replaces the earlier one.
SceneDataLoaderSegment::WarmUp& SceneDataLoaderSegment::BoundWarmUp() {
    static WarmUp warmUp;
    return warmUp;
}

void SceneDataLoaderSegment::BindWarmUp(WarmUp warmUp) { BoundWarmUp() = std::move(warmUp); }

Routine SceneDataLoaderSegment::LoadScenes(std::shared_ptr<SceneDataLoaderSegment> self) {
    // Without a signed-in user no scene is loaded and no warm-up runs, yet the segment finishes.
    if (!services::login::LoginManager::IsLoggedIn()) {
        self->MarkFinished();
        co_return;
    }
    std::int32_t finished = 0;
    for (const framework::core::scene_type::SceneType sceneType : self->scenes_) {
        const auto handling = scenes::SceneHandlingManager::Instance();
        const auto root = handling ? handling->GetSceneRoot(sceneType) : engine::Handle<framework::core::controllers::SceneRoot>();
        if (!root) {
            Logger::LogError("Could not find scene for {0}", framework::core::scene_type::SceneName(sceneType));
        } else {
            // One recorder collects the requests of all controllers in a scene. Because it is
            // awaited inside the loop, the next scene starts only after this one is done.
            auto recorder = std::make_shared<framework::core::controllers::WaitForRequests>();
            const std::vector<engine::Handle<framework::core::controllers::DataController>> controllers =
                root->DataControllers();
            for (const auto& controller : controllers) {
                // The list holds handles, and a controller may be gone by the time its turn comes.
                if (framework::core::controllers::DataController* live = controller.Get()) live->TriggerLoadContent(recorder);
            }
            root->SetNeedsFirstTimeLoad(false);
            co_await recorder;
            if (recorder->FinishedSuccessfully()) ++self->successfulLoads_;
        }
        // A missing or failed scene counts as completed too, so the progress still reaches its
        // end: the third of four scenes reports 0.75. Only successfulLoads_ tells the difference.
        self->SetCompletedSubSegments(++finished);
        self->ReportProgress();
    }
    if (const WarmUp warmUp = BoundWarmUp()) {
        // Shared between the callback and the wait, so a late answer never writes to a flag that
        // no longer exists.
        auto answered = std::make_shared<bool>(false);
        warmUp([answered] { *answered = true; });
        engine::WaitUntil warmedUp([answered] { return *answered; });
        co_await warmedUp;
    }
    // With scenes in the list the progress already read 1 before the warm-up; the finished flag is
    // set only after its answer.
    self->MarkFinished();
}

}  // namespace game::shell::loader
