#pragma once
// The client's live picture of one team during a watched match: its squad as
// live player records, its tactics, its estimated strength, its statistics,
// its selected match cards, the substitutions made so far and the changes the
// user is previewing. Three exist for the process (the user's team, its
// preview copy and the opponent's); they are never destroyed.
//
// Threads: the match client's processing thread applies the simulator's
// messages, the main thread reads, registers and changes the preview copy,
// and worker tasks run Setup. One re-entrant lock per team guards the player
// list, the other mutable state and the listener lists; every operation
// below holds it for its whole run. A listener never runs under it: its call
// is queued on the callback queue (team lock, then the queue's lock) and runs
// on the main thread. The only nesting of two teams is the preview copy's
// lock, then the user's team's. Actions, conditions and modify functions
// handed to the player-list operations run under the lock and must not wait
// for another thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/containers/team_tactics_data_container.h"
#include "common/logging/logger.h"
#include "client_data/match/live/live_match_card_records.h"
#include "client_data/match/live/live_player_data_container.h"
#include "client_data/match/live/live_stream_records.h"
#include "client_data/match/live/live_team_stats.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/messages/team/tactics_data.h"

namespace live_match::team {

using client_data::match::live::LiveMatchCardDataContainer;
using client_data::match::live::LiveMatchCardPlayedDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using client_data::match::live::LivePlayerSwapDataContainer;
using client_data::match::live::LiveTeamStats;
using ::client_data::inventory::MatchCardEffectDataContainer;
using ::client_data::team::containers::EstimatedTeamStrengthDataContainer;
using ::client_data::team::containers::TeamEmblemDataContainer;
using ::client_data::team::containers::TeamJerseyDataContainer;
using ::client_data::team::containers::TeamTacticsDataContainer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using TacticsType = ::Enum::Services::Team::TacticsType;
using TacticsData = ::Message::Services::Team::TacticsData;

class LiveTeam;

// One of a team's listener lists. Only its team adds, clears and triggers it,
// under the team's lock; a listener added twice is called twice.
template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

private:
    friend class LiveTeam;
    std::vector<Callback> listeners_;
};

class LiveTeam {
public:
    static constexpr std::int32_t LOW_ENERGY_THRESHOLD = 33;
    static constexpr std::int32_t QUICK_SUBSTITUTION_ENERGY_TRESHOLD = 33;

    using TacticChange = std::pair<TacticsType, std::uint32_t>;
    using FormationSlots = std::map<std::string, FormationSlot>;
    using PlayerLevels = std::vector<
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage::PlayerLevels>>;
    using PlayerAction = std::function<void(const LivePlayerDataContainer&)>;
    using PlayerCondition = std::function<bool(const LivePlayerDataContainer&)>;
    using PlayerModify = std::function<LivePlayerDataContainer(const LivePlayerDataContainer&)>;

    // What a team is set up from.
    class SetupArgs {
    public:
        using RewardTrackConfigs = TeamTacticsDataContainer::RewardTrackConfigs;
        // Makes the squad's records; called once per read of Players.
        using PlayerSource = std::function<std::vector<LivePlayerDataContainer>()>;
        using TacticsFunction = std::function<TeamTacticsDataContainer(const std::shared_ptr<const TacticsData>&)>;

        // The squad is the given players that have a slot, each read turning
        // them into new live records; the tactics screen record is built from
        // the track, the tactics it is given and the manager level.
        SetupArgs(const RewardTrackConfigs& config, std::string guid, std::string name,
                  std::shared_ptr<const TacticsData> tactics,
                  std::vector<::client_data::player::containers::PlayerDataContainer> players,
                  TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem,
                  ::client_data::rewards::progress::ManagerLevelProgressDataContainer managerLevelProgress);
        // Field by field.
        SetupArgs(std::string guid, std::string name, std::shared_ptr<const TacticsData> tactics,
                  PlayerSource players, TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem,
                  TacticsFunction getTactics);

        const std::string& GUID() const noexcept { return guid_; }
        const std::string& Name() const noexcept { return name_; }
        const std::shared_ptr<const TacticsData>& Tactics() const noexcept { return tactics_; }
        // Fresh records on every read, so no two readers share one.
        std::vector<LivePlayerDataContainer> Players() const;
        const TeamJerseyDataContainer& Jersey() const noexcept { return jersey_; }
        const TeamEmblemDataContainer& Emblem() const noexcept { return emblem_; }
        const TacticsFunction& GetTactics() const noexcept { return getTactics_; }

    private:
        std::string guid_;
        std::string name_;
        std::shared_ptr<const TacticsData> tactics_;
        PlayerSource players_;
        TeamJerseyDataContainer jersey_;
        TeamEmblemDataContainer emblem_;
        TacticsFunction getTactics_;
    };

    // Not set up: no players, statistics or selected cards.
    explicit LiveTeam(std::string internalIdentifier);
    LiveTeam(const LiveTeam&) = delete;
    LiveTeam& operator=(const LiveTeam&) = delete;

