/*
 * Keeps one user's game account as a cache entry and answers questions about it: balances,
 * onboarding state, abort offers and transaction logs. Most public methods only pass Self() or a
 * copy of Key() to a coroutine, which then owns what it needs across its waits. New answers enter
 * through OnCacheResponse, which informs the rest of the client, and a finished league match makes
 * the entry refresh itself. Results pair a status with a value, and the status has to be looked at
 * first. The affordability, promotion and bot-row checks read UserManager::MyUser() and not the
 * entry they are called on.
 */
#include "client_data/user/data/user_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/containers/encoding.h"
#include "common/extensions/saturating.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/registry/cache_lock.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account_document.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/match.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"
#include "platform/time/time_span.h"

namespace client_data::user {

namespace {

using Enum::Services::GameAccount::CurrencyType;
using Enum::Services::GameAccount::TransactionLabel;
using Enum::Services::GameAccount::TransactionType;
using Enum::Services::GameAccount::TutorialState;
using Message::Services::GameAccount::CurrencyTransactionQuery;
using Message::Services::GameAccount::GameAccountResponse;
using Message::Services::GameAccount::GameAccountTokensResponse;
using Message::Services::GameAccount::OnboardingChallengeData;
using Message::Services::GameAccount::OnboardingData;
using network::cache::registry::CacheLock;
using network::cache::registry::CacheLockGuard;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace Rows = Message::Services::Leaderboard::LeaderboardEntryResponseExtensions;

using ResponsePtr = std::shared_ptr<GameAccountResponse>;
using LeagueMatches = Rows::LeagueMatches;

using platform::errors::Need;

std::shared_ptr<UserData::RequestType> FetchAccounts(const std::vector<std::string>& ids) {
    return network::routing::GameAccountRouting::Default()->GetGameAccount(
        std::make_shared<std::vector<std::string>>(ids), false);
}

// The onboarding completed, or the tutorial running: from then on a finished
// league match changes the account.
bool FollowsMatchFinishes(const GameAccountResponse& account) {
    const std::shared_ptr<OnboardingData>& onboarding = account.Onboarding;
    if (!onboarding) return false;
    return onboarding->Completed() || (onboarding->Tutorial && onboarding->Tutorial->State == TutorialState::ACTIVE);
}

// Null stands alike for an absent account, absent onboarding data and absent matches, so callers
// test a single pointer.
LeagueMatches LeagueMatchesOf(const ResponsePtr& account) {
    return account && account->Onboarding ? account->Onboarding->LeagueMatches : nullptr;
}

// The return type of an out-of-class definition is looked up before the scope of UserData is
// entered, so the definitions below need this alias at namespace level.
template <class T>
using StatusAnd = UserData::StatusAnd<T>;

}  // namespace

// Refresh listener.

bool UserData::TutorialRefreshListener::OnResponseCached(network::cache::entry::CachedResponse<GameAccountResponse>&,
                                                        const ResponsePtr& response) {
    // An answer without loops leaves the remembered ones in place, so the next answer that has
    // loops is compared with the last known set.
    if (!response) return true;
    const std::shared_ptr<OnboardingData>& onboarding = response->Onboarding;
    const TutorialLoops loops = onboarding && onboarding->Tutorial ? onboarding->Tutorial->Loops : nullptr;
    if (!loops) return true;
    // The first loops seen are only remembered, as there is nothing to compare them with. The
    // sequence A, none, A triggers nothing; A, none, B triggers one refresh, at B.
    if (lastTutorialLoops_ && !TutorialLoopsAreEqual(lastTutorialLoops_, loops)) TriggerRefresh();
    lastTutorialLoops_ = loops;
    return true;
}

// Compares position by position, and only Type and State: a reordered list counts as changed, a
// difference in another field does not. Passing both ends to std::equal makes lists of different
// length unequal. Two absent lists are equal, and so are two absent loops in the same place.
bool UserData::TutorialRefreshListener::TutorialLoopsAreEqual(const TutorialLoops& a, const TutorialLoops& b) {
    if (!a || !b) return !a && !b;
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const auto& x, const auto& y) {
        if (!x || !y) return !x && !y;
        return x->Type == y->Type && x->State == y->State;
    });
}

