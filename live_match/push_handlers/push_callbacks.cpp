/*
 * Turns incoming pushes into cache updates followed by events. A typical handler takes a Stores
 * guard, logs the payload, rejects a missing one through Required, writes to the caches inside
 * Stores::Make and, if that write went through, raises an event on PushService. Auctions, inbox
 * messages and reward tracks need awaited data first, so their handlers start a coroutine and pass
 * it a copy of the guard. Friend and invite pushes only refresh cached lists and raise no event
 * here. The handlers share no state of their own beyond the global caches and the clear
 * generation.
 */
#include "live_match/push_handlers/push_callbacks.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inbox/inbox_message_data_container.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/config/platform/inbox_document.h"
#include "platform/async/task.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "live_match/match/live_match.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/message_rules/reward_track/reward_track_response_extensions.h"
#include "platform/errors/errors.h"

namespace live_match::push_handlers {
namespace {

using common::logging::Logger;
using ::client_data::push::GameCurrencyChangeDataContainer;
using ::client_data::push::PushService;
using network::cache::registry::CacheManager;
using platform::errors::InvalidOperationError;
using platform::async::Task;

template <class M>
std::string JsonOf(const M& message) {
    // A missing message becomes the text "null", so LogPush can run ahead of the Required check
    // and a push without a payload still reaches the log.
    if (message == nullptr) return "null";
    return common::json::Serializer::Serialize(message);
}

template <class M>
void LogPush(std::string_view handler, const M& message) {
    // The JSON goes in as an argument and not as part of the format text, because its own braces
    // could otherwise be read as placeholders.
    Logger::LogInfo("Received push " + std::string(handler) + ": {0}", JsonOf(message));
}

// Hands back the reference it was given, so a handler can check a message and pass it on in one
// expression, as OnPushMatchStarting does, or call it just for the throw.
template <class M>
const M& Required(const M& message, std::string_view handler) {
    if (message == nullptr) throw InvalidOperationError("The " + std::string(handler) + " push carries no message");
    return message;
}

// The user the push is for; the push fails while nobody is signed in.
std::string SignedInUser(std::string_view handler) {
    // Callers in this file use the throw and drop the returned id. WithMyFriends makes the same
    // lookup but returns quietly when it fails, so friend pushes are ignored where invite and
    // currency pushes are errors.
    std::string user;
    if (!::client_data::callbacks::MyIdentifier::TryGetValue(user))
        throw InvalidOperationError("The " + std::string(handler) + " push came while nobody is signed in");
    return user;
}

// The store guard of one handler, from the generation when it started.
class Stores {
public:
    // Construct this at the very start of a handler. A generation read later, after a logout had
    // already cleared the caches, would match the new session and let old data in.
    Stores() : generation_(CacheManager::ClearAllGeneration()) {}
    // Returns false when the caches were cleared since the guard was made, and the store is then
    // dropped. Callers must treat false as the end of the push and raise no event.
    bool Make(const std::function<void()>& store) const {
        return CacheManager::StoreUnlessClearedSince(generation_, store);
    }
    // Whether the session it started in still holds the caches.
    bool Current() const {
        // An empty store changes nothing and just yields the guard's verdict. The answer holds for
        // the moment of the call, so it suits a check before an event, while writes belong inside
        // Make.
        return Make([] {});
    }

private:
    // Copies keep the same number. A coroutine that resumes after a logout therefore still
    // compares against the session in which its push arrived.
    std::uint64_t generation_;
};

// The signed-in user's friend list, or nothing (and no change) while nobody
// is signed in.
template <class F>
void WithMyFriends(const Stores& stores, F refresh) {
    std::string user;
    if (!::client_data::callbacks::MyIdentifier::TryGetValue(user)) return;
    // The lookup of the list sits inside the guarded call together with the refresh, so
    // GetOrCreate cannot add an entry for the old user after a clear.
    stores.Make([&] { refresh(*client_data::social::manager::SocialManager::Friends()->GetOrCreate(user), user); });
}

// The loan and the player a loan push carries; false when the guard dropped
// the store.
template <class M>
bool StoreLoan(const Stores& stores, const M& message) {
    // Both writes share one guarded call, so a logout cannot fall between loan and player. Either
    // part may be null and is skipped; with both null the result still depends on the guard alone,
    // and the caller goes on to its event.
    return stores.Make([&] {
        if (message->Loan != nullptr) client_data::club::TransferManager::PlayerLoans()->AddOrRefreshData(message->Loan);
        if (message->Player != nullptr) client_data::player::data::PlayerManager::Players()->AddOrRefreshData(message->Player);
    });
}

bool IsBlitzChallengeMatch(const Message::Services::Match::MatchResponse& match) {
    // The null checks come before the dereferences and rely on short-circuit evaluation. A
    // challenge match without challenge details counts as not blitz and takes the ordinary path.
    return match.Type == Enum::Services::Match::MatchType::CHALLENGE && match.Challenge != nullptr &&
           match.Challenge->Challenge != nullptr &&
           match.Challenge->Challenge->Type == Enum::Services::Match::ChallengeType::BLITZ;
}

// The optional alsoRefresh runs in the same guarded call as the invites, and it runs even when
// MyUser returns null.
void RefreshMyInvites(const Stores& stores, std::string_view handler,
                      const std::function<void()>& alsoRefresh = {}) {
    // Called for its exception; the id itself is not needed because MyUser finds the user.
    SignedInUser(handler);
    stores.Make([&] {
        const auto user = client_data::social::groups::SocialLeagueManager::MyUser();
        if (user != nullptr) user->Invites()->RefreshCache();
        if (alsoRefresh) alsoRefresh();
    });
}

// The auctions with the user's player-name aliases applied, stored, then
// announced by their ids in array order.
platform::async::Task<> StoreAuctions(Stores stores, network::messages::MessagePush::AuctionResponses auctions) {
    using Aliases = client_data::team::aliases::TeamAliasCollectionData;
    Task<network::messages::MessagePush::AuctionResponses> aliasing = Aliases::PlayerData(
        client_data::team::data::TeamManager::Aliases(), std::move(auctions), Aliases::PlayerDataPlayerTransferAuctionResponse);
    const auto aliased = co_await aliasing;
    auto ids = std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<Message::Services::Club::PlayerTransferAuctionResponse>> stored;
    // A null result leaves both lists empty, and the change is still announced, with no ids.
    if (aliased != nullptr)
        for (const auto& auction : *aliased) {
            if (auction == nullptr) continue;
            stored.push_back(auction);
            // An auction without an id contributes an empty string, so ids keeps the same length
            // and order as stored.
            ids->push_back(auction->Identifier.value_or(""));
        }
    // The guard is asked after the await, since a logout may have happened while the aliases were
    // being applied.
    if (!stores.Make([&stored] { client_data::club::TransferManager::Auctions()->AddOrRefreshData(stored); })) co_return;
    PushService::SendPlayerTransferAuctionChange(std::move(ids));
}

// One record per message with the inbox configuration, announced unless the
// configuration cannot be read or the session has ended.
platform::async::Task<> AnnounceInboxMessages(Stores stores, network::messages::MessagePush::InboxMessages messages) {
    Task<Config::InboxConfig::Result> loading = Config::InboxConfig::Get();
    const auto loaded = co_await loading;
    // The messages were already cached by the handler, so a failed configuration read costs the
    // announcement and not the data.
    if (!loaded.first.IsSuccess() || loaded.second == nullptr) co_return;
    const ::client_data::inbox::InboxSettings settings(loaded.second);
    auto records = std::make_shared<std::vector<::client_data::inbox::InboxMessageDataContainer>>();
    for (const auto& message : *messages) records->emplace_back(settings, message);
    // Nothing is written here, but the session may have ended during the await, and the records
    // belong to the user who was signed in before it.
    if (!stores.Current()) co_return;
    PushService::SendPushNewInboxMessage(std::move(records));
}

using RewardTracks = std::vector<std::shared_ptr<Message::Services::RewardTrack::RewardTrackResponse>>;

// Whether a track of this set is shown to the user now: the everyday sets
// once the onboarding missions are done, the onboarding sets until then.
bool IsShown(Enum::Services::RewardTrack::RewardTrackActivationSetType type, bool onboardingCompleted) {
    using Type = Enum::Services::RewardTrack::RewardTrackActivationSetType;
    // The two set types are mutually exclusive: with onboarding done, DEFAULT tracks pass and
    // ONBOARDING ones do not, and the reverse before that. A set of another type is not announced
    // in either state.
    if (type == Type::DEFAULT) return onboardingCompleted;
    if (type == Type::ONBOARDING) return !onboardingCompleted;
    return false;
}

// The shown tracks announced as completed (a reward is ready) or as
// progressed past their definition's threshold within the current level;
// nothing when the configuration or the onboarding state cannot be read, or
// the session has ended.
platform::async::Task<> AnnounceRewardTracks(Stores stores, RewardTracks tracks) {
    namespace Rules = Config::RewardTrackExtensions;
    Task<Config::RewardTrackConfig::Result> loading = Config::RewardTrackConfig::Get();
    const auto loaded = co_await loading;
    if (!loaded.first.IsSuccess() || loaded.second == nullptr || loaded.second->Definitions == nullptr) co_return;
    const Rules::RewardTrackRecord config(loaded.second);
    const auto mine = client_data::rewards::cache::RewardManager::MyRewardTracks();
    // First of two session checks. This one follows the configuration await and avoids asking
    // about onboarding on behalf of a session that is gone.
    if (mine == nullptr || !stores.Current()) co_return;
    Task<std::pair<network::core::status::RequestStatus, bool>> asking = mine->IsOnboardingMissionsCompleted(config);
    const auto onboarding = co_await asking;
    if (!onboarding.first.IsSuccess()) co_return;
    std::vector<std::string> completed;
    std::vector<std::string> progressed;
    for (const auto& track : tracks) {
        const auto set = Rules::ActivationSet(track, config);
        // A track whose activation set or definition is not found in the configuration is skipped
        // by itself; the remaining tracks are still announced.
        if (set == nullptr) continue;
        const auto definition = Message::Services::RewardTrack::RewardTrackResponseExtensions::GetDefinition(*track, config);
        if (definition == nullptr || !IsShown(set->Type, onboarding.second)) continue;
        const std::string id = track->Identifier.value_or("");
        // A waiting reward takes precedence over progress. The continue keeps a track out of the
        // second list, so one push does not announce it both ways.
        if (track->HasReward()) {
            completed.push_back(id);
            continue;
        }
        // A negative threshold switches progress announcements off for the track. The test must
        // precede the unsigned cast below, where -1 would turn into 4294967295.
        if (definition->ClientDropdownCountThreshold < 0) continue;
        // GetLevel fills both variables through references; only progress is used afterwards.
        std::uint32_t progress = 0;
        std::uint32_t levelCount = 0;
        (void)Rules::GetLevel(definition, track->Count, progress, levelCount);
        // The comparison is strict: with a threshold of 2, progress 2 stays silent and progress 3
        // is announced.
        if (progress > static_cast<std::uint32_t>(definition->ClientDropdownCountThreshold)) progressed.push_back(id);
    }
    // Checked again because the onboarding query suspended the coroutine. Collecting the ids first
    // lets this one check cover the events below, which go out with completed tracks ahead of
    // progressed ones.
    if (!stores.Current()) co_return;
    for (auto& id : completed) PushService::SendMissionCompleted(std::move(id));
    for (auto& id : progressed) PushService::SendMissionProgress(std::move(id));
}

}  // namespace

void PushCallbacks::OnPlayerTransferAuctionChange(AuctionResponses auctions) {
    const Stores stores;
    LogPush("OnPlayerTransferAuctionChange", auctions);
    Required(auctions, "OnPlayerTransferAuctionChange");
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
        [stores, auctions] { return StoreAuctions(stores, auctions); });
}

