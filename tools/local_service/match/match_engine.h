#pragma once
// MatchEngine: a simple seeded stand-in for the match simulator, one per
// match. It plays a chain of possession in match time (passes, tackles,
// shots, saves, goals, corners, free kicks, cards, injuries) from the two
// teams' line strengths, their energy, morale, tactics, boosts and played
// cards, and spreads the match time, halves and added time over the
// record's real length, so the whole match, added time included, ends with
// the record's end. Ticks run every 100 ms of real time on the injected
// clock; commands come between ticks. The same setup and commands at the
// same ticks give the same events, score and reports however often the
// caller updates; a match left alone gives the result of RunToEnd.
//
// Event minutes are the match clock's (1 to 45, 46 to 90) with the minute of
// added time apart; the report's event time stamps are their sum.
//
// Pitch: x from -52.5 (home goal) to 52.5 (away goal), y from -34 to 34;
// the home team attacks towards +x for the whole match. Energy and morale
// are shares 0 to 1; ratings 0 to 10. Player ids are the records' own.
//
// Not thread-safe: its owner calls it from one thread.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/core/enums/match.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/clock.h"
#include "tools/local_service/match/engine_input.h"

namespace tools::local_service::match {

using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;

struct EngineEvent {
    MatchEvent event = MatchEvent::KICKOFF;
    std::int32_t minute = 0;     // 1 to 45 or 46 to 90; 45 or 90 in added time
    std::int32_t extraTime = 0;  // the minute of added time, 0 outside it
    std::string firstPlayer;     // for MATCH_CARD the card's id
    std::string secondPlayer;    // for SUBSTITUTION and POSITION_SWAP the player coming in
    bool isHomeTeam = false;
};

struct Point2 {
    float x = 0;
    float y = 0;
};

struct PlayerPosition {
    std::string id;
    Point2 position;
};

struct BallState {
    float x = 0;
    float y = 0;
    float z = 0;
    float linearVelocity = 0;
    float angularVelocity = 0;
    bool isShot = false;
};

struct PlayerLevels {
    std::string id;
    float energy = 0;
    float morale = 0;
    float rating = 0;
};

// What one tick produced.
struct TickOutput {
    double realSeconds = 0;  // real time since the start, pauses included
    double matchSeconds =
        0;  // the match clock: 0 to 2700 (beyond in added time), from 2700 in the second half
    std::vector<EngineEvent> events;
    // The players on the field, home then away, each in the team's input order.
    std::vector<PlayerPosition> positions;
    BallState ball;
    std::int32_t homeGoals = 0;
    std::int32_t awayGoals = 0;
    float homePossessionPercent = 50;
    // Added time announced in this tick.
    std::optional<std::int32_t> additionalMinutes;
    // Set on the tick that ends the match: the home team's outcome.
    std::optional<MatchOutcome> ended;
};

// A command's answer: whether it was allowed.
struct FormationAnswer {
    bool allowed = false;
    TeamFormation formation = TeamFormation::FORMATION_352;
    // The slot of every player of the team on the field, in input order.
    std::vector<std::pair<std::string, FormationSlot>> positions;
};

struct CardAnswer {
    bool allowed = false;
    std::vector<std::string> affectedPlayers;
    double remainingMinutes = 0;
};

class MatchEngine {
public:
    static constexpr platform::time::TimeSpan kTick =
        platform::time::TimeSpan::FromTicks(100 * platform::time::TimeSpan::kTicksPerMillisecond);
    static constexpr std::int32_t kHalfMinutes = 45;

    // std::invalid_argument when a team has fewer than eleven players on the
    // field or the real length is not above 0. `clock` outlives the engine.
    MatchEngine(MatchSetup setup, const platform::time::Clock& clock);

    // Runs every tick due by the clock's now (none before the start, none
    // after the end), oldest first. A match cut short runs on from here.
    std::vector<TickOutput> Update();
    // One tick, whatever the clock says; an ended match gives an empty one.
    TickOutput Tick();
    // Runs every remaining tick, without commands: the result the match
    // gives left alone.
    void RunToEnd();

    // ---- state ----
    const MatchSetup& Setup() const { return setup_; }
    // Match time for real time: match seconds per real second.
    double TimeScale() const;
    std::int32_t AddedMinutes(int half) const { return added_[half == 1 ? 0 : 1]; }
    bool Started() const { return ticks_ > 0; }
    bool Ended() const { return ended_; }
    bool Paused() const { return paused_; }
    double RealSecondsElapsed() const;
    double MatchSecondsElapsed() const;
    std::int32_t Goals(bool home) const { return Side(home).goals; }
    // Share of possession so far, 0 to 100.
    float HomePossessionPercent() const;
    const std::vector<EngineEvent>& Events() const { return events_; }
    std::vector<PlayerPosition> Positions() const;
    const BallState& Ball() const { return ball_; }
    // Every player of the team, in input order.
    std::vector<PlayerLevels> Levels(bool home) const;
    // Each player's current slot, in input order.
    std::vector<std::pair<std::string, FormationSlot>> Slots(bool home) const;
    TeamFormation Formation(bool home) const { return Side(home).formation; }
    std::vector<std::pair<TacticsType, std::uint32_t>> Tactics(bool home) const {
        return Side(home).tactics;
    }
    // Played cards, in order, with the minutes their effect has left.
    std::vector<std::pair<std::string, double>> PlayedCards(bool home) const;
    std::size_t Substitutions(bool home) const { return Side(home).substitutions; }

