/*
 * Answers the client's inventory requests: reading cards, packs, amounts and limits, using,
 * selling and merging cards, and opening packs. A public request packs its arguments and callback
 * into a body and gives it to runner::RunRequest, with a bundle of configs where the body needs
 * one. The body reads the shared caches through InventoryManager or calls the inventory service,
 * then queues its answer on CallbackQueue. Expected failures are queued through Validator and end
 * the body, while broken arguments or configs are thrown. Bodies that change caches after a
 * service call note the CacheManager clear generation before sending and store only if no clear
 * has happened since, so an answer arriving after a logout leaves the caches alone.
 */
#include "client_data/inventory/requests/inventory_requests.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/inventory/cache/inventory_item_routing.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/extensions/player_rules_extensions.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/club/facility_values.h"
#include "network/messages/inventory_item/card_use.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::inventory {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using player::data::PlayerManager;
using Aliases = team::aliases::TeamAliasCollectionData;
using R = InventoryRequests;
using ManagerPtr = std::shared_ptr<InventoryManager>;
using CardPtr = std::shared_ptr<CardData>;
using Getter = InventoryManager::Read<InventoryManager::CardList> (InventoryManager::*)() const;
namespace Messages = ::Message::Services::InventoryItem;

using CardConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::CardConfig>>;
using CardAndPlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::CardConfig>,
                                                      std::shared_ptr<const ::Config::PlayerConfig>>;
using ClubConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;
using PlayerConfigs = player::containers::PlayerConfigs;
using PackConfigs = CardPackData::Configs;

// These names label a request in the runner, the validator and the callback queue alike. A body
// and the public method that starts it must use the same constant, or one request would show up
// under two names.
constexpr std::string_view GET_CARD = "RequestGetCard";
constexpr std::string_view GET_ANY_CARD = "RequestGetAnyCard";
constexpr std::string_view GET_ENERGY_BOOSTERS = "RequestGetEnergyBoosters";
constexpr std::string_view GET_MORALE_BOOSTERS = "RequestGetMoraleBoosters";
constexpr std::string_view GET_HEALING_BOOSTERS = "RequestGetHealingBoosters";
constexpr std::string_view GET_MATCH_CARDS = "RequestGetMatchCards";
constexpr std::string_view GET_TRAINING_CARDS = "RequestGetTrainingCards";
constexpr std::string_view GET_ABILITY_ASSIGN_CARDS = "RequestGetAbilityAssignCards";
constexpr std::string_view GET_ABILITY_UPGRADE_CARDS = "RequestGetAbilityUpgradeCards";
constexpr std::string_view GET_DRAFT_CARDS = "RequestGetDraftCards";
constexpr std::string_view ENERGY_BOOSTER_AMOUNT = "RequestGetEnergyBoosterAmount";
constexpr std::string_view MORALE_BOOSTER_AMOUNT = "RequestGetMoraleBoosterAmount";
constexpr std::string_view HEALING_BOOSTER_AMOUNT = "RequestGetHealingBoosterAmount";
constexpr std::string_view MATCH_CARD_AMOUNT = "RequestGetMatchCardAmount";
constexpr std::string_view CARD_AMOUNT = "RequestGetCardAmount";
constexpr std::string_view BASIC_TRAINING_CARD = "RequestGetBasicTrainingCard";
constexpr std::string_view MATCH_CARD_EFFECT = "RequestGetMatchCardEffect";
constexpr std::string_view ONE_MATCH_CARD = "RequestGetOneMatchCardByTypeRarity";
constexpr std::string_view TEAM_BOOST_COST = "RequestGetTeamBoostCost";
constexpr std::string_view INVENTORY_LIMIT = "RequestGetInventoryLimit";
constexpr std::string_view OVERFLOW_ENABLED = "RequestGetInventoryOverflowEnabled";
constexpr std::string_view USE_PLAYER_BOOSTER = "RequestUsePlayerBooster";
constexpr std::string_view USE_TEAM_BOOST = "RequestUseTeamBoost";
constexpr std::string_view USE_SPECIAL_ABILITY_CARD = "RequestUseSpecialAbilityCard";
constexpr std::string_view GET_CARD_PACKS = "RequestGetCardPacks";
constexpr std::string_view GET_CARD_PACK_INFORMATION = "RequestGetCardPackInformation";
constexpr std::string_view OPEN_CARD_PACK = "RequestOpenCardPack";
constexpr std::string_view ITEM_SELL_VALUE = "RequestGetItemSellValue";
constexpr std::string_view SELL_ITEM = "RequestSellItem";
constexpr std::string_view MERGE_DRAFT_CARD = "RequestMergeDraftCard";
// Spelled like the public method it stands for, so that the label and the method name agree.
constexpr std::string_view INVALIDATE = "RequestInvalidateMyInventoryCashe";

// ---- the bundles, built in the calling thread ----

auto TranslationAndPlayer() {
    // The order of the arguments fixes which config is Value1 and which Value2 in the resulting
    // bundle, so it has to follow the bundle type that the bodies take.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request());
}
auto CardBundle() { return RequestFactory::Swizzle::Create(::Config::CardConfig::Request()); }
auto CardAndPlayer() {
    // RequestGetBasicTrainingCard reads the card config as Value1 and the player config as Value2;
    // swapping the two requests here would break it.
    return RequestFactory::Swizzle::Create(::Config::CardConfig::Request(), ::Config::PlayerConfig::Request());
}
auto ClubBundle() { return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request()); }
auto PackPresentation() {
    // One bundle serves the pack's own container and, in OpenCardPack, also the containers of the
    // cards and players that come out of the pack.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::TeamConfig::Request(), ::Config::PackConfig::Request());
}

// The signed-in user's manager; none (and 401 queued) before the first sign-in.
template <class... Args>
ManagerPtr Manager(const std::function<void(Args...)>& callback, std::string_view name) {
    // A null return means the callback already has its answer, so the calling body must end
    // without queueing another.
    ManagerPtr manager = InventoryManager::MyInventory();
    if (!Validator::Validate(manager != nullptr, callback, RequestStatusCode::HttpUnauthorized, name)) return nullptr;
    return manager;
}

// Throws instead of returning a status, so that the plain lambdas below can read config fields in
// one expression without a branch for a null config.
const ::Config::CardConfig& CardConfigOf(const std::shared_ptr<const ::Config::CardConfig>& config) {
    if (!config) throw platform::errors::MakeArgumentNullError("CardConfig");
    return *config;
}

