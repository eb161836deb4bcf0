/*
 * Answers the requests about missions, manager levels, reward claims, promo codes and aborts. A
 * request captures its arguments and callback in a body and hands it, with the documents it needs,
 * to the shared runner; the body, a coroutine in Bodies, reads through the caches or sends to the
 * service, then queues the answer under the request's name. A claim and a redeemed promo code meet
 * in GetRewardContent, which turns an opened pack into cards. Both note the generation of the
 * caches before sending and compare it before presenting a pack, so that a logout in between
 * leaves the next user's caches alone.
 */
#include "client_data/rewards/requests/reward_requests.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/cache/reward_track_data.h"
#include "client_data/rewards/requests/reward_request_frame.h"
#include "client_data/runner/request_steps.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/message_extensions/database_item_extensions.h"
#include "network/config/economy/pack_document.h"
#include "network/config/team/team_document.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/reward_track/reward_answers.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/text/white_space.h"

namespace client_data::rewards::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using detail::MyTracks;
using detail::Need;
using runner::steps::Check;
using detail::TrackBundle;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = RewardRequests;
using ActivationSets = std::vector<records::RewardTrackActivationSetDataContainer>;
using PackOpen = std::shared_ptr<const ::Message::Services::InventoryItem::PackOpenResponse>;
using ClaimResponse = std::shared_ptr<const ::Message::Services::RewardTrack::RewardClaimResponse>;

// Answers are queued under these names. RequestClaimFirstReward has none, as it answers under the
// name of the specific claim, and the manager-level progress has three for one body.
constexpr std::string_view GET_MISSION = "RequestGetMission";
constexpr std::string_view GET_MANAGER_LEVEL_TRACK = "RequestGetManagerLevelTrack";
constexpr std::string_view GET_MY_MANAGER_LEVEL_PROGRESS = "RequestGetMyManagerLevelProgress";
constexpr std::string_view GET_MY_MANAGER_LEVEL_PROGRESS_ASYNC = "RequestGetMyManagerLevelProgressAsync";
constexpr std::string_view GET_MANAGER_LEVEL_PROGRESS = "RequestGetManagerLevelProgress";
constexpr std::string_view GET_CURRENT_MISSIONS = "RequestGetCurrentMissions";
constexpr std::string_view GET_MISSION_REWARD_AVAILABLE = "RequestGetCurrentMissionRewardAvailable";
constexpr std::string_view GET_ONBOARDING_COMPLETED = "RequestGetIsOnboardingMissionsCompleted";
constexpr std::string_view CLAIM_SPECIFIC_REWARD = "RequestClaimSpecificReward";
constexpr std::string_view REDEEM_PROMO_CODE = "RequestRedeemPromoCode";
constexpr std::string_view GET_REWARD_BY_CLAIM_REFERENCE = "RequestGetRewardByClaimReference";
constexpr std::string_view ABORT_REWARD_TRACK = "RequestAbortRewardTrack";
constexpr std::string_view GET_ABORT_REWARD_TRACK_INFO = "RequestGetAbortRewardTrackInfo";

// Presenting a reward builds packs, cards and players, so this bundle has the team and pack
// documents where the track bundle has the reward-track and account ones.
auto FetchContentBundle() {
    return network::core::requests::RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), ::Config::PlayerConfig::Request(),
        ::Config::LeagueConfig::Request(), ::Config::TeamConfig::Request(), ::Config::PackConfig::Request());
}

// The container builders take the bundle with its third and fourth documents swapped.
cache::TrackConfigs ContainerConfigs(const TrackBundle& config) { return config; }

std::shared_ptr<cache::RewardTrackData> Track(const std::string& rewardTrackId) {
    return cache::RewardManager::RewardTracks()->GetOrCreate(rewardTrackId);
}

// The presentation of an opened pack reads the pack, its cards and players
// into the caches: after a logout since `generation` it would fill the next
// user's caches with the old user's records.
bool ClearedSince(std::uint64_t generation) { return CacheManager::ClearAllGeneration() != generation; }

