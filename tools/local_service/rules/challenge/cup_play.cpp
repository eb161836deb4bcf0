/*
 * Plays the brackets of cups in progress, round by round, on the service clock. CupPlayWork reads
 * the stored trackers and offers at most one piece of work for a cup: the start or the close of
 * its first open round. Starting names the matches and hands the user's own to the runner,
 * ReportCupMatch enters that match's result, and closing settles the matches still open and
 * finishes the cup after its last round. All progress is held in the tracker and match records, so
 * the next step can be worked out from them at any time. A round starts only with all its teams
 * known and does not close while the user's match runs.
 */
#include "tools/local_service/rules/challenge/cup_play.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "common/json/serializer.h"
#include "common/random/seeded_random_source.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/match/match_extensions.h"
#include "network/core/push/push_types.h"
#include "network/message_rules/challenge_match_maker/cup_extensions.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/push/push.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world/typed.h"

namespace tools::local_service::rules {
namespace {

using ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;
using ::Message::Services::ChallengeMatchMaker::CupMatch;
using ::Message::Services::ChallengeMatchMaker::CupRound;
using ::Message::Services::Match::MatchResponse;
using platform::time::DateTime;
using world::Typed;

// Null stands for a cup without a configuration or for missing challenge documents. CupPlayWork
// passes over such a tracker, since the times of its rounds come from the configuration.
std::shared_ptr<::Config::CupChallenge> CupOf(const ChallengeTrackerResponse& tracker,
                                              const CupPlayDocuments& documents) {
    if (!documents.challenge || !documents.challenge->CupChallenges || !tracker.Challenge) return nullptr;
    for (const auto& cup : *documents.challenge->CupChallenges)
        if (cup && cup->Identifier == tracker.Challenge->Identifier) return cup;
    return nullptr;
}

// A side not yet drawn is an empty optional, which equals no team name, so open slots count as
// played by nobody.
bool Plays(const CupMatch& match, const std::string& team) {
    return match.TeamFirst == team || match.TeamSecond == team;
}

// Expects `team` to be one of the two sides: any name but TeamFirst gets TeamFirst back. A side
// still open comes back as an empty string.
std::string Other(const CupMatch& match, const std::string& team) {
    return match.TeamFirst == team ? match.TeamSecond.value_or("") : match.TeamFirst.value_or("");
}

// The user's unreported match of the round; null when the user has none.
std::shared_ptr<CupMatch> UsersMatch(const world::Transaction& world, const CupRound& round) {
    // A match with a winner no longer counts, which lets Begun and UsersMatchRunning treat a round
    // whose user match is decided just like one the user has no part in.
    for (const auto& match : *round.Matches)
        if (match && Plays(*match, world.Account()) && !match->WinnerId) return match;
    return nullptr;
}

// Null both before the match has an id and when no record is stored under it. Two bots' match gets
// only an id from StartRound, so a missing record is normal there.
std::shared_ptr<MatchResponse> RecordOf(const world::Transaction& world, const CupMatch& match) {
    return match.MatchId ? Typed<MatchResponse>(world.Find(MatchResponse::Desc(), *match.MatchId)) : nullptr;
}

// Every match has its id and the user's has its record (or its result).
bool Begun(const world::Transaction& world, const CupRound& round) {
    // Ids alone are not enough: if the user's match has its id but neither record nor result, the
    // round still counts as not begun and its start is offered again.
    for (const auto& match : *round.Matches)
        if (match && !match->MatchId) return false;
    const auto users = UsersMatch(world, round);
    return !users || RecordOf(world, *users);
}

// A record without a result means play is going on. It holds back the close of the round, even
// past the round's end time.
bool UsersMatchRunning(const world::Transaction& world, const CupRound& round) {
    const auto users = UsersMatch(world, round);
    const auto record = users ? RecordOf(world, *users) : nullptr;
    return record && !record->MatchResult;
}

// A drawn match's winner, by a draw no other match shares.
std::string PickOnDraw(const world::Transaction& world, const CupMatch& match) {
    // The suffix keeps this draw apart from others seeded with the same match id.
    common::random::SeededRandomSource source(world::DrawSeed(world, match.MatchId.value_or("") + "/cup-draw"));
    return source.NextInRange(0, 2) == 0 ? match.TeamFirst.value_or("") : match.TeamSecond.value_or("");
}

// `firstOutcome` is seen from TeamFirst: a WIN names TeamFirst and a LOSS TeamSecond. Any other
// outcome goes to the draw, as a knock-out match has to send one side on.
std::string WinnerByOutcome(const world::Transaction& world, const CupMatch& match, MatchOutcome firstOutcome) {
    if (firstOutcome == MatchOutcome::WIN) return match.TeamFirst.value_or("");
    if (firstOutcome == MatchOutcome::LOSS) return match.TeamSecond.value_or("");
    return PickOnDraw(world, match);
}

// The winner of a match the round's end settles: a played one's by its
// result, the others' drawn as a league round's bots are.
std::string WinnerOf(const world::Transaction& world, const CupMatch& match, const CupPlayDocuments& documents) {
    // A played result comes first, so a match that was really played is not decided by a drawn
    // one.
    if (const auto record = RecordOf(world, match); record && record->MatchResult)
        return WinnerByOutcome(world, match, record->MatchResult->GetTeamMatchOutcome(match.TeamFirst.value_or("")));
    if (!match.TeamFirst || !match.TeamSecond || !match.MatchId || !DrawsBotResults(documents.bots))
        return PickOnDraw(world, match);
    // TeamFirst is passed as the home team whatever HomeId says, which is why the home side's
    // outcome can be read as TeamFirst's.
    const auto result = DrawBotResult(world, *match.MatchId, *match.TeamFirst, *match.TeamSecond, documents.bots);
    return WinnerByOutcome(world, match, result->TeamHome->Outcome);
}

// Starting, closing and reporting each end here once, after their last change to the tracker, so
// the client is sent one update with the whole step in it.
void Publish(world::Transaction& world, const std::shared_ptr<ChallengeTrackerResponse>& tracker) {
    world.Put(*tracker);
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushCupLobbyUpdated, tracker);
}

// Checks the cup anew when its work runs, as the tracker may have changed since the work was
// listed. A tracker returned from here has the round and its matches, and callers index them
// without further tests.
std::shared_ptr<ChallengeTrackerResponse> InProgress(const world::Transaction& world, const std::string& id,
                                                     std::int32_t roundIndex) {
    auto tracker = Typed<ChallengeTrackerResponse>(world.Find(ChallengeTrackerResponse::Desc(), id));
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (!tracker || tracker->State != ChallengeTrackerState::CUP_IN_PROGRESS || !tracker->Cup ||
        !tracker->Cup->Rounds || roundIndex < 0 || static_cast<std::size_t>(roundIndex) >= tracker->Cup->Rounds->size())
        return nullptr;
    const auto& round = (*tracker->Cup->Rounds)[static_cast<std::size_t>(roundIndex)];
    if (!round || !round->Matches) return nullptr;
    return tracker;
}

// The user's match as a cup challenge match, started; none when the user's
// side cannot play, which loses it.
std::optional<match::MatchSetup> StartUsersMatch(world::Transaction& world, const ChallengeTrackerResponse& tracker,
                                                 CupMatch& slot, MatchRunner& runner,
                                                 const CupPlayDocuments& documents, DateTime time) {
    auto record = std::make_shared<MatchResponse>();
    record->Identifier = slot.MatchId;
    record->Type = MatchType::CHALLENGE;
    record->State = MatchState::PLANNED;
    record->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
    record->Challenge->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
    record->Challenge->Challenge->Identifier = tracker.Challenge->Identifier;
    record->Challenge->Challenge->Type = ChallengeType::CUP;
    record->Challenge->Tracker = tracker.Identifier;
    record->Special = ::Message::Services::Match::SpecialMatchParameters::CreateIfNeeded(true, false, std::nullopt);
    // Every team but the account's own is marked as a bot.
    const auto side = [&world](const std::string& team) {
        auto info = std::make_shared<::Message::Services::Match::TeamInfo>();
        info->Identifier = team;
        info->IsBot = team != world.Account();
        return info;
    };
    // StartRound fills HomeId before calling this, and the away side is whichever of the two teams
    // is left.
    const std::string home = slot.HomeId.value_or("");
    record->TeamHome = side(home);
    record->TeamAway = side(Other(slot, home));
    const double minutes = ::Config::MatchExtensions::ChallengeMainMatchDurationRealMinutes(
        documents.start.match->MatchTiming, ChallengeType::CUP);
    match::MatchSetup setup;
    try {
        // Only std::invalid_argument is taken as a side unable to play; anything else thrown
        // passes on to the caller.
        setup = StartMatch(world, *record, minutes, runner, documents.start, time);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    ::Message::Services::Push::ChallengeMatchFoundRequest found;
    found.Challenge = record->Challenge->Challenge;
    found.Match = record;
    // The message is turned into text inside the callback, after the match has been stamped. The
    // callback holds `world` by reference, so it must not outlive the transaction.
    push::Outbox::QueueText(world.Account(), network::core::push::PushType::PushChallengeMatchFound,
                            [&world, found]() mutable {
                                push::Outbox::Stamp(world, *found.Match);
                                return common::json::Serializer::Serialize(found);
                            });
    return setup;
}

// May run again on a round only partly started: ids and homes already set are kept, and a user
// match with a winner or a record is not started twice.
void StartRound(world::Transaction& world, const std::string& id, std::int32_t roundIndex, DateTime time,
                MatchRunner& runner, const CupPlayDocuments& documents) {
    const auto tracker = InProgress(world, id, roundIndex);
    if (!tracker) return;
    const auto& round = (*tracker->Cup->Rounds)[static_cast<std::size_t>(roundIndex)];
    std::optional<match::MatchSetup> setup;
    for (std::size_t k = 0; k < round->Matches->size(); ++k) {
        const auto& slot = (*round->Matches)[k];
        if (!slot) continue;
        // The id is built from tracker, round and slot, so it is the same on every run: slot 2 of
        // round 0 in "cup-local-1" becomes "cup-local-1-r0-m2".
        if (!slot->MatchId) slot->MatchId = id + "-r" + std::to_string(roundIndex) + "-m" + std::to_string(k);
        if (!slot->HomeId) slot->HomeId = slot->TeamFirst;
        if (!Plays(*slot, world.Account()) || slot->WinnerId || RecordOf(world, *slot)) continue;
        setup = StartUsersMatch(world, *tracker, *slot, runner, documents, time);
        // A user who cannot field a side loses at once. With the winner entered, the round counts
        // as begun and can close at its end time.
        if (!setup) tracker->Cup->ReportMatch(slot->MatchId, Other(*slot, world.Account()), roundIndex);
    }
    Publish(world, tracker);
    // The runner gets the match only after the tracker is stored with its id, by which
    // ReportCupMatch later finds the slot.
    if (setup) runner.Run(world.Account(), std::move(*setup));
}

// A tracker drawn with fewer rounds than its cup has (a world of an older
// seed held only the first) gets the rest, each starting as the one before ends.
void AddMissingRounds(::Message::Services::ChallengeMatchMaker::CupTrackerData& data,
                      const std::shared_ptr<::Config::CupChallenge>& cup, const CupPlayDocuments& documents) {
    // Each pass appends one round and the next builds on it, so the start times form a chain from
    // the last round that was already there.
    auto& rounds = *data.Rounds;
    while (!rounds.empty() && static_cast<std::int32_t>(rounds.size()) < cup->Rounds && rounds.back()) {
        const auto index = static_cast<std::int32_t>(rounds.size());
        auto round = std::make_shared<CupRound>();
        round->RoundIndex = index;
        round->StartTime = ::Message::Services::ChallengeMatchMaker::CupRoundExtensions::EndTime(
            rounds.back(), {documents.simulatorShared, documents.start.match}, cup);
        round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>();
        // The number of matches halves from round to round down to a single final. In a cup of
        // three rounds, index 1 gets 1 << 1 = 2 matches and index 2 gets 1 << 0 = 1. They begin
        // without teams.
        for (std::int32_t m = 0; m < (1 << (cup->Rounds - 1 - index)); ++m)
            round->Matches->push_back(std::make_shared<CupMatch>());
        rounds.push_back(std::move(round));
    }
}

void CloseRound(world::Transaction& world, const std::string& id, std::int32_t roundIndex,
                const CupPlayDocuments& documents) {
    const auto tracker = InProgress(world, id, roundIndex);
    if (!tracker) return;
    const auto& round = *(*tracker->Cup->Rounds)[static_cast<std::size_t>(roundIndex)];
    // The round stays open while the user still plays; CupPlayWork offers the close again once the
    // result is in.
    if (UsersMatchRunning(world, round)) return;
    // Has to come before settling, which takes the last round in the list for the final: a tracker
    // holding one round of a three-round cup would otherwise finish after that round. The limit of
    // 30 keeps the shift in AddMissingRounds within 32 bits.
    if (const auto cup = CupOf(*tracker, documents); cup && cup->Rounds <= 30) AddMissingRounds(*tracker->Cup, cup, documents);
    const bool final = SettleCupRound(*tracker->Cup, roundIndex,
                                      [&](const CupMatch& match) { return WinnerOf(world, match, documents); });
    if (final) tracker->State = ChallengeTrackerState::FINISHED;
    Publish(world, tracker);
}

}  // namespace

// Returns true only when the round settled was the cup's last. False therefore means either that
// more rounds follow or that there was no such round to settle.
bool SettleCupRound(::Message::Services::ChallengeMatchMaker::CupTrackerData& cup, std::int32_t roundIndex,
                    const std::function<std::string(const CupMatch&)>& winnerOf) {
    if (!cup.Rounds || roundIndex < 0 || static_cast<std::size_t>(roundIndex) >= cup.Rounds->size()) return false;
    const auto& round = (*cup.Rounds)[static_cast<std::size_t>(roundIndex)];
    if (!round || !round->Matches) return false;
    // A match already reported keeps its winner, and `winnerOf` is not asked about it. One without
    // an id has not been started and is left alone.
    for (const auto& match : *round->Matches)
        if (match && match->MatchId && !match->Reported()) cup.ReportMatch(match->MatchId, winnerOf(*match), roundIndex);
    // FinishRound fills all four lists, but nothing here reads them; the call is made for what it
    // does to the round.
    CupRound::Ids winners, losers, newWinners, newLosers;
    round->FinishRound(winners, losers, newWinners, newLosers);
    return static_cast<std::size_t>(roundIndex) + 1 == cup.Rounds->size();
}

// Only reads the world and changes nothing itself; the changes happen when the returned work is
// run with a transaction of its own.
std::vector<DueWork> CupPlayWork(const world::Transaction& world, MatchRunner& runner,
                                 const std::shared_ptr<const CupPlayDocuments>& documents) {
    namespace cups = ::Message::Services::ChallengeMatchMaker;
    std::vector<DueWork> work;
    for (const auto& stored : world.All(ChallengeTrackerResponse::Desc())) {
        const auto tracker = Typed<ChallengeTrackerResponse>(stored);
        if (!tracker || !tracker->Identifier || tracker->State != ChallengeTrackerState::CUP_IN_PROGRESS ||
            !tracker->Cup || !tracker->Cup->Rounds)
            continue;
        const auto cup = CupOf(*tracker, *documents);
        if (!cup) continue;
        const std::string id = *tracker->Identifier;
        // The first round not closed is the one played.
        for (std::size_t r = 0; r < tracker->Cup->Rounds->size(); ++r) {
            const auto& round = (*tracker->Cup->Rounds)[r];
            if (!round || !round->Matches) break;
            // A closed round is passed over; the first open one ends the search at the `break`
            // below, whether or not it yields work, so a later round cannot overtake it.
            if (round->Started() && round->Reported()) continue;
            const auto index = static_cast<std::int32_t>(r);
            const std::string name = "cup-round/" + id + "/" + std::to_string(r);
            // A round not begun needs two teams for each match, so one of four matches waits until
            // eight entries are in.
            if (!Begun(world, *round)) {
                // Waits for every winner of the round before.
                if (round->CountEntries() != 2 * static_cast<std::int32_t>(round->Matches->size())) break;
                // The work keeps the tracker's id and the round's index, not the tracker, and
                // looks the record up again when it runs. `runner` is held by reference and must
                // outlive the work.
                work.push_back({name + "/start", cups::CupRoundExtensions::MatchStartTime(round, cup),
                                [&runner, documents, id, index](world::Transaction& w, DateTime time) {
                                    StartRound(w, id, index, time, runner, *documents);
                                }});
            } else if (!UsersMatchRunning(world, *round)) {
                // If the user's match runs past the round's end, this is first offered after the
                // result, with a due time already gone by.
                work.push_back({name + "/close",
                                cups::CupRoundExtensions::EndTime(
                                    round, {documents->simulatorShared, documents->start.match}, cup),
                                [documents, id, index](world::Transaction& w, DateTime) {
                                    CloseRound(w, id, index, *documents);
                                }});
            }
            break;
        }
    }
    return work;
}

// Takes any match record and ignores those that are not cup matches with a result and a tracker,
// so the caller need not sort them first.
void ReportCupMatch(world::Transaction& world, const MatchResponse& record) {
    if (!record.Identifier || !record.MatchResult || !record.Challenge || !record.Challenge->Challenge ||
        record.Challenge->Challenge->Type != ChallengeType::CUP || !record.Challenge->Tracker)
        return;
    auto tracker = Typed<ChallengeTrackerResponse>(
        world.Find(ChallengeTrackerResponse::Desc(), *record.Challenge->Tracker));
    if (!tracker || !tracker->Cup || !tracker->Cup->Rounds) return;
    for (std::size_t r = 0; r < tracker->Cup->Rounds->size(); ++r) {
        const auto& round = (*tracker->Cup->Rounds)[r];
        if (!round || !round->Matches) continue;
        // The record does not say which round it belongs to, so all rounds are searched for its
        // id, and the round where it is found gives the index for the report.
        for (const auto& match : *round->Matches) {
            if (!match || match->MatchId != record.Identifier) continue;
            // The first report stands: a second one for the same match changes nothing and sends
            // no push.
            if (match->Reported()) return;
            const std::string winner =
                WinnerByOutcome(world, *match, record.MatchResult->GetTeamMatchOutcome(match->TeamFirst.value_or("")));
            tracker->Cup->ReportMatch(match->MatchId, winner, static_cast<std::int32_t>(r));
            Publish(world, tracker);
            return;
        }
    }
}

}  // namespace tools::local_service::rules