void UserData::TutorialRefreshListener::TriggerRefresh() { events::SubscribableEventManager::OnTutorialRefresh().TriggerEvent(); }

void UserData::TutorialRefreshListener::TriggerRefresh(DateTime localUtcTime) {
    events::SubscribableEventManager::OnTutorialRefresh().TriggerEvent(localUtcTime);
}

// The entry.

UserData::UserData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id)
    : Base(c, std::move(id)), tutorialRefresher_(std::make_shared<TutorialRefreshListener>()) {
    // The entry registers the listener and also keeps its own pointer, because
    // SetTutorialRefresher has to name the same object to remove it.
    AddListener(tutorialRefresher_, false);
}

// Gives out a copy of the pointer made under the cache lock, so the caller's listener stays alive
// even if SetTutorialRefresher replaces it right afterwards.
std::shared_ptr<UserData::TutorialRefreshListener> UserData::TutorialRefresher() const {
    CacheLock lock;
    CacheLockGuard guard(lock);
    return tutorialRefresher_;
}

// The old listener is removed while tutorialRefresher_ still names it; assigning first would lose
// the object to remove. One lock covers the whole exchange, so TutorialRefresher() sees either the
// old or the new listener. A null argument throws before anything has changed.
void UserData::SetTutorialRefresher(std::shared_ptr<TutorialRefreshListener> refresher) {
    if (!refresher) throw platform::errors::MakeArgumentNullError("refresher");
    CacheLock lock;
    CacheLockGuard guard(lock);
    RemoveListener(*tutorialRefresher_);
    tutorialRefresher_ = std::move(refresher);
    AddListener(tutorialRefresher_, false);
}

// shared_from_this needs a shared_ptr that already owns the entry, so nothing that calls Self()
// may run from the constructor.
std::shared_ptr<UserData> UserData::Self() { return std::static_pointer_cast<UserData>(shared_from_this()); }

// `me` is tested first because two empty optionals compare equal: without the test, an entry
// without an identifier would pass for the user's own while no user is set.
bool UserData::IsMyUser() const {
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    return me && GetIdentifier() == me;
}

UserData::ResponsePtr UserData::OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
    if (IsMyUser()) {
        // Goes out before the base class has handled the answer, and for a null newResponse too,
        // so a handler cannot take the event as proof that an account is stored.
        events::SubscribableEventManager::OnUserUpdated().TriggerEvent();
        if (newResponse && FollowsMatchFinishes(*newResponse)) {
            match::finish::MatchFinishManager::Instance().AddListener(Self());
        }
    }
    // The cast gives null for a plain account answer and for an absent one, so only an answer of
    // the tokens type touches the token caches.
    if (const auto withTokens = std::dynamic_pointer_cast<GameAccountTokensResponse>(newResponse)) {
        network::cache::token::TokenData::MyToken()->SetTokenCaches(withTokens->Tokens);
    }
    return Base::OnCacheResponse(oldResponse, newResponse);
}

UserData::GetResponseByRequestData UserData::DefaultComm() const {
    // Wrapped once, on the first call from whichever thread comes first, and copied out to each
    // caller.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchAccounts);
    return comm;
}

UserData::Task<UserData::ConditionData> UserData::CreateUpdatedConditionData(ResponsePtr response) {
    return SeasonExpiry(std::move(response));
}

