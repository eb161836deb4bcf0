#pragma once
// The signed-in user's team aliases: per team id a display name and a
// nationality that replace the team's own, and the alias names the player
// service hands out for the players of a team whose nationality is
// overridden. The caches chain one of the ...Then steps onto each unsent
// service request, so every team and player record is rewritten in place
// before anybody caches or reads it; screens never see aliases.
//
// Reading the collection: a read waits for the fetch in progress, so the
// first records of a session are aliased. After a failed fetch, and until a
// fetch succeeds, a read does not wait: it starts one background read (which
// joins a fetch already running) and answers the failure at once, so records
// pass unaliased rather than wait on a failing alias service.
//
// Player names: each player of a team whose overriding nationality differs
// from his own takes that nationality and alias names, fetched per
// (nationality, name type) for the names not known yet and kept per actual
// name for every nationality; the first alias stored for a name stays.
//
// Threads: every operation may run on any worker, several at once. The name
// maps sit behind one lock that is never held while a request is sent or
// awaited; the cache serialises its fetches under its own lock.
//
// Forms: the member appliers apply this collection. The static appliers and
// chainers whose first argument is a collection apply that one (C++ cannot
// give a member and a static function one signature, so this is the
// chainers' bound form); the chainers without one apply the current
// collection (Current) as it is when they are chained. An absent collection
// changes nothing and sends nothing.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/config/framework/config_cache.h"
#include "network/core/enums/player.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/transfer.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/scouting.h"
#include "network/messages/player/skills.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "platform/async/task.h"

namespace client_data::team::aliases {

using PlayerNationality = ::Enum::Services::Player::Nationality;
using PlayerNameType = ::Enum::Services::Player::PlayerNameType;
using network::core::status::RequestStatus;
using platform::async::Task;

// The collection as the cache holds it.
class TeamAliasCollectionDataResponse : public network::core::message::NetworkDatabaseResponse {
public:
    using TeamAlias = ::Message::Services::Team::TeamAlias;
    using AliasMap = std::unordered_map<std::string, std::shared_ptr<const TeamAlias>>;

    // Team id to alias; absent overrides nothing.
    std::shared_ptr<const AliasMap> Aliases;

    // The service's answer with its Identifier and a map filled in answer
    // order, so a team id given twice keeps its last entry. Entries without a
    // team id find no team and are left out; an answer without an alias array
    // (or none at all) gives an empty map.
    static std::shared_ptr<TeamAliasCollectionDataResponse> FromAnswer(
        const std::shared_ptr<::Message::Services::Team::TeamAliasCollectionResponse>& answer);
};

namespace detail {
// What a collection and its running operations share: id, cache, name maps.
struct AliasCollectionState;
}  // namespace detail

// A list of records: std::shared_ptr<std::vector<std::shared_ptr<T>>>.
template <class TList, class T>
concept RecordListOf = requires(const TList& list) {
    requires std::same_as<typename TList::element_type::value_type, std::shared_ptr<T>>;
    list->begin();
};

class TeamAliasCollectionData {
public:
    using TeamAlias = ::Message::Services::Team::TeamAlias;
    using TeamResponse = ::Message::Services::Team::TeamResponse;
    using PlayerResponse = ::Message::Services::Player::PlayerResponse;
    using LeaderboardEntryResponse = ::Message::Services::Leaderboard::LeaderboardEntryResponse;
    using TopLeaderboardResponse = ::Message::Services::Leaderboard::TopLeaderboardResponse;
    using MatchResponse = ::Message::Services::Match::MatchResponse;
    using ClubResponse = ::Message::Services::Club::ClubResponse;
    using PlayerTransferAuctionResponse = ::Message::Services::Club::PlayerTransferAuctionResponse;
    using SignedScoutResultResponse = ::Message::Services::Player::SignedScoutResultResponse;
    using PlayerDevelopResponse = ::Message::Services::Player::PlayerDevelopResponse;

    using AliasCache = network::config::framework::ConfigCache<network::core::message::NetworkDatabaseRequest,
                                                               TeamAliasCollectionDataResponse>;
    template <class T>
    using One = network::core::requests::Request<std::shared_ptr<T>>;
    template <class T>
    using Many = network::core::requests::RequestMany<std::shared_ptr<T>>;
    template <class T>
    using Records = common::reflection::Array<std::shared_ptr<T>>;

