/*
 * Supplies the concrete halves of two league caches, one for group leagues and one for void
 * leagues. A key builds the request for its record and can be read back from a response; the data
 * class names the fetch function to use and checks which response belongs to which request. The
 * key, the match check and the hash of a kind must all cover the same fields, or records would be
 * filed under the wrong entry. Beside the caches, the code derives match durations from the
 * configs and uses them to find the earliest match start of a league. The template instantiations
 * for both kinds close the file.
 */
#include "client_data/league/cache/tracked_league_data.h"

#include "common/extensions/saturating.h"
#include "network/config/match/match_extensions.h"
#include "network/config/match/simulator_extensions.h"
#include "network/routing/services/league_match_maker_routing.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::league {

namespace {

using GroupLeaguesRequest = network::core::requests::RequestMany<std::shared_ptr<LMM::TrackedGroupLeagueResponse>>;
using VoidLeaguesRequest = network::core::requests::RequestMany<std::shared_ptr<LMM::TrackedVoidLeagueResponse>>;

// Asks for the default routing on each call and does not keep it, so a routing set later is picked
// up by the next fetch. It throws when there is none, so callers can use the result without a
// check.
std::shared_ptr<network::routing::LeagueMatchMakerRouting> Routing() {
    std::shared_ptr<network::routing::LeagueMatchMakerRouting> routing =
        network::routing::LeagueMatchMakerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the league match-maker service");
    return routing;
}

// Sends all requests in one call. The list is copied because the routing takes a shared list and
// the caller's is only borrowed.
std::shared_ptr<GroupLeaguesRequest> FetchGroupLeagues(
    const std::vector<std::shared_ptr<LMM::TrackedGroupLeagueGetGroupRequest>>& requests) {
    return Routing()->GetTrackedGroupLeague(
        std::make_shared<std::vector<std::shared_ptr<LMM::TrackedGroupLeagueGetGroupRequest>>>(requests));
}

std::shared_ptr<VoidLeaguesRequest> FetchVoidLeague(
    const std::vector<std::shared_ptr<LMM::TrackedVoidLeagueGetVoidRequest>>& requests) {
    // Unlike the group route, this one takes a single request and not a list. The check has to
    // come before front(), which is undefined on an empty vector.
    if (requests.empty()) throw platform::errors::ArgumentError("No void league request to send");
    return Routing()->GetTrackedVoidLeague(requests.front());
}

// Throws when the pair holds no match config, so a config that is not loaded can't pass for a
// duration of zero.
double LeagueMainMatchMinutes(const MatchConfigs& config) {
    const auto& match = config.Value2();
    if (!match) throw platform::errors::MakeArgumentNullError("MatchConfig");
    return ::Config::MatchExtensions::LeagueMainMatchDurationRealMinutes(match->MatchTiming, 1, false);
}

const ::Config::SimulatorExtensions::ExpectedTimesHandle ExpectedTimes(const MatchConfigs& config) {
    const auto& simulator = config.Value1();
    if (!simulator) throw platform::errors::MakeArgumentNullError("SimulatorSharedConfig");
    return simulator->ExpectedTime;
}

std::size_t HashOf(const std::optional<std::string>& text) {
    // An absent text hashes apart from the empty one.
    return text ? std::hash<std::string>{}(*text) : 0x9e3779b9u;
}

// The shifted seed makes the result depend on the order of the fields, so swapping two values
// gives another hash. The arithmetic is unsigned and may wrap around.
std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The quotes keep an absent text, shown as null, apart from a text that reads "null".
std::string Text(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "null"; }

}  // namespace

// ---- keys ----

std::shared_ptr<LMM::TrackedGroupLeagueGetGroupRequest> GroupLeagueKey::ToRequest() const {
    // The three fields set here are the ones FromResponse reads back and
    // RequestDataMatchesResponse compares. A field added to the key has to be added in those
    // places and in the hash as well.
    auto request = std::make_shared<LMM::TrackedGroupLeagueGetGroupRequest>();
    request->LeagueIdentifier = leagueId;
    request->Season = season;
    request->GroupIndex = group;
    return request;
}

// Replaces the whole key. A null response throws before any field is changed.
void GroupLeagueKey::FromResponse(const std::shared_ptr<LMM::TrackedGroupLeagueResponse>& response) {
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    leagueId = response->LeagueIdentifier;
    group = response->GroupIndex;
    season = response->Season;
}

