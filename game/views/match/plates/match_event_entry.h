#pragma once
// The live match's small views beside the plates: MatchEventEntry, one row
// of the events feed; MatchPlayerHighlight, the player card shown with a
// goal; and FlagAnimation, a waving crowd flag.
//
// The feed's jerseys show no numbers (the jersey's number operation shows
// nothing); the entry still hands them on.
//
// Flags: level 0 hides the flag, levels 1 to 4 wave it over that level's
// frames (FRAME_SECONDS a frame, from a random frame that is not the last),
// any other level shows it still. A level without frames shows the flag
// still. Hiding the flag's object stops the waving; showing it again
// restarts its level.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/match/live/live_stream_records.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/views/match/cards/match_card_timer.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::match::plates {

using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
using LivePlayerDataContainer = client_data::match::live::LivePlayerDataContainer;
using MatchCardType = cards::MatchCardType;

class MatchEventEntry final : public engine::CopyableComponent<MatchEventEntry> {
public:
    using MatchEvent = ::Enum::Services::Match::MatchEvent;

    static constexpr float SECOND_LINE_OFFSET = 10.0F;

    // Scene data.
    engine::Handle<team::TeamJersey> firstJersey;
    engine::Handle<team::TeamJersey> secondJersey;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::Image> eventIcon;
    engine::Handle<cards::MatchEventCard> matchEventCard;
    engine::Handle<engine::TextLabel> timeText;
    std::string ownGoalTerm;

    // Match minute with added minutes.
    std::int32_t TimeStamp = 0;
    MatchEvent MatchEventType{};
    bool IsHomeTeam = false;

    void SetJersey(const TeamJerseyDataContainer& jersey);
    void SetPlayer(const std::string& name, std::int32_t jerseyNumber);
    // "<own goal>" appended in brackets.
    void AddOwnGoal();
    void SetEventIcon(const std::string& icon);
    // "90´", with added minutes "90´ + 3´"; TimeStamp their sum.
    void SetTimeStamp(std::int32_t timeStamp, std::int32_t extraTime);
    // The score above the name.
    void AddScore(const std::string& scoreText);
    // A substitution's second line, above the first, with both jerseys.
    void AddPlayer(const std::string& name, std::int32_t jerseyNumber);
    void HidePlayer();
    // The card's icon and name in place of the event icon and first jersey.
    void ShowCard(MatchCardType cardType);

private:
    std::int32_t firstJerseyNumber_ = 0;
};

class MatchPlayerHighlight final : public engine::CopyableComponent<MatchPlayerHighlight> {
public:
    // Scene data.
    engine::Handle<player::PlayerEmblem> playerCard;
    engine::Handle<engine::Image> flagImage;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> passesText;
    engine::Handle<engine::TextLabel> tacklesText;
    engine::Handle<engine::TextLabel> shotsText;
    engine::Handle<engine::TextLabel> goalsText;
    engine::Handle<engine::TextLabel> ratingText;
    engine::Handle<engine::Image> ratingIcon;
    engine::Handle<engine::Slider> energyBar;
    std::vector<engine::Handle<engine::TextLabel>> energyTexts;

    void SetPlayer(const LivePlayerDataContainer& player, const TeamJerseyDataContainer& teamJersey);
};

class FlagAnimation final : public engine::CopyableComponent<FlagAnimation> {
public:
    static constexpr double FRAME_SECONDS = 0.0625;
    static constexpr std::int32_t LEVELS = 4;

    // Scene data: the frames of levels 1 to 4, sprite names.
    engine::Handle<engine::Image> flagImage;
    std::array<std::vector<std::string>, LEVELS> levelFrames;

    FlagAnimation() = default;
    // A copy has no level and no running animation.
    FlagAnimation(const FlagAnimation& other);

    void Animate(std::int32_t level);
    void ResumeAnimating() { Animate(currentLevel_); }
    void StopAnimating();
    void EndAnimation();
    void SetColor(const engine::Color& color);

    std::int32_t CurrentLevel() const noexcept { return currentLevel_; }
    bool IsAnimating() const noexcept { return animation_.IsRunning(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static engine::Routine Wave(FlagAnimation* self, const std::vector<std::string>* frames);
    engine::SceneObject& FlagObject();

    std::int32_t currentLevel_ = -1;
    bool animating_ = false;  // inside Animate, whose showing enables the object
    engine::RoutineHandle animation_;
};

}  // namespace game::views::match::plates