    static constexpr std::string_view CACHE_NAME = "TeamAliasCollectionData";
    static constexpr std::int32_t BACKGROUND_UPDATE_INTERVAL_MINUTES = 2147483647;

    // What the team rules answer for one team.
    struct TeamValues {
        std::optional<std::string> name;
        PlayerNationality nationality = PlayerNationality::ENGLAND;
    };
    struct TeamInput {
        std::optional<std::string> teamId;
        std::optional<std::string> name;
        PlayerNationality nationality = PlayerNationality::ENGLAND;
    };
    struct TeamNationalityInput {
        std::optional<std::string> teamId;
        PlayerNationality nationality = PlayerNationality::ENGLAND;
    };
    struct PlayerNames {
        std::optional<std::string> firstName;
        std::optional<std::string> lastName;
        PlayerNationality nationality = PlayerNationality::ENGLAND;
    };
    // One player with the id of the team he plays for.
    struct PlayerInput {
        std::optional<std::string> teamId;
        PlayerNames names;
    };

    // How the team appliers read and write one record type.
    template <class T>
    struct TeamDataFieldInfo {
        std::optional<std::string> (*getId)(const T&);
        std::optional<std::string> (*getName)(const T&);
        void (*setName)(T&, std::optional<std::string>);
        PlayerNationality (*getNationality)(const T&);
        void (*setNationality)(T&, PlayerNationality);
    };
    // How the player appliers read and write one record type; the owner id
    // is the id of the player's team.
    template <class T>
    struct PlayerDataFieldInfo {
        std::optional<std::string> (*getOwnerId)(const T&);
        std::optional<std::string> (*getFirstName)(const T&);
        void (*setFirstName)(T&, std::optional<std::string>);
        std::optional<std::string> (*getLastName)(const T&);
        void (*setLastName)(T&, std::optional<std::string>);
        PlayerNationality (*getNationality)(const T&);
        void (*setNationality)(T&, PlayerNationality);
    };

    static const TeamDataFieldInfo<TeamResponse> TeamDataTeamResponse;
    // Leaderboard rows carry no nationality: it reads as ENGLAND and is never written.
    static const TeamDataFieldInfo<LeaderboardEntryResponse> TeamDataLeaderboardEntryResponse;
    static const PlayerDataFieldInfo<PlayerResponse> PlayerDataPlayerResponse;
    // Through Player; an auction without one reads as empty and takes no writes.
    static const PlayerDataFieldInfo<PlayerTransferAuctionResponse> PlayerDataPlayerTransferAuctionResponse;
    // Through PlayerSnapshot, likewise.
    static const PlayerDataFieldInfo<SignedScoutResultResponse> PlayerDataSignedScoutResultResponse;
    static const PlayerDataFieldInfo<PlayerDevelopResponse> PlayerDataPlayerDevelopResponse;

    // The collection of user `id`; fetches nothing yet.
    explicit TeamAliasCollectionData(std::optional<std::string> id);
    TeamAliasCollectionData(const TeamAliasCollectionData&) = delete;
    TeamAliasCollectionData& operator=(const TeamAliasCollectionData&) = delete;

    const std::optional<std::string>& Id() const noexcept;
    // The cache holding the collection (name "TeamAliasCollectionData").
    AliasCache& Cache() noexcept;

    // The process's current collection (the signed-in user's), none before
    // the first session; replaced as one swap.
    static std::shared_ptr<TeamAliasCollectionData> Current();
    static void SetCurrent(std::shared_ptr<TeamAliasCollectionData> collection);

    // Drops the held collection and starts a new fetch without waiting for it.
    void RefreshCache();

    // The team rules: the alias's name when it sets a name that is neither
    // absent nor empty, its nationality when it sets one; otherwise the given
    // values. A failed read answers its status with no name and ENGLAND (the
    // array form: no entries).
    Task<std::pair<RequestStatus, TeamValues>> TeamData(std::optional<std::string> teamId,
                                                        std::optional<std::string> actualName,
                                                        PlayerNationality actualNationality);
    Task<std::pair<RequestStatus, std::vector<TeamValues>>> TeamData(std::vector<TeamInput> teams);
    // The nationality rule; a failed read keeps the given nationalities.
    Task<PlayerNationality> Nationality(std::optional<std::string> teamId, PlayerNationality nationality);
    Task<std::vector<PlayerNationality>> Nationality(std::vector<TeamNationalityInput> teams);

