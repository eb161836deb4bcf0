/*
 * Keeps the state of one team during a live match: its player records, tactics, cards, recorded
 * swaps and estimated strength. Setup fills it from SetupArgs, after which match updates, card
 * plays, tactic changes and swaps edit the records, and listeners are told through
 * TryTriggerCallback. Public methods call each other while holding lock_, so that mutex has to be
 * recursive. Callbacks are triggered with the lock held, so a listener that waits for another
 * thread using this team would deadlock. Player edits mostly go through TryModifyPlayers, which
 * swaps in a changed copy, and changes to line-up or tactics are followed by CalculateTeamValues.
 */
#include "live_match/team/live_team.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client_data/values/value_converter.h"
#include "network/core/enums/enum_extensions.h"
#include "network/message_rules/team/team_extensions.h"

namespace live_match::team {

namespace {

using ::common::logging::Logger;
using ::client_data::player::containers::PlayerDataContainer;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using ::network::core::enums::EnumExtensions;

// A player on the pitch has a slot other than these two; only such players count towards the
// average energy.
bool IsFielded(FormationSlot slot) { return slot != FormationSlot::NONE && slot != FormationSlot::BENCH; }

// A player without a list of positions counts as unable to keep goal.
bool CanPlayInGoal(const LivePlayerDataContainer& player) {
    const auto& positions = player.PlayingPositions();
    return positions && std::find(positions->begin(), positions->end(), SidedPlayingPosition::GOALKEEPER) !=
                            positions->end();
}


}  // namespace

// ---------------------------------------------------------------------------
// Set-up arguments.

LiveTeam::SetupArgs::SetupArgs(const RewardTrackConfigs& config, std::string guid, std::string name,
                               std::shared_ptr<const TacticsData> tactics, std::vector<PlayerDataContainer> players,
                               TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem,
                               ::client_data::rewards::progress::ManagerLevelProgressDataContainer managerLevelProgress)
    : guid_(std::move(guid)),
      name_(std::move(name)),
      tactics_(std::move(tactics)),
      jersey_(std::move(jersey)),
      emblem_(std::move(emblem)) {
    // The squad sits behind a shared pointer to const, so copying the arguments or the function
    // doesn't copy the players.
    auto squad = std::make_shared<const std::vector<PlayerDataContainer>>(std::move(players));
    // Runs on each Players() call and builds new live records, so two teams set up from the same
    // arguments don't share player state.
    players_ = [squad] {
        std::vector<LivePlayerDataContainer> live;
        for (const PlayerDataContainer& player : *squad) {
            // Players without a slot don't take part: a squad of 20 with 2 such players gives 18
            // live records, bench included.
            if (player.TeamFormationSlot() != FormationSlot::NONE) live.emplace_back(player);
        }
        return live;
    };
    // config is captured as a copy of the object, not as the caller's reference, so the function
    // may outlive the constructor's arguments. The tactics come in at call time and thus reflect
    // later changes.
    getTactics_ = [config, managerLevelProgress](const std::shared_ptr<const TacticsData>& current) {
        return TeamTacticsDataContainer(config, current, managerLevelProgress);
    };
}

// Takes both functions ready made. Either may be empty: Players() then gives an empty list and
// LiveTeam::GetTactics gives nullopt.
LiveTeam::SetupArgs::SetupArgs(std::string guid, std::string name, std::shared_ptr<const TacticsData> tactics,
                               PlayerSource players, TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem,
                               TacticsFunction getTactics)
    : guid_(std::move(guid)),
      name_(std::move(name)),
      tactics_(std::move(tactics)),
      players_(std::move(players)),
      jersey_(std::move(jersey)),
      emblem_(std::move(emblem)),
      getTactics_(std::move(getTactics)) {}

std::vector<LivePlayerDataContainer> LiveTeam::SetupArgs::Players() const {
    // Calling an empty std::function would throw, hence the test.
    return players_ ? players_() : std::vector<LivePlayerDataContainer>();
}

// ---------------------------------------------------------------------------
// Set-up and lifecycle.

LiveTeam::LiveTeam(std::string internalIdentifier) : internalIdentifier_(std::move(internalIdentifier)) { Clear(); }

// Replaces the whole team in one locked step, so other threads see either the old team or the new
// one. Listeners hear of the new strength first, then of the set-up, then of the line-up.
void LiveTeam::Setup(const SetupArgs& args) {
    // Read outside the lock: the records are built from the arguments alone.
    std::vector<LivePlayerDataContainer> players = args.Players();
    // The team gets its own TacticsData object because ApplyTactic writes to it later, while the
    // arguments are const; null stays null.
    auto tactics = args.Tactics() ? std::make_shared<TacticsData>(*args.Tactics()) : nullptr;

    std::lock_guard lock(lock_);
    guid_ = args.GUID();
    name_ = args.Name();
    jersey_ = args.Jersey();
    emblem_ = args.Emblem();
    tactics_ = std::move(tactics);
    getTactics_ = args.GetTactics();
    players_ = std::move(players);
    // Recorded swaps name players of the previous line-up and mean nothing for the new one.
    playerSwaps_.clear();
    previewedPlayerSwaps_.clear();
    previewedPositionSwaps_.clear();
    // A new object instead of a reset: whoever still holds the earlier pointer from Stats() keeps
    // the old numbers.
    stats_ = std::make_shared<LiveTeamStats>();
    // Must come after the players and tactics are stored, since it reads both, and before
    // LockStartingValues, which copies its result.
    CalculateTeamValues();
    LockStartingValues();
    Logger::LogInfo("Live Match - Team " + name_ + " has finished setup");
    TryTriggerCallback(OnTeamSetup, *guid_);
    TryTriggerCallback(OnTeamLineupChange);
}

// Rebuilds each record from itself, so the list keeps its length and order. The stats are reset in
// place, so holders of the pointer from Stats() see the change; no listener is told.
void LiveTeam::ResetData() {
    std::lock_guard lock(lock_);
    for (LivePlayerDataContainer& player : players_) player = LivePlayerDataContainer(player, true);
    if (stats_) stats_->ResetData();
}

// Also run by the constructor, so a new team and a cleared one both report IsSetup() as false.
void LiveTeam::Clear() {
    std::lock_guard lock(lock_);
    guid_.reset();
    // The pointer may still be null here, as no stats exist before the first Setup.
    if (stats_) stats_->ResetData();
    players_.clear();
    playerSwaps_.clear();
    previewedPlayerSwaps_.clear();
    previewedPositionSwaps_.clear();
}

bool LiveTeam::IsSetup() const {
    std::lock_guard lock(lock_);
    return guid_.has_value();
}

// Adds up the goals stored on the player records: 2, 0 and 1 give 3. Players taken off still
// count, since a substitution changes slots and flags but removes nobody from the list.
std::int32_t LiveTeam::Score() const {
    std::lock_guard lock(lock_);
    std::int32_t score = 0;
    for (const LivePlayerDataContainer& player : players_) score += player.Goals();
    return score;
}

// The estimate reads tactics and players through separate locking calls; holding the lock around
// both makes them belong to the same state.
void LiveTeam::CalculateTeamValues() {
    std::lock_guard lock(lock_);
    try {
        teamValues_ = CreateEstimatedTeamStrength(*this);
    } catch (const std::exception& e) {
        // After a failure the previous values stay in place and no change is announced.
        Logger::LogException(e, "Live Team - " + internalIdentifier_ + " - Team values not calculated");
        return;
    }
    TryTriggerCallback(OnTeamValuesChange, teamValues_);
}

// Takes a snapshot that later recalculations leave alone, so current strength can be compared with
// that at the start.
void LiveTeam::LockStartingValues() {
    std::lock_guard lock(lock_);
    startingTeamValues_ = teamValues_;
}

// ---------------------------------------------------------------------------
// Fields.

std::optional<std::string> LiveTeam::GUID() const {
    std::lock_guard lock(lock_);
    return guid_;
}

std::string LiveTeam::Name() const {
    std::lock_guard lock(lock_);
    return name_;
}

// The list arrives by reference and is copied only once the lock is held. Taking it by value would
// copy it in the caller, before the lock.
std::vector<LivePlayerSwapDataContainer> LiveTeam::CopyOf(const std::vector<LivePlayerSwapDataContainer>& list) const {
    std::lock_guard lock(lock_);
    return list;
}

std::vector<LivePlayerSwapDataContainer> LiveTeam::PlayerSwaps() const { return CopyOf(playerSwaps_); }
std::vector<LivePlayerSwapDataContainer> LiveTeam::PreviewedPlayerSwaps() const { return CopyOf(previewedPlayerSwaps_); }
std::vector<LivePlayerSwapDataContainer> LiveTeam::PreviewedPositionSwaps() const {
    return CopyOf(previewedPositionSwaps_);
}

TeamJerseyDataContainer LiveTeam::Jersey() const {
    std::lock_guard lock(lock_);
    return jersey_;
}

void LiveTeam::SetJersey(TeamJerseyDataContainer jersey) {
    std::lock_guard lock(lock_);
    jersey_ = std::move(jersey);
}

TeamEmblemDataContainer LiveTeam::Emblem() const {
    std::lock_guard lock(lock_);
    return emblem_;
}

EstimatedTeamStrengthDataContainer LiveTeam::TeamValues() const {
    std::lock_guard lock(lock_);
    return teamValues_;
}

EstimatedTeamStrengthDataContainer LiveTeam::StartingTeamValues() const {
    std::lock_guard lock(lock_);
    return startingTeamValues_;
}

// Copies the function and the tactics under the lock but calls the function after releasing it, so
// this method doesn't block other threads while the container is built.
std::optional<TeamTacticsDataContainer> LiveTeam::GetTactics() const {
    SetupArgs::TacticsFunction getTactics;
    std::shared_ptr<const TacticsData> tactics;
    {
        std::lock_guard lock(lock_);
        if (!getTactics_) return std::nullopt;
        getTactics = getTactics_;
        tactics = Tactics();
    }
    return getTactics(tactics);
}

// Makes a new TacticsData object per call, or gives null while the team has no tactics; the
// pointer held by the team isn't handed out.
std::shared_ptr<TacticsData> LiveTeam::Tactics() const {
    std::lock_guard lock(lock_);
    return tactics_ ? std::make_shared<TacticsData>(*tactics_) : nullptr;
}

// Hands out the shared object itself, not a copy, so later use of it isn't covered by lock_.
std::shared_ptr<LiveTeamStats> LiveTeam::Stats() const {
    std::lock_guard lock(lock_);
    return stats_;
}

std::vector<LiveMatchCardDataContainer> LiveTeam::SelectedCards() const {
    std::lock_guard lock(lock_);
    return selectedCards_;
}

// Replaces the cards silently; OnTeamSelectedCardsChange is triggered by TrySetCardPlayed instead.
void LiveTeam::SetSelectedCards(std::vector<LiveMatchCardDataContainer> cards) {
    std::lock_guard lock(lock_);
    selectedCards_ = std::move(cards);
}

// ---------------------------------------------------------------------------
// The player list. Walks go by index over copies, so an action that changes
// the list on this thread never leaves a dangling reference.

void LiveTeam::EnumeratePlayers(const PlayerAction& action) const {
    // Held for the whole walk, so a slow action keeps other threads waiting. The size is read
    // again on each round: players appended by an action are visited too.
    std::lock_guard lock(lock_);
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const LivePlayerDataContainer player = players_[i];
        action(player);
    }
}

