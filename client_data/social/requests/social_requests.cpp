/*
 * Runs the friend, friend-request and friend-match calls of the screens as tasks and answers
 * through the callback queue. An entry point looks up the signed-in user (the challenge options
 * skip this), packs its arguments into a lambda and hands that to RunRequest, with configuration
 * documents where the body reads them. The reading bodies await one step after another and stop at
 * a failed status; the changing ones share AnswerStatus. What the requests share is the friend
 * data SocialManager holds per user, reached through ListOf. The team search first reads both
 * lists its rule checks.
 */
#include "client_data/social/requests/social_requests.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/social/requests/request_frame.h"
#include "common/logging/logger.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/social.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/social/friends.h"
#include "network/routing/services/team_routing.h"
#include "platform/errors/errors.h"

namespace client_data::social::requests {

namespace {

namespace Social = ::Message::Services::Social;
using callbacks::CallbackQueue;
using callbacks::Validator;
using detail::Check;
using detail::RunRequest;
using detail::SignedIn;
using friends::FriendListData;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = SocialRequests;
using FriendRecord = std::shared_ptr<Social::FriendResponse>;
using FriendRequestRecord = std::shared_ptr<Social::FriendRequestResponse>;
using FriendRecords = common::reflection::List<FriendRecord>;
using FriendRequestRecords = common::reflection::List<FriendRequestRecord>;
using SearchResult = std::pair<RequestStatus, R::TeamSearchList>;

// One constant tags a request in its sign-in check, its run and its queued answer. The views point
// at string literals, which live as long as the program, so AnswerStatus can hold a tag across its
// await without a copy.
constexpr std::string_view GET_FRIEND_LIST = "RequestGetFriendList";
constexpr std::string_view SEARCH_TEAMS = "RequestSearchTeamsForFriendRequest";
constexpr std::string_view REMOVE_FRIEND = "RequestRemoveFriend";
constexpr std::string_view GET_FRIEND_REQUESTS = "RequestGetFriendRequests";
constexpr std::string_view SEND_FRIEND_REQUEST = "RequestSendFriendRequest";
constexpr std::string_view RESPOND_TO_FRIEND_REQUEST = "RequestRespondToFriendRequest";
constexpr std::string_view SEND_FRIEND_MATCH_REQUEST = "RequestSendFriendMatchRequest";
constexpr std::string_view RESPOND_TO_FRIEND_MATCH_REQUEST = "RequestRespondToFriendMatchRequest";
constexpr std::string_view GET_FRIEND_CHALLENGE_OPTION = "RequestGetFriendChallengeOption";

// Bodies that take a FriendConfigs run on this set, so the four documents and their order have to
// agree with that type: a swizzle hands out its values by position, as Value1 does further down.
auto FriendSettings() {
    return RequestFactory::Swizzle::Create(::Config::RewardTrackConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::TeamConfig::Request(), ::Config::LeagueConfig::Request());
}
auto SocialSettings() { return RequestFactory::Swizzle::Create(::Config::SocialConfig::Request()); }

// Callers pass the user id captured when the request was made, not that of whoever is signed in
// when the body runs.
std::shared_ptr<FriendListData> ListOf(const std::string& me) { return manager::SocialManager::Friends()->GetOrCreate(me); }

// A missing field gives an empty id instead of the exception that reading an empty optional would
// throw.
std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

bool IsPending(const FriendRequestRecord& request) {
    return request->State == ::Enum::Services::Social::FriendRequestState::PENDING;
}

// ---- bodies ----

Task<> GetFriendList(R::FriendListCallback callback, FriendConfigs config, std::string me) {
    Task<std::pair<RequestStatus, R::FriendList>> reading = ListOf(me)->GetFriends(std::move(config));
    std::pair<RequestStatus, R::FriendList> friends = co_await reading;
    // The pair goes out whole, without a Check: a failed status takes the same path as a success,
    // with whatever list came beside it.
    CallbackQueue::Enqueue(callback, GET_FRIEND_LIST, std::move(friends));
}

// Parameters are taken by value because a coroutine keeps its own copies of those. A reference
// would point into the lambda or configuration it was started from, which may be gone after the
// first suspension.
Task<> GetFriendRequests(R::FriendRequestsCallback callback, FriendConfigs config, std::string me) {
    // Received requests have `me` as UserId; the search below filters the same records by Owner to
    // find the sent ones. A request from a to me passes here, one from me to b does not.
    auto reading = ListOf(me)->FriendRequests()->GetFriendResponses(
        [me](const FriendRequestRecord& request) { return IsPending(request) && request->UserId == me; });
    const std::pair<RequestStatus, FriendRequestRecords> open = co_await reading;
    // Check gets the callback and the tag to answer a failure itself, so the body has to end here;
    // going on would answer a second time.
    if (!Check(open.first, callback, GET_FRIEND_REQUESTS)) co_return;
    Task<std::pair<RequestStatus, friends::TeamSearchTeamDataContainers>> building =
        FriendListData::GetFriendDataContainerMany(config, *open.second,
                                                   [](const FriendRequestRecord& request) { return TextOf(request->Owner); });
    const std::pair<RequestStatus, friends::TeamSearchTeamDataContainers> senders = co_await building;
    if (!Check(senders.first, callback, GET_FRIEND_REQUESTS)) co_return;
    auto rows = std::make_shared<std::vector<FriendRequestDataContainer>>();
    rows->reserve(senders.second->size());
    // Row i joins sender container i with the id of request i. This rests on the builder returning
    // one container per request, in request order; a dropped or moved entry would put an id beside
    // the wrong sender, and the user would answer someone else's request.
    for (std::size_t i = 0; i < senders.second->size(); ++i) {
        rows->emplace_back((*senders.second)[i], TextOf((*open.second)[i]->Identifier));
    }
    CallbackQueue::Enqueue(callback, GET_FRIEND_REQUESTS, RequestStatus::SUCCESS, std::move(rows));
}

// Reads the friends, then the sent requests, and ends without a search if either read fails: a
// rule built on one list alone could offer a request to a friend.
Task<> SearchForFriendRequest(R::TeamSearchCallback callback, FriendConfigs config, std::string searchName,
                              std::string me) {
    const std::shared_ptr<FriendListData> list = ListOf(me);
    Task<FriendListData::ListResult> friendsReading =
        list->GetFriendResponses([](const FriendRecord&) { return true; });
    const std::pair<RequestStatus, FriendRecords> friendRecords = co_await friendsReading;
    if (!Check(friendRecords.first, callback, SEARCH_TEAMS)) co_return;
    // Pending requests sent by the user block a new one. A request received from c, or a declined
    // one sent to d, leaves c and d free to be asked.
    auto sentReading = list->FriendRequests()->GetFriendResponses(
        [me](const FriendRequestRecord& request) { return IsPending(request) && request->Owner == me; });
    const std::pair<RequestStatus, FriendRequestRecords> sent = co_await sentReading;
    if (!Check(sent.first, callback, SEARCH_TEAMS)) co_return;

    // Both checks run on the lists read above, each with its line.
    R::CanRequest rule = [friendList = friendRecords.second, sentList = sent.second](
                             const TeamSearchTeamDataContainer& team) {
        // The rule shares ownership of both lists, so it stays valid once moved into the search.
        // The two loops are independent: a match in either gives false, and a team found in both
        // is logged twice.
        bool can = true;
        for (const FriendRequestRecord& request : *sentList) {
            if (request->UserId == team.UserId()) {
                common::logging::Logger::LogInfo("I can't send friend request to {0} because a request already exists",
                                                 team.TeamName());
                can = false;
                break;
            }
        }
        for (const FriendRecord& record : *friendList) {
            if (record->UserId == team.UserId()) {
                common::logging::Logger::LogInfo("I can't send friend request to {0} because we're already friends",
                                                 team.TeamName());
                can = false;
                break;
            }
        }
        // Nothing is left to wait for, so a finished task wraps the answer to fit CanRequest,
        // which also admits rules that have to fetch something.
        return Task<std::pair<RequestStatus, bool>>::FromResult(std::pair(RequestStatus::SUCCESS, can));
    };
    Task<SearchResult> searching = R::SearchTeams(std::move(config), std::move(searchName), std::move(rule));
    SearchResult found = co_await searching;
    CallbackQueue::Enqueue(callback, SEARCH_TEAMS, std::move(found));
}

// Asks the team service, turns the records into containers and puts the hits to the rule one at a
// time, in order. A failed status comes back with a null list, which keeps it apart from a search
// that found nothing and returns an empty one.
Task<SearchResult> Search(FriendConfigs config, std::string searchName, R::CanRequest canRequestFunc) {
    const std::shared_ptr<network::routing::TeamRouting> routing = network::routing::TeamRouting::Default();
    // Thrown inside the coroutine, so it comes out where the search is awaited and, within a
    // request, ends as the FAIL answer.
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the team service");
    const auto call = routing->SearchTeamByName(std::move(searchName), R::SEARCH_MAX_COUNT);
    auto sending = call->SendUnwrapAsync();
    auto teams = co_await sending;
    if (teams.first.IsFail()) co_return SearchResult(teams.first, nullptr);
    std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> records;
    // A success without a list counts as nothing found. Null entries are left out because the
    // lambda below dereferences the records.
    if (teams.second) {
        for (const auto& team : *teams.second) {
            if (team) records.push_back(team);
        }
    }
    Task<std::pair<RequestStatus, friends::TeamSearchTeamDataContainers>> building =
        FriendListData::GetFriendDataContainerMany(config, records, [](const auto& team) { return TextOf(team->Identifier); });
    const std::pair<RequestStatus, friends::TeamSearchTeamDataContainers> built = co_await building;
    if (built.first.IsFail()) co_return SearchResult(built.first, nullptr);

    // The cut comes before the own team is skipped, so a skipped team is not replaced: of 11
    // containers with the own one among the first 10, 9 results remain.
    const std::size_t considered = std::min(built.second->size(), R::SEARCH_CONSIDERED);
    // Read here because SearchTeams takes no user id; if no one is signed in, no team is skipped.
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    auto results = std::make_shared<std::vector<TeamSearchDataContainer>>();
    for (std::size_t i = 0; i < considered; ++i) {
        // `built` stays in the coroutine frame to the end, so this reference holds across the
        // await of the rule.
        const TeamSearchTeamDataContainer& team = (*built.second)[i];
        if (me && team.UserId() == *me) continue;
        Task<std::pair<RequestStatus, bool>> asking = canRequestFunc(team);
        const std::pair<RequestStatus, bool> answer = co_await asking;
        if (answer.first.IsFail()) co_return SearchResult(answer.first, nullptr);
        results->emplace_back(team, answer.second);
    }
    co_return SearchResult(RequestStatus::SUCCESS, std::move(results));
}

// Awaits `operation` and answers its status.
Task<> AnswerStatus(R::StatusCallback callback, std::string_view tag, Task<RequestStatus> operation) {
    // The status is passed on unchanged, so a failed operation reaches the callback with its own
    // code and not as a general FAIL.
    RequestStatus status = co_await operation;
    CallbackQueue::Enqueue(callback, tag, std::move(status));
}

}  // namespace

// A missing document or FriendMatch section throws, which the request turns into its FAIL answer;
// missing stakes are no error and leave the list empty.
FriendChallengeOptionDataContainer::FriendChallengeOptionDataContainer(const SocialConfigs& config) {
    const std::shared_ptr<const ::Config::SocialConfig>& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("SocialConfig");
    if (!document->FriendMatch) throw platform::errors::MakeArgumentNullError("FriendMatch");
    const auto& values = *document->FriendMatch;
    if (values.BetValueOptions) {
        bidOptions_.reserve(values.BetValueOptions->size());
        constexpr auto top = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
        // A stake never turns negative.
        for (const std::uint32_t option : *values.BetValueOptions) {
            // The limit is applied while the value is still unsigned: 3000000000 becomes
            // 2147483647, where a bare cast would give -1294967296.
            bidOptions_.push_back(static_cast<std::int32_t>(std::min(option, top)));
        }
    }
    validTimeSpan_ = platform::time::TimeSpan::FromMinutes(static_cast<double>(values.MaxRequestAgeMinutes));
}

void SocialRequests::RequestGetFriendList(FriendListCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, GET_FRIEND_LIST)) return;
    // The lambda copies the callback before the next line moves it away; in the other order the
    // body would hold a moved-from one. Both need it: the body for its result, RunRequest for the
    // FAIL answer when the body throws.
    auto body = [callback, me](const FriendConfigs& config) { return GetFriendList(callback, config, me); };
    RunRequest(std::move(callback), GET_FRIEND_LIST, FriendSettings(), std::move(body));
}

