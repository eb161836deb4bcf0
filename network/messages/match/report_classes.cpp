/*
 * Cleans the raw reports of a finished match, turns them into processed team and player reports,
 * and reduces a result to team totals. Process edits the request's own records in place. The
 * MatchResult constructor then builds each team through CreateFrom and Populate, which share the
 * Records objects with the raw reports rather than copying them, so a later change to either side
 * shows in both. MostValuablePlayer is the exception: it is chosen once, from the records as they
 * stand when Populate runs. ToLeagueResult works on copies, because a result's teams may be shared
 * with other holders.
 */
#include "network/messages/match/report_classes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/enums/enum_extensions.h"
#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

using ::network::messages::HandWrittenDesc;
using ::Message::Services::Player::PlayerRecord;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using Slot = ::Enum::Services::Player::FormationSlot;
template <class T>
using List = ::common::reflection::List<T>;

namespace {

// NONE and BENCH are off the field; every other value, member or not, is on it.
bool OnField(Slot slot) { return static_cast<std::uint32_t>(slot) > 1; }

// Goes by the slot the player ended on, not by the slots played. A player without records counts
// as off the field.
bool OnField(const MatchReportPlayer& player) { return player.Records && OnField(player.Records->FinalFormationSlot); }

// A player without records rates 0.0, so the comparison in Populate needs no null check of its
// own.
double RatingAvg(const MatchReportPlayer& player) { return player.Records ? player.Records->RatingAvg() : 0.0; }

// Visits the present slot-time entries of a player.
template <class Visit>
void ForEachSlotTime(const ProcessedMatchReportPlayer& player, Visit visit) {
    // Absent records or an absent time list mean no visits, so the callers keep their starting
    // values: 0 time, not played, not benched.
    if (!player.Records || !player.Records->FormationSlotTimes) return;
    for (const auto& time : *player.Records->FormationSlotTimes) {
        if (time) visit(*time);
    }
}

}  // namespace

// ---- team records ----

void TeamMatchRecords::AddFakeRecord(RecordType type, std::uint32_t count) {
    if (!FakeRecords) FakeRecords = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
    // The search steps over null entries, which ToLeagueResult can carry over from the list it
    // copies. With several records of one type only the first grows.
    auto found = std::find_if(FakeRecords->begin(), FakeRecords->end(),
                              [type](const auto& record) { return record && record->Type == type; });
    if (found == FakeRecords->end()) {
        auto record = std::make_shared<PlayerRecord>();
        record->Type = type;
        // Appending may move the list's storage, so the iterator is taken from insert; the one
        // from the search would no longer be valid.
        found = FakeRecords->insert(FakeRecords->end(), std::move(record));
    }
    (*found)->Count += count;
}

const ::common::reflection::ClassDesc& TeamMatchRecords::Desc() {
    return HandWrittenDesc<TeamMatchRecords, TeamMatchRecordsBase>("TeamMatchRecords");
}

// ---- processed player ----

std::shared_ptr<ProcessedMatchReportPlayer> ProcessedMatchReportPlayer::CreateFrom(const MatchReportPlayer& player,
                                                                                   SkillChangeArray skillChanges) {
    auto processed = std::make_shared<ProcessedMatchReportPlayer>();
    processed->Identifier = player.Identifier;
    processed->EnergyDifference = player.EnergyDifference;
    // Shares the raw player's records object. Code that edits it through the processed report also
    // changes the raw report.
    processed->Records = player.Records;
    processed->MatchAbilityTriggerDataUpdates = player.MatchAbilityTriggerDataUpdates;
    processed->Populate(std::move(skillChanges));
    return processed;
}

void ProcessedMatchReportPlayer::Populate(SkillChangeArray skillChanges) { SkillChanges = std::move(skillChanges); }

