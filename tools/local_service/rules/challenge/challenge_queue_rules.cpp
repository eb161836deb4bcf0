/*
 * Runs the blitz queue and the cup lobbies, and hands cup play to CupPlayWork. Join puts an
 * account into the queue or enters its team in a cup tracker; the clock sources then list due
 * work, which Find and FillLobby carry out by picking a bot. Things can change between listing and
 * running, so both first check that the state they were listed for still holds. Queue places live
 * in Shared under their own mutex, while cup entries are stored in the world's tracker records.
 */
#include "tools/local_service/rules/challenge/challenge_queue_rules.h"

#include <cmath>
#include <limits>
#include <exception>
#include <stdexcept>
#include <utility>

#include "common/random/seeded_random_source.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/match/match_extensions.h"
#include "network/core/push/push_types.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/player_response.h"
#include "network/messages/push/push.h"
#include "network/messages/team/team_response.h"
#include "network/rules/salary/player_utils.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/challenge/cup_play.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world/typed.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::ChallengeMatchMaker::ChallengeQueueRequest;
using ::Message::Services::ChallengeMatchMaker::ChallengeQueueResponse;
using ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;

using world::Typed;

// One instance is shared by both rules and by the queue and lobby sources, which keep it alive
// through a shared_ptr. The runner is only referenced and must outlive them.
struct Shared {
    ChallengeQueues queues;
    MatchRunner& runner;
    ChallengeQueueDocuments documents;
};

// The window includes its start and excludes its end: with times 10:00 and 11:00 a tracker is open
// at 10:00 and closed at 11:00.
bool Open(const ChallengeTrackerResponse& tracker, DateTime now) {
    return tracker.State == ChallengeTrackerState::JOINABLE && tracker.JoinableTime <= now && now < tracker.FinishTime;
}

// The open tracker of the challenge; null when none is open.
std::shared_ptr<ChallengeTrackerResponse> OpenTracker(const world::Transaction& world,
                                                      const ::Message::Services::Match::Challenge& challenge,
                                                      DateTime now) {
    // Identifier and type must both match; if several open trackers do, the first one listed wins.
    for (const auto& stored : world.All(ChallengeTrackerResponse::Desc())) {
        auto tracker = Typed<ChallengeTrackerResponse>(stored);
        if (tracker && tracker->Challenge && tracker->Challenge->Identifier == challenge.Identifier &&
            tracker->Challenge->Type == challenge.Type && Open(*tracker, now))
            return tracker;
    }
    return nullptr;
}

// Counts a started challenge match without a result in which the account's team is on either side.
// Join uses it to refuse a second blitz.
bool PlaysUnfinishedChallenge(const world::Transaction& world) {
    for (const auto& stored : world.All(MatchResponse::Desc())) {
        const auto record = Typed<MatchResponse>(stored);
        if (record && record->Type == MatchType::CHALLENGE && record->State == MatchState::STARTED &&
            !record->MatchResult &&
            ((record->TeamHome && record->TeamHome->Identifier == world.Account()) ||
             (record->TeamAway && record->TeamAway->Identifier == world.Account())))
            return true;
    }
    return false;
}

// The team's match-making skill from its own players; none below eleven, who cannot play.
std::optional<double> SkillOf(const world::Transaction& world, const std::string& team,
                              const ChallengeQueueDocuments& documents) {
    // A shared vector, because the skill calculation takes the list by shared pointer.
    auto players = std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>();
    for (const auto& stored : world.OwnedBy(PlayerResponse::Desc(), team))
        if (auto player = Typed<PlayerResponse>(stored)) players->push_back(std::move(player));
    if (players->size() < 11) return std::nullopt;
    return ::network::rules::PlayerUtils::MatchMakingSkillWithHandicap(players, *documents.matchMaker, *documents.player);
}

// Candidates are the other teams marked as bots that have a skill; one with ten players is left
// out, since SkillOf gives none.
std::vector<BotCandidate> Bots(const world::Transaction& world, const ChallengeQueueDocuments& documents) {
    std::vector<BotCandidate> bots;
    for (const auto& stored : world.All(TeamResponse::Desc())) {
        const auto team = Typed<TeamResponse>(stored);
        if (!team || !team->Bot || !team->Identifier || *team->Identifier == world.Account()) continue;
        if (const auto skill = SkillOf(world, *team->Identifier, documents)) bots.push_back({*team->Identifier, *skill});
    }
    return bots;
}

