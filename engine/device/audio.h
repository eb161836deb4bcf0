#pragma once
// The sound seam: one-shot clips and background music by clip name. Nothing
// plays yet: the default is silent and notes each call at DEBUG; a player
// binds itself when the match sounds arrive.

#include <memory>
#include <string_view>

#include "common/singleton/binding.h"

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    virtual void PlayOneShot(std::string_view clipName) = 0;
    // Fades the current music out over `fadeSeconds` and starts the clip, looping.
    virtual void PlayMusic(std::string_view clipName, float fadeSeconds) = 0;
    virtual void StopMusic() = 0;

    // The bound player, else the silent one.
    static std::shared_ptr<Audio> Current();
};
using AudioBinding = common::singleton::Binding<Audio>;

class SilentAudio final : public Audio {
public:
    void PlayOneShot(std::string_view clipName) override;
    void PlayMusic(std::string_view clipName, float fadeSeconds) override;
    void StopMusic() override;
};

}  // namespace engine