// Only logs. The failure goes no further, and the caller goes on with whatever it has already
// collected. The count says how many records were asked for, not how many failed.
void LogComponentError(std::string_view component, std::size_t count, const RequestStatus& failure) {
    common::logging::Logger::LogWarning(
        "CardPackOpenInformation card component '{0}' failed to construct {1} datacontainers with code '{2}', "
        "ignoring this component in cards presentation",
        std::string(component), count, static_cast<int>(failure.Code()));
}

// Flattens a service array in which the array itself and each id may be absent. Order and
// duplicates are kept: {a, null, b} gives {a, b}, and a null array gives an empty list.
std::vector<std::string> PresentIds(const common::reflection::Array<std::optional<std::string>>& ids) {
    std::vector<std::string> present;
    if (!ids) return present;
    for (const std::optional<std::string>& id : *ids) {
        if (id) present.push_back(*id);
    }
    return present;
}

// ---- the bodies ----

Task<> GetCard(R::CardCallback callback, PlayerConfigs config, std::string guid) {
    // The arguments are taken by value, as in the other request bodies, because they must live in
    // the coroutine's frame across its awaits; the config reference handed to the starting lambda
    // need not last that long.
    const ManagerPtr manager = Manager(callback, GET_CARD);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, CardPtr>> reading = manager->GetCard(std::move(guid));
    const std::pair<RequestStatus, CardPtr> card = co_await reading;
    // The card pointer is used only after this check, so a failed lookup is answered with its own
    // status and nothing is built.
    if (!Validator::Validate(card.first, callback, GET_CARD)) co_return;
    Task<std::pair<RequestStatus, R::Card>> building = card.second->GetCardDataContainerAsync(std::move(config));
    std::pair<RequestStatus, R::Card> built = co_await building;
    // The pair goes to the callback as it is, so a container that could not be built is reported
    // with its own failing status.
    CallbackQueue::Enqueue(callback, GET_CARD, std::move(built));
}

// Unlike GetCard this asks the shared card map and not the user's manager, so it needs neither a
// sign-in nor ownership of the card. GetOrCreate makes a record for an id it does not know, hence
// the check that keeps an empty id out of the map.
Task<> GetAnyCard(R::CardCallback callback, PlayerConfigs config, std::string guid) {
    if (!Validator::Validate(!guid.empty(), callback, RequestStatusCode::HttpBadRequest, GET_ANY_CARD)) co_return;
    const CardPtr card = InventoryManager::Cards()->GetOrCreate(guid);
    Task<std::pair<RequestStatus, R::Card>> building = card->GetCardDataContainerAsync(std::move(config));
    std::pair<RequestStatus, R::Card> built = co_await building;
    CallbackQueue::Enqueue(callback, GET_ANY_CARD, std::move(built));
}

// Turns a member getter into a source that can be called later. The source holds the manager by
// shared pointer, so the manager outlives the read even if another one takes its place meanwhile.
// get() is needed because shared_ptr has no ->* operator. T::Sort decides the order of the
// resulting list.
template <class T>
InventoryManager::Read<std::vector<T>> Containers(ManagerPtr manager, PlayerConfigs config, Getter getter) {
    InventoryManager::CardSource source = [manager, getter] { return (manager.get()->*getter)(); };
    return InventoryManager::GetCardDataContainers<T>(std::move(config), std::move(source), &T::Sort);
}

// The shared body of the list requests. A failed read is not stopped here: its status is queued
// together with whatever list came with it.
template <class T>
Task<> GetList(R::ListCallback<T> callback, std::string_view name, PlayerConfigs config, Getter getter) {
    const ManagerPtr manager = Manager(callback, name);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, std::vector<T>>> reading = Containers<T>(manager, std::move(config), getter);
    std::pair<RequestStatus, std::vector<T>> list = co_await reading;
    CallbackQueue::Enqueue(callback, name, std::move(list));
}

template <class T>
void RunList(R::ListCallback<T> callback, std::string_view name, Getter getter) {
    // The body takes its own copy of the callback and must be built before the next statement,
    // which moves the original into the runner. Built the other way round, the body would hold an
    // empty callback.
    auto body = [callback, name, getter](const PlayerConfigs& config) {
        return GetList<T>(callback, name, config, getter);
    };
    runner::RunRequest(std::move(callback), name, TranslationAndPlayer(), std::move(body));
}

// Counts the cards a list getter returns without building containers. On a failed read the failing
// status is queued with the size of the list that came with it.
Task<> GetCount(R::IntCallback callback, std::string_view name, Getter getter) {
    const ManagerPtr manager = Manager(callback, name);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, InventoryManager::CardList>> reading = (manager.get()->*getter)();
    const std::pair<RequestStatus, InventoryManager::CardList> cards = co_await reading;
    CallbackQueue::Enqueue(callback, name, cards.first, static_cast<std::int32_t>(cards.second.size()));
}

void RunCount(R::IntCallback callback, std::string_view name, Getter getter) {
    // No config bundle is requested, since counting builds no container; the body therefore takes
    // no argument.
    auto body = [callback, name, getter] { return GetCount(callback, name, getter); };
    runner::RunRequest(std::move(callback), name, std::move(body));
}

// Takes the total from the manager itself instead of measuring one of the typed lists, which is
// why it does not go through GetCount.
Task<> GetCardAmount(R::IntCallback callback) {
    const ManagerPtr manager = Manager(callback, CARD_AMOUNT);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, std::size_t>> reading = manager->GetCardAmount();
    const std::pair<RequestStatus, std::size_t> amount = co_await reading;
    CallbackQueue::Enqueue(callback, CARD_AMOUNT, amount.first, static_cast<std::int32_t>(amount.second));
}

Task<> GetMatchCardEffect(R::EffectCallback callback, MatchCardType type, CardRarity rarity) {
    // Effects are kept per match card type, and the rarity only selects within that record. No
    // manager is asked for, so the effect can be read without a sign-in.
    const std::shared_ptr<MatchCardEffectData> effects = MatchCardEffectData::Map()->GetOrCreate(MatchCardEffectKey(type));
    Task<std::pair<RequestStatus, MatchCardEffectData::Container>> reading =
        effects->GetMatchCardEffectDataContainerAsync(rarity);
    std::pair<RequestStatus, MatchCardEffectData::Container> effect = co_await reading;
    CallbackQueue::Enqueue(callback, MATCH_CARD_EFFECT, std::move(effect));
}

