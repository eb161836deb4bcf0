/*
 * Lists the match-card slots of the user's team, stores a chosen selection in them, or fills them
 * from the owned cards. Both storing requests take the team identifier and slot count from
 * ReadSlots, build one description per slot and hand the list to Send, which makes the call and
 * stores the answered team. The listing works apart from them, from two config documents, the team
 * record and the manager-level progress. A step that ends in a bad status has its callback
 * answered by the validator, so the coroutine just returns; a missing object throws instead.
 */
#include "client_data/match/requests/match_selection_requests.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/rewards/cache/manager_level_progress.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/config/team/generation.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/team/tactics.h"
#include "network/messages/team/team.h"
#include "network/routing/services/team_routing.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::match::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
namespace Team = ::Message::Services::Team;
using Descriptions = std::vector<std::shared_ptr<Team::MatchCardDescription>>;
using Kind = ::Enum::Services::InventoryItem::MatchCardType;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;

using SlotConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::RewardTrackConfig>,
                                             std::shared_ptr<const ::Config::TeamConfig>>;

// Each name tags the tracked task, the validator's answers and the queued callback of one request,
// so the three agree by sharing the constant.
constexpr std::string_view UNLOCKED_SLOTS = "RequestGetUnlockedMatchCardSlots";
constexpr std::string_view SET_SELECTIONS = "RequestSetMatchCardSelections";
constexpr std::string_view FILL_SELECTIONS = "RequestFillMatchCardSelections";

struct Slots {
    std::string team;
    // Counts the entries of DesiredMatchCards, empty ones included; it is also the length of the
    // list that gets sent.
    std::size_t unlocked = 0;
};

// Signed in, after the league document: the user's team and how many slots it
// has unlocked; none when a step failed and the callback was answered.
Task<std::optional<Slots>> ReadSlots(MatchSelectionRequests::StatusCallback callback, std::string_view name) {
    // Filled by IsLoggedIn; the dereferences below rely on its having returned true.
    std::optional<std::string> team;
    if (!Validator::IsLoggedIn(team, callback, name)) co_return std::nullopt;
    Task<::Config::LeagueConfig::Result> waiting = ::Config::LeagueConfig::Get();
    const auto [leagueStatus, league] = co_await waiting;
    // A league document that fails to load ends the request here, before the team is read.
    if (!Validator::Validate(leagueStatus, callback, name)) co_return std::nullopt;
    Task<std::pair<RequestStatus, std::size_t>> counting =
        team::data::TeamManager::Teams()->GetOrCreate(*team)->GetResponseFieldAsync(
            [](const std::shared_ptr<Team::TeamResponse>& response) -> std::size_t {
                // A missing response or list counts as zero slots rather than as a failure, so a
                // later selection of one card would be refused as too many.
                return response && response->DesiredMatchCards ? response->DesiredMatchCards->size() : 0;
            });
    const auto [countStatus, unlocked] = co_await counting;
    if (!Validator::Validate(countStatus, callback, name)) co_return std::nullopt;
    co_return Slots{*team, unlocked};
}

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle once the body is suspended at its first co_await.
Task<> UnlockedSlots(MatchSelectionRequests::SlotsCallback callback, SlotConfigs config) {
    const std::shared_ptr<team::data::TeamData> team = team::data::RequireMyTeam();
    Task<std::pair<RequestStatus, std::size_t>> counting =
        team->GetResponseFieldAsync([](const std::shared_ptr<Team::TeamResponse>& response) -> std::size_t {
            return response && response->DesiredMatchCards ? response->DesiredMatchCards->size() : 0;
        });
    const std::pair<RequestStatus, std::size_t> counted = co_await counting;
    if (!Validator::Validate(counted.first, callback, UNLOCKED_SLOTS)) co_return;
    const std::size_t unlocked = counted.second;

    Task<std::pair<RequestStatus, rewards::progress::ManagerLevelProgressDataContainer>> measuring =
        rewards::cache::GetMyManagerLevelProgressAsync(config);
    const std::pair<RequestStatus, rewards::progress::ManagerLevelProgressDataContainer> progress = co_await measuring;
    if (!Validator::Validate(progress.first, callback, UNLOCKED_SLOTS)) co_return;

    const auto& teamConfig = config.Value2();
    // The documents are checked only after both reads succeeded, so a failed read answers with its
    // own status before a gap in the documents can throw.
    if (!teamConfig || !teamConfig->Generation || !teamConfig->Generation->InitialUnlockedMatchCards) {
        throw platform::errors::MakeArgumentNullError("TeamConfig.Generation.InitialUnlockedMatchCards");
    }
    const auto& rewardTracks = config.Value1();
    if (!rewardTracks || !rewardTracks->Definitions) {
        throw platform::errors::MakeArgumentNullError("RewardTrackConfig.Definitions");
    }
    auto slots = std::make_shared<std::vector<rewards::progress::ManagerLevelUnlockDataContainer>>();
    // Only a capacity hint: two starting slots and two levels that add slots already make four
    // entries.
    slots->reserve(3);
    // The size before the append is the new entry's index, so the order of the calls decides what
    // is unlocked. With 3 unlocked, entries 0 to 2 are open and entry 3 is locked.
    const auto add = [&slots, &progress, unlocked](std::int32_t level) {
        slots->emplace_back(level, progress.second, slots->size() < unlocked);
    };
    // These go in first and so use up the unlocked count before any slot that comes from a manager
    // level.
    for (std::uint32_t i = 0; i < teamConfig->Generation->InitialUnlockedMatchCards->AdditionalMatchCardSlots; ++i) add(1);
    const ::Config::RewardTrackExtensions::Definition managerLevel = rewardTracks->Definitions->ManagerLevelTrack;
    std::int32_t level = 0;
    // Each pass searches on from the index after the last hit, which lists a level once however
    // many slots it adds and keeps the loop moving. Hits at indexes 4 and 9 are listed as levels 5
    // and 10.
    for (std::int32_t index = 0; ::Config::RewardTrackExtensions::TryGetMatchCardUnlockLevel(managerLevel, level, index);
         index = level + 1) {
        add(level + 1);
    }
    CallbackQueue::Enqueue(callback, UNLOCKED_SLOTS, RequestStatus::SUCCESS, std::move(slots));
}

