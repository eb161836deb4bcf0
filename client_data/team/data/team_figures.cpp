// The figures of TeamData over the team's players. Each reads the list with
// its players' records in one bulk read and visits the players one after
// another, so every per-player read is served from the player cache.

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/data/team_data.h"
#include "common/extensions/saturating.h"
#include "common/random/random_generator.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/team/team.h"
#include "network/rules/salary/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::team::data {

namespace {

using player::containers::AverageSkillDataContainer;
using player::data::PlayerData;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using Players = player::data::OwnedPlayerData::OwnedList;
using PlayerPtr = std::shared_ptr<PlayerData>;

// On the pitch means neither without a slot nor on the bench. The energy means and the injury
// figures for the active line-up share this test.
bool InField(FormationSlot slot) { return slot != FormationSlot::NONE && slot != FormationSlot::BENCH; }

// The list with its players' records; `safe` turns a failed list into an empty one.
Task<std::pair<RequestStatus, Players>> ReadPlayers(std::shared_ptr<TeamData> team, bool safe) {
    // The team is taken by value so that the coroutine's frame keeps it alive while the read is
    // suspended. The second argument asks for the players' records along with the list.
    Task<std::pair<RequestStatus, Players>> reading = team->Players()->GetItemsAsync(safe, true);
    co_return co_await reading;
}

// A missing configuration throws instead of giving a failed status. It is looked at only while a
// player's skill is worked out, so a list that fails to load returns its status before a null is
// noticed.
const ::Config::PlayerConfig& NeedPlayerConfig(const std::shared_ptr<const ::Config::PlayerConfig>& config) {
    if (!config) throw platform::errors::MakeArgumentNullError("playerConfig");
    return *config;
}
// Called after the reads have succeeded, so a failed read is reported by its status even if this
// configuration is null as well.
const ::Config::TeamConfig& NeedTeamConfig(const std::shared_ptr<const ::Config::TeamConfig>& config) {
    if (!config) throw platform::errors::MakeArgumentNullError("teamConfig");
    return *config;
}

// The player's current role average skill under the player configuration.
Task<std::pair<RequestStatus, double>> RoleSkill(PlayerPtr player, std::shared_ptr<const ::Config::PlayerConfig> config) {
    // The selector holds its own reference to the configuration, so it stays valid for as long as
    // the read may need it.
    Task<std::pair<RequestStatus, double>> reading =
        player->GetResponseFieldAsync([config](const std::shared_ptr<::Message::Services::Player::PlayerResponse>& p) {
            return ::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(*p,
                                                                                                 NeedPlayerConfig(config));
        });
    co_return co_await reading;
}

// Every player's role skill in list order, one read after another.
Task<std::pair<RequestStatus, std::vector<double>>> RoleSkills(Players players,
                                                               std::shared_ptr<const ::Config::PlayerConfig> config) {
    // The span only points into the list. It stays valid because the players parameter lives in
    // this coroutine's frame until the awaited read has finished.
    Task<std::pair<RequestStatus, std::vector<double>>> reading = PlayerData::GetValuesSequentialAsync(
        std::span<const PlayerPtr>(*players), [config](const PlayerPtr& player) { return RoleSkill(player, config); });
    co_return co_await reading;
}

// The selected values of the TeamConfig's best players and their count.
std::pair<std::vector<double>, std::int32_t> Best(std::vector<double> skills, const ::Config::TeamConfig& teamConfig,
                                                  bool whole) {
    auto all = std::make_shared<std::vector<double>>(std::move(skills));
    std::int32_t count = 0;
    // The last argument prepares each skill for the average: 52.9 becomes 52 when whole is set,
    // and otherwise is rounded to float precision. The count is filled in by the call and returned
    // beside the values, since callers divide by it and not by the vector's size.
    const auto best = network::rules::PlayerUtils::BestTeamAveragePlayers(all, teamConfig, count, [whole](double skill) {
        return whole ? std::trunc(skill) : static_cast<double>(static_cast<float>(skill));
    });
    // A null selection becomes an empty vector, so callers can loop over it without a test.
    return {best ? *best : std::vector<double>{}, count};
}

// The mean of a per-player float over the players whose slot `counts`; 1 over none.
template <class Counts, class ReadValue>
Task<std::pair<RequestStatus, float>> Mean(std::shared_ptr<TeamData> team, Counts counts, ReadValue readValue) {
    const auto [listStatus, players] = co_await ReadPlayers(team, true);
    // The safe read still passes on the list's status, so a failure ends here with 0 and is not
    // mistaken for a team without players, which gives 1.
    if (listStatus.IsFail()) co_return std::pair<RequestStatus, float>(listStatus, 0.0f);
    float sum = 0;
    std::int32_t count = 0;
    for (const PlayerPtr& player : *players) {
        Task<std::pair<RequestStatus, FormationSlot>> slotReading = player->GetTeamFormationSlot();
        const auto [slotStatus, slot] = co_await slotReading;
        // One unreadable slot or value ends the whole mean with that status and 0. A mean over the
        // remaining players is not given.
        if (slotStatus.IsFail()) co_return std::pair<RequestStatus, float>(slotStatus, 0.0f);
        // Tested before the value is read, so players outside the wanted slots add neither a read
        // nor a possible failure of their value.
        if (!counts(slot)) continue;
        Task<std::pair<RequestStatus, float>> valueReading = readValue(player);
        const auto [valueStatus, value] = co_await valueReading;
        if (valueStatus.IsFail()) co_return std::pair<RequestStatus, float>(valueStatus, 0.0f);
        sum += value;
        ++count;
    }
    // Values 80 and 90 give 170 / 2 = 85. The test for zero avoids a division by zero when no
    // player's slot counts.
    co_return std::pair<RequestStatus, float>(RequestStatus::SUCCESS, count == 0 ? 1.0f : sum / float(count));
}

// Brings the record's double into the float form that Mean expects. The status goes along
// unchanged, and Mean tests it before using the number.
Task<std::pair<RequestStatus, float>> MoraleOf(PlayerPtr player) {
    Task<std::pair<RequestStatus, double>> reading = player->GetResponseFieldAsync(
        [](const std::shared_ptr<::Message::Services::Player::PlayerResponse>& p) { return p->Morale; });
    const auto [status, morale] = co_await reading;
    co_return std::pair<RequestStatus, float>(status, static_cast<float>(morale));
}

// The players for which `test` holds, with the list's status; the
// per-player statuses are not tested.
template <class Test>
Task<std::pair<RequestStatus, std::int32_t>> Count(std::shared_ptr<TeamData> team, Test test) {
    const auto [status, players] = co_await ReadPlayers(team, true);
    std::int32_t count = 0;
    // A list that could not be read counts nothing.
    if (players) {
        // Tests run one after another, and the total goes out with the list's status. A caller
        // therefore has to look at the status to tell a count of 0 from a list that failed.
        for (const PlayerPtr& player : *players) {
            Task<bool> testing = test(player);
            if (co_await testing) ++count;
        }
    }
    co_return std::pair<RequestStatus, std::int32_t>(status, count);
}

Task<bool> Injured(PlayerPtr player) {
    Task<std::pair<RequestStatus, bool>> reading = player->IsInjured();
    // Drops the status and keeps just the flag, so a failed read does not stop the count; the flag
    // that comes with it decides.
    co_return (co_await reading).second;
}

// Injured, and in a slot that `counts`.
template <class Counts>
Task<bool> InjuredIn(PlayerPtr player, Counts counts) {
    Task<bool> injuredReading = Injured(player);
    // Players who are not injured leave here, so the slot is read for the injured alone.
    if (!co_await injuredReading) co_return false;
    Task<std::pair<RequestStatus, FormationSlot>> slotReading = player->GetTeamFormationSlot();
    const std::pair<RequestStatus, FormationSlot> slot = co_await slotReading;
    co_return counts(slot.second);
}

// Works like Injured: the read's status is dropped and the flag alone is counted.
Task<bool> Academy(PlayerPtr player) {
    Task<std::pair<RequestStatus, bool>> reading = player->IsAcademyPlayer();
    co_return (co_await reading).second;
}

}  // namespace