// Builds the complete match card list and searches it, so the card found is the first match in
// MatchCardDataContainer's sort order, not in the order of the inventory.
Task<> GetOneMatchCard(R::CardCallback callback, PlayerConfigs config, MatchCardType type, CardRarity rarity) {
    const ManagerPtr manager = Manager(callback, ONE_MATCH_CARD);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, std::vector<MatchCardDataContainer>>> reading =
        Containers<MatchCardDataContainer>(manager, std::move(config), &InventoryManager::GetMatchCards);
    const std::pair<RequestStatus, std::vector<MatchCardDataContainer>> cards = co_await reading;
    // A failed read ends here with its own code, so that it is not mistaken for the not-found
    // answer further down.
    if (!Validator::Validate(cards.first, callback, ONE_MATCH_CARD)) co_return;
    for (const MatchCardDataContainer& card : cards.second) {
        // Both type and rarity have to agree: a search for a RARE GOLAZO passes over a COMMON one.
        // The match is copied into a shared container of its own, as the list ends with this body.
        if (card.GetMatchCardType() == type && card.Rarity() == rarity) {
            CallbackQueue::Enqueue(callback, ONE_MATCH_CARD, RequestStatus::SUCCESS,
                                   R::Card(std::make_shared<MatchCardDataContainer>(card)));
            co_return;
        }
    }
    // A miss is a miss whatever type the empty record carries.
    CallbackQueue::Enqueue(callback, ONE_MATCH_CARD, RequestStatus::FromCode(RequestStatusCode::NotFound),
                           R::Card(std::make_shared<MatchCardDataContainer>("", CardRarity::DEFAULT,
                                                                            MatchCardType::DEFAULT)));
}

Task<> GetTeamBoostCost(R::IntCallback callback, CardConfigs config, BoosterCardType resource) {
    // The cost is worked out by the player rules from the card config and the user's team; this
    // body only carries the pair to the callback.
    Task<std::pair<RequestStatus, std::int32_t>> reading = player::extensions::GetMyTeamBoostCost(std::move(config), resource);
    std::pair<RequestStatus, std::int32_t> cost = co_await reading;
    CallbackQueue::Enqueue(callback, TEAM_BOOST_COST, std::move(cost));
}

Task<> GetInventoryLimit(R::IntCallback callback, ClubConfigs config) {
    using Boardroom = club::ClubData::BoardroomFacility;
    const std::shared_ptr<club::ClubData> club = club::ClubManager::MyClub();
    // A user without a club is treated as a broken precondition and thrown, not answered through
    // Validator like a failed read of the facility below.
    if (!club) throw platform::errors::InvalidOperationError("No club is signed in");
    Task<std::pair<RequestStatus, Boardroom>> reading = club->GetBoardroomFacility();
    const std::pair<RequestStatus, Boardroom> boardroom = co_await reading;
    if (!Validator::Validate(boardroom.first, callback, INVENTORY_LIMIT)) co_return;
    // The limit depends on the user's boardroom as well as on the club config, so the facility has
    // to be read before it can be worked out.
    const std::uint32_t limit =
        ::Message::Services::Club::BoardroomFacilityDataExtensions::GetInventoryCardsMax(boardroom.second, config);
    CallbackQueue::Enqueue(callback, INVENTORY_LIMIT, RequestStatus::SUCCESS, static_cast<std::int32_t>(limit));
}

Task<> UsePlayerBooster(R::StatusCallback callback, BoosterCardType resource, std::string target) {
    // The getter is chosen before the manager is looked up, so a resource without boosters is
    // reported as such even when nobody is signed in.
    Getter getter = nullptr;
    switch (resource) {
        case BoosterCardType::ENERGY: getter = &InventoryManager::GetEnergyBoosters; break;
        case BoosterCardType::MORALE: getter = &InventoryManager::GetMoraleBoosters; break;
        case BoosterCardType::HEALING: getter = &InventoryManager::GetHealingBoosters; break;
        // Anything but the three resources above ends here, DEFAULT included, with the message
        // "Unexpected BoosterCardType value: DEFAULT!".
        default:
            throw platform::errors::ArgumentError(platform::text::Format(
                "Unexpected BoosterCardType value: {0}!",
                network::core::enums::EnumExtensions::MemberName(resource)));
    }
    const ManagerPtr manager = Manager(callback, USE_PLAYER_BOOSTER);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, InventoryManager::CardList>> reading = (manager.get()->*getter)();
    const std::pair<RequestStatus, InventoryManager::CardList> boosters = co_await reading;
    if (!Validator::Validate(boosters.first, callback, USE_PLAYER_BOOSTER)) co_return;
    // A list that was read well may still be empty. This must be ruled out before front() below,
    // which is undefined on an empty vector.
    if (!Validator::Validate(!boosters.second.empty(), callback, RequestStatusCode::NotFound, USE_PLAYER_BOOSTER)) {
        co_return;
    }
    // The front booster is the one spent. The service call and the cache change are left to the
    // card's own method, so this body has no generation check and just passes the status on.
    Task<RequestStatus> using_ = boosters.second.front()->UseTargetBoosterCard(std::move(target));
    const RequestStatus status = co_await using_;
    CallbackQueue::Enqueue(callback, USE_PLAYER_BOOSTER, status);
}

Task<> UseTeamBoost(R::StatusCallback callback, std::string me, BoosterCardType resource, bool singleCard) {
    using Answer = std::pair<RequestStatus, std::shared_ptr<Messages::TeamBoostResponse>>;
    auto request = std::make_shared<Messages::TeamBoostRequest>();
    request->Identifier = me;
    // The flag becomes a limit in the request: 1 for a single card, -1 otherwise.
    request->CardUseLimit = singleCard ? 1 : -1;
    request->Type = resource;
    // Read before sending. Taken after the await, it would already include a logout that happened
    // during the call, and the answer would be stored into the cleared caches.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<Answer> sending = detail::InventoryItemRouting()->BoostTeam(std::move(request))->SendUnwrapAsync();
    const Answer answer = co_await sending;
    if (!Validator::Validate(answer.first, callback, USE_TEAM_BOOST)) co_return;

    // The service decides which cards were spent, so the ids come from its answer. An answer
    // without a body counts as no cards used.
    const std::vector<std::string> used = answer.second ? PresentIds(answer.second->UsedCards) : std::vector<std::string>{};
    // An absent player list is replaced by an empty one, so the aliasing below is given a list in
    // either case.
    player::data::PlayerData::Players boosted =
        answer.second && answer.second->BoostedPlayers ? answer.second->BoostedPlayers
                                                       : std::make_shared<std::vector<std::shared_ptr<player::data::PlayerResponse>>>();
    // Names are replaced before the store, because the player map tells its listeners during the
    // store; aliasing afterwards would let them see the service's names first.
    Task<player::data::PlayerData::Players> aliasing =
        Aliases::PlayerData(team::data::TeamManager::Aliases(), boosted, Aliases::PlayerDataPlayerResponse);
    boosted = co_await aliasing;

    // Starts as true so that a store skipped after a logout is not taken for a failed removal and
    // logs no warning.
    bool removed = true;
    CacheManager::StoreUnlessClearedSince(generation, [&used, &boosted, &removed] {
        // If some used id is not in the card map, the cached inventory no longer matches what the
        // service spent, so the user's whole inventory cache is dropped instead of patched. With
        // e3 known and another id unknown, both count as not removed and the lists end up empty.
        removed = InventoryManager::Cards()->TryRemove(used);
        if (!removed) {
            if (const ManagerPtr manager = InventoryManager::MyInventory()) manager->ClearCache();
        }
        // The players are stored even when the removal failed, as their new values do not depend
        // on the card lists.
        if (boosted) PlayerManager::Players()->AddOrRefreshData(*boosted);
    });
    if (!removed) {
        common::logging::Logger::LogWarning("Could not remove {0} used cards from cache by ids, clearing my inventory cache",
                                            used.size());
    }
    // By now the service has carried out the boost, so the caller gets a success even if the store
    // was skipped or the removal failed.
    CallbackQueue::Enqueue(callback, USE_TEAM_BOOST, RequestStatus::SUCCESS);
}