// Every slot gets a description object of its own, so writing one leaves the others empty. A count
// of zero gives an empty list, not a null pointer.
std::shared_ptr<Descriptions> EmptySlots(std::size_t count) {
    auto descriptions = std::make_shared<Descriptions>();
    for (std::size_t i = 0; i < count; ++i) descriptions->push_back(std::make_shared<Team::MatchCardDescription>());
    return descriptions;
}

// Sends the selection and stores the answered team record, unless a logout
// came in between.
Task<> Send(MatchSelectionRequests::StatusCallback callback, std::string_view name, std::string team,
            std::shared_ptr<Descriptions> descriptions) {
    auto request = std::make_shared<Team::MatchCardSelectionSetRequest>();
    request->Identifier = std::move(team);
    request->CardData = std::move(descriptions);
    std::shared_ptr<network::routing::TeamRouting> routing = network::routing::TeamRouting::Default();
    // Thrown before anything is sent; the callback is not answered here.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the team service");
    // Taken before the call goes out. Read after the await, it would already include a clear that
    // happened meanwhile, and the former user's answer would pass as current.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<std::pair<RequestStatus, std::shared_ptr<Team::TeamResponse>>> sending =
        routing->SetMatchCardSelection(std::move(request))->SendUnwrapAsync();
    const auto [status, answer] = co_await sending;
    if (!Validator::Validate(status, callback, name)) co_return;
    // A successful status without a team record is still reported as success; only the storing is
    // skipped.
    if (answer) {
        // The init-capture gives the structured binding a name the lambda can capture. It holds a
        // reference, so the lambda has to run before this scope ends.
        CacheManager::StoreUnlessClearedSince(
            generation, [&answered = answer] { team::data::TeamManager::Teams()->AddOrRefreshData(answered); });
    }
    // Queued after the store, so a callback that reads the team finds the new record. It is queued
    // as well when the store was skipped.
    CallbackQueue::Enqueue(callback, name, status);
}

Task<> SetSelections(MatchSelectionRequests::StatusCallback callback, std::vector<MatchSelectionRequests::MatchCard> matchCards) {
    Task<std::optional<Slots>> reading = ReadSlots(callback, SET_SELECTIONS);
    const std::optional<Slots> slots = co_await reading;
    if (!slots) co_return;
    // This bound also protects the indexing below, since the list has exactly `unlocked` entries.
    // Three cards for three slots pass, four are refused.
    if (matchCards.size() > slots->unlocked) {
        common::logging::Logger::LogError("Can't set more cards ({0}) than currently unlocked ({1})", matchCards.size(),
                                          slots->unlocked);
        (void)Validator::Validate(false, callback, RequestStatusCode::HttpBadRequest, SET_SELECTIONS);
        co_return;
    }
    // The list covers all the slots, not just the chosen cards: two cards for three slots send a
    // third, empty description that clears the last slot.
    std::shared_ptr<Descriptions> descriptions = EmptySlots(slots->unlocked);
    for (std::size_t i = 0; i < matchCards.size(); ++i) {
        (*descriptions)[i]->CardType = matchCards[i].first;
        (*descriptions)[i]->CardRarity = matchCards[i].second;
    }
    Task<> sending = Send(callback, SET_SELECTIONS, slots->team, std::move(descriptions));
    co_await sending;
}

