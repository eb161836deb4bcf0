#pragma once
// The services a sign-in meets, for tests on the data layer's headless loop:
//   - the cluster: the process's one loopback double behind the default
//     routings (test_kit::routing::DefaultRoutingService), answering the
//     config service's pings with "ts", the token service with a fresh access
//     token, and the translations; game accounts, account creation and the
//     maker-account sign-ins are scripted by the test;
//   - the config service double with sample documents: ClientConfig with
//     push settings, AccountConfig, LeagueConfig (seasons from the start),
//     PlayerConfig, RewardTrackConfig, InboxConfig, TranslationConfig;
//   - a push server double at the process's push address.
// The real token cache serves the tokens: a fresh token pair is installed and
// the token cache's requests go to the cluster's token route through the
// game-account routing.
//
// Made before anything reads the default routings or the push address (the
// first one in a process points the environment at the doubles). Its end
// signs out and takes back what a sign-in leaves in process-wide state, so
// tests also run repeated in one process.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/cache/token/client_access_token_requester.h"
#include "network/cache/token/token_data.h"
#include "network/core/enums/game_account.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "network/routing/services/vkd_account_routing.h"
#include "platform/time/date_time.h"
#include "testing/config/config_service_double.h"
#include "testing/http/service_double.h"
#include "testing/push/push_server_double.h"
#include "testing/session/sign_in_makers.h"

namespace test_kit::session {

// The routes a sign-in meets, as the routings send them.
inline const std::string kPing = network::routing::CallPath<network::routing::ConfigRouting>("Ping");
inline const std::string kTranslations =
    network::routing::CallPath<network::routing::ConfigRouting>("GetTranslation");
// Followed by the id.
inline const std::string kGetGameAccount =
    network::routing::CallPath<network::routing::GameAccountRouting>("GetGameAccount") + "/";
inline const std::string kTokens =
    network::routing::CallPath<network::routing::GameAccountRouting>("RequestClientAccessToken");
inline const std::string kCreateGameAccount =
    network::routing::CallPath<network::routing::GameAccountRouting>("CreateGameAccount");
inline const std::string kEmailLogin = network::routing::CallPath<network::routing::VKDAccountRouting>("EmailLogin");
inline const std::string kGameCenterLogin =
    network::routing::CallPath<network::routing::VKDAccountRouting>("LoginWithGameCenter");
inline const std::string kPlayServicesLogin =
    network::routing::CallPath<network::routing::VKDAccountRouting>("LoginWithPlayServices");
inline const std::string kSetTutorialLoop =
    network::routing::CallPath<network::routing::GameAccountRouting>("SetTutorialLoop");

// The (type, state) edits of one tutorial loop write, in order.
using LoopEdits = std::vector<std::pair<::Enum::Services::GameAccount::TutorialLoopType,
                                        ::Enum::Services::GameAccount::TutorialLoopState>>;

// The headless loop's default start.
inline const platform::time::DateTime kStart =
    platform::time::DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc);

class SignInServices {
public:
    // `start` is the device clock's time (the loop's); the pings answer it.
    explicit SignInServices(platform::time::DateTime start = kStart);
    ~SignInServices();
    SignInServices(const SignInServices&) = delete;
    SignInServices& operator=(const SignInServices&) = delete;

    http::ServiceDouble& Cluster() { return cluster_; }
    config::ConfigServiceDouble& Config() { return config_; }
    push::PushServerDouble& Push() { return *push_; }

    // An envelope holding `contents`.
    template <class T>
    static http::Reply Envelope(std::vector<std::shared_ptr<T>> contents) {
        return http::Reply{.body = config::ConfigServiceDouble::EnvelopeOf(std::move(contents))};
    }
    template <class T>
    static http::Reply Envelope(std::shared_ptr<T> content) {
        return Envelope(std::vector<std::shared_ptr<T>>{std::move(content)});
    }

    // Every ping answers with "ts" = `serverTime`, or as `reply` says.
    void AnswerPings(platform::time::DateTime serverTime);
    void AnswerPings(std::vector<http::Reply> replies);
    // The token route answers an access token with `accessToken`, or as `reply` says.
    void AnswerTokens(std::string accessToken);
    void AnswerTokens(http::Reply reply);
    // The fetch of account.Identifier answers it, or as `reply` says.
    void AnswerAccount(const std::shared_ptr<GameAccountResponse>& account);
    void AnswerAccount(const std::string& id, http::Reply reply);

    // The requests at `path` (the target without its query), in order.
    std::vector<http::RecordedRequest> RequestsAt(std::string_view path) const;
    // The paths of every cluster request, in order (queries left out).
    std::vector<std::string> Paths() const;
    // The edits of every tutorial loop write (kSetTutorialLoop), in order; a
    // body that does not read as one fails the test and counts as no edits.
    std::vector<LoopEdits> LoopWrites() const;

private:
    http::ServiceDouble& cluster_;
    config::ConfigServiceDouble config_;
    std::unique_ptr<push::PushServerDouble> push_;
    std::shared_ptr<network::cache::token::TokenData> previousTokens_;
    std::shared_ptr<network::cache::token::IClientAccessTokenRequester> previousRequester_;
};

}  // namespace test_kit::session