void SocialRequests::RequestSearchTeamsForFriendRequest(std::string searchName, TeamSearchCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, SEARCH_TEAMS)) return;
    auto body = [callback, me, searchName = std::move(searchName)](const FriendConfigs& config) {
        return SearchForFriendRequest(callback, config, searchName, me);
    };
    RunRequest(std::move(callback), SEARCH_TEAMS, FriendSettings(), std::move(body));
}

// `userId` is the friend's user id, not the id of the friend record: where record f-a links me to
// a, the caller passes a.
void SocialRequests::RequestRemoveFriend(std::string userId, StatusCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, REMOVE_FRIEND)) return;
    auto body = [callback, me, userId = std::move(userId)] {
        return AnswerStatus(callback, REMOVE_FRIEND, ListOf(me)->RemoveFriend(userId));
    };
    RunRequest(std::move(callback), REMOVE_FRIEND, std::move(body));
}

void SocialRequests::RequestGetFriendRequests(FriendRequestsCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, GET_FRIEND_REQUESTS)) return;
    auto body = [callback, me](const FriendConfigs& config) { return GetFriendRequests(callback, config, me); };
    RunRequest(std::move(callback), GET_FRIEND_REQUESTS, FriendSettings(), std::move(body));
}

void SocialRequests::RequestSendFriendRequest(std::string userId, StatusCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, SEND_FRIEND_REQUEST)) return;
    auto body = [callback, me, userId = std::move(userId)] {
        auto request = std::make_shared<Social::FriendRequestCreateRequest>();
        request->Owner = me;
        request->UserId = userId;
        return AnswerStatus(callback, SEND_FRIEND_REQUEST, ListOf(me)->FriendRequests()->CreateRequest(std::move(request)));
    };
    RunRequest(std::move(callback), SEND_FRIEND_REQUEST, std::move(body));
}