    // The player rules: a player whose team's nationality rule changes his
    // nationality takes it, and alias names for his first and last name; any
    // other player, and every player on a failed read, keeps his values. A
    // name with no alias (absent, a failed name request, an answer too short)
    // keeps its text. The array forms answer in input order; names not known
    // yet cost one request per nationality for first names, then one per
    // nationality for last names, in order of first appearance.
    Task<PlayerNames> PlayerData(std::optional<std::string> teamId, std::optional<std::string> actualFirstName,
                                 std::optional<std::string> actualLastName, PlayerNationality actualNationality);
    Task<std::vector<PlayerNames>> PlayerData(std::optional<std::string> teamId, std::vector<PlayerNames> players);
    Task<std::vector<PlayerNames>> PlayerData(std::vector<PlayerInput> players);

    // The appliers: rewrite records in place through their accessors and
    // answer the same record or list. An absent record or list, an empty
    // list and absent elements are left alone. A team record is written only
    // on a successful read; an absent or empty name written logs a warning
    // first. Player records are always written back, each aliased by the team
    // of its own owner id.
    template <class T>
    Task<std::shared_ptr<T>> TeamData(std::shared_ptr<T> data, TeamDataFieldInfo<T> teamFieldInfo) {
        return ApplyTeam(state_, std::move(data), teamFieldInfo);
    }
    template <class T, RecordListOf<T> TList>
    Task<TList> TeamData(TList data, TeamDataFieldInfo<T> teamFieldInfo) {
        return ApplyTeams(state_, std::move(data), teamFieldInfo);
    }
    template <class T>
    Task<std::shared_ptr<T>> PlayerData(std::shared_ptr<T> data, PlayerDataFieldInfo<T> playerFieldInfo) {
        return ApplyPlayer(state_, std::move(data), playerFieldInfo);
    }
    template <class T, RecordListOf<T> TList>
    Task<TList> PlayerData(TList data, PlayerDataFieldInfo<T> playerFieldInfo) {
        return ApplyPlayers(state_, std::move(data), playerFieldInfo);
    }
    // The appliers of `collection`, which may be absent.
    template <class T>
    static Task<std::shared_ptr<T>> TeamData(const std::shared_ptr<TeamAliasCollectionData>& collection,
                                             std::shared_ptr<T> data, TeamDataFieldInfo<T> teamFieldInfo) {
        return ApplyTeam(StateOf(collection), std::move(data), teamFieldInfo);
    }
    template <class T, RecordListOf<T> TList>
    static Task<TList> TeamData(const std::shared_ptr<TeamAliasCollectionData>& collection, TList data,
                                TeamDataFieldInfo<T> teamFieldInfo) {
        return ApplyTeams(StateOf(collection), std::move(data), teamFieldInfo);
    }
    template <class T>
    static Task<std::shared_ptr<T>> PlayerData(const std::shared_ptr<TeamAliasCollectionData>& collection,
                                               std::shared_ptr<T> data, PlayerDataFieldInfo<T> playerFieldInfo) {
        return ApplyPlayer(StateOf(collection), std::move(data), playerFieldInfo);
    }
    template <class T, RecordListOf<T> TList>
    static Task<TList> PlayerData(const std::shared_ptr<TeamAliasCollectionData>& collection, TList data,
                                  PlayerDataFieldInfo<T> playerFieldInfo) {
        return ApplyPlayers(StateOf(collection), std::move(data), playerFieldInfo);
    }

    // Adds or changes one alias of this user, then reloads the collection
    // and waits for it; answers the change's status. A failed change reloads
    // nothing.
    Task<RequestStatus> Set(std::shared_ptr<TeamAlias> alias);

    // Adds to an unsent request a follow-up that, unless the request failed,
    // calls `then` with its response (or its array) and waits for it; `then`
    // changes the records in place. A sent request refuses the follow-up
    // with the request's own error.
    template <class T>
    static std::shared_ptr<One<T>> RequestThen(
        std::shared_ptr<One<T>> request,
        std::type_identity_t<std::function<Task<std::shared_ptr<T>>(std::shared_ptr<T>)>> then);
    template <class T>
    static std::shared_ptr<Many<T>> RequestThen(
        std::shared_ptr<Many<T>> request, std::type_identity_t<std::function<Task<Records<T>>(Records<T>)>> then);

