#pragma once
// The generic leaderboards: one cached top list of TopEntriesCount rows per
// LeaderboardKey, the cached entries of single users, the assembly of the
// rows a screen shows, and the refresh after a finished match.
//
// C++ cannot give several classes one name, so the five classes are:
// - LeaderboardData: the plain cached top list (abstract: IsAffectedByMatch);
// - EntryLeaderboardData<TEntry>: adds SpecificEntries, the entries of single
//   users by user id, and the top-list assembly;
// - TypedLeaderboardData<TLeaderboard, TEntry>: the layer a concrete
//   leaderboard class names itself in;
// - LeaderboardEntryData: the plain cached entry of one user;
// - TypedLeaderboardEntryData<T>: the entry of one user in one leaderboard
//   (abstract: Type, SkipEntryCountValidation), answered from the top list
//   when the user is in it and otherwise fetched with an estimated placement.
//
// Rows keep the service's order: the client never re-sorts them. A top-list
// row's Placement is its position in the list as stored.
//
// Ownership: a leaderboard owns its SpecificEntries; an entry refers back to
// its leaderboard weakly, so the two never keep each other alive. An entry
// whose leaderboard is gone fails its fetch and leaves the match-finish list
// at the next finish.
//
// Match finish and lock order (the data layer's rule, see
// client_data/match/finish): the signed-in user's entry registers with
// MatchFinishManager when it is made and whenever an answer of that user is
// stored, both under the cache lock: cache lock, then the list's lock. The
// fan-out is raised only under the cache lock (the match record's store
// hook), and OnEvent re-enters the cache lock on that thread to clear the top
// list and then the entry. Raising the fan-out without the cache lock while a
// store registers an entry can deadlock: the fan-out would hold the list's
// lock and wait for the cache lock that the store holds while it waits for
// the list's lock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/leaderboards/leaderboard_key.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/registry/cache_lock.h"
#include "network/config/league/leaderboard_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"
#include "network/messages/leaderboard/leaderboard.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "platform/async/task.h"
#include "platform/errors/missing_field_error.h"

namespace client_data::challenge::leaderboards {

using network::core::status::RequestStatus;
using platform::async::Task;
using LeaderboardEntryResponse = ::Message::Services::Leaderboard::LeaderboardEntryResponse;
using UserLeaderboardRequest = ::Message::Services::Leaderboard::UserLeaderboardRequest;
using EntryPtr = std::shared_ptr<LeaderboardEntryResponse>;
// A list of rows; null is absent.
using RowList = std::shared_ptr<std::vector<EntryPtr>>;
using TopListPtr = std::shared_ptr<TopLeaderboardResponse>;
using EntriesRequest = network::core::requests::RequestMany<EntryPtr>;

namespace detail {

// The signed-in user's read of an entry: a 704 means the user has no entry,
// which is an answer, not a failure.
inline bool FailedUserRead(const RequestStatus& status) {
    return status.IsFail() && status.Code() != network::core::status::RequestStatusCode::NotFound;
}

// The entry fetch of users of one leaderboard, as its entries' comm sends it.
Task<EntriesRequest::Result> FetchEntries(
    std::function<Task<std::pair<RequestStatus, TopListPtr>>()> readTopList, LeaderboardKey key,
    LeaderboardType type, bool skipEntryCountValidation, std::vector<std::string> ids);

}  // namespace detail

class LeaderboardData : public network::cache::dynamic_data::DynamicDataRequest<
                            TopLeaderboardRequest, TopLeaderboardResponse, LeaderboardKey> {
    using Base =
        network::cache::dynamic_data::DynamicDataRequest<TopLeaderboardRequest,
                                                         TopLeaderboardResponse, LeaderboardKey>;

public:
    using typename Base::GetResponseByRequestData;
    using typename Base::Result;

    // The entry field the service sorts by; absent leaves the option out.
    const std::optional<std::string>& SortFieldId() const noexcept { return sortFieldId_; }

    // The cached top list, fetched when empty or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // Whether a finished match changes this leaderboard.
    virtual bool IsAffectedByMatch(const match::finish::MatchFinishEvent& match) = 0;

protected:
    LeaderboardData(const network::cache::entry::EntryConstruction& c, LeaderboardKey key,
                    std::optional<std::string> sortFieldId);

    GetResponseByRequestData DefaultComm() const override;
    bool RequestDataMatchesResponse(const std::shared_ptr<TopLeaderboardRequest>& request,
                                    const ResponsePtr& response) const override;
    // Numbers the new list's rows 1, 2, ... in list order.
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse,
                                const ResponsePtr& newResponse) override;

private:
    const std::optional<std::string> sortFieldId_;
};

class LeaderboardEntryData
    : public network::cache::dynamic_data::DynamicDataId<LeaderboardEntryResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<LeaderboardEntryResponse>;

