/*
 * Answers whether a login reward can be claimed, builds the schedule record for the screen, and
 * sends the login and notification claims, each as a coroutine that reports a status beside its
 * value. The three reads start from the cached account through one safe read and take their values
 * from it and from the configuration passed in. The two claims go straight to the game-account
 * service and write the answered account back through the cache manager's guard. Nothing is kept
 * here between calls, so a later read sees a claim only through that stored account.
 */
#include "client_data/onboarding/rewards/user_daily_rewards.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/account_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::onboarding {

namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using Config::AccountExtensions;
using inventory::CardPackDataContainer;
using inventory::InventoryRequests;
using RequestStatus = UserDailyRewards::RequestStatus;
using Claimed = UserDailyRewards::Claimed;
using User = UserDailyRewards::User;
using DailyReward = DailyLoginRewardDataContainer::DailyReward;
template <class T>
using Task = UserDailyRewards::Task<T>;
template <class T>
using StatusAnd = UserDailyRewards::StatusAnd<T>;
using Text = std::optional<std::string>;

using platform::errors::Need;

// Gives a reference into the configuration document, not a copy. The coroutines take their
// settings by value, so their frame holds the document across suspensions while the reference is
// in use. A missing document or section raises an error naming the absent part instead of becoming
// a status.
const Config::NewUserLoginRewardValues& LoginReward(const AccountSettings& config) {
    const auto& account = Need(config.Value1(), "config");
    return Need(Need(account.Onboarding, "config.Onboarding").NewUserLoginReward,
                    "config.Onboarding.NewUserLoginReward");
}

using Account = std::shared_ptr<Message::Services::GameAccount::GameAccountResponse>;

// The status and the account, an empty one standing in when none can be had.
Task<StatusAnd<Account>> SafeRead(const User& user) {
    return Need(user, "user").GetSafeResponseFieldAsync([](const Account& account) { return account; });
}

bool Present(const Text& text) { return text && !text->empty(); }

// Called inside the claim coroutines, so a missing host surfaces as an error in their task, before
// any request is sent.
std::shared_ptr<network::routing::GameAccountRouting> Routing() {
    auto routing = network::routing::GameAccountRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    return routing;
}

// Each stage's pack id once, in stage order, empty ones left out.
std::vector<Text> PackIds(const Config::NewUserLoginRewardValues& values) {
    // Stages is dereferenced unchecked, so the caller must have ruled out a null list. Stages
    // giving a, none, b, a yield the ids a, b.
    std::vector<Text> ids;
    for (const auto& stage : *values.Stages) {
        if (!stage || !Present(stage->PackReward)) continue;
        if (std::find(ids.begin(), ids.end(), stage->PackReward) == ids.end()) ids.push_back(stage->PackReward);
    }
    return ids;
}

using PackRead = std::tuple_element_t<2, inventory::InventoryManager::PackMap::ManyResult>;

// The entry of pack `id` when the bulk read returned its record; none else,
// so a pack the service left out is not fetched again one by one.
std::shared_ptr<inventory::CardPackData> PackOf(const std::vector<std::shared_ptr<inventory::CardPackData>>& packs,
                                                const PackRead& returned, const Text& id) {
    // Two lookups are needed: the records read tell whether the service returned the pack, the
    // entries give the object that builds its record. An entry alone proves nothing, since one may
    // exist for an id that was not returned.
    if (!Present(id) || !returned) return nullptr;
    const bool wasReturned = std::any_of(returned->begin(), returned->end(),
                                         [&id](const auto& record) { return record && record->Identifier == id; });
    if (!wasReturned) return nullptr;
    for (const auto& pack : packs) {
        if (pack && pack->GetIdentifier() == id) return pack;
    }
    return nullptr;
}