UserData::Task<UserData::ConditionData> UserData::SeasonExpiry(ResponsePtr response) {
    using network::cache::conditions::CachedConditionDateTime;
    using network::cache::conditions::CachedConditionDateTimeType;
    // Without an account there is no season to tie it to, so this succeeds with no expiry and
    // fetches no config.
    if (!response) co_return ConditionData(RequestStatus::SUCCESS);
    auto fetched = co_await network::core::requests::RequestFactory::Swizzle::Create(Config::AccountConfig::Request(),
                                                                                      Config::LeagueConfig::Request());
    // One status covers both documents. If it is a failure it is handed on, and no expiry is
    // worked out.
    if (fetched.first.IsFail()) co_return ConditionData(std::move(fetched.first));
    const auto league = Config::LeagueConfigExtensions::LeagueConfig(fetched.second);
    const Config::LeagueExtensions::Season seasons = league ? league->Seasons : nullptr;
    const DateTime expiry = Config::LeagueExtensions::ClientSeasonEnd(seasons);
    // The season's end is marked to be measured against server time and not against the device's
    // clock.
    co_return ConditionData(RequestStatus::SUCCESS,
                            CachedConditionDateTime<GameAccountResponse>::ExpirationTime(
                                expiry, CachedConditionDateTimeType::SERVER_UTC_NOW),
                            false);
}

// An absent match or one of another type returns false and changes nothing; only a league match
// refreshes the account.
bool UserData::OnEvent(const match::finish::MatchFinishEvent& match) {
    if (!match || match->Type != Enum::Services::Match::MatchType::LEAGUE) return false;
    RefreshCache();
    // Triggered directly, without comparing loops: OnResponseCached stays silent when the
    // refreshed account brings the same loops, and the listeners would then not hear of the match.
    TutorialRefresher()->TriggerRefresh();
    return true;
}

// Transactions.

UserData::Task<StatusAnd<UserData::TransactionList>> UserData::GetTransactionLogAsync(
    std::shared_ptr<CurrencyTransactionQuery> request) {
    return QueryTransactions(Key(), std::move(request));
}

// The parameters are values because the coroutine keeps them in its frame; references to the
// caller's arguments could dangle after the first wait.
UserData::Task<StatusAnd<UserData::TransactionList>> UserData::QueryTransactions(
    std::string id, std::shared_ptr<CurrencyTransactionQuery> request) {
    if (!request) throw platform::errors::MakeArgumentNullError("request");
    // Replaces whatever identifier the query came with, in the caller's own object, so the log
    // read is that of this id. A caller that keeps the query sees the change.
    request->Identifier = std::move(id);
    const auto query = network::routing::GameAccountRouting::Default()->QueryCurrencyTransactions(std::move(request));
    co_await query->SendAsync();
    // The wait above only marks the end of the call; the outcome is read from the request itself.
    // A failure gives a null list, while a success passes the list on as it came.
    auto [code, transactions] = query->CodeAndResponses();
    if (code.IsFail()) co_return StatusAnd<TransactionList>(std::move(code), nullptr);
    co_return StatusAnd<TransactionList>(std::move(code), std::move(transactions));
}

UserData::Task<UserData::RequestStatus> UserData::LinkNewVKDAccountAsync(std::string firstName, std::string lastName,
                                                               std::string email, std::string password) {
    return LinkNewVKDAccount(Key(), std::move(firstName), std::move(lastName), std::move(email), std::move(password));
}