    // ---- set-up ----
    void Setup(const SetupArgs& args);
    // Every player record reset for a replay of the match, and the
    // statistics; tells no one.
    void ResetData();
    // Back to not set up; the name, look, tactics, selected cards, team
    // values and listeners stay.
    void Clear();
    bool IsSetup() const;
    // The goals of every player record.
    std::int32_t Score() const;
    // The live estimate becomes TeamValues and is told. Tactics the estimate
    // cannot read (none, or one of its four kinds missing) are logged and
    // leave the values as they were, untold.
    void CalculateTeamValues();
    void LockStartingValues();

    // ---- fields: copies taken under the lock ----
    std::optional<std::string> GUID() const;
    std::string Name() const;
    // "UsersTeam", "UsersTeamWithLocalChanges" or "OpponentsTeam".
    const std::string& InternalIdentifier() const noexcept { return internalIdentifier_; }
    std::vector<LivePlayerSwapDataContainer> PlayerSwaps() const;
    std::vector<LivePlayerSwapDataContainer> PreviewedPlayerSwaps() const;
    std::vector<LivePlayerSwapDataContainer> PreviewedPositionSwaps() const;
    TeamJerseyDataContainer Jersey() const;
    void SetJersey(TeamJerseyDataContainer jersey);
    TeamEmblemDataContainer Emblem() const;
    EstimatedTeamStrengthDataContainer TeamValues() const;
    EstimatedTeamStrengthDataContainer StartingTeamValues() const;
    // The screen record of the current tactics; none before the first set-up.
    std::optional<TeamTacticsDataContainer> GetTactics() const;
    // Entry by entry (null before the first set-up), so the copy never changes.
    std::shared_ptr<TacticsData> Tactics() const;
    // Null before the first set-up; a set-up makes a new one.
    std::shared_ptr<LiveTeamStats> Stats() const;
    std::vector<LiveMatchCardDataContainer> SelectedCards() const;
    void SetSelectedCards(std::vector<LiveMatchCardDataContainer> cards);

    // ---- the player list ----
    // A copy of each record, in list order.
    void EnumeratePlayers(const PlayerAction& action) const;
    // The first record with that GUID; else the empty record and false.
    bool FindPlayer(const std::string& playerId, LivePlayerDataContainer& player) const;
    // Replaces each record the condition holds for by modify(record), in
    // list order; how many were replaced.
    std::int32_t TryModifyPlayers(const PlayerCondition& condition, const PlayerModify& modify);
    std::int32_t TryModifyPlayers(const std::vector<std::string>& guids, const PlayerModify& modify);
    bool TryModifyPlayer(const std::string& guid, const PlayerModify& modify);
    // The fittest bench player who may come on (energy, then skill in his own
    // slot, then list order); else the empty record and false.
    bool GetSubstituteForPlayer(const std::string& playerGUID, LivePlayerDataContainer& substitutePlayer) const;
    // Of the players off the bench, the first with the lowest energy; the
    // empty record when all are on the bench.
    LivePlayerDataContainer GetLowestEnergyPlayer() const;
    // Over the fielded players, truncated; 0 without any.
    std::int32_t GetAverageEnergyInTeam() const;
    // A keeper who cannot play in goal gets one substitution suggestion per
    // fit player who can, fielded or on the bench.
    void CheckForBadGoalkeeper();

