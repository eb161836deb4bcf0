#pragma once
// Squads and a listener journal for the live-team tests: players named by a
// small number (their id is its 24-digit protocol text, their last name
// "P<n>"), set-up arguments over them, the simulator's energy levels, and a
// journal that registers on every listener list and writes each call as a
// short line with the thread it ran on.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "network/link/protocol/guid.h"
#include "live_match/team/live_team.h"
#include "testing/player_data/record_makers.h"

namespace live_match::team::test {

using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;

// The protocol text of player id n: 24 lower-case hex digits.
inline std::string PlayerId(std::uint32_t n) {
    std::string hex;
    for (std::uint32_t v = n; v > 0; v /= 16) hex.insert(hex.begin(), "0123456789abcdef"[v % 16]);
    return std::string(24 - hex.size(), '0') + hex;
}

struct PlayerLine {
    std::uint32_t id = 1;
    FormationSlot slot = FormationSlot::CENTER_MIDFIELDER_CENTER;
    std::int32_t energy = 80;
    double skill = 50;                       // at every position but DEFAULT (the bench's)
    std::optional<double> benchSkill = {};   // at DEFAULT; `skill` when not given
    bool keeper = false;                     // plays in goal rather than in midfield
    bool injured = false;                    // holds the INJURED status effect
    bool heavyInjury = false;
    bool swappedOut = false;
};

inline LivePlayerDataContainer Player(const PlayerLine& line) {
    LivePlayerDataContainer player;
    player.SetGUID(PlayerId(line.id));
    player.SetLastName("P" + std::to_string(line.id));
    player.SetEnergy(line.energy);
    const double skill = line.skill;
    const double benchSkill = line.benchSkill.value_or(line.skill);
    player.SetAverageSkillFromSidedPlayingPositionFunction([skill, benchSkill](SidedPlayingPosition position) {
        return ::client_data::player::containers::AverageSkillDataContainer(
            position == SidedPlayingPosition::DEFAULT ? benchSkill : skill);
    });
    player.SetPlayingPositions(std::make_shared<const std::vector<SidedPlayingPosition>>(
        std::vector<SidedPlayingPosition>{line.keeper ? SidedPlayingPosition::GOALKEEPER
                                                      : SidedPlayingPosition::CENTER_MIDFIELDER}));
    player.SetStatusEffects(std::make_shared<const std::vector<PlayerStatusEffect>>());
    player.SetTeamFormationSlot(line.slot);
    if (line.injured || line.heavyInjury) player.AddInjury(line.heavyInjury);
    player.SetSwappedOut(line.swappedOut);
    return player;
}

// The four tactics the estimate reads at their middle values (no
// modifier), and a long-shot entry.
inline std::shared_ptr<TacticsData> NeutralTactics() {
    auto tactics = test_kit::player_data::StrengthTactics();
    auto longShoot = std::make_shared<::Message::Services::Team::GenericTacticsData>();
    longShoot->Type = ::Enum::Services::Team::TacticsType::LONG_SHOOT;
    longShoot->Unlocked = std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{0, 1});
    tactics->GenericTactics->push_back(std::move(longShoot));
    return tactics;
}

inline LiveTeam::SetupArgs Args(const std::vector<PlayerLine>& lines,
                                std::shared_ptr<const TacticsData> tactics = NeutralTactics(),
                                std::string guid = "team-1", std::string name = "Reds") {
    return LiveTeam::SetupArgs(
        std::move(guid), std::move(name), std::move(tactics),
        [lines] {
            std::vector<LivePlayerDataContainer> players;
            for (const PlayerLine& line : lines) players.push_back(Player(line));
            return players;
        },
        TeamJerseyDataContainer(), TeamEmblemDataContainer(), nullptr);
}

struct Level {
    std::uint32_t id;
    float energy;  // 0 to 1
    float rating = 6;
};

inline LiveTeam::PlayerLevels Levels(const std::vector<Level>& levels) {
    using Entry = ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage::PlayerLevels;
    LiveTeam::PlayerLevels entries;
    for (const Level& level : levels) {
        auto entry = std::make_shared<Entry>();
        entry->SetPlayerGuid(::KLDMatchProtocol::Guid(PlayerId(level.id)));
        entry->SetEnergy(level.energy);
        entry->SetRating(level.rating);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Every listener call of one team, as a line each, in call order:
// "setup team-1", "lineup", "values", "energy 51", "tactic 1=3 live",
// "apply", "ignore", "cards n", "card <guid>", "low P2", "sub P2 P5".
class Journal {
public:
    explicit Journal(LiveTeam& team) {
        team.RegisterTeamSetupCallback([this](std::string guid) { Write("setup " + guid); });
        team.RegisterTeamLineupChangeCallback([this] { Write("lineup"); });
        team.RegisterTeamValuesChangeCallback([this](EstimatedTeamStrengthDataContainer) { Write("values"); });
        team.RegisterTeamEnergyChangeCallback([this](std::int32_t average) { Write("energy " + std::to_string(average)); });
        team.RegisterTeamTacticChangeCallback([this](LiveTeam::TacticChange change, bool live) {
            Write("tactic " + std::to_string(static_cast<int>(change.first)) + "=" + std::to_string(change.second) +
                  (live ? " live" : " preview"));
        });
        team.RegisterTeamApplyChangesCallback([this] { Write("apply"); });
        team.RegisterTeamIgnoreChangesCallback([this] { Write("ignore"); });
        team.RegisterTeamSelectedCardsChangeCallback(
            [this](std::vector<LiveMatchCardDataContainer> cards) { Write("cards " + std::to_string(cards.size())); });
        team.RegisterTeamCardPlayedCallback(
            [this](LiveMatchCardPlayedDataContainer played) { Write("card " + played.Card().GUID()); });
        team.RegisterPlayerLowEnergyCallback([this](LivePlayerDataContainer player) { Write("low " + player.LastName()); });
        team.RegisterQuickSubstitutionSuggestionCallback(
            [this](LivePlayerDataContainer player, LivePlayerDataContainer substitute) {
                Write("sub " + player.LastName() + " " + substitute.LastName());
            });
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // The lines so far, then forgotten.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    // Whether every call ran on `thread`.
    bool AllOn(std::thread::id thread) const {
        std::lock_guard lock(mutex_);
        for (const std::thread::id ran : threads_) {
            if (ran != thread) return false;
        }
        return true;
    }

private:
    void Write(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        threads_.push_back(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::thread::id> threads_;
};

}  // namespace live_match::team::test
