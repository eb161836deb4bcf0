#pragma once
// MatchPlayerDataController: the live match screen's pitch. It binds the
// player dots of both sides to the live teams, moves dots and ball from the
// simulator's position stream one second behind (through one interpolator
// per player and one for the ball, read on the device's UTC clock), and turns
// match events into marks and plates on the dots when the drawn play reaches
// them. One of the four readiness reporters of the match manager.
//
// Every listener is registered by LoadContent and stays until the live match
// layer's ClearCallbacks; each one belongs to its load, so a listener of an
// earlier load that was not cleared does nothing.
//
// A live team already set up when the content loads is bound at once (it
// announces no further line-up change until one happens).
//
// A side binds its first eleven fielded players: dots beyond the fielded
// count keep what they had, players beyond eleven are not shown. A set
// piece's referee plate goes on the event's own dot.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/animation/interpolator.h"
#include "platform/time/date_time.h"

namespace client_data::match::live {
class LiveBallUpdateDataContainer;
class LiveMatchEventDataContainer;
class LiveMatchStateDataContainer;
class LivePlayerDataContainer;
class LivePlayerUpdateDataContainer;
}  // namespace client_data::match::live
namespace engine {
class LayoutRect;
}
namespace game::views::match::pitch {
class MatchBall;
class MatchPlayer;
}  // namespace game::views::match::pitch

namespace game::screens::match::players {

class MatchPlayerDataController final : public framework::core::controllers::DataController {
public:
    using MatchPlayer = views::match::pitch::MatchPlayer;
    using Dots = std::vector<engine::Handle<MatchPlayer>>;
    using Interpolator = toolkit::animation::Interpolator;
    using Vector3 = toolkit::animation::Vector3;

    static constexpr std::size_t FIELDED_PLAYERS = 11;
    // Jump limits in drawn axes: horizontal, vertical, height.
    static constexpr Vector3 PLAYER_JUMP_LIMITS{0.1F, 0.07F, 1.0F};
    static constexpr Vector3 BALL_JUMP_LIMITS{0.25F, 0.17F, 100.0F};

    // Scene data.
    engine::Color goalKeeperHomeTeamPrimaryColor;
    engine::Color goalKeeperAwayTeamPrimaryColor;
    Dots homeTeamPlayers;
    Dots awayTeamPlayers;
    engine::Handle<views::match::pitch::MatchBall> matchBall;

    MatchPlayerDataController();
    ~MatchPlayerDataController() override;

    // The side lists as the user sees them; empty before the opponent's set-up.
    const Dots& UsersTeamPlayers() const noexcept { return usersTeamPlayers_; }
    const Dots& OpponentsTeamPlayers() const noexcept { return opponentsTeamPlayers_; }
    std::size_t PlayerInterpolatorCount() const noexcept { return playerInterpolators_.size(); }

    // One frame's placement of the dots that have an interpolator and of the
    // ball; the frame hook runs it unless the match is not being played.
    void PlacePlayersAndBall();

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void LoadContent() override;

private:
    using LivePlayerUpdateDataContainer = client_data::match::live::LivePlayerUpdateDataContainer;
    using LiveBallUpdateDataContainer = client_data::match::live::LiveBallUpdateDataContainer;
    using LiveMatchEventDataContainer = client_data::match::live::LiveMatchEventDataContainer;
    using LiveMatchStateDataContainer = client_data::match::live::LiveMatchStateDataContainer;

    void RegisterListeners();
    void SetupSides();
    void SetupLineup(bool forOpponent);
    void SetupPlayer(MatchPlayer& dot, const client_data::match::live::LivePlayerDataContainer& player);
    void SetupJersies(bool forOpponent);
    void FirstPositionUpdateReceived(LivePlayerUpdateDataContainer data);
    void PlayerUpdate(const LivePlayerUpdateDataContainer& update);
    void BallUpdate(const LiveBallUpdateDataContainer& update);
    void StartPositions(const LiveMatchStateDataContainer& state);
    void HandleMatchEvents(const std::vector<LiveMatchEventDataContainer>& events);
    void HandleMatchEvent(const LiveMatchEventDataContainer& event);
    void SpecialAbility(MatchPlayer& dot, const LiveMatchEventDataContainer& event);
    void RemoveAllCardEffects();
    platform::time::DateTime LocalTime(float timeElapsedRealTime) const;

    Dots usersTeamPlayers_;
    Dots opponentsTeamPlayers_;
    engine::Handle<engine::LayoutRect> ballRect_;
    std::map<std::string, Interpolator> playerInterpolators_;
    Interpolator ballInterpolator_{BALL_JUMP_LIMITS.x, BALL_JUMP_LIMITS.y, BALL_JUMP_LIMITS.z};
    platform::time::DateTime firstPositionUpdateLocalTime_{};
    float firstPositionUpdateSecondsSinceStart_ = 0.0F;
    // Counts the loads; a listener of an earlier one does nothing.
    std::uint64_t load_ = 0;
    bool subscribed_ = false;
};

}  // namespace game::screens::match::players