bool LiveTeam::FindPlayer(const std::string& playerId, LivePlayerDataContainer& player) const {
    std::lock_guard lock(lock_);
    for (const LivePlayerDataContainer& candidate : players_) {
        if (candidate.GUID() == playerId) {
            player = candidate;
            return true;
        }
    }
    // On a miss the output is overwritten with an empty record, so a caller can't go on using what
    // it held before.
    player = LivePlayerDataContainer();
    return false;
}

// Replaces every player that meets the condition with what modify returns, and gives the number
// replaced. Both functions run under the lock. The returned record wins over any change made to
// the same entry while modify was running.
std::int32_t LiveTeam::TryModifyPlayers(const PlayerCondition& condition, const PlayerModify& modify) {
    std::lock_guard lock(lock_);
    std::int32_t replaced = 0;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const LivePlayerDataContainer player = players_[i];
        if (!condition(player)) continue;
        LivePlayerDataContainer changed = modify(player);
        // modify may run callbacks that shorten the list, so the index is tested again before
        // writing; a record whose place is gone isn't counted.
        if (i < players_.size()) {
            players_[i] = std::move(changed);
            ++replaced;
        }
    }
    return replaced;
}

// Walks the players, not the ids, so an id listed twice still changes its player once and an
// unknown id has no effect.
std::int32_t LiveTeam::TryModifyPlayers(const std::vector<std::string>& guids, const PlayerModify& modify) {
    return TryModifyPlayers(
        [&guids](const LivePlayerDataContainer& player) {
            return std::find(guids.begin(), guids.end(), player.GUID()) != guids.end();
        },
        modify);
}