    // The chainers: each adds its alias step to the unsent request and
    // returns it. Within one step nothing runs in parallel.
    //   TeamDataTeamResponseThen: the team record(s).
    //   TeamDataTopLeaderboardResponseThen: each present TopEntries list, names only.
    //   TeamDataLeaderboardEntryResponseThen: each present row, names only.
    //   TeamDataMatchResponseThen: for each answer with a MatchStart, home then
    //     away: the team, then its players.
    //   PlayerData...Then: the player record(s) of that type.
    //   PlayerDataClubThen: the trained players of every session of each club
    //     answer's training history; a club without one passes unchanged.
    static std::shared_ptr<One<TeamResponse>> TeamDataTeamResponseThen(std::shared_ptr<One<TeamResponse>> request);
    static std::shared_ptr<Many<TeamResponse>> TeamDataTeamResponseThen(std::shared_ptr<Many<TeamResponse>> request);
    static std::shared_ptr<Many<TopLeaderboardResponse>> TeamDataTopLeaderboardResponseThen(
        std::shared_ptr<Many<TopLeaderboardResponse>> request);
    static std::shared_ptr<Many<LeaderboardEntryResponse>> TeamDataLeaderboardEntryResponseThen(
        std::shared_ptr<Many<LeaderboardEntryResponse>> request);
    static std::shared_ptr<One<MatchResponse>> TeamDataMatchResponseThen(std::shared_ptr<One<MatchResponse>> request);
    static std::shared_ptr<Many<MatchResponse>> TeamDataMatchResponseThen(
        std::shared_ptr<Many<MatchResponse>> request);
    static std::shared_ptr<One<PlayerResponse>> PlayerDataPlayerResponseThen(
        std::shared_ptr<One<PlayerResponse>> request);
    static std::shared_ptr<Many<PlayerResponse>> PlayerDataPlayerResponseThen(
        std::shared_ptr<Many<PlayerResponse>> request);
    static std::shared_ptr<One<PlayerTransferAuctionResponse>> PlayerDataPlayerTransferAuctionResponseThen(
        std::shared_ptr<One<PlayerTransferAuctionResponse>> request);
    static std::shared_ptr<Many<PlayerTransferAuctionResponse>> PlayerDataPlayerTransferAuctionResponseThen(
        std::shared_ptr<Many<PlayerTransferAuctionResponse>> request);
    static std::shared_ptr<One<SignedScoutResultResponse>> PlayerDataSignedScoutResultResponseThen(
        std::shared_ptr<One<SignedScoutResultResponse>> request);
    static std::shared_ptr<Many<SignedScoutResultResponse>> PlayerDataSignedScoutResultResponseThen(
        std::shared_ptr<Many<SignedScoutResultResponse>> request);
    static std::shared_ptr<One<ClubResponse>> PlayerDataClubThen(std::shared_ptr<One<ClubResponse>> request);
    static std::shared_ptr<Many<ClubResponse>> PlayerDataClubThen(std::shared_ptr<Many<ClubResponse>> request);

    // The same steps applying `collection`, which may be absent.
    static std::shared_ptr<One<TeamResponse>> TeamDataTeamResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<TeamResponse>> request);
    static std::shared_ptr<Many<TeamResponse>> TeamDataTeamResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<TeamResponse>> request);
    static std::shared_ptr<Many<TopLeaderboardResponse>> TeamDataTopLeaderboardResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<TopLeaderboardResponse>> request);
    static std::shared_ptr<Many<LeaderboardEntryResponse>> TeamDataLeaderboardEntryResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<LeaderboardEntryResponse>> request);
    static std::shared_ptr<One<MatchResponse>> TeamDataMatchResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<MatchResponse>> request);
    static std::shared_ptr<Many<MatchResponse>> TeamDataMatchResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<MatchResponse>> request);
    static std::shared_ptr<One<PlayerResponse>> PlayerDataPlayerResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<PlayerResponse>> request);
    static std::shared_ptr<Many<PlayerResponse>> PlayerDataPlayerResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<Many<PlayerResponse>> request);
    static std::shared_ptr<One<PlayerTransferAuctionResponse>> PlayerDataPlayerTransferAuctionResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection,
        std::shared_ptr<One<PlayerTransferAuctionResponse>> request);
    static std::shared_ptr<Many<PlayerTransferAuctionResponse>> PlayerDataPlayerTransferAuctionResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection,
        std::shared_ptr<Many<PlayerTransferAuctionResponse>> request);
    static std::shared_ptr<One<SignedScoutResultResponse>> PlayerDataSignedScoutResultResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection, std::shared_ptr<One<SignedScoutResultResponse>> request);
    static std::shared_ptr<Many<SignedScoutResultResponse>> PlayerDataSignedScoutResultResponseThen(
        std::shared_ptr<TeamAliasCollectionData> collection,
        std::shared_ptr<Many<SignedScoutResultResponse>> request);
    static std::shared_ptr<One<ClubResponse>> PlayerDataClubThen(std::shared_ptr<TeamAliasCollectionData> collection,
                                                                 std::shared_ptr<One<ClubResponse>> request);
    static std::shared_ptr<Many<ClubResponse>> PlayerDataClubThen(std::shared_ptr<TeamAliasCollectionData> collection,
                                                                  std::shared_ptr<Many<ClubResponse>> request);