// For league "L1", group 0 and season 5 this gives GroupLeagueKey("L1", 0, 5).
std::string GroupLeagueKey::ToString() const {
    return "GroupLeagueKey(" + Text(leagueId) + ", " + std::to_string(group) + ", " + std::to_string(season) + ")";
}

std::shared_ptr<LMM::TrackedVoidLeagueGetVoidRequest> VoidLeagueKey::ToRequest() const {
    // A void league is identified by its owner and season alone; it has no league id or group.
    auto request = std::make_shared<LMM::TrackedVoidLeagueGetVoidRequest>();
    request->Season = season;
    request->Owner = owner;
    return request;
}

void VoidLeagueKey::FromResponse(const std::shared_ptr<LMM::TrackedVoidLeagueResponse>& response) {
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    owner = response->Owner;
    season = response->Season;
}

// Without an owner, season 3 reads VoidLeagueKey(null, 3).
std::string VoidLeagueKey::ToString() const {
    return "VoidLeagueKey(" + Text(owner) + ", " + std::to_string(season) + ")";
}

// ---- match durations and the earliest unfinished match ----

TimeSpan detail::LongestLeagueMatch(const MatchConfigs& config) {
    // Needs both configs: the expected times come from the simulator config and the main match
    // minutes from the match config. If either is null, this throws.
    return ::Config::SimulatorExtensions::MaxTotalMatchDuration(ExpectedTimes(config), LeagueMainMatchMinutes(config));
}

TimeSpan detail::ShortestLeagueMatch(const MatchConfigs& config) {
    return ::Config::SimulatorExtensions::MinTotalMatchDuration(ExpectedTimes(config), LeagueMainMatchMinutes(config));
}

// A league that is not a group league gives 0, so the result alone does not tell it from group 0.
// The index is unsigned and is held at the int32 maximum instead of turning negative.
std::int32_t detail::LeagueGroupOf(const LMM::TrackedLeagueResponse& league) {
    const auto* group = dynamic_cast<const LMM::TrackedGroupLeagueResponse*>(&league);
    return group ? common::extensions::SaturateCast<std::int32_t>(group->GroupIndex) : 0;
}

bool TryGetEarliestMatchStart(const MatchConfigs& config, const std::shared_ptr<const LMM::TrackedLeagueResponse>& league,
                              DateTime& earliest) {
    // Set before the null check, so a null league leaves the caller with the latest possible date
    // and not with an old value.
    earliest = DateTime::MaxValue();
    if (!league) return false;
    if (league->DeterministicRounds) {
        // Rounds are tried in their stored order and the first one that yields a start ends the
        // search; later rounds are not compared with it. The duration is worked out inside the
        // loop, so a null config throws only when there is a round to look at.
        for (const auto& round : *league->DeterministicRounds) {
            if (round && TryGetEarliestMatchStart(detail::LongestLeagueMatch(config), round->Matchups, earliest)) {
                return true;
            }
        }
    }
    // Reached only when no deterministic round gave a start. A league without a final round
    // answers false here.
    return league->FinalRound &&
           TryGetEarliestMatchStart(detail::LongestLeagueMatch(config), league->FinalRound->Matchups, earliest);
}

// ---- the two kinds ----

TrackedGroupLeagueData::TrackedGroupLeagueData(const network::cache::entry::EntryConstruction& c, GroupLeagueKey key)
    : Base(c, std::move(key)) {}

// Returns the same map on each call. It is created on first use, which C++ guarantees to happen
// once even when several threads call at the same time.
const std::shared_ptr<TrackedGroupLeagueData::LeagueMap>& TrackedGroupLeagueData::Map() {
    // Never destroyed: entries may be read while the process ends.
    static const auto* const map = new std::shared_ptr<LeagueMap>(std::make_shared<LeagueMap>());
    return *map;
}

TrackedGroupLeagueData::GetResponseByRequestData TrackedGroupLeagueData::DefaultComm() const {
    // Built on the first call and shared by the entries of this kind, as the fetch function holds
    // nothing that belongs to a single entry.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchGroupLeagues);
    return comm;
}

