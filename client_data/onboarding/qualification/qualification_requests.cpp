/*
 * Answers the three qualification requests with coroutine bodies that a tracked task runs once the
 * account, challenge and league documents are there. The round list joins the user's onboarding
 * rounds with the configured packs, the opponents' summaries and emblems and the points of won
 * matches. The next-match look-up walks the same rounds and stops at the first one that decides
 * the answer. The claim posts to the game-account service, then stores the returned account and
 * refreshes or clears the caches that depend on it. A step's status is checked before its value is
 * used, and a failure ends the body there.
 */
#include "client_data/onboarding/qualification/qualification_requests.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/runner/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::onboarding {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using runner::steps::Check;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = QualificationRequests;
namespace GA = ::Message::Services::GameAccount;
using Rounds = common::reflection::List<std::shared_ptr<GA::OnboardingLeagueMatchData>>;
using Configured = common::reflection::Array<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>;
using Text = std::optional<std::string>;

// These names go with the answers as well as with the tracked task, so a caller can read from a
// status which request produced it.
constexpr std::string_view GET_ROUNDS = "RequestGetQualificationRounds";
constexpr std::string_view GET_NEXT_MATCH = "RequestGetNextQualificationMatch";
constexpr std::string_view CLAIM_REWARD = "RequestClaimNextQualificationMatchReward";