void PushCallbacks::OnPushNewInboxMessage(InboxMessages messages) {
    const Stores stores;
    LogPush("OnPushNewInboxMessage", messages);
    Required(messages, "OnPushNewInboxMessage");
    std::vector<std::shared_ptr<Message::Services::Inbox::InboxMessageResponse>> stored;
    for (const auto& message : *messages)
        if (message != nullptr) stored.push_back(message);
    // The store happens here, before the coroutine starts, so the messages are cached by the time
    // their announcement is raised.
    if (!stores.Make([&stored] { ::client_data::inbox::InboxManager::InboxMessages()->AddOrRefreshData(stored); })) return;
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
        [stores, messages] { return AnnounceInboxMessages(stores, messages); });
}

void PushCallbacks::OnPushRewardTrackProgress(RewardTrackResponses tracks) {
    const Stores stores;
    LogPush("OnPushRewardTrackProgress", tracks);
    Required(tracks, "OnPushRewardTrackProgress");
    RewardTracks stored;
    for (const auto& track : *tracks)
        if (track != nullptr) stored.push_back(track);
    // Null entries were filtered out above, which lets AnnounceRewardTracks dereference each track
    // without a check of its own.
    if (!stores.Make([&stored] { client_data::rewards::cache::RewardManager::RewardTracks()->AddOrRefreshData(stored); }))
        return;
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
        [stores, stored] { return AnnounceRewardTracks(stores, stored); });
}