double ProcessedMatchReportPlayer::GetTotalMatchTime() const {
    double total = 0;
    // Bench time is left out of the sum: entries of 30 on BENCH, then 45 and 15 on field slots,
    // give 60.
    ForEachSlotTime(*this, [&total](const auto& time) {
        if (OnField(time.Slot)) total += time.Time;
    });
    return total;
}

bool ProcessedMatchReportPlayer::HasPlayed() const {
    bool played = false;
    // Tests for an entry, not for its length: a field entry with Time 0 makes this true while
    // GetTotalMatchTime still returns 0.
    ForEachSlotTime(*this, [&played](const auto& time) { played = played || OnField(time.Slot); });
    return played;
}

bool ProcessedMatchReportPlayer::HasBeenBenched() const {
    // Each call writes a log line, whichever way the answer goes, so this is not a silent query. A
    // player with no entries is logged as never benched.
    std::size_t benched = 0;
    ForEachSlotTime(*this, [&benched](const auto& time) { benched += OnField(time.Slot) ? 0 : 1; });
    ::common::logging::Logger::LogInfo(benched == 0 ? "Match Summary Requests - ID: {0} was never benched"
                                                    : "Match Summary Requests - ID: {0} was benched",
                                       Identifier.value_or(""));
    return benched > 0;
}

const ::common::reflection::ClassDesc& ProcessedMatchReportPlayer::Desc() {
    return HandWrittenDesc<ProcessedMatchReportPlayer, ProcessedMatchReportPlayerBase>(
        "ProcessedMatchReportPlayer");
}

// ---- processed team ----

std::shared_ptr<ProcessedMatchReportTeam> ProcessedMatchReportTeam::CreateFrom(
    const RawMatchReportTeam& team, const SkillChangeList& playerSkillChanges) {
    auto processed = std::make_shared<ProcessedMatchReportTeam>();
    processed->Identifier = team.Identifier;
    processed->Outcome = team.Outcome;
    processed->Records = team.Records;
    processed->UsedCards = team.UsedCards;
    processed->ChangedTactics = team.ChangedTactics;
    // Populate fills only Players and MostValuablePlayer, so the team's own values are copied
    // before it and do not depend on it.
    processed->Populate(team, playerSkillChanges);
    return processed;
}

void ProcessedMatchReportTeam::Populate(const RawMatchReportTeam& team, const SkillChangeList& playerSkillChanges) {
    // Set before the early return, so Players is an empty list, not an absent one, when the raw
    // team has none.
    Players = std::make_shared<std::vector<std::shared_ptr<ProcessedMatchReportPlayer>>>();
    if (!team.Players) return;
    Players->reserve(team.Players->size());
    // Points into the raw team's list without owning the player. The list is not changed during
    // the loop, so the pointer stays valid until the identifier is copied out at the end.
    const MatchReportPlayer* candidate = nullptr;
    for (const auto& player : *team.Players) {
        // Absent players are dropped, so positions in Players need not match positions in the raw
        // list.
        if (!player) continue;
        ProcessedMatchReportPlayer::SkillChangeArray skillChanges;
        if (playerSkillChanges) {
            const auto entry = std::find_if(playerSkillChanges->begin(), playerSkillChanges->end(),
                                            [&player](const auto& e) { return e && e->Identifier == player->Identifier; });
            if (entry != playerSkillChanges->end()) skillChanges = (*entry)->SkillChanges;
        }
        Players->push_back(ProcessedMatchReportPlayer::CreateFrom(*player, std::move(skillChanges)));
        // Ending on the field outranks any rating, and the rating decides only between two players
        // of the same standing. Take a benched player rated 9.0, then field players rated 6.5, 7.0
        // and 7.0. The choice moves from the first to the second, then to the third, and stays
        // there, because an equal rating does not replace the earlier player.
        if (!candidate) {
            candidate = player.get();
        } else if (OnField(*player) != OnField(*candidate)) {
            if (OnField(*player)) candidate = player.get();
        } else if (RatingAvg(*player) > RatingAvg(*candidate)) {
            candidate = player.get();
        }
    }
    if (candidate) MostValuablePlayer = candidate->Identifier;
}