Task<> UseSpecialAbilityCard(R::StatusCallback callback, std::string playerGUID, std::string cardGUID,
                             std::int32_t slotIndex) {
    using Answer = std::pair<RequestStatus, std::shared_ptr<player::data::PlayerResponse>>;
    // Must come before the cast to an unsigned type below, where -1 would turn into 4294967295 and
    // be sent as a slot.
    if (slotIndex < 0) {
        throw platform::errors::MakeArgumentOutOfRangeError("slotIndex", "A slot index is never negative");
    }
    auto request = std::make_shared<Messages::SpecialAbilityCardUseRequest>();
    request->Identifier = cardGUID;
    request->PlayerId = std::move(playerGUID);
    request->SlotIndex = static_cast<std::uint32_t>(slotIndex);
    // Noted before the request leaves, so that a clear during the call makes the store below a
    // no-op.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    // The aliasing is chained onto the request itself, so the player in the answer already carries
    // the aliases. UseTeamBoost cannot do this directly, because its players are nested inside a
    // larger response.
    Task<Answer> sending = Aliases::PlayerDataPlayerResponseThen(
                               team::data::TeamManager::Aliases(),
                               detail::InventoryItemRouting()->UseSpecialAbilityCard(std::move(request)))
                               ->SendUnwrapAsync();
    const Answer answer = co_await sending;
    if (!Validator::Validate(answer.first, callback, USE_SPECIAL_ABILITY_CARD)) co_return;
    // The answer holds only the player, so the used card is removed by the id from the request;
    // this is why cardGUID was copied into the request above and not moved. Both changes share one
    // store, so a clear during the call skips them together.
    CacheManager::StoreUnlessClearedSince(generation, [&answer, &cardGUID] {
        if (answer.second) PlayerManager::Players()->AddOrRefreshData(answer.second);
        InventoryManager::Cards()->TryRemove(std::vector<std::string>{cardGUID});
    });
    CallbackQueue::Enqueue(callback, USE_SPECIAL_ABILITY_CARD, answer.first);
}

Task<> GetCardPacks(R::ListCallback<CardPackDataContainer> callback, PackConfigs config) {
    const ManagerPtr manager = Manager(callback, GET_CARD_PACKS);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, InventoryManager::PackList>> reading = manager->GetPacks();
    const std::pair<RequestStatus, InventoryManager::PackList> packs = co_await reading;
    // Starts with the status of the pack list and gathers that of each container. If the list
    // itself failed, the loop is skipped and the failure goes out with an empty list.
    RequestStatus status = packs.first;
    std::vector<CardPackDataContainer> containers;
    if (packs.first.IsSuccess()) {
        for (const std::shared_ptr<CardPackData>& pack : packs.second) {
            // The config is passed as a copy on each round, since the next pack needs it again.
            Task<CardPackData::ContainerRead> building = pack->GetCardPackDataContainerAsync(config, false);
            CardPackData::ContainerRead built = co_await building;
            // One failing pack ends the request, but the containers built so far go along with the
            // failure: if the third of five fails, the callback gets two containers and the
            // third's status.
            if (built.first.IsFail()) {
                CallbackQueue::Enqueue(callback, GET_CARD_PACKS, built.first, std::move(containers));
                co_return;
            }
            status = status + built.first;
            containers.push_back(std::move(built.second));
        }
    }
    CallbackQueue::Enqueue(callback, GET_CARD_PACKS, status, std::move(containers));
}

// Uses the same builder that OpenCardPack starts with, so the pack details shown before opening
// and those returned with the opening come from one path.
Task<> GetCardPackInformation(R::PackCallback callback, PackConfigs config, std::string packGUID) {
    Task<CardPackData::ContainerRead> building = R::CardPackInformation(std::move(config), std::move(packGUID));
    CardPackData::ContainerRead built = co_await building;
    CallbackQueue::Enqueue(callback, GET_CARD_PACK_INFORMATION, std::move(built));
}

Task<> OpenCardPack(R::OpenCallback callback, PackConfigs config, std::string packGUID) {
    using Answer = std::pair<RequestStatus, std::shared_ptr<Messages::PackOpenResponse>>;
    // The pack's details are read before it is opened. If they cannot be read, the request ends
    // while the pack is still unopened, and afterwards the pack's record leaves the cache.
    Task<CardPackData::ContainerRead> building = R::CardPackInformation(config, packGUID);
    const CardPackData::ContainerRead pack = co_await building;
    if (!Validator::Validate(pack.first, callback, OPEN_CARD_PACK)) co_return;

    // This one generation guards both stores below, so a clear at any point from here on stops
    // whichever has not run yet.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<Answer> sending = detail::InventoryItemRouting()->OpenPack(packGUID)->SendUnwrapAsync();
    const Answer answer = co_await sending;
    if (!Validator::Validate(answer.first, callback, OPEN_CARD_PACK)) co_return;

    // Removes the opened pack from the cache. The result tells whether the store ran at all, not
    // whether the pack was found.
    const bool stored = CacheManager::StoreUnlessClearedSince(
        generation, [&packGUID] { InventoryManager::CardPacks()->TryRemove(std::vector<std::string>{packGUID}); });
    // After a clear the caller still learns that the opening succeeded, through the status, but
    // gets an empty card list and an empty pack container.
    if (!stored) {
        // A logout's clear since: the presentation would fill the caches again.
        CallbackQueue::Enqueue(callback, OPEN_CARD_PACK, pack.first, R::CardList{}, CardPackDataContainer{});
        co_return;
    }
    // Fetches and builds what came out of the pack. It only runs once the removal is stored, since
    // it fills the card and player maps itself.
    Task<std::pair<RequestStatus, R::CardList>> presenting = R::CardPackOpenInformation(config, answer.second);
    std::pair<RequestStatus, R::CardList> presentation = co_await presenting;

    // Players from the pack change the user's squad, so the team's player list is refetched; a
    // pack without players leaves that list as it is.
    if (answer.second && answer.second->OpenedPlayers && !answer.second->OpenedPlayers->empty()) {
        // The generation is checked a second time because the presentation above awaited, and a
        // logout may have happened during that wait.
        CacheManager::StoreUnlessClearedSince(generation, [] {
            if (const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam()) {
                team->Players()->RefreshCache();
            }
        });
    }
    // The status is that of reading the pack's details. Parts of the presentation that could not
    // be built are logged and left out, and do not turn the opening into a failure.
    CallbackQueue::Enqueue(callback, OPEN_CARD_PACK, pack.first, std::move(presentation.second), pack.second);
}

