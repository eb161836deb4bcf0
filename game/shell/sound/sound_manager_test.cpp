// The sound manager on a headless engine with a recording sound player.

#include "game/shell/sound/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"

namespace game::shell::sound {
namespace {

using Clip = AvailableAudioClips;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundManagerTest : public ::testing::Test {
public:
    // Each call creates a new managers object with its own SoundManager, so a test calls this once
    // and keeps the reference.
    SoundManager& Manager(SoundManager::ClipNames names = SoundManager::ClientClipNames()) {
        return *engine.BaseScene().CreateObject("Managers").AddComponent<SoundManager>(std::move(names));
    }
    // "<what> <clip> <fade>" per call.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        for (const auto& call : audio->Calls()) {
            // std::to_string writes six decimals, so a one second fade reads "music MusicMenu
            // 1.000000". The expected lines are built with the same function to match.
            lines.push_back(call.what + " " + call.clip + " " + std::to_string(call.fadeSeconds));
        }
        return lines;
    }

    test_kit::engine::HeadlessEngine engine;
    // Built on the engine's loop, so it must stay declared after the engine; it is then also
    // destroyed before it.
    test_kit::engine::ScopedAudio audio{engine.Loop()};
};

TEST_F(SoundManagerTest, MusicStartsOnceAndAnotherOneFadesIn) {
    SoundManager& sound = Manager();
    const std::string fade = std::to_string(SoundManager::MUSIC_FADE_SECONDS);

    sound.PlayBackgroundMusic(Clip::MusicMenu);
    // A repeat of the current clip must not reach the player, so the list below still holds one
    // call.
    sound.PlayBackgroundMusic(Clip::MusicMenu);
    EXPECT_THAT(Calls(), ElementsAre("music MusicMenu " + fade));

    sound.PlayBackgroundMusic(Clip::MusicMatch1);
    // The menu music has played before, but MusicMatch1 came in between. Only the last clip
    // started is compared, so this starts it again as a third call.
    sound.PlayBackgroundMusic(Clip::MusicMenu);
    EXPECT_THAT(Calls(), ElementsAre("music MusicMenu " + fade, "music MusicMatch1 " + fade, "music MusicMenu " + fade));
    EXPECT_EQ(sound.CurrentMusic(), Clip::MusicMenu);
}

TEST_F(SoundManagerTest, EachMatchClipPlaysAsAOneShotUnderItsName) {
    SoundManager& sound = Manager();
    const std::vector<std::pair<Clip, std::string>> clips = {
        {Clip::FXKick, "FXKick"},
        {Clip::FXMediumCrowdApplause, "FXMediumCrowdApplause"},
        {Clip::FXMediumCrowdGoal, "FXMediumCrowdGoal"},
        {Clip::FXMediumCrowdMiss, "FXMediumCrowdMiss"},
        {Clip::FXSingleWhistle, "FXSingleWhistle"},
        {Clip::FXSub, "FXSub"},
        {Clip::FXInjury, "FXInjury"},
        {Clip::FXRedYellowCard, "FXRedYellowCard"},
    };
    std::vector<std::string> expected;
    for (const auto& [clip, name] : clips) {
        sound.PlaySound(clip);
        // A one-shot is recorded with a fade of zero.
        expected.push_back("one-shot " + name + " " + std::to_string(0.0F));
    }
    // Played twice, a sound is not cut off: it is one more one-shot.
    sound.PlaySound(Clip::FXKick);
    expected.push_back("one-shot FXKick " + std::to_string(0.0F));
    // Nine lines in playing order: the eight clips, then the second kick.
    EXPECT_EQ(Calls(), expected);
    // Effects never count as music, so none is on record.
    EXPECT_EQ(sound.CurrentMusic(), std::nullopt);
}

TEST_F(SoundManagerTest, AClipWithoutANamePlaysNothingAndKeepsTheMusic) {
    // The log capture is shared, so it is emptied first and the last check sees only what this
    // test logs.
    LogCapture::Instance().Clear();
    // Covers both ways of having no name: FXKick and MusicMatch2 are not in the table, while FXSub
    // is there with an empty name.
    SoundManager& sound = Manager({{Clip::MusicMenu, "menu"}, {Clip::FXSub, ""}});
    sound.PlayBackgroundMusic(Clip::MusicMenu);

    sound.PlaySound(Clip::FXKick);
    sound.PlaySound(Clip::FXSub);
    sound.PlayBackgroundMusic(Clip::MusicMatch2);

    EXPECT_THAT(Calls(), ElementsAre("music menu " + std::to_string(SoundManager::MUSIC_FADE_SECONDS)));
    // The refused MusicMatch2 must not replace the clip on record.
    EXPECT_EQ(sound.CurrentMusic(), Clip::MusicMenu);
    EXPECT_THAT(LogCapture::Instance().AtLeast(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace game::shell::sound