List<std::shared_ptr<PlayerRecord>> ProcessedMatchReportTeam::AllRecords() const {
    auto all = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
    // Copies the pointers only, so a change to a record in the returned list reaches the report it
    // came from. Null records are left out, and the result itself is never null.
    const auto append = [&all](const List<std::shared_ptr<PlayerRecord>>& records) {
        if (!records) return;
        for (const auto& record : *records) {
            if (record) all->push_back(record);
        }
    };
    if (Players) {
        for (const auto& player : *Players) {
            if (player && player->Records) append(player->Records->Records);
        }
    }
    if (Records) append(Records->FakeRecords);
    return all;
}

const ::common::reflection::ClassDesc& ProcessedMatchReportTeam::Desc() {
    return HandWrittenDesc<ProcessedMatchReportTeam, ProcessedMatchReportTeamBase>("ProcessedMatchReportTeam");
}

// ---- completion ----

::common::reflection::Array<std::shared_ptr<RawMatchReportTeam>> CompleteMatchRequest::Teams() const {
    return std::make_shared<std::vector<std::shared_ptr<RawMatchReportTeam>>>(
        std::vector<std::shared_ptr<RawMatchReportTeam>>{TeamHome, TeamAway});
}

void CompleteMatchRequest::Process() {
    // The highest bit of a count set: a negative count as the simulation sent it.
    const auto bad = [](const std::shared_ptr<PlayerRecord>& record) {
        // The count is unsigned, so a -1 arrives as 4294967295 and is caught, while 2147483647
        // still passes.
        return record && record->Count >= 2147483648u;
    };
    // The array is a new one, but it points to the request's own teams, so the cleaning below
    // reaches the request itself.
    const auto teams = Teams();
    for (const auto& team : *teams) {
        if (!team || !team->Players) continue;
        for (const auto& player : *team->Players) {
            if (!player || !player->Records) continue;
            auto& records = *player->Records;
            // The names are collected before the removal, since afterwards the bad records are
            // gone. One line is logged per player, and a type with two bad records is named twice.
            if (records.Records && std::any_of(records.Records->begin(), records.Records->end(), bad)) {
                std::string names;
                for (const auto& record : *records.Records) {
                    if (!bad(record)) continue;
                    if (!names.empty()) names += ", ";
                    names += ::network::core::enums::EnumExtensions::MemberName(record->Type);
                }
                ::common::logging::Logger::LogError("FinishMatch received bad record of type(s): " + names);
                std::erase_if(*records.Records, bad);
            }
            // Asked only after the bad records have been removed from the list. Without active
            // time only RatingSum is reset; GamesActiveIn keeps the value it came with.
            if (records.SumActiveTime() > 0) {
                records.GamesActiveIn = 1;
            } else {
                records.RatingSum = 0;
            }
        }
    }
}

const ::common::reflection::ClassDesc& CompleteMatchRequest::Desc() {
    return HandWrittenDesc<CompleteMatchRequest, CompleteMatchRequestBase>("CompleteMatchRequest");
}

// ---- result ----

MatchResult::MatchResult(const RawMatchReportTeam& teamHome, const RawMatchReportTeam& teamAway,
                         const ProcessedMatchReportTeam::SkillChangeList& skillChanges) {
    // Both teams get the full list of skill changes; Populate picks out the entries by player
    // identifier.
    TeamHome = ProcessedMatchReportTeam::CreateFrom(teamHome, skillChanges);
    TeamAway = ProcessedMatchReportTeam::CreateFrom(teamAway, skillChanges);
}

std::shared_ptr<MatchResult> MatchResult::Create() {
    auto result = std::make_shared<MatchResult>();
    // Both teams exist, unlike after the default constructor, so callers can fill them without a
    // null check.
    result->TeamHome = std::make_shared<ProcessedMatchReportTeam>();
    result->TeamAway = std::make_shared<ProcessedMatchReportTeam>();
    return result;
}