// With next at 2 and four stages, stages 0 and 1 are CLAIMED, stage 3 is UPCOMING, and stage 2 is
// CLAIMABLE unless the current interval is used up, when it is UPCOMING too. The cmp functions
// compare the unsigned index with the signed stage by value; a plain comparison would turn a next
// of -1 into a huge number and show every stage as CLAIMED.
DailyLoginRewardState StateOf(std::size_t stage, std::int32_t next, bool claimedCurrentInterval) {
    if (std::cmp_less(stage, next)) return DailyLoginRewardState::CLAIMED;
    if (std::cmp_equal(stage, next) && !claimedCurrentInterval) return DailyLoginRewardState::CLAIMABLE;
    return DailyLoginRewardState::UPCOMING;
}

}  // namespace

Task<StatusAnd<bool>> UserDailyRewards::HasDailyLoginRewardAvailable(User user, AccountSettings config) {
    auto read = co_await SafeRead(user);
    const auto& onboarding = read.second->Onboarding;
    // Leaves before the configuration is touched, so a failed read gives its status even when the
    // reward section is missing.
    if (read.first.IsFail() || !onboarding) co_return StatusAnd<bool>(std::move(read.first), false);
    const Config::NewUserLoginRewardValues& values = LoginReward(config);
    // The interval test comes last and runs only for a schedule neither finished nor expired, so
    // an interval of 0 raises its error here only in that case.
    const bool available = !AccountExtensions::HasFinished(values, onboarding->LoginRewardNextStage) &&
                           !AccountExtensions::HasExpired(values, read.second->CreationDate) &&
                           !AccountExtensions::HasClaimedCurrentInterval(values, onboarding->LoginRewardLastClaimDate);
    co_return StatusAnd<bool>(std::move(read.first), available);
}

Task<StatusAnd<DailyLoginRewardDataContainer>> UserDailyRewards::GetDailyLoginReward(User user, PackSettings packConfig,
                                                                                    AccountSettings accountConfig) {
    using Record = StatusAnd<DailyLoginRewardDataContainer>;
    auto read = co_await SafeRead(user);
    if (read.first.IsFail()) co_return Record(std::move(read.first), {});
    const auto onboarding = read.second->Onboarding;
    if (!onboarding) co_return Record(RequestStatusCode::BadResponse, {});
    const Config::NewUserLoginRewardValues& values = LoginReward(accountConfig);
    // Must stay ahead of the pack read and the split at the end: PackIds dereferences the list,
    // and taking the last reward needs at least one stage.
    if (!values.Stages || values.Stages->empty()) co_return Record(RequestStatusCode::InvalidData, {});

    auto packsReading = inventory::InventoryManager::CardPacks()->GetOrCreateManyImmediatelyAsync(PackIds(values));
    const auto packs = co_await packsReading;
    if (std::get<0>(packs).IsFail()) co_return Record(std::get<0>(packs), {});

    // Worked out once before the loop, because building packs can suspend and the interval could
    // turn over meanwhile; all stages are judged by the same answer. Expiry plays no part in the
    // states and reaches the screen as the record's expire time.
    const bool claimedCurrentInterval =
        AccountExtensions::HasClaimedCurrentInterval(values, onboarding->LoginRewardLastClaimDate);
    std::vector<DailyReward> rewards;
    rewards.reserve(values.Stages->size());
    // One stage after another: each pack record is built before the next.
    for (std::size_t i = 0; i < values.Stages->size(); ++i) {
        // A null stage still adds a reward with an empty pack, keeping positions in line with the
        // stage numbers StateOf compares.
        const auto& stage = (*values.Stages)[i];
        CardPackDataContainer packRecord;
        if (const auto pack = PackOf(std::get<1>(packs), std::get<2>(packs), stage ? stage->PackReward : Text())) {
            auto building = pack->GetCardPackDataContainerAsync(packConfig, false);
            auto built = co_await building;
            if (built.first.IsFail()) co_return Record(std::move(built.first), {});
            packRecord = std::move(built.second);
        }
        rewards.emplace_back(StateOf(i, onboarding->LoginRewardNextStage, claimedCurrentInterval), std::move(packRecord));
    }
    // Three stages become two list entries and the final reward; a single stage leaves the list
    // empty. The last one is moved out before pop_back destroys its slot.
    DailyReward last = std::move(rewards.back());
    rewards.pop_back();
    co_return Record(std::move(read.first),
                     DailyLoginRewardDataContainer(AccountExtensions::ExpireTime(values, read.second->CreationDate),
                                                   std::move(rewards), std::move(last)));
}

