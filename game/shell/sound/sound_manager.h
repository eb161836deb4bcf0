#pragma once
// SoundManager: the app's music and sound effects by clip, on the engine's
// sound seam. A SceneSingleton of the base scene's managers, over a table
// from each clip to the name the sound player knows it by; the client's
// table names every clip by its member name ("FXKick").
//
// PlaySound plays a clip once, as a one-shot: sounds never cut each other
// off, so the several sounds of one match event overlap. PlayBackgroundMusic
// fades the current music out over MUSIC_FADE_SECONDS and starts the clip,
// looping; asking for the music already playing keeps it playing, so going
// back to a menu does not restart the menu music. A clip without a name in
// the table plays nothing and is no error.
//
// Main thread only, like every manager.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/framework/core/singleton/scene_singleton.h"

namespace game::shell::sound {

// The clips: the background music, then the match sounds in the order the
// match sound table names them. Written by hand: the generator's members are
// upper-case names, and these are the clips' own.
enum class AvailableAudioClips : std::int32_t {
    MusicMenu = 0,
    MusicMatch1 = 1,
    MusicMatch2 = 2,
    FXKick = 3,
    FXMediumCrowdApplause = 4,
    FXMediumCrowdGoal = 5,
    FXMediumCrowdMiss = 6,
    FXSingleWhistle = 7,
    FXSub = 8,
    FXInjury = 9,
    FXRedYellowCard = 10,
    // The match cards' sounds when played.
    FXBrickWall = 11,
    FXEnergyBoost = 12,
    FXGeneralApply = 13,
    // The end of a match.
    FXDoubleWhistle = 14,
};

class SoundManager final : public framework::core::singleton::SceneSingleton<SoundManager> {
public:
    using AvailableAudioClips = sound::AvailableAudioClips;
    using ClipNames = std::map<AvailableAudioClips, std::string>;

    static constexpr float MUSIC_FADE_SECONDS = 1.0F;

    // Every clip under its member name.
    static ClipNames ClientClipNames();

    SoundManager() : SoundManager(ClientClipNames()) {}
    explicit SoundManager(ClipNames names) : names_(std::move(names)) {}

    void PlaySound(AvailableAudioClips clip) const;
    void PlayBackgroundMusic(AvailableAudioClips clip);

    // The music this manager started last; none before any.
    std::optional<AvailableAudioClips> CurrentMusic() const noexcept { return music_; }

protected:
    void Initiated() override {}

private:
    const std::string* NameOf(AvailableAudioClips clip) const;

    ClipNames names_;
    std::optional<AvailableAudioClips> music_;
};

}  // namespace game::shell::sound