void SocialRequests::RequestRespondToFriendRequest(std::string requestId, bool accept, StatusCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, RESPOND_TO_FRIEND_REQUEST)) return;
    auto body = [callback, me, requestId = std::move(requestId), accept] {
        return AnswerStatus(callback, RESPOND_TO_FRIEND_REQUEST,
                            ListOf(me)->FriendRequests()->RespondToRequest(requestId, accept));
    };
    RunRequest(std::move(callback), RESPOND_TO_FRIEND_REQUEST, std::move(body));
}

void SocialRequests::RequestSendFriendMatchRequest(std::string userId, bool handicap, std::int32_t coinAmount,
                                                   StatusCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, SEND_FRIEND_MATCH_REQUEST)) return;
    // Stored unsigned, a negative stake would offer billions of coins.
    if (!Validator::Validate(coinAmount >= 0, callback, RequestStatusCode::HttpBadRequest, SEND_FRIEND_MATCH_REQUEST)) {
        return;
    }
    auto body = [callback, me, userId = std::move(userId), handicap, coinAmount] {
        auto request = std::make_shared<Social::FriendMatchRequestCreateRequest>();
        request->Owner = me;
        request->UserId = userId;
        request->Settings = std::make_shared<::Message::Services::Match::FriendChallengeSettings>();
        request->Settings->Handicap = handicap;
        // The check above lets through 0 to 2147483647, so the cast keeps the value; -1 would have
        // become 4294967295.
        request->Settings->CoinAmount = static_cast<std::uint32_t>(coinAmount);
        return AnswerStatus(callback, SEND_FRIEND_MATCH_REQUEST,
                            ListOf(me)->MatchRequests()->CreateRequest(std::move(request)));
    };
    RunRequest(std::move(callback), SEND_FRIEND_MATCH_REQUEST, std::move(body));
}

