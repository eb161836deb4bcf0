/*
 * Sets up the process for a signed-in test and puts it back afterwards. The constructor saves the
 * current token data and token requester, clears stored documents, and gives the cluster and
 * configuration doubles default answers; the Answer methods set the replies for single paths.
 * Requests the code under test sends are recorded by the cluster double, and RequestsAt, Paths and
 * LoopWrites read them back. Tokens, caches, the clock offset and the account maps are shared by
 * the whole process, so the destructor must undo each of them.
 */
#include "testing/session/sign_in_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>
#include <utility>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/json/json_reader.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_response.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/tutorial.h"
#include "network/routing/services/client_access_token_binding.h"
#include "platform/time/time_span.h"
#include "testing/routing/default_routing_service.h"

namespace test_kit::session {

namespace {

using network::cache::token::ClientAccessTokenRequester;
using network::cache::token::TokenData;
using platform::time::DateTime;
using platform::time::TimeSpan;

// The cluster double, with the push address pointed at the process's push port
// before anything reads the addresses.
http::ServiceDouble& PointEnvironmentHere() {
    http::ServiceDouble& cluster = routing::DefaultRoutingService();
    // The last argument makes setenv replace a value that is already there. setenv copies the
    // text, so the string need not outlive the call.
    setenv("KLD_PROD_PUSH_URI", push::ProcessPushUri().c_str(), 1);
    return cluster;
}

// Runs at both ends of the double's life, so a document read in one test is not found by the next.
// The configuration documents listed are the ones the constructor answers; one added there needs
// its line here.
void ClearDocuments() {
    Config::AccountConfig::Clear();
    Config::ClientConfig::Clear();
    Config::InboxConfig::Clear();
    Config::LeagueConfig::Clear();
    Config::PlayerConfig::Clear();
    Config::RewardTrackConfig::Clear();
    Config::TranslationConfig::Clear();
    ::client_data::translation::TranslationManager::Translation().Cache().Clear();
}

// Keeps a day's seasons of hourly rounds from `start`, so a stored account
// stays valid through a test.
std::shared_ptr<Config::LeagueConfigResponse> LeagueDocument(DateTime start) {
    auto document = std::make_shared<Config::LeagueConfigResponse>();
    document->Seasons->StartTime = start;
    document->Seasons->RoundLengthMinutes = 60;
    // 23 rounds of 60 minutes are 1380 minutes, so a season's rounds span 23 hours.
    document->Seasons->SeasonLengthRounds = 23;
    return document;
}

std::shared_ptr<Config::ClientConfigResponse> ClientDocument() {
    auto document = std::make_shared<Config::ClientConfigResponse>();
    document->Push->AliveCheckIntervalSec = 30;
    document->Push->MessageQueueRefreshIntervalSec = 60;
    return document;
}

// Takes back the entries a sign-in made in the two maps and their match-finish registrations.
template <class Map>
void RemoveEntries(Map& map) {
    auto& finishes = ::client_data::match::finish::MatchFinishManager::Instance();
    std::vector<std::string> keys;
    for (const auto& entry : map.GetAll()) {
        // Decided at compile time from the map's entry type, so RemoveListener is compiled just
        // for entries that are match-finish listeners. The keys are gathered first and removed in
        // one call after the walk, so the loop itself never changes the map.
        if constexpr (std::is_base_of_v<::client_data::match::finish::IMatchFinishListener,
                                        typename std::decay_t<decltype(*entry)>>) {
            finishes.RemoveListener(entry);
        }
        keys.push_back(entry->Key());
    }
    map.TryRemove(keys);
}

}  // namespace

// Binding null returns the requester bound until now, which is how the previous one is obtained;
// the body then binds another in its place. The environment is set while cluster_ is initialized,
// ahead of everything in the body.
SignInServices::SignInServices(DateTime start)
    : cluster_(PointEnvironmentHere()),
      push_(std::make_unique<push::PushServerDouble>()),
      previousTokens_(TokenData::MyToken()),
      previousRequester_(ClientAccessTokenRequester::Bind(nullptr)) {
    ClearDocuments();
    // The previous token data was saved in the initializer list, so it can be replaced here. A
    // fresh object keeps a test's tokens out of the one that is restored later.
    TokenData::SetMyToken(std::make_shared<TokenData>());
    network::routing::BindClientAccessTokenRequester();

    AnswerPings(start);
    // The default access token expires one hour after the start: its "exp" claim is the start in
    // Unix seconds plus 3600.
    AnswerTokens(AccessTokenText(start + TimeSpan::FromHours(1)));
    cluster_.Route(kTranslations, http::Reply{.body = R"({"c":[],"v":null})"});

    config_.Answer<Config::ClientConfig>(ClientDocument());
    config_.Answer<Config::AccountConfig>(std::make_shared<Config::AccountConfigResponse>());
    config_.Answer<Config::LeagueConfig>(LeagueDocument(start));
    config_.Answer<Config::PlayerConfig>(std::make_shared<Config::PlayerConfigResponse>());
    config_.Answer<Config::RewardTrackConfig>(std::make_shared<Config::RewardTrackConfigResponse>());
    config_.Answer<Config::InboxConfig>(std::make_shared<Config::InboxConfigResponse>());
    config_.Answer<Config::TranslationConfig>(std::make_shared<Config::TranslationConfigResponse>());
}

// The order matters. The push client is stopped and waited for first, while the push double still
// exists, since members are destroyed after this body. The clock offset is reset after that wait,
// and the saved requester and token data go back last, once the caches and maps are emptied.
SignInServices::~SignInServices() {
    ::client_data::push::PushService::StopClient();
    // The stops run on the push service's thread and log on this clock.
    ::client_data::push::PushService::WaitForStops();
    ::client_data::callbacks::MyIdentifier::Clear();
    network::cache::registry::CacheManager::ClearAllCaches();
    RemoveEntries(*::client_data::user::UserManager::Users());
    RemoveEntries(*::client_data::account::AccountManager::Accounts());
    network::core::time::ServerTime::SetServerOffset(TimeSpan::Zero());
    ClearDocuments();
    ClientAccessTokenRequester::Bind(std::move(previousRequester_));
    TokenData::SetMyToken(std::move(previousTokens_));
}

void SignInServices::AnswerPings(DateTime serverTime) {
    auto ping = std::make_shared<network::core::message::NetworkResponse>();
    // A plain response with just its timestamp set, which is how the chosen server time reaches
    // the client.
    ping->Timestamp = serverTime;
    cluster_.Route(kPing, Envelope(ping));
}

void SignInServices::AnswerPings(std::vector<http::Reply> replies) { cluster_.Route(kPing, std::move(replies)); }

void SignInServices::AnswerTokens(std::string accessToken) {
    // Gives TokensAnswer no refresh token, so the reply leaves that field unset.
    AnswerTokens(Envelope(TokensAnswer(std::move(accessToken))));
}

void SignInServices::AnswerTokens(http::Reply reply) { cluster_.Route(kTokens, std::move(reply)); }

void SignInServices::AnswerAccount(const std::shared_ptr<GameAccountResponse>& account) {
    // The account must not be null. Its identifier becomes the end of the routed path; without
    // one, the path is the bare kGetGameAccount prefix.
    AnswerAccount(account->Identifier.value_or(std::string()), Envelope(account));
}

void SignInServices::AnswerAccount(const std::string& id, http::Reply reply) {
    cluster_.Route(kGetGameAccount + id, std::move(reply));
}

std::vector<http::RecordedRequest> SignInServices::RequestsAt(std::string_view path) const {
    return routing::RequestsAt(cluster_, path);
}

std::vector<std::string> SignInServices::Paths() const {
    std::vector<std::string> paths;
    for (const http::RecordedRequest& request : cluster_.Requests()) {
        // Cuts the query off: "/a?b=1" becomes "/a". Without a question mark, find gives npos and
        // substr keeps the whole target.
        paths.push_back(request.target.substr(0, request.target.find('?')));
    }
    return paths;
}

std::vector<LoopEdits> SignInServices::LoopWrites() const {
    using Request = ::Message::Services::GameAccount::TutorialLoopRequest;
    std::vector<LoopEdits> writes;
    for (const http::RecordedRequest& request : RequestsAt(kSetTutorialLoop)) {
        const auto envelope =
            common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<Request>>(request.body);
        std::shared_ptr<Request> content;
        // EXPECT_TRUE records a failure but does not stop the function, so the content is tested
        // again before it is used.
        EXPECT_TRUE(envelope && envelope->TryGetContent(content) && content) << request.body;
        LoopEdits edits;
        if (content && content->Loops) {
            for (const auto& edit : *content->Loops) {
                if (edit) edits.emplace_back(edit->Type, edit->State);
            }
        }
        // Added even when the body could not be read or held no edits, so entry i belongs to the
        // i-th recorded request. A request with one null edit and one real edit gives a list of
        // one.
        writes.push_back(std::move(edits));
    }
    return writes;
}

}  // namespace test_kit::session