void PushCallbacks::OnPushGameCurrencyChange(GameCurrencyChange message) {
    constexpr std::string_view name = "OnPushGameCurrencyChange";
    const Stores stores;
    LogPush(name, message);
    Required(message, name);
    if (message->UpdatedAccount == nullptr)
        throw InvalidOperationError("The OnPushGameCurrencyChange push carries no UpdatedAccount");
    // Requires a signed-in user before anything is stored; the returned id is not used.
    SignedInUser(name);
    const auto account = message->UpdatedAccount;
    // An older account is refused by the cache; the change is announced anyway.
    if (!stores.Make([&] {
            const auto user = client_data::user::UserManager::MyUser();
            if (user != nullptr) user->TrySetCache(account);
        }))
        return;
    // Cash and coins come from the pushed account, not from the cache, so the event shows the
    // pushed balances even when the cache kept a newer account.
    PushService::SendGameCurrencyChange(
        std::make_shared<const GameCurrencyChangeDataContainer>(*message, account->Cash, account->Coins));
}

void PushCallbacks::OnPushPlayerLoanSign(LoanSignResponse message) {
    const Stores stores;
    LogPush("OnPushPlayerLoanSign", message);
    Required(message, "OnPushPlayerLoanSign");
    if (!StoreLoan(stores, message)) return;
    PushService::SendChatChange();
}