void SocialRequests::RequestRespondToFriendMatchRequest(std::string requestId, bool accept, StatusCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, RESPOND_TO_FRIEND_MATCH_REQUEST)) return;
    auto body = [callback, me, requestId = std::move(requestId), accept] {
        return AnswerStatus(callback, RESPOND_TO_FRIEND_MATCH_REQUEST,
                            ListOf(me)->MatchRequests()->RespondToRequest(requestId, accept));
    };
    RunRequest(std::move(callback), RESPOND_TO_FRIEND_MATCH_REQUEST, std::move(body));
}

void SocialRequests::RequestGetFriendChallengeOption(ChallengeOptionCallback callback) {
    auto body = [callback](const SocialConfigs& config) {
        // The option record is built before Enqueue is entered, so if its constructor throws,
        // nothing has been queued and FAIL stays the single answer.
        CallbackQueue::Enqueue(callback, GET_FRIEND_CHALLENGE_OPTION, RequestStatus::SUCCESS,
                               FriendChallengeOptionDataContainer(config));
    };
    RunRequest(std::move(callback), GET_FRIEND_CHALLENGE_OPTION, SocialSettings(), std::move(body));
}

Task<std::pair<RequestStatus, SocialRequests::TeamSearchList>> SocialRequests::SearchTeams(FriendConfigs config,
                                                                                         std::string searchName,
                                                                                         CanRequest canRequestFunc) {
    // Checked outside the coroutine so that an empty function throws at the call itself; inside
    // Search the exception would stay in the task until it is awaited.
    if (!canRequestFunc) throw platform::errors::MakeArgumentNullError("canRequestFunc");
    return Search(std::move(config), std::move(searchName), std::move(canRequestFunc));
}

}  // namespace client_data::social::requests