private:
    using StatePtr = std::shared_ptr<detail::AliasCollectionState>;

    static StatePtr StateOf(const std::shared_ptr<TeamAliasCollectionData>& collection) {
        return collection ? collection->state_ : nullptr;
    }

    // The appliers over the state (none: the records stay as they are).
    template <class T>
    static Task<std::shared_ptr<T>> ApplyTeam(StatePtr state, std::shared_ptr<T> data,
                                              TeamDataFieldInfo<T> teamFieldInfo);
    template <class T, class TList>
    static Task<TList> ApplyTeams(StatePtr state, TList data, TeamDataFieldInfo<T> teamFieldInfo);
    template <class T>
    static Task<std::shared_ptr<T>> ApplyPlayer(StatePtr state, std::shared_ptr<T> data,
                                                PlayerDataFieldInfo<T> playerFieldInfo);
    template <class T, class TList>
    static Task<TList> ApplyPlayers(StatePtr state, TList data, PlayerDataFieldInfo<T> playerFieldInfo);
    static Task<std::pair<RequestStatus, std::vector<TeamValues>>> TeamsOf(StatePtr state,
                                                                            std::vector<TeamInput> teams);
    static Task<std::vector<PlayerNames>> PlayersOf(StatePtr state, std::vector<PlayerInput> players);
    // "Alias TeamData<T...> teamName is: <name or [null]>!" when the name is absent or empty.
    static void WarnIfNoName(std::string_view form, const std::optional<std::string>& name);

    template <class T>
    static Task<> FollowOne(std::shared_ptr<One<T>> request,
                            std::function<Task<std::shared_ptr<T>>(std::shared_ptr<T>)> then);
    template <class T>
    static Task<> FollowMany(std::shared_ptr<Many<T>> request, std::function<Task<Records<T>>(Records<T>)> then);

    // The id, the cache and the name maps; running operations hold the
    // state, never the object.
    StatePtr state_;
};

// ---------------------------------------------------------------------------
// Templates.

template <class T>
Task<std::shared_ptr<T>> TeamAliasCollectionData::ApplyTeam(StatePtr state, std::shared_ptr<T> data,
                                                            TeamDataFieldInfo<T> teamFieldInfo) {
    if (state == nullptr || data == nullptr) co_return data;
    std::vector<TeamInput> teams{
        TeamInput{teamFieldInfo.getId(*data), teamFieldInfo.getName(*data), teamFieldInfo.getNationality(*data)}};
    Task<std::pair<RequestStatus, std::vector<TeamValues>>> reading = TeamsOf(std::move(state), std::move(teams));
    auto [status, values] = co_await reading;
    if (status.IsFail() || values.size() != 1) co_return data;
    WarnIfNoName("Alias TeamData<T> teamName is: ", values.front().name);
    teamFieldInfo.setName(*data, std::move(values.front().name));
    teamFieldInfo.setNationality(*data, values.front().nationality);
    co_return data;
}

template <class T, class TList>
Task<TList> TeamAliasCollectionData::ApplyTeams(StatePtr state, TList data, TeamDataFieldInfo<T> teamFieldInfo) {
    if (state == nullptr || data == nullptr || data->empty()) co_return data;
    std::vector<std::shared_ptr<T>> targets;
    std::vector<TeamInput> teams;
    targets.reserve(data->size());
    teams.reserve(data->size());
    for (const std::shared_ptr<T>& element : *data) {
        if (element == nullptr) continue;
        teams.push_back(TeamInput{teamFieldInfo.getId(*element), teamFieldInfo.getName(*element),
                                  teamFieldInfo.getNationality(*element)});
        targets.push_back(element);
    }
    Task<std::pair<RequestStatus, std::vector<TeamValues>>> reading = TeamsOf(std::move(state), std::move(teams));
    auto [status, values] = co_await reading;
    if (status.IsFail() || values.size() != targets.size()) co_return data;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        WarnIfNoName("Alias TeamData<T, TList> teamName is: ", values[i].name);
        teamFieldInfo.setName(*targets[i], std::move(values[i].name));
        teamFieldInfo.setNationality(*targets[i], values[i].nationality);
    }
    co_return data;
}

