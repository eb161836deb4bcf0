// The social-league members of SocialLeagueRequests: packs, the next period
// start, the social challenge's ids, and any group's trophies, records and
// history.

#include "client_data/social/league_requests/social_league_requests.h"

#include <optional>
#include <string_view>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/translation/translation_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/economy/pack_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/repeating_time_interval.h"
#include "platform/errors/errors.h"

namespace client_data::social::league_requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using groups::SocialGroupData;
using groups::SocialGroupUserData;
using groups::SocialLeagueManager;
using inventory::InventoryRequests;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using runner::RunRequest;
using runner::steps::Check;
using R = SocialLeagueRequests;
using PackConfigs = inventory::CardPackData::Configs;
using ChallengeConfigs = SocialGroupData::ChallengeConfigs;

// Answers the social league requests by loading the configuration documents a request needs, then
// reading the group, user or challenge state and queueing the result. The public methods at the
// end wrap the callback in a body and hand it to RunRequest with one of the document bundles
// below. The body calls the helper that does the work, mostly a coroutine awaiting the group,
// inventory or challenge layer. A helper answers through CallbackQueue, or leaves early once Check
// or Validate has failed. These names tie a request's run, its checks and its answer together, so
// one request uses the same constant throughout.
constexpr std::string_view GET_CURRENT_PACK = "RequestGetCurrentSocialLeaguePack";
constexpr std::string_view GET_CAN_CLAIM = "RequestGetCanClaimSocialLeaguePack";
constexpr std::string_view GET_NEXT_START = "RequestGetNextSocialLeagueStartTime";
constexpr std::string_view CLAIM_PACK = "RequestRequestClaimSocialLeaguePack";
constexpr std::string_view GET_ACTIVE_CHALLENGE = "RequestGetActiveSocialChallengeID";
constexpr std::string_view GET_CHALLENGE_ID = "RequestGetSocialChallengeID";
constexpr std::string_view GET_TROPHIES = "RequestGetSocialLeagueTrophies";
constexpr std::string_view GET_RECORDS = "RequestGetSocialLeagueRecords";
constexpr std::string_view GET_HISTORY = "RequestGetSocialLeagueHistory";

auto ChallengeSettings() { return RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request()); }
// The body receives this bundle as PackConfigs, so the documents and their order belong with that
// type. Both pack requests share it because both build a card pack record.
auto PackSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::TeamConfig::Request(), ::Config::PackConfig::Request());
}
auto TextSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::SocialConfig::Request());
}
// History is read with the account document and without the translation, so it cannot share the
// bundle used for trophies and records.
auto HistorySettings() {
    return RequestFactory::Swizzle::Create(::Config::SocialConfig::Request(), ::Config::ChallengeConfig::Request(),
                                           ::Config::AccountConfig::Request());
}

// The document's social league section; a document without one raises.
const ::Config::SocialLeagueChallenge& SocialSection(const ChallengeConfigs& config) {
    // The returned reference points into the document that the bundle's shared pointer owns, so a
    // caller must keep the bundle alive while using it. The two raises end in FAIL, unlike a
    // missing id inside the section, which is left to the caller to judge.
    const std::shared_ptr<const ::Config::ChallengeConfig>& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("ChallengeConfig");
    if (!document->SocialLeagueChallenge) throw platform::errors::MakeArgumentNullError("SocialLeagueChallenge");
    return *document->SocialLeagueChallenge;
}

// ---- packs ----

Task<> GetCurrentPack(R::PackCallback callback, ChallengeConfigs config) {
    // The callback and the bundle are parameters by value, so the coroutine frame owns its copies.
    // The body passes references, which need not outlive the first suspension.
    Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
    const auto [groupStatus, inGroup, group] = co_await finding;
    // A failed look-up keeps its own code and must be ruled out before inGroup means anything; a
    // successful one without a group becomes NotFound (704). When either check fails the callback
    // has had its answer, so the code just leaves, as queueing again would answer twice.
    if (!Check(groupStatus, callback, GET_CURRENT_PACK)) co_return;
    if (!Validator::Validate(inGroup, callback, RequestStatusCode::NotFound, GET_CURRENT_PACK)) co_return;
    Task<std::pair<RequestStatus, SocialLeaguePackDataContainer>> reading =
        group->GetSocialLeagueChallengePack(std::move(config));
    std::pair<RequestStatus, SocialLeaguePackDataContainer> pack = co_await reading;
    // The pack's own status is not checked here: status and record go out together as the group
    // returned them.
    CallbackQueue::Enqueue(callback, GET_CURRENT_PACK, std::move(pack));
}