MatchResult::Outcome MatchResult::GetTeamMatchOutcome(std::string_view teamId) const {
    // Takes the first match, so the home team answers if both teams carry the same id.
    for (const auto& team : {TeamHome, TeamAway}) {
        if (team && team->Identifier == teamId) return team->Outcome;
    }
    // An unknown id gives WIN here but false from IsTeamWinner, so the two are not interchangeable
    // for ids that may belong to neither team.
    return Outcome::WIN;
}

bool MatchResult::IsTeamWinner(std::string_view teamId) const {
    for (const auto& team : {TeamHome, TeamAway}) {
        if (team && team->Identifier == teamId) return team->Outcome == Outcome::WIN;
    }
    return false;
}

bool MatchResult::TryGetWinnerTeam(std::shared_ptr<ProcessedMatchReportTeam>& winner) const {
    for (const auto& team : {TeamHome, TeamAway}) {
        if (team && team->Outcome == Outcome::WIN) {
            winner = team;
            return true;
        }
    }
    // Clears whatever the caller passed in, so no earlier winner is left behind when nobody won.
    winner = nullptr;
    return false;
}

std::shared_ptr<MatchResult> MatchResult::ToLeagueResult() const {
    // This copy still points to the same teams as this result. The loop therefore puts a new team
    // in each slot and never edits the one it finds there.
    auto league = std::make_shared<MatchResult>(*this);
    for (auto* slot : {&league->TeamHome, &league->TeamAway}) {
        if (!*slot) continue;
        auto team = std::make_shared<ProcessedMatchReportTeam>(**slot);
        // Only BallPossession and the fake records are carried over; the other members keep the
        // values of a new object.
        auto records = std::make_shared<TeamMatchRecords>();
        if (team->Records) {
            records->BallPossession = team->Records->BallPossession;
            if (team->Records->FakeRecords) {
                for (const auto& fake : *team->Records->FakeRecords) {
                    // Each record is copied, because AddFakeRecord raises counts in place and
                    // would otherwise change this result's records too.
                    records->FakeRecords->push_back(fake ? std::make_shared<PlayerRecord>(*fake) : nullptr);
                }
            }
        }
        // Player records summed by type, groups in the order each type first occurs.
        std::vector<std::pair<RecordType, std::uint32_t>> sums;
        if (team->Players) {
            for (const auto& player : *team->Players) {
                if (!player || !player->Records || !player->Records->Records) continue;
                for (const auto& record : *player->Records->Records) {
                    if (!record) continue;
                    auto sum = std::find_if(sums.begin(), sums.end(),
                                            [&record](const auto& s) { return s.first == record->Type; });
                    if (sum == sums.end()) sum = sums.insert(sums.end(), {record->Type, 0u});
                    sum->second += record->Count;
                }
            }
        }
        // Runs after the fake records are copied, so a player sum joins the fake record of its
        // type if there is one. A fake record with count 2 and player records of 1 and 3 of that
        // type end as one record with count 6. Types without a fake record follow at the end.
        for (const auto& [type, sum] : sums) records->AddFakeRecord(type, sum);
        team->Records = std::move(records);
        team->BonusScoreContributions = std::make_shared<std::vector<::Enum::Services::Match::BonusScoreContribution>>();
        // Comes last because the sums above are read from this list. The new list replaces only
        // the copy's pointer, so the original team keeps its players.
        team->Players = std::make_shared<std::vector<std::shared_ptr<ProcessedMatchReportPlayer>>>();
        *slot = std::move(team);
    }
    return league;
}

const ::common::reflection::ClassDesc& MatchResult::Desc() {
    return HandWrittenDesc<MatchResult, MatchResultBase>("MatchResult");
}

}  // namespace Message::Services::Match