UserData::Task<UserData::RequestStatus> UserData::LinkNewVKDAccount(std::string id, std::string firstName, std::string lastName,
                                                          std::string email, std::string password) {
    // Noted first: an answer that arrives after a logout stores nothing.
    const std::uint64_t generation = network::cache::registry::CacheManager::ClearAllGeneration();
    auto account = std::make_shared<Message::Services::VKDAccount::VKDAccountGameAccountRequest>();
    account->FirstName = std::move(firstName);
    account->LastName = std::move(lastName);
    account->Email = std::move(email);
    account->Password = common::containers::Encoding::EncodeBase64(password);
    auto request = std::make_shared<Message::Services::GameAccount::VKDAccountLinkNewRequest>();
    request->Identifier = std::move(id);
    request->NewVKDAccount = std::move(account);
    const auto routing = network::routing::GameAccountRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    const auto link = routing->LinkNewVKDAccount(std::move(request));
    auto sending = link->SendUnwrapAsync();
    // Read by name: clang (the fuzz build) refuses a lambda capturing a structured binding.
    auto sent = co_await sending;
    RequestStatus& status = sent.first;
    const auto& answer = sent.second;
    // Both a success and an answer are needed before anything is stored. If a logout has moved the
    // generation on since it was noted, the lambda does not run, yet the caller still gets the
    // success status. That status therefore does not prove that the new account is in Accounts().
    if (status.IsSuccess() && answer) {
        network::cache::registry::CacheManager::StoreUnlessClearedSince(
            generation, [&answer] { account::AccountManager::Accounts()->AddOrRefreshData(answer); });
    }
    co_return std::move(status);
}

UserData::Task<StatusAnd<UserData::TransactionList>> UserData::GetTransactionLogAsync(ClubRecord config) {
    return BoardroomLog(Key(), std::move(config));
}

UserData::Task<StatusAnd<UserData::TransactionList>> UserData::BoardroomLog(std::string id, ClubRecord config) {
    const auto& club = Need(Config::ClubConfigExtensions::ClubConfig(config), "config");
    const std::uint32_t length = Need(club.BoardroomFacility, "config.BoardroomFacility").ClientTransactionLogLength;
    // A length of 0 is answered with FAIL and sends nothing, whereas an absent config section is
    // raised as an error by Need.
    if (length == 0) co_return StatusAnd<TransactionList>(RequestStatus::FAIL, nullptr);
    // The query spans from the smallest time to the server's present and names both currencies,
    // but no transaction types or labels.
    auto query = std::make_shared<CurrencyTransactionQuery>(
        id, DateTime::MinValue(), ServerTime::UtcNow(), nullptr,
        std::make_shared<std::vector<CurrencyType>>(std::vector{CurrencyType::CASH, CurrencyType::COIN}), nullptr,
        false, 0);
    // The config's length is unsigned and the query's count signed: anything above 2147483647 is
    // held at that value and cannot turn negative.
    query->MaxCount = common::extensions::SaturateCast<std::int32_t>(length);
    co_return co_await QueryTransactions(std::move(id), std::move(query));
}

UserData::Task<StatusAnd<float>> UserData::GetSponsorPackClaimRate(SponsorRecord config) {
    return SponsorClaimRate(Key(), std::move(config));
}

UserData::Task<StatusAnd<float>> UserData::SponsorClaimRate(std::string id, SponsorRecord config) {
    // `club` and `shop` refer into documents that `config` keeps alive. As a value parameter it
    // lives in the coroutine's frame, so `shop` can still be read after the query below.
    const auto& club = Need(Config::ClubConfigExtensions::ClubConfig(config), "config.ClubConfig");
    const auto& shop = Need(Config::ShopConfigExtensions::ShopConfig(config), "config.ShopConfig");
    const std::uint32_t days = Need(club.BoardroomFacility, "config.BoardroomFacility").ClientSponsorClaimDays;
    // With 0 days the window would be empty and the rate would have nothing to measure, so no
    // query is sent.
    if (days < 1) co_return StatusAnd<float>(RequestStatus::FAIL, 0.0f);
    const DateTime now = ServerTime::UtcNow();
    // Only cash income with the sponsor-pack label is asked for, so each transaction in the answer
    // counts as one claimed pack.
    auto query = std::make_shared<CurrencyTransactionQuery>(
        id, now - TimeSpan::FromDays(days), now, std::make_shared<std::vector<TransactionType>>(1, TransactionType::INCOME),
        std::make_shared<std::vector<CurrencyType>>(1, CurrencyType::CASH),
        std::make_shared<std::vector<TransactionLabel>>(1, TransactionLabel::OPEN_SPONSOR_PACK), false, 0);
    StatusAnd<TransactionList> claims = co_await QueryTransactions(std::move(id), std::move(query));
    if (claims.first.IsFail()) co_return StatusAnd<float>(std::move(claims.first), 0.0f);
    const std::uint32_t interval = Need(shop.Sponsor, "config.Sponsor").IntervalMinutes;
    // Keeps the division below from running with an interval of 0.
    if (interval == 0) co_return StatusAnd<float>(RequestStatus::FAIL, 0.0f);
    // An interval of 480 minutes is 8 hours, which gives 24 / 8 = 3 packs a day and 21 over 7
    // days. With 14 claims the rate is 14 / 21, about 0.67; with 30 claims it is capped at 1.
    const float packsPerDay = 24.0f / (static_cast<float>(interval) / 60.0f);
    // Rounding down counts whole packs only. An interval of 2880 minutes over 1 day gives 0.5, so
    // maxPacks is 0 and the rate below becomes 1 with a claim and 0 without.
    const float maxPacks = std::floor(packsPerDay * static_cast<float>(days));
    const float claimed = claims.second ? static_cast<float>(claims.second->size()) : 0.0f;
    // With no pack possible, the formula's limit: any claim fills the window.
    const float rate = maxPacks > 0.0f ? std::min(claimed / maxPacks, 1.0f) : (claimed > 0.0f ? 1.0f : 0.0f);
    co_return StatusAnd<float>(std::move(claims.first), rate);
}

