/*
 * Replaces team names, nationalities and player names with the aliases of one collection, in plain
 * values or in place in server answers. Each rule first reads the collection through its cache;
 * teams are answered from it directly, while players whose nationality it changes also get name
 * aliases, from stored maps or by request. Accessor records tell the generic appliers which fields
 * of an answer to read and write, and the chainers attach that work to a request, which must
 * happen before it is sent. Cache, last fetch outcome and stored names sit in one shared state
 * that running tasks hold on to.
 */
#include "client_data/team/aliases/team_alias_collection_data.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <shared_mutex>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/marketplace.h"
#include "network/routing/services/player_routing.h"
#include "network/routing/services/team_routing.h"

namespace client_data::team::aliases {

using Message::Services::Player::PlayerAuctionValues;
using Message::Services::Team::TeamAliasCollectionResponse;
using network::core::status::RequestStatusCode;
using Collection = TeamAliasCollectionData::AliasCache::Value;
using NameMap = std::unordered_map<std::string, std::string>;

namespace detail {

// Whether the last fetch failed, until a fetch succeeds; shared with the
// cache's fetch function (which must not hold the whole state: the state
// holds the cache).
struct FetchOutcome {
    // Needed because a fetch may record its outcome on one thread while a reader asks for it on
    // another.
    std::mutex lock;
    // Empty both before the first fetch has finished and after a successful one, so a first read
    // waits like any normal read.
    std::optional<RequestStatus> failure;

    // Keeps the failing status itself, since later reads answer with it while a new fetch is still
    // running.
    void Record(const RequestStatus& status) {
        std::lock_guard guard(lock);
        if (status.IsFail()) {
            failure = status;
        } else {
            failure.reset();
        }
    }
    // Returns a copy made under the lock, so the caller can go on using it while a fetch records
    // something else.
    std::optional<RequestStatus> Failure() {
        std::lock_guard guard(lock);
        return failure;
    }
};

namespace {

// Takes the id by value: a coroutine's frame keeps its own copy, while a reference could dangle
// once the caller has moved on.
Task<TeamAliasCollectionData::AliasCache::ResponseResult> FetchCollection(std::optional<std::string> id) {
    using Result = TeamAliasCollectionData::AliasCache::ResponseResult;
    const auto routing = network::routing::TeamRouting::Default();
    // Before any environment there is no host: answered as a call without connection.
    if (routing == nullptr) co_return Result(RequestStatus::FromCode(RequestStatusCode::CriticalConnectionError), nullptr);
    // Convert turns the list of aliases in the answer into the map by team id that FindAlias
    // searches.
    auto request = routing->GetTeamAlias(std::move(id))->First()->Convert(&TeamAliasCollectionDataResponse::FromAnswer);
    // A failure comes without a collection: the cache holds nothing and the next read fetches again.
    Task<Result> sending = request->SendUnwrapAsync();
    Result result = co_await sending;
    co_return result;
}

// The cache's fetch function.
Task<TeamAliasCollectionData::AliasCache::ResponseResult> ConfigGetter(std::optional<std::string> id,
                                                                       std::shared_ptr<FetchOutcome> outcome) {
    // Records the outcome on both ways out, by result and by exception, before the cache learns of
    // it.
    try {
        Task<TeamAliasCollectionData::AliasCache::ResponseResult> fetching = FetchCollection(std::move(id));
        TeamAliasCollectionData::AliasCache::ResponseResult result = co_await fetching;
        // Comes before the return, so whoever receives this result finds the outcome already up to
        // date.
        outcome->Record(result.first);
        co_return result;
    } catch (...) {
        // Without this an exception would leave the previous outcome in place, and reads after it
        // would wait for the next fetch as if the last one had worked.
        outcome->Record(RequestStatus::FAIL);
        throw;  // the cache logs it and ends the fetch with FAIL
    }
}

}  // namespace

// Everything the tasks of a collection share. They hold it by shared pointer, so a task still
// running stays valid after its TeamAliasCollectionData is gone.
struct AliasCollectionState {
    // Members are initialised in the order they are declared, and the lambda copies id and
    // outcome. Both must therefore stay declared above the cache, or it would copy members that do
    // not exist yet.
    explicit AliasCollectionState(std::optional<std::string> id_)
        : id(std::move(id_)),
          cache(std::string(TeamAliasCollectionData::CACHE_NAME),
                [id = id, outcome = outcome] { return ConfigGetter(id, outcome); }, nullptr,
                TeamAliasCollectionData::BACKGROUND_UPDATE_INTERVAL_MINUTES) {}

    // Never changes after construction, so tasks on several threads read it without a lock.
    const std::optional<std::string> id;
    // Shared with the fetch lambda, which holds this small object instead of the state and so
    // creates no ownership cycle.
    const std::shared_ptr<FetchOutcome> outcome = std::make_shared<FetchOutcome>();
    TeamAliasCollectionData::AliasCache cache;

    // Guards both maps; never held across an await.
    std::shared_mutex namesLock;
    // Maps an actual name to its alias, by name alone. An alias received for John under FRANCE is
    // also used for a John who becomes GERMANY.
    NameMap firstNames;
    NameMap lastNames;

