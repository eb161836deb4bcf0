/*
 * Closes a league season once every fixture of the user's group has a result, and sets up the next
 * one. The final table is built from the played rounds and gives each team its summary and the
 * user a placement, from which the movement on the ladder and the cash follow. The whole group
 * then moves with the user, the old tracker is closed and a new tracker, group and schedule are
 * written. All of it goes through the caller's transaction, and nothing is written before the
 * season is known to be complete. The first-promotion check must read the team's highest league
 * before the teams are moved.
 */
#include "tools/local_service/rules/season/season_end.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

#include "network/config/league/league_extensions.h"
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/season_matches_result.h"
#include "network/messages/team/team_response.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "network/rules/league/league_table.h"
#include "network/rules/league/match_utils.h"
#include "network/rules/salary/player_utils.h"
#include "tools/local_service/push/inbox_post.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/typed.h"

namespace tools::local_service::season {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using ::Enum::Services::LeagueMatchMaker::LeagueMovement;
using ::Message::Services::Leaderboard::LeaderboardEntryResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::SeasonMatchesResult;
using ::Message::Services::Match::SeasonSummaryResponse;
using ::Message::Services::Team::TeamResponse;
using Utils = ::network::rules::LeagueMatchMakerUtils;
using Table = ::network::rules::ITrackedLeagueResponseExtensions;
using platform::time::DateTime;
using platform::time::TimeSpan;

using world::Typed;

// The season being played: the latest tracker not yet finished.
std::shared_ptr<LMM::LeagueTrackerResponse> CurrentTracker(const world::Transaction& world) {
    // Finished trackers stay in the store, so the whole set is searched. Null if none is open; of
    // two with the same season, the first one found is kept.
    std::shared_ptr<LMM::LeagueTrackerResponse> current;
    for (const auto& stored : world.All(LMM::LeagueTrackerResponse::Desc())) {
        auto tracker = Typed<LMM::LeagueTrackerResponse>(stored);
        if (!tracker || tracker->Finished) continue;
        if (!current || tracker->Season > current->Season) current = tracker;
    }
    return current;
}

// Finds the played group by season, league and group index, and gives null when there is none. The
// record keeps its numbers in other integer types than the caller, so both sides are widened to 64
// bits before they are compared.
std::shared_ptr<LMM::TrackedGroupLeagueResponse> TrackedGroup(const world::Transaction& world, std::uint32_t season,
                                                              const std::optional<std::string>& league,
                                                              std::int32_t group) {
    for (const auto& stored : world.All(LMM::TrackedGroupLeagueResponse::Desc())) {
        auto tracked = Typed<LMM::TrackedGroupLeagueResponse>(stored);
        if (tracked && tracked->Season == static_cast<std::int64_t>(season) && tracked->LeagueIdentifier == league &&
            static_cast<std::int64_t>(tracked->GroupIndex) == group)
            return tracked;
    }
    return nullptr;
}

// Every fixture of the group, final round included, has its result.
bool Complete(const LMM::TrackedGroupLeagueResponse& league) {
    // Without this a group with no rounds would pass as complete, since there is no missing result
    // to find. It also guarantees a first round to MakeNextSeason, which reads it without
    // checking.
    if (!league.DeterministicRounds || league.DeterministicRounds->empty()) return false;
    for (const auto& round : *league.DeterministicRounds) {
        if (!round || !round->Matchups) return false;
        for (const auto& matchup : *round->Matchups)
            if (!matchup || !matchup->Result) return false;
    }
    // A group without a final round is complete with its normal rounds; one that has it must have
    // played it too.
    if (league.FinalRound && league.FinalRound->Matchups) {
        for (const auto& matchup : *league.FinalRound->Matchups)
            if (!matchup || !matchup->Result) return false;
    }
    return true;
}

// The client's ladder: the season's group leagues, then the document's void leagues.
Utils::Trackers Ladder(const LMM::LeagueTrackerResponse& tracker, const ::Config::LeagueConfig& document) {
    // The order carries meaning: a smaller index is a higher league, which MoveTeam and the first
    // promotion rely on.
    auto ladder = std::make_shared<std::vector<Utils::Tracker>>();
    // Group leagues come from the tracker's snapshot, not from the document, so a document changed
    // during the season does not reorder the ladder that season is played on.
    if (tracker.GroupLeaguesConfigSnapshot)
        ladder->insert(ladder->end(), tracker.GroupLeaguesConfigSnapshot->begin(),
                       tracker.GroupLeaguesConfigSnapshot->end());
    if (document.VoidLeagues) {
        for (const auto& entry : *document.VoidLeagues)
            ladder->push_back(LMM::VoidLeagueTrackerValuesExtensions::Create(entry));
    }
    return ladder;
}

// Placements count from 1 and the list from 0: placement 3 reads element 2. A missing list or a
// placement outside it is worth 0, so callers need no check of their own.
std::uint32_t CashAt(const Utils::PlacementCash& cash, std::int32_t placement) {
    if (!cash || placement < 1 || static_cast<std::size_t>(placement) > cash->size()) return 0;
    return (*cash)[static_cast<std::size_t>(placement) - 1];
}

// A negative result means not on the ladder. Callers must test for it before comparing indexes, as
// -1 would otherwise look higher than the top league.
std::int32_t IndexOf(const Utils::Trackers& ladder, const std::optional<std::string>& id) {
    return id ? Utils::FindIndexWithId(ladder, id) : -1;
}

std::string Ordinal(std::int32_t n) {
    const std::int32_t tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred, so the last two digits are looked at first: 21
    // gives 21st and 112 gives 112th, although it ends in 2.
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string LeagueName(const ::Config::LeagueConfig& document, const std::string& id) {
    // Falls back to the id when the league is not in the document or has no name, so the inbox
    // text never has a gap.
    const auto values = ::Config::LeagueExtensions::FindWithId(document.Leagues, id);
    return values && values->Name && !values->Name->empty() ? *values->Name : id;
}

// Pads to at least two digits, 7 to "07"; larger numbers keep all of theirs. The buffer holds any
// 32-bit number with its sign.
std::string TwoDigits(std::int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The team's summary of the season with its final placement and bonus; its
// league tallies are the table's, which count every league match of the
// group (the bots' matches among themselves too).
void WriteSummary(world::Transaction& world, const LeaderboardEntryResponse& row, std::uint32_t season,
                  const std::string& league, std::uint32_t bonus) {
    // The id is made from the team and the season, so a summary already begun during the season is
    // found and completed, not doubled.
    const std::string id =
        ::network::rules::MatchUtils::CreateSeasonSummaryIdentifier(row.Identifier, static_cast<std::int32_t>(season));
    auto summary = Typed<SeasonSummaryResponse>(world.Find(SeasonSummaryResponse::Desc(), id));
    if (!summary) {
        summary = std::make_shared<SeasonSummaryResponse>();
        summary->Identifier = id;
        summary->UserId = row.Identifier;
        summary->Season = static_cast<std::int32_t>(season);
    }
    summary->LeagueId = league;
    summary->Placement = row.Placement();
    summary->PlacementBonusCash = bonus;
    // Only missing parts are created. The challenge tallies of an existing summary are left as
    // they are, while the league tallies are overwritten from the table.
    if (!summary->MatchesLeague) summary->MatchesLeague = std::make_shared<SeasonMatchesResult>();
    if (!summary->MatchesChallenge) summary->MatchesChallenge = std::make_shared<SeasonMatchesResult>();
    // The table's counts are signed and the summary's unsigned. Without the lower bound, a count
    // of -1 would turn into 4294967295.
    summary->MatchesLeague->Wins = static_cast<std::uint32_t>(std::max(0, row.Wins));
    summary->MatchesLeague->Losses = static_cast<std::uint32_t>(std::max(0, row.Losses));
    summary->MatchesLeague->Draws = static_cast<std::uint32_t>(std::max(0, row.Draws));
    world.Put(*summary);
}

// The team's league record moved to the next season's league and group.
void MoveTeam(world::Transaction& world, const std::string& teamId, const Utils::Trackers& ladder,
              std::uint32_t finished, const std::string& next, std::int32_t group) {
    auto team = Typed<TeamResponse>(world.Find(TeamResponse::Desc(), teamId));
    // A group member without a team record has nothing to move and is passed over; it still plays
    // in the next season's group.
    if (!team) return;
    if (!team->League) team->League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
    auto& league = *team->League;
    // The previous league and group must be saved before the current ones are overwritten.
    league.PreviousId = league.CurrentId;
    league.PreviousGroup = league.CurrentGroup;
    league.CurrentId = next;
    league.CurrentGroup = group;
    league.CurrentSeason = finished + 1;
    // Both are positions on the finished season's ladder, where smaller is higher. A highest
    // league that is no longer on the ladder gives a negative index and is replaced by any next
    // league that is on it.
    const std::int32_t highest = IndexOf(ladder, league.HighestId);
    const std::int32_t reached = IndexOf(ladder, next);
    // The season that reached a league above every one before is the highest's.
    if (!league.HighestId || (reached >= 0 && (highest < 0 || reached < highest))) {
        league.HighestId = next;
        // Notes the season just finished, in which the place was earned, whereas the current
        // season set above is already the next one.
        league.HighestSeason = finished;
    }
    world.Put(*team);
}

struct Paid {
    std::uint32_t bonus = 0;
    std::uint32_t start = 0;
    std::uint32_t promotion = 0;
};

// Builds the message from the finished result alone, so it must be called after placement,
// movement and all cash amounts are filled in.
std::string InboxText(const std::string& teamName, const SeasonEnd& end, const ::Config::LeagueConfig& document) {
    std::string text = teamName + " finished " + Ordinal(end.placement) + " in " + LeagueName(document, end.league) +
                       " in season " + std::to_string(end.season) + ".";
    switch (end.movement) {
        case LeagueMovement::PROMOTE:
            text += " Promoted to " + LeagueName(document, end.nextLeague) + "!";
            break;
        case LeagueMovement::DEMOTE:
            text += " Relegated to " + LeagueName(document, end.nextLeague) + ".";
            break;
        // Covers staying in the league; the next league is then the one just played.
        default:
            text += " The club stays in " + LeagueName(document, end.nextLeague) + ".";
            break;
    }
    text += " Placement bonus: " + std::to_string(end.placementBonusCash) + " cash.";
    // The start cash and the promotion bonus are named only when there are any; the placement
    // bonus above is always stated, even at 0.
    if (end.seasonStartCash > 0) text += " Season start cash: " + std::to_string(end.seasonStartCash) + ".";
    if (end.promotionBonusCash > 0) text += " First promotion bonus: " + std::to_string(end.promotionBonusCash) + ".";
    // True because MakeNextSeason takes over the group's users unchanged.
    text += " Season " + std::to_string(end.season + 1) + " starts with the same opponents.";
    return text;
}

// The next season's tracker, group and the user's planned matches.
void MakeNextSeason(world::Transaction& world, const ::Config::LeagueConfig& document,
                    const LMM::LeagueTrackerResponse& finished, const LMM::TrackedGroupLeagueResponse& played,
                    const std::string& next, std::int32_t group) {
    const std::uint32_t season = finished.Season + 1;

    LMM::LeagueTrackerResponse tracker;
    tracker.Identifier = "league-tracker-s" + std::to_string(season);
    tracker.Season = season;
    tracker.Round = 0;
    // The season's ladder as the document now has it; the last one's without group leagues there.
    tracker.GroupLeaguesConfigSnapshot = std::make_shared<std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>>>();
    // The new season gets its own snapshot of the document, so changes made to the leagues in the
    // meantime take effect from here on. The fallback copies the list and shares its entries with
    // the finished tracker.
    if (document.GroupLeagues && !document.GroupLeagues->empty()) {
        for (const auto& entry : *document.GroupLeagues)
            tracker.GroupLeaguesConfigSnapshot->push_back(LMM::GroupLeagueTrackerValuesExtensions::Create(entry));
    } else if (finished.GroupLeaguesConfigSnapshot) {
        *tracker.GroupLeaguesConfigSnapshot = *finished.GroupLeaguesConfigSnapshot;
    }
    world.Put(tracker);

    // Users are copied, so the next season shares nothing with the finished one.
    auto users = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueUser>>>();
    // The order is kept as well, because the pairing of each round is worked out from the users'
    // positions in this list.
    for (const auto& user : *played.Users) {
        auto copy = std::make_shared<LMM::LeagueUser>();
        copy->Identifier = user->Identifier;
        copy->IsBot = user->IsBot;
        users->push_back(copy);
    }
    // The document's season length counts when it is above 0; otherwise the new season has as many
    // rounds as the one just played.
    const std::uint32_t rounds = document.Seasons && document.Seasons->SeasonLengthRounds > 0
                                     ? document.Seasons->SeasonLengthRounds
                                     : static_cast<std::uint32_t>(played.DeterministicRounds->size());
    const double roundMinutes = document.Seasons ? document.Seasons->RoundLengthMinutes : 0;
    // One season interval (its rounds and the downtime) after the finished season's first round.
    DateTime start = (*played.DeterministicRounds)[0]->Matchups && !(*played.DeterministicRounds)[0]->Matchups->empty()
                         ? (*(*played.DeterministicRounds)[0]->Matchups)[0]->StartTime
                         : finished.Timestamp;
    // Counted from the old season's first fixture rather than from now, so a season that is closed
    // late does not push the calendar back.
    if (document.Seasons) start = start + ::Config::LeagueExtensions::SeasonIntervalTimeSpan(document.Seasons);

    const std::string account = world.Account();
    // n / 2 fixtures a round: with an odd n the pairing's last one is a team's bye.
    const std::int32_t fixtures = static_cast<std::int32_t>(users->size() / 2);
    auto schedule = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueGroupDeterministicRound>>>();
    for (std::uint32_t r = 0; r < rounds; ++r) {
        // The rounds are evenly spaced: at 1440 minutes a round, index 2 starts two days after the
        // first.
        const DateTime at = start + TimeSpan::FromMinutes(roundMinutes * r);
        auto round = std::make_shared<LMM::LeagueGroupDeterministicRound>();
        round->Matchups = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueGroupBaseMatchup>>>();
        for (std::int32_t k = 0; k < fixtures; ++k) {
            const auto [home, away] = FixtureTeams(users, static_cast<std::int32_t>(r), k);
            auto matchup = std::make_shared<LMM::LeagueGroupBaseMatchup>();
            matchup->StartTime = at;
            // Only the user's own fixtures get a stored match. The others carry a placeholder id
            // that tells round and fixture, so a round adds at most one match record.
            if (home == account || away == account) {
                MatchResponse match;
                // The round in the id counts from 1, while RoundInSeason below counts from 0:
                // index 6 of season 4 ends in -s4-r07.
                match.Identifier = account + "-league-s" + std::to_string(season) + "-r" +
                                   TwoDigits(static_cast<std::int32_t>(r) + 1);
                match.State = ::Enum::Services::Match::MatchState::PLANNED;
                match.StartTime = at;
                match.Type = ::Enum::Services::Match::MatchType::LEAGUE;
                match.League = std::make_shared<::Message::Services::Match::LeagueData>();
                match.League->RoundInSeason = r;
                match.League->LeagueIdentifier = next;
                match.League->GroupIndex = group;
                match.Special = std::make_shared<::Message::Services::Match::SpecialMatchParameters>();
                match.Special->ClientControlledStart = true;
                match.CurrentSeason = static_cast<std::int32_t>(season);
                // Every side but the account's own is marked as a bot, whatever the user's entry
                // in the group says.
                const auto side = [&](const std::optional<std::string>& id) {
                    auto info = std::make_shared<::Message::Services::Match::TeamInfo>();
                    info->Identifier = id;
                    info->IsBot = id != account;
                    return info;
                };
                match.TeamHome = side(home);
                match.TeamAway = side(away);
                world.Put(match);
                // Ties the fixture in the group's schedule to the stored match; the two have to
                // carry the same id.
                matchup->MatchId = match.Identifier;
            } else {
                // The client reads a placeholder's round counted from 1.
                matchup->MatchId = ::network::rules::FakeLeagueMatchIdentifier::Construct(
                    static_cast<std::int32_t>(r) + 1, k);
            }
            round->Matchups->push_back(matchup);
        }
        schedule->push_back(round);
    }

    LMM::TrackedGroupLeagueResponse league;
    // League, season and group together make the id, so the finished group's record stays beside
    // the new one. TrackedGroup finds the record by the fields below, not by this id.
    league.Identifier = next + "-s" + std::to_string(season) + "-g" + std::to_string(group);
    league.Season = static_cast<std::int32_t>(season);
    league.LeagueIdentifier = next;
    league.GroupIndex = static_cast<std::uint32_t>(group);
    league.Users = users;
    league.DeterministicRounds = schedule;
    world.Put(league);
}

}  // namespace

// Gives home and away for one fixture of a round. A full cycle pairs each team with the others
// once; the next cycle repeats the pairings with home and away exchanged, and so on in turn. With
// 8 users a cycle has 7 rounds, so round index 9 is index 2 of the second cycle: 9 % 7 = 2 and 9 /
// 7 = 1, which is odd, so the sides are swapped.
std::pair<std::optional<std::string>, std::optional<std::string>> FixtureTeams(
    const LMM::LeagueGroupMatchup::Users& users, std::int32_t roundIndex, std::int32_t matchupIndex) {
    const std::int32_t size = users ? static_cast<std::int32_t>(users->size()) : 0;
    // At least 1, so that an empty or single-user group does not divide by zero below.
    const std::int32_t cycle = std::max(1, size - 1);
    const std::int32_t turn = roundIndex < 0 ? roundIndex : roundIndex % cycle;
    const bool returning = roundIndex >= 0 && (roundIndex / cycle) % 2 == 1;
    // The matchup type works out the pairing itself from the users and the two indexes; the empty
    // base matchup is there only to construct it.
    const LMM::LeagueGroupMatchup paired(std::make_shared<const LMM::LeagueGroupBaseMatchup>(), users, turn,
                                         matchupIndex);
    if (returning) return {paired.Away, paired.Home};
    return {paired.Home, paired.Away};
}

// Tells by its state how far it came: no league to end, fixtures still open, or finished. Calling
// it again after a finish does no harm to the new season, whose fixtures have no results yet and
// so give NOT_COMPLETE.
SeasonEnd FinishSeasonIfComplete(world::Transaction& world, const SeasonDocuments& documents, DateTime now) {
    // Checked before anything is read, so a wrong setup fails at once and not only when a season
    // happens to end.
    if (!documents.league || !documents.player || !documents.account)
        throw std::invalid_argument("a season's end needs the league, player and account documents");
    const ::Config::LeagueConfig& document = *documents.league;
    SeasonEnd end;
    end.state = SeasonEndState::NO_LEAGUE;

    const auto tracker = CurrentTracker(world);
    const auto team = Typed<TeamResponse>(world.Find(TeamResponse::Desc(), world.Account()));
    if (!tracker || !team || !team->League || !team->League->CurrentId) return end;
    const std::string leagueId = *team->League->CurrentId;
    const std::int32_t group = team->League->CurrentGroup;
    // All early returns from here up to the completeness check leave the world untouched, because
    // the first write comes with the summaries.
    const auto played = TrackedGroup(world, tracker->Season, leagueId, group);
    if (!played || !played->Users) return end;
    // A group that does not list the user is not the user's season to end.
    if (std::none_of(played->Users->begin(), played->Users->end(),
                     [&](const auto& user) { return user && user->Identifier == world.Account(); }))
        return end;
    end.state = SeasonEndState::NOT_COMPLETE;
    if (!Complete(*played)) return end;

    // The final table: every fixture counts, whatever its planned start.
    auto teams = std::make_shared<std::vector<std::shared_ptr<TeamResponse>>>();
    // The rows are filled in a second loop, after all teams are collected, because each row is
    // given the whole team list. A user without a team record still gets a row.
    auto rows = std::make_shared<std::vector<std::shared_ptr<LeaderboardEntryResponse>>>();
    for (const auto& user : *played->Users) {
        if (!user) continue;
        if (auto member = Typed<TeamResponse>(world.Find(TeamResponse::Desc(), user->Identifier.value_or(""))))
            teams->push_back(member);
    }
    for (const auto& user : *played->Users)
        if (user) rows->push_back(LeaderboardEntryResponse::LeagueGroupEntry(user->Identifier, teams));
    const Table::LeagueRecord leagueRecord(documents.league);
    // The widest possible range of rounds and the latest possible time, so no result is left out.
    // Placements are read from the rows only after this call.
    Table::AddRounds(leagueRecord, played, rows, 0, std::numeric_limits<std::int32_t>::max(), DateTime::MaxValue());

    const Utils::Documents cashDocuments(documents.league, documents.player, documents.account);
    const Utils::Trackers ladder = Ladder(*tracker, document);
    Utils::Tracker lower;
    Utils::Tracker current;
    Utils::Tracker higher;
    const bool onLadder = Utils::TryGetCurrentLeague(ladder, leagueId, lower, current, higher);
    std::uint32_t promotions = 0;
    std::uint32_t demotions = 0;
    if (onLadder) {
        // The neighbour above or below may be a void league, which is no group league; the cast
        // then gives null and passes that on.
        promotions = Utils::Promotions(std::dynamic_pointer_cast<const LMM::GroupLeagueTrackerValues>(higher), current);
        demotions = Utils::Demotions(current, std::dynamic_pointer_cast<const LMM::GroupLeagueTrackerValues>(lower));
    } else {
        // Off the ladder there is no league to be promoted to, and both cash lists below stay
        // null, so CashAt pays 0.
        higher = nullptr;
    }
    const Utils::PlacementCash bonuses = onLadder ? Utils::PlacementBonusCash(ladder, cashDocuments, leagueId) : nullptr;
    const Utils::PlacementCash starts =
        onLadder ? Utils::LeagueStartCash(ladder, cashDocuments, leagueId, rows) : nullptr;
    const std::int64_t groupSize = document.Seasons ? document.Seasons->SeasonLengthRounds : 0;

    end.season = tracker->Season;
    end.league = leagueId;
    // Every team of the group gets its summary, bots included; only the user's row sets the
    // placement that decides movement and cash.
    for (const auto& row : *rows) {
        WriteSummary(world, *row, tracker->Season, leagueId, CashAt(bonuses, row->Placement()));
        if (row->Identifier != world.Account()) continue;
        end.placement = row->Placement();
    }
    // Promotion is tested first and wins if both would apply. With 2 promotion places, placements
    // 1 and 2 go up and 3 does not. The cast keeps the comparison signed.
    if (higher && end.placement <= static_cast<std::int64_t>(promotions)) {
        end.movement = LeagueMovement::PROMOTE;
        end.nextLeague = higher->LeagueIdentifier.value_or("");
    } else if (lower && end.placement > groupSize - demotions) {
        end.movement = LeagueMovement::DEMOTE;
        end.nextLeague = lower->LeagueIdentifier.value_or("");
    } else {
        end.nextLeague = leagueId;
    }
    // Staying keeps the group's index; a move up or down starts in group 0 of the new league.
    const std::int32_t nextGroup = end.movement == LeagueMovement::STAY ? group : 0;

    // The user's cash: this season's bonus, the next season's start, and a first promotion's bonus.
    rules::BalanceWatch balance(world);
    {
        // The wallet lives only inside this block, between the making of the balance watch and its
        // Queue call, so that one call covers all the credits.
        rules::Wallet wallet(world, world.Account(), now);
        // The same id that WriteSummary used for the user's row, so each of these payments points
        // to the season summary it belongs to.
        const std::string summaryId = ::network::rules::MatchUtils::CreateSeasonSummaryIdentifier(
            world.Account(), static_cast<std::int32_t>(end.season));
        end.placementBonusCash = CashAt(bonuses, end.placement);
        end.seasonStartCash = CashAt(starts, end.placement);
        wallet.Credit(rules::Currency::CASH, end.placementBonusCash, rules::TransactionLabel::LEAGUE_PLACEMENT_BONUS,
                      summaryId);
        wallet.Credit(rules::Currency::CASH, end.seasonStartCash, rules::TransactionLabel::LEAGUE_SEASON_START,
                      summaryId);
        // Taken from the team as it was loaded at the start. MoveTeam raises the highest league
        // later, after which a first promotion could no longer be recognized.
        const std::int32_t highest = IndexOf(ladder, team->League->HighestId);
        const std::int32_t reached = IndexOf(ladder, end.nextLeague);
        // Only a league above every earlier one earns this bonus: reaching index 3 with a highest
        // of 4 pays, returning to 3 after having been there does not. An unknown highest league
        // pays nothing.
        if (end.movement == LeagueMovement::PROMOTE && reached >= 0 && highest >= 0 && reached < highest) {
            const auto values = LMM::LeagueTrackerValuesExtensions::LeagueValues(
                Utils::FindWithId(ladder, end.nextLeague), Table::LeagueRecord(documents.league));
            if (values && values->Reward) {
                // The bonus is a multiple of the base salary in the new league, so it grows with
                // the league reached.
                const double cash = values->Reward->FirstPromotionBonus *
                                    ::network::rules::PlayerUtils::BaseSalaryFromLeague(*documents.player, values);
                // Converting a double outside the target's range is undefined, so the amount is
                // checked first. Zero, negative, too large or not a number all give 0; a fraction
                // is cut off, 1500.7 to 1500.
                end.promotionBonusCash =
                    cash > 0 && cash < std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(cash) : 0;
            }
            wallet.Credit(rules::Currency::CASH, end.promotionBonusCash, rules::TransactionLabel::LEAGUE_PROMOTION_BONUS,
                          summaryId);
        }
    }
    balance.Queue(world, rules::TransactionLabel::LEAGUE_PLACEMENT_BONUS);

    const std::string teamName = team->TeamName.value_or("Your club");
    // The user's result decides for all: every team of the group goes to the same league and
    // group, whatever its own placement, which keeps the opponents together.
    for (const auto& user : *played->Users)
        if (user && user->Identifier) MoveTeam(world, *user->Identifier, ladder, end.season, end.nextLeague, nextGroup);

    // A copy is changed, so the tracker read at the start stays as it was for MakeNextSeason. The
    // mark makes CurrentTracker pass over this season from now on.
    auto closed = *tracker;
    closed.Finished = true;
    world.Put(closed);
    MakeNextSeason(world, document, *tracker, *played, end.nextLeague, nextGroup);

    // Posted last, when the amounts and the next league that the text names are settled.
    push::PostInboxMessage(world, now, ::Enum::Services::Inbox::InboxMessageType::GAME_NEWS,
                           "Season " + std::to_string(end.season) + " finished", InboxText(teamName, end, document));
    end.state = SeasonEndState::FINISHED;
    return end;
}

}  // namespace tools::local_service::season