public:
    using typename Base::Result;

    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

protected:
    LeaderboardEntryData(const network::cache::entry::EntryConstruction& c,
                         std::optional<std::string> userId)
        : Base(c, std::move(userId)) {}
};

template <class TEntry>
class EntryLeaderboardData;

template <class T>
class TypedLeaderboardEntryData : public LeaderboardEntryData,
                                  public match::finish::IMatchFinishListener {
    using Base = LeaderboardEntryData;

public:
    using Leaderboard = EntryLeaderboardData<T>;
    using typename Base::GetResponseByRequestData;
    using typename Base::ResponsePtr;

    // Null once the leaderboard is gone.
    std::shared_ptr<Leaderboard> GetLeaderboard() const { return leaderboard_.lock(); }

    // A finished match that changes the leaderboard clears its top list, then
    // this entry, and ends the registration until the next stored answer.
    bool OnEvent(const match::finish::MatchFinishEvent& match) override {
        const std::shared_ptr<Leaderboard> leaderboard = leaderboard_.lock();
        if (!leaderboard) {
            this->ClearCache();
            return true;
        }
        if (!leaderboard->IsAffectedByMatch(match))
            return false;
        leaderboard->ClearCache();
        this->ClearCache();
        return true;
    }

    // The kind sent in entry requests, and the option
    // "skipentrycountvalidation".
    virtual LeaderboardType Type() const = 0;
    virtual bool SkipEntryCountValidation() const = 0;

protected:
    // An entry always belongs to a leaderboard.
    TypedLeaderboardEntryData(const network::cache::entry::EntryConstruction& c,
                              std::optional<std::string> userId)
        : Base(c, std::move(userId)) {
        throw platform::errors::MissingFieldError(kNoLeaderboard);
    }
    TypedLeaderboardEntryData(const network::cache::entry::EntryConstruction& c,
                              std::optional<std::string> userId,
                              const std::shared_ptr<Leaderboard>& leaderboard)
        : Base(c, std::move(userId)), leaderboard_(leaderboard) {
        if (!leaderboard)
            throw platform::errors::MissingFieldError(kNoLeaderboard);
    }

    void ConstructionSteps() override {
        Base::ConstructionSteps();
        if (callbacks::MyIdentifier::Value() == this->Key())
            RegisterForMatchFinish();
    }

    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse,
                                const ResponsePtr& newResponse) override {
        // Runs under the cache lock: cache lock, then the list's lock.
        if (newResponse && newResponse->Identifier &&
            newResponse->Identifier == callbacks::MyIdentifier::Value()) {
            RegisterForMatchFinish();
        }
        return Base::OnCacheResponse(oldResponse, newResponse);
    }

    // A 704 answer is the user's "no entry": stored, and CACHED without a
    // response until the entry is cleared.
    bool IsResponseValid(const ResponsePtr& response, const RequestStatus& code) override {
        return Base::IsResponseValid(response, code) ||
               code.Code() == network::core::status::RequestStatusCode::NotFound;
    }

    // Every entry of one leaderboard shares its comm, so a bulk read groups
    // them into one fetch.
    GetResponseByRequestData DefaultComm() const override {
        const std::shared_ptr<Leaderboard> leaderboard = leaderboard_.lock();
        if (!leaderboard)
            throw platform::errors::MissingFieldError(kNoLeaderboard);
        return leaderboard->EntryComm(Type(), SkipEntryCountValidation());
    }

private:
    static constexpr const char* kNoLeaderboard =
        "LeaderboardEntryData cannot be created without leaderboard";

    void RegisterForMatchFinish() {
        network::cache::registry::CacheLock cacheLock;
        network::cache::registry::CacheLockGuard guard(cacheLock);
        match::finish::MatchFinishManager::Instance().AddListener(
            std::dynamic_pointer_cast<match::finish::IMatchFinishListener>(
                this->shared_from_this()));
    }

    const std::weak_ptr<Leaderboard> leaderboard_;
};

template <class TEntry>
class EntryLeaderboardData : public LeaderboardData {
public:
    using Entries =
        network::cache::map::DynamicDataMap<TEntry, LeaderboardEntryResponse,
                                            std::shared_ptr<EntryLeaderboardData<TEntry>>>;
    template <class TEntries>
    using EntriesResult = std::pair<RequestStatus, TEntries>;
    // (config, the assembled rows, the user's id) -> the caller's records.
    template <class TConfig, class TEntries>
    using EntriesCreator =
        std::function<Task<EntriesResult<TEntries>>(TConfig, RowList, std::optional<std::string>)>;
    template <class TEntries>
    using TopEntriesResult = std::tuple<RequestStatus, TEntries, TopListPtr>;

    const std::shared_ptr<Entries>& SpecificEntries() const noexcept { return specificEntries_; }