Task<> GetCanClaim(R::CanClaimCallback callback, PackConfigs config) {
    // The membership record is taken as it is at this moment, without awaiting a read, and its
    // absence is answered as NotFound.
    const std::shared_ptr<SocialGroupUserData> user = SocialLeagueManager::MyUser();
    if (!Validator::Validate(user != nullptr, callback, RequestStatusCode::NotFound, GET_CAN_CLAIM)) co_return;
    Task<std::pair<RequestStatus, std::optional<std::string>>> looking = user->GetNextUnclaimedPack();
    const std::pair<RequestStatus, std::optional<std::string>> next = co_await looking;
    // A missing id and an empty one both mean there is nothing to claim. The look-up's status is
    // passed on, so SUCCESS without an id answers SUCCESS, false and an empty record, while a
    // failed look-up without one answers its own code with false.
    if (!next.second || next.second->empty()) {
        CallbackQueue::Enqueue(callback, GET_CAN_CLAIM, next.first, false, R::CardPackDataContainer{});
        co_return;
    }
    Task<std::pair<RequestStatus, R::CardPackDataContainer>> building =
        InventoryRequests::CardPackInformation(std::move(config), *next.second);
    std::pair<RequestStatus, R::CardPackDataContainer> pack = co_await building;
    // True is sent only together with a built record; when building fails, the failure code goes
    // out instead.
    if (!Check(pack.first, callback, GET_CAN_CLAIM)) co_return;
    CallbackQueue::Enqueue(callback, GET_CAN_CLAIM, std::move(pack.first), true, std::move(pack.second));
}

Task<> ClaimPack(R::ClaimCallback callback, PackConfigs config) {
    const std::shared_ptr<SocialGroupUserData> user = SocialLeagueManager::MyUser();
    if (!Validator::Validate(user != nullptr, callback, RequestStatusCode::NotFound, CLAIM_PACK)) co_return;
    Task<std::pair<RequestStatus, std::shared_ptr<SocialGroupUserData::PackOpenResponse>>> claiming =
        user->ClaimNextUnclaimedPack();
    const std::pair<RequestStatus, std::shared_ptr<SocialGroupUserData::PackOpenResponse>> claim = co_await claiming;
    // A failed claim stops here, before the response is touched. A successful claim without a
    // response raises instead, since both later steps read from it.
    if (!Check(claim.first, callback, CLAIM_PACK)) co_return;
    // Claimed from here on: a later failure undoes nothing.
    if (!claim.second) throw platform::errors::MakeArgumentNullError("PackOpenResponse");
    // The bundle is copied rather than moved, because the card list below needs it again. A
    // response without an identifier is looked up with an empty id.
    Task<std::pair<RequestStatus, R::CardPackDataContainer>> building =
        InventoryRequests::CardPackInformation(config, claim.second->Identifier.value_or(std::string()));
    std::pair<RequestStatus, R::CardPackDataContainer> pack = co_await building;
    if (!Check(pack.first, callback, CLAIM_PACK)) co_return;
    Task<std::pair<RequestStatus, R::CardList>> presenting = InventoryRequests::CardPackOpenInformation(config, claim.second);
    std::pair<RequestStatus, R::CardList> cards = co_await presenting;
    if (!Check(cards.first, callback, CLAIM_PACK)) co_return;
    // The status is the claim's own, not that of the two reads after it. The cards come before the
    // pack record to match ClaimCallback, although they were built in the opposite order.
    CallbackQueue::Enqueue(callback, CLAIM_PACK, claim.first, std::move(cards.second), std::move(pack.second));
}

// ---- the social challenge ----