Task<> SellItem(R::TextCallback callback, PlayerConfigs config, std::string guid, std::int32_t amount) {
    using Stack = std::pair<RequestStatus, InventoryManager::CardList>;
    using Answer = std::pair<RequestStatus, std::shared_ptr<::network::core::message::NetworkDatabaseResponse>>;
    // Checked first, before any read. It also keeps a negative amount away from the cast to size_t
    // below, where -1 would become a huge number.
    if (!Validator::Validate(amount >= 1, callback, RequestStatusCode::HttpBadRequest, SELL_ITEM)) co_return;
    const ManagerPtr manager = Manager(callback, SELL_ITEM);
    if (!manager) co_return;
    Task<std::pair<RequestStatus, CardPtr>> reading = manager->GetCard(std::move(guid));
    const std::pair<RequestStatus, CardPtr> card = co_await reading;
    if (!Validator::Validate(card.first, callback, SELL_ITEM)) co_return;
    // The stack is the set of owned cards that match the given one, so any card of the stack leads
    // to the same sale.
    Task<Stack> matching = manager->GetMatchingCards(config, card.second);
    const Stack stack = co_await matching;
    if (!Validator::Validate(stack.first, callback, SELL_ITEM)) co_return;
    // Selling more than the stack holds fails as a whole and is not cut down to what is there: 4
    // asked of 3 sells none. The check also keeps the index in the loop below in range.
    if (!Validator::Validate(stack.second.size() >= static_cast<std::size_t>(amount), callback, RequestStatusCode::Fail,
                             SELL_ITEM)) {
        co_return;
    }
    auto ids = std::make_shared<std::vector<std::optional<std::string>>>();
    // Ids are taken from the front of the stack, so the card named by the caller may not be among
    // them. With {g1, g2, g3}, a request through g3 for 2 sells g1 and g2.
    for (std::int32_t i = 0; i < amount; ++i) ids->push_back(stack.second[static_cast<std::size_t>(i)]->GetIdentifier());

    // Taken after the reads and just before the sale, so it covers the time in which the sale is
    // under way.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<Answer> selling = detail::InventoryItemRouting()->SellCard(std::move(ids))->SendUnwrapAsync();
    const Answer sold = co_await selling;
    // The service's own code is not passed on (a refusal of too many ids included).
    if (!Validator::Validate(sold.first.IsSuccess(), callback, RequestStatusCode::Fail, SELL_ITEM)) co_return;

    // The owned list is refetched as a whole; the sold cards are not removed one by one.
    const bool refreshed =
        CacheManager::StoreUnlessClearedSince(generation, [&manager] { manager->RefreshCache(); });
    if (!refreshed) {
        // With the caches cleared there is no stack left to look at, so the sale's outcome goes
        // out with an empty id and nothing is fetched.
        CallbackQueue::Enqueue(callback, SELL_ITEM, sold.first + card.first + stack.first, std::string());
        co_return;
    }
    // The card from the first lookup serves as the pattern for the match, and it is still held
    // here even if it was among those sold. This read sees the refreshed list, so it has to follow
    // RefreshCache.
    Task<Stack> rematching = manager->GetMatchingCards(std::move(config), card.second);
    const Stack left = co_await rematching;
    std::string remaining;
    // Gives the caller a card to go on showing for this stack. The text stays empty when the stack
    // is sold out or could not be read.
    if (!left.second.empty()) remaining = left.second.front()->GetIdentifier().value_or(std::string());
    // All four statuses are combined, so a sale that went through but whose stack could not be
    // read again is reported with the read's failure, for example 502.
    CallbackQueue::Enqueue(callback, SELL_ITEM, sold.first + card.first + stack.first + left.first,
                           std::move(remaining));
}

Task<> MergeDraftCard(R::StatusCallback callback, std::string me, std::string cardGUID) {
    using Answer = std::pair<RequestStatus, std::shared_ptr<Messages::CardResponse>>;
    auto request = std::make_shared<Messages::DraftCardMergeRequest>();
    request->Identifier = std::move(cardGUID);
    request->UserId = std::move(me);
    // Noted before sending, like in the other changing requests, so that a clear during the merge
    // stops the refresh below.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<Answer> sending = detail::InventoryItemRouting()->MergeDraftCard(std::move(request))->SendUnwrapAsync();
    const Answer answer = co_await sending;
    if (!Validator::Validate(answer.first, callback, MERGE_DRAFT_CARD)) co_return;
    // The merged card reaches the caches through the refetched owned list.
    CacheManager::StoreUnlessClearedSince(generation, [] {
        // The manager is looked up again here, not kept from before the call, and may be null if
        // there is no signed-in user by then.
        if (const ManagerPtr manager = InventoryManager::MyInventory()) manager->RefreshCache();
    });
    // The merge itself is done at this point, so the answer is a success whether or not the
    // refresh ran.
    CallbackQueue::Enqueue(callback, MERGE_DRAFT_CARD, RequestStatus::SUCCESS);
}

// Needs no manager: the pack comes from the shared pack map by id. The local pointer keeps the
// pack alive while its container is being built.
Task<std::pair<RequestStatus, CardPackDataContainer>> PackInformation(PackConfigs configs, std::string packGUID) {
    const std::shared_ptr<CardPackData> pack = InventoryManager::CardPacks()->GetOrCreateImmediately(packGUID);
    Task<CardPackData::ContainerRead> building = pack->GetCardPackDataContainerAsync(std::move(configs), false);
    co_return co_await building;
}