    // ---- commands, between ticks; each answers whether it was allowed ----
    // Values: MENTALITY 0 to 4, PASS 0 to 4, the others 0 to 2; a
    // TEAM_FORMATION entry changes the formation.
    bool ChangeTactics(bool home,
                       const std::vector<std::pair<TacticsType, std::uint32_t>>& tactics);
    FormationAnswer ChangeFormation(bool home, TeamFormation formation);
    // The slots the formation would give; the engine stays as it is.
    FormationAnswer PreviewFormation(bool home, TeamFormation formation) const;
    // Pairs of (player leaving a slot, player taking it): a bench player
    // for a field player is a substitution, within the limit; two field
    // players swap slots. All or nothing.
    bool ChangePlayers(bool home, const std::vector<std::pair<std::string, std::string>>& swaps);
    // A card the team selected, once.
    CardAnswer PlayCard(bool home, const std::string& cardId);
    // Only when the match allows pauses.
    bool Pause();
    bool Unpause();

    // The completion of an ended match: both raw reports and the events,
    // as a simulator sends them at the end. None before the end.
    std::shared_ptr<::Message::Services::Match::CompleteMatchRequest> Report() const;

private:
    struct Player {
        EnginePlayer input;
        FormationSlot slot = FormationSlot::NONE;
        double energy = 1;
        double morale = 1;
        double rating = 6;
        bool injured = false;
        bool yellow = false;
        Point2 position;
        std::vector<std::pair<FormationSlot, double>> slotMinutes;  // in slot order of first use
        std::vector<std::pair<::Enum::Services::Player::PlayerRecordType, std::uint32_t>> records;
    };
    struct ActiveCard {
        std::size_t card = 0;
        double untilSeconds = 0;  // played seconds; infinity when it lasts
        std::vector<std::size_t> players;
    };
    struct Team {
        std::string id;
        TeamFormation formation = TeamFormation::FORMATION_442;
        std::vector<std::pair<TacticsType, std::uint32_t>> tactics;
        std::vector<Player> players;
        std::vector<EngineCard> cards;
        std::vector<ActiveCard> played;
        std::vector<std::string> usedCards;
        double boost = 1;
        double injuredFactor = 1;
        std::array<double, kEnergySteps> energyEffect{};
        bool changedTactics = false;
        std::size_t substitutions = 0;
        std::int32_t goals = 0;
        double possessionSeconds = 0;
    };

    Team& Side(bool home) { return home ? home_ : away_; }
    const Team& Side(bool home) const { return home ? home_ : away_; }

    std::uint64_t Next();
    double Uniform();
    double Between(double low, double high) { return low + (high - low) * Uniform(); }

    std::uint32_t Tactic(const Team& team, TacticsType type) const;
    double Skill(const Team& team, const Player& player) const;
    // Mean skill of the team's players on the field in the role's line.
    double Line(const Team& team, ::Enum::Services::Player::Role role) const;
    std::vector<std::size_t> OnField(const Team& team) const;
    std::size_t PickPlayer(const Team& team, ::Enum::Services::Player::Role preferred);
    std::size_t Goalkeeper(const Team& team) const;
    std::vector<std::pair<std::string, FormationSlot>> Assign(
        const Team& team, TeamFormation formation, std::vector<FormationSlot>& slots) const;

    void Raise(MatchEvent event, bool home, const std::string& first,
               const std::string& second = {});
    void Record(Team& team, std::size_t player, ::Enum::Services::Player::PlayerRecordType type);
    void Rate(Team& team, std::size_t player, double change);
    void KickOff(bool home);
    void Act();
    void Shoot(bool header, int depth);
    void Foul(std::size_t tackler);
    void Advance(double matchSeconds);
    void Move();
    void EndHalf();

    MatchSetup setup_;
    const platform::time::Clock& clock_;
    std::uint64_t state_ = 0;
    std::array<std::int32_t, 2> added_{};
    double totalSeconds_ = 0;  // match seconds of play, added time included
    std::int64_t ticks_ = 0;
    double played_ = 0;  // match seconds played so far
    double nextAction_ = 0;
    int half_ = 1;
    bool ended_ = false;
    bool paused_ = false;
    bool announced_ = false;

    Team home_;
    Team away_;
    bool homeBall_ = true;
    std::size_t holder_ = 0;
    std::optional<std::size_t> lastPasser_;
    double progress_ = 0.5;  // towards the holder's attacking goal, 0 to 1
    double lane_ = 0;        // y of the ball
    BallState ball_;
    std::vector<EngineEvent> events_;
    std::vector<EngineEvent>* tickEvents_ = nullptr;
    std::optional<std::int32_t> tickAdded_;
};

}  // namespace tools::local_service::match