// True when at least one player had the id; false means nothing was changed.
bool LiveTeam::TryModifyPlayer(const std::string& guid, const PlayerModify& modify) {
    return TryModifyPlayers([&guid](const LivePlayerDataContainer& player) { return player.GUID() == guid; },
                            modify) > 0;
}

// Picks the best available substitute: highest energy first, then higher skill. With energy and
// skill of 90/60, 90/70 and 80/95, the 90/70 player is chosen. Returns false with an empty record
// when the player is unknown or nobody can come in.
bool LiveTeam::GetSubstituteForPlayer(const std::string& playerGUID, LivePlayerDataContainer& substitutePlayer) const {
    std::vector<LivePlayerDataContainer> candidates;
    {
        std::lock_guard lock(lock_);
        LivePlayerDataContainer player;
        if (!FindPlayer(playerGUID, player)) {
            substitutePlayer = LivePlayerDataContainer();
            return false;
        }
        struct Candidate {
            std::int32_t energy;
            float skill;
            // Position in players_, so that sorting moves these small entries and not whole player
            // records.
            std::size_t index;
        };
        std::vector<Candidate> ranked;
        for (std::size_t i = 0; i < players_.size(); ++i) {
            const LivePlayerDataContainer& candidate = players_[i];
            if (!candidate.CanSubstituteIn()) continue;
            ranked.push_back(
                {candidate.Energy(), candidate.GetAverageSkillAtSlot(candidate.TeamFormationSlot()).FloatValue(), i});
        }
        // Stable, so candidates equal in both energy and skill stay in list order and the result
        // is repeatable.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) {
            if (a.energy != b.energy) return a.energy > b.energy;
            return a.skill > b.skill;
        });
        candidates.reserve(ranked.size());
        // Copied while the lock is held, so the rest of the method no longer touches players_.
        for (const Candidate& candidate : ranked) candidates.push_back(players_[candidate.index]);
    }
    Logger::LogInfo("Live Team - Found {0} available substitutes for {1}", candidates.size(), playerGUID);
    if (candidates.empty()) {
        substitutePlayer = LivePlayerDataContainer();
        return false;
    }
    substitutePlayer = std::move(candidates.front());
    return true;
}