// Fetching and building fail differently. If the fetch fails, the whole result is that failure
// with no cards; if a single card cannot be built, it is left out and the rest go on.
Task<std::pair<RequestStatus, R::CardList>> Cards(PlayerConfigs configs, std::vector<std::string> cardGUIDs) {
    using Result = std::pair<RequestStatus, R::CardList>;
    Task<InventoryManager::CardMap::ManyResult> fetching =
        InventoryManager::Cards()->GetOrCreateManyImmediatelyAsync(cardGUIDs);
    const InventoryManager::CardMap::ManyResult fetched = co_await fetching;
    if (std::get<0>(fetched).IsFail()) co_return Result(std::get<0>(fetched), {});
    R::CardList cards;
    for (const CardPtr& card : std::get<1>(fetched)) {
        Task<std::pair<RequestStatus, R::Card>> building = card->GetCardDataContainerAsync(configs);
        const std::pair<RequestStatus, R::Card> built = co_await building;
        // The result may therefore be shorter than the id list and still be a success: three ids
        // with one card that cannot be built give two cards.
        if (built.first.IsSuccess() && built.second) cards.push_back(built.second);
    }
    co_return Result(RequestStatus::SUCCESS, std::move(cards));
}

// The opened players' cards in order, up to the first that cannot be built.
Task<> AddPlayers(R::CardList& presentation, player::containers::PlayerContainerConfigs configs,
                  std::vector<std::string> playerIds) {
    // All players are fetched in one call before any is built, so a failed fetch adds none and is
    // logged once with the number of ids.
    Task<PlayerManager::PlayerMap::ManyResult> fetching =
        PlayerManager::Players()->GetOrCreateManyImmediatelyAsync(playerIds);
    const PlayerManager::PlayerMap::ManyResult fetched = co_await fetching;
    if (std::get<0>(fetched).IsFail()) {
        LogComponentError("Players", playerIds.size(), std::get<0>(fetched));
        co_return;
    }
    for (const std::shared_ptr<player::data::PlayerData>& player : std::get<1>(fetched)) {
        Task<std::pair<RequestStatus, player::containers::PlayerDataContainer>> building =
            player->GetPlayerDataContainerAsync(configs);
        std::pair<RequestStatus, player::containers::PlayerDataContainer> record = co_await building;
        // Stopping here keeps the players already added. If the second of three fails, the first
        // stays in the presentation and the third is not tried.
        if (record.first.IsFail()) {
            LogComponentError("Player DC", 1, record.first);
            co_return;
        }
        // Skills are a separate read from the player's record, and both must succeed before a card
        // is added, so no half-filled player card gets into the list.
        Task<std::pair<RequestStatus, player::data::PlayerData::SkillMap>> reading = player->GetSkills(configs);
        std::pair<RequestStatus, player::data::PlayerData::SkillMap> skills = co_await reading;
        if (skills.first.IsFail()) {
            LogComponentError("Player Skills", 1, skills.first);
            co_return;
        }
        // A player without skills still shows, with none.
        PlayerCardDataContainer::SkillMap held = skills.second ? *skills.second : PlayerCardDataContainer::SkillMap{};
        // The record and the skills are moved into the card, as neither is needed again in this
        // round.
        presentation.push_back(std::make_shared<PlayerCardDataContainer>(std::move(record.second), std::move(held)));
    }
}

// Collects everything a pack gave into one list, in a fixed order: cards, cash, coins, players.
// Each part is added on its own, so a part that fails is logged and the others still show.
Task<std::pair<RequestStatus, R::CardList>> OpenInformation(player::containers::PlayerContainerConfigs configs,
                                                            R::PackOpen packOpen) {
    R::CardList presentation;
    // No answer body means nothing to present, which counts as an empty success.
    if (!packOpen) co_return std::pair<RequestStatus, R::CardList>(RequestStatus::SUCCESS, std::move(presentation));
    if (packOpen->OpenedCards && !packOpen->OpenedCards->empty()) {
        std::vector<std::string> ids;
        for (const std::shared_ptr<Messages::CardResponse>& card : *packOpen->OpenedCards) {
            // Entries without a record or without an id cannot be fetched and are passed over.
            if (card && card->Identifier) ids.push_back(*card->Identifier);
        }
        Task<std::pair<RequestStatus, R::CardList>> building = Cards(configs, std::move(ids));
        std::pair<RequestStatus, R::CardList> cards = co_await building;
        if (cards.first.IsFail()) {
            // The logged count is the number of cards the service listed, which can be higher than
            // the number of ids that were fetched.
            LogComponentError("Cards", packOpen->OpenedCards->size(), cards.first);
        } else {
            presentation.insert(presentation.end(), cards.second.begin(), cards.second.end());
        }
    }
    // An amount of zero gives no card, so a pack without cash shows no empty cash entry. The coins
    // below follow the same rule.
    if (packOpen->AddedCash != 0) {
        presentation.push_back(std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::CASH, packOpen->AddedCash));
    }
    if (packOpen->AddedCoins != 0) {
        presentation.push_back(std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, packOpen->AddedCoins));
    }
    if (packOpen->OpenedPlayers && !packOpen->OpenedPlayers->empty()) {
        // AddPlayers appends through a reference to the local list. This works because the task is
        // awaited at once, so the list outlives it and is not touched meanwhile.
        Task<> adding = AddPlayers(presentation, configs, PresentIds(packOpen->OpenedPlayers));
        co_await adding;
    }
    // The status is a success even if parts were left out; OpenCardPack relies on this and passes
    // on only the list.
    co_return std::pair<RequestStatus, R::CardList>(RequestStatus::SUCCESS, std::move(presentation));
}

}  // namespace

// ---- cards ----

void InventoryRequests::RequestGetCard(std::string guid, CardCallback callback) {
    // Without a sign-in the request ends here, before any config is requested or the runner is
    // started.
    if (!Validator::IsLoggedIn(callback, GET_CARD)) return;
    auto body = [callback, guid = std::move(guid)](const PlayerConfigs& config) { return GetCard(callback, config, guid); };
    runner::RunRequest(std::move(callback), GET_CARD, TranslationAndPlayer(), std::move(body));
}

void InventoryRequests::RequestGetAnyCard(std::string guid, CardCallback callback) {
    // There is no sign-in check here, since the body reads the shared card map and not the user's
    // inventory.
    auto body = [callback, guid = std::move(guid)](const PlayerConfigs& config) {
        return GetAnyCard(callback, config, guid);
    };
    runner::RunRequest(std::move(callback), GET_ANY_CARD, TranslationAndPlayer(), std::move(body));
}