// Leaves out the ids that are not set and keeps the order and any duplicates: {"a", nullopt, "b"}
// gives {"a", "b"}. An id that is set but empty stays in.
std::vector<std::string> PresentIds(const std::vector<std::optional<std::string>>& ids) {
    std::vector<std::string> present;
    for (const std::optional<std::string>& id : ids) {
        if (id) present.push_back(*id);
    }
    return present;
}

}  // namespace

// The coroutines behind the requests. They take their arguments by value, since the documents the
// lambda got by reference may be gone once a body has suspended; a copy lives in the coroutine's
// own frame. AddPlayers is the exception with its card list, which belongs to the caller waiting
// for it. Being nested in RewardRequests, the struct can also call its private steps.
struct RewardRequests::Bodies {
    static Task<> GetMission(TrackCallback callback, TrackBundle config, std::string rewardTrackId) {
        const auto track = Track(rewardTrackId);
        cache::Read<records::RewardTrackDataContainer> building =
            track->GetRewardTrackDataContainerAsync(ContainerConfigs(config));
        std::pair<RequestStatus, records::RewardTrackDataContainer> built = co_await building;
        CallbackQueue::Enqueue(callback, GET_MISSION, std::move(built));
    }

    // Needs three reads in a row: the manager-level track, its container and the user's abort
    // terms. The first that fails answers its code and ends the request, so the callback gets the
    // complete container or an error, never a part.
    static Task<> GetManagerLevelTrack(ManagerLevelTrackCallback callback, TrackBundle config) {
        const auto tracks = MyTracks();
        cache::Read<cache::OwnedRewardTrackData::Track> finding = tracks->GetManagerLevelAsync(config);
        const std::pair<RequestStatus, cache::OwnedRewardTrackData::Track> track = co_await finding;
        if (!Check(track.first, callback, GET_MANAGER_LEVEL_TRACK)) co_return;
        // A successful read may still bring no track. Need then raises, which ends the body before
        // the null pointer is used.
        cache::Read<records::RewardTrackDataContainer> building =
            Need(track.second, "The manager-level track")->GetRewardTrackDataContainerAsync(ContainerConfigs(config));
        const std::pair<RequestStatus, records::RewardTrackDataContainer> container = co_await building;
        if (!Check(container.first, callback, GET_MANAGER_LEVEL_TRACK)) co_return;
        // The user is looked up after the two waits, not before: a sign-out may have come
        // meanwhile, and a missing user then raises here.
        const auto user = Need(user::UserManager::MyUser(), "The signed-in user");
        Task<std::pair<RequestStatus, user::RewardTrackAbortDataContainer>> reading =
            user->GetRewardTrackAbortDataContainerAsync(config);
        const std::pair<RequestStatus, user::RewardTrackAbortDataContainer> abort = co_await reading;
        if (!Check(abort.first, callback, GET_MANAGER_LEVEL_TRACK)) co_return;
        CallbackQueue::Enqueue(callback, GET_MANAGER_LEVEL_TRACK, RequestStatus::SUCCESS,
                               records::ManagerLevelTrackDataContainer(config, container.second, abort.second));
    }

    // Works on the tracks of the given team, so it serves the signed-in user and others alike. The
    // name comes in as an argument because three requests share this body, and it is a string of
    // its own, kept in the coroutine while it waits.
    static Task<> GetManagerLevelProgress(ProgressCallback callback, TrackBundle config, std::string teamId,
                                          std::string name) {
        const auto tracks = cache::RewardManager::OwnedRewardTracks()->GetOrCreate(teamId);
        cache::Read<cache::OwnedRewardTrackData::Track> finding = tracks->GetManagerLevelAsync(config);
        const std::pair<RequestStatus, cache::OwnedRewardTrackData::Track> track = co_await finding;
        if (!Check(track.first, callback, name)) co_return;
        cache::Read<progress::ManagerLevelProgressDataContainer> measuring =
            Need(track.second, "The manager-level track")->GetManagerLevelProgressDataContainerAsync(config);
        std::pair<RequestStatus, progress::ManagerLevelProgressDataContainer> progress = co_await measuring;
        CallbackQueue::Enqueue(callback, name, std::move(progress));
    }

