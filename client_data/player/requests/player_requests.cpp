/*
 * Answers requests about players and squads, and sends the calls that renew a contract, add
 * matches or convert a player. Most requests list the configuration documents they need and give
 * runner::RunRequest a body that receives them; the body, a plain lambda or a coroutine, ends by
 * queueing a status and a value for the callback. Readings of one player share RunBuilt and Built,
 * while squad readings first fetch a list and then build a container per player. The changing
 * calls note the cache generation before their first wait, so that an answer arriving after a
 * logout is not stored.
 */
#include "client_data/player/requests/player_requests.h"

#include <span>
#include <utility>

#include "client_data/callbacks/request_utils.h"
#include "client_data/player/extensions/player_record_extensions.h"
#include "client_data/runner/request_run.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "client_data/values/value_converter.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/generation.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/marketplace.h"
#include "network/routing/services/player_routing.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/need.h"

namespace client_data::player::requests {

namespace {

namespace PE = ::Config::PlayerExtensions;
namespace PRE = ::Message::Services::Player::PlayerResponseExtensions;
using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using data::PlayerData;
using data::PlayerManager;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using team::data::TeamManager;
using values::ValueConverter;
using Aliases = team::aliases::TeamAliasCollectionData;
using R = PlayerRequests;
using RequestStatus = R::RequestStatus;
using ComfortLevel = ::Enum::Services::Player::ComfortLevel;
using PlayerPtr = std::shared_ptr<PlayerData>;
using ResponsePtr = std::shared_ptr<data::PlayerResponse>;
using Answer = std::pair<RequestStatus, ResponsePtr>;
// A status together with a value: a failed read still yields a T, which the bodies can hand to the
// callback beside the status.
template <class T>
using Read = Task<std::pair<RequestStatus, T>>;
template <class T>
using List = std::vector<T>;

using TranslationDocument = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
using LeagueDocument = std::shared_ptr<const ::Config::LeagueConfig>;
using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;
using ClientDocument = std::shared_ptr<const ::Config::ClientConfig>;
using ContainerConfigs = containers::PlayerContainerConfigs;
using SkillConfigs = containers::PlayerConfigs;
using PlayerOnly = R::PlayerConfigs;
using LeaguePlayer = common::swizzle::Swizzle<LeagueDocument, PlayerDocument>;
using ClientOnly = common::swizzle::Swizzle<ClientDocument>;
using PlayerLeagueClub = common::swizzle::Swizzle<PlayerDocument, LeagueDocument, ClubDocument>;
using LeaguePlayerClub = common::swizzle::Swizzle<LeagueDocument, PlayerDocument, ClubDocument>;
using ClubPlayerLeague = common::swizzle::Swizzle<ClubDocument, PlayerDocument, LeagueDocument>;
using TranslationLeaguePlayer = common::swizzle::Swizzle<TranslationDocument, LeagueDocument, PlayerDocument>;

// The tags are string literals, so the string_view copies kept by the bodies and by suspended
// coroutines stay valid for the whole run of the program.
constexpr std::string_view GET_PLAYER = "RequestGetPlayer";
constexpr std::string_view CONTRACT_SEASONS = "RequestGetConfigDefaultContractLengthSeasons";
constexpr std::string_view CONTRACT_DAYS = "RequestGetConfigDefaultContractLengthDays";
constexpr std::string_view RECOMMEND_THRESHOLD = "RequestGetConfigIndividualSkillRecommendThreshold";
constexpr std::string_view TRAIT_DEFINITIONS = "RequestGetPlayerTraitDefinitions";
constexpr std::string_view TRAIT_DEFINITION = "RequestGetPlayerTraitDefinition";
constexpr std::string_view ALL_PLAYERS = "RequestGetAllPlayersInTeam";
constexpr std::string_view PLAYERS_ON_LOAN = "RequestGetAllPlayersOnLoanFromTeam";
constexpr std::string_view CLAIMABLE_ABILITY = "RequestGetAllPlayersWithClaimableSpecialAbilityInTeam";
constexpr std::string_view STATS_ALL_PLAYERS = "RequestGetStatsAllPlayersInTeam";
constexpr std::string_view EXTEND_CONTRACT = "RequestExtendContract";
constexpr std::string_view ADD_MATCHES_COST = "RequestGetAddMatchesCost";
constexpr std::string_view ADD_MATCHES = "RequestAddMatches";
constexpr std::string_view CONVERT_PLAYER = "RequestConvertPlayer";
constexpr std::string_view GET_CONTRACT = "RequestGetContract";
constexpr std::string_view GET_CONTRACT_EXTEND = "RequestGetContractExtend";
constexpr std::string_view GET_CONTRACT_LISTING = "RequestGetContractTransferListing";
constexpr std::string_view GET_CONTRACT_HISTORY = "RequestGetContractHistory";
constexpr std::string_view CURRENT_SEASON_STATS = "RequestGetCurrentSeasonStats";
constexpr std::string_view LIFETIME_STATS = "RequestGetLifetimeStats";
constexpr std::string_view STATS_PLAYER = "RequestGetStatsPlayer";
constexpr std::string_view ALL_SEASONAL_STATS = "RequestGetAllSeasonalStats";
constexpr std::string_view RATING_HISTORY = "RequestGetRatingHistory";

// ---- the settings, in the order each request names them ----

auto Translation() { return translation::TranslationManager::Translation().Get(); }
// The order of the documents has to match the configuration type the body receives. Translation
// comes first, the player configuration second and the league third, as ContainerConfigs expects
// them.
auto ContainerSettings() {
    return RequestFactory::Swizzle::Create(Translation(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}
auto SkillSettings() { return RequestFactory::Swizzle::Create(Translation(), ::Config::PlayerConfig::Request()); }
auto PlayerSettings() { return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()); }
// League first, player second: bodies that take a LeaguePlayer read the league from Value1() and
// the player configuration from Value2().
auto LeaguePlayerSettings() {
    return RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request());
}

using platform::errors::Need;

// The reference points into the document, so it is good only as long as the caller's configuration
// keeps that document alive.
const ::Config::PlayerConfig& PlayerOf(const PlayerDocument& document) { return Need(document, "PlayerConfig"); }

// The renewal option of the default length; a contract section without one raises.
std::shared_ptr<::Config::PlayerContractSeasonValues> DefaultRenewal(const PlayerDocument& document) {
    std::shared_ptr<::Config::PlayerContractSeasonValues> option =
        PE::RenewContractDurationDefault(PlayerOf(document).Contract);
    // Raising here lets both default-length requests use the result without a null check of their
    // own.
    if (!option) throw platform::errors::InvalidOperationError("No renew contract duration equals the default");
    return option;
}

std::vector<R::PlayingPosition> Positions(const PlayerOnly& config, const data::PlayerResponse& response,
                                          ComfortLevel level) {
    // A view of the record, not a copy: the rule only reads it.
    auto shared = std::shared_ptr<const data::PlayerResponse>(std::shared_ptr<const data::PlayerResponse>(), &response);
    // `shared` has no owner behind its pointer: it counts no references and deletes nothing, so it
    // must not outlive `response`. That holds as long as the rule keeps no copy of it beyond this
    // call.
    return PRE::GetPlayingPositions(shared, config, level);
}

// ---- bodies of one player ----

// The builder's status and result of the player's record, unchanged.
template <class T, class Build>
Task<> Built(R::Callback<T> callback, std::string_view tag, R::Id playerGUID, Build build) {
    // The parameters are taken by value, so the coroutine's frame owns the callback, the id and
    // the builder across the wait. The player pointer lies in the same frame and keeps the cached
    // object alive while the builder works on it.
    const PlayerPtr player = PlayerManager::Players()->GetOrCreate(playerGUID);
    Read<T> building = build(player);
    std::pair<RequestStatus, T> built = co_await building;
    // No check comes before this: after a failed read the callback is still answered, with the
    // failing status and whatever value the builder put beside it.
    CallbackQueue::Enqueue(callback, tag, std::move(built));
}

// The common path of the single-player readings. `Config` is named by the caller and must list the
// same documents as `settings`, while T follows from the callback. Once the documents are there,
// the body starts Built, which looks up the player and waits for `build`.
template <class Config, class T, class Settings, class Build>
void RunBuilt(R::Callback<T> callback, std::string_view tag, R::Id playerGUID, Settings settings, Build build) {
    // The body takes its own copy of the callback, so it has to be made before the original is
    // moved into RunRequest below.
    auto body = [callback, tag, playerGUID = std::move(playerGUID), build](const Config& config) {
        // The configuration is copied into the inner lambda because Built may still be waiting
        // after this body has returned. The copy then lives in Built's frame, and the builders can
        // take it by reference.
        return Built<T>(callback, tag, playerGUID, [build, config](const PlayerPtr& player) { return build(player, config); });
    };
    runner::RunRequest(std::move(callback), tag, std::move(settings), std::move(body));
}

// ---- bodies of a team's squad ----

using TeamPlayers = std::pair<RequestStatus, std::vector<PlayerPtr>>;

// The team's players in the order of its owned list, made valid together.
Task<TeamPlayers> ReadTeamPlayers(R::Id teamGUID) {
    const std::shared_ptr<team::data::TeamData> team = TeamManager::Teams()->GetOrCreate(teamGUID);
    Task<data::OwnedPlayerData::ItemsResult> reading = team->Players()->GetItemsAsync(true, true);
    const data::OwnedPlayerData::ItemsResult items = co_await reading;
    std::vector<PlayerPtr> players;
    // A read without a list leaves `players` empty and keeps its status, so a team without players
    // and a failed read differ only in the status.
    if (items.second) players.assign(items.second->begin(), items.second->end());
    co_return TeamPlayers(items.first, std::move(players));
}

// The players of the team's signed loans, in loan order.
Task<TeamPlayers> ReadLoanedPlayers(R::Id teamGUID) {
    // Turns loans into players: the team's loan list is read, the ids of the signed loans are
    // picked out, and the ids become cached player objects. With the loans signed p1, unsigned p2,
    // signed without an id and signed p3, the result is p1 and p3.
    const std::shared_ptr<team::data::TeamData> team = TeamManager::Teams()->GetOrCreate(teamGUID);
    Task<transfer::loans::OwnedPlayerLoanData::ItemsResult> reading = team->PlayerLoans()->GetItemsAsync(true, true);
    const transfer::loans::OwnedPlayerLoanData::ItemsResult items = co_await reading;
    std::vector<std::string> ids;
    if (items.second) {
        for (const auto& loan : *items.second) {
            std::shared_ptr<transfer::loans::PlayerTransferLoanResponse> response;
            // A loan whose record is not in the cache is left out without changing the status; no
            // further read is made for it here.
            if (!loan || !loan->TryGetCachedResponse(response) || !response) continue;
            if (response->State != transfer::loans::TransferLoanState::SIGNED) continue;
            // An id that is absent or empty would otherwise be turned into a player object of its
            // own by GetOrCreateMany.
            if (!response->PlayerId || response->PlayerId->empty()) continue;
            ids.push_back(*response->PlayerId);
        }
    }
    // The status is that of the loan list alone. The players have not been waited for at this
    // point; how their own reads went joins the status in AnswerContainers.
    co_return TeamPlayers(items.first, PlayerManager::Players()->GetOrCreateMany(ids));
}

// The containers of `players`, built at once; the list's status first.
Task<> AnswerContainers(R::Callback<List<R::PlayerDataContainer>> callback, std::string_view tag,
                        ContainerConfigs config, TeamPlayers players) {
    // The span points into `players` and the lambda refers to `config`. Both are parameters held
    // in this coroutine's frame, so neither may be moved away before the wait below is over.
    Task<std::pair<RequestStatus, std::vector<R::PlayerDataContainer>>> building = PlayerData::GetValuesParallelAsync(
        std::span<const PlayerPtr>(players.second),
        [&config](const PlayerPtr& player) { return player->GetPlayerDataContainerAsync(config); });
    std::pair<RequestStatus, std::vector<R::PlayerDataContainer>> built = co_await building;
    // The containers are handed over whatever the two statuses say, so a receiver has to look at
    // the status before relying on the list being complete.
    CallbackQueue::Enqueue(callback, tag, players.first + built.first, std::move(built.second));
}

Task<> AllPlayers(R::Callback<List<R::PlayerDataContainer>> callback, ContainerConfigs config, R::Id teamGUID) {
    Task<TeamPlayers> reading = ReadTeamPlayers(std::move(teamGUID));
    TeamPlayers players = co_await reading;
    co_await AnswerContainers(callback, ALL_PLAYERS, std::move(config), std::move(players));
}

// The same two steps as AllPlayers, with the signed loans as the source of the list and its own
// tag for the answer.
Task<> LoanedPlayers(R::Callback<List<R::PlayerDataContainer>> callback, ContainerConfigs config, R::Id teamGUID) {
    Task<TeamPlayers> reading = ReadLoanedPlayers(std::move(teamGUID));
    TeamPlayers players = co_await reading;
    co_await AnswerContainers(callback, PLAYERS_ON_LOAN, std::move(config), std::move(players));
}

Task<> ClaimableAbility(R::Callback<List<std::string>> callback, ContainerConfigs config, R::Id teamGUID) {
    const std::shared_ptr<team::data::TeamData> team = TeamManager::Teams()->GetOrCreate(teamGUID);
    // The search gets only the player configuration, cut out of the three documents that the
    // request waited for.
    Read<team::data::TeamData::PlayerIds> searching = team->GetPlayersWithClaimableSpecialAbility(PlayerOnly(config));
    const std::pair<RequestStatus, team::data::TeamData::PlayerIds> found = co_await searching;
    std::vector<std::string> ids;
    // The search returns its ids behind a pointer; without one the callback gets an empty list
    // together with the search's status.
    if (found.second) ids = *found.second;
    CallbackQueue::Enqueue(callback, CLAIMABLE_ABILITY, found.first, std::move(ids));
}

Task<> StatsAllPlayers(R::Callback<List<R::PlayerStatDataContainer>> callback, SkillConfigs config, R::Id teamGUID,
                       R::PlayerStatType type) {
    Task<TeamPlayers> reading = ReadTeamPlayers(std::move(teamGUID));
    TeamPlayers players = co_await reading;
    // Only the vector is moved out of the pair. The list's status stays in `players.first` and is
    // still needed for the answer below.
    Read<PlayerData::StatList> building =
        PlayerData::GetManyPlayerStatDataContainersAsync(config, std::move(players.second), type);
    const std::pair<RequestStatus, PlayerData::StatList> built = co_await building;
    CallbackQueue::Enqueue(callback, STATS_ALL_PLAYERS, players.first + built.first, built.second);
}

// ---- the changing calls ----

// Stores `answer` in the player's cached record, if he is cached, unless a
// logout cleared the caches since `generation`.
void StoreIfCached(std::uint64_t generation, const std::string& playerGUID, const Answer& answer) {
    // An answer without a record leaves the cache alone, even if its status is a success.
    if (!answer.second) return;
    CacheManager::StoreUnlessClearedSince(generation, [&playerGUID, &answer] {
        PlayerPtr cached;
        // A lookup and not GetOrCreate, so a player who is not cached stays uncached after the
        // change and is read afresh when somebody asks for him. Whether TrySetCache takes the
        // record has no influence on the status of the request.
        if (PlayerManager::Players()->TryGet(playerGUID, cached)) cached->TrySetCache(answer.second);
    });
}

// Sends `request` with the alias step; on success stores its answer as StoreIfCached does.
Task<RequestStatus> SendAndStore(std::shared_ptr<Aliases::One<data::PlayerResponse>> request, std::string playerGUID,
                                 std::uint64_t generation) {
    // `generation` comes from the caller and is not read here: a logout during the caller's
    // earlier checks has to count as well, and by now it would already be part of the current
    // number.
    Task<Answer> sending = Aliases::PlayerDataPlayerResponseThen(TeamManager::Aliases(), std::move(request))->SendUnwrapAsync();
    const Answer answer = co_await sending;
    if (answer.first.IsSuccess()) StoreIfCached(generation, playerGUID, answer);
    // The service's status goes back even if the answer was not stored. When a logout clears the
    // caches during a successful call, the caller still reports the success, and the cache stays
    // as the logout left it.
    co_return answer.first;
}

std::shared_ptr<network::routing::PlayerRouting> Routing() {
    std::shared_ptr<network::routing::PlayerRouting> routing = network::routing::PlayerRouting::Default();
    // Without this check the callers, which use the result at once with an arrow, would go through
    // a null pointer.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the service");
    return routing;
}

// Gives the changing calls a user to ask about the price. The shared pointer also keeps that user
// alive if he signs out while the check is running.
std::shared_ptr<user::UserData> RequireMyUser() {
    std::shared_ptr<user::UserData> user = user::UserManager::MyUser();
    if (!user) throw platform::errors::InvalidOperationError("Nobody is signed in");
    return user;
}

Task<> ExtendContract(R::StatusCallback callback, LeaguePlayer config, R::Id playerGUID, std::uint32_t extendSeasons) {
    // Read before the first wait. A logout at any later step, be it the salary read, the price
    // check or the call itself, changes the number and keeps the answer out of the next user's
    // caches.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    std::shared_ptr<::Config::PlayerContractSeasonValues> option;
    // The wanted length must be one of the configured renewal options. `option` is filled by this
    // lookup and is used for the price and the request only after the check below has passed.
    const bool offered = PE::RenewContractDuration(PlayerOf(config.Value2()).Contract, extendSeasons, option);
    // A failed Validate has already answered the callback, here with 400, so the coroutine just
    // ends; queueing again would answer twice. The salary is not read and nothing is sent for a
    // length that is not on offer.
    if (!Validator::Validate(offered, callback, RequestStatusCode::HttpBadRequest, EXTEND_CONTRACT)) co_return;

    const PlayerPtr player = PlayerManager::Players()->GetOrCreate(playerGUID);
    // The price depends on the player's daily salary, so his record is needed before the cost can
    // be worked out. A failed read ends the request with that status.
    Read<std::int32_t> reading =
        player->GetResponseFieldAsync([](const ResponsePtr& response) { return response->DailySalary; });
    const std::pair<RequestStatus, std::int32_t> salary = co_await reading;
    if (!Validator::Validate(salary.first, callback, EXTEND_CONTRACT)) co_return;

    const std::int32_t cost = PE::Cost(option, PE::LeagueRecord(config.Value1()), salary.second);
    // The money is checked before the renewal is sent, so a user who cannot pay gets the status of
    // this check and the service sees no renewal call.
    Task<RequestStatus> checking = RequireMyUser()->CheckCanAfford(false, cost);
    const RequestStatus affordable = co_await checking;
    if (!Validator::Validate(affordable, callback, EXTEND_CONTRACT)) co_return;

    auto request = std::make_shared<::Message::Services::Player::RenewPlayerRequest>();
    request->Identifier = playerGUID;
    // Taken from the option that was priced above, so the length sent and the cost checked belong
    // to the same configuration entry.
    request->DurationSeasons = option->DurationSeasons;
    // An absent id becomes an empty string for the cache lookup, while the request itself keeps
    // the id as it was given.
    Task<RequestStatus> sending = SendAndStore(Routing()->RenewPlayerContract(std::move(request)),
                                                playerGUID.value_or(std::string()), generation);
    const RequestStatus status = co_await sending;
    CallbackQueue::Enqueue(callback, EXTEND_CONTRACT, status);
}

Task<> AddMatches(R::StatusCallback callback, PlayerOnly config, R::Id playerGUID) {
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    // A fixed price from the configuration, the same field that RequestGetAddMatchesCost reports;
    // unlike a renewal, it needs no reading of the player.
    const std::int64_t cost = Need(PlayerOf(config.Value1()).Contract, "Contract").MatchRefillCost;
    Task<RequestStatus> checking = RequireMyUser()->CheckCanAfford(false, cost);
    const RequestStatus affordable = co_await checking;
    if (!Validator::Validate(affordable, callback, ADD_MATCHES)) co_return;
    Task<RequestStatus> sending =
        SendAndStore(Routing()->AddMatchesExternalPlayer(playerGUID), playerGUID.value_or(std::string()), generation);
    const RequestStatus status = co_await sending;
    CallbackQueue::Enqueue(callback, ADD_MATCHES, status);
}

// The one changing call without a price: it goes straight to the service, and what follows depends
// only on the answer.
Task<> ConvertPlayer(R::StatusCallback callback, R::Id playerGUID) {
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<RequestStatus> sending =
        SendAndStore(Routing()->ConvertPlayerToExternal(playerGUID), playerGUID.value_or(std::string()), generation);
    const RequestStatus status = co_await sending;
    // The converted player's own record has been stored by SendAndStore. What remains is the squad
    // list of the signed-in team, which is dropped so that its next reading is made afresh; after
    // a refusal the list is still right and stays.
    if (status.IsSuccess()) {
        // After a logout nobody's list is left to clear.
        CacheManager::StoreUnlessClearedSince(generation, [] {
            if (const std::shared_ptr<team::data::TeamData> mine = TeamManager::MyTeam()) mine->Players()->ClearCache();
        });
    }
    // Queued after the list has been cleared, so a callback that asks for the squad at once does
    // not get the list from before the conversion.
    CallbackQueue::Enqueue(callback, CONVERT_PLAYER, status);
}

}  // namespace

// ---- one field of a cached player ----

void R::RequestGetPlayerFirstName(Id playerId, Callback<std::optional<std::string>> callback) {
    // A Selector sees the record alone. The readings further down that also need the player
    // configuration, such as the average skill and the positions, use a ConfigSelector in its
    // place.
    RequestGetPlayerField<std::optional<std::string>>(
        std::move(playerId), Selector<std::optional<std::string>>([](const PlayerResponse& p) { return p.FirstName; }),
        std::move(callback));
}
void R::RequestGetPlayerLastName(Id playerId, Callback<std::optional<std::string>> callback) {
    RequestGetPlayerField<std::optional<std::string>>(
        std::move(playerId), Selector<std::optional<std::string>>([](const PlayerResponse& p) { return p.LastName; }),
        std::move(callback));
}
void R::RequestGetPlayerNationality(Id playerId, Callback<Nationality> callback) {
    RequestGetPlayerField<Nationality>(std::move(playerId),
                                       Selector<Nationality>([](const PlayerResponse& p) { return p.Nationality; }),
                                       std::move(callback));
}
void R::RequestGetPlayerMorale(Id playerId, Callback<std::int32_t> callback) {
    // The callback receives a whole number from the converter, not the record's own value.
    RequestGetPlayerField<std::int32_t>(
        std::move(playerId),
        Selector<std::int32_t>([](const PlayerResponse& p) { return ValueConverter::ToIntRange100Round(p.Morale); }),
        std::move(callback));
}
void R::RequestGetPlayerAge(Id playerId, Callback<std::int32_t> callback) {
    RequestGetPlayerField<std::int32_t>(std::move(playerId),
                                        Selector<std::int32_t>([](const PlayerResponse& p) { return p.Age; }),
                                        std::move(callback));
}
void R::RequestGetPlayerGamesPlayed(Id playerId, Callback<std::int32_t> callback) {
    RequestGetPlayerField<std::int32_t>(std::move(playerId), Selector<std::int32_t>([](const PlayerResponse& p) {
                                            // The games are counted in the Records part of the
                                            // player, so this reading, like the rating and the
                                            // game points, needs that part to be present and not
                                            // just the record.
                                            return static_cast<std::int32_t>(Need(p.Records, "Records").GamesActiveIn);
                                        }),
                                        std::move(callback));
}
void R::RequestGetPlayerJerseyNumber(Id playerId, Callback<std::int32_t> callback) {
    RequestGetPlayerField<std::int32_t>(std::move(playerId),
                                        Selector<std::int32_t>([](const PlayerResponse& p) { return p.JerseyNumber; }),
                                        std::move(callback));
}
void R::RequestGetPlayerTeamGUID(Id playerId, Callback<std::optional<std::string>> callback) {
    // The team is the record's owner, passed on as it stands: a player without a team may answer
    // with an empty string as well as with no value at all.
    RequestGetPlayerField<std::optional<std::string>>(
        std::move(playerId), Selector<std::optional<std::string>>([](const PlayerResponse& p) { return p.Owner; }),
        std::move(callback));
}
void R::RequestGetPlayerRating(Id playerId, Callback<float> callback) {
    RequestGetPlayerField<float>(std::move(playerId), Selector<float>([](const PlayerResponse& p) {
                                     // Rounded to one decimal with halves going to the even digit:
                                     // an average of 7.25 becomes 7.2 and 6.75 becomes 6.8. The
                                     // narrowing to float comes last, so the rounding still works
                                     // on the value as RatingAvg() gives it.
                                     return static_cast<float>(
                                         ValueConverter::RoundHalfEven(Need(p.Records, "Records").RatingAvg(), 1));
                                 }),
                                 std::move(callback));
}
void R::RequestGetPlayerGamePoints(Id playerId, Callback<std::int32_t> callback) {
    RequestGetPlayerField<std::int32_t>(std::move(playerId), Selector<std::int32_t>([](const PlayerResponse& p) {
                                            return static_cast<std::int32_t>(Need(p.Records, "Records").CountGamePoints());
                                        }),
                                        std::move(callback));
}
void R::RequestGetPlayerAverageSkill(Id playerId, Callback<AverageSkillDataContainer> callback) {
    RequestGetPlayerField<AverageSkillDataContainer>(
        std::move(playerId), ConfigSelector<AverageSkillDataContainer>([](const PlayerConfigs& config, const PlayerResponse& p) {
            // PlayerConfigs holds a single document, so Value1() is the player configuration here,
            // while in the two-document types it can be another one.
            return AverageSkillDataContainer(PRE::CurrentRoleAverageSkill(p, PlayerOf(config.Value1())));
        }),
        std::move(callback));
}
void R::RequestGetPlayerPlayingPositions(Id playerId, Callback<std::vector<PlayingPosition>> callback) {
    RequestGetPlayerField<std::vector<PlayingPosition>>(
        std::move(playerId),
        ConfigSelector<std::vector<PlayingPosition>>(
            [](const PlayerConfigs& config, const PlayerResponse& p) { return Positions(config, p, ComfortLevel::GOOD); }),
        std::move(callback));
}
// Differs from the reading above only in the comfort level given to Positions, NEUTRAL in place of
// GOOD.
void R::RequestGetPlayerSuboptimalPlayingPositions(Id playerId, Callback<std::vector<PlayingPosition>> callback) {
    RequestGetPlayerField<std::vector<PlayingPosition>>(
        std::move(playerId),
        ConfigSelector<std::vector<PlayingPosition>>(
            [](const PlayerConfigs& config, const PlayerResponse& p) { return Positions(config, p, ComfortLevel::NEUTRAL); }),
        std::move(callback));
}

// ---- the whole player, configuration, traits ----

void R::RequestGetPlayer(Id playerGUID, Callback<PlayerDataContainer> callback) {
    // The player and configuration that reach this builder lie in Built's frame, which lasts until
    // the container is finished, so the references stay good across the waits inside
    // GetPlayerDataContainerAsync.
    RunBuilt<ContainerConfigs>(std::move(callback), GET_PLAYER, std::move(playerGUID), ContainerSettings(),
             [](const PlayerPtr& player, const ContainerConfigs& config) { return player->GetPlayerDataContainerAsync(config); });
}

void R::RequestGetConfigDefaultContractLengthSeasons(Callback<std::int32_t> callback) {
    // An ordinary function, not a coroutine: the answer lies in the document already at hand, so
    // nothing is waited for and the callback is queued directly.
    auto body = [callback](const PlayerOnly& config) {
        CallbackQueue::Enqueue(callback, CONTRACT_SEASONS, RequestStatus::SUCCESS,
                               static_cast<std::int32_t>(DefaultRenewal(config.Value1())->DurationSeasons));
    };
    runner::RunRequest(std::move(callback), CONTRACT_SEASONS, PlayerSettings(), std::move(body));
}

// The id is unnamed because the answer is the same for every player: it comes from the
// configuration alone.
void R::RequestGetConfigDefaultContractLengthDays(Id, Callback<std::int32_t> callback) {
    auto body = [callback](const LeaguePlayer& config) {
        // The option states its length in seasons, so the league's record is needed to turn it
        // into days; that is why this request waits for two documents and the one in seasons for
        // one.
        const std::uint32_t days = PE::DurationDays(DefaultRenewal(config.Value2()), PE::LeagueRecord(config.Value1()));
        CallbackQueue::Enqueue(callback, CONTRACT_DAYS, RequestStatus::SUCCESS, static_cast<std::int32_t>(days));
    };
    runner::RunRequest(std::move(callback), CONTRACT_DAYS, LeaguePlayerSettings(), std::move(body));
}

void R::RequestGetConfigIndividualSkillRecommendThreshold(Callback<std::int32_t> callback) {
    auto body = [callback](const ClientOnly& config) {
        // Two things can be absent, the document and its Training section, and each is asked for
        // under its own name. `training` refers into the document that `config` holds while the
        // body runs.
        const auto& training = Need(Need(config.Value1(), "ClientConfig").Training, "Training");
        CallbackQueue::Enqueue(callback, RECOMMEND_THRESHOLD, RequestStatus::SUCCESS,
                               static_cast<std::int32_t>(training.IndividualSkillRecommendThreshold));
    };
    runner::RunRequest(std::move(callback), RECOMMEND_THRESHOLD,
                       RequestFactory::Swizzle::Create(::Config::ClientConfig::Request()),
                       std::move(body));
}

namespace {
// Returns a reference into the document, good only while `config` lives. The list is checked for
// null here, so the callers can walk it without asking again.
const PE::Array<::Config::TraitTypeLevels>& TraitList(const SkillConfigs& config) {
    const auto& generation = Need(PlayerOf(config.Value2()).PlayerGeneration, "PlayerGeneration");
    if (!generation.TraitTypeLevelList) throw platform::errors::MakeArgumentNullError("TraitTypeLevelList");
    return generation.TraitTypeLevelList;
}
}  // namespace

void R::RequestGetPlayerTraitDefinitions(Callback<std::vector<PlayerTraitDataContainer>> callback) {
    auto body = [callback](const SkillConfigs& config) {
        std::vector<PlayerTraitDataContainer> traits;
        // Goes through the ordered and filtered view of the list, so the callback gets the traits
        // in that order and without the ones the filter drops. Empty entries are skipped, as the
        // container is built from the entry itself.
        for (const auto& entry : PE::OrderedAndFilteredTraits(TraitList(config))) {
            if (entry) traits.emplace_back(config, *entry);
        }
        CallbackQueue::Enqueue(callback, TRAIT_DEFINITIONS, RequestStatus::SUCCESS, std::move(traits));
    };
    runner::RunRequest(std::move(callback), TRAIT_DEFINITIONS, SkillSettings(), std::move(body));
}

void R::RequestGetPlayerTraitDefinition(PlayerTraitType type, Callback<PlayerTraitDataContainer> callback) {
    auto body = [callback, type](const SkillConfigs& config) {
        // Searches the whole list and not the filtered one, so a trait absent from
        // RequestGetPlayerTraitDefinitions can still be found here by its type. The first entry of
        // that type wins and ends the search; if there is none, the failed Validate after the loop
        // answers with NotFound.
        for (const auto& entry : *TraitList(config)) {
            if (!entry || entry->TraitType != type) continue;
            CallbackQueue::Enqueue(callback, TRAIT_DEFINITION, RequestStatus::SUCCESS, PlayerTraitDataContainer(config, *entry));
            return;
        }
        (void)Validator::Validate(false, callback, RequestStatusCode::NotFound, TRAIT_DEFINITION);
    };
    runner::RunRequest(std::move(callback), TRAIT_DEFINITION, SkillSettings(), std::move(body));
}

// ---- the squad of a team ----

void R::RequestGetAllPlayersInTeam(Id teamGUID, Callback<std::vector<PlayerDataContainer>> callback) {
    // AllPlayers takes its arguments by value, so the running coroutine has its own callback,
    // configuration and id once this lambda has returned. The other squad requests below rely on
    // the same rule.
    auto body = [callback, teamGUID](const ContainerConfigs& config) { return AllPlayers(callback, config, teamGUID); };
    runner::RunRequest(std::move(callback), ALL_PLAYERS, ContainerSettings(), std::move(body));
}
void R::RequestGetAllPlayersInMyTeam(Callback<std::vector<PlayerDataContainer>> callback) {
    // My supplies the id and then calls the general request, so the squad is read by the same code
    // for one's own team as for another, and the result is queued under that request's tag.
    RequestUtils::My([](std::string id, Callback<std::vector<PlayerDataContainer>> answer) {
        RequestGetAllPlayersInTeam(std::move(id), std::move(answer));
    }, std::move(callback));
}

void R::RequestGetAllPlayersOnLoanFromTeam(Id teamGUID, Callback<std::vector<PlayerDataContainer>> callback) {
    auto body = [callback, teamGUID](const ContainerConfigs& config) { return LoanedPlayers(callback, config, teamGUID); };
    runner::RunRequest(std::move(callback), PLAYERS_ON_LOAN, ContainerSettings(), std::move(body));
}
void R::RequestGetAllPlayersOnLoanFromMyTeam(Callback<std::vector<PlayerDataContainer>> callback) {
    RequestUtils::My([](std::string id, Callback<std::vector<PlayerDataContainer>> answer) {
        RequestGetAllPlayersOnLoanFromTeam(std::move(id), std::move(answer));
    }, std::move(callback));
}

void R::RequestGetAllPlayersWithClaimableSpecialAbilityInTeam(Id teamGUID, Callback<std::vector<std::string>> callback) {
    // The answer is a list of player ids, not containers; a caller who wants the players has to
    // ask for them separately.
    auto body = [callback, teamGUID](const ContainerConfigs& config) { return ClaimableAbility(callback, config, teamGUID); };
    runner::RunRequest(std::move(callback), CLAIMABLE_ABILITY, ContainerSettings(),
                       std::move(body));
}
void R::RequestGetAllPlayersWithClaimableSpecialAbilityInMyTeam(Callback<std::vector<std::string>> callback) {
    RequestUtils::My([](std::string id, Callback<std::vector<std::string>> answer) {
        RequestGetAllPlayersWithClaimableSpecialAbilityInTeam(std::move(id), std::move(answer));
    }, std::move(callback));
}

void R::RequestGetStatsAllPlayersInTeam(Id teamGUID, PlayerStatType type,
                                        Callback<std::vector<PlayerStatDataContainer>> callback) {
    auto body = [callback, teamGUID, type](const SkillConfigs& config) {
        return StatsAllPlayers(callback, config, teamGUID, type);
    };
    runner::RunRequest(std::move(callback), STATS_ALL_PLAYERS, SkillSettings(), std::move(body));
}
void R::RequestGetStatsAllPlayersInMyTeam(PlayerStatType type, Callback<std::vector<PlayerStatDataContainer>> callback) {
    // Further arguments stand between the id and the callback, both in this lambda and in the call
    // of My, so `type` has to be passed before the callback.
    RequestUtils::My([](std::string id, PlayerStatType statType, Callback<std::vector<PlayerStatDataContainer>> answer) {
        RequestGetStatsAllPlayersInTeam(std::move(id), statType, std::move(answer));
    }, type, std::move(callback));
}

// ---- contract and match allowance ----

void R::RequestExtendContract(Id playerGUID, std::uint32_t extendSeasons, StatusCallback callback) {
    // The number of seasons is carried along unchecked, because the lengths on offer are known
    // only once the player configuration is there; ExtendContract checks it first of all.
    auto body = [callback, playerGUID, extendSeasons](const LeaguePlayer& config) {
        return ExtendContract(callback, config, playerGUID, extendSeasons);
    };
    runner::RunRequest(std::move(callback), EXTEND_CONTRACT, LeaguePlayerSettings(),
                       std::move(body));
}

void R::RequestGetAddMatchesCost(Callback<std::int64_t> callback) {
    auto body = [callback](const PlayerOnly& config) {
        // The price AddMatches checks against the user's means, so what is shown and what is
        // checked agree as long as the configuration stays the same.
        const std::int64_t cost = Need(PlayerOf(config.Value1()).Contract, "Contract").MatchRefillCost;
        CallbackQueue::Enqueue(callback, ADD_MATCHES_COST, RequestStatus::SUCCESS, cost);
    };
    runner::RunRequest(std::move(callback), ADD_MATCHES_COST, PlayerSettings(), std::move(body));
}

void R::RequestAddMatches(Id playerGUID, StatusCallback callback) {
    auto body = [callback, playerGUID](const PlayerOnly& config) { return AddMatches(callback, config, playerGUID); };
    runner::RunRequest(std::move(callback), ADD_MATCHES, PlayerSettings(), std::move(body));
}

void R::RequestConvertPlayer(Id playerGUID, StatusCallback callback) {
    // The documents are waited for, not read.
    auto body = [callback, playerGUID](const LeaguePlayer&) { return ConvertPlayer(callback, playerGUID); };
    runner::RunRequest(std::move(callback), CONVERT_PLAYER, LeaguePlayerSettings(),
                       std::move(body));
}

// ---- contract and statistics records ----

void R::RequestGetContract(Id playerGUID, Callback<PlayerContractDataContainer> callback) {
    RunBuilt<PlayerLeagueClub>(std::move(callback), GET_CONTRACT, std::move(playerGUID),
             RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                             ::Config::ClubConfig::Request()),
             [](const PlayerPtr& player, const PlayerLeagueClub& config) {
                 return player->GetPlayerContractDataContainerAsync(config);
             });
}
void R::RequestGetContractExtend(Id playerGUID, Callback<PlayerContractExtendDataContainer> callback) {
    RunBuilt<LeaguePlayerClub>(std::move(callback), GET_CONTRACT_EXTEND, std::move(playerGUID),
             RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request(),
                                             ::Config::ClubConfig::Request()),
             [](const PlayerPtr& player, const LeaguePlayerClub& config) {
                 // The documents are requested league first, but the player's method wants player,
                 // league, club. The conversion puts them in that order without loading anything
                 // again.
                 return player->GetPlayerContractExtendDataContainerAsync(PlayerLeagueClub(config));
             });
}
void R::RequestGetContractTransferListing(Id playerGUID, Callback<PlayerContractTransferListingDataContainer> callback) {
    RunBuilt<ClubPlayerLeague>(std::move(callback), GET_CONTRACT_LISTING, std::move(playerGUID),
             RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::PlayerConfig::Request(),
                                             ::Config::LeagueConfig::Request()),
             [](const PlayerPtr& player, const ClubPlayerLeague& config) {
                 // Reordered as in RequestGetContractExtend, this time from a request that names
                 // the club document first.
                 return player->GetPlayerContractTransferListingDataContainerAsync(PlayerLeagueClub(config));
             });
}
void R::RequestGetContractHistory(Id playerGUID, Callback<std::vector<PlayerContractDataContainer>> callback) {
    RunBuilt<PlayerLeagueClub>(std::move(callback), GET_CONTRACT_HISTORY, std::move(playerGUID),
             RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                             ::Config::ClubConfig::Request()),
             [](const PlayerPtr& player, const PlayerLeagueClub& config) {
                 return player->GetPlayerContractHistoryDataContainersAsync(config);
             });
}