// Borrowed from the documents, so the pointer is good only as long as they are. Null when the
// match-maker document has no blitz part, and callers then fall back to zero delay and zero
// flexibility.
const ::Config::BlitzMatchMakerValues* BlitzValues(const ChallengeQueueDocuments& documents) {
    const auto& challenge = documents.matchMaker->Challenge;
    return challenge && challenge->Blitz ? challenge->Blitz.get() : nullptr;
}

// Seconds from the join to the bot, drawn between the bot time and the longest wait.
std::int64_t DelaySeconds(const world::Transaction& world, const std::string& trackerId, DateTime joined,
                          const ChallengeQueueDocuments& documents) {
    const auto* blitz = BlitzValues(documents);
    const std::int64_t least = blitz ? blitz->BotTimeMinSec : 0;
    // Keeps the range from turning over: a least of 20 and a configured longest wait of 10 give 20
    // for both ends.
    const std::int64_t most = blitz ? std::max<std::int64_t>(least, blitz->QueueTimeMaxSec) : least;
    // Seeded from the tracker id and the time rather than drawn freely, because the lobby source
    // works the delay out again on each listing and needs the same result until the next entry.
    common::random::SeededRandomSource source(
        world::DrawSeed(world, "challenge-queue/" + trackerId + "/" + std::to_string(joined.Ticks())));
    return source.NextInRange(least, most + 1);
}

// Ends a blitz queue without a match and tells the client. There is nothing to pay back, as Join
// charges no coins for a blitz.
void Abort(world::Transaction& world, const QueuedChallenge& queued, Shared& shared) {
    shared.queues.Remove(world.Account());
    ::Message::Services::Push::ChallengeRequest aborted;
    aborted.Challenge = queued.challenge;
    push::Outbox::Queue(world.Account(), network::core::push::PushType::PushChallengeQueueAborted, aborted);
}

// Counts up to the first free id: for account "a7" and tracker "t3" it tries a7-t3-m1, then
// a7-t3-m2, so repeated matches in one tracker do not overwrite each other.
std::string NewMatchId(const world::Transaction& world, const std::string& trackerId) {
    for (int n = 1;; ++n) {
        std::string id = world.Account() + "-" + trackerId + "-m" + std::to_string(n);
        if (!world.Find(MatchResponse::Desc(), id)) return id;
    }
}