LivePlayerDataContainer LiveTeam::GetLowestEnergyPlayer() const {
    std::lock_guard lock(lock_);
    // Points into players_, which is fine as long as the lock is held; the caller receives a copy.
    const LivePlayerDataContainer* lowest = nullptr;
    for (const LivePlayerDataContainer& player : players_) {
        if (player.TeamFormationSlot() == FormationSlot::BENCH) continue;
        // The strict comparison keeps the earlier player on equal energy. With nobody to compare,
        // the result is an empty record.
        if (!lowest || player.Energy() < lowest->Energy()) lowest = &player;
    }
    return lowest ? *lowest : LivePlayerDataContainer();
}

// Averages the fielded players in whole numbers, dropping the fraction: 80, 75, 70 and 68 sum to
// 293, and 293 / 4 gives 73.
std::int32_t LiveTeam::GetAverageEnergyInTeam() const {
    std::lock_guard lock(lock_);
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (const LivePlayerDataContainer& player : players_) {
        if (!IsFielded(player.TeamFormationSlot())) continue;
        sum += player.Energy();
        ++count;
    }
    // Guards the division when nobody is fielded, for instance after Clear.
    return count == 0 ? 0 : static_cast<std::int32_t>(sum / count);
}

// Looks for a player in the goalkeeper slot who can't play there, and suggests replacements. One
// suggestion goes out per suitable candidate, so three fit keepers lead to three callbacks.
// Nothing is changed here; the listener decides.
void LiveTeam::CheckForBadGoalkeeper() {
    std::lock_guard lock(lock_);
    for (std::size_t k = 0; k < players_.size(); ++k) {
        const LivePlayerDataContainer keeper = players_[k];
        if (keeper.TeamFormationSlot() != FormationSlot::GOALKEEPER || CanPlayInGoal(keeper)) continue;
        for (std::size_t i = 0; i < players_.size(); ++i) {
            const LivePlayerDataContainer& candidate = players_[i];
            // Candidates needn't be on the bench: a fielded player who can keep goal also
            // qualifies, unless injured or already taken off.
            if (candidate.TeamFormationSlot() == FormationSlot::GOALKEEPER || !CanPlayInGoal(candidate) ||
                candidate.HeavyInjury() || candidate.SwappedOut() || candidate.IsInjured()) {
                continue;
            }
            TryTriggerCallback(OnQuickSubstitutionSuggestion, keeper, candidate);
        }
    }
}