// The coroutines behind the member functions further down. They are static and take the team as a
// shared pointer, so the team stays alive until the figure is done even if the caller lets go of
// it. Being nested, they can use TeamData's own types.
struct TeamData::Figures {
    static Read<PlayerSkills> Skills(std::shared_ptr<TeamData> self, SkillConfigs config) {
        const auto [listStatus, players] = co_await ReadPlayers(self, true);
        if (listStatus.IsFail()) co_return std::pair<RequestStatus, PlayerSkills>(listStatus, nullptr);
        const auto [status, skills] = co_await RoleSkills(players, config.Value1());
        if (status.IsFail()) co_return std::pair<RequestStatus, PlayerSkills>(status, nullptr);
        auto pairs = std::make_shared<std::vector<PlayerSkill>>();
        pairs->reserve(skills.size());
        for (std::size_t i = 0; i < skills.size(); ++i) {
            // Pairs by index: skills[i] belongs to the i-th player because RoleSkills keeps the
            // list's order. Any change to that order would give players each other's skills. The
            // fraction is cut off, so 52.9 is reported as 52.
            pairs->emplace_back((*players)[i]->Key(), common::extensions::TruncateSaturate<std::int32_t>(skills[i]));
        }
        co_return std::pair<RequestStatus, PlayerSkills>(RequestStatus::SUCCESS, std::move(pairs));
    }

