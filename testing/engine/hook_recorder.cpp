/*
 * Filters the recorded entries into plain text lists and turns a component's hooks into such
 * entries. Each hook is recorded first and then runs the action set for it, if there is one.
 */
#include "testing/engine/hook_recorder.h"

#include <string_view>

namespace test_kit::engine {

std::vector<std::string> HookRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const Entry& entry : entries_) texts.push_back(entry.text);
    return texts;
}

std::vector<std::string> HookRecorder::TextsInFrame(std::int64_t frame) const {
    std::vector<std::string> texts;
    for (const Entry& entry : entries_) {
        if (entry.frame == frame) texts.push_back(entry.text);
    }
    return texts;
}

std::vector<std::string> HookRecorder::LifeCycleTexts() const {
    std::vector<std::string> texts;
    for (const Entry& entry : entries_) {
        const std::string_view text = entry.text;
        // Only the ending is compared, so "Panel.Update" is dropped and "Panel.Enable" kept, and a
        // text noted by a test with such an ending is dropped too.
        const bool perFrame =
            text.ends_with(".FixedTick") || text.ends_with(".Update") || text.ends_with(".LateUpdate");
        if (!perFrame) texts.push_back(entry.text);
    }
    return texts;
}

void RecordingComponent::Hook(const std::string& hook) {
    // Recording comes before the action, so whatever the action records follows its hook in the
    // list.
    recorder_->Record((label_.empty() ? Object().Path() : label_) + "." + hook);
    auto action = actions_.find(hook);
    if (action != actions_.end()) {
        // A copy: the action may replace itself or destroy this component.
        Action run = action->second;
        run(*this);
    }
}

}  // namespace test_kit::engine
