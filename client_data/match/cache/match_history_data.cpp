/*
 * Asks the match service for a team's latest matches, and decides which stored matches belong in
 * that list and when the list is dropped. A finish is judged by the same filter that picks list
 * members, so a match that clears the list is one the list would take. Sign-in events switch the
 * finish subscription on and off.
 */
#include "client_data/match/cache/match_history_data.h"

#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/match_routing_of.h"
#include "client_data/match/cache/match_sides.h"
#include "network/cache/registry/cache_lock.h"
#include "network/config/match/match_extensions.h"
#include "network/messages/match/match_requests.h"

namespace client_data::match::cache {

namespace {

using GroupComm = MatchHistoryData::GroupComm;
using ItemRequest = MatchHistoryData::ItemRequest;
namespace MatchExtensions = ::Config::MatchExtensions;

GroupComm HistoryComm(std::int32_t historyLength) {
    // The routing is looked up at each request, not when the history is built. The length is
    // captured by value because the callable outlives this call.
    return GroupComm::Own([historyLength](const std::vector<std::string>& ownerIds) -> std::shared_ptr<ItemRequest> {
        const std::shared_ptr<network::routing::MatchRouting> routing = MatchRoutingOrThrow();
        auto request = std::make_shared<::Message::Services::Match::MatchHistoryRequest>();
        // front() on an empty vector is undefined, so no owner becomes an empty identifier.
        request->Identifier = ownerIds.empty() ? std::string() : ownerIds.front();
        request->UseMaxCount = true;
        request->MaxCount = historyLength;
        return routing->GetMatchHistory(std::move(request));
    });
}

}  // namespace

MatchHistoryData::MatchHistoryData(const network::cache::entry::EntryConstruction& c,
                                   std::optional<std::string> ownerId)
    : MatchHistoryData(c, std::move(ownerId), DEFAULT_HISTORY_LENGTH) {}

MatchHistoryData::MatchHistoryData(const network::cache::entry::EntryConstruction& c,
                                   std::optional<std::string> ownerId, std::int32_t historyLength)
    : Base(c, std::move(ownerId), HistoryComm(historyLength), MatchManager::Matches()),
      historyLength_(historyLength) {}

// shared_from_this needs a shared_ptr that already owns the object, so this can't be called from a
// constructor.
std::shared_ptr<MatchHistoryData> MatchHistoryData::SelfHistory() {
    return std::static_pointer_cast<MatchHistoryData>(shared_from_this());
}

void MatchHistoryData::ConstructionSteps() {
    // Held through both joins: a finish stored meanwhile waits for them.
    network::cache::registry::CacheLock lock;
    network::cache::registry::CacheLockGuard guard(lock);
    Base::ConstructionSteps();
    callbacks::MyIdentifier::ListenerManager::Instance().AddListenerWithInitialEvent(SelfHistory());
}

bool MatchHistoryData::OnEvent(const finish::MatchFinishEvent& match) {
    // The filter ignores its first and last arguments, so null and false serve here.
    if (DynamicDataMapFilter(nullptr, match, false)) ClearCache();
    return false;
}

bool MatchHistoryData::OnEvent(const std::optional<std::string>& identifier) {
    auto& finishes = MatchData::MatchFinishManager::Instance();
    // Two empty optionals compare equal; the first test keeps a sign-out from matching a history
    // without an owner.
    if (identifier && identifier == GetIdentifier()) {
        finishes.AddListener(SelfHistory());
    } else {
        finishes.RemoveListener(SelfHistory());
    }
    return false;
}

bool MatchHistoryData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    if (!response) return false;
    return MatchExtensions::HasEnded(response->State, true, response->StartTime, response->DurationMinutes) &&
           IsPlayedBy(*response, GetIdentifier());
}

}  // namespace client_data::match::cache