    // Returns the sum of the chosen skills and their count, and leaves the division to the
    // container or its user. With skills 52.9, 48.2 and 61.7 all chosen, the sum is 52 + 48 + 61 =
    // 161 and the count 3.
    static Read<AverageSkillDataContainer> AverageSkill(std::shared_ptr<TeamData> self, SkillConfigs config) {
        using Result = std::pair<RequestStatus, AverageSkillDataContainer>;
        const auto [listStatus, players] = co_await ReadPlayers(self, true);
        if (listStatus.IsFail()) co_return Result(listStatus, AverageSkillDataContainer(0, 0));
        const auto [status, skills] = co_await RoleSkills(players, config.Value1());
        if (status.IsFail()) co_return Result(status, AverageSkillDataContainer(0, 0));
        const auto [best, count] = Best(skills, NeedTeamConfig(config.Value2()), true);
        // Summed in 64 bits, so adding 32-bit values does not overflow. The total is brought back
        // into the 32-bit range only once, at the end.
        std::int64_t sum = 0;
        for (const double skill : best) sum += common::extensions::TruncateSaturate<std::int32_t>(skill);
        co_return Result(RequestStatus::SUCCESS,
                         AverageSkillDataContainer(common::extensions::SaturateCast<std::int32_t>(sum), count));
    }

    // Takes the same steps as the whole-number average but keeps the fractions and does the
    // division itself.
    static Read<float> AverageFloatSkill(std::shared_ptr<TeamData> self, SkillConfigs config) {
        const auto [listStatus, players] = co_await ReadPlayers(self, true);
        if (listStatus.IsFail()) co_return std::pair<RequestStatus, float>(listStatus, 0.0f);
        const auto [status, skills] = co_await RoleSkills(players, config.Value1());
        if (status.IsFail()) co_return std::pair<RequestStatus, float>(status, 0.0f);
        const auto [best, count] = Best(skills, NeedTeamConfig(config.Value2()), false);
        double sum = 0;
        // Each skill is narrowed to float, but the sum runs in double and is rounded to float once
        // afterwards. Summing in float would round at each step and could change the last digits.
        for (const double skill : best) sum += static_cast<float>(skill);
        const float total = static_cast<float>(sum);
        // With nobody chosen the result is 0, unlike the energy and morale means, which give 1.
        co_return std::pair<RequestStatus, float>(RequestStatus::SUCCESS, count == 0 ? 0.0f : total / float(count));
    }

    static Read<TimeSpan> TimeToMaxEnergy(std::shared_ptr<TeamData> self, PlayerConfigs config) {
        const auto [listStatus, players] = co_await ReadPlayers(self, true);
        if (listStatus.IsFail()) co_return std::pair<RequestStatus, TimeSpan>(listStatus, TimeSpan::Zero());
        // Starts at the smallest span so that the first player's time replaces it, whatever it is.
        // For an empty list the loop does not run and this value is returned with the list's
        // status.
        TimeSpan longest = TimeSpan::MinValue();
        for (const PlayerPtr& player : *players) {
            Task<std::pair<RequestStatus, TimeSpan>> reading = player->GetTimeToMaxEnergy(config);
            // The team is at full energy when its slowest player is, hence the longest time. The
            // player's own status is not looked at, and the returned status is the list's.
            const TimeSpan toFull = (co_await reading).second;
            if (toFull > longest) longest = toFull;
        }
        co_return std::pair<RequestStatus, TimeSpan>(listStatus, longest);
    }

    static Task<InjuriesAndDays> InjuriesAndDaysOf(std::shared_ptr<TeamData> self) {
        // Unlike the other figures, this one does not ask for the safe read, so a failed list is
        // not turned into an empty one.
        const auto [listStatus, players] = co_await ReadPlayers(self, false);
        if (listStatus.IsFail()) co_return InjuriesAndDays(listStatus, 0, 0);
        std::int32_t injured = 0;
        std::int32_t days = 0;
        for (const PlayerPtr& player : *players) {
            Task<std::pair<RequestStatus, FormationSlot>> slotReading = player->GetTeamFormationSlot();
            // The slot's status is ignored and its value decides. The effects are read only for
            // players on the pitch, and a failure there ends the figure with zeros.
            if (!InField((co_await slotReading).second)) continue;
            Task<std::pair<RequestStatus, PlayerData::StatusEffects>> effectsReading = player->GetStatusEffects();
            const auto [status, effects] = co_await effectsReading;
            if (status.IsFail()) co_return InjuriesAndDays(status, 0, 0);
            for (const auto& effect : *effects) {
                if (!effect || effect->Type != ::Enum::Services::Player::PlayerStatusEffect::INJURED) continue;
                ++injured;
                const TimeSpan left = effect->EndTime - network::core::time::ServerTime::UtcNow();
                // A started day counts as a full one: 1.2 days left adds 2, exactly 2 days adds 2.
                // The time left is measured on the server clock.
                days += static_cast<std::int32_t>(std::ceil(left.TotalDays()));
                // Stops at the first injury found, so a player with two injury effects counts once
                // and adds the days of the first in the list.
                break;
            }
        }
        co_return InjuriesAndDays(RequestStatus::SUCCESS, injured, days);
    }