void PushCallbacks::OnPushPlayerLoanEnd(LoanEndResponse message) {
    const Stores stores;
    LogPush("OnPushPlayerLoanEnd", message);
    Required(message, "OnPushPlayerLoanEnd");
    if (!StoreLoan(stores, message)) return;
    // Without a loan or a LoanUserId no team can be named, so the refresh is skipped and the chat
    // event still follows.
    if (message->Loan != nullptr && message->Loan->LoanUserId) {
        const std::string team = *message->Loan->LoanUserId;
        // A second guarded call, because the session can end after the loan was stored; in that
        // case the event is dropped too.
        if (!stores.Make([&] { client_data::team::data::TeamManager::Teams()->GetOrCreate(team)->Players()->RefreshCache(); }))
            return;
    }
    PushService::SendChatChange();
}

void PushCallbacks::OnShopChange(ShopResponses shops) {
    const Stores stores;
    LogPush("OnShopChange", shops);
    // An empty shop push is ignored quietly instead of failing through Required. Only the first
    // entry is ever read.
    if (shops == nullptr || shops->empty() || shops->front() == nullptr) return;
    const auto first = shops->front();
    const auto shop = client_data::shop::ShopData::MyShop();
    // A shop whose identifier differs from the key of the user's own shop is ignored, so it cannot
    // overwrite that cache.
    if (shop == nullptr || first->Identifier != shop->Key()) return;
    bool stored = false;
    // Two conditions must hold: the guard let the store run, and the cache accepted the shop.
    // Unlike a currency change, a refused shop raises no event.
    if (!stores.Make([&] { stored = shop->TrySetCache(first); }) || !stored) return;
    PushService::SendShopChange();
}