void InventoryRequests::RequestGetEnergyBoosters(ListCallback<EnergyBoosterDataContainer> callback) {
    // The container type is deduced from the callback, while the getter is named by hand. The two
    // must stand for the same kind of card in each of these list requests, as the containers are
    // built from what the getter returns.
    RunList(std::move(callback), GET_ENERGY_BOOSTERS, &InventoryManager::GetEnergyBoosters);
}
void InventoryRequests::RequestGetMoraleBoosters(ListCallback<MoraleBoosterDataContainer> callback) {
    RunList(std::move(callback), GET_MORALE_BOOSTERS, &InventoryManager::GetMoraleBoosters);
}
void InventoryRequests::RequestGetHealingBoosters(ListCallback<HealingBoosterDataContainer> callback) {
    RunList(std::move(callback), GET_HEALING_BOOSTERS, &InventoryManager::GetHealingBoosters);
}
void InventoryRequests::RequestGetMatchCards(ListCallback<MatchCardDataContainer> callback) {
    RunList(std::move(callback), GET_MATCH_CARDS, &InventoryManager::GetMatchCards);
}
void InventoryRequests::RequestGetTrainingCards(ListCallback<TrainingCardDataContainer> callback) {
    RunList(std::move(callback), GET_TRAINING_CARDS, &InventoryManager::GetTrainingCards);
}
void InventoryRequests::RequestGetAbilityAssignCards(ListCallback<SpecialAbilityAssignCardDataContainer> callback) {
    RunList(std::move(callback), GET_ABILITY_ASSIGN_CARDS, &InventoryManager::GetAbilityAssignCards);
}
void InventoryRequests::RequestGetAbilityUpgradeCards(ListCallback<SpecialAbilityUpgradeCardDataContainer> callback) {
    RunList(std::move(callback), GET_ABILITY_UPGRADE_CARDS, &InventoryManager::GetAbilityUpgradeCards);
}
void InventoryRequests::RequestGetDraftCards(ListCallback<DraftCardDataContainer> callback) {
    RunList(std::move(callback), GET_DRAFT_CARDS, &InventoryManager::GetDraftCards);
}

void InventoryRequests::RequestGetEnergyBoosterAmount(IntCallback callback) {
    // Each amount uses the same getter as its list request above, so both draw on the same set of
    // cards.
    RunCount(std::move(callback), ENERGY_BOOSTER_AMOUNT, &InventoryManager::GetEnergyBoosters);
}
void InventoryRequests::RequestGetMoraleBoosterAmount(IntCallback callback) {
    RunCount(std::move(callback), MORALE_BOOSTER_AMOUNT, &InventoryManager::GetMoraleBoosters);
}
void InventoryRequests::RequestGetHealingBoosterAmount(IntCallback callback) {
    RunCount(std::move(callback), HEALING_BOOSTER_AMOUNT, &InventoryManager::GetHealingBoosters);
}
void InventoryRequests::RequestGetMatchCardAmount(IntCallback callback) {
    RunCount(std::move(callback), MATCH_CARD_AMOUNT, &InventoryManager::GetMatchCards);
}
void InventoryRequests::RequestGetCardAmount(IntCallback callback) {
    auto body = [callback] { return GetCardAmount(callback); };
    runner::RunRequest(std::move(callback), CARD_AMOUNT, std::move(body));
}

void InventoryRequests::RequestGetBasicTrainingCard(CardCallback callback) {
    // A plain lambda and not a coroutine, because the card comes from the configs alone: nothing
    // is awaited, and neither the user's inventory nor a sign-in is needed.
    auto body = [callback](const CardAndPlayerConfigs& config) {
        const ::Config::CardConfig& cards = CardConfigOf(config.Value1());
        // CardConfigOf has ruled out a null config, but the training section inside it may still
        // be absent.
        if (!cards.TrainingCards) throw platform::errors::MakeArgumentNullError("CardConfig.TrainingCards");
        // The card is put together with a fixed COMMON rarity and BASIC type. If the config names
        // no basic card, its id is an empty string.
        Card card = std::make_shared<TrainingCardDataContainer>(
            ::Config::InventoryItemExtensions::PlayerConfigRecord(config.Value2()),
            cards.TrainingCards->BasicTrainingCard.value_or(std::string()), CardRarity::COMMON, TrainingCardType::BASIC);
        CallbackQueue::Enqueue(callback, BASIC_TRAINING_CARD, RequestStatus::SUCCESS, std::move(card));
    };
    runner::RunRequest(std::move(callback), BASIC_TRAINING_CARD, CardAndPlayer(), std::move(body));
}

void InventoryRequests::RequestGetMatchCardEffect(MatchCardType matchCardType, CardRarity cardRarity,
                                                  EffectCallback callback) {
    // Runs without a config bundle; the effect record in the shared map supplies the data for its
    // own container.
    auto body = [callback, matchCardType, cardRarity] { return GetMatchCardEffect(callback, matchCardType, cardRarity); };
    runner::RunRequest(std::move(callback), MATCH_CARD_EFFECT, std::move(body));
}

void InventoryRequests::RequestGetOneMatchCardByTypeRarity(MatchCardType matchCardType, CardRarity cardRarity,
                                                           CardCallback callback) {
    // Needs the same bundle as the match card list, because the body builds that list in full
    // before it searches.
    auto body = [callback, matchCardType, cardRarity](const PlayerConfigs& config) {
        return GetOneMatchCard(callback, config, matchCardType, cardRarity);
    };
    runner::RunRequest(std::move(callback), ONE_MATCH_CARD, TranslationAndPlayer(),
                       std::move(body));
}

void InventoryRequests::RequestGetTeamBoostCost(BoosterCardType resource, IntCallback callback) {
    // The card config is bundled because the cost is worked out from it together with the
    // resource.
    auto body = [callback, resource](const CardConfigs& config) { return GetTeamBoostCost(callback, config, resource); };
    runner::RunRequest(std::move(callback), TEAM_BOOST_COST, CardBundle(), std::move(body));
}

void InventoryRequests::RequestGetInventoryLimit(IntCallback callback) {
    auto body = [callback](const ClubConfigs& config) { return GetInventoryLimit(callback, config); };
    runner::RunRequest(std::move(callback), INVENTORY_LIMIT, ClubBundle(), std::move(body));
}