bool TrackedGroupLeagueData::RequestDataMatchesResponse(
    const std::shared_ptr<LMM::TrackedGroupLeagueGetGroupRequest>& request, const ResponsePtr& response) const {
    // A null on either side matches nothing, so two nulls are not a match either.
    if (!request || !response) return false;
    return request->LeagueIdentifier == response->LeagueIdentifier && request->Season == response->Season &&
           request->GroupIndex == response->GroupIndex;
}

TrackedVoidLeagueData::TrackedVoidLeagueData(const network::cache::entry::EntryConstruction& c, VoidLeagueKey key)
    : Base(c, std::move(key)) {}

const std::shared_ptr<TrackedVoidLeagueData::LeagueMap>& TrackedVoidLeagueData::Map() {
    // Held through a pointer that is not deleted, for the same reason as the group map.
    static const auto* const map = new std::shared_ptr<LeagueMap>(std::make_shared<LeagueMap>());
    return *map;
}

TrackedVoidLeagueData::GetResponseByRequestData TrackedVoidLeagueData::DefaultComm() const {
    // Wraps the fetch that sends a single request, where the group kind wraps the one that sends a
    // list.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchVoidLeague);
    return comm;
}

bool TrackedVoidLeagueData::RequestDataMatchesResponse(
    const std::shared_ptr<LMM::TrackedVoidLeagueGetVoidRequest>& request, const ResponsePtr& response) const {
    if (!request || !response) return false;
    // Compares the two fields that make up a VoidLeagueKey.
    return request->Owner == response->Owner && request->Season == response->Season;
}

}  // namespace client_data::league

// Mixes in the three fields of the key one after another. Leaving one out would still be correct
// but would make keys that differ only there collide, such as the groups of one league and season.
std::size_t std::hash<client_data::league::GroupLeagueKey>::operator()(
    const client_data::league::GroupLeagueKey& key) const noexcept {
    using client_data::league::Combine;
    std::size_t seed = client_data::league::HashOf(key.leagueId);
    seed = Combine(seed, std::hash<std::uint32_t>{}(key.group));
    return Combine(seed, std::hash<std::int32_t>{}(key.season));
}

// An absent owner goes through HashOf too, so it does not share its hash input with an empty one.
std::size_t std::hash<client_data::league::VoidLeagueKey>::operator()(
    const client_data::league::VoidLeagueKey& key) const noexcept {
    using client_data::league::Combine;
    return Combine(client_data::league::HashOf(key.owner), std::hash<std::int32_t>{}(key.season));
}

// Takes the request type before the response type, while KLD_CACHE_KEY_MAP below takes the
// response first. Check the order when adding a kind.
KLD_CACHE_REQUEST_DATA(, ::client_data::league::LMM::TrackedGroupLeagueGetGroupRequest, ::client_data::league::LMM::TrackedGroupLeagueResponse, ::client_data::league::GroupLeagueKey);
KLD_CACHE_REQUEST_DATA(, ::client_data::league::LMM::TrackedVoidLeagueGetVoidRequest, ::client_data::league::LMM::TrackedVoidLeagueResponse, ::client_data::league::VoidLeagueKey);
 // Explicit instantiation compiles the members of the template for this kind here. It stands
 // outside the namespace, which is why the names are fully qualified. A new kind of league needs
 // its own line.
 template class ::client_data::league::TrackedLeagueData<::client_data::league::LMM::TrackedGroupLeagueGetGroupRequest, ::client_data::league::LMM::TrackedGroupLeagueResponse, ::client_data::league::GroupLeagueKey>;
 template class ::client_data::league::TrackedLeagueData<::client_data::league::LMM::TrackedVoidLeagueGetVoidRequest, ::client_data::league::LMM::TrackedVoidLeagueResponse, ::client_data::league::VoidLeagueKey>;
KLD_CACHE_KEY_MAP(, ::client_data::league::TrackedGroupLeagueData, ::client_data::league::LMM::TrackedGroupLeagueResponse, ::client_data::league::LMM::TrackedGroupLeagueGetGroupRequest, ::client_data::league::GroupLeagueKey);
KLD_CACHE_KEY_MAP(, ::client_data::league::TrackedVoidLeagueData, ::client_data::league::LMM::TrackedVoidLeagueResponse, ::client_data::league::LMM::TrackedVoidLeagueGetVoidRequest, ::client_data::league::VoidLeagueKey);