    static void RunManagerLevelProgress(std::string teamId, ProgressCallback callback, std::string_view name,
                                        bool isDiscrete) {
        // The body takes a copy of the callback and has to be built before the next statement
        // moves the original into the runner; the other way round it would capture a moved-from
        // callback. The requests further down keep the same order.
        auto body = [callback, teamId = std::move(teamId), name = std::string(name)](const TrackBundle& config) {
            return GetManagerLevelProgress(callback, config, teamId, name);
        };
        detail::Run(std::move(callback), name, isDiscrete, detail::FetchTrackBundle(), std::move(body));
    }

    static cache::Read<cache::OwnedRewardTrackData::ActivationSets> CurrentMissions(const TrackBundle& config) {
        return MyTracks()->GetManyRewardTrackDataContainersAsync(ContainerConfigs(config), true, false);
    }

    static Task<> GetCurrentMissions(MissionsCallback callback, TrackBundle config) {
        cache::Read<cache::OwnedRewardTrackData::ActivationSets> reading = CurrentMissions(config);
        std::pair<RequestStatus, cache::OwnedRewardTrackData::ActivationSets> sets = co_await reading;
        // A failed status is passed on as it came. When the read gave no sets, the callback still
        // gets a list, an empty one.
        CallbackQueue::Enqueue(callback, GET_CURRENT_MISSIONS, std::move(sets.first),
                               sets.second.value_or(ActivationSets{}));
    }

    // A flag of the current missions.
    static Task<> GetMissionFlag(BoolCallback callback, TrackBundle config, std::string name,
                                 bool (*flag)(const ActivationSets&)) {
        cache::Read<cache::OwnedRewardTrackData::ActivationSets> reading = CurrentMissions(config);
        const std::pair<RequestStatus, cache::OwnedRewardTrackData::ActivationSets> sets = co_await reading;
        if (!Check(sets.first, callback, name)) co_return;
        // The flag is worked out only from a successful read. If that read holds no sets, the flag
        // gets an empty list, for which AnyRewardAvailable says false and NoOnboardingSet says
        // true.
        CallbackQueue::Enqueue(callback, name, RequestStatus::SUCCESS, flag(sets.second.value_or(ActivationSets{})));
    }
    // Looks through the tracks, set by set, until the first one with a reward to claim. A set that
    // comes without its tracks is passed over and does not end the search.
    static bool AnyRewardAvailable(const ActivationSets& sets) {
        for (const records::RewardTrackActivationSetDataContainer& set : sets) {
            if (!set.RewardTracks()) continue;
            for (const records::RewardTrackDataContainer& track : *set.RewardTracks()) {
                if (track.State() == records::RewardState::REWARD_AVAILABLE) return true;
            }
        }
        return false;
    }
    // A set of the type ONBOARDING among the current missions counts as unfinished onboarding,
    // whatever the state of its tracks. An empty list has none and counts as completed.
    static bool NoOnboardingSet(const ActivationSets& sets) {
        for (const records::RewardTrackActivationSetDataContainer& set : sets) {
            if (set.ActivationSetType() == records::RewardTrackActivationSetDataContainer::SetType::ONBOARDING) return false;
        }
        return true;
    }

    static Task<> ClaimSpecificReward(ContentCallback callback, ContentConfigs config,
                                      records::ClaimReferenceDataContainer claimReference) {
        // Noted first: the claim stores its answer only through the guard, and
        // nothing here may fill the caches after a logout either.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<std::pair<RequestStatus, std::shared_ptr<cache::RewardClaimResponse>>> claiming =
            TryClaimSpecificRewardInRewardTrack(std::move(claimReference));
        const std::pair<RequestStatus, std::shared_ptr<cache::RewardClaimResponse>> claim = co_await claiming;
        // Checked ahead of the generation, so a refused claim reports its own code even after a
        // logout.
        if (!Check(claim.first, callback, CLAIM_SPECIFIC_REWARD)) co_return;
        // If the generation was 4 when noted and is 5 now, the caches were cleared while the claim
        // was under way. The claim itself succeeded, so its status is kept, but the content is
        // left empty. The return also stands before the tutorial event, which would otherwise
        // reach the next user.
        if (ClearedSince(generation)) {
            CallbackQueue::Enqueue(callback, CLAIM_SPECIFIC_REWARD, claim.first, records::RewardContentDataContainer());
            co_return;
        }
        // Raised before the presentation, because that may wait for the pack, its cards and its
        // players, and may fail; neither holds back the refresh for a club that has already
        // changed.
        if (claim.second && claim.second->UpdatedClub) events::SubscribableEventManager::OnTutorialRefresh().TriggerEvent();
        Task<Content> presenting = GetRewardContent(std::move(config), claim.second);
        Content content = co_await presenting;
        CallbackQueue::Enqueue(callback, CLAIM_SPECIFIC_REWARD, std::move(content));
    }

