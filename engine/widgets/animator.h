#pragma once
// An animation controller reduced to what the interface uses: named
// triggers and flags. SetTrigger records the trigger (it stays set until
// reset) and runs the reactions registered for that name, in adding order,
// while the animator is active in the scene. Clips are not played.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace engine {

class Animator final : public CopyableComponent<Animator> {
public:
    using Token = UiEvent<>::Token;

    Animator() = default;
    // A copy keeps the flags and set triggers, not the reactions.
    Animator(const Animator& other);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How many times the trigger was set.
    int TriggerCount(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    // False for a flag never set.
    bool GetBool(std::string_view name) const;

    Token OnTrigger(std::string_view name, UiEvent<>::Listener reaction);
    bool RemoveReaction(Token token);

private:
    std::set<std::string, std::less<>> set_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::string, bool, std::less<>> flags_;
    UiEvent<std::string_view> triggered_{"Animator.SetTrigger"};
};

}  // namespace engine