Task<> FillSelections(MatchSelectionRequests::StatusCallback callback) {
    Task<std::optional<Slots>> reading = ReadSlots(callback, FILL_SELECTIONS);
    const std::optional<Slots> slots = co_await reading;
    if (!slots) co_return;
    std::shared_ptr<inventory::InventoryManager> inventory = inventory::InventoryManager::MyInventory();
    // Reached only with a signed-in user and a known slot count; a missing inventory throws
    // instead of counting as owning no cards.
    if (!inventory) throw platform::errors::InvalidOperationError("Nobody's inventory is loaded");
    Task<std::pair<RequestStatus, inventory::InventoryManager::CardList>> owning = inventory->GetMatchCards();
    const auto [cardStatus, cards] = co_await owning;
    if (!Validator::Validate(cardStatus, callback, FILL_SELECTIONS)) co_return;

    // -1 stands for an absent kind or rarity, which sorts first.
    struct Owned {
        int kind = -1;
        int rarity = -1;
    };
    std::vector<Owned> owned;
    for (const auto& card : cards) {
        std::shared_ptr<::Message::Services::InventoryItem::CardResponse> response;
        Owned entry;
        // A null card, or one without a cached record, keeps -1 for both values.
        if (card && card->TryGetCachedResponse(response) && response) {
            entry.rarity = static_cast<int>(response->Rarity);
            if (response->Match) entry.kind = static_cast<int>(response->Match->MatchCardType);
        }
        owned.push_back(entry);
    }
    // Kind decides first and rarity breaks ties; cards equal in both keep the inventory's order.
    // The pairs 101/2, 100/3 and 100/1 become 100/1, 100/3, 101/2.
    std::stable_sort(owned.begin(), owned.end(), [](const Owned& a, const Owned& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.rarity < b.rarity;
    });
    std::shared_ptr<Descriptions> descriptions = EmptySlots(slots->unlocked);
    // Bounded by both lengths, so surplus cards are dropped and surplus slots keep their empty
    // description.
    for (std::size_t i = 0; i < slots->unlocked && i < owned.size(); ++i) {
        if (owned[i].kind <= 0) continue;
        (*descriptions)[i]->CardType = static_cast<Kind>(owned[i].kind);
        (*descriptions)[i]->CardRarity = static_cast<Rarity>(std::max(owned[i].rarity, 0));
    }
    Task<> sending = Send(callback, FILL_SELECTIONS, slots->team, std::move(descriptions));
    co_await sending;
}

}  // namespace

void MatchSelectionRequests::RequestGetUnlockedMatchCardSlots(SlotsCallback callback) {
    // The body copies the callback before the next statement moves the original into the frame;
    // the other way round it would capture an emptied function.
    auto body = [callback](const SlotConfigs& config) { return UnlockedSlots(callback, config); };
    runner::RunRequest(std::move(callback), UNLOCKED_SLOTS,
                       network::core::requests::RequestFactory::Swizzle::Create(
                           ::Config::RewardTrackConfig::Request(), ::Config::TeamConfig::Request()),
                       std::move(body));
}

void MatchSelectionRequests::RequestSetMatchCardSelections(std::vector<MatchCard> matchCards, StatusCallback callback) {
    // The cards move into the lambda, and SetSelections then takes its own copy, so its coroutine
    // does not depend on the lambda staying alive.
    auto body = [callback, matchCards = std::move(matchCards)] { return SetSelections(callback, matchCards); };
    runner::RunRequest(std::move(callback), SET_SELECTIONS, std::move(body));
}

void MatchSelectionRequests::RequestFillMatchCardSelections(StatusCallback callback) {
    auto body = [callback] { return FillSelections(callback); };
    runner::RunRequest(std::move(callback), FILL_SELECTIONS, std::move(body));
}

}  // namespace client_data::match::requests