void PushCallbacks::OnPushMatchStarting(DatabaseResponse message) {
    LogPush("OnPushMatchStarting", message);
    // No cache is touched, so this handler needs no Stores guard.
    PushService::SendPushMatchStarting(Required(message, "OnPushMatchStarting"));
}

void PushCallbacks::OnPushChallengeMatchFound(ChallengeMatchFound message) {
    constexpr std::string_view name = "OnPushChallengeMatchFound";
    const Stores stores;
    LogPush(name, message);
    Required(message, name);
    const auto match = message->Match;
    if (match == nullptr) throw InvalidOperationError("The OnPushChallengeMatchFound push carries no Match");
    if (IsBlitzChallengeMatch(*match)) {
        // The id is required for blitz matches alone, as only they are joined by id here; other
        // matches pass on without this check.
        if (!match->Identifier) throw InvalidOperationError("The OnPushChallengeMatchFound push's match has no id");
        // Runs before the match is cached and announced, so the live match has been told of the
        // join by the time listeners hear of it.
        live_match::match::LiveMatch::OnMatchJoin(*match->Identifier);
    }
    if (!stores.Make([&] { client_data::match::cache::MatchManager::Matches()->AddOrRefreshData(match); })) return;
    PushService::SendPushChallengeMatchFound(match);
    // The base handler comes last since the message is moved into it. A store dropped by the guard
    // returns earlier and skips this call as well.
    MessagePush::OnPushChallengeMatchFound(std::move(message));
}

void PushCallbacks::OnPushCupLobbyUpdated(ChallengeTracker tracker) {
    const Stores stores;
    LogPush("OnPushCupLobbyUpdated", tracker);
    Required(tracker, "OnPushCupLobbyUpdated");
    if (!stores.Make([&] { client_data::challenge::trackers::ChallengeManager::Challenges()->AddOrRefreshData(tracker); })) return;
    PushService::SendPushCupLobbyUpdated();
}

void PushCallbacks::OnPushChallengeQueueAborted(ChallengeQueueAborted message) {
    LogPush("OnPushChallengeQueueAborted (kicked from queue)", message);
    MessagePush::OnPushChallengeQueueAborted(std::move(message));
}

void PushCallbacks::OnPushChatChange(ChatChange message) {
    const Stores stores;
    Required(message, "OnPushChatChange");
    if (!message->Identifier) throw InvalidOperationError("The OnPushChatChange push names no chat");
    // The push serves only to name the chat; its content is fetched through a cache refresh and
    // not taken from the message.
    const std::string chat = *message->Identifier;
    if (!stores.Make([&] { client_data::social::manager::SocialManager::Chats()->GetOrCreate(chat)->RefreshCache(); })) return;
    PushService::SendChatChange();
}

void PushCallbacks::OnPushFriendRemoved(DatabaseResponses friends) {
    const Stores stores;
    LogPush("OnPushFriendRemoved", friends);
    // The payload is used for the log alone. The whole list is refreshed, so a null or partial
    // payload does no harm here.
    WithMyFriends(stores, [](auto& list, const std::string&) { list.RefreshCache(); });
}

void PushCallbacks::OnPushFriendRequestCreated(FriendRequest request) {
    const Stores stores;
    LogPush("OnPushFriendRequestCreated", request);
    WithMyFriends(stores, [](auto& list, const std::string&) { list.FriendRequests()->RefreshCache(); });
}

void PushCallbacks::OnPushFriendRequestDeleted(DatabaseResponse message) {
    const Stores stores;
    LogPush("OnPushFriendRequestDeleted", message);
    WithMyFriends(stores, [](auto& list, const std::string&) { list.FriendRequests()->RefreshCache(); });
}