void GetNextStart(const R::TimeCallback& callback, const ChallengeConfigs& config) {
    // Everything needed is already in the documents, so this is a plain function that finishes
    // before the body returns, and references are enough.
    const std::optional<std::string>& socialId = SocialSection(config).Identifier;
    // A section without a usable id is answered as NotFound, whereas a missing section or a
    // missing blitz list raises and ends as FAIL.
    if (!Validator::Validate(socialId.has_value() && !socialId->empty(), callback, RequestStatusCode::NotFound,
                             GET_NEXT_START)) {
        return;
    }
    const auto& blitzes = config.Value1()->BlitzChallenges;
    if (!blitzes) throw platform::errors::MakeArgumentNullError("BlitzChallenges");
    std::shared_ptr<const ::Config::BlitzChallenge> blitz;
    for (const auto& candidate : *blitzes) {
        // Null entries are skipped. The id is known to be set by now, so an entry without an
        // identifier cannot match. The first match wins if an id occurs twice.
        if (candidate && candidate->Identifier == socialId) {
            blitz = candidate;
            break;
        }
    }
    if (!Validator::Validate(blitz != nullptr, callback, RequestStatusCode::NotFound, GET_NEXT_START)) return;
    std::optional<network::core::time::RepeatingTimeInterval> periods;
    // The interval is filled in only for an activation that has one, so the result must be checked
    // before periods is dereferenced below.
    const bool windows = ::Config::ChallengeExtensions::TryGetStartInterval(blitz->Activation, periods);
    if (!Validator::Validate(windows, callback, RequestStatusCode::NotFound, GET_NEXT_START)) return;
    // Adding one to the current count selects the following period: with a current count of 3, the
    // start of interval 4 is answered.
    CallbackQueue::Enqueue(callback, GET_NEXT_START, RequestStatus::SUCCESS,
                           periods->GetStartTime(periods->GetCurrentIntervalCount() + 1));
}

Task<> GetActiveChallenge(R::TrackerCallback callback, ChallengeConfigs config) {
    // The id is kept across the await because it also goes into the answered record. Unlike in the
    // start time request, a missing id is not refused here: the search runs with an empty string,
    // and its status decides the answer.
    const std::optional<std::string> socialId = SocialSection(config).Identifier;
    const std::shared_ptr<challenge::trackers::OwnedChallengeData> mine = challenge::trackers::ChallengeManager::MyChallenges();
    // Unloaded challenges count as an error and end as FAIL, so a caller can tell them from a
    // challenge that was not found.
    if (!mine) throw platform::errors::InvalidOperationError("The user's challenges are not loaded");
    Task<challenge::trackers::OwnedChallengeData::Found> finding =
        mine->GetFirstActiveChallenge(socialId.value_or(std::string()));
    const challenge::trackers::OwnedChallengeData::Found found = co_await finding;
    if (!Check(found.first, callback, GET_ACTIVE_CHALLENGE)) co_return;
    // A success must come with a tracker, because its identifier is read next.
    if (!found.second) throw platform::errors::MakeArgumentNullError("tracker");
    CallbackQueue::Enqueue(callback, GET_ACTIVE_CHALLENGE, found.first,
                           R::ChallengeTrackerDataContainer(socialId, found.second->GetIdentifier()));
}

// ---- any group's records ----

Task<> GetTrophies(R::TrophiesCallback callback, SocialGroupData::TextConfigs config, std::string groupGUID) {
    // The group is taken from the group map by id and created there if absent, so it need not be
    // the user's own or one seen before.
    Task<std::pair<RequestStatus, R::List<SocialLeagueTrophyDataContainer>>> reading =
        SocialLeagueManager::Groups()->GetOrCreate(groupGUID)->GetTrophies(std::move(config));
    std::pair<RequestStatus, R::List<SocialLeagueTrophyDataContainer>> trophies = co_await reading;
    // No check stands between the read and the answer, so a failing status travels with whatever
    // list came back with it.
    CallbackQueue::Enqueue(callback, GET_TROPHIES, std::move(trophies));
}

Task<> GetRecords(R::RecordsCallback callback, SocialGroupData::TextConfigs config, std::string groupGUID) {
    Task<std::pair<RequestStatus, R::List<SocialLeagueRecordDataContainer>>> reading =
        SocialLeagueManager::Groups()->GetOrCreate(groupGUID)->GetRecords(std::move(config));
    std::pair<RequestStatus, R::List<SocialLeagueRecordDataContainer>> records = co_await reading;
    CallbackQueue::Enqueue(callback, GET_RECORDS, std::move(records));
}