// ---------------------------------------------------------------------------
// Updates from the match.

void LiveTeam::OnMatchUpdate(const PlayerLevels& playerLevels) {
    std::lock_guard lock(lock_);
    for (const auto& level : playerLevels) {
        // Empty entries are skipped; a level for a player not in this team is dropped later, when
        // TryModifyPlayer finds no match.
        if (!level) continue;
        const std::string guid = level->GetPlayerGuid().ToString();
        // Converted before the comparisons, so the thresholds and the stored energy use the same
        // whole-number scale.
        const std::int32_t newEnergy = ::client_data::values::ValueConverter::ToIntRange100Round(level->GetEnergy());
        const float rating = level->GetRating();
        TryModifyPlayer(guid, [&](const LivePlayerDataContainer& player) {
            const std::int32_t oldEnergy = player.Energy();
            // Fires on crossing the threshold, not while below it. Going from one above the
            // threshold to exactly the threshold triggers it; a further drop doesn't, until energy
            // has risen above it again. The listener gets the record with the old energy.
            if (newEnergy <= LOW_ENERGY_THRESHOLD && oldEnergy > LOW_ENERGY_THRESHOLD) {
                TryTriggerCallback(OnPlayerLowEnergy, player);
            }
            // Tested on its own, so one large drop can trigger both callbacks. Without an
            // available substitute, no suggestion is made.
            if (newEnergy <= QUICK_SUBSTITUTION_ENERGY_TRESHOLD && oldEnergy > QUICK_SUBSTITUTION_ENERGY_TRESHOLD) {
                LivePlayerDataContainer substitute;
                if (GetSubstituteForPlayer(guid, substitute)) {
                    TryTriggerCallback(OnQuickSubstitutionSuggestion, player, std::move(substitute));
                }
            }
            // The edited copy reaches the list only when TryModifyPlayers stores it, after the
            // callbacks above.
            LivePlayerDataContainer changed = player;
            changed.SetRating(rating);
            changed.SetEnergy(newEnergy);
            return changed;
        });
    }
    // Sent once per update after all levels are applied, even if the average is the same as
    // before.
    TryTriggerCallback(OnTeamEnergyChange, GetAverageEnergyInTeam());
}