    // ---- updates from the match ----
    void OnMatchUpdate(const PlayerLevels& playerLevels);
    void OnCardPlayed(const ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage& message);
    void OnCardEffectExpired(const MatchCardEffectDataContainer& effect, const std::vector<std::string>& affectedPlayers);
    void TrySetCardPlayed(const std::string& guid);
    void OnTacticChange(const std::vector<TacticChange>& changes, bool isLiveChange,
                        const std::optional<FormationSlots>& changedFormationSlots);
    void PositionSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID, bool isSubstitution,
                      bool isPreview);
    void SavePlayerSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID);

    // ---- the preview side ----
    void SetTactic(const TacticChange& change);
    // Players missing from the map keep their slots.
    void ApplyTeamFormation(const FormationSlots& slots);
    void SavePreviewedPlayerSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID);
    void SavePreviewedPositionSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID);
    // Both previewed swap lists emptied; tells no one.
    void ClearPreviewedSwaps();
    // The tactic entry at `index` takes `current`; tells no one. Nothing
    // without such an entry.
    void SetTacticCurrent(std::size_t index, std::uint32_t current);
    bool FindCard(const std::string& guid, LiveMatchCardDataContainer& card) const;

    // ---- listeners ----
    ListenerList<std::string> OnTeamSetup;
    ListenerList<> OnTeamLineupChange;
    ListenerList<EstimatedTeamStrengthDataContainer> OnTeamValuesChange;
    ListenerList<std::int32_t> OnTeamEnergyChange;
    ListenerList<TacticChange, bool> OnTeamTacticChange;
    ListenerList<> OnTeamApplyChanges;
    ListenerList<> OnTeamIgnoreChanges;
    ListenerList<std::vector<LiveMatchCardDataContainer>> OnTeamSelectedCardsChange;
    ListenerList<LiveMatchCardPlayedDataContainer> OnTeamCardPlayed;
    ListenerList<LivePlayerDataContainer> OnPlayerLowEnergy;
    ListenerList<LivePlayerDataContainer, LivePlayerDataContainer> OnQuickSubstitutionSuggestion;

    void RegisterTeamSetupCallback(decltype(OnTeamSetup)::Callback callback) { Register(OnTeamSetup, std::move(callback)); }
    void RegisterTeamLineupChangeCallback(decltype(OnTeamLineupChange)::Callback callback) {
        Register(OnTeamLineupChange, std::move(callback));
    }
    void RegisterTeamValuesChangeCallback(decltype(OnTeamValuesChange)::Callback callback) {
        Register(OnTeamValuesChange, std::move(callback));
    }
    void RegisterTeamEnergyChangeCallback(decltype(OnTeamEnergyChange)::Callback callback) {
        Register(OnTeamEnergyChange, std::move(callback));
    }
    void RegisterTeamTacticChangeCallback(decltype(OnTeamTacticChange)::Callback callback) {
        Register(OnTeamTacticChange, std::move(callback));
    }
    void RegisterTeamApplyChangesCallback(decltype(OnTeamApplyChanges)::Callback callback) {
        Register(OnTeamApplyChanges, std::move(callback));
    }
    void RegisterTeamIgnoreChangesCallback(decltype(OnTeamIgnoreChanges)::Callback callback) {
        Register(OnTeamIgnoreChanges, std::move(callback));
    }
    void RegisterTeamSelectedCardsChangeCallback(decltype(OnTeamSelectedCardsChange)::Callback callback) {
        Register(OnTeamSelectedCardsChange, std::move(callback));
    }
    void RegisterTeamCardPlayedCallback(decltype(OnTeamCardPlayed)::Callback callback) {
        Register(OnTeamCardPlayed, std::move(callback));
    }
    void RegisterPlayerLowEnergyCallback(decltype(OnPlayerLowEnergy)::Callback callback) {
        Register(OnPlayerLowEnergy, std::move(callback));
    }
    void RegisterQuickSubstitutionSuggestionCallback(decltype(OnQuickSubstitutionSuggestion)::Callback callback) {
        Register(OnQuickSubstitutionSuggestion, std::move(callback));
    }
    // Every listener of every list; calls already queued still run.
    void ClearCallbacks();

    // Queues one call of the list as it is now, with copies of the arguments;
    // nothing when the list is empty. A listener that throws is logged and
    // the later ones still run.
    template <class... Args>
    void TryTriggerCallback(ListenerList<Args...>& list, std::type_identity_t<Args>... args) {
        std::lock_guard lock(lock_);
        if (list.listeners_.empty()) return;
        auto listeners = std::make_shared<const std::vector<std::function<void(Args...)>>>(list.listeners_);
        const std::function<void(Args...)> call = [listeners](Args... values) {
            for (const auto& listener : *listeners) {
                try {
                    listener(values...);
                } catch (...) {
                    ::common::logging::Logger::LogException(std::current_exception(), {},
                                                            ::common::logging::LogLevel::ERROR, "TryTriggerCallback");
                }
            }
        };
        ::client_data::callbacks::CallbackQueue::Enqueue(call, "TryTriggerCallback", std::move(args)...);
    }

private:
    template <class... Args>
    void Register(ListenerList<Args...>& list, std::function<void(Args...)> callback) {
        std::lock_guard lock(lock_);
        list.listeners_.push_back(std::move(callback));
    }

    // Step 1 of a tactic change: the entry's new value and its listener.
    void ApplyTactic(const TacticChange& change, bool isLiveChange);
    void SaveSwap(std::vector<LivePlayerSwapDataContainer>& list, const std::string& outPlayerGUID,
                  const std::string& inPlayerGUID);
    std::vector<LivePlayerSwapDataContainer> CopyOf(const std::vector<LivePlayerSwapDataContainer>& list) const;

    const std::string internalIdentifier_;
    mutable std::recursive_mutex lock_;
    std::optional<std::string> guid_;
    std::string name_;
    std::vector<LivePlayerDataContainer> players_;
    std::vector<LivePlayerSwapDataContainer> playerSwaps_;
    std::vector<LivePlayerSwapDataContainer> previewedPlayerSwaps_;
    std::vector<LivePlayerSwapDataContainer> previewedPositionSwaps_;
    TeamJerseyDataContainer jersey_;
    TeamEmblemDataContainer emblem_;
    EstimatedTeamStrengthDataContainer teamValues_;
    EstimatedTeamStrengthDataContainer startingTeamValues_;
    SetupArgs::TacticsFunction getTactics_;
    std::shared_ptr<TacticsData> tactics_;
    std::shared_ptr<LiveTeamStats> stats_;
    std::vector<LiveMatchCardDataContainer> selectedCards_;
};

// The live team's estimated strength: every player of its list as
// EnumeratePlayers hands them out, bench players included (they weigh fully
// in defence), each at his slot with the float value of his average skill,
// over the team's tactics. Raises as the generic estimate does for tactics
// it cannot read.
EstimatedTeamStrengthDataContainer CreateEstimatedTeamStrength(const LiveTeam& team);

}  // namespace live_match::team