// The queue's due piece: a bot found and the match started, or the queue dropped.
void Find(world::Transaction& world, DateTime joined, DateTime time, Shared& shared) {
    // A copy, not a reference into the queues, so it stays usable after Abort or Remove erases the
    // entry.
    const std::optional<QueuedChallenge> queued = shared.queues.Of(world.Account());
    // Left, or queued anew since this piece was listed.
    if (!queued || queued->joined != joined) return;
    const auto tracker = OpenTracker(world, *queued->challenge, time);
    // Worked out anew, since the squad may have changed while the account waited; with fewer than
    // eleven players the queue is aborted.
    const std::optional<double> skill = SkillOf(world, world.Account(), shared.documents);
    if (!tracker || !skill) return Abort(world, *queued, shared);
    const auto* blitz = BlitzValues(shared.documents);
    const double waited = static_cast<double>((time - joined).Ticks()) / static_cast<double>(TimeSpan::kTicksPerSecond);
    // The allowed skill gap widens with the wait: a base of 5 and 0.5 per second give 15 after 20
    // seconds. Without blitz values it is 0, so only a bot of exactly equal skill fits.
    const double flex = blitz ? blitz->TeamSkillFlexBase + blitz->TeamSkillFlexPerSec * waited : 0;
    const std::optional<std::string> bot = PickBotOpponent(*skill, Bots(world, shared.documents), flex);
    if (!bot) return Abort(world, *queued, shared);

    auto record = std::make_shared<MatchResponse>();
    // The id is looked up among the stored matches, so it is chosen here, before this match
    // starts.
    record->Identifier = NewMatchId(world, queued->trackerId);
    record->Type = MatchType::CHALLENGE;
    record->State = MatchState::PLANNED;
    record->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
    record->Challenge->Challenge = queued->challenge;
    record->Challenge->Tracker = queued->trackerId;
    record->Special = ::Message::Services::Match::SpecialMatchParameters::CreateIfNeeded(true, false, std::nullopt);
    record->TeamHome = std::make_shared<::Message::Services::Match::TeamInfo>();
    record->TeamHome->Identifier = world.Account();
    record->TeamAway = std::make_shared<::Message::Services::Match::TeamInfo>();
    record->TeamAway->Identifier = *bot;
    record->TeamAway->IsBot = true;
    const double minutes = ::Config::MatchExtensions::ChallengeMainMatchDurationRealMinutes(
        shared.documents.start.match->MatchTiming, ChallengeType::BLITZ);
    match::MatchSetup setup;
    // A setup that StartMatch rejects as invalid ends as an aborted queue instead of an exception
    // out of the due work; exceptions of other types still pass through.
    try {
        setup = StartMatch(world, *record, minutes, shared.runner, shared.documents.start, time);
    } catch (const std::invalid_argument&) {
        return Abort(world, *queued, shared);
    }
    // Only now, with the match started, does the account lose its place; the failing paths above
    // remove it through Abort.
    shared.queues.Remove(world.Account());
    ::Message::Services::Push::ChallengeMatchFoundRequest found;
    found.Challenge = queued->challenge;
    found.Match = record;
    // The text is made by the callback, which stamps the match first. It holds the world by
    // reference, so it must not run after the transaction is gone, and it shares the record with
    // this function.
    push::Outbox::QueueText(world.Account(), network::core::push::PushType::PushChallengeMatchFound,
                            [&world, found]() mutable {
                                push::Outbox::Stamp(world, *found.Match);
                                return common::json::Serializer::Serialize(found);
                            });
    // Comes last because it gives the setup away; the queue place and the push are settled by
    // then.
    shared.runner.Run(world.Account(), std::move(setup));
}

// ---- cup lobbies ----

using ::Message::Services::ChallengeMatchMaker::CupEntryData;
using ::Message::Services::ChallengeMatchMaker::CupMatch;
using ::Message::Services::ChallengeMatchMaker::CupRound;
using ::Message::Services::ChallengeMatchMaker::CupTrackerData;

std::shared_ptr<::Config::CupChallenge> CupOf(const ChallengeTrackerResponse& tracker, const Shared& shared) {
    // Cups need both optional documents. Without them no cup is found, so JoinCup answers NotFound
    // and Refund pays nothing.
    if (!shared.documents.challenge || !shared.documents.simulatorShared || !tracker.Challenge) return nullptr;
    for (const auto& cup : *shared.documents.challenge->CupChallenges)
        if (cup && cup->Identifier == tracker.Challenge->Identifier) return cup;
    return nullptr;
}

// The presence of rounds, not the tracker's state, marks a cup as begun. From then on it can be
// neither joined nor left, and its lobby is no longer filled.
bool Begun(const ChallengeTrackerResponse& tracker) { return tracker.Cup && tracker.Cup->Rounds; }

bool Entered(const ChallengeTrackerResponse& tracker, const std::string& team) {
    if (!tracker.Cup || !tracker.Cup->Entries) return false;
    for (const auto& entry : *tracker.Cup->Entries)
        if (entry && entry->Identifier == team) return true;
    return false;
}

// Counts the stored slots as they are, and gives 0 for a tracker without cup data or entries.
std::size_t EntryCount(const ChallengeTrackerResponse& tracker) {
    return tracker.Cup && tracker.Cup->Entries ? tracker.Cup->Entries->size() : 0;
}

// Creates the cup data and the entry list on first use. It does not look for duplicates, so
// callers check Entered first.
void Enter(ChallengeTrackerResponse& tracker, const std::string& team) {
    if (!tracker.Cup) tracker.Cup = std::make_shared<CupTrackerData>();
    if (!tracker.Cup->Entries) tracker.Cup->Entries = std::make_shared<std::vector<std::shared_ptr<CupEntryData>>>();
    auto entry = std::make_shared<CupEntryData>();
    entry->Identifier = team;
    tracker.Cup->Entries->push_back(std::move(entry));
}