// Finds the selected card, announces the play, and then attaches the card's effect to the affected
// players if it lasts.
void LiveTeam::OnCardPlayed(const ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage& message) {
    std::lock_guard lock(lock_);
    Logger::LogInfo("Live Team - Card Played");
    const std::string& guid = message.GetCardGuid();
    LiveMatchCardDataContainer card;
    // A card outside this team's selection is logged and otherwise ignored: no callback, no
    // effect.
    if (!FindCard(guid, card)) {
        Logger::LogWarning("Live Team - Could not find a match for match card " + guid);
        return;
    }
    Logger::LogInfo("Live Team - Could find a match for match card " + guid);
    const LiveMatchCardPlayedDataContainer played(message, card);
    Logger::LogInfo("Live Team - Created datacontainer");
    // Triggered before the effect is added below, so a listener reading the players still sees
    // them without it.
    TryTriggerCallback(OnTeamCardPlayed, played);
    Logger::LogInfo("Live Team - Triggered event");
    // A card with no remaining time is announced but leaves nothing on the players that would have
    // to expire later.
    if (!(message.GetRemainingDuration() > 0)) return;
    const auto& affected = played.AffectedPlayers();
    if (!affected) return;
    const MatchCardEffectDataContainer& effect = card.Effect();
    TryModifyPlayers(*affected, [&effect](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        changed.AddMatchCardEffect(effect);
        return changed;
    });
}

void LiveTeam::OnCardEffectExpired(const MatchCardEffectDataContainer& effect,
                                   const std::vector<std::string>& affectedPlayers) {
    std::lock_guard lock(lock_);
    // Ids that match no player are passed over by TryModifyPlayer.
    for (const std::string& guid : affectedPlayers) {
        TryModifyPlayer(guid, [&effect](const LivePlayerDataContainer& player) {
            LivePlayerDataContainer changed = player;
            changed.RemoveMatchCardEffect(effect);
            return changed;
        });
    }
    // Done once after all removals, so listeners get one new strength and not one per player.
    CalculateTeamValues();
}

// Marks each selected card with this id as played. The callback carries the full list and is
// triggered even when no card matched.
void LiveTeam::TrySetCardPlayed(const std::string& guid) {
    std::lock_guard lock(lock_);
    for (LiveMatchCardDataContainer& card : selectedCards_) {
        if (card.GUID() != guid) continue;
        LiveMatchCardDataContainer played = card;
        played.SetPlayed(true);
        card = std::move(played);
    }
    TryTriggerCallback(OnTeamSelectedCardsChange, selectedCards_);
}

// Sets one tactic's current value and tells the listeners, but leaves the strength alone:
// SetTactic and OnTacticChange recalculate after their last change.
void LiveTeam::ApplyTactic(const TacticChange& change, bool isLiveChange) {
    std::lock_guard lock(lock_);
    Logger::LogInfo("Live Team - Tactic {0} {1} applied for {2}",
                    EnumExtensions::MemberName(change.first), change.second,
                    internalIdentifier_);
    // The log line above is written even when the change is then dropped, here or because the team
    // has no such tactic; in both cases no callback follows.
    if (!tactics_ || !tactics_->GenericTactics) return;
    const auto entry = ::Config::TeamExtensions::GetTactic(tactics_->GenericTactics, change.first);
    if (!entry) return;
    entry->Current = change.second;
    TryTriggerCallback(OnTeamTacticChange, change, isLiveChange);
}

// Applies the tactics first and the formation last, since the strength depends on both and is to
// be computed from the final state.
void LiveTeam::OnTacticChange(const std::vector<TacticChange>& changes, bool isLiveChange,
                              const std::optional<FormationSlots>& changedFormationSlots) {
    std::lock_guard lock(lock_);
    for (const TacticChange& change : changes) ApplyTactic(change, isLiveChange);
    if (changedFormationSlots) {
        // ApplyTeamFormation recalculates the strength itself, which is why the call stands in the
        // other branch only.
        ApplyTeamFormation(*changedFormationSlots);
    } else {
        CalculateTeamValues();
    }
}