Task<Claimed> UserDailyRewards::ClaimDailyLoginReward(User user, PackSettings config) {
    // Noted first: an answer that arrives after a logout stores nothing.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto sending = Routing()->ClaimNextOnboardingLoginReward(Need(user, "user").Key())->SendUnwrapAsync();
    const auto sent = co_await sending;
    if (sent.first.IsFail()) co_return Claimed(sent.first, {}, {});
    const auto& answer = sent.second;
    const std::shared_ptr<const Message::Services::InventoryItem::PackOpenResponse> packOpen =
        answer ? answer->PackOpen : nullptr;
    // The account and the player refresh share one guarded step, so a logout drops both together.
    // They are independent: an answer without an account still refreshes the players, and without
    // a current team only the account is stored.
    const bool stored = CacheManager::StoreUnlessClearedSince(generation, [&user, &answer, &packOpen] {
        if (answer && answer->Account) user->TrySetCache(answer->Account);
        if (packOpen && packOpen->OpenedPlayers && !packOpen->OpenedPlayers->empty()) {
            if (const auto team = team::data::TeamManager::MyTeam()) team->Players()->RefreshCache();
        }
    });
    // After a logout the pack caches would only fill again.
    if (!stored) co_return Claimed(sent.first, {}, {});
    // The service has already accepted the claim and any answered account is stored, so
    // BadResponse here means the answer carried no pack opening, not that the claim was refused.
    if (!packOpen) co_return Claimed(RequestStatusCode::BadResponse, {}, {});

    auto packBuilding = InventoryRequests::CardPackInformation(config, packOpen->Identifier.value_or(std::string()));
    auto pack = co_await packBuilding;
    if (pack.first.IsFail()) co_return Claimed(std::move(pack.first), {}, std::move(pack.second));
    auto cardBuilding = InventoryRequests::CardPackOpenInformation(config, packOpen);
    auto cards = co_await cardBuilding;
    // The pack is built first but returned last in the tuple; when only the cards fail, the caller
    // still receives the finished pack record.
    if (cards.first.IsFail()) co_return Claimed(std::move(cards.first), {}, std::move(pack.second));
    co_return Claimed(sent.first, std::move(cards.second), std::move(pack.second));
}

Task<StatusAnd<bool>> UserDailyRewards::HasClaimedEnableNotifications(User user) {
    auto read = co_await SafeRead(user);
    const auto& onboarding = read.second->Onboarding;
    // The read's status is not tested here, so false can also mean the account could not be read;
    // callers tell the two apart by the status.
    const bool claimed = onboarding && onboarding->NotificationEnableClaimed;
    co_return StatusAnd<bool>(std::move(read.first), claimed);
}

Task<RequestStatus> UserDailyRewards::ClaimEnableNotificationsRewardAsync(User user) {
    // Noted first: an answer that arrives after a logout stores nothing.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto sending = Routing()->ClaimNotificationEnable(Need(user, "user").Key())->SendUnwrapAsync();
    auto sent = co_await sending;
    const RequestStatus& status = sent.first;
    const auto& answer = sent.second;
    // The answer is itself the account here, not a wrapper around one as in the login claim. A
    // success without an account stores nothing and is still reported as a success.
    if (status.IsSuccess() && answer) {
        CacheManager::StoreUnlessClearedSince(generation, [&user, &answer, &status] { user->TrySetCache(answer, status); });
    }
    // The status above is a reference into this pair, so the move has to come after its last use.
    co_return std::move(sent.first);
}

}  // namespace client_data::onboarding