    static Task<> RedeemPromoCode(ContentCallback callback, ContentConfigs config, std::string promoCode) {
        using Answer = std::pair<RequestStatus, std::shared_ptr<::Message::Services::GameAccount::PromoCodeResponse>>;
        std::optional<std::string> me;
        if (!Validator::IsLoggedIn(me, callback, REDEEM_PROMO_CODE)) co_return;
        auto request = std::make_shared<::Message::Services::GameAccount::PromoCodeRequest>();
        request->UserId = std::move(me);
        request->PromoCode = std::string(platform::text::TrimUnicodeWhiteSpace(promoCode));
        // Nothing waits between the sign-in check and this line, so the user id in the request and
        // the noted generation belong to the same session.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Answer> sending = network::routing::GameAccountRouting::Default()->RedeemPromoCode(request)->SendUnwrapAsync();
        const Answer answer = co_await sending;
        if (!Check(answer.first, callback, REDEEM_PROMO_CODE)) co_return;
        if (answer.second && answer.second->OpenedPack) {
            // The guard stands in this branch alone: showing an opened pack reads into the caches,
            // while the branch below wraps an id and reads nothing.
            if (ClearedSince(generation)) {
                CallbackQueue::Enqueue(callback, REDEEM_PROMO_CODE, answer.first, records::RewardContentDataContainer());
                co_return;
            }
            Task<Content> presenting = GetRewardContent(std::move(config), PackOpen(answer.second->OpenedPack));
            Content content = co_await presenting;
            CallbackQueue::Enqueue(callback, REDEEM_PROMO_CODE, std::move(content));
            co_return;
        }
        // Nothing was opened, so the content is made from the id of the given pack. A missing
        // answer or a missing id becomes an empty string.
        std::string packId = answer.second ? answer.second->InventoryPackId.value_or(std::string()) : std::string();
        CallbackQueue::Enqueue(callback, REDEEM_PROMO_CODE, RequestStatus::SUCCESS,
                               records::RewardContentDataContainer(std::move(packId)));
    }

    static Task<> GetRewardByClaimReference(RewardCallback callback, TrackBundle config,
                                            records::ClaimReferenceDataContainer claimReference) {
        // The order of the checks decides the answer when several would fail: first the id with
        // 400, then the sign-in, then the read of the track, and at last the place inside it. A
        // signed-out look-up without an id therefore gets 400.
        const std::optional<std::string> rewardTrackId = claimReference.RewardTrackId();
        if (!Validator::ValidIdentifier(rewardTrackId, callback, RequestStatusCode::HttpBadRequest,
                                        GET_REWARD_BY_CLAIM_REFERENCE)) {
            co_return;
        }
        if (!Validator::IsLoggedIn(callback, GET_REWARD_BY_CLAIM_REFERENCE)) co_return;
        cache::Read<records::RewardTrackDataContainer> building =
            Track(*rewardTrackId)->GetRewardTrackDataContainerAsync(ContainerConfigs(config));
        const std::pair<RequestStatus, records::RewardTrackDataContainer> track = co_await building;
        if (!Check(track.first, callback, GET_REWARD_BY_CLAIM_REFERENCE)) co_return;
        records::RewardDataContainer reward;
        // TryGetReward fills the reward and says whether the reference points at one. On a track
        // of two levels the level index 2 does not, and the request ends with NotFound; the reward
        // is used only past this check.
        if (!Validator::Validate(track.second.TryGetReward(claimReference, reward), callback,
                                 RequestStatusCode::NotFound, GET_REWARD_BY_CLAIM_REFERENCE)) {
            co_return;
        }
        CallbackQueue::Enqueue(callback, GET_REWARD_BY_CLAIM_REFERENCE, RequestStatus::SUCCESS, std::move(reward));
    }