namespace {
// Common path of the three statistics readings below, which differ only in tag and type. `type` is
// captured by value, since the builder runs only after the documents have arrived and this
// function has long returned.
void RunStats(R::Callback<R::PlayerStatDataContainer> callback, std::string_view tag, R::Id playerGUID,
              R::PlayerStatType type) {
    RunBuilt<SkillConfigs>(std::move(callback), tag, std::move(playerGUID), SkillSettings(),
             [type](const PlayerPtr& player, const SkillConfigs& config) {
                 return player->GetPlayerStatDataContainerAsync(config, type);
             });
}
}  // namespace

void R::RequestGetCurrentSeasonStats(Id playerGUID, Callback<PlayerStatDataContainer> callback) {
    // The type is fixed here, as it is for the lifetime reading; RequestGetStatsPlayer passes on
    // the one its caller chose.
    RunStats(std::move(callback), CURRENT_SEASON_STATS, std::move(playerGUID), PlayerStatType::SEASONAL_ALL);
}
void R::RequestGetLifetimeStats(Id playerGUID, Callback<PlayerStatDataContainer> callback) {
    RunStats(std::move(callback), LIFETIME_STATS, std::move(playerGUID), PlayerStatType::LIFETIME);
}
void R::RequestGetStatsPlayer(Id playerGUID, PlayerStatType type, Callback<PlayerStatDataContainer> callback) {
    RunStats(std::move(callback), STATS_PLAYER, std::move(playerGUID), type);
}
void R::RequestGetAllSeasonalStats(Id playerGUID, bool getOwnerNames,
                                   Callback<std::vector<PlayerStatDataContainer>> callback) {
    RunBuilt<TranslationLeaguePlayer>(std::move(callback), ALL_SEASONAL_STATS, std::move(playerGUID),
             RequestFactory::Swizzle::Create(Translation(), ::Config::LeagueConfig::Request(),
                                             ::Config::PlayerConfig::Request()),
             [getOwnerNames](const PlayerPtr& player, const TranslationLeaguePlayer& config) {
                 // The documents arrive as translation, league, player and are turned into the
                 // container order of translation, player, league. `getOwnerNames` is handed
                 // through unchanged.
                 return extensions::GetAllSeasonalPlayerStatDataContainersAsync(player, ContainerConfigs(config),
                                                                                getOwnerNames);
             });
}
void R::RequestGetRatingHistory(Id playerGUID, Callback<PlayerRatingHistoryDataContainer> callback) {
    RunBuilt<PlayerOnly>(std::move(callback), RATING_HISTORY, std::move(playerGUID), PlayerSettings(),
             [](const PlayerPtr& player, const PlayerOnly& config) {
                 // Needs the player configuration alone, so the history does not wait for the
                 // translation or the league document.
                 return extensions::GetPlayerRatingHistoryDataContainerAsync(player, config);
             });
}

}  // namespace client_data::player::requests