void PushCallbacks::OnPushFriendRequestRespond(FriendRequest request) {
    const Stores stores;
    LogPush("OnPushFriendRequestRespond", request);
    // Friends and requests are both refreshed whatever the answer was, as the request's state is
    // not examined.
    WithMyFriends(stores, [](auto& list, const std::string&) {
        list.RefreshCache();
        list.FriendRequests()->RefreshCache();
    });
}

void PushCallbacks::OnPushFriendMatchRequestCreated(FriendMatchRequest request) {
    const Stores stores;
    LogPush("OnPushFriendMatchRequestCreated", request);
    WithMyFriends(stores, [](auto& list, const std::string&) { list.MatchRequests()->RefreshCache(); });
}

void PushCallbacks::OnPushFriendMatchRequestDeleted(DatabaseResponse message) {
    const Stores stores;
    LogPush("OnPushFriendMatchRequestDeleted", message);
    WithMyFriends(stores, [](auto& list, const std::string&) { list.MatchRequests()->RefreshCache(); });
}

void PushCallbacks::OnPushFriendMatchRequestRespond(FriendMatchRequest request) {
    const Stores stores;
    LogPush("OnPushFriendMatchRequestRespond", request);
    // Worked out before the refresh so the lambda captures a plain bool. A null request counts as
    // not accepted and still refreshes the match requests.
    const bool accepted = request != nullptr && request->State == Enum::Services::Social::FriendRequestState::ACCEPTED;
    WithMyFriends(stores, [accepted](auto& list, const std::string& user) {
        list.MatchRequests()->RefreshCache();
        // An accepted request also refreshes the unfinished matches, which are keyed by the user's
        // id.
        if (accepted) client_data::match::cache::MatchManager::UnfinishedMatches()->GetOrCreate(user)->RefreshCache();
    });
}

void PushCallbacks::OnPushSocialGroupChange(SocialGroup group) {
    const Stores stores;
    LogPush("OnPushSocialGroupChange", group);
    Required(group, "OnPushSocialGroupChange");
    // The group and the user's own social data change under one guarded call, so both belong to
    // the same session. A null MyUser skips the second part, and the event is still raised.
    if (!stores.Make([&] {
            client_data::social::groups::SocialLeagueManager::Groups()->AddOrRefreshData(group);
            const auto user = client_data::social::groups::SocialLeagueManager::MyUser();
            if (user != nullptr) user->RefreshCache();
        }))
        return;
    PushService::SendSocialLeagueGroupChange();
}

void PushCallbacks::OnPushSocialGroupInviteCreated(SocialGroupInvite invite) {
    const Stores stores;
    LogPush("OnPushSocialGroupInviteCreated", invite);
    RefreshMyInvites(stores, "OnPushSocialGroupInviteCreated");
}

void PushCallbacks::OnPushSocialGroupInviteDeleted(DatabaseResponse message) {
    const Stores stores;
    LogPush("OnPushSocialGroupInviteDeleted", message);
    RefreshMyInvites(stores, "OnPushSocialGroupInviteDeleted");
}

void PushCallbacks::OnPushSocialGroupInviteRespond(SocialGroupInvite invite) {
    const Stores stores;
    LogPush("OnPushSocialGroupInviteRespond", invite);
    std::optional<std::string> groupId;
    // A null invite leaves groupId empty: the invites are refreshed all the same, and no group is.
    if (invite != nullptr) groupId = invite->SocialGroupId;
    RefreshMyInvites(stores, "OnPushSocialGroupInviteRespond", [&groupId] {
        std::shared_ptr<client_data::social::groups::SocialGroupData> group;
        // TryGet is used instead of GetOrCreate, so a group that is not cached is left alone.
        if (groupId && client_data::social::groups::SocialLeagueManager::Groups()->TryGet(*groupId, group)) group->RefreshCache();
    });
}

void InstallPushCallbacks() {
    // A function-local static is initialized once, even with concurrent first calls, and keeps the
    // receiver alive until the program exits.
    static const auto instance = std::make_shared<PushCallbacks>();
    PushService::SetReceiver(instance);
}

}  // namespace live_match::push_handlers