    static Task<> AbortRewardTrack(StatusCallback callback, std::string rewardTrackId,
                                   user::RewardTrackAbortDataContainer abortData) {
        // The terms are those the caller passed in and are not read again here, so the service is
        // asked for the free use or the price the caller had at hand.
        Task<RequestStatus> aborting = Track(rewardTrackId)->AbortTrack(abortData.HasFreeUse, abortData.CoinCost);
        RequestStatus status = co_await aborting;
        // The status goes out whole, so an amount the service sent along with a refusal reaches
        // the callback.
        CallbackQueue::Enqueue(callback, ABORT_REWARD_TRACK, std::move(status));
    }

    static Task<> GetAbortRewardTrackInfo(AbortCallback callback, cache::RewardTrackRecord config) {
        const auto user = Need(user::UserManager::MyUser(), "The signed-in user");
        Task<std::pair<RequestStatus, user::RewardTrackAbortDataContainer>> reading =
            user->GetRewardTrackAbortDataContainerAsync(std::move(config));
        std::pair<RequestStatus, user::RewardTrackAbortDataContainer> abort = co_await reading;
        CallbackQueue::Enqueue(callback, GET_ABORT_REWARD_TRACK_INFO, std::move(abort));
    }

    // The opened players' cards in order; the first failing player ends them.
    static Task<RequestStatus> AddPlayers(RequestStatus running, records::RewardContentDataContainer::CardList& cards,
                                          ContentConfigs config, player::data::PlayerManager::PlayerMap::EntryList players) {
        // A player joins the list after both reads have succeeded, so a failing one leaves no
        // half-built card. Of three players with the second failing, the first is shown, the
        // second is not, and the third is not read; the combined status tells of the failure.
        for (const auto& player : players) {
            cache::Read<player::containers::PlayerDataContainer> building =
                player->GetPlayerDataContainerAsync(player::containers::PlayerContainerConfigs(config));
            std::pair<RequestStatus, player::containers::PlayerDataContainer> record = co_await building;
            running = RequestStatus::Combine(std::array<RequestStatus, 2>{running, record.first});
            if (record.first.IsFail()) break;
            cache::Read<player::data::PlayerData::SkillMap> reading =
                player->GetSkills(player::containers::PlayerConfigs(config));
            const std::pair<RequestStatus, player::data::PlayerData::SkillMap> skills = co_await reading;
            running = RequestStatus::Combine(std::array<RequestStatus, 2>{running, skills.first});
            if (skills.first.IsFail()) break;
            cards.push_back(std::make_shared<inventory::PlayerCardDataContainer>(
                std::move(record.second),
                skills.second ? *skills.second : inventory::PlayerCardDataContainer::SkillMap{}));
        }
        co_return running;
    }

    // Builds the content in the order it is shown: the opened cards, cash, coins, then the
    // players. A failed read of the pack, of the cards or of the players as a whole drops
    // everything and answers the status; a single failing player in AddPlayers keeps what was
    // gathered.
    static Task<Content> PackOpenContent(ContentConfigs config, PackOpen response) {
        Task<inventory::CardPackData::ContainerRead> looking =
            inventory::InventoryRequests::CardPackInformation(config, response->Identifier.value_or(std::string()));
        inventory::CardPackData::ContainerRead pack = co_await looking;
        if (pack.first.IsFail()) co_return Content(pack.first, {});
        RequestStatus running = pack.first;
        records::RewardContentDataContainer::CardList cards;
        if (response->OpenedCards && !response->OpenedCards->empty()) {
            Task<std::pair<RequestStatus, inventory::InventoryRequests::CardList>> reading =
                inventory::InventoryRequests::CardInformation(
                    config, PresentIds(network::core::message_extensions::GetIds(*response->OpenedCards)));
            std::pair<RequestStatus, inventory::InventoryRequests::CardList> opened = co_await reading;
            if (opened.first.IsFail()) co_return Content(opened.first, {});
            cards = std::move(opened.second);
        }
        // A zero amount gets no card: 500 cash and 0 coins add one card, 0 and 0 none.
        if (response->AddedCash != 0) {
            cards.push_back(std::make_shared<inventory::CurrencyCardDataContainer>(inventory::GameCurrencyType::CASH,
                                                                                   response->AddedCash));
        }
        if (response->AddedCoins != 0) {
            cards.push_back(std::make_shared<inventory::CurrencyCardDataContainer>(inventory::GameCurrencyType::COIN,
                                                                                   response->AddedCoins));
        }
        if (response->OpenedPlayers && !response->OpenedPlayers->empty()) {
            Task<player::data::PlayerManager::PlayerMap::ManyResult> fetching =
                player::data::PlayerManager::Players()->GetOrCreateManyImmediatelyAsync(PresentIds(*response->OpenedPlayers));
            player::data::PlayerManager::PlayerMap::ManyResult fetched = co_await fetching;
            if (std::get<0>(fetched).IsFail()) co_return Content(std::get<0>(fetched), {});
            // AddPlayers writes into the local list by reference, so it is awaited at once, before
            // the list is moved into the content.
            Task<RequestStatus> adding = AddPlayers(running, cards, config, std::move(std::get<1>(fetched)));
            running = co_await adding;
        }
        co_return Content(std::move(running), records::RewardContentDataContainer(std::move(pack.second), std::move(cards)));
    }
};