    // The map of a name type; none for any other type.
    NameMap* GetPlayerAliasDictionary(PlayerNameType type) {
        // Has no default, so a value outside the two enumerators falls through to the null below,
        // which AskAliases answers with no aliases.
        switch (type) {
            case PlayerNameType::FIRST_NAME: return &firstNames;
            case PlayerNameType::LAST_NAME: return &lastNames;
        }
        return nullptr;
    }
};

}  // namespace detail

namespace {

using State = detail::AliasCollectionState;
using StatePtr = std::shared_ptr<State>;
using TeamAlias = TeamAliasCollectionData::TeamAlias;
using PlayerNames = TeamAliasCollectionData::PlayerNames;
using TeamValues = TeamAliasCollectionData::TeamValues;
template <class T>
using Records = TeamAliasCollectionData::Records<T>;

// The collection read every rule starts with: it waits for the fetch in
// progress, except after a failed fetch, when it leaves its read running in
// the background and answers that failure at once.
Task<TeamAliasCollectionData::AliasCache::Result> ReadCollection(StatePtr state) {
    using Result = TeamAliasCollectionData::AliasCache::Result;
    // Has to be read before GetCached, which may start a fetch that records a new outcome; this
    // one is meant to be that of the fetch before.
    const std::optional<RequestStatus> failure = state->outcome->Failure();
    // Started even after a failure, because a later successful fetch is what clears the recorded
    // failure.
    Task<Result> reading = state->cache.GetCached();
    // A read that is complete at once is used in spite of an earlier failure. Otherwise the caller
    // gets the old status and a null collection without waiting, so a service that is down does
    // not delay each rule.
    if (failure && !reading.IsCompleted()) co_return Result(*failure, nullptr);
    Result result = co_await reading;
    co_return result;
}

// The team rules; an absent collection, map or team id finds no alias.
const TeamAlias* FindAlias(const Collection& collection, const std::optional<std::string>& teamId) {
    // Callers can pass whatever they have: without a collection, a map or an id the record simply
    // keeps its own values.
    if (collection == nullptr || collection->Aliases == nullptr || !teamId) return nullptr;
    const auto found = collection->Aliases->find(*teamId);
    // The raw pointer belongs to the collection, so a caller must hold the collection for as long
    // as it uses the alias.
    return found == collection->Aliases->end() ? nullptr : found->second.get();
}
// The alias name counts only if TeamNameAlias is set and the name is not empty. With the switch
// set and "" as alias name, a team called "Own" stays "Own". The actual name is handed back as it
// came, absent included.
std::optional<std::string> GetTeamName(const TeamAlias* alias, std::optional<std::string> name) {
    if (alias != nullptr && alias->TeamNameAlias && alias->TeamName && !alias->TeamName->empty()) return alias->TeamName;
    return name;
}
// Has a switch of its own, so an alias can change the nationality and leave the name, or the other
// way round.
PlayerNationality GetNationality(const TeamAlias* alias, PlayerNationality nationality) {
    return alias != nullptr && alias->NationalityAlias ? alias->Nationality : nationality;
}

// Names of one (nationality, name type) not known yet, with the index of the
// player each was asked for.
struct MissingNames {
    // One group becomes one request, because a request carries a single nationality.
    PlayerNationality nationality;
    // Runs in step with `indices`: names[k] was asked for player indices[k]. A name that occurs
    // twice is listed twice, so both players get their answer.
    std::vector<std::string> names;
    std::vector<std::size_t> indices;
};

// Takes the known alias of `name`, or files the name as missing.
void LookUp(const NameMap& map, std::optional<std::string>& name, PlayerNationality nationality, std::size_t index,
            std::vector<MissingNames>& missing) {
    // An absent name stays absent and is not asked for.
    if (!name) return;
    const auto known = map.find(*name);
    if (known != map.end()) {
        *name = known->second;
        return;
    }
    // A linear search is enough, as there are no more groups than different nationalities in one
    // call.
    auto group = std::find_if(missing.begin(), missing.end(),
                              [nationality](const MissingNames& m) { return m.nationality == nationality; });
    // Insert returns the position of the new group, which stays usable even if the vector had to
    // move its elements.
    if (group == missing.end()) group = missing.insert(missing.end(), MissingNames{nationality, {}, {}});
    // The name is copied, so the entry keeps its actual name for the case that no alias arrives.
    // Two players John under FRANCE at 0 and 1 and a Jack under GERMANY at 2 give {John, John}
    // with {0, 1} and {Jack} with {2}.
    group->names.push_back(*name);
    group->indices.push_back(index);
}

// One name-alias request; the alias of each name by position, none where the
// answer has none (a failed request, a short answer, an absent entry). The
// aliases received are stored unless their name already has one.
Task<std::vector<std::optional<std::string>>> AskAliases(StatePtr state, PlayerNameType type,
                                                         PlayerNationality nationality, std::vector<std::string> names) {
    // Sized before anything can fail, so every early return still gives one empty entry per name
    // and callers can index by position.
    std::vector<std::optional<std::string>> aliases(names.size());
    NameMap* const map = state->GetPlayerAliasDictionary(type);
    const auto routing = network::routing::PlayerRouting::Default();
    // Without a map for the type or without routing nothing is sent and the players keep their
    // names.
    if (map == nullptr || routing == nullptr) co_return aliases;
    auto request = std::make_shared<Message::Services::Player::PlayerNameAliasRequest>();
    request->Nationality = nationality;
    request->NameType = type;
    request->Names = std::make_shared<std::vector<std::optional<std::string>>>(names.begin(), names.end());
    Task<std::pair<RequestStatus, std::shared_ptr<Message::Services::Player::PlayerNameAliasResponse>>> sending =
        routing->GetPlayerNameAlias(request)->SendUnwrapAsync();
    const auto [status, answer] = co_await sending;
    if (status.IsFail() || answer == nullptr || answer->Aliases == nullptr) co_return aliases;
    // Answers are matched by position, so neither list may be overrun: three names and two answers
    // give 2, and the third name stays without alias; surplus answers are ignored.
    const std::size_t count = std::min(names.size(), answer->Aliases->size());
    std::copy_n(answer->Aliases->begin(), count, aliases.begin());
    {
        // Exclusive, since the maps are written here, and taken only after the await, because the
        // thread that resumes a coroutine need not be the one that locked.
        std::unique_lock lock(state->namesLock);
        for (std::size_t k = 0; k < count; ++k) {
            // Two calls may ask for the same name at once. The first alias stored stays, while
            // this call still returns the one it received itself.
            if (aliases[k]) map->try_emplace(names[k], *aliases[k]);
        }
    }
    co_return aliases;
}

Task<std::vector<PlayerNationality>> NationalitiesOf(StatePtr state,
                                                     std::vector<TeamAliasCollectionData::TeamNationalityInput> teams) {
    // Gives one nationality per team, in the order of the input, whether or not the read succeeds;
    // FirstOf relies on that.
    std::vector<PlayerNationality> nationalities;
    nationalities.reserve(teams.size());
    Task<TeamAliasCollectionData::AliasCache::Result> reading = ReadCollection(std::move(state));
    const auto [status, collection] = co_await reading;
    for (const auto& team : teams) {
        // A failed read is not reported: each team falls back to the nationality it came with.
        nationalities.push_back(status.IsFail() ? team.nationality
                                                : GetNationality(FindAlias(collection, team.teamId), team.nationality));
    }
    co_return nationalities;
}

Task<std::pair<RequestStatus, TeamValues>> FirstTeam(
    Task<std::pair<RequestStatus, std::vector<TeamValues>>> reading) {
    // A failed read comes with an empty list, so taking its first element unchecked would be
    // undefined; the caller gets the status with default values.
    auto [status, values] = co_await reading;
    co_return std::pair<RequestStatus, TeamValues>(status, values.empty() ? TeamValues{} : std::move(values.front()));
}
template <class T>
Task<T> FirstOf(Task<std::vector<T>> reading) {
    // Takes front() unchecked, which needs at least one value. Its callers pass one team or one
    // player to functions that return one result per input, even after a failed read.
    std::vector<T> values = co_await reading;
    co_return std::move(values.front());
}

// Sends the alias and then brings the cache in line with it, so that later reads find the change.
Task<RequestStatus> SetAlias(StatePtr state, std::shared_ptr<TeamAlias> alias) {
    const auto routing = network::routing::TeamRouting::Default();
    if (routing == nullptr) co_return RequestStatus::FromCode(RequestStatusCode::CriticalConnectionError);
    auto request = std::make_shared<Message::Services::Team::TeamAliasSetRequest>();
    request->UserId = state->id;
    request->Alias = std::move(alias);
    Task<RequestStatus> sending = routing->SetTeamAlias(request)->SendUnwrapCodeAsync();
    const RequestStatus status = co_await sending;
    // When the service refused the alias, the cached collection still holds, so nothing is
    // reloaded.
    if (status.IsFail()) co_return status;
    // Awaited so that the new collection has been asked for before the caller continues. The
    // result of the reload is dropped: the returned status is that of setting the alias.
    Task<TeamAliasCollectionData::AliasCache::Result> reloading = state->cache.Reload();
    co_await reloading;
    co_return status;
}

// The shared holder of the current collection; never destroyed, since
// workers may still read it at exit.
struct CurrentHolder {
    // Guards just the pointer; the collection it leads to is used outside the lock.
    std::mutex lock;
    // Null until SetCurrent is first called, and the forms without a collection then leave records
    // unchanged.
    std::shared_ptr<TeamAliasCollectionData> collection;
};
CurrentHolder& Holder() {
    // A function-local static is initialised exactly once, even if several threads make the first
    // call together.
    static CurrentHolder* const holder = new CurrentHolder();
    return *holder;
}

// The accessors of a record that holds the player fields itself, and of one
// that holds them in a PlayerAuctionValues member (none: empty, no writes).
template <class T>
constexpr TeamAliasCollectionData::PlayerDataFieldInfo<T> OwnPlayerFields() {
    // The accessors are positional, so their order matters: team id, then reader and writer of the
    // first name, of the last name and of the nationality. Owner is what serves as the team id.
    return {
        [](const T& r) { return r.Owner; },
        [](const T& r) { return r.FirstName; },
        [](T& r, std::optional<std::string> name) { r.FirstName = std::move(name); },
        [](const T& r) { return r.LastName; },
        [](T& r, std::optional<std::string> name) { r.LastName = std::move(name); },
        [](const T& r) { return r.Nationality; },
        [](T& r, PlayerNationality nationality) { r.Nationality = nationality; },
    };
}
// The member pointer is a template argument, so the lambdas can use it without capturing anything.
template <class T, std::shared_ptr<PlayerAuctionValues> T::*Values>
constexpr TeamAliasCollectionData::PlayerDataFieldInfo<T> NestedPlayerFields() {
    using Text = std::optional<std::string>;
    // Without values the owner reads as absent, so no alias is found and the nationality stays
    // what it was read as; the writers then have nothing to do.
    return {
        [](const T& r) { return r.*Values ? (r.*Values)->Owner : Text(); },
        [](const T& r) { return r.*Values ? (r.*Values)->FirstName : Text(); },
        [](T& r, Text name) {
            if (r.*Values) (r.*Values)->FirstName = std::move(name);
        },
        [](const T& r) { return r.*Values ? (r.*Values)->LastName : Text(); },
        [](T& r, Text name) {
            if (r.*Values) (r.*Values)->LastName = std::move(name);
        },
        [](const T& r) { return r.*Values ? (r.*Values)->Nationality : PlayerNationality::ENGLAND; },
        [](T& r, PlayerNationality nationality) {
            if (r.*Values) (r.*Values)->Nationality = nationality;
        },
    };
}

// The steps of the chainers that walk an answer; each waits for the one before.
using Self = TeamAliasCollectionData;
using CollectionPtr = std::shared_ptr<TeamAliasCollectionData>;
// A plain function pointer. The step gets a record that is not null and holds its own reference to
// it, so the record outlives the awaits.
template <class T>
using Step = Task<> (*)(CollectionPtr, std::shared_ptr<T>);

// Returns the record it was given, so the request's answer remains the same object, and passes a
// null answer on without calling the step.
template <class T>
Task<std::shared_ptr<T>> StepOne(CollectionPtr collection, std::shared_ptr<T> record, Step<T> step) {
    if (record != nullptr) {
        Task<> stepping = step(std::move(collection), record);
        co_await stepping;
    }
    co_return record;
}
template <class T>
Task<Records<T>> StepEach(CollectionPtr collection, Records<T> records, Step<T> step) {
    if (records == nullptr) co_return records;
    // Goes one by one rather than in parallel. Names stored while handling one record are then
    // found for the next, so two matches with the same player name ask for it once.
    for (const std::shared_ptr<T>& record : *records) {
        if (record == nullptr) continue;
        Task<> stepping = step(collection, record);
        co_await stepping;
    }
    co_return records;
}

// The entries are shared with the answer, so writing to them changes the answer and the returned
// list can be dropped. A leaderboard without a list passes through unchanged.
Task<> AliasTopEntries(CollectionPtr collection, std::shared_ptr<Self::TopLeaderboardResponse> answer) {
    Task<Records<Self::LeaderboardEntryResponse>> applying =
        Self::TeamData(collection, answer->TopEntries, Self::TeamDataLeaderboardEntryResponse);
    co_await applying;
}
// Uses the single-record applier, so entries asked for directly are handled one after the other by
// StepEach.
Task<> AliasLeaderboardEntry(CollectionPtr collection, std::shared_ptr<Self::LeaderboardEntryResponse> entry) {
    Task<std::shared_ptr<Self::LeaderboardEntryResponse>> applying =
        Self::TeamData(collection, std::move(entry), Self::TeamDataLeaderboardEntryResponse);
    co_await applying;
}
Task<> AliasMatchStart(CollectionPtr collection, std::shared_ptr<Self::MatchResponse> match) {
    // A match that has no start yet has no teams or players to rewrite.
    if (match->MatchStart == nullptr) co_return;
    // Stored in a variable, so what Teams() returned lives until the loop over it is finished.
    const auto sides = match->MatchStart->Teams();
    if (sides == nullptr) co_return;
    for (const auto& side : *sides) {
        if (side == nullptr) continue;
        // Awaited before the players are touched, which fixes the order: home team, home players,
        // away team, away players.
        Task<std::shared_ptr<Self::TeamResponse>> team = Self::TeamData(collection, side->Team, Self::TeamDataTeamResponse);
        co_await team;
        Task<Records<Self::PlayerResponse>> players =
            Self::PlayerData(collection, side->Players, Self::PlayerDataPlayerResponse);
        co_await players;
    }
}
Task<> AliasTrainedPlayers(CollectionPtr collection, std::shared_ptr<Self::ClubResponse> club) {
    if (club->TrainingFacility == nullptr || club->TrainingFacility->TrainingHistory == nullptr) co_return;
    // A reference of its own keeps the history alive across the awaits, whatever happens to the
    // club's member meanwhile.
    const auto history = club->TrainingFacility->TrainingHistory;
    for (const auto& session : *history) {
        if (session == nullptr) continue;
        // A session without players hands over a null list, which comes back as it is.
        Task<Records<Self::PlayerDevelopResponse>> players =
            Self::PlayerData(collection, session->TrainedPlayers, Self::PlayerDataPlayerDevelopResponse);
        co_await players;
    }
}

// A chainer that applies one accessor record with the generic applier.
template <class T, class Info>
std::shared_ptr<Self::One<T>> ApplyThen(CollectionPtr collection, std::shared_ptr<Self::One<T>> request,
                                        const Info& info) {
    // Collection and accessor record are both copied into the step, since it runs after this
    // function has returned and `info` is only a reference here.
    return Self::RequestThen<T>(std::move(request), [collection = std::move(collection), info](std::shared_ptr<T> record) {
        // Decided at compile time by the type of the accessor record, so only the applier that
        // fits it is compiled for T.
        if constexpr (std::is_same_v<Info, Self::TeamDataFieldInfo<T>>) {
            return Self::TeamData(collection, std::move(record), info);
        } else {
            return Self::PlayerData(collection, std::move(record), info);
        }
    });
}
template <class T, class Info>
std::shared_ptr<Self::Many<T>> ApplyThen(CollectionPtr collection, std::shared_ptr<Self::Many<T>> request,
                                         const Info& info) {
    // The list form hands the whole list to the applier in one call, so the collection is read
    // once and missing names are asked for in groups.
    return Self::RequestThen<T>(std::move(request), [collection = std::move(collection), info](Records<T> records) {
        if constexpr (std::is_same_v<Info, Self::TeamDataFieldInfo<T>>) {
            return Self::TeamData(collection, std::move(records), info);
        } else {
            return Self::PlayerData(collection, std::move(records), info);
        }
    });
}
// A chainer that walks each answer with `step`.
template <class T>
std::shared_ptr<Self::One<T>> StepThen(CollectionPtr collection, std::shared_ptr<Self::One<T>> request, Step<T> step) {
    // The request keeps this lambda until it is sent, so the collection stays alive until then
    // even if it is no longer the current one.
    return Self::RequestThen<T>(std::move(request), [collection = std::move(collection), step](std::shared_ptr<T> record) {
        return StepOne<T>(collection, std::move(record), step);
    });
}
template <class T>
std::shared_ptr<Self::Many<T>> StepThen(CollectionPtr collection, std::shared_ptr<Self::Many<T>> request,
                                        Step<T> step) {
    // Null records inside the list are skipped by StepEach and keep their place.
    return Self::RequestThen<T>(std::move(request), [collection = std::move(collection), step](Records<T> records) {
        return StepEach<T>(collection, std::move(records), step);
    });
}

}  // namespace

// ---------------------------------------------------------------------------

std::shared_ptr<TeamAliasCollectionDataResponse> TeamAliasCollectionDataResponse::FromAnswer(
    const std::shared_ptr<TeamAliasCollectionResponse>& answer) {
    // Reshapes the list in the answer into a map, so an alias is found by team id without a
    // search.
    auto collection = std::make_shared<TeamAliasCollectionDataResponse>();
    // Made even for an absent answer, so the result has an empty map rather than none.
    auto aliases = std::make_shared<AliasMap>();
    if (answer != nullptr) {
        collection->Identifier = answer->Identifier;
        if (answer->Aliases != nullptr) {
            for (const auto& alias : *answer->Aliases) {
                // An alias without a team id could not be looked up, so it is left out. If two
                // share an id, the later one in the answer replaces the earlier.
                if (alias == nullptr || !alias->TeamId) continue;
                (*aliases)[*alias->TeamId] = alias;
            }
        }
    }
    collection->Aliases = std::move(aliases);
    return collection;
}

// Positional like the player accessors: team id, reader and writer of the name, reader and writer
// of the nationality.
const TeamAliasCollectionData::TeamDataFieldInfo<TeamAliasCollectionData::TeamResponse>
    TeamAliasCollectionData::TeamDataTeamResponse{
        [](const TeamResponse& r) { return r.Identifier; },
        [](const TeamResponse& r) { return r.TeamName; },
        [](TeamResponse& r, std::optional<std::string> name) { r.TeamName = std::move(name); },
        [](const TeamResponse& r) { return r.Nationality; },
        [](TeamResponse& r, PlayerNationality nationality) { r.Nationality = nationality; },
    };
// These entries have no nationality to show. The reader gives a fixed ENGLAND and the writer drops
// the value, so the team applier changes nothing but the name.
const TeamAliasCollectionData::TeamDataFieldInfo<TeamAliasCollectionData::LeaderboardEntryResponse>
    TeamAliasCollectionData::TeamDataLeaderboardEntryResponse{
        [](const LeaderboardEntryResponse& r) { return r.Identifier; },
        [](const LeaderboardEntryResponse& r) { return r.TeamName; },
        [](LeaderboardEntryResponse& r, std::optional<std::string> name) { r.TeamName = std::move(name); },
        [](const LeaderboardEntryResponse&) { return PlayerNationality::ENGLAND; },
        [](LeaderboardEntryResponse&, PlayerNationality) {},
    };
const TeamAliasCollectionData::PlayerDataFieldInfo<TeamAliasCollectionData::PlayerResponse>
    TeamAliasCollectionData::PlayerDataPlayerResponse = OwnPlayerFields<PlayerResponse>();
// The player sits in the Player member here, and an auction without one is read as having no owner
// and is left alone.
const TeamAliasCollectionData::PlayerDataFieldInfo<TeamAliasCollectionData::PlayerTransferAuctionResponse>
    TeamAliasCollectionData::PlayerDataPlayerTransferAuctionResponse =
        NestedPlayerFields<PlayerTransferAuctionResponse, &PlayerTransferAuctionResponse::Player>();
const TeamAliasCollectionData::PlayerDataFieldInfo<TeamAliasCollectionData::SignedScoutResultResponse>
    TeamAliasCollectionData::PlayerDataSignedScoutResultResponse =
        NestedPlayerFields<SignedScoutResultResponse, &SignedScoutResultResponse::PlayerSnapshot>();
// Has no chainer that takes these records directly; the walk over a club's training sessions uses
// it.
const TeamAliasCollectionData::PlayerDataFieldInfo<TeamAliasCollectionData::PlayerDevelopResponse>
    TeamAliasCollectionData::PlayerDataPlayerDevelopResponse = OwnPlayerFields<PlayerDevelopResponse>();

// The state is shared rather than owned alone, because each task started from here takes its own
// reference to it.
TeamAliasCollectionData::TeamAliasCollectionData(std::optional<std::string> id)
    : state_(std::make_shared<detail::AliasCollectionState>(std::move(id))) {}

const std::optional<std::string>& TeamAliasCollectionData::Id() const noexcept { return state_->id; }

TeamAliasCollectionData::AliasCache& TeamAliasCollectionData::Cache() noexcept { return state_->cache; }

// Returns its own reference, so the caller's collection stays valid even if SetCurrent replaces it
// right afterwards.
std::shared_ptr<TeamAliasCollectionData> TeamAliasCollectionData::Current() {
    CurrentHolder& holder = Holder();
    std::lock_guard lock(holder.lock);
    return holder.collection;
}

void TeamAliasCollectionData::SetCurrent(std::shared_ptr<TeamAliasCollectionData> collection) {
    CurrentHolder& holder = Holder();
    {
        std::lock_guard lock(holder.lock);
        // A plain assignment could destroy the old collection while the lock is held and keep each
        // caller of Current() waiting for that.
        holder.collection.swap(collection);
    }
    // The replaced collection, if this was its last holder, goes here, outside the lock.
}

// Starts a reload without waiting for it or reporting how it ends; callers that need the new data
// have to await the cache themselves.
void TeamAliasCollectionData::RefreshCache() { (void)state_->cache.Reload(); }

// After a failed read the values are defaults and not the ones passed in, so the status has to be
// checked before they are used.
Task<std::pair<RequestStatus, TeamAliasCollectionData::TeamValues>> TeamAliasCollectionData::TeamData(
    std::optional<std::string> teamId, std::optional<std::string> actualName, PlayerNationality actualNationality) {
    return FirstTeam(TeamsOf(state_, {TeamInput{std::move(teamId), std::move(actualName), actualNationality}}));
}

Task<std::pair<RequestStatus, std::vector<TeamAliasCollectionData::TeamValues>>> TeamAliasCollectionData::TeamData(
    std::vector<TeamInput> teams) {
    return TeamsOf(state_, std::move(teams));
}

Task<PlayerNationality> TeamAliasCollectionData::Nationality(std::optional<std::string> teamId,
                                                             PlayerNationality nationality) {
    // Unlike TeamData this reports no status; after a failed read it gives back the nationality
    // passed in.
    return FirstOf(NationalitiesOf(state_, {TeamNationalityInput{std::move(teamId), nationality}}));
}

Task<std::vector<PlayerNationality>> TeamAliasCollectionData::Nationality(std::vector<TeamNationalityInput> teams) {
    return NationalitiesOf(state_, std::move(teams));
}

Task<TeamAliasCollectionData::PlayerNames> TeamAliasCollectionData::PlayerData(
    std::optional<std::string> teamId, std::optional<std::string> actualFirstName,
    std::optional<std::string> actualLastName, PlayerNationality actualNationality) {
    // Wraps the player in a list of one, so single players and lists follow the same rules.
    std::vector<PlayerInput> players{PlayerInput{
        std::move(teamId), PlayerNames{std::move(actualFirstName), std::move(actualLastName), actualNationality}}};
    return FirstOf(PlayersOf(state_, std::move(players)));
}

Task<std::vector<TeamAliasCollectionData::PlayerNames>> TeamAliasCollectionData::PlayerData(
    std::optional<std::string> teamId, std::vector<PlayerNames> players) {
    std::vector<PlayerInput> inputs;
    inputs.reserve(players.size());
    // The names are moved, but the team id is copied each time, as all these players share it.
    for (PlayerNames& player : players) inputs.push_back(PlayerInput{teamId, std::move(player)});
    return PlayersOf(state_, std::move(inputs));
}

Task<std::vector<TeamAliasCollectionData::PlayerNames>> TeamAliasCollectionData::PlayerData(
    std::vector<PlayerInput> players) {
    return PlayersOf(state_, std::move(players));
}

// Works on values only, in the order of the input, and starts one read of the collection however
// many teams there are.
Task<std::pair<RequestStatus, std::vector<TeamAliasCollectionData::TeamValues>>> TeamAliasCollectionData::TeamsOf(
    StatePtr state, std::vector<TeamInput> teams) {
    Task<AliasCache::Result> reading = ReadCollection(std::move(state));
    const auto [status, collection] = co_await reading;
    std::vector<TeamValues> values;
    // Returns no values at all with a failure, so a caller cannot take unaliased names for a
    // successful answer.
    if (status.IsFail()) co_return std::pair(status, std::move(values));
    values.reserve(teams.size());
    for (TeamInput& team : teams) {
        const TeamAlias* alias = FindAlias(collection, team.teamId);
        // With t1 aliased to Uno and FRANCE, {"Own", ENGLAND} becomes {"Uno", FRANCE}, while a
        // team without alias comes out as it went in.
        values.push_back(TeamValues{GetTeamName(alias, std::move(team.name)), GetNationality(alias, team.nationality)});
    }
    co_return std::pair(status, std::move(values));
}

Task<std::vector<TeamAliasCollectionData::PlayerNames>> TeamAliasCollectionData::PlayersOf(
    StatePtr state, std::vector<PlayerInput> players) {
    // Begins with the actual names, so whatever fails later the caller still gets one usable entry
    // per player.
    std::vector<PlayerNames> result;
    result.reserve(players.size());
    // From here on `players` is read for its team ids only, as the names have been moved out.
    for (PlayerInput& player : players) result.push_back(std::move(player.names));
    // The state is copied and not moved here, because the maps and the requests below still need
    // it.
    Task<AliasCache::Result> reading = ReadCollection(state);
    const auto [status, collection] = co_await reading;
    if (status.IsFail()) co_return result;

    std::vector<MissingNames> missingFirst;
    std::vector<MissingNames> missingLast;
    {
        // A shared lock lets several calls look names up together. Its block ends before the first
        // await, so no lock is carried across a suspension.
        std::shared_lock lock(state->namesLock);
        for (std::size_t i = 0; i < result.size(); ++i) {
            PlayerNames& entry = result[i];
            const PlayerNationality nationality =
                GetNationality(FindAlias(collection, players[i].teamId), entry.nationality);
            // Names follow the nationality: if the alias leaves it as it is, the player keeps both
            // names even when the team itself is renamed.
            if (nationality == entry.nationality) continue;
            // Set before the names are known, so a player whose name request fails still gets the
            // new nationality with the actual names.
            entry.nationality = nationality;
            // Fills in a stored alias at once or files the name under its new nationality for the
            // requests below.
            LookUp(state->firstNames, entry.firstName, nationality, i, missingFirst);
            LookUp(state->lastNames, entry.lastName, nationality, i, missingLast);
        }
    }
    // The groups are asked for in turn, first names before last names. One player with both names
    // unknown costs two requests, and so do ten who share a nationality.
    for (MissingNames& missing : missingFirst) {
        Task<std::vector<std::optional<std::string>>> asking =
            AskAliases(state, PlayerNameType::FIRST_NAME, missing.nationality, std::move(missing.names));
        std::vector<std::optional<std::string>> aliases = co_await asking;
        for (std::size_t k = 0; k < aliases.size(); ++k) {
            // Where no alias came back the actual name stays; indices[k] leads from the position
            // in the request to the player.
            if (aliases[k]) result[missing.indices[k]].firstName = std::move(aliases[k]);
        }
    }
    // The last names have groups of their own, since one of a player's names may be stored while
    // the other is not.
    for (MissingNames& missing : missingLast) {
        Task<std::vector<std::optional<std::string>>> asking =
            AskAliases(state, PlayerNameType::LAST_NAME, missing.nationality, std::move(missing.names));
        std::vector<std::optional<std::string>> aliases = co_await asking;
        for (std::size_t k = 0; k < aliases.size(); ++k) {
            if (aliases[k]) result[missing.indices[k]].lastName = std::move(aliases[k]);
        }
    }
    co_return result;
}

// `form` is the beginning of the message. With "Alias TeamData<T> teamName is: " an absent name
// ends it with "[null]!" and an empty one with "!"; any other name logs nothing.
void TeamAliasCollectionData::WarnIfNoName(std::string_view form, const std::optional<std::string>& name) {
    if (name && !name->empty()) return;
    common::logging::Logger::LogWarning(std::string(form) + (name ? *name : std::string("[null]")) + "!");
}

// The returned status tells whether the service took the alias, not whether the reload after it
// worked.
Task<RequestStatus> TeamAliasCollectionData::Set(std::shared_ptr<TeamAlias> alias) {
    return SetAlias(state_, std::move(alias));
}

// The chainers. The forms without a collection apply the one current when the step is chained.

std::shared_ptr<Self::One<Self::TeamResponse>> Self::TeamDataTeamResponseThen(
    std::shared_ptr<One<TeamResponse>> request) {
    // Current() is evaluated here and not when the request is sent, so a later SetCurrent does not
    // change which aliases this request gets.
    return TeamDataTeamResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::TeamResponse>> Self::TeamDataTeamResponseThen(
    std::shared_ptr<Many<TeamResponse>> request) {
    return TeamDataTeamResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::TopLeaderboardResponse>> Self::TeamDataTopLeaderboardResponseThen(
    std::shared_ptr<Many<TopLeaderboardResponse>> request) {
    return TeamDataTopLeaderboardResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::LeaderboardEntryResponse>> Self::TeamDataLeaderboardEntryResponseThen(
    std::shared_ptr<Many<LeaderboardEntryResponse>> request) {
    return TeamDataLeaderboardEntryResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::One<Self::MatchResponse>> Self::TeamDataMatchResponseThen(
    std::shared_ptr<One<MatchResponse>> request) {
    return TeamDataMatchResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::MatchResponse>> Self::TeamDataMatchResponseThen(
    std::shared_ptr<Many<MatchResponse>> request) {
    return TeamDataMatchResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::One<Self::PlayerResponse>> Self::PlayerDataPlayerResponseThen(
    std::shared_ptr<One<PlayerResponse>> request) {
    return PlayerDataPlayerResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::PlayerResponse>> Self::PlayerDataPlayerResponseThen(
    std::shared_ptr<Many<PlayerResponse>> request) {
    return PlayerDataPlayerResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::One<Self::PlayerTransferAuctionResponse>> Self::PlayerDataPlayerTransferAuctionResponseThen(
    std::shared_ptr<One<PlayerTransferAuctionResponse>> request) {
    return PlayerDataPlayerTransferAuctionResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::PlayerTransferAuctionResponse>> Self::PlayerDataPlayerTransferAuctionResponseThen(
    std::shared_ptr<Many<PlayerTransferAuctionResponse>> request) {
    return PlayerDataPlayerTransferAuctionResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::One<Self::SignedScoutResultResponse>> Self::PlayerDataSignedScoutResultResponseThen(
    std::shared_ptr<One<SignedScoutResultResponse>> request) {
    return PlayerDataSignedScoutResultResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::SignedScoutResultResponse>> Self::PlayerDataSignedScoutResultResponseThen(
    std::shared_ptr<Many<SignedScoutResultResponse>> request) {
    return PlayerDataSignedScoutResultResponseThen(Current(), std::move(request));
}
std::shared_ptr<Self::One<Self::ClubResponse>> Self::PlayerDataClubThen(std::shared_ptr<One<ClubResponse>> request) {
    return PlayerDataClubThen(Current(), std::move(request));
}
std::shared_ptr<Self::Many<Self::ClubResponse>> Self::PlayerDataClubThen(std::shared_ptr<Many<ClubResponse>> request) {
    return PlayerDataClubThen(Current(), std::move(request));
}

std::shared_ptr<Self::One<Self::TeamResponse>> Self::TeamDataTeamResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<TeamResponse>> request) {
    // The accessor record selects the applier and the type of the request selects the overload,
    // single record or list.
    return ApplyThen<TeamResponse>(std::move(collection), std::move(request), TeamDataTeamResponse);
}
std::shared_ptr<Self::Many<Self::TeamResponse>> Self::TeamDataTeamResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<TeamResponse>> request) {
    return ApplyThen<TeamResponse>(std::move(collection), std::move(request), TeamDataTeamResponse);
}
std::shared_ptr<Self::Many<Self::TopLeaderboardResponse>> Self::TeamDataTopLeaderboardResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<TopLeaderboardResponse>> request) {
    // Goes through a step because the teams are one level down, in the TopEntries of each answer.
    return StepThen<TopLeaderboardResponse>(std::move(collection), std::move(request), &AliasTopEntries);
}
std::shared_ptr<Self::Many<Self::LeaderboardEntryResponse>> Self::TeamDataLeaderboardEntryResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<LeaderboardEntryResponse>> request) {
    // Entries are walked one by one here, so each makes its own read of the collection; the team
    // lists above go to the applier whole.
    return StepThen<LeaderboardEntryResponse>(std::move(collection), std::move(request), &AliasLeaderboardEntry);
}
std::shared_ptr<Self::One<Self::MatchResponse>> Self::TeamDataMatchResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<MatchResponse>> request) {
    // Rewrites the teams of the match as well as their players, although the name speaks of team
    // data only.
    return StepThen<MatchResponse>(std::move(collection), std::move(request), &AliasMatchStart);
}
std::shared_ptr<Self::Many<Self::MatchResponse>> Self::TeamDataMatchResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<MatchResponse>> request) {
    return StepThen<MatchResponse>(std::move(collection), std::move(request), &AliasMatchStart);
}
std::shared_ptr<Self::One<Self::PlayerResponse>> Self::PlayerDataPlayerResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<PlayerResponse>> request) {
    return ApplyThen<PlayerResponse>(std::move(collection), std::move(request), PlayerDataPlayerResponse);
}
std::shared_ptr<Self::Many<Self::PlayerResponse>> Self::PlayerDataPlayerResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<PlayerResponse>> request) {
    // Passing the list whole means that players with the same new nationality share one request
    // for first names and one for last names.
    return ApplyThen<PlayerResponse>(std::move(collection), std::move(request), PlayerDataPlayerResponse);
}
std::shared_ptr<Self::One<Self::PlayerTransferAuctionResponse>> Self::PlayerDataPlayerTransferAuctionResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<PlayerTransferAuctionResponse>> request) {
    // The accessor record reaches through the Player member, so the auction's own fields are not
    // touched.
    return ApplyThen<PlayerTransferAuctionResponse>(std::move(collection), std::move(request),
                                                    PlayerDataPlayerTransferAuctionResponse);
}
std::shared_ptr<Self::Many<Self::PlayerTransferAuctionResponse>> Self::PlayerDataPlayerTransferAuctionResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection,
    std::shared_ptr<Many<PlayerTransferAuctionResponse>> request) {
    return ApplyThen<PlayerTransferAuctionResponse>(std::move(collection), std::move(request),
                                                    PlayerDataPlayerTransferAuctionResponse);
}
std::shared_ptr<Self::One<Self::SignedScoutResultResponse>> Self::PlayerDataSignedScoutResultResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<SignedScoutResultResponse>> request) {
    return ApplyThen<SignedScoutResultResponse>(std::move(collection), std::move(request),
                                                PlayerDataSignedScoutResultResponse);
}
std::shared_ptr<Self::Many<Self::SignedScoutResultResponse>> Self::PlayerDataSignedScoutResultResponseThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<SignedScoutResultResponse>> request) {
    // Differs from the auction form just in the member that holds the values, here PlayerSnapshot.
    return ApplyThen<SignedScoutResultResponse>(std::move(collection), std::move(request),
                                                PlayerDataSignedScoutResultResponse);
}
std::shared_ptr<Self::One<Self::ClubResponse>> Self::PlayerDataClubThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<ClubResponse>> request) {
    // Changes the players in the training history; the club's other data is left as it is.
    return StepThen<ClubResponse>(std::move(collection), std::move(request), &AliasTrainedPlayers);
}
std::shared_ptr<Self::Many<Self::ClubResponse>> Self::PlayerDataClubThen(
    std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<ClubResponse>> request) {
    // Clubs are handled in turn, and one without training facility or history is passed over
    // without a request.
    return StepThen<ClubResponse>(std::move(collection), std::move(request), &AliasTrainedPlayers);
}

}  // namespace client_data::team::aliases
