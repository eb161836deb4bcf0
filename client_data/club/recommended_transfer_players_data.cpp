/*
 * Finds auctions for the positions where an owner's line-up is weakest and keeps them as a cached
 * group. A fetch runs from FetchRecommended through CreateGetRequest to Bodies::Search, which has
 * Bodies::Filter pick the line-up and turn its lowest skill into a filter, then sends that filter
 * and applies the aliases to the answer. OnCacheResponse merges a new list with what still runs of
 * the old one, and CreateUpdatedConditionData decides how long the result is valid. Both that
 * decision and the trimming in GetItemsAsync depend on limit_, the number of running auctions the
 * group tries to offer.
 */
#include "client_data/club/recommended_transfer_players_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_data.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/extensions/copy_extensions.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/config/club/transfer_values.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/team/team_extensions.h"
#include "network/messages/player/player_response.h"
#include "network/routing/services/club_routing.h"
#include "network/rules/lineup/player_utils.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"

namespace client_data::club {

namespace {

using common::logging::Logger;
using network::cache::conditions::CachedConditionDateTimeType;
using network::core::requests::RequestFactory;
using team::data::TeamManager;
using Aliases = team::aliases::TeamAliasCollectionData;
using AuctionPtr = std::shared_ptr<PlayerTransferAuctionResponse>;
using AuctionList = std::shared_ptr<std::vector<AuctionPtr>>;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using OwnerResponse = AuctionGroupBase::OwnerResponse;
using ListExpiry = network::cache::conditions::CachedConditionDateTime<OwnerResponse>;
using NeverValid = network::cache::conditions::CachedConditionStatic<OwnerResponse>;
namespace PlayerUtils = network::rules::PlayerUtils;

std::shared_ptr<network::routing::ClubRouting> RecommendationRouting() {
    std::shared_ptr<network::routing::ClubRouting> routing = network::routing::ClubRouting::Default();
    // Search asks for the routing after the filter is built, so a missing host shows up as an
    // exception at that point and not as a failed status.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the club service");
    return routing;
}

// The group passes its own owner; the owner is all the request needs.
std::shared_ptr<RecommendedTransferPlayersData::AuctionsRequest> FetchRecommended(const std::vector<std::string>& ownerIds) {
    // An empty id list makes at(0) throw; further ids are ignored.
    return RecommendedTransferPlayersData::CreateGetRequest(ownerIds.at(0));
}

// Each missing level is reported under its own name. The result refers into the document, so the
// caller must hold the config for as long as it uses the values.
const ::Config::RecommendedAuctionValues& RecommendedValues(const std::shared_ptr<const ::Config::ClubConfig>& config) {
    if (!config) throw platform::errors::MakeArgumentNullError("ClubConfig");
    if (!config->TransferFacility) throw platform::errors::MakeArgumentNullError("ClubConfig.TransferFacility");
    if (!config->TransferFacility->RecommendedAuction) {
        throw platform::errors::MakeArgumentNullError("ClubConfig.TransferFacility.RecommendedAuction");
    }
    return *config->TransferFacility->RecommendedAuction;
}

// The offset moves both ends: a range of -2 to 3 with offset 41 becomes 39 to 44. A missing range
// gives a default range object, not null, so the filter has one in either case.
std::shared_ptr<::Message::Shared::RangeInt> WireRange(const std::shared_ptr<::Config::Shared::RangeInt>& range,
                                                        std::int32_t offset) {
    auto wire = std::make_shared<::Message::Shared::RangeInt>();
    if (range) {
        wire->Min = range->Min + offset;
        wire->Max = range->Max + offset;
    }
    return wire;
}

// One placed line-up player: the slot, his record and his skill there.
struct Placed {
    FormationSlot slot;
    std::shared_ptr<PlayerResponse> player;
    double skill;
};

std::string SlotText(FormationSlot slot) {
    return std::string(::Enum::Services::Player::FormationSlotExtensions::ToStringFormatted(slot).ToString());
}

}  // namespace

// The coroutines behind the public methods. They are static and take their arguments by value,
// because the coroutine frame has to own what it uses after a suspension. Those that need the
// object take it as a shared pointer, which keeps it alive until the task ends.
struct RecommendedTransferPlayersData::Bodies {
    static Task<FilterResult> Filter(std::string owner) {
        // The three documents are requested together under one status. Value1 to Value3 follow the
        // order of the arguments, so the two must be changed together.
        auto configs = co_await RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(),
                                                                 ::Config::PlayerConfig::Request(),
                                                                 ::Config::TeamConfig::Request());
        if (configs.first.IsFail()) co_return FilterResult(std::move(configs.first), nullptr);
        const auto clubConfig = configs.second.Value1();
        const auto playerConfig = configs.second.Value2();
        const auto teamConfig = configs.second.Value3();