    static Read<MatchOutcomes> MatchStreak(std::shared_ptr<TeamData> self, TeamConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, team] = co_await reading;
        // Created before the status is tested, so a failed read also returns an empty list and not
        // a null pointer.
        auto outcomes = std::make_shared<std::vector<MatchOutcome>>();
        if (status.IsFail()) co_return std::pair<RequestStatus, MatchOutcomes>(status, std::move(outcomes));
        // A bot's streak is drawn at random on each call, so two reads may differ. Its length
        // comes from the team configuration, which is needed in this branch alone: for other teams
        // a null one does no harm.
        if (team && team->IsBot()) {
            const std::uint32_t length = NeedTeamConfig(config.Value1()).MatchStreakLength;
            outcomes->reserve(length);
            for (std::uint32_t i = 0; i < length; ++i) {
                outcomes->push_back(
                    common::random::RandomGenerator::PickRandom(::Enum::Services::Match::MatchOutcomeExtensions::Values));
            }
        } else if (team && team->MatchStreak) {
            // A null entry still adds a default outcome, so the list keeps the length and the
            // order of the record's streak.
            for (const auto& match : *team->MatchStreak) outcomes->push_back(match ? match->Outcome : MatchOutcome{});
        }
        co_return std::pair<RequestStatus, MatchOutcomes>(status, std::move(outcomes));
    }
};

auto TeamData::GetAverageEnergy(PlayerConfigs config) -> Read<float> {
    // The lambda copies the configuration because the mean runs as a coroutine and may still need
    // it after this function has returned.
    return Mean(Self(), InField, [config](const PlayerPtr& player) { return player->GetEnergy(config); });
}

auto TeamData::GetAverageEffectiveEnergy(EnergyConfigs config) -> Read<float> {
    return Mean(Self(), InField, [config](const PlayerPtr& player) { return player->GetEffectiveEnergy(config); });
}

auto TeamData::GetAverageMorale() -> Read<float> {
    // Bench players count here, while the energy means take the players on the pitch alone.
    return Mean(Self(), [](FormationSlot slot) { return slot != FormationSlot::NONE; }, &MoraleOf);
}

auto TeamData::GetPlayerSkills(SkillConfigs config) -> Read<PlayerSkills> {
    return Figures::Skills(Self(), std::move(config));
}

auto TeamData::GetAverageSkill(SkillConfigs config) -> Read<AverageSkillDataContainer> {
    return Figures::AverageSkill(Self(), std::move(config));
}

auto TeamData::GetAverageFloatSkill(SkillConfigs config) -> Read<float> {
    return Figures::AverageFloatSkill(Self(), std::move(config));
}

auto TeamData::GetTimeToMaxEnergy(PlayerConfigs config) -> Read<TimeSpan> {
    return Figures::TimeToMaxEnergy(Self(), std::move(config));
}

// Counts injured players in any slot or none. With one injured on the pitch, one on the bench and
// one without a slot, this gives 3, the count with the bench 2 and the active line-up 1.
auto TeamData::GetInjuryCount() -> Read<std::int32_t> { return Count(Self(), &Injured); }

auto TeamData::GetInjuryCountInLineupWithBench() -> Read<std::int32_t> {
    return Count(Self(), [](const PlayerPtr& player) {
        return InjuredIn(player, [](FormationSlot slot) { return slot != FormationSlot::NONE; });
    });
}

auto TeamData::GetInjuryCountInActiveLineup() -> Read<std::int32_t> {
    return Count(Self(), [](const PlayerPtr& player) { return InjuredIn(player, InField); });
}

auto TeamData::GetAcademyPlayerCount() -> Read<std::int32_t> { return Count(Self(), &Academy); }

auto TeamData::GetInjuryAndInjuryDaysCount() -> Task<InjuriesAndDays> { return Figures::InjuriesAndDaysOf(Self()); }

auto TeamData::GetWinStreak() -> Read<std::int32_t> {
    // Reads the team's own record and needs no player list.
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->WinStreak; });
}

auto TeamData::GetMatchStreak(TeamConfigs config) -> Read<MatchOutcomes> {
    return Figures::MatchStreak(Self(), std::move(config));
}

}  // namespace client_data::team::data