// Exchanges the slots of two players, as a substitution or a change of position, for real or as a
// preview. All forms recalculate the strength; the preview forms then only record the swap.
void LiveTeam::PositionSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID, bool isSubstitution,
                            bool isPreview) {
    std::lock_guard lock(lock_);
    const auto indexOf = [this](const std::string& guid) {
        // find_if returns the end for an unknown id, so the index then equals players_.size() and
        // fails the range check below.
        return std::find_if(players_.begin(), players_.end(),
                            [&guid](const LivePlayerDataContainer& player) { return player.GUID() == guid; }) -
               players_.begin();
    };
    const auto outIndex = static_cast<std::size_t>(indexOf(outPlayerGUID));
    const auto inIndex = static_cast<std::size_t>(indexOf(inPlayerGUID));
    if (outIndex >= players_.size() || inIndex >= players_.size()) {
        Logger::LogError("Live Team - " + internalIdentifier_ + " - Invalid swap");
        return;
    }
    // Copies, because each record is written to the other one's place and a reference would be
    // overwritten halfway.
    LivePlayerDataContainer outPlayer = players_[outIndex];
    LivePlayerDataContainer inPlayer = players_[inIndex];
    const FormationSlot outSlot = outPlayer.TeamFormationSlot();
    const FormationSlot inSlot = inPlayer.TeamFormationSlot();
    Logger::LogInfo("Live Team - {0} - Swapping {1} at {2} with {3} at {4}", internalIdentifier_, outPlayer.LastName(),
                    EnumExtensions::MemberName(outSlot), inPlayer.LastName(), EnumExtensions::MemberName(inSlot));
    outPlayer.SetTeamFormationSlot(inSlot);
    inPlayer.SetTeamFormationSlot(outSlot);
    // A mere change of position sets no flags, so both players can still be told apart from
    // substituted ones.
    if (isSubstitution) {
        outPlayer.SetSwappedOut(true);
        inPlayer.SetSwappedIn(true);
    }
    // The records trade places as well as slots, so each list index keeps its slot. With the
    // keeper at 0 and a bench player at 12, index 0 afterwards holds the newcomer in goal and
    // index 12 the former keeper on the bench.
    players_[inIndex] = std::move(outPlayer);
    players_[outIndex] = std::move(inPlayer);
    CalculateTeamValues();
    // A preview ends here, without the line-up callback or the goalkeeper check, though
    // CalculateTeamValues has already announced the new strength.
    if (isPreview) {
        if (isSubstitution) {
            SavePreviewedPlayerSwap(outPlayerGUID, inPlayerGUID);
        } else {
            SavePreviewedPositionSwap(outPlayerGUID, inPlayerGUID);
        }
        return;
    }
    // Live position changes aren't recorded; only substitutions enter playerSwaps_.
    if (isSubstitution) SavePlayerSwap(outPlayerGUID, inPlayerGUID);
    TryTriggerCallback(OnTeamLineupChange);
    CheckForBadGoalkeeper();
}

// Appends without looking for duplicates, so swapping the same pair twice leaves two entries in
// order.
void LiveTeam::SaveSwap(std::vector<LivePlayerSwapDataContainer>& list, const std::string& outPlayerGUID,
                        const std::string& inPlayerGUID) {
    std::lock_guard lock(lock_);
    list.emplace_back(outPlayerGUID, inPlayerGUID);
}

void LiveTeam::SavePlayerSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID) {
    Logger::LogInfo("Live Team - " + internalIdentifier_ + " - Saving player swap " + outPlayerGUID + " out " +
                    inPlayerGUID + " in");
    SaveSwap(playerSwaps_, outPlayerGUID, inPlayerGUID);
}

// ---------------------------------------------------------------------------
// The preview side.

void LiveTeam::SetTactic(const TacticChange& change) {
    std::lock_guard lock(lock_);
    ApplyTactic(change, true);
    // Needed because ApplyTactic doesn't do it; it also runs if the tactic wasn't found.
    CalculateTeamValues();
}

// Gives each listed player the slot next to its id. Players not listed keep theirs, and ids not in
// the team are ignored.
void LiveTeam::ApplyTeamFormation(const FormationSlots& slots) {
    std::lock_guard lock(lock_);
    for (const auto& entry : slots) {
        const FormationSlot slot = entry.second;
        TryModifyPlayer(entry.first, [slot](const LivePlayerDataContainer& player) {
            LivePlayerDataContainer changed = player;
            changed.SetTeamFormationSlot(slot);
            return changed;
        });
    }
    // Waits until all slots are written: halfway through, two players may hold the same slot,
    // which would distort the strength and the goalkeeper check.
    CalculateTeamValues();
    TryTriggerCallback(OnTeamLineupChange);
    CheckForBadGoalkeeper();
}

