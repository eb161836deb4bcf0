#pragma once
// An animation controller reduced to what the interface uses: named
// triggers and flags, and clips played by name on layers.
//
// SetTrigger records the trigger (it stays set until reset) and runs the
// reactions registered for that name, in adding order, while the animator is
// active in the scene.
//
// Clips: a clip has a name, a length in seconds, a loop flag and a sampler
// that poses the scene for a normalised time (0 its start, 1 its end); the
// scene builder adds them. Play puts a clip on a layer at a normalised time
// without posing; Update moves every playing layer on by an amount of time
// and poses it. While enabled and active the animator updates itself by the
// frame time (a disabled one stays where it is). A non-looping clip stops at
// 1 and keeps its last pose; a looping one wraps to 0.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace engine {

struct AnimationClip {
    // Poses the scene for a normalised time from 0 to 1.
    using Sampler = std::function<void(float normalizedTime)>;

    std::string name;
    float lengthSeconds = 1.0F;
    bool loop = false;
    Sampler sampler;
};

// What a layer plays now: the clip's name (empty when none) and its
// normalised time.
struct AnimatorStateInfo {
    std::string clipName;
    float normalizedTime = 0.0F;
};

class Animator final : public CopyableComponent<Animator> {
public:
    using Token = UiEvent<>::Token;

    Animator() = default;
    // A copy keeps the flags, set triggers, clips and what its layers play,
    // not the reactions.
    Animator(const Animator& other);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How many times the trigger was set.
    int TriggerCount(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    // False for a flag never set.
    bool GetBool(std::string_view name) const;

    // Back to the default state: no trigger or flag set and nothing playing.
    // The clips, the reactions and the trigger counts stay.
    void Rebind();

    Token OnTrigger(std::string_view name, UiEvent<>::Listener reaction);
    bool RemoveReaction(Token token);

    // Adds a clip, or replaces the one of that name.
    void AddClip(AnimationClip clip);
    // Plays the clip from `normalizedTime` (clamped to 0 to 1) on `layer`
    // (-1 and other negative layers are layer 0). An unknown name logs one
    // WARNING and changes nothing.
    void Play(std::string_view clipName, int layer = -1, float normalizedTime = 0.0F);
    // Moves every playing layer on by `seconds` (negative reads as 0) and
    // poses it.
    void Update(float seconds);
    AnimatorStateInfo CurrentStateInfo(int layer) const;

protected:
    void OnUpdate() override;

private:
    struct Layer {
        const AnimationClip* clip = nullptr;  // into clips_
        float normalizedTime = 0.0F;
    };

    std::set<std::string, std::less<>> set_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::string, bool, std::less<>> flags_;
    UiEvent<std::string_view> triggered_{"Animator.SetTrigger"};
    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::vector<Layer> layers_;
};

}  // namespace engine
