#include "tools/local_service/local_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/push/client/push_service.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/json/json_reader.h"
#include "network/cache/token/jwt_reader.h"
#include "network/cache/token/token_data.h"
#include "network/config/platform/public_document.h"
#include "network/core/message/network_message.h"
#include "network/core/messages/shared.h"
#include "network/core/time/server_time.h"
#include "network/core/transport/service_communication.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/vkd_account/tokens.h"
#include "network/routing/services/client_access_token_binding.h"
#include "network/routing/services/config_endpoints_binding.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/async/run.h"
#include "platform/time/time_span.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"

namespace tools::local_service {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using network::core::status::RequestStatus;

// One exchange over a fresh connection, "Connection: close"; status 0 when
// the service closed it without answering.
struct Exchange {
    int status = 0;
    std::string head;
    std::string body;
};

// `headers`: whole lines, each ending in CRLF.
Exchange Send(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body = "",
              const std::string& headers = "") {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    Exchange exchange;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        ADD_FAILURE() << "cannot connect";
        return exchange;
    }
    const std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // Nothing more comes: a service that holds the request sees the client leave.
    shutdown(fd, SHUT_WR);
    std::string answer;
    char chunk[4096];
    for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos || answer.size() < 12) return exchange;  // status 0: no answer
    exchange.status = std::stoi(answer.substr(9, 3));
    exchange.head = answer.substr(0, headEnd);
    exchange.body = answer.substr(headEnd + 4);
    return exchange;
}

std::string VersionHeader() {
    return std::string(network::core::transport::ServiceCommunication::HEADER_VERSION) + ": " +
           network::core::message::NetworkMessageBase::LocalVersion().ToString();
}

TEST(LocalServiceSamples, EveryCommittedSampleReadsAndValidates) {
    const SampleSet samples = LoadSamples(DefaultSamplesFolder());

    // The folder holds exactly the files read, so none rots unread.
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(DefaultSamplesFolder())) {
        if (entry.is_regular_file()) found.insert(fs::relative(entry.path(), DefaultSamplesFolder()).string());
    }
    const std::vector<std::string> files = SampleFiles();
    EXPECT_EQ(found, std::set<std::string>(files.begin(), files.end()));

    // The documents are validated here only: the service answers them as they are.
    for (const DocumentSample& document : samples.documents) {
        std::string errors;
        EXPECT_TRUE(document.content->Validate(errors)) << document.name << ": " << errors;
    }
    EXPECT_EQ(samples.environment->SettingsEnvironment, common::settings::SettingsEnvironment::PRODUCTION);
    EXPECT_EQ(samples.cluster->SimulatorClusterId, "local");
    ASSERT_EQ(samples.documents.size(), 20u);
    // No chat error reports and no user diagnostics from a local run.
    const auto publicDocument = std::find_if(samples.documents.begin(), samples.documents.end(),
                                             [](const DocumentSample& d) { return d.name == "PublicConfig"; });
    ASSERT_NE(publicDocument, samples.documents.end());
    const auto* values = dynamic_cast<const Config::PublicConfigResponse*>(publicDocument->content.get());
    ASSERT_NE(values, nullptr);
    ASSERT_NE(values->UserDiagnostics, nullptr);
    EXPECT_FALSE(values->UserDiagnostics->EnableSlackReportGlobally);
    ASSERT_NE(values->UserDiagnostics->Users, nullptr);
    EXPECT_THAT(*values->UserDiagnostics->Users, IsEmpty());
}