void LiveTeam::SavePreviewedPlayerSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID) {
    Logger::LogInfo("Live Team - " + internalIdentifier_ + " - Saving previewed player swap " + outPlayerGUID +
                    " out " + inPlayerGUID + " in");
    SaveSwap(previewedPlayerSwaps_, outPlayerGUID, inPlayerGUID);
}

void LiveTeam::SavePreviewedPositionSwap(const std::string& outPlayerGUID, const std::string& inPlayerGUID) {
    Logger::LogInfo("Live Team - " + internalIdentifier_ + " - Saving previewed position swap between " +
                    outPlayerGUID + " and " + inPlayerGUID);
    SaveSwap(previewedPositionSwaps_, outPlayerGUID, inPlayerGUID);
}

// Forgets the records only. The slots exchanged by previewed swaps stay as they are and have to be
// restored separately.
void LiveTeam::ClearPreviewedSwaps() {
    std::lock_guard lock(lock_);
    previewedPlayerSwaps_.clear();
    previewedPositionSwaps_.clear();
}

// Writes a value by position in the generic tactics. A missing list, an index past its end or an
// empty entry is ignored, and neither a callback nor a recalculation follows.
void LiveTeam::SetTacticCurrent(std::size_t index, std::uint32_t current) {
    std::lock_guard lock(lock_);
    if (!tactics_ || !tactics_->GenericTactics || index >= tactics_->GenericTactics->size()) return;
    const auto& entry = (*tactics_->GenericTactics)[index];
    if (entry) entry->Current = current;
}

// Returns a copy, so editing it doesn't alter the selection. On a miss the output becomes an empty
// card, as in FindPlayer.
bool LiveTeam::FindCard(const std::string& guid, LiveMatchCardDataContainer& card) const {
    std::lock_guard lock(lock_);
    for (const LiveMatchCardDataContainer& candidate : selectedCards_) {
        if (candidate.GUID() == guid) {
            card = candidate;
            return true;
        }
    }
    card = LiveMatchCardDataContainer();
    return false;
}

// ---------------------------------------------------------------------------
// Listeners.

void LiveTeam::ClearCallbacks() {
    // The events are listed by hand, so a newly added one must be cleared here too, or its
    // listeners stay registered.
    std::lock_guard lock(lock_);
    OnTeamSetup.listeners_.clear();
    OnTeamLineupChange.listeners_.clear();
    OnTeamValuesChange.listeners_.clear();
    OnTeamEnergyChange.listeners_.clear();
    OnTeamTacticChange.listeners_.clear();
    OnTeamApplyChanges.listeners_.clear();
    OnTeamIgnoreChanges.listeners_.clear();
    OnTeamSelectedCardsChange.listeners_.clear();
    OnTeamCardPlayed.listeners_.clear();
    OnPlayerLowEnergy.listeners_.clear();
    OnQuickSubstitutionSuggestion.listeners_.clear();
}

// ---------------------------------------------------------------------------
// The live estimate.

EstimatedTeamStrengthDataContainer CreateEstimatedTeamStrength(const LiveTeam& team) {
    // Locks separately from the player walk below; the two fit together for certain only if the
    // caller holds the team's lock, as CalculateTeamValues does.
    const std::shared_ptr<const TacticsData> tactics = team.Tactics();
    // Hands over the walk through the players plus two functions that read slot and average skill
    // from a record. The walk includes the bench, and it runs under the team's lock.
    return EstimatedTeamStrengthDataContainer::Create<LivePlayerDataContainer>(
        [&team](const std::function<void(const LivePlayerDataContainer&)>& action) { team.EnumeratePlayers(action); },
        [](const LivePlayerDataContainer& player) { return player.TeamFormationSlot(); },
        [](const LivePlayerDataContainer& player) { return player.AverageSkill().FloatValue(); }, tactics);
}

}  // namespace live_match::team