Task<> GetHistory(R::HistoryCallback callback, groups::SocialLeagueHistoryConfigs config, std::string groupGUID) {
    // Holding the group in a local keeps it owned by this frame until its placements have been
    // read.
    const std::shared_ptr<SocialGroupData> group = SocialLeagueManager::Groups()->GetOrCreate(groupGUID);
    Task<groups::SocialLeaguePlacementsResult> reading =
        groups::GetSocialLeagueHistoryDataContainersAsync(group->SocialLeagueHistory(), std::move(config));
    groups::SocialLeaguePlacementsResult placements = co_await reading;
    CallbackQueue::Enqueue(callback, GET_HISTORY, std::move(placements));
}

}  // namespace

void SocialLeagueRequests::RequestGetCurrentSocialLeaguePack(PackCallback callback) {
    // The body copies the callback before the next line moves it away, so these two steps must
    // stay in this order. RunRequest needs a callback of its own to answer when the documents fail
    // and the body never runs.
    auto body = [callback](const ChallengeConfigs& config) { return GetCurrentPack(callback, config); };
    RunRequest(std::move(callback), GET_CURRENT_PACK, ChallengeSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetCanClaimSocialLeaguePack(CanClaimCallback callback) {
    auto body = [callback](const PackConfigs& config) { return GetCanClaim(callback, config); };
    RunRequest(std::move(callback), GET_CAN_CLAIM, PackSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetNextSocialLeagueStartTime(TimeCallback callback) {
    // This body returns nothing, as GetNextStart has queued its answer by the time it returns; the
    // coroutine bodies return their task instead.
    auto body = [callback](const ChallengeConfigs& config) { GetNextStart(callback, config); };
    RunRequest(std::move(callback), GET_NEXT_START, ChallengeSettings(), std::move(body));
}

void SocialLeagueRequests::RequestRequestClaimSocialLeaguePack(ClaimCallback callback) {
    // The claim is sent from inside the body, so a failed document bundle leaves the pack
    // unclaimed.
    auto body = [callback](const PackConfigs& config) { return ClaimPack(callback, config); };
    RunRequest(std::move(callback), CLAIM_PACK, PackSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetActiveSocialChallengeID(TrackerCallback callback) {
    auto body = [callback](const ChallengeConfigs& config) { return GetActiveChallenge(callback, config); };
    RunRequest(std::move(callback), GET_ACTIVE_CHALLENGE, ChallengeSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetSocialChallengeID(TextCallback callback) {
    // A missing id is still a SUCCESS here, with empty text, although the start time request
    // answers NotFound for the same document. A document without the section raises.
    auto body = [callback](const ChallengeConfigs& config) {
        CallbackQueue::Enqueue(callback, GET_CHALLENGE_ID, RequestStatus::SUCCESS,
                               SocialSection(config).Identifier.value_or(std::string()));
    };
    RunRequest(std::move(callback), GET_CHALLENGE_ID, ChallengeSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetSocialLeagueTrophies(std::string groupGUID, TrophiesCallback callback) {
    // The id is moved into the body, since the parameter is not used afterwards, and the call
    // copies it into the coroutine's frame. It is not checked for being empty.
    auto body = [callback, groupGUID = std::move(groupGUID)](const SocialGroupData::TextConfigs& config) {
        return GetTrophies(callback, config, groupGUID);
    };
    RunRequest(std::move(callback), GET_TROPHIES, TextSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetSocialLeagueRecords(std::string groupGUID, RecordsCallback callback) {
    auto body = [callback, groupGUID = std::move(groupGUID)](const SocialGroupData::TextConfigs& config) {
        return GetRecords(callback, config, groupGUID);
    };
    RunRequest(std::move(callback), GET_RECORDS, TextSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetSocialLeagueHistory(std::string groupGUID, HistoryCallback callback) {
    // The body takes the history bundle's own type, so a document added to HistorySettings has to
    // be matched there.
    auto body = [callback, groupGUID = std::move(groupGUID)](const groups::SocialLeagueHistoryConfigs& config) {
        return GetHistory(callback, config, groupGUID);
    };
    RunRequest(std::move(callback), GET_HISTORY, HistorySettings(), std::move(body));
}

}  // namespace client_data::social::league_requests