TEST(LocalServiceSamples, ASampleThatDoesNotReadNamesItsFile) {
    struct Case {
        std::string file;
        std::optional<std::string> text;  // none: the file is missing
        std::string error;
    };
    const std::vector<Case> cases = {
        {"game_account.json", std::nullopt, "game_account.json: cannot be read"},
        {"config/LeagueConfig.json", "null", "config/LeagueConfig.json: holds no object"},
        {"settings_environment.json", "null", "settings_environment.json: holds no object"},
        {"translation_entries.json", "null", "translation_entries.json: holds no list"},
        {"simulator_cluster.json", R"({"simulator_cluster_id":""})", "simulator_cluster.json: names no simulator"},
    };
    const fs::path folder = fs::temp_directory_path() / ("kld-samples-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(folder);
        fs::copy(DefaultSamplesFolder(), folder, fs::copy_options::recursive);
        if (c.text) {
            std::ofstream(folder / c.file, std::ios::trunc) << *c.text;
        } else {
            fs::remove(folder / c.file);
        }
        try {
            LoadSamples(folder.string());
            ADD_FAILURE() << "read";
        } catch (const SampleError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
    }
    fs::remove_all(folder);
}

class LocalServiceRoutes : public ::testing::Test {
protected:
    std::vector<std::string> lines_;
    LocalService service_{Options{.log = [this](const std::string& line) { lines_.push_back(line); }}};
};

TEST_F(LocalServiceRoutes, AnUnknownRouteGets404WithAnEmptyEnvelope) {
    const std::vector<std::pair<std::string, std::string>> unknown = {
        {"GET", "/api/config/nothing"},
        {"POST", "/api/config/ping"},                  // a known path by another method
        {"GET", "/api/gameaccount/getgameaccount/"},   // no id
        {"GET", "/api/config/getconfig/DebugConfig"},  // not fetched by a session start
    };
    for (const auto& [method, path] : unknown) {
        SCOPED_TRACE(method + " " + path);
        const Exchange exchange = Send(service_.Port(), method, path + "?q=1");
        EXPECT_EQ(exchange.status, 404);
        EXPECT_THAT(exchange.head, HasSubstr(VersionHeader()));
        EXPECT_EQ(exchange.body, LocalService::EmptyEnvelope());
    }
    ASSERT_EQ(lines_.size(), unknown.size());
    EXPECT_EQ(lines_[1], "Local service: no sample for POST /api/config/ping");
    EXPECT_EQ(LocalService::EmptyEnvelope(),
              R"({"c":[],"v":")" + network::core::message::NetworkMessageBase::LocalVersion().ToString() + R"("})");
}

TEST_F(LocalServiceRoutes, AnswersTheStartUpsCallsWithTheVersionHeader) {
    struct Case {
        std::string method;
        std::string target;
        std::string inBody;
    };
    const std::vector<Case> cases = {
        {"GET", "/api/config/ping", R"("ts":")"},
        {"GET", "/api/config/status", R"("ts":")"},
        {"GET", "/api/config/getsettingsenvironment/1.2.0", R"("settingsenvironment":2)"},
        {"GET", "/api/gameaccount/getgameaccount/a1,b%2C2", R"("id":"b,2")"},
        {"GET", "/api/config/getconfig/PublicConfig", R"("c":[{)"},
        {"POST", "/api/config/gettranslation", R"("local.service.name")"},
        {"POST", "/api/config/creatediagnosticsevent", R"("c":[{)"},
        {"POST", "/api/gameaccount/reportpreferredsimulatorcluster", R"("c":[])"},
        {"GET", "/", R"({"simulator_cluster_id":"local"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        const Exchange exchange = Send(service_.Port(), c.method, c.target);
        EXPECT_EQ(exchange.status, 200);
        EXPECT_THAT(exchange.head, HasSubstr(VersionHeader()));
        EXPECT_THAT(exchange.body, HasSubstr(c.inBody));
    }
    EXPECT_THAT(lines_, IsEmpty());
}

TEST_F(LocalServiceRoutes, AReplacedRouteAnswersAsItsHandlerSaysAndOnlyThatRoute) {
    const std::string environment = "/api/config/getsettingsenvironment/1.2.0";
    service_.Replace("GET", environment, [](const Request& request) {
        return Answer{503, "{\"held\":\"" + request.target + "\"}"};
    });
    const Exchange replaced = Send(service_.Port(), "GET", environment + "?x=1");
    EXPECT_EQ(replaced.status, 503);
    EXPECT_EQ(replaced.body, "{\"held\":\"" + environment + "?x=1\"}");
    EXPECT_THAT(replaced.head, HasSubstr(VersionHeader()));
    EXPECT_EQ(Send(service_.Port(), "GET", "/api/config/getsettingsenvironment/1.3.0").status, 200);
    EXPECT_EQ(Send(service_.Port(), "POST", environment).status, 404);
}

TEST_F(LocalServiceRoutes, TheAccessTokenIsForTheAccountTheRefreshTokenNames) {
    const std::string path = "/api/gameaccount/requestclientaccesstoken";
    struct Case {
        std::string what;
        std::string header;
        int status;
    };
    const std::vector<Case> cases = {
        {"no token", "", 401},
        {"another scheme", "Authorization: Basic " + LocalService::RefreshTokenFor("abc") + "\r\n", 401},
        {"a token without sub", "Authorization: Bearer eyJhbGciOiJub25lIn0.eyJ0eXAiOiJyZWZyZXNoIn0.c2ln\r\n", 401},
        {"a token that does not read", "Authorization: Bearer nonsense\r\n", 401},
        {"a refresh token", "Authorization: Bearer " + LocalService::RefreshTokenFor("abc") + "\r\n", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchange exchange = Send(service_.Port(), "POST", path, "{}", c.header);
        EXPECT_EQ(exchange.status, c.status);
        if (c.status != 200) {
            EXPECT_EQ(exchange.body, LocalService::EmptyEnvelope());
            continue;
        }
        const auto answer = common::json::Deserializer::Deserialize<
            network::core::message::NetworkMessage<Message::Services::VKDAccount::TokensResponse>>(exchange.body);
        ASSERT_TRUE(answer && answer->Content && answer->Content->size() == 1);
        const auto& tokens = answer->Content->front();
        ASSERT_TRUE(tokens->AccessToken && tokens->AccessToken->Token);
        network::cache::token::JwtReader reader;
        ASSERT_TRUE(network::cache::token::JwtReader::TryRead(*tokens->AccessToken->Token, reader));
        std::string sub;
        EXPECT_TRUE(reader.TryGetClaim("sub", sub));
        EXPECT_EQ(sub, "abc");
        EXPECT_GT(network::cache::token::ReadTokenExpiry(*tokens->AccessToken->Token), platform::time::DateTime::UtcNow());
    }
}

// The client's cache keeps the newer of two answers for one record, so a
// record read after the account's creation must not be older than it.
TEST_F(LocalServiceRoutes, AnAccountsRecordIsNoOlderThanItsCreation) {
    namespace account = Message::Services::GameAccount;
    using network::core::message::NetworkMessage;
    using common::json::Deserializer;
    const Exchange creation = Send(service_.Port(), "POST", "/api/gameaccount/creategameaccount", "{}");
    ASSERT_EQ(creation.status, 200);
    const auto created = Deserializer::Deserialize<NetworkMessage<account::GameAccountTokensResponse>>(creation.body);
    ASSERT_TRUE(created && created->Content && created->Content->size() == 1);
    const auto& record = created->Content->front();
    ASSERT_TRUE(record->Identifier);

    const Exchange reading = Send(service_.Port(), "GET", "/api/gameaccount/getgameaccount/" + *record->Identifier);
    ASSERT_EQ(reading.status, 200);
    const auto read = Deserializer::Deserialize<NetworkMessage<account::GameAccountResponse>>(reading.body);
    ASSERT_TRUE(read && read->Content && read->Content->size() == 1);
    EXPECT_EQ(read->Content->front()->Identifier, record->Identifier);
    EXPECT_GE(read->Content->front()->Timestamp, record->Timestamp);
}

TEST(LocalServiceHold, AHeldRequestIsNeverAnswered) {
    Options options;
    options.hold = true;
    LocalService held(std::move(options));
    const Exchange exchange = Send(held.Port(), "GET", "/api/config/ping");
    EXPECT_EQ(exchange.status, 0);
    EXPECT_EQ(exchange.head, "");
}

// The session start of the data layer against the local service in this
// process: the default routings and the config documents go to it, the push
// address is a port that refuses.
class LocalServiceSession : public ::testing::Test {
protected:
    static LocalService& Service() {
        // Never destroyed: the routings' connections may outlive the tests.
        static LocalService* const service = [] {
            auto* made = new LocalService();
            static test_kit::http::RefusingPort push;
            setenv("KLD_PROD_CLUSTER_URI", made->Url().c_str(), 1);
            setenv("KLD_PROD_SIMULATOR_URI", made->Url().c_str(), 1);
            setenv("KLD_PROD_PUSH_URI", ("tcp://127.0.0.1:" + std::to_string(push.Port())).c_str(), 1);
            return made;
        }();
        return *service;
    }

    LocalServiceSession() {
        Service();
        network::cache::token::TokenData::SetMyToken(std::make_shared<network::cache::token::TokenData>());
        network::routing::BindClientAccessTokenRequester();
        network::routing::BindConfigEndpoints();
    }
    ~LocalServiceSession() override {
        client_data::push::PushService::StopClient();
        client_data::session::SessionManager::Logout();
        network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::Zero());
    }

    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }

    test_kit::client_data::HeadlessLoop loop;
};

TEST_F(LocalServiceSession, TheRefreshTokensSubIsTheNewAccountsIdAndTheSessionStartReadsIt) {
    using client_data::session::BuildEnvironment;
    using client_data::session::SessionManager;
    using Created = Message::Services::GameAccount::GameAccountTokensResponse;

    const auto creating = platform::async::Run([] {
        return network::routing::GameAccountRouting::Default()->CreateGameAccount()->SendUnwrapAsync();
    });
    const auto result = Await(creating);
    ASSERT_EQ(result.first, RequestStatus::SUCCESS);
    const std::shared_ptr<Created> created = result.second;
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(created->Identifier.has_value());
    ASSERT_NE(created->Tokens, nullptr);
    const std::string refresh = created->Tokens->RefreshToken->Token.value_or("");
    network::cache::token::JwtReader reader;
    ASSERT_TRUE(network::cache::token::JwtReader::TryRead(refresh, reader));
    std::string sub;
    ASSERT_TRUE(reader.TryGetClaim("sub", sub));
    EXPECT_EQ(sub, *created->Identifier);
    EXPECT_TRUE(network::cache::token::ReadTokenExpiry(refresh).has_value());
    EXPECT_TRUE(refresh.ends_with("." + std::string(LocalService::kSignature)));
    EXPECT_TRUE(network::cache::token::ReadTokenExpiry(created->Tokens->AccessToken->Token.value_or("")).has_value());

    // A new account: its record may not be readable yet, so the start does not check it.
    EXPECT_EQ(Await(platform::async::Run([created] {
                  return SessionManager::StartSession(created, BuildEnvironment::OTHER, false);
              })),
              RequestStatus::SUCCESS);
    EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), created->Identifier);

    // A resume from the refresh token alone: the id comes from its "sub", the
    // access token and the account check from the service.
    auto token = std::make_shared<Message::Shared::TokenResponse>();
    token->Token = refresh;
    EXPECT_EQ(Await(platform::async::Run([token] {
                  return SessionManager::StartSession(token, BuildEnvironment::ANDROID, true);
              })),
              RequestStatus::SUCCESS);
    EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), created->Identifier);
    const auto user = client_data::user::UserManager::MyUser();
    ASSERT_NE(user, nullptr);
}

}  // namespace
}  // namespace tools::local_service