template <class T>
Task<std::shared_ptr<T>> TeamAliasCollectionData::ApplyPlayer(StatePtr state, std::shared_ptr<T> data,
                                                              PlayerDataFieldInfo<T> playerFieldInfo) {
    if (state == nullptr || data == nullptr) co_return data;
    std::vector<PlayerInput> players{PlayerInput{
        playerFieldInfo.getOwnerId(*data),
        PlayerNames{playerFieldInfo.getFirstName(*data), playerFieldInfo.getLastName(*data),
                    playerFieldInfo.getNationality(*data)}}};
    Task<std::vector<PlayerNames>> aliasing = PlayersOf(std::move(state), std::move(players));
    std::vector<PlayerNames> names = co_await aliasing;
    playerFieldInfo.setFirstName(*data, std::move(names.front().firstName));
    playerFieldInfo.setLastName(*data, std::move(names.front().lastName));
    playerFieldInfo.setNationality(*data, names.front().nationality);
    co_return data;
}

template <class T, class TList>
Task<TList> TeamAliasCollectionData::ApplyPlayers(StatePtr state, TList data,
                                                  PlayerDataFieldInfo<T> playerFieldInfo) {
    if (state == nullptr || data == nullptr || data->empty()) co_return data;
    std::vector<std::shared_ptr<T>> targets;
    std::vector<PlayerInput> players;
    targets.reserve(data->size());
    players.reserve(data->size());
    for (const std::shared_ptr<T>& element : *data) {
        if (element == nullptr) continue;
        players.push_back(PlayerInput{
            playerFieldInfo.getOwnerId(*element),
            PlayerNames{playerFieldInfo.getFirstName(*element), playerFieldInfo.getLastName(*element),
                        playerFieldInfo.getNationality(*element)}});
        targets.push_back(element);
    }
    Task<std::vector<PlayerNames>> aliasing = PlayersOf(std::move(state), std::move(players));
    std::vector<PlayerNames> names = co_await aliasing;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        playerFieldInfo.setFirstName(*targets[i], std::move(names[i].firstName));
        playerFieldInfo.setLastName(*targets[i], std::move(names[i].lastName));
        playerFieldInfo.setNationality(*targets[i], names[i].nationality);
    }
    co_return data;
}

template <class T>
std::shared_ptr<TeamAliasCollectionData::One<T>> TeamAliasCollectionData::RequestThen(
    std::shared_ptr<One<T>> request,
    std::type_identity_t<std::function<Task<std::shared_ptr<T>>(std::shared_ptr<T>)>> then) {
    return request->Then([then = std::move(then)](const std::shared_ptr<One<T>>& sent) { return FollowOne(sent, then); });
}

template <class T>
std::shared_ptr<TeamAliasCollectionData::Many<T>> TeamAliasCollectionData::RequestThen(
    std::shared_ptr<Many<T>> request, std::type_identity_t<std::function<Task<Records<T>>(Records<T>)>> then) {
    return request->Then(
        [then = std::move(then)](const std::shared_ptr<Many<T>>& sent) { return FollowMany(sent, then); });
}

template <class T>
Task<> TeamAliasCollectionData::FollowOne(std::shared_ptr<One<T>> request,
                                          std::function<Task<std::shared_ptr<T>>(std::shared_ptr<T>)> then) {
    auto [status, response] = request->CodeAndResponse();
    if (status.IsFail()) co_return;
    Task<std::shared_ptr<T>> applying = then(std::move(response));
    co_await applying;
}

template <class T>
Task<> TeamAliasCollectionData::FollowMany(std::shared_ptr<Many<T>> request,
                                           std::function<Task<Records<T>>(Records<T>)> then) {
    auto [status, responses] = request->CodeAndResponses();
    if (status.IsFail()) co_return;
    Task<Records<T>> applying = then(std::move(responses));
    co_await applying;
}

}  // namespace client_data::team::aliases