        const std::shared_ptr<team::data::TeamData> team = TeamManager::Teams()->GetOrCreate(owner);
        Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::TacticsData>>> tacticsReading =
            team->GetTactics();
        auto [tacticsStatus, tactics] = co_await tacticsReading;
        if (tacticsStatus.IsFail()) co_return FilterResult(std::move(tacticsStatus), nullptr);
        // Without a formation no line-up is placed, as with nobody to place.
        if (!tactics || !tactics->GenericTactics ||
            !::Config::TeamExtensions::Formation(tactics).GenericTactics()) {
            co_return FilterResult(RequestStatus::FAIL, nullptr);
        }

        auto squadReading = team->Players()->GetItemsAsync(false, true);
        auto [squadStatus, squad] = co_await squadReading;
        if (squadStatus.IsFail()) co_return FilterResult(std::move(squadStatus), nullptr);

        // The line-up works on copies: it must never change a cached record.
        std::vector<std::shared_ptr<PlayerResponse>> copies;
        if (squad) {
            for (const auto& entry : *squad) {
                // Players are read one after another, and the first failure ends the filter with
                // that status. The lambda may hold copies by reference because the task is awaited
                // before the loop goes on.
                Task<RequestStatus> using_ = entry->TryUseResponseAsync(
                    [&copies](const std::shared_ptr<PlayerResponse>& player) {
                        copies.push_back(common::extensions::ShallowCopy(player));
                    });
                RequestStatus used = co_await using_;
                if (used.IsFail()) co_return FilterResult(std::move(used), nullptr);
            }
        }

        const auto formation = ::Config::TeamExtensions::Formation(tactics).Current();
        const std::vector<FormationSlot> slots = PlayerUtils::GetFormationSlots(formation);
        // Goes in empty and is searched below for each placed player's rating, so it has to be the
        // same list that the line-up call filled.
        std::vector<network::rules::PlayerFormationUtils::LineupPlayer> ratings;
        const PlayerUtils::AutopickedSlots placed =
            PlayerUtils::GetAutopickedPlayerFormationSlots(playerConfig, teamConfig, copies, slots, ratings);

        // In the order the line-up filled the slots, so equal skills keep it.
        std::vector<Placed> weakest;
        for (const FormationSlot slot : slots) {
            if (slot == FormationSlot::NONE) continue;
            const auto found = placed.find(slot);
            // A slot nobody was placed in is passed over, and of several players in one slot the
            // first counts.
            if (found == placed.end() || found->second.empty() || !found->second.front()) continue;
            const std::shared_ptr<PlayerResponse>& player = found->second.front();
            // Ratings are matched to players by id, with a missing id compared as an empty string.
            // A player without a rating is left out of the comparison.
            const auto rating = std::find_if(ratings.begin(), ratings.end(), [&player](const auto& data) {
                return data && data->id == player->Identifier.value_or(std::string());
            });
            if (rating == ratings.end()) continue;
            // The skill is taken for the position of this slot, so a good player in an unfamiliar
            // place can still be the weak spot.
            weakest.push_back(Placed{slot, player, (*rating)->CalculateSkill(PlayerUtils::ToSidedPlayingPosition(slot))});
        }
        // Also guards the front() below, which needs at least one player.
        if (weakest.empty()) co_return FilterResult(RequestStatus::FAIL, nullptr);
        std::stable_sort(weakest.begin(), weakest.end(),
                         [](const Placed& a, const Placed& b) { return a.skill < b.skill; });

        const double lowest = weakest.front().skill;
        const double maxDifference = RecommendedValues(clubConfig).UpgradeOtherPlayerMaxSkillDiff;
        std::vector<SidedPlayingPosition> positions;
        // With skills 41.7, 43.0 and 46.2 and a maximum difference of 2, the differences are 0,
        // 1.3 and 4.5, so the first two positions are kept. A difference equal to the maximum
        // still counts. The loop skips instead of stopping so that each player is logged, and
        // slots that map to the same position add it once.
        for (const Placed& one : weakest) {
            const double difference = one.skill - lowest;
            Logger::LogInfo("{0} has player {1} with skill {2} (dSkill: {3})", SlotText(one.slot),
                            one.player->Identifier.value_or(std::string()), one.skill, difference);
            if (difference > maxDifference) continue;
            const SidedPlayingPosition position = PlayerUtils::ToSidedPlayingPosition(one.slot);
            if (std::find(positions.begin(), positions.end(), position) == positions.end()) positions.push_back(position);
        }
        // The fraction is cut off, so a lowest skill of 41.7 enters the filter as 41.
        co_return FilterResult(RequestStatus::SUCCESS,
                               CreateFilter(clubConfig, static_cast<std::int32_t>(std::trunc(lowest)), std::move(positions)));
    }