// The cup's rounds from now, each starting as the one before ends; the
// entries paired in their order into the first.
void DrawRounds(CupTrackerData& cup, const std::shared_ptr<::Config::CupChallenge>& config, const Shared& shared,
                DateTime now) {
    // The round count fixes the bracket: the matches halve from round to round down to a single
    // final.
    const std::int32_t count = config->Rounds;
    auto rounds = std::make_shared<std::vector<std::shared_ptr<CupRound>>>();
    DateTime start = now;
    for (std::int32_t r = 0; r < count; ++r) {
        auto round = std::make_shared<CupRound>();
        round->RoundIndex = r;
        round->StartTime = start;
        round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>();
        // With three rounds this makes 4, 2 and 1 empty matches for r = 0, 1 and 2.
        for (std::int32_t m = 0; m < (1 << (count - 1 - r)); ++m) round->Matches->push_back(std::make_shared<CupMatch>());
        rounds->push_back(round);
        // Moves the start on by this round's duration, so the next round begins where this one
        // ends.
        start = start + ::Config::ChallengeExtensions::RoundDuration(
                            config, {shared.documents.simulatorShared, shared.documents.start.match}, r);
    }
    std::vector<std::optional<std::string>> ids;
    for (const auto& entry : *cup.Entries) ids.push_back(entry->Identifier);
    // Only the first round gets teams now; the later ones keep empty matches. A cup of no rounds
    // has no front to fill, hence the check.
    if (!rounds->empty()) rounds->front()->AddEntries(std::make_shared<std::vector<std::optional<std::string>>>(ids));
    cup.Rounds = rounds;
}

// The user's entry fee back, for a cup left or dropped before it began.
void Refund(world::Transaction& world, const ChallengeTrackerResponse& tracker, const Shared& shared, DateTime now) {
    const auto cup = CupOf(tracker, shared);
    // A free cup never took coins, so it gets neither a wallet entry nor a balance push.
    if (!cup || cup->ParticipationCostCoins == 0) return;
    const BalanceWatch balances(world);
    // Pays back the cost found in the cup document, under the same label and tracker id as the
    // charge. The balance watch is made before the wallet changes and queued afterwards.
    Wallet(world, world.Account(), now)
        .Credit(Currency::COIN, cup->ParticipationCostCoins, TransactionLabel::CUP_ENTRY, tracker.Identifier.value_or(""));
    balances.Queue(world, TransactionLabel::CUP_ENTRY);
}

// Takes the user out of a lobby that cannot go on, pays the fee back and tells the client. The
// caller must have made sure that the tracker has entries and a challenge, as both are used
// unchecked; FillLobby does so through Entered and CupOf.
void DropFromLobby(world::Transaction& world, ChallengeTrackerResponse& tracker, const Shared& shared, DateTime now) {
    auto& entries = *tracker.Cup->Entries;
    // Only the user's entry goes; bots that have already joined stay in the lobby.
    std::erase_if(entries, [&](const auto& entry) { return entry && entry->Identifier == world.Account(); });
    world.Put(tracker);
    Refund(world, tracker, shared, now);
    ::Message::Services::Push::ChallengeRequest aborted;
    aborted.Challenge = std::make_shared<::Message::Services::Match::Challenge>();
    aborted.Challenge->Identifier = tracker.Challenge->Identifier;
    aborted.Challenge->Type = tracker.Challenge->Type;
    push::Outbox::Queue(world.Account(), network::core::push::PushType::PushChallengeQueueAborted, aborted);
}