// Balances.

UserData::Task<StatusAnd<std::int64_t>> UserData::GetCashAsync() { return ReadBalance(Self(), false); }
UserData::Task<StatusAnd<std::int64_t>> UserData::GetCoinsAsync() { return ReadBalance(Self(), true); }

// `self` keeps the entry alive until the read is done. The response is used without a null test,
// which rests on GetSafeResponseAsync giving one even when the status is a failure; a switch to
// GetResponseAsync would need the test that ReadAbortOffer makes.
UserData::Task<StatusAnd<std::int64_t>> UserData::ReadBalance(std::shared_ptr<UserData> self, bool coins) {
    Result read = co_await self->GetSafeResponseAsync();
    const std::int64_t balance = coins ? read.second->Coins : read.second->Cash;
    co_return StatusAnd<std::int64_t>(std::move(read.first), balance);
}

UserData::Task<StatusAnd<UserInfoDataContainer>> UserData::GetUserInfoDataContainerAsync() { return ReadUserInfo(Self()); }

UserData::Task<StatusAnd<UserInfoDataContainer>> UserData::ReadUserInfo(std::shared_ptr<UserData> self) {
    Result read = co_await self->GetSafeResponseAsync();
    // This constructor throws on an absent account, so the method relies on the safe read just as
    // ReadBalance does.
    const UserInfoDataContainer info(read.second);
    co_return StatusAnd<UserInfoDataContainer>(std::move(read.first), info);
}

UserData::Task<UserData::RequestStatus> UserData::CheckCanAfford(bool coins, std::int64_t cost) { return CanAfford(coins, cost); }

UserData::Task<UserData::RequestStatus> UserData::CanAfford(bool coins, std::int64_t cost) {
    const std::shared_ptr<UserData> me = UserManager::MyUser();
    // No current user means no balance to check, which is reported as unauthorized and not as a
    // lack of money.
    if (!me) co_return RequestStatus(RequestStatusCode::HttpUnauthorized);
    const Task<StatusAnd<std::int64_t>> reading = coins ? me->GetCoinsAsync() : me->GetCashAsync();
    StatusAnd<std::int64_t> balance = co_await reading;
    if (balance.first.IsFail()) co_return std::move(balance.first);
    // A cost equal to the balance can be paid.
    if (balance.second >= cost) co_return RequestStatus::SUCCESS;
    std::int64_t missing = 0;
    // With 30 coins and a cost of 100, the status carries 70 as the missing amount. The cost is
    // above the balance here, so the difference can only overflow upwards, when the balance is
    // negative and the cost very large; the largest value is then the nearest one.
    if (__builtin_sub_overflow(cost, balance.second, &missing)) missing = std::numeric_limits<std::int64_t>::max();
    RequestStatus status(coins ? RequestStatusCode::InsufficientCoins : RequestStatusCode::InsufficientCash);
    status.SetValue("currency_amount", missing);
    co_return status;
}