    static Task<AuctionsRequest::Result> Search(std::string owner) {
        Task<FilterResult> building = Filter(std::move(owner));
        FilterResult filter = co_await building;
        if (filter.first.IsFail()) co_return AuctionsRequest::Result(std::move(filter.first), nullptr);
        auto request = RecommendationRouting()->GetPlayerAuctionByFilter(std::move(filter.second));
        auto [status, answer] = co_await request->SendUnwrapAsync();
        // A successful status without an answer also ends here and gives that status with a null
        // list.
        if (status.IsFail() || !answer) co_return AuctionsRequest::Result(std::move(status), nullptr);
        Task<AuctionList> aliasing =
            Aliases::PlayerData(TeamManager::Aliases(), answer->Auctions, Aliases::PlayerDataPlayerTransferAuctionResponse);
        AuctionList auctions = co_await aliasing;
        co_return AuctionsRequest::Result(std::move(status), std::move(auctions));
    }

    static Task<ConditionData> Validity(std::shared_ptr<RecommendedTransferPlayersData> self, OwnerResponsePtr response) {
        // A reference is enough because response is held by the coroutine. The caller must have
        // checked that the list exists and has at least limit_ entries; with fewer, the
        // subtraction below would wrap around.
        const OwnedList& list = response->owned;
        std::vector<platform::time::DateTime> ends;
        ends.reserve(list->size());
        for (const EntryPtr& entry : *list) {
            Task<RequestStatus> reading =
                entry->TryUseResponseAsync([&ends](const AuctionPtr& auction) { ends.push_back(auction->EndTime); });
            RequestStatus read = co_await reading;
            // One unreadable auction is enough to give up, since its end time is needed for a
            // correct ranking.
            if (read.IsFail()) {
                Logger::LogError("Couldn't use auction {0}: {1}", entry->Key(), static_cast<int>(read.Code()));
                co_return ConditionData::FromStatus(std::move(read));
            }
        }
        std::sort(ends.begin(), ends.end());
        // The moment after which fewer than Limit of them still run.
        const platform::time::DateTime until = ends.at(ends.size() - self->limit_);
        co_return ConditionData::Create(ListExpiry::ExpirationTime(until, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                        false);
    }

    static Task<ItemsResult> Items(std::shared_ptr<RecommendedTransferPlayersData> self, bool safe, bool getBulk) {
        // Naming the base class calls its version directly. A plain call would come back to the
        // override and from there to this coroutine without end.
        Task<ItemsResult> reading = self->AuctionGroupBase::GetItemsAsync(safe, getBulk);
        ItemsResult base = co_await reading;
        if (base.first.IsFail()) co_return base;
        // The result is a new list, so trimming does not touch the one the group holds. A missing
        // base list gives a success with no entries.
        auto taken = std::make_shared<std::vector<EntryPtr>>();
        if (base.second) {
            for (const EntryPtr& entry : *base.second) {
                // With a limit of 3 and five entries of which the first is finished, the second to
                // fourth are returned and the fifth is not checked. A failed check ends the call
                // without a partial list.
                if (taken->size() >= self->limit_) break;
                Task<std::pair<RequestStatus, bool>> checking = entry->GetFinishedAsync();
                auto [status, finished] = co_await checking;
                if (status.IsFail()) co_return ItemsResult(std::move(status), nullptr);
                if (!finished) taken->push_back(entry);
            }
        }
        co_return ItemsResult(std::move(base.first), std::move(taken));
    }
};

RecommendedTransferPlayersData::RecommendedTransferPlayersData(const network::cache::entry::EntryConstruction& c,
                                                               std::optional<std::string> ownerId, std::uint32_t limit)
    : AuctionGroupBase(c, std::move(ownerId), GroupComm::Of(&FetchRecommended), TransferManager::Auctions()),
      limit_(limit) {
    // With a limit of 0, Validity would ask for the element just past the end of its sorted times.
    if (limit_ == 0) throw platform::errors::ArgumentError("Limit cannot be zero!");
}

std::shared_ptr<RecommendedTransferPlayersData> RecommendedTransferPlayersData::Self() {
    // Needs an object already owned by a shared pointer, so it cannot be used from the
    // constructor.
    return std::static_pointer_cast<RecommendedTransferPlayersData>(shared_from_this());
}

auto RecommendedTransferPlayersData::GetItemsAsync(bool safe, bool getBulk) -> Task<ItemsResult> {
    return Bodies::Items(Self(), safe, getBulk);
}

auto RecommendedTransferPlayersData::CreateFilterAsync(std::string owner) -> Task<FilterResult> {
    return Bodies::Filter(std::move(owner));
}

std::shared_ptr<TransferFilterRequest> RecommendedTransferPlayersData::CreateFilter(
    const std::shared_ptr<const ::Config::ClubConfig>& config, std::int32_t skill,
    std::vector<SidedPlayingPosition> playingPositions) {
    const ::Config::RecommendedAuctionValues& values = RecommendedValues(config);
    auto filter = std::make_shared<TransferFilterRequest>();
    // Ages are used as configured, with offset 0, while the skill range is relative and is moved
    // by the given skill.
    filter->AgeRange = WireRange(values.QueriedAgeRange, 0);
    filter->AverageSkillRange = WireRange(values.QueriedRelativeSkillRange, skill);
    filter->PlayingPositions = std::make_shared<std::vector<SidedPlayingPosition>>(std::move(playingPositions));
    filter->Ascending = true;
    filter->Sort = ::Enum::Services::Club::TransferSorting::LAST_BID_PRICE;
    filter->Type = ::Enum::Services::Club::TransferTypeFilter::ALL;
    return filter;
}

auto RecommendedTransferPlayersData::CreateGetRequest(std::string owner) -> std::shared_ptr<AuctionsRequest> {
    // Nothing is read or sent until the request runs this function. Each run passes a copy of the
    // owner on, so running it again works out the line-up afresh.
    return std::make_shared<AuctionsRequest>([owner = std::move(owner)] { return Bodies::Search(owner); });
}

auto RecommendedTransferPlayersData::OnCacheResponse(const OwnerResponsePtr& oldResponse,
                                                     const OwnerResponsePtr& newResponse) -> OwnerResponsePtr {
    // The new list comes first, followed by old entries it does not name. With old a, b, c and new
    // c, d, where a is finished, the result is c, d, b. If either list is missing, the new
    // response goes on unchanged.
    OwnerResponsePtr stored = newResponse;
    const OwnedList oldList = oldResponse ? oldResponse->owned : nullptr;
    if (oldList && newResponse && newResponse->owned) {
        auto merged = std::make_shared<std::vector<EntryPtr>>(*newResponse->owned);
        for (const EntryPtr& entry : *oldList) {
            if (!entry) continue;
            const bool named = std::any_of(merged->begin(), merged->end(),
                                           [&entry](const EntryPtr& held) { return held && held->Key() == entry->Key(); });
            if (named) continue;
            // A drop (finished, or gone from the map) stays a drop.
            const AuctionPtr held = entry->Response();
            if (held && held->Finished) continue;
            EntryPtr filed;
            // The map must still hold this very object. After a clear, another entry may be filed
            // under the same key, and the old one is then no longer the one being updated.
            if (!TransferManager::Auctions()->TryGet(entry->Key(), filed) || filed != entry) continue;
            merged->push_back(entry);
        }
        stored = OwnerResponse::CreateFromList(std::move(merged), newResponse->Identifier);
        // The merged list is a new response, so it has to be given the time of the answer it
        // stands for.
        stored->Timestamp = newResponse->Timestamp;
    }
    Logger::LogInfo("RecommendedTransferPlayersData cached new response, went from {0} to {1} owned items",
                    oldList ? oldList->size() : 0, stored && stored->owned ? stored->owned->size() : 0);
    // The base has to receive the merged response; passing newResponse would lose the entries
    // carried over.
    return AuctionGroupBase::OnCacheResponse(oldResponse, stored);
}

// Three cases: an empty or missing list is left to the base class, a list shorter than limit_ is
// treated as out of date at once, and any other is valid until too few of its auctions still run.
// With a limit of 3, two entries fall into the second case and three into the last.
auto RecommendedTransferPlayersData::CreateUpdatedConditionData(OwnerResponsePtr response) -> Task<ConditionData> {
    if (!response || !response->owned || response->owned->empty()) {
        return AuctionGroupBase::CreateUpdatedConditionData(std::move(response));
    }
    if (response->owned->size() < limit_) {
        Logger::LogWarning("Unexpected low count {0}, cache invalid", response->owned->size());
        return ConditionData::Create(std::make_shared<NeverValid>(false), false).AsTask();
    }
    return Bodies::Validity(Self(), std::move(response));
}

bool RecommendedTransferPlayersData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                          bool alreadyOwned) {
    (void)data;
    // An auction that changes in the map can stay in this group or leave it, but not join it: new
    // ones come in through the request. It leaves once it is finished or has no record, unlike a
    // club's owner list, where finished auctions stay.
    return alreadyOwned && response && !response->Finished;
}

}  // namespace client_data::club