// The lobby's due piece: the next bot enters, and a full lobby draws the rounds.
void FillLobby(world::Transaction& world, const std::string& trackerId, std::size_t entries, DateTime time,
               Shared& shared) {
    auto tracker = Typed<ChallengeTrackerResponse>(world.Find(ChallengeTrackerResponse::Desc(), trackerId));
    // The entry count tells whether this piece is still current. Listed at 3 entries and run at 4,
    // it does nothing, so one piece cannot add two bots.
    if (!tracker || Begun(*tracker) || !Entered(*tracker, world.Account()) || EntryCount(*tracker) != entries) return;
    const auto cup = CupOf(*tracker, shared);
    if (!cup) return;
    const std::optional<double> skill = SkillOf(world, world.Account(), shared.documents);
    std::vector<BotCandidate> bots;
    // Bots already in the lobby are left out, so no team enters twice.
    for (BotCandidate& bot : Bots(world, shared.documents))
        if (!Entered(*tracker, bot.team)) bots.push_back(std::move(bot));
    // Infinite flexibility turns the skill limit off: the nearest remaining bot is taken however
    // far away it is. A user's squad without a skill gets no bot and is dropped below.
    const std::optional<std::string> bot =
        skill ? PickBotOpponent(*skill, bots, std::numeric_limits<double>::infinity()) : std::nullopt;
    // A lobby past its finish time, or one with no bot left to add, ends here with a refund rather
    // than waiting on.
    if (!Open(*tracker, time) || !bot) return DropFromLobby(world, *tracker, shared, time);
    Enter(*tracker, *bot);
    // Checked after the entry just made, so the bot that takes the last place also starts the cup.
    // With 8 participants, that is the bot that becomes entry 8.
    if (static_cast<std::int64_t>(EntryCount(*tracker)) >= ::Config::ChallengeExtensions::Participants(cup)) {
        DrawRounds(*tracker->Cup, cup, shared, time);
        // Leaving JOINABLE closes the tracker to Open and to the lobby source, which therefore
        // lists no further bot for it.
        tracker->State = ChallengeTrackerState::CUP_IN_PROGRESS;
    }
    // Stored before the push is queued, so the update describes a tracker that the world already
    // holds.
    world.Put(*tracker);
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushCupLobbyUpdated, tracker);
}

// Within the tracker's skill range; a negative bound is none. A squad that
// cannot play is no skill and is not admitted.
bool Admitted(const ChallengeTrackerResponse& tracker, std::optional<double> skill) {
    const auto& range = tracker.Cup ? tracker.Cup->AllowedSkillRange : nullptr;
    // With no range, or with both bounds negative, a team is let in even without a skill.
    if (!range || (range->Min < 0 && range->Max < 0)) return true;
    if (!skill) return false;
    // Each bound is tested alone, and both are inclusive: Min 50 with Max -1 admits 50 and 60 but
    // not 49.
    return (range->Min < 0 || *skill >= range->Min) && (range->Max < 0 || *skill <= range->Max);
}

