#pragma once
// Records what happens in frames, with the frame number: component hooks
// through RecordingComponent, and anything else a test notes (a routine's
// step, a queued job).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace test_kit::engine {

class HookRecorder {
public:
    struct Entry {
        std::int64_t frame;
        std::string text;
    };

    explicit HookRecorder(const ::engine::FrameLoop& loop) : loop_(loop) {}

    void Record(std::string text) { entries_.push_back({loop_.FrameCount(), std::move(text)}); }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    // The texts in order: all of them, or those of one frame.
    std::vector<std::string> Texts() const;
    std::vector<std::string> TextsInFrame(std::int64_t frame) const;
    // The texts without the per-frame hooks (".FixedTick", ".Update",
    // ".LateUpdate"), for life-cycle orders.
    std::vector<std::string> LifeCycleTexts() const;
    void Clear() noexcept { entries_.clear(); }

private:
    const ::engine::FrameLoop& loop_;
    std::vector<Entry> entries_;
};

// Records "<label>.<Hook>" for every hook ("Wake", "Enable", "Start",
// "FixedTick", "Update", "LateUpdate", "Disable", "Destroy"); the label is
// the object's path unless one is given. An action set for a hook runs right
// after it is recorded. Copies (Instantiate) share the recorder.
class RecordingComponent : public ::engine::CopyableComponent<RecordingComponent> {
public:
    using Action = std::function<void(RecordingComponent&)>;

    explicit RecordingComponent(std::shared_ptr<HookRecorder> recorder, std::string label = {})
        : recorder_(std::move(recorder)), label_(std::move(label)) {}

    void On(const std::string& hook, Action action) { actions_[hook] = std::move(action); }
    HookRecorder& Recorder() const noexcept { return *recorder_; }

protected:
    void OnWake() override { Hook("Wake"); }
    void OnEnabled() override { Hook("Enable"); }
    void OnStart() override { Hook("Start"); }
    void OnFixedTick() override { Hook("FixedTick"); }
    void OnUpdate() override { Hook("Update"); }
    void OnLateUpdate() override { Hook("LateUpdate"); }
    void OnDisabled() override { Hook("Disable"); }
    void OnDestroyed() override { Hook("Destroy"); }

private:
    void Hook(const std::string& hook);

    std::shared_ptr<HookRecorder> recorder_;
    std::string label_;
    std::map<std::string, Action> actions_;
};

}  // namespace test_kit::engine