UserData::Task<StatusAnd<RewardTrackAbortDataContainer>> UserData::GetRewardTrackAbortDataContainerAsync(
    RewardTrackRecord config) {
    return ReadAbortOffer(Self(), std::move(config));
}

UserData::Task<StatusAnd<RewardTrackAbortDataContainer>> UserData::ReadAbortOffer(std::shared_ptr<UserData> self,
                                                                                 RewardTrackRecord config) {
    Result read = co_await self->GetResponseAsync();
    // Tested before the offer is built, because its constructor throws on an absent account. The
    // empty offer has a cost of 0, so its IsFree() is true: callers have to look at the status
    // before using it. Config errors show up only after a good read.
    if (read.first.IsFail() || !read.second) {
        co_return StatusAnd<RewardTrackAbortDataContainer>(std::move(read.first), RewardTrackAbortDataContainer());
    }
    const RewardTrackAbortDataContainer offer(config, read.second);
    co_return StatusAnd<RewardTrackAbortDataContainer>(std::move(read.first), offer);
}

// Onboarding.

UserData::Task<StatusAnd<bool>> UserData::IsOnboarding() { return ReadIsOnboarding(Self()); }

UserData::Task<StatusAnd<bool>> UserData::ReadIsOnboarding(std::shared_ptr<UserData> self) {
    Result read = co_await self->GetSafeResponseAsync();
    // An account without onboarding data counts as not onboarding, the same as one that has
    // completed it.
    const bool onboarding = read.second->Onboarding && !read.second->Onboarding->Completed();
    co_return StatusAnd<bool>(std::move(read.first), onboarding);
}

UserData::Task<StatusAnd<UserData::LeaderboardRow>> UserData::GetOnboardingEntry(LeagueRecord config) {
    return ReadOnboardingEntry(Self(), std::move(config));
}

UserData::Task<StatusAnd<UserData::LeaderboardRow>> UserData::ReadOnboardingEntry(std::shared_ptr<UserData> self,
                                                                                 LeagueRecord config) {
    Result read = co_await self->GetResponseAsync();
    if (read.first.IsFail()) co_return StatusAnd<LeaderboardRow>(std::move(read.first), nullptr);
    // A successful read without an account goes on with no id and null matches, and the row
    // builder gets both as they are.
    const Text id = read.second ? read.second->Identifier : std::nullopt;
    LeaderboardRow row = Rows::OnboardingUserEntry(config, LeagueMatchesOf(read.second), id);
    co_return StatusAnd<LeaderboardRow>(std::move(read.first), std::move(row));
}

UserData::Task<StatusAnd<std::shared_ptr<OnboardingData>>> UserData::GetOnboardingData() {
    return ReadOnboardingData(Self());
}

UserData::Task<StatusAnd<std::shared_ptr<OnboardingData>>> UserData::ReadOnboardingData(std::shared_ptr<UserData> self) {
    Result read = co_await self->GetResponseAsync();
    // Null here covers an absent account as well as an account without onboarding data; the status
    // tells whether the read itself went well.
    std::shared_ptr<OnboardingData> onboarding = read.second ? read.second->Onboarding : nullptr;
    co_return StatusAnd<std::shared_ptr<OnboardingData>>(std::move(read.first), std::move(onboarding));
}

UserData::Task<StatusAnd<std::shared_ptr<OnboardingChallengeData>>> UserData::GetOnboardingChallengeData() {
    return ReadOnboardingChallengeData(Self());
}