// Enters the user in an open cup for its fee. The checks run from cheapest to final: an open
// lobby, a free place, the skill range, then the payment, so coins are taken only when nothing
// else can refuse the entry.
RuleAnswer JoinCup(CallContext& context, Shared& shared) {
    world::Transaction& world = *context.world;
    const auto& challenge = *Typed<ChallengeQueueRequest>(context.requests.front())->Challenge;
    auto tracker = OpenTracker(world, challenge, context.now);
    const auto cup = tracker ? CupOf(*tracker, shared) : nullptr;
    if (!tracker || Begun(*tracker) || !cup) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    // A team already entered skips the checks and the charge and just gets the tracker again, so a
    // repeated join costs nothing more.
    if (!Entered(*tracker, world.Account())) {
        if (static_cast<std::int64_t>(EntryCount(*tracker)) >= ::Config::ChallengeExtensions::Participants(cup))
            return RuleAnswer::Fail(RequestStatusCode::HttpConflict);
        if (!Admitted(*tracker, SkillOf(world, world.Account(), shared.documents)))
            return RuleAnswer::Fail(RequestStatusCode::HttpNotAcceptable);
        const BalanceWatch balances(world);
        Wallet wallet(world, world.Account(), context.now);
        const RequestStatusCode paid = wallet.Charge(Currency::COIN, cup->ParticipationCostCoins,
                                                     TransactionLabel::CUP_ENTRY, tracker->Identifier.value_or(""));
        // The charge comes before Enter, so a refused payment leaves the tracker without the team,
        // and the wallet's own status code goes back to the client.
        if (paid != RequestStatusCode::HttpOK) return RuleAnswer::Fail(paid);
        Enter(*tracker, world.Account());
        // Links the entry to the transaction that paid for it. The wallet may have written none,
        // so the list is checked before its last element is taken.
        if (!wallet.Written().empty()) tracker->Cup->Entries->back()->EntryTransaction = wallet.Written().back()->Identifier;
        world.Put(*tracker);
        balances.Queue(world, TransactionLabel::CUP_ENTRY);
    }
    auto answer = std::make_shared<ChallengeQueueResponse>();
    answer->Tracker = tracker;
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// Sends a cup on to JoinCup and handles a blitz itself; other challenge types are a bad request. A
// user may only join for their own account.
RuleAnswer Join(CallContext& context, Shared& shared) {
    if (!context.world || context.requests.size() != 1) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    world::Transaction& world = *context.world;
    const auto request = Typed<ChallengeQueueRequest>(context.requests.front());
    if (!request || request->UserId != world.Account()) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto& challenge = request->Challenge;
    if (challenge->Type == ChallengeType::CUP) return JoinCup(context, shared);
    if (challenge->Type != ChallengeType::BLITZ) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    const auto tracker = OpenTracker(world, *challenge, context.now);
    if (!tracker) return RuleAnswer::Fail(RequestStatusCode::NotFound);

    auto answer = std::make_shared<ChallengeQueueResponse>();
    answer->Tracker = tracker;
    const std::optional<QueuedChallenge> queued = shared.queues.Of(world.Account());
    // Joining the same queue again keeps the place in it.
    if (queued && queued->trackerId == tracker->Identifier) return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
    // The same tracker was dealt with above, so a queue found here is for another one. An account
    // has one queue place at most, and none while a challenge match is still unfinished.
    if (queued || PlaysUnfinishedChallenge(world)) return RuleAnswer::Fail(RequestStatusCode::HttpConflict);

    QueuedChallenge entry;
    entry.trackerId = tracker->Identifier.value_or("");
    // A fresh copy with identifier and type only: it outlives the request and later goes into the
    // pushes and the match record.
    entry.challenge = std::make_shared<::Message::Services::Match::Challenge>();
    entry.challenge->Identifier = challenge->Identifier;
    entry.challenge->Type = challenge->Type;
    entry.joined = context.now;
    // The moment at which the clock is to run Find. The delay is drawn once and stored, so later
    // listings do not move it.
    entry.due = context.now + TimeSpan::FromSeconds(static_cast<double>(
                                  DelaySeconds(world, entry.trackerId, context.now, shared.documents)));
    shared.queues.Put(world.Account(), std::move(entry));
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// Gives up the blitz queue and all cup lobbies that have not begun, in one call. It succeeds even
// when there was nothing to leave, so repeating it does no harm.
RuleAnswer Leave(CallContext& context, Shared& shared) {
    if (!context.world || context.ids.size() != 1 || context.ids.front() != context.world->Account())
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    world::Transaction& world = *context.world;
    shared.queues.Remove(world.Account());
    for (const auto& stored : world.All(ChallengeTrackerResponse::Desc())) {
        auto tracker = Typed<ChallengeTrackerResponse>(stored);
        // A begun cup is passed over: its rounds are drawn, so the entry stays and the fee is not
        // returned.
        if (!tracker || Begun(*tracker) || !Entered(*tracker, world.Account())) continue;
        std::erase_if(*tracker->Cup->Entries,
                      [&](const auto& entry) { return entry && entry->Identifier == world.Account(); });
        world.Put(*tracker);
        // Runs once for each lobby left, with that lobby's own fee; the entry is gone by then, so
        // a second Leave cannot refund it again.
        Refund(world, *tracker, shared, context.now);
    }
    return RuleAnswer{};
}

}  // namespace

// Returns a copy made under the lock, so the caller can go on using it while another thread
// changes or removes the entry.
std::optional<QueuedChallenge> ChallengeQueues::Of(const std::string& account) const {
    std::lock_guard lock(mutex_);
    const auto found = queued_.find(account);
    if (found == queued_.end()) return std::nullopt;
    return found->second;
}

// Overwrites an earlier place of the account without notice; Join has ruled one out before it
// calls this.
void ChallengeQueues::Put(const std::string& account, QueuedChallenge queued) {
    std::lock_guard lock(mutex_);
    queued_[account] = std::move(queued);
}

// True when there was a place to remove. An account without one is not an error, which Leave
// relies on.
bool ChallengeQueues::Remove(const std::string& account) {
    std::lock_guard lock(mutex_);
    return queued_.erase(account) > 0;
}

// Picks the bot nearest in skill within the flexibility, or none. For skill 50 and flexibility 5,
// bots at 44, 47 and 52 have distances 6, 3 and 2: the first is skipped, the second taken, then
// replaced by the third.
std::optional<std::string> PickBotOpponent(double skill, const std::vector<BotCandidate>& bots, double flex) {
    std::optional<std::string> picked;
    double nearest = 0;
    for (const BotCandidate& bot : bots) {
        const double distance = std::abs(bot.skill - skill);
        // A NaN distance is never within the flexibility.
        if (!(distance <= flex)) continue;
        // Strictly nearer, so on a tie the earlier bot stays: 47 wins over a later 53 for skill
        // 50.
        if (!picked || distance < nearest) {
            picked = bot.team;
            nearest = distance;
        }
    }
    return picked;
}

void AddChallengeQueueRules(calls::RuleSet& rules, ServiceClock& clock, MatchRunner& runner,
                            ChallengeQueueDocuments documents) {
    // Fails at set-up rather than at the first join, as the rules use these three unchecked. The
    // cup documents are optional.
    if (!documents.matchMaker || !documents.player || !documents.start.match)
        throw std::invalid_argument("the challenge queues need the match-maker, player and match documents");
    // Copied out of the documents here because they are moved into Shared just below and are empty
    // afterwards.
    auto cupPlay = std::make_shared<CupPlayDocuments>();
    cupPlay->challenge = documents.challenge;
    cupPlay->simulatorShared = documents.simulatorShared;
    cupPlay->start = documents.start;
    cupPlay->bots = {documents.start.league, documents.player, {}};
    std::shared_ptr<Shared> shared(new Shared{{}, runner, std::move(documents)});
    // Cup play is added as a source only when both cup documents exist; CupOf asks for the same
    // two before it lets anyone enter.
    if (cupPlay->challenge && cupPlay->simulatorShared)
        clock.AddSource([&runner, play = std::shared_ptr<const CupPlayDocuments>(cupPlay)](const world::Transaction& world) {
            return CupPlayWork(world, runner, play);
        });
    rules.Add("ChallengeMatchMakerRouting", "JoinChallengeMatchMaker",
              [shared](CallContext& context) { return Join(context, *shared); });
    rules.Add("ChallengeMatchMakerRouting", "LeaveChallengeMatchMaker",
              [shared](CallContext& context) { return Leave(context, *shared); });
    // Lists the account's blitz queue, if any, as one due piece. It only reads; the changes happen
    // when the piece runs.
    clock.AddSource([shared](const world::Transaction& world) {
        std::vector<DueWork> work;
        const std::optional<QueuedChallenge> queued = shared->queues.Of(world.Account());
        if (!queued) return work;
        // Taken by value into the piece, so that Find can tell this queue place from a later one
        // in the same tracker.
        const DateTime joined = queued->joined;
        work.push_back({"challenge-queue/" + queued->trackerId, queued->due,
                        [shared, joined](world::Transaction& w, DateTime time) { Find(w, joined, time, *shared); }});
        return work;
    });
    // Lists one piece for each lobby the user waits in: the entry of the next bot. When that bot
    // enters, the count changes and the next listing yields a new piece, until the rounds are
    // drawn.
    clock.AddSource([shared](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& stored : world.All(ChallengeTrackerResponse::Desc())) {
            const auto tracker = Typed<ChallengeTrackerResponse>(stored);
            if (!tracker || !tracker->Identifier || tracker->State != ChallengeTrackerState::JOINABLE ||
                Begun(*tracker) || !Entered(*tracker, world.Account()))
                continue;
            const std::string id = *tracker->Identifier;
            // Part of the key and handed to FillLobby, so "cup-lobby/t3/1" and "cup-lobby/t3/2"
            // are separate pieces and an outdated one is recognised.
            const std::size_t entries = EntryCount(*tracker);
            // Each bot after the last entry, as a blitz's bot after the join.
            const DateTime since = world.Stamp(ChallengeTrackerResponse::Desc(), id).value_or(DateTime());
            // Counted from the tracker's stamp and not from the present time; otherwise each
            // listing would push the due time further ahead and the bot would never come.
            const DateTime due =
                since + TimeSpan::FromSeconds(static_cast<double>(
                            DelaySeconds(world, "cup-lobby/" + id + "/" + std::to_string(entries), since, shared->documents)));
            work.push_back({"cup-lobby/" + id + "/" + std::to_string(entries), due,
                            [shared, id, entries](world::Transaction& w, DateTime time) {
                                FillLobby(w, id, entries, time, *shared);
                            }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