// ---- the private steps ----

Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::RewardTrack::RewardClaimResponse>>>
RewardRequests::TryClaimSpecificRewardInRewardTrack(records::ClaimReferenceDataContainer claimReference) {
    const auto track = Track(claimReference.RewardTrackId());
    return track->ClaimReward(std::move(claimReference));
}

Task<RewardRequests::Content> RewardRequests::GetRewardContent(ContentConfigs config, ClaimResponse response) {
    // The pack is asked for before the spin, so an answer with both shows the pack. With neither,
    // or without an answer, the content is empty and the status SUCCESS. The last two cases are
    // finished tasks, with nothing to wait for.
    if (response && response->OpenedPack) return GetRewardContent(std::move(config), PackOpen(response->OpenedPack));
    if (response && response->Spin) {
        return Task<Content>::FromResult(Content(RequestStatus::SUCCESS, records::RewardContentDataContainer(*response->Spin)));
    }
    return Task<Content>::FromResult(Content(RequestStatus::SUCCESS, records::RewardContentDataContainer()));
}

Task<RewardRequests::Content> RewardRequests::GetRewardContent(ContentConfigs config, PackOpen response) {
    // This is a plain function, so a null answer raises at the call itself, not when the task is
    // awaited; both callers have tested the pointer before.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    return Bodies::PackOpenContent(std::move(config), std::move(response));
}

// ---- the requests ----

void RewardRequests::RequestGetMission(std::string rewardTrackId, TrackCallback callback) {
    auto body = [callback, rewardTrackId = std::move(rewardTrackId)](const TrackBundle& config) {
        return Bodies::GetMission(callback, config, rewardTrackId);
    };
    detail::Run(std::move(callback), GET_MISSION, false, detail::FetchTrackBundle(), std::move(body));
}

void RewardRequests::RequestGetManagerLevelTrack(ManagerLevelTrackCallback callback) {
    auto body = [callback](const TrackBundle& config) { return Bodies::GetManagerLevelTrack(callback, config); };
    detail::Run(std::move(callback), GET_MANAGER_LEVEL_TRACK, false, detail::FetchTrackBundle(), std::move(body));
}

// RequestUtils::My supplies the signed-in user's id, which serves as the team id from here on.
void RewardRequests::RequestGetMyManagerLevelProgress(ProgressCallback callback) {
    RequestUtils::My(
        [](std::string me, ProgressCallback signedIn) {
            Bodies::RunManagerLevelProgress(std::move(me), std::move(signedIn), GET_MY_MANAGER_LEVEL_PROGRESS, false);
        },
        std::move(callback));
}

// The same progress under another name and with the discrete flag set; the names keep the answers
// of the two requests apart on the queue.
void RewardRequests::RequestGetMyManagerLevelProgressAsync(ProgressCallback callback) {
    RequestUtils::My(
        [](std::string me, ProgressCallback signedIn) {
            Bodies::RunManagerLevelProgress(std::move(me), std::move(signedIn), GET_MY_MANAGER_LEVEL_PROGRESS_ASYNC, true);
        },
        std::move(callback));
}