UserData::Task<StatusAnd<std::shared_ptr<OnboardingChallengeData>>> UserData::ReadOnboardingChallengeData(
    std::shared_ptr<UserData> self) {
    // Built on ReadOnboardingData, so an absent account, onboarding or challenge all end in a null
    // challenge, with the status of the read unchanged.
    StatusAnd<std::shared_ptr<OnboardingData>> read = co_await ReadOnboardingData(std::move(self));
    std::shared_ptr<OnboardingChallengeData> challenge = read.second ? read.second->OnboardingChallenge : nullptr;
    co_return StatusAnd<std::shared_ptr<OnboardingChallengeData>>(std::move(read.first), std::move(challenge));
}

UserData::Task<StatusAnd<bool>> UserData::GetQualificationPromotionAwailable() { return QualificationPromotion(); }

UserData::Task<StatusAnd<bool>> UserData::QualificationPromotion() {
    const std::shared_ptr<UserData> me = UserManager::MyUser();
    if (!me) co_return StatusAnd<bool>(RequestStatus(RequestStatusCode::HttpUnauthorized), false);
    StatusAnd<std::shared_ptr<OnboardingData>> read = co_await me->GetOnboardingData();
    // Missing onboarding data or matches give false with the status of the read, so false next to
    // a success is a plain "no" and not an error.
    if (read.first.IsFail() || !read.second || !read.second->LeagueMatches) {
        co_return StatusAnd<bool>(std::move(read.first), false);
    }
    // An absent match reads as one without flags.
    std::size_t remainingLeagueMatches = 0;
    std::size_t remainingRewards = 0;
    for (const auto& match : *read.second->LeagueMatches) {
        if (!match || !match->RewardAchieved) ++remainingLeagueMatches;
        if (!match || !match->RewardClaimed) ++remainingRewards;
    }
    // True only when every match has achieved its reward and exactly one is still unclaimed. With
    // 3 matches achieved and 2 claimed it is true; once the third is claimed it is false again. An
    // empty list gives 0 and 0, hence false, and an absent match also makes it false because it
    // counts as not achieved.
    co_return StatusAnd<bool>(std::move(read.first), remainingRewards == 1 && remainingLeagueMatches == 0);
}

UserData::Task<StatusAnd<UserData::LeaderboardRow>> UserData::GetBotLeaderboardEntry(LeagueRecord config, Text botId,
                                                                                    Text botName) {
    // This method is itself a coroutine and not a wrapper around one. That works because it uses
    // only its parameters and `me`, which its frame owns, and never the entry it was called on.
    const std::shared_ptr<UserData> me = UserManager::MyUser();
    if (!me) co_return StatusAnd<LeaderboardRow>(RequestStatus(RequestStatusCode::HttpUnauthorized), nullptr);
    Result read = co_await me->GetResponseAsync();
    if (read.first.IsFail()) co_return StatusAnd<LeaderboardRow>(std::move(read.first), nullptr);
    const LeagueMatches matches = LeagueMatchesOf(read.second);
    // The row builder is given the index and the count as signed 32-bit numbers, so the size is
    // capped to that range. Without matches the count is 0 and the loop is skipped.
    const std::int32_t count = matches ? common::extensions::SaturateCast<std::int32_t>(matches->size()) : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& match = (*matches)[static_cast<std::size_t>(i)];
        if (match && match->Opponent == botId) {
            // The first match against this bot decides: its position and the number of matches go
            // into the row, and botName is not used.
            co_return StatusAnd<LeaderboardRow>(RequestStatus::SUCCESS, Rows::OnboardingBotEntry(config, i, count, botId));
        }
    }
    // Reached when no onboarding match names the bot, also when the account has no matches at all;
    // the row is then made from the given id and name.
    co_return StatusAnd<LeaderboardRow>(RequestStatus::SUCCESS, Rows::BotEntry(config, botId, botName));
}

}  // namespace client_data::user

KLD_CACHE_ID_DATA(, ::Message::Services::GameAccount::GameAccountResponse);
