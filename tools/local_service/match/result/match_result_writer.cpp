/*
 * Writes the report of a finished match into the world within one transaction: skill-ups, the
 * league matchup, player, team and season records, statistics, and the cash and activities of the
 * account's own team. CommitMatchResult opens the transaction, runs WriteMatchResult, commits, and
 * delivers the pushes once the transaction has ended. WriteMatchResult first checks the match and
 * its teams, then builds one MatchResult that the later helpers share, and handles the home side
 * before the away side. The match record is put last as FORWARD_RESULT, a state that turns a
 * repeated report away. Inconsistent input throws before Commit is reached.
 */
#include "tools/local_service/match/result/match_result_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "network/config/match/match_sections.h"
#include "network/config/player/resources.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/season_matches_result.h"
#include "network/messages/match_statistics/records.h"
#include "network/messages/match_statistics/stat_team.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skill.h"
#include "network/messages/team/team_response.h"
#include "network/messages/team/team_records.h"
#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/records.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world/typed.h"

namespace tools::local_service::match {
namespace {

using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse;
using ::Message::Services::Match::CompleteMatchRequest;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchResult;
using ::Message::Services::Match::ProcessedMatchReportTeam;
using ::Message::Services::Player::PlayerRatingHistoryEntry;
using ::Message::Services::Player::PlayerRecords;
using ::Message::Services::Player::PlayerRecordsGroup;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamMatchSummary;
using ::Message::Services::Team::TeamRecords;
using ::Message::Services::Team::TeamResponse;
namespace stats = ::Message::Services::MatchStatistics;
using RewardTrigger = ::Enum::Services::RewardTrack::RewardTrackTriggerType;

using world::Typed;

// Keeps a player's energy and morale within 0 to 1: a morale of 0.95 raised by 0.1 ends at 1.
double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// The first entry for the outcome counts. A missing section, list or entry gives 0, which leaves
// morale as it is.
double MoraleChange(const ::Config::MatchConfig& config, MatchOutcome outcome) {
    if (!config.MatchFinish || !config.MatchFinish->MoraleChanges) return 0;
    for (const auto& change : *config.MatchFinish->MoraleChanges) {
        if (change && change->Outcome == outcome) return change->ValueChange;
    }
    return 0;
}

// A value of the weighted list, drawn by weight; 0 for an empty list or no weight.
std::uint32_t Weighted(const ::common::reflection::Array<std::shared_ptr<::Config::SkillUpWeightedUIntValue>>& values,
                       std::mt19937& draw) {
    if (!values) return 0;
    // Summed in 64 bits, so that adding up many large weights does not wrap.
    std::uint64_t total = 0;
    for (const auto& value : *values)
        if (value) total += value->Weight;
    // Without this return, total - 1 would wrap around to a huge upper bound. No random number is
    // consumed on this path, so an empty list also shifts what later draws of the same generator
    // yield.
    if (total == 0) return 0;
    // The pick falls in 0 to total - 1 and the loop walks it down through the weights. With
    // weights 1 and 3 the total is 4: pick 0 takes the first value, picks 1 to 3 take the second,
    // so it comes up three times in four.
    std::uint64_t pick = std::uniform_int_distribution<std::uint64_t>(0, total - 1)(draw);
    for (const auto& value : *values) {
        if (!value) continue;
        if (pick < value->Weight) return value->Value;
        pick -= value->Weight;
    }
    return 0;
}

// The team's matches written back in the current interval of the multiplier (this one not yet).
std::uint32_t MatchesInInterval(const world::Transaction& world, const std::string& teamId,
                                const ::Config::ExponentialMatchCountInterval& curve, platform::time::DateTime now) {
    // An interval of zero would divide by zero in the remainder below. Counting no matches leaves
    // Multiplier at the base of its curve.
    if (curve.IntervalMinutes == 0) return 0;
    const std::int64_t length = static_cast<std::int64_t>(curve.IntervalMinutes) * platform::time::TimeSpan::kTicksPerMinute;
    const std::int64_t sinceEpoch = (now - platform::time::DateTime::UnixEpoch()).Ticks();
    // Intervals are aligned to the Unix epoch, not to the team's first match: with 60 minutes, a
    // match reported at 10:25 counts from 10:00. Adding the length and taking the remainder again
    // keeps the offset non-negative for times before the epoch too.
    const platform::time::DateTime start = now - platform::time::TimeSpan::FromTicks(((sinceEpoch % length) + length) % length);
    std::uint32_t count = 0;
    for (const auto& stored : world.All(MatchResponse::Desc())) {
        const auto match = Typed<MatchResponse>(stored);
        // A match belongs to the interval it started in, whenever its result arrived, and counts
        // once its result has been fully written, which is what FORWARD_RESULT marks.
        if (!match || match->State != MatchState::FORWARD_RESULT || match->StartTime < start) continue;
        if ((match->TeamHome && match->TeamHome->Identifier == teamId) ||
            (match->TeamAway && match->TeamAway->Identifier == teamId))
            ++count;
    }
    return count;
}

// The curve's factor for `count` matches: base x (1 - count / max) ^ exp, the count clamped; 1 without a maximum.
double Multiplier(const ::Config::ExponentialMatchCountInterval& curve, std::uint32_t count) {
    if (curve.MatchCountMax == 0) return 1;
    // The clamp keeps the base of the power from going negative, which would give NaN for a
    // fractional exponent. With base 1, maximum 10 and exponent 2, five matches give 0.5 squared,
    // so 0.25; ten or more give 0.
    const double clamped = std::min<double>(count, curve.MatchCountMax);
    return curve.ExpFuncBase * std::pow(1 - clamped / curve.MatchCountMax, curve.ExpFuncExp);
}

// The skill-ups of one side by the match document: with the outcome's chance
// (times the multiplier of the team's recent matches) a drawn number of the
// players rated at least MinMatchRating each gain a drawn increase in a drawn
// number of their skills; the draws are seeded by the world and the match.
void SkillUps(world::Transaction& world, const ::Config::SkillUpValues& values, const std::string& matchId,
              const ::Message::Services::Match::RawMatchReportTeam& side, platform::time::DateTime now,
              ProcessedMatchReportTeam::SkillChangeList& changes) {
    if (!side.Players || !side.Identifier) return;
    // Stays 0 when the document has no entry for the outcome, and the roll below then cannot
    // succeed.
    double chance = 0;
    if (values.SkillUpChances) {
        for (const auto& entry : *values.SkillUpChances)
            if (entry && entry->Outcome == side.Outcome) {
                chance = entry->Chance;
                break;
            }
    }
    if (values.SkillUpMultiplier)
        chance *= Multiplier(*values.SkillUpMultiplier, MatchesInInterval(world, *side.Identifier, *values.SkillUpMultiplier, now));
    // The team identifier is part of the seed text, so the two sides of a match draw from separate
    // sequences. The draws below share this one generator, so adding, dropping or reordering any
    // of them changes the results that follow for the same seed.
    std::mt19937 draw(static_cast<std::uint32_t>(world::DrawSeed(world, matchId + "/skill-up/" + *side.Identifier)));
    // The roll lies in 0 up to but excluding 1, so a chance of 0 never passes and a chance of 1 or
    // more does. It decides for the whole side at once, not for each player.
    if (std::uniform_real_distribution<double>(0, 1)(draw) >= chance) return;

    std::vector<std::string> candidates;
    for (const auto& player : *side.Players) {
        if (!player || !player->Identifier || !player->Records) continue;
        // The records in a report cover this match, so RatingSum is compared directly as the
        // player's match rating.
        if (player->Records->GamesActiveIn == 0 || player->Records->RatingSum < values.MinMatchRating) continue;
        candidates.push_back(*player->Identifier);
    }
    // Shuffling and then cutting the list picks distinct players at random. The minimum keeps
    // resize from growing the list with empty identifiers when the drawn number exceeds the
    // candidates.
    std::shuffle(candidates.begin(), candidates.end(), draw);
    candidates.resize(std::min<std::size_t>(candidates.size(), Weighted(values.PlayersToSelect, draw)));
    for (const std::string& id : candidates) {
        auto player = Typed<PlayerResponse>(world.Find(PlayerResponse::Desc(), id));
        if (!player || !player->Skills || player->Skills->empty()) continue;
        // Holds pointers to the player's own skills, so shuffling leaves the stored order alone
        // while a new Value below still lands in the player.
        std::vector<std::shared_ptr<::Message::Services::Player::Skill>> skills;
        for (const auto& skill : *player->Skills)
            if (skill) skills.push_back(skill);
        std::shuffle(skills.begin(), skills.end(), draw);
        skills.resize(std::min<std::size_t>(skills.size(), Weighted(values.SkillsToSelect, draw)));
        auto developed = std::make_shared<::Message::Services::Player::PlayerDevelopResponse>();
        developed->Identifier = player->Identifier;
        developed->Owner = player->Owner;
        developed->SkillChanges = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SkillChange>>>();
        for (const auto& skill : skills) {
            const double before = skill->Value;
            double after = before + Weighted(values.SkillIncrease, draw);
            // A known ceiling or not, a skill never grows past its maximum.
            if (skill->Maximum > 0) after = std::min<double>(after, std::max<double>(before, skill->Maximum));
            // A draw of 0, or a skill already at its ceiling, is not reported as a change.
            if (after == before) continue;
            skill->Value = after;
            auto change = std::make_shared<::Message::Services::Player::SkillChange>();
            change->SkillType = skill->SkillType;
            change->ValueChange = after - before;
            developed->SkillChanges->push_back(change);
        }
        // Players without an actual gain are neither stored nor listed in the result.
        if (developed->SkillChanges->empty()) continue;
        developed->Skills = player->Skills;
        // Stored before WritePlayers loads the same players again and puts them back. That later
        // write keeps the new skill values only if Find returns what this transaction has already
        // put.
        world.Put(*player);
        changes->push_back(developed);
    }
}

// The matchup of the league record that names the match; null when none does.
std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup> Matchup(
    const TrackedGroupLeagueResponse& league, const std::string& matchId) {
    // The returned pointer shares the matchup held by the league, so a caller that changes it
    // changes the league record and must put that record for the change to be stored.
    if (!league.DeterministicRounds) return nullptr;
    for (const auto& round : *league.DeterministicRounds) {
        if (!round || !round->Matchups) continue;
        for (const auto& matchup : *round->Matchups) {
            if (matchup && matchup->MatchId == matchId) return matchup;
        }
    }
    return nullptr;
}

void WriteLeague(world::Transaction& world, const MatchResponse& record, const std::string& matchId,
                 const MatchResult& result) {
    // Other kinds of match have no league record to update. For a league match that names its
    // league, finding no matchup is an error and throws at the end.
    if (record.Type != MatchType::LEAGUE || !record.League) return;
    for (const auto& stored : world.All(TrackedGroupLeagueResponse::Desc())) {
        auto league = Typed<TrackedGroupLeagueResponse>(stored);
        // The season has to match as well as the league identifier, since the same league may have
        // a record for more than one season.
        if (!league || league->LeagueIdentifier != record.League->LeagueIdentifier ||
            league->Season != record.CurrentSeason)
            continue;
        auto matchup = Matchup(*league, matchId);
        // A league record that does not contain the match is passed over, and the search goes on
        // with the next one.
        if (!matchup) continue;
        matchup->Result = result.ToLeagueResult();
        world.Put(*league);
        return;
    }
    throw std::invalid_argument("no league matchup of match " + matchId);
}

// The player's season block of the league and season, made when it has none.
std::shared_ptr<PlayerRecordsGroup> SeasonBlock(PlayerResponse& player, const std::string& leagueId,
                                                std::int32_t season, std::int32_t group) {
    // The block returned is the one held in the player's list, so records added to it are stored
    // with the player. The group is used when a block is made; an existing block keeps the group
    // it has.
    if (!player.SeasonRecords) player.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<PlayerRecordsGroup>>>();
    for (const auto& block : *player.SeasonRecords) {
        if (block && block->LeagueId == leagueId && block->Season == season) return block;
    }
    auto block = std::make_shared<PlayerRecordsGroup>();
    block->LeagueId = leagueId;
    block->Season = season;
    block->Group = group;
    block->RecordsLeague = PlayerRecords::Create();
    block->RecordsChallenge = PlayerRecords::Create();
    player.SeasonRecords->push_back(block);
    return block;
}

void WritePlayers(world::Transaction& world, const ResultDocuments& documents, const MatchResponse& record,
                  const std::string& matchId, const ProcessedMatchReportTeam& team, const TeamResponse& owner) {
    if (!team.Players) return;
    // Looked up once, since the outcome and so the change are the same for the whole side. The
    // match document must be present, which WriteMatchResult checks on entry.
    const double morale = MoraleChange(*documents.match, team.Outcome);
    const std::uint32_t maxHistory =
        documents.player && documents.player->RatingHistory ? documents.player->RatingHistory->MaxEntries : 0;
    std::string leagueId;
    std::int32_t season = record.CurrentSeason;
    std::int32_t group = 0;
    // The league named by the match decides which season block is credited. A match without one is
    // counted under the team's current league, whose season then replaces that of the match
    // record.
    if (record.League) {
        leagueId = record.League->LeagueIdentifier.value_or("");
        group = record.League->GroupIndex;
    } else if (owner.League) {
        leagueId = owner.League->CurrentId.value_or("");
        season = static_cast<std::int32_t>(owner.League->CurrentSeason);
        group = owner.League->CurrentGroup;
    }
    for (const auto& report : *team.Players) {
        if (!report || !report->Identifier) continue;
        auto player = Typed<PlayerResponse>(world.Find(PlayerResponse::Desc(), *report->Identifier));
        // A reported player must exist and belong to the reporting team. Throwing here abandons
        // the whole result, because the exception leaves before Commit, so a side is not left half
        // recorded.
        if (!player || player->Owner != team.Identifier)
            throw std::invalid_argument("no player " + *report->Identifier + " of team " + team.Identifier.value_or(""));
        if (report->Records) {
            if (!player->Records) player->Records = PlayerRecords::Create();
            player->Records->Add(report->Records.get());
            const auto block = SeasonBlock(*player, leagueId, season, group);
            // A reference to the pointer inside the block, so that creating missing records on the
            // next line fills the block itself and not a local copy.
            auto& counted = record.Type == MatchType::LEAGUE ? block->RecordsLeague : block->RecordsChallenge;
            if (!counted) counted = PlayerRecords::Create();
            counted->Add(report->Records.get());
            if (report->HasPlayed()) {
                auto entry = std::make_shared<PlayerRatingHistoryEntry>();
                entry->MatchId = matchId;
                entry->Rating = report->Records->RatingSum;
                entry->Slot = report->Records->FinalFormationSlot;
                if (!player->RatingHistory)
                    player->RatingHistory = std::make_shared<std::vector<std::shared_ptr<PlayerRatingHistoryEntry>>>();
                player->RatingHistory->push_back(entry);
                // The oldest entries give way.
                auto& history = *player->RatingHistory;
                // New entries are appended, so the oldest stand at the front: with a maximum of 20
                // and 21 entries, the first is erased. A maximum of 0, which also stands for a
                // missing setting, keeps the full history.
                if (maxHistory > 0 && history.size() > maxHistory)
                    history.erase(history.begin(), history.end() - maxHistory);
            }
        }
        // EnergyDifference is signed, negative for energy spent: 0.9 with a difference of -0.25
        // becomes 0.65. It applies to each reported player, whereas morale changes for those who
        // played.
        player->Energy = Clamp01(player->Energy + report->EnergyDifference);
        if (report->HasPlayed()) {
            player->Morale = Clamp01(player->Morale + morale);
            // Written into the report entry that the match result holds, so the change is stored
            // with the match record later. It is the configured change, before clamping: morale
            // going from 0.95 to 1 can still show 0.1.
            report->MoraleDifference = morale;
        }
        world.Put(*player);
    }
}

// The same values in a class of the same members (a statistics copy of a report's records).
template <class To, class From>
std::shared_ptr<To> Recast(const std::shared_ptr<From>& from) {
    if (!from) return std::make_shared<To>();
    // The trip through JSON copies the members by name between two otherwise unrelated classes, so
    // the two must keep the same member names and compatible types.
    return common::json::Deserializer::Deserialize<To>(common::json::Serializer::Serialize(*from));
}

constexpr std::size_t kStatPlayersMax = 15;

// The statistics part of one team; `players` are the players' records as they were before the match.
std::shared_ptr<stats::StatTeam> StatTeamOf(const ProcessedMatchReportTeam& side, bool home, const TeamResponse& team,
                                            const std::vector<std::shared_ptr<PlayerResponse>>& players) {
    auto stat = std::make_shared<stats::StatTeam>();
    stat->RealTeam = std::make_shared<stats::RealTeamData>();
    stat->RealTeam->Identifier = side.Identifier;
    stat->RealTeam->IsBot = team.Bot != nullptr;
    stat->IsHome = home;
    stat->Outcome = side.Outcome;
    stat->Tactics = team.Tactics;
    stat->Records = Recast<stats::StatTeamRecords>(side.Records);
    stat->SkillsAvg = std::make_shared<stats::StatPlayerSkills>();
    stat->Players = std::make_shared<std::vector<std::shared_ptr<stats::StatPlayer>>>();
    double ratingSum = 0;
    double energyStart = 0;
    std::size_t rated = 0;
    // The record holds at most 15 players: those who played, in report order.
    for (std::size_t i = 0; side.Players && i < side.Players->size() && stat->Players->size() < kStatPlayersMax; ++i) {
        // The same index reads both lists, so `players` needs one entry for each reported player,
        // null where none was found. Skipped players do not use up a place in the record.
        const auto& report = (*side.Players)[i];
        const auto& before = players[i];
        if (!report || !before || !report->HasPlayed()) continue;
        auto player = std::make_shared<stats::StatPlayer>();
        player->RealPlayer = std::make_shared<stats::RealPlayerData>();
        player->RealPlayer->Identifier = report->Identifier;
        player->Records = Recast<stats::StatPlayerRecords>(report->Records);
        if (report->Records) player->MainFormationSlot = report->Records->FinalFormationSlot;
        // The sign is turned so that spending shows as a positive amount: a difference of -0.25 is
        // recorded as 0.25 used.
        player->EnergyUsed = -report->EnergyDifference;
        player->EnergyStart = before->Energy;
        player->MoraleStart = before->Morale;
        player->Skills = std::make_shared<stats::StatPlayerSkills>();
        player->SkillsRelativeToAvg = std::make_shared<stats::StatPlayerSkills>();
        stat->EnergyUsedSum += player->EnergyUsed;
        energyStart += before->Energy;
        // Ratings have their own count because a listed player may lack records; the energy
        // average divides by all listed players instead.
        if (report->Records) {
            ratingSum += report->Records->RatingSum;
            ++rated;
        }
        stat->Players->push_back(player);
    }
    stat->NOPlayers = static_cast<std::uint32_t>(stat->Players->size());
    // With nobody rated the average keeps its default, which avoids a division by zero.
    if (rated > 0) stat->RatingAvg = ratingSum / static_cast<double>(rated);
    if (!stat->Players->empty()) stat->EnergyStartAvg = energyStart / static_cast<double>(stat->Players->size());
    (home ? stat->Home : stat->Away) = 1;
    (side.Outcome == MatchOutcome::WIN ? stat->Victory : side.Outcome == MatchOutcome::LOSS ? stat->Loss : stat->Tie) =
        1;
    return stat;
}

void WriteTeam(world::Transaction& world, const MatchResponse& record, TeamResponse& team,
               const ProcessedMatchReportTeam& side, const ProcessedMatchReportTeam& opponent) {
    // Holds this match alone. The won and lost counts are set below by kind of match, and
    // UpdateWith then merges the whole into the team's running records.
    TeamRecords change(side, 0, opponent);
    const bool league = record.Type == MatchType::LEAGUE;
    if (side.Outcome == MatchOutcome::WIN) {
        (league ? change.LeagueGamesWon : change.ChallengesWon) = 1;
        team.WinStreak += 1;
    } else {
        // A draw counts as neither won nor lost, yet it ends the winning streak just as a loss
        // does.
        if (side.Outcome == MatchOutcome::LOSS) (league ? change.LeagueGamesLost : change.ChallengesLost) = 1;
        team.WinStreak = 0;
    }
    // Taken after the streak has been updated, so UpdateWith receives its present length: a win on
    // a streak of 4 passes 5, a draw or loss passes 0.
    change.BiggestWinStreak = static_cast<std::uint32_t>(team.WinStreak);
    if (!team.Records) team.Records = std::make_shared<TeamRecords>();
    team.Records->UpdateWith(change);
    if (!team.MatchStreak) team.MatchStreak = std::make_shared<std::vector<std::shared_ptr<TeamMatchSummary>>>();
    team.MatchStreak->push_back(std::make_shared<TeamMatchSummary>(side, opponent));
    world.Put(team);
}

// The team's summary of the match's season, its tallies counting the match.
void WriteSeasonSummary(world::Transaction& world, const MatchResponse& record, const TeamResponse& team,
                        const ProcessedMatchReportTeam& side) {
    using ::Message::Services::Match::SeasonMatchesResult;
    using ::Message::Services::Match::SeasonSummaryResponse;
    const bool league = record.Type == MatchType::LEAGUE;
    std::int32_t season = record.CurrentSeason;
    std::string leagueId;
    // A league match is filed under the season and league it was played in. Otherwise the team's
    // current league supplies both, and a team without a league keeps the season of the match
    // record.
    if (league && record.League) {
        leagueId = record.League->LeagueIdentifier.value_or("");
    } else if (team.League) {
        season = static_cast<std::int32_t>(team.League->CurrentSeason);
        leagueId = team.League->CurrentId.value_or("");
    }
    // The id the season-summary read looks for.
    const std::string id = side.Identifier.value_or("") + "-" + std::to_string(season);
    auto summary = Typed<SeasonSummaryResponse>(world.Find(SeasonSummaryResponse::Desc(), id));
    // The league identifier is set when the season's summary is first made; later matches of that
    // season leave it unchanged.
    if (!summary) {
        summary = std::make_shared<SeasonSummaryResponse>();
        summary->Identifier = id;
        summary->UserId = side.Identifier;
        summary->Season = season;
        summary->LeagueId = leagueId;
    }
    // Bound to the pointer in the summary before the two lines below create missing tallies. Being
    // a reference, it sees the new object; a plain copy could still be null when Add is called.
    auto& tally = league ? summary->MatchesLeague : summary->MatchesChallenge;
    if (!summary->MatchesLeague) summary->MatchesLeague = std::make_shared<SeasonMatchesResult>();
    if (!summary->MatchesChallenge) summary->MatchesChallenge = std::make_shared<SeasonMatchesResult>();
    SeasonMatchesResult match;
    (side.Outcome == MatchOutcome::WIN ? match.Wins : side.Outcome == MatchOutcome::LOSS ? match.Losses : match.Draws) = 1;
    if (side.BonusScoreContributions && !side.BonusScoreContributions->empty()) {
        match.Bonuses = std::make_shared<
            std::vector<std::shared_ptr<::Message::Services::Match::BonusScoreContributionCount>>>();
        // Each contribution becomes an entry with count 1, so a bonus type that occurs twice in
        // the match yields two entries.
        for (const auto bonus : *side.BonusScoreContributions) {
            auto count = std::make_shared<::Message::Services::Match::BonusScoreContributionCount>();
            count->Type = bonus;
            count->Count = 1;
            match.Bonuses->push_back(count);
        }
    }
    tally->Add(&match);
    world.Put(*summary);
}

// The label follows the kind of match alone. It is used both for the wallet credit and for the
// queued balance change, so the two agree.
rules::TransactionLabel IncomeLabel(const MatchResponse& record) {
    if (record.Type == MatchType::LEAGUE) return rules::TransactionLabel::HOME_LEAGUE_MATCH;
    if (record.Challenge && record.Challenge->FriendMatch) return rules::TransactionLabel::FRIEND_MATCH;
    return rules::TransactionLabel::HOME_CHALLENGE_MATCH;
}

// Called for the account's own side. Playing is reported whatever the outcome, so a won match
// counts towards both the play trigger and the win trigger.
void ReportActivities(world::Transaction& world, const rules::Activities& activities, const MatchResponse& record,
                      const ProcessedMatchReportTeam& side, const ProcessedMatchReportTeam& opponent,
                      platform::time::DateTime now) {
    const bool league = record.Type == MatchType::LEAGUE;
    activities.ReportAndPush(world, league ? RewardTrigger::PLAY_LEAGUE_MATCH : RewardTrigger::PLAY_CHALLENGE_MATCH, 1,
                             now);
    if (side.Outcome == MatchOutcome::WIN) {
        activities.ReportAndPush(world, league ? RewardTrigger::WIN_LEAGUE_MATCH : RewardTrigger::WIN_CHALLENGE_MATCH,
                                 1, now);
    }
    const TeamMatchSummary summary(side, opponent);
    // Goals go out as one report carrying their number, so three goals are one report of 3, and a
    // scoreless side sends none.
    if (summary.GoalsScored > 0) activities.ReportAndPush(world, RewardTrigger::SCORE_GOAL, summary.GoalsScored, now);
}

}  // namespace

// NO_MATCH and ALREADY_WRITTEN are returned before anything is put. After these checks the
// function changes the world step by step and may still throw, so the caller must commit on
// WRITTEN alone.
ResultWrite WriteMatchResult(world::Transaction& world, const ResultDocuments& documents, std::string_view matchId,
                             const CompleteMatchRequest& report, platform::time::DateTime now) {
    if (!documents.match) throw std::invalid_argument("no match document");
    const std::string id(matchId);
    auto record = Typed<MatchResponse>(world.Find(MatchResponse::Desc(), id));
    if (!record) return ResultWrite::NO_MATCH;
    // Makes a repeated report harmless: without this check a second one would add the records, the
    // streaks and the cash again.
    if (record->MatchResult || record->State == MatchState::RECEIVED_RESULT ||
        record->State == MatchState::FORWARD_RESULT)
        return ResultWrite::ALREADY_WRITTEN;
    // Home and away must each match, so a report with the sides swapped is refused. The null
    // checks also cover the dereferences of both report teams further down.
    if (!record->TeamHome || !record->TeamAway || !report.TeamHome || !report.TeamAway ||
        report.TeamHome->Identifier != record->TeamHome->Identifier ||
        report.TeamAway->Identifier != record->TeamAway->Identifier)
        throw std::invalid_argument("the report of match " + id + " names other teams");

    // The rules clean the report in place: work on a copy, so the caller's stays as it was.
    const auto raw = Typed<CompleteMatchRequest>(world::Copy(report));
    raw->Process();
    // Both sides append to this one list, and it has to be complete before MatchResult is
    // constructed from it.
    ProcessedMatchReportTeam::SkillChangeList skillChanges =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>>();
    if (documents.match->SkillUp) {
        SkillUps(world, *documents.match->SkillUp, id, *raw->TeamHome, now, skillChanges);
        SkillUps(world, *documents.match->SkillUp, id, *raw->TeamAway, now, skillChanges);
    }
    auto result = std::make_shared<MatchResult>(*raw->TeamHome, *raw->TeamAway, skillChanges);
    result->Events = raw->Events;
    // The document names the events a result keeps; without a list it keeps them all.
    const auto& saved = documents.match->MatchFinish ? documents.match->MatchFinish->SavedEvents : nullptr;
    // An empty list is treated like a missing one and does not drop the events.
    if (saved && !saved->empty() && raw->Events) {
        result->Events = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Match::MatchEventData>>>();
        for (const auto& event : *raw->Events)
            if (event && std::find(saved->begin(), saved->end(), event->MatchEvent) != saved->end())
                result->Events->push_back(event);
    }
    // Set in the loaded record now but put at the very end, because WritePlayers still adds the
    // morale changes to this shared result.
    record->MatchResult = result;
    record->State = MatchState::RECEIVED_RESULT;

    WriteLeague(world, *record, id, *result);

    auto statistics = std::make_shared<stats::StatMatchResponse>();
    statistics->Identifier = id;
    statistics->RealMatch = true;
    statistics->ReportTime = now;
    statistics->Outcome = result->TeamHome->Outcome;
    statistics->Teams = std::make_shared<std::vector<std::shared_ptr<stats::StatTeam>>>();

    // Created ahead of the wallet credit and queued after both sides are done, so that the payment
    // falls between the two.
    rules::BalanceWatch balance(world);
    // Home comes first, and the code after the loop relies on that when it reads the statistics by
    // position. The pairs share the teams of the result, which lets the loop recognise the home
    // side by comparing pointers.
    const auto sides = {std::pair{result->TeamHome, result->TeamAway}, std::pair{result->TeamAway, result->TeamHome}};
    for (const auto& [side, opponent] : sides) {
        auto team = Typed<TeamResponse>(world.Find(TeamResponse::Desc(), side->Identifier.value_or("")));
        if (!team) throw std::invalid_argument("no team " + side->Identifier.value_or("") + " of match " + id);
        // Loaded before WritePlayers changes energy and morale, since the statistics show the
        // values at the start of the match. A null is pushed for an entry without a player, to
        // keep the positions in step with the report.
        std::vector<std::shared_ptr<PlayerResponse>> before;
        if (side->Players) {
            for (const auto& player : *side->Players)
                before.push_back(player && player->Identifier
                                     ? Typed<PlayerResponse>(world.Find(PlayerResponse::Desc(), *player->Identifier))
                                     : nullptr);
        }
        WritePlayers(world, documents, *record, id, *side, *team);
        statistics->Teams->push_back(StatTeamOf(*side, side == result->TeamHome, *team, before));
        WriteTeam(world, *record, *team, *side, *opponent);
        WriteSeasonSummary(world, *record, *team, *side);
        // Both teams get their records, but cash and activities go to the account running the
        // transaction and not to its opponent.
        if (side->Identifier != world.Account()) continue;
        // The earnings were fixed at the start; they are paid at the end.
        const bool home = side == result->TeamHome;
        const auto& start = record->MatchStart ? (home ? record->MatchStart->TeamHome : record->MatchStart->TeamAway)
                                               : nullptr;
        // A match without a recorded start, or with no cash earned, creates no wallet entry.
        if (start && start->Earnings && start->Earnings->TotalEarnedCash > 0) {
            rules::Wallet wallet(world, world.Account(), now);
            wallet.Credit(rules::Currency::CASH, start->Earnings->TotalEarnedCash, IncomeLabel(*record), id);
        }
        ReportActivities(world, documents.activities, *record, *side, *opponent, now);
    }
    const auto& home = (*statistics->Teams)[0];
    const auto& away = (*statistics->Teams)[1];
    // The mean of the two team averages, however many players each side had. With 7.0 at home and
    // 6.0 away it is 6.5, and the difference is 1.0, positive when the home side rated higher.
    statistics->RatingAvg = (home->RatingAvg + away->RatingAvg) / 2;
    statistics->RatingAvgDiff = home->RatingAvg - away->RatingAvg;
    world.Put(*statistics);
    balance.Queue(world, IncomeLabel(*record));

    // The last step, taken once both sides are written. From here on the match counts in
    // MatchesInInterval for later skill-ups.
    record->State = MatchState::FORWARD_RESULT;
    record->ResultForwarded = true;
    world.Put(*record);
    return ResultWrite::WRITTEN;
}

ResultWrite CommitMatchResult(world::WorldStore& store, std::string_view account, const ResultDocuments& documents,
                              std::string_view matchId, const CompleteMatchRequest& report,
                              const platform::time::Clock& clock, push::PushPublisher* publisher) {
    // Before the transaction, so that it ends first: the pushes go out after.
    push::Outbox outbox;
    std::optional<world::Transaction> world = store.Begin(account);
    // An account for which no transaction can be opened gets the same answer as an unknown match.
    if (!world) return ResultWrite::NO_MATCH;
    // Read once, so that the statistics, the wallet, the activities and the commit all carry the
    // same time.
    const platform::time::DateTime now = clock.UtcNow();
    const ResultWrite written = WriteMatchResult(*world, documents, matchId, report, now);
    // Leaves without committing or delivering pushes, as there is no new result to announce.
    if (written != ResultWrite::WRITTEN) return written;
    world->Commit(now);
    outbox.Seal();
    // Ends the transaction before the publisher is called, so that delivery does not run while it
    // is still open.
    world.reset();
    outbox.DeliverTo(publisher);
    return written;
}

}  // namespace tools::local_service::match