// The order matters to the readers of the result: Value1() is taken as the account document and
// Value3() as the league document. The challenge document's value is not read here, yet a failure
// to fetch it still fails the request.
auto Documents() {
    return RequestFactory::Swizzle::Create(::Config::AccountConfig::Request(), ::Config::ChallengeConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}
using Settings = decltype(Documents().Get().second);

// What the opponents' summaries read; fetched again inside the body.
auto SummaryDocuments() {
    // The five results are handed on as one value to SummaryConfigs, so their order and types have
    // to stay in step with what that type accepts.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::AccountConfig::Request(), ::Config::TeamConfig::Request(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request());
}

// Treats an empty text like an absent one. GetNextMatch does not go through this check, so there
// an empty match id still counts as a match.
bool Present(const Text& text) { return text && !text->empty(); }

// Logs the rounds; null without any.
Rounds LoggedRounds(const std::shared_ptr<GA::OnboardingData>& onboarding) {
    // A null document and a document without LeagueMatches both come out as a null list, which the
    // callers answer with NotFound. An empty list is not null and passes on as a user with no
    // rounds.
    if (!onboarding) {
        common::logging::Logger::LogError("League matches is null");
        return nullptr;
    }
    onboarding->DebugLogLeagueMatches();
    return onboarding->LeagueMatches;
}

const GA::OnboardingLeagueMatchData& RoundAt(const Rounds& rounds, std::size_t i) {
    // A null entry throws instead of being skipped, because skipping it would shift the later
    // rounds against the configured ones. The error leaves the body and is answered as FAIL.
    const auto& round = (*rounds)[i];
    if (!round) throw platform::errors::MakeArgumentNullError("LeagueMatches[i]");
    return *round;
}

// The configured rounds; an empty list is an error.
const std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>& ConfiguredRounds(const Settings& settings) {
    // The returned reference points into the account document, so it is good only while something
    // holds that document. GetRounds does so through its own Settings value, which lives in the
    // coroutine frame until the body ends.
    const auto& account = settings.Value1();
    const Configured configured = account && account->Onboarding ? account->Onboarding->LeagueMatches : nullptr;
    // Refusing an empty list here is also what lets GetRounds compute `configured.size() - 1`
    // without wrapping around at zero.
    if (!configured || configured->empty()) {
        throw platform::errors::InvalidOperationError("No qualification rounds are configured");
    }
    return *account->Onboarding->LeagueMatches;
}

// The pack of configured round `index`. The last configured round never
// carries one; the shared configuration value is left as it is.
Text PackOf(const std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>& configured, std::size_t index) {
    // With three configured rounds, indexes 0 and 1 can give a pack, while index 2 gives none
    // because 2 + 1 >= 3. An index past the end is caught by the same test before the vector is
    // read.
    if (index + 1 >= configured.size() || !configured[index]) return std::nullopt;
    // An empty PackReward becomes none, so no empty id gets into the pack request.
    return Present(configured[index]->PackReward) ? configured[index]->PackReward : std::nullopt;
}

// The entry of `entries` keyed by `id`; none for an absent id.
template <class Entry>
std::shared_ptr<Entry> FindEntry(const std::vector<std::shared_ptr<Entry>>& entries, const Text& id) {
    if (!id) return nullptr;
    // Entries are found by id and not by position, because the ids asked for leave out rounds
    // without a won match and configured rounds without a pack. Where an id occurs twice, the
    // first entry is taken.
    for (const auto& entry : entries) {
        if (entry && entry->GetIdentifier() == id) return entry;
    }
    return nullptr;
}

// The arguments are taken by value because the coroutine frame keeps them across each co_await,
// where a reference could outlive its target. The body first gathers ids and reads teams, matches
// and packs in bulk, then builds one record per round. The list is handed over in the last step,
// so a failure halfway leaves the caller with no shortened list.
Task<> GetRounds(R::RoundsCallback callback, Settings settings) {
    // The sign-in is checked inside the body, so after the task's documents; GetNextMatch's caller
    // checks it before the task starts.
    if (!Validator::IsLoggedIn(callback, GET_ROUNDS)) co_return;
    auto summaryFetching = SummaryDocuments();
    const auto summaryFetched = co_await summaryFetching;
    if (!Check(summaryFetched.first, callback, GET_ROUNDS)) co_return;
    const team::extensions::SummaryConfigs summaryConfigs = summaryFetched.second;

    const std::shared_ptr<user::UserData> me = user::UserManager::MyUser();
    // The user is looked up after an await, when the sign-in checked above may have ended. A null
    // user is answered with 401 before it is dereferenced.
    if (!Validator::Validate(me != nullptr, callback, RequestStatusCode::HttpUnauthorized, GET_ROUNDS)) co_return;
    // The game account is read afresh.
    me->ClearCache();
    auto onboardingReading = me->GetOnboardingData();
    const auto onboarding = co_await onboardingReading;
    if (!Check(onboarding.first, callback, GET_ROUNDS)) co_return;
    const Rounds rounds = LoggedRounds(onboarding.second);
    if (!Validator::Validate(rounds != nullptr, callback, RequestStatusCode::NotFound, GET_ROUNDS)) co_return;
    const auto& configured = ConfiguredRounds(settings);

    std::vector<Text> opponentIds;
    std::vector<Text> finishedIds;
    // Rounds b1 with won match m1, b2 with won match m2 and b3 without a match give the opponents
    // b1, b2, b3 and the finished matches m1, m2.
    for (std::size_t i = 0; i < rounds->size(); ++i) {
        const GA::OnboardingLeagueMatchData& round = RoundAt(rounds, i);
        opponentIds.push_back(round.Opponent);
        // A match that is present but not won is left out, so its round later shows 0 to 0 and
        // costs no match request.
        if (Present(round.Match) && round.RewardAchieved) finishedIds.push_back(round.Match);
    }
    std::vector<Text> packIds;
    // This runs over the configured rounds, not the user's: with p1, p2 and p3 configured, p1 and
    // p2 are asked for even if the user has a single round.
    for (std::size_t i = 0; i < configured.size(); ++i) {
        Text pack = PackOf(configured, i);
        if (pack) packIds.push_back(std::move(pack));
    }

    // Reading in bulk lets the teams be asked for together instead of once per round; the matches
    // and packs below follow the same pattern.
    auto teamsReading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(opponentIds);
    const auto teams = co_await teamsReading;
    if (!Check(std::get<0>(teams), callback, GET_ROUNDS)) co_return;
    auto matchesReading = match::cache::MatchManager::Matches()->GetOrCreateManyImmediatelyAsync(finishedIds);
    const auto matches = co_await matchesReading;
    if (!Check(std::get<0>(matches), callback, GET_ROUNDS)) co_return;
    auto packsReading = inventory::InventoryManager::CardPacks()->GetOrCreateManyImmediatelyAsync(packIds);
    const auto packs = co_await packsReading;
    if (!Check(std::get<0>(packs), callback, GET_ROUNDS)) co_return;

    // The first unclaimed round is the current one: claimed, unclaimed, unclaimed gives 1. The
    // starting value equals no index, so when every round is claimed none is marked as current.
    std::size_t current = rounds->size();
    for (std::size_t i = 0; i < rounds->size(); ++i) {
        if (!RoundAt(rounds, i).RewardClaimed) {
            current = i;
            break;
        }
    }

    const QualificationRoundDataContainer::LeagueConfigs leagueConfigs(settings.Value3());
    auto list = std::make_shared<std::vector<QualificationRoundDataContainer>>();
    // One round after another: each read completes before the next starts.
    for (std::size_t i = 0; i < rounds->size(); ++i) {
        const GA::OnboardingLeagueMatchData& round = RoundAt(rounds, i);
        const std::shared_ptr<team::data::TeamData> opponent = FindEntry(std::get<1>(teams), round.Opponent);
        // A successful bulk status does not prove that each opponent is among the entries. A
        // record cannot be built without one, so the request fails, whereas a match or pack that
        // is not found just leaves 0 to 0 or an empty reward.
        if (!opponent) throw platform::errors::InvalidOperationError("A qualification round's opponent is not loaded");
        auto summaryReading = team::extensions::GetTeamSummaryDataContainerAsync(opponent, summaryConfigs);
        const auto summary = co_await summaryReading;
        if (!Check(summary.first, callback, GET_ROUNDS)) co_return;
        auto emblemReading = opponent->GetEmblem();
        const auto emblem = co_await emblemReading;
        if (!Check(emblem.first, callback, GET_ROUNDS)) co_return;

        // Declared inside the loop, so a round without a loaded match starts from 0 to 0 and does
        // not inherit the previous round's points.
        std::int32_t scored = 0;
        std::int32_t conceded = 0;
        if (const auto match = FindEntry(std::get<1>(matches), round.Match)) {
            auto pointsReading = match->GetMatchPoints();
            const auto points = co_await pointsReading;
            if (!Check(std::get<0>(points), callback, GET_ROUNDS)) co_return;
            scored = std::get<1>(points);
            conceded = std::get<2>(points);
        }

        inventory::PackResourcesList resources;
        inventory::PackCardsList cards;
        // Rounds beyond the configured list are mapped to its last entry, for which PackOf gives
        // none. With three configured rounds, round index 4 becomes 2 and shows no reward.
        const std::size_t configIndex = std::min(i, configured.size() - 1);
        if (const auto pack = FindEntry(std::get<1>(packs), PackOf(configured, configIndex))) {
            auto rewardsReading = pack->GetResourceAndCardRewards();
            const auto rewards = co_await rewardsReading;
            if (!Check(std::get<0>(rewards), callback, GET_ROUNDS)) co_return;
            resources = std::get<1>(rewards);
            cards = std::get<2>(rewards);
        }

        // `i == current` holds for at most one record. The container gets it beside the won and
        // claimed flags, because a current round may be won already and still wait for its claim.
        list->emplace_back(leagueConfigs, summary.second, team::containers::TeamEmblemDataContainer(emblem.second),
                           round.RewardAchieved, round.RewardClaimed, resources, cards, i == current, scored, conceded);
    }
    CallbackQueue::Enqueue(callback, GET_ROUNDS, RequestStatus::SUCCESS, std::move(list));
}

// Works with the id its caller checked before the task was started, and owns it by value since it
// is used after the first await.
Task<> GetNextMatch(R::MatchIdCallback callback, std::string id) {
    // Only the status of these counts here.
    auto summaryFetching = SummaryDocuments();
    const auto summaryFetched = co_await summaryFetching;
    if (!Check(summaryFetched.first, callback, GET_NEXT_MATCH)) co_return;

    // The entry is not cleared first, unlike in GetRounds, so an account already in the cache can
    // answer this without a new fetch.
    auto onboardingReading = user::UserManager::Users()->GetOrCreate(id)->GetOnboardingData();
    const auto onboarding = co_await onboardingReading;
    if (!Check(onboarding.first, callback, GET_NEXT_MATCH)) co_return;
    const Rounds rounds = LoggedRounds(onboarding.second);
    if (!Validator::Validate(rounds != nullptr, callback, RequestStatusCode::NotFound, GET_NEXT_MATCH)) co_return;

    // With m1 won and claimed and m2 not won, the walk passes round 0 and answers m2. If m2 is won
    // but not claimed, it stops there with 400, even when a third round has a match. Running off
    // the end, as with no rounds at all, answers AlreadyExists.
    for (std::size_t i = 0; i < rounds->size(); ++i) {
        const GA::OnboardingLeagueMatchData& round = RoundAt(rounds, i);
        // This test has to come before the claim test: a round still to be played is not claimed
        // either, and would otherwise be answered with 400 instead of its match id.
        if (round.Match && !round.RewardAchieved) {
            CallbackQueue::Enqueue(callback, GET_NEXT_MATCH, RequestStatus::SUCCESS, round.Match);
            co_return;
        }
        if (!Validator::Validate(round.RewardClaimed, callback, RequestStatusCode::HttpBadRequest, GET_NEXT_MATCH)) {
            co_return;
        }
    }
    (void)Validator::Validate(false, callback, RequestStatusCode::AlreadyExists, GET_NEXT_MATCH);
}

// Posts the claim and lets the service decide which round it applies to; no round is named in the
// call. The caches are touched after a successful answer, and the callback gets the service's own
// status.
Task<> ClaimReward(R::StatusCallback callback) {
    // Noted first: an answer that arrives after a logout stores nothing.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    std::optional<std::string> id;
    if (!Validator::IsLoggedIn(id, callback, CLAIM_REWARD)) co_return;
    const auto routing = network::routing::GameAccountRouting::Default();
    // Without a host there is nothing to call, so this throws and the request is answered as FAIL.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    auto sending = routing->ClaimNextOnboardingMatchReward(*id)->SendUnwrapAsync();
    const auto sent = co_await sending;
    // A refused claim ends here, before any cache is changed or the tutorial refresh raised.
    if (!Check(sent.first, callback, CLAIM_REWARD)) co_return;
    const auto& answer = sent.second;
    // The refreshes run detached; the callback does not wait for them.
    const bool stored = CacheManager::StoreUnlessClearedSince(generation, [&answer] {
        // The answer may come without an account. The caches below are then still refreshed, since
        // the claim itself has succeeded.
        if (answer && answer->Account) user::UserManager::Users()->AddOrRefreshData(answer->Account);
        if (const auto inventory = inventory::InventoryManager::MyInventory()) inventory->RefreshCache();
        if (const auto team = team::data::TeamManager::MyTeam()) team->RefreshCache();
        // The two unfinished-match lists are cleared and not fetched here, so the next reader does
        // not get the answer held before the claim.
        if (const auto unfinished = match::cache::MatchManager::MyUnfinishedMatches()) unfinished->ClearCache();
        if (const auto league = match::cache::MatchManager::MyUnfinishedLeagueMatches()) league->ClearCache();
    });
    // The event follows the cache update, so its listeners do not run ahead of the new account,
    // and it stays silent when a logout kept the answer from being stored. The callback below is
    // answered in both cases.
    if (stored) events::SubscribableEventManager::OnTutorialRefresh().TriggerEvent();
    CallbackQueue::Enqueue(callback, CLAIM_REWARD, sent.first);
}

}  // namespace