    // The rows for a screen: the top list in the service's order, cut to
    // maxEntries when that is 0 or more; with includeUser and the user not
    // among them, the last row is replaced by the user's own entry (the list
    // keeps its length; a user without an entry leaves it as it was, and an
    // empty list stays empty). Then entriesCreator makes the caller's
    // records. The first failing step decides the status: the top-list read,
    // the user's entry, the creator.
    template <class TConfig, class TEntries>
    Task<TopEntriesResult<TEntries>> GetTopEntriesInternal(
        TConfig config, EntriesCreator<TConfig, TEntries> entriesCreator, bool includeUser,
        std::int32_t maxEntries) {
        return TopEntries<TConfig, TEntries>(Self(), std::move(config), std::move(entriesCreator),
                                             includeUser, maxEntries);
    }
    template <class TConfig, class TEntries>
    Task<EntriesResult<TEntries>> GetTopEntries(TConfig config,
                                                EntriesCreator<TConfig, TEntries> entriesCreator,
                                                bool includeUser, std::int32_t maxEntries) {
        return WithoutTopList<TConfig, TEntries>(
            Self(), std::move(config), std::move(entriesCreator), includeUser, maxEntries);
    }
    // The assembled rows themselves.
    template <class TConfig>
    Task<EntriesResult<RowList>> GetTopEntries(TConfig config, bool includeUser,
                                               std::int32_t maxEntries) {
        EntriesCreator<TConfig, RowList> asIs = [](TConfig, RowList rows,
                                                   std::optional<std::string>) {
            return Task<EntriesResult<RowList>>::FromResult(
                EntriesResult<RowList>(RequestStatus::SUCCESS, rows));
        };
        return GetTopEntries<TConfig, RowList>(std::move(config), std::move(asIs), includeUser,
                                               maxEntries);
    }
    // A whole leaderboard's record: defaultContainer() on a failure, else
    // leaderboardContainerCreator(id, group, entries, TotalEntryCount).
    template <class TConfig, class TLeaderboardDC, class TEntries>
    Task<std::pair<RequestStatus, TLeaderboardDC>> GetTopList(
        TConfig config, std::function<TLeaderboardDC()> defaultContainer,
        EntriesCreator<TConfig, TEntries> entriesCreator,
        std::function<TLeaderboardDC(std::optional<std::string>, std::int32_t, TEntries,
                                     std::uint32_t)>
            leaderboardContainerCreator,
        bool includeUser, std::int32_t maxEntries) {
        return TopListRecord<TConfig, TLeaderboardDC, TEntries>(
            Self(), std::move(config), std::move(defaultContainer), std::move(entriesCreator),
            std::move(leaderboardContainerCreator), includeUser, maxEntries);
    }

    // Library use: the comm shared by this leaderboard's entries, made by the
    // first entry that asks.
    typename TEntry::GetResponseByRequestData EntryComm(LeaderboardType type,
                                                        bool skipEntryCountValidation) {
        std::lock_guard lock(entryCommLock_);
        if (!entryComm_) {
            std::weak_ptr<EntryLeaderboardData> weak = Self();
            const LeaderboardKey key = Key();
            entryComm_ = TEntry::GetResponseByRequestData::Own(
                [weak, key, type, skipEntryCountValidation](const std::vector<std::string>& ids) {
                    return std::make_shared<EntriesRequest>([weak, key, type,
                                                             skipEntryCountValidation, ids] {
                        std::function<Task<std::pair<RequestStatus, TopListPtr>>()> readTopList =
                            [weak] {
                                const std::shared_ptr<EntryLeaderboardData> leaderboard =
                                    weak.lock();
                                if (!leaderboard) {
                                    return Task<std::pair<RequestStatus, TopListPtr>>::FromResult(
                                        {RequestStatus::FAIL, nullptr});
                                }
                                return leaderboard->GetResponseAsync();
                            };
                        return detail::FetchEntries(std::move(readTopList), key, type,
                                                    skipEntryCountValidation, ids);
                    });
                });
        }
        return entryComm_;
    }

protected:
    EntryLeaderboardData(const network::cache::entry::EntryConstruction& c, LeaderboardKey key,
                         std::optional<std::string> sortFieldId)
        : LeaderboardData(c, std::move(key), std::move(sortFieldId)),
          specificEntries_(std::make_shared<Entries>()) {}

private:
    std::shared_ptr<EntryLeaderboardData> Self() {
        return std::static_pointer_cast<EntryLeaderboardData>(this->shared_from_this());
    }