void RewardRequests::RequestGetManagerLevelProgress(std::string teamId, ProgressCallback callback) {
    Bodies::RunManagerLevelProgress(std::move(teamId), std::move(callback), GET_MANAGER_LEVEL_PROGRESS, false);
}

void RewardRequests::RequestGetCurrentMissions(MissionsCallback callback) {
    auto body = [callback](const TrackBundle& config) { return Bodies::GetCurrentMissions(callback, config); };
    detail::Run(std::move(callback), GET_CURRENT_MISSIONS, false, detail::FetchTrackBundle(), std::move(body));
}

void RewardRequests::RequestGetCurrentMissionRewardAvailable(BoolCallback callback) {
    auto body = [callback](const TrackBundle& config) {
        return Bodies::GetMissionFlag(callback, config, std::string(GET_MISSION_REWARD_AVAILABLE),
                                      &Bodies::AnyRewardAvailable);
    };
    detail::Run(std::move(callback), GET_MISSION_REWARD_AVAILABLE, false, detail::FetchTrackBundle(), std::move(body));
}

void RewardRequests::RequestGetIsOnboardingMissionsCompleted(BoolCallback callback) {
    auto body = [callback](const TrackBundle& config) {
        return Bodies::GetMissionFlag(callback, config, std::string(GET_ONBOARDING_COMPLETED), &Bodies::NoOnboardingSet);
    };
    detail::Run(std::move(callback), GET_ONBOARDING_COMPLETED, false, detail::FetchTrackBundle(), std::move(body));
}

void RewardRequests::RequestClaimFirstReward(std::string rewardTrackId, ContentCallback callback) {
    // Level 0, reward 0 of the track; the answer comes under the name of
    // RequestClaimSpecificReward.
    RequestClaimSpecificReward(records::ClaimReferenceDataContainer(std::move(rewardTrackId), 0, 0),
                               std::move(callback));
}

void RewardRequests::RequestClaimSpecificReward(records::ClaimReferenceDataContainer claimReference,
                                                ContentCallback callback) {
    auto body = [callback, claimReference = std::move(claimReference)](const ContentConfigs& config) {
        return Bodies::ClaimSpecificReward(callback, config, claimReference);
    };
    detail::Run(std::move(callback), CLAIM_SPECIFIC_REWARD, false, FetchContentBundle(), std::move(body));
}

void RewardRequests::RequestRedeemPromoCode(std::string promoCode, ContentCallback callback) {
    // Keeps the code as it was passed in; it is trimmed in the body, shortly before it is sent.
    auto body = [callback, promoCode = std::move(promoCode)](const ContentConfigs& config) {
        return Bodies::RedeemPromoCode(callback, config, promoCode);
    };
    detail::Run(std::move(callback), REDEEM_PROMO_CODE, false, FetchContentBundle(), std::move(body));
}

void RewardRequests::RequestGetRewardByClaimReference(records::ClaimReferenceDataContainer claimReference,
                                                      RewardCallback callback) {
    auto body = [callback, claimReference = std::move(claimReference)](const TrackBundle& config) {
        return Bodies::GetRewardByClaimReference(callback, config, claimReference);
    };
    detail::Run(std::move(callback), GET_REWARD_BY_CLAIM_REFERENCE, false, detail::FetchTrackBundle(),
                std::move(body));
}

void RewardRequests::RequestAbortRewardTrack(std::string rewardTrackId, user::RewardTrackAbortDataContainer abortData,
                                             StatusCallback callback) {
    // The abort needs nothing from the document, so that parameter has no name; the terms and the
    // track id come from the caller.
    auto body = [callback, rewardTrackId = std::move(rewardTrackId), abortData](const cache::RewardTrackRecord&) {
        return Bodies::AbortRewardTrack(callback, rewardTrackId, abortData);
    };
    detail::Run(std::move(callback), ABORT_REWARD_TRACK, false, detail::FetchRewardTrackDocument(), std::move(body));
}

void RewardRequests::RequestGetAbortRewardTrackInfo(AbortCallback callback) {
    detail::RunOnRewardTrackDocument(std::move(callback), GET_ABORT_REWARD_TRACK_INFO, &Bodies::GetAbortRewardTrackInfo);
}

}  // namespace client_data::rewards::requests