void InventoryRequests::RequestGetInventoryOverflowEnabled(BoolCallback callback) {
    // The flag is read straight from the card config, so the answer is the same for every user and
    // needs no sign-in.
    auto body = [callback](const CardConfigs& config) {
        CallbackQueue::Enqueue(callback, OVERFLOW_ENABLED, RequestStatus::SUCCESS,
                               CardConfigOf(config.Value1()).InventoryMaxOverflow);
    };
    runner::RunRequest(std::move(callback), OVERFLOW_ENABLED, CardBundle(), std::move(body));
}

// ---- card uses ----

void InventoryRequests::RequestUsePlayerBooster(BoosterCardType resource, std::string targetGUID,
                                                StatusCallback callback) {
    // The closure owns the target id and hands the body a copy, so the id no longer depends on the
    // caller's string.
    auto body = [callback, resource, targetGUID = std::move(targetGUID)] {
        return UsePlayerBooster(callback, resource, targetGUID);
    };
    runner::RunRequest(std::move(callback), USE_PLAYER_BOOSTER, std::move(body));
}

void InventoryRequests::RequestUseTeamBoost(BoosterCardType resource, bool singleCard, StatusCallback callback) {
    // IsLoggedIn fills in the user's id, so me may be dereferenced only after it has returned
    // true. The id is fixed at this moment and sent as the request's identifier, even if the user
    // changes before the body runs.
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, USE_TEAM_BOOST)) return;
    auto body = [callback, me = *me, resource, singleCard] { return UseTeamBoost(callback, me, resource, singleCard); };
    runner::RunRequest(std::move(callback), USE_TEAM_BOOST, std::move(body));
}

void InventoryRequests::RequestUseSpecialAbilityCard(std::string playerGUID, std::string cardGUID,
                                                     std::int32_t slotIndex, StatusCallback callback) {
    // The slot index is not checked here but in the body, so that a bad value is thrown inside the
    // runner and reaches the callback as a failure instead of the caller as an exception.
    auto body = [callback, playerGUID = std::move(playerGUID), cardGUID = std::move(cardGUID), slotIndex] {
        return UseSpecialAbilityCard(callback, playerGUID, cardGUID, slotIndex);
    };
    runner::RunRequest(std::move(callback), USE_SPECIAL_ABILITY_CARD, std::move(body));
}

// ---- packs ----

void InventoryRequests::RequestGetCardPacks(ListCallback<CardPackDataContainer> callback) {
    // Needs the five-part bundle although it only lists packs, since a container is built for each
    // of them.
    auto body = [callback](const PackConfigs& config) { return GetCardPacks(callback, config); };
    runner::RunRequest(std::move(callback), GET_CARD_PACKS, PackPresentation(), std::move(body));
}

void InventoryRequests::RequestGetCardPackInformation(std::string packGUID, PackCallback callback) {
    auto body = [callback, packGUID = std::move(packGUID)](const PackConfigs& config) {
        return GetCardPackInformation(callback, config, packGUID);
    };
    runner::RunRequest(std::move(callback), GET_CARD_PACK_INFORMATION, PackPresentation(),
                       std::move(body));
}

void InventoryRequests::RequestOpenCardPack(std::string packGUID, OpenCallback callback) {
    // The body uses the pack id three times, for the details, the opening and the removal from the
    // cache, so it gets a copy of its own.
    auto body = [callback, packGUID = std::move(packGUID)](const PackConfigs& config) {
        return OpenCardPack(callback, config, packGUID);
    };
    runner::RunRequest(std::move(callback), OPEN_CARD_PACK, PackPresentation(), std::move(body));
}

// ---- sale, merge, invalidation ----

void InventoryRequests::RequestGetItemSellValue(LongCallback callback) {
    // One value from the card config holds for every card, so the request takes neither a card nor
    // a rarity.
    auto body = [callback](const CardConfigs& config) {
        CallbackQueue::Enqueue(callback, ITEM_SELL_VALUE, RequestStatus::SUCCESS,
                               static_cast<std::int64_t>(CardConfigOf(config.Value1()).SellCashValue));
    };
    runner::RunRequest(std::move(callback), ITEM_SELL_VALUE, CardBundle(), std::move(body));
}

void InventoryRequests::RequestSellItem(std::string guid, std::int32_t amount, TextCallback callback) {
    // Bundled with the translation and player configs, which the body needs twice to find the
    // matching stack: before the sale and again after it.
    auto body = [callback, guid = std::move(guid), amount](const PlayerConfigs& config) {
        return SellItem(callback, config, guid, amount);
    };
    runner::RunRequest(std::move(callback), SELL_ITEM, TranslationAndPlayer(), std::move(body));
}

void InventoryRequests::RequestMergeDraftCard(std::string cardGUID, StatusCallback callback) {
    // The user's id is part of the merge request, so it is taken here, and the request ends at
    // once if nobody is signed in.
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, MERGE_DRAFT_CARD)) return;
    auto body = [callback, me = *me, cardGUID = std::move(cardGUID)] { return MergeDraftCard(callback, me, cardGUID); };
    runner::RunRequest(std::move(callback), MERGE_DRAFT_CARD, std::move(body));
}

void InventoryRequests::RequestInvalidateMyInventoryCashe(StatusCallback callback) {
    // Not a coroutine, since clearing awaits nothing and fetches nothing. The cards are fetched
    // again by the next request that reads them.
    auto body = [callback] {
        const ManagerPtr manager = Manager(callback, INVALIDATE);
        if (!manager) return;
        manager->ClearCache();
        CallbackQueue::Enqueue(callback, INVALIDATE, RequestStatus::SUCCESS);
    };
    runner::RunRequest(std::move(callback), INVALIDATE, std::move(body));
}

// ---- the builders ----

InventoryRequests::Built<CardPackDataContainer> InventoryRequests::CardPackInformation(CardPackData::Configs configs,
                                                                                       std::string packGUID) {
    // The three builders below start no runner and queue no callback. They return the status with
    // the value, so the awaiting code must check it itself and supply the configs.
    return PackInformation(std::move(configs), std::move(packGUID));
}

InventoryRequests::Built<InventoryRequests::CardList> InventoryRequests::CardInformation(
    player::containers::PlayerConfigs configs, std::vector<std::string> cardGUIDs) {
    // A success may hold fewer cards than ids were given, so the result must not be matched to the
    // ids by position.
    return Cards(std::move(configs), std::move(cardGUIDs));
}

InventoryRequests::Built<InventoryRequests::CardList> InventoryRequests::CardPackOpenInformation(
    player::containers::PlayerContainerConfigs configs, PackOpen packOpen) {
    return OpenInformation(std::move(configs), std::move(packOpen));
}

}  // namespace client_data::inventory