    template <class TConfig, class TEntries>
    static Task<TopEntriesResult<TEntries>> TopEntries(
        std::shared_ptr<EntryLeaderboardData> self, TConfig config,
        EntriesCreator<TConfig, TEntries> entriesCreator, bool includeUser,
        std::int32_t maxEntries) {
        Task<Result> reading = self->GetResponseAsync();
        Result top = co_await reading;
        if (top.first.IsFail() || !top.second || !top.second->TopEntries) {
            co_return TopEntriesResult<TEntries>(std::move(top.first), TEntries{},
                                                 std::move(top.second));
        }
        const auto& listed = *top.second->TopEntries;
        std::size_t kept = listed.size();
        if (maxEntries >= 0 && static_cast<std::size_t>(maxEntries) < kept)
            kept = static_cast<std::size_t>(maxEntries);
        auto rows = std::make_shared<std::vector<EntryPtr>>(
            listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(kept));
        const std::optional<std::string> user = callbacks::MyIdentifier::Value();
        if (includeUser && !HasUser(*rows, user)) {
            const std::shared_ptr<TEntry> entry = self->SpecificEntries()->GetOrCreate(user, self);
            Task<typename TEntry::Result> userReading = entry->GetResponseAsync();
            typename TEntry::Result mine = co_await userReading;
            if (detail::FailedUserRead(mine.first)) {
                co_return TopEntriesResult<TEntries>(std::move(mine.first), TEntries{}, nullptr);
            }
            if (mine.second && !rows->empty())
                rows->back() = std::move(mine.second);
        }
        Task<EntriesResult<TEntries>> creating = entriesCreator(std::move(config), rows, user);
        EntriesResult<TEntries> made = co_await creating;
        co_return TopEntriesResult<TEntries>(std::move(made.first), std::move(made.second),
                                             std::move(top.second));
    }

    template <class TConfig, class TEntries>
    static Task<EntriesResult<TEntries>> WithoutTopList(
        std::shared_ptr<EntryLeaderboardData> self, TConfig config,
        EntriesCreator<TConfig, TEntries> entriesCreator, bool includeUser,
        std::int32_t maxEntries) {
        Task<TopEntriesResult<TEntries>> assembling = TopEntries<TConfig, TEntries>(
            self, std::move(config), std::move(entriesCreator), includeUser, maxEntries);
        TopEntriesResult<TEntries> assembled = co_await assembling;
        co_return EntriesResult<TEntries>(std::move(std::get<0>(assembled)),
                                          std::move(std::get<1>(assembled)));
    }

    template <class TConfig, class TLeaderboardDC, class TEntries>
    static Task<std::pair<RequestStatus, TLeaderboardDC>> TopListRecord(
        std::shared_ptr<EntryLeaderboardData> self, TConfig config,
        std::function<TLeaderboardDC()> defaultContainer,
        EntriesCreator<TConfig, TEntries> entriesCreator,
        std::function<TLeaderboardDC(std::optional<std::string>, std::int32_t, TEntries,
                                     std::uint32_t)>
            leaderboardContainerCreator,
        bool includeUser, std::int32_t maxEntries) {
        Task<TopEntriesResult<TEntries>> assembling = TopEntries<TConfig, TEntries>(
            self, std::move(config), std::move(entriesCreator), includeUser, maxEntries);
        TopEntriesResult<TEntries> assembled = co_await assembling;
        RequestStatus status = std::move(std::get<0>(assembled));
        if (status.IsFail())
            co_return std::pair<RequestStatus, TLeaderboardDC>(std::move(status),
                                                               defaultContainer());
        const TopListPtr& top = std::get<2>(assembled);
        const std::uint32_t total = top ? top->TotalEntryCount : 0;
        TLeaderboardDC record = leaderboardContainerCreator(
            self->Key().leaderboardId, self->Key().group, std::move(std::get<1>(assembled)), total);
        co_return std::pair<RequestStatus, TLeaderboardDC>(std::move(status), std::move(record));
    }

    static bool HasUser(const std::vector<EntryPtr>& rows, const std::optional<std::string>& user) {
        for (const EntryPtr& row : rows) {
            if (row && row->Identifier == user)
                return true;
        }
        return false;
    }

    const std::shared_ptr<Entries> specificEntries_;
    std::mutex entryCommLock_;
    typename TEntry::GetResponseByRequestData entryComm_;
};

template <class TLeaderboard, class TEntry>
class TypedLeaderboardData : public EntryLeaderboardData<TEntry> {
protected:
    TypedLeaderboardData(const network::cache::entry::EntryConstruction& c, LeaderboardKey key,
                         std::optional<std::string> sortFieldId)
        : EntryLeaderboardData<TEntry>(c, std::move(key), std::move(sortFieldId)) {}
};

}  // namespace client_data::challenge::leaderboards

KLD_CACHE_REQUEST_DATA(extern, ::client_data::challenge::leaderboards::TopLeaderboardRequest, ::client_data::challenge::leaderboards::TopLeaderboardResponse, ::client_data::challenge::leaderboards::LeaderboardKey);
KLD_CACHE_ID_DATA(extern, ::client_data::challenge::leaderboards::LeaderboardEntryResponse);