// The body copies the callback before the original is moved into the task, so these two statements
// cannot change places. Both sides need one: the body for its own answers, the task for a document
// that fails or a body that throws.
void QualificationRequests::RequestGetQualificationRounds(RoundsCallback callback) {
    auto body = [callback](const Settings& settings) { return GetRounds(callback, settings); };
    (void)runner::TrackedTask::Run(std::move(callback), Documents(), std::move(body), false, {},
                                   std::string(GET_ROUNDS));
}

void QualificationRequests::RequestGetNextQualificationMatch(MatchIdCallback callback) {
    std::optional<std::string> id;
    // Checking here means that a signed-out caller is answered without any document being fetched.
    // The id read now is the one used later, even if the sign-in changes while the documents load.
    if (!Validator::IsLoggedIn(id, callback, GET_NEXT_MATCH)) return;
    auto body = [callback, id = std::move(*id)](const Settings&) { return GetNextMatch(callback, id); };
    (void)runner::TrackedTask::Run(std::move(callback), Documents(), std::move(body), false, {},
                                   std::string(GET_NEXT_MATCH));
}

// The sign-in is left to ClaimReward, so the documents are fetched before a signed-out caller gets
// its 401.
void QualificationRequests::RequestClaimNextQualificationMatchReward(StatusCallback callback) {
    auto body = [callback](const Settings&) { return ClaimReward(callback); };
    (void)runner::TrackedTask::Run(std::move(callback), Documents(), std::move(body), false, {},
                                   std::string(CLAIM_REWARD));
}

}  // namespace client_data::onboarding
