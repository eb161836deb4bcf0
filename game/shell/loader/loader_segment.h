#pragma once
// Loader segments: the steps the loading screen runs in order, each with its
// display name and progress in sub-segments.
//
// A segment is a shared object (the loader's DataContext carries them under
// DataContextIdentifiers::Loader::LOADER_SEGMENTS()). Run(progress) is a
// routine: the first time it stores the progress function, marks the
// segment started and runs Sequence to its end; on a started segment it ends
// at once. A segment whose Sequence throws ends its routine with one ERROR
// line and counts as finished, so the loading screen does not hang on it.
// A segment may finish after its Sequence ended (IsFinished); the loading
// screen waits for that.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/scene_type/scene_type.h"
#include "engine/loop/routine.h"

namespace game::shell::loader {

class LoaderSegment : public std::enable_shared_from_this<LoaderSegment> {
public:
    // Receives the segment's progress, 0 to 1, as it changes.
    using Progress = std::function<void(float)>;

    virtual ~LoaderSegment() = default;

    // The localised text shown with the percentage.
    virtual std::string DisplayName() const = 0;
    // The longer form; by default the display name.
    virtual std::string DisplayNameVerbose() const { return DisplayName(); }
    // An override also answers true once the base does (a failed Sequence).
    virtual bool IsFinished() const { return isFinished_; }
    virtual std::int32_t CompletedSubSegments() const { return completedSubSegments_; }
    virtual std::int32_t SubSegments() const { return 1; }
    // Makes the segment ready to run; nothing unless overridden.
    virtual void Reset() {}

    // See above. The segment is kept alive while its routine runs.
    engine::Routine Run(Progress progress);
    // Runs BackgroundSequence to its end; ends at once when there is none.
    engine::Routine RunBackground();

    bool IsStarted() const noexcept { return started_; }
    // CompletedSubSegments over SubSegments, at most 1; 1 once finished.
    float CurrentProgress() const;

protected:
    // The foreground steps.
    virtual engine::Routine Sequence() = 0;
    // Steps beside the others; none unless overridden.
    virtual engine::Routine BackgroundSequence() { return {}; }

    void MarkFinished() noexcept { isFinished_ = true; }
    // Not finished, no sub-segment completed.
    void ResetFlags() noexcept {
        isFinished_ = false;
        completedSubSegments_ = 0;
    }
    void SetCompletedSubSegments(std::int32_t completed) noexcept { completedSubSegments_ = completed; }
    // Hands the current progress to the stored progress function.
    void ReportProgress() const;

private:
    static engine::Routine RunRoutine(std::shared_ptr<LoaderSegment> self, Progress progress);
    static engine::Routine RunBackgroundRoutine(std::shared_ptr<LoaderSegment> self);

    bool started_ = false;
    bool isFinished_ = false;
    std::int32_t completedSubSegments_ = 0;
    Progress progress_;
};

// A segment of a fixed time: Reset clears its flags and starts a local timed
// action of the event manager (which a screen transition drops); when it
// fires the segment is finished with one completed sub-segment. Its
// Sequence ends at once.
class FakeLoaderSegment final : public LoaderSegment {
public:
    explicit FakeLoaderSegment(double seconds) : seconds_(seconds) {}

    std::string DisplayName() const override;
    void Reset() override;

protected:
    engine::Routine Sequence() override;

private:
    double seconds_;
    // Tells this Reset's timer from an earlier one's.
    std::uint64_t generation_ = 0;
};

// The sign-in: runs the action with a callback and finishes when the callback
// comes.
class LoginLoaderSegment final : public LoaderSegment {
public:
    using LoginAction = std::function<void(std::function<void()> finished)>;

    explicit LoginLoaderSegment(LoginAction loginAction) : loginAction_(std::move(loginAction)) {}

    std::string DisplayName() const override;

protected:
    engine::Routine Sequence() override;

private:
    static engine::Routine LoginRoutine(std::shared_ptr<LoginLoaderSegment> self);

    LoginAction loginAction_;
};

// Preloads the data of the listed scenes, only for a signed-in user: for each
// type with a registered scene root, in order, the load of its controllers
// with a new recorder, NeedsFirstTimeLoad cleared, the wait on the recorder;
// a load counts as a success when the recorder finished successfully. A type
// without a root is logged ("Could not find scene for <type>"). Each listed
// type is one sub-segment. Then the bound warm-up, if any, and the wait for
// its callback.
class SceneDataLoaderSegment final : public LoaderSegment {
public:
    // Fetches further data (the triggered content's, bound by its manager)
    // and calls back once. An empty function unbinds it.
    using WarmUp = std::function<void(std::function<void()> finished)>;
    static void BindWarmUp(WarmUp warmUp);

    explicit SceneDataLoaderSegment(std::vector<framework::core::scene_type::SceneType> scenes) : scenes_(std::move(scenes)) {}

    std::string DisplayName() const override;
    std::int32_t SubSegments() const override;
    std::int32_t SuccessfulLoads() const noexcept { return successfulLoads_; }

protected:
    engine::Routine Sequence() override;

private:
    static engine::Routine LoadScenes(std::shared_ptr<SceneDataLoaderSegment> self);

    static WarmUp& BoundWarmUp();

    std::vector<framework::core::scene_type::SceneType> scenes_;
    std::int32_t successfulLoads_ = 0;
};

}  // namespace game::shell::loader
