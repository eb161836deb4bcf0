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
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/push/client/push_service.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/cache/token/jwt_reader.h"
#include "network/cache/token/token_data.h"
#include "network/config/club/club_extensions.h"
#include "network/config/platform/public_document.h"
#include "network/config/transfer/transfer_document.h"
#include "network/core/message/network_message.h"
#include "network/core/message/patch_operation.h"
#include "network/core/messages/shared.h"
#include "network/core/time/server_time.h"
#include "network/core/transport/service_communication.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_response.h"
#include "network/messages/social/friends.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "network/messages/vkd_account/tokens.h"
#include "network/routing/services/client_access_token_binding.h"
#include "network/routing/services/config_endpoints_binding.h"
#include "network/routing/services/feature/feature_messages.h"
#include "network/routing/services/feature/feature_routing.h"
#include "tools/local_service/world/json_check.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/async/run.h"
#include "platform/time/time_span.h"
#include "testing/client_data/headless_loop.h"
#include "testing/fs/temporary_folder.h"
#include "testing/http/service_double.h"
#include "testing/routing/fake_access_token_source.h"
#include "tools/local_service/calls/feature/feature_served_calls.h"

namespace tools::local_service {
namespace {

namespace fs = std::filesystem;
namespace account = Message::Services::GameAccount;
namespace team = Message::Services::Team;
using common::json::Deserializer;
using common::json::Serializer;
using network::core::message::NetworkMessage;
using network::core::status::RequestStatus;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One exchange over a fresh connection, "Connection: close"; status 0 when
// the service closed it without answering.
struct Exchange {
    int status = 0;
    std::string head;
    std::string body;
};

// `headers`: whole lines, each ending in CRLF; a "Host: 127.0.0.1:<port>" line
// goes first unless `host` says another.
Exchange Send(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body = "",
              const std::string& headers = "", std::optional<std::string> host = std::nullopt) {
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
    const std::string hostLine = host ? (host->empty() ? "" : "Host: " + *host + "\r\n")
                                      : "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    const std::string request = method + " " + target + " HTTP/1.1\r\n" + hostLine + "Connection: close\r\n" + headers +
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

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Bearer(const std::string& token) { return "Authorization: Bearer " + token + "\r\n"; }

template <class T>
std::vector<std::shared_ptr<T>> Content(const std::string& body) {
    const auto envelope = Deserializer::Deserialize<NetworkMessage<T>>(body);
    if (!envelope || !envelope->Content) return {};
    return *envelope->Content;
}

template <class T>
std::string EnvelopeOf(std::vector<std::shared_ptr<T>> contents) {
    return Serializer::Serialize(NetworkMessage<T>(std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(contents))));
}

struct Created {
    std::string id;
    std::string access;
    std::string refresh;
};

// A new account, as the client creates it.
Created CreateAccount(std::uint16_t port) {
    const Exchange creation = Send(port, "POST", "/api/gameaccount/creategameaccount");
    EXPECT_EQ(creation.status, 200);
    const auto created = Content<account::GameAccountTokensResponse>(creation.body);
    if (created.size() != 1 || !created[0]->Identifier || !created[0]->Tokens) {
        ADD_FAILURE() << "no account in " << creation.body;
        return {};
    }
    return {*created[0]->Identifier, created[0]->Tokens->AccessToken->Token.value_or(""),
            created[0]->Tokens->RefreshToken->Token.value_or("")};
}

std::shared_ptr<team::TeamUpdateRequest> Rename(std::string id, std::string name) {
    auto request = std::make_shared<team::TeamUpdateRequest>();
    request->Identifier = std::move(id);
    request->TeamName = std::move(name);
    request->AddPatchOperation(std::make_shared<network::core::message::PatchOperation>(
        network::core::message::PatchOperation::OperationType::SET,
        network::core::message::PatchOperationSelection::SimpleChained({"teamname"})));
    return request;
}

std::optional<std::string> TeamName(std::uint16_t port, const Created& owner, const std::string& id) {
    const auto teams = Content<team::TeamResponse>(Send(port, "GET", "/api/team/getteam/" + id, "", Bearer(owner.access)).body);
    return teams.size() == 1 ? teams[0]->TeamName : std::nullopt;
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
    // The reader skips a key its class does not know: a misspelt value would pass unread.
    for (const DocumentSample& document : samples.documents) {
        std::string errors;
        EXPECT_TRUE(document.content->Validate(errors)) << document.name << ": " << errors;
        std::ifstream in(fs::path(DefaultSamplesFolder()) / document.file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(world::UnknownKey(text, document.content->GetClassDesc()), std::nullopt) << document.file;
    }
    EXPECT_EQ(samples.environment->SettingsEnvironment, common::settings::SettingsEnvironment::PRODUCTION);
    EXPECT_EQ(samples.cluster->SimulatorClusterId, "local");
    EXPECT_EQ(samples.team->TeamName, "Local FC");
    ASSERT_NE(samples.club->ArenaFacility, nullptr);
    ASSERT_EQ(samples.documents.size(), 29u);
    // The market's generator makes auctions only from entries the club rule accepts.
    const auto generator = std::find_if(samples.documents.begin(), samples.documents.end(),
                                        [](const DocumentSample& d) { return d.name == "TransferGeneratorConfig"; });
    ASSERT_NE(generator, samples.documents.end());
    const auto& entries = *dynamic_cast<const Config::TransferGeneratorConfigResponse&>(*generator->content).Entries;
    EXPECT_FALSE(entries.empty());
    for (const auto& entry : entries) EXPECT_TRUE(Config::ClubExtensions::IsTransferGenerateEntryValid(entry));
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
        {"team.json", R"({"id":"x"})", "team.json: does not validate"},
        {"translation_entries.json", "null", "translation_entries.json: holds no list"},
        {"simulator_cluster.json", R"({"simulator_cluster_id":""})", "simulator_cluster.json: names no simulator"},
    };
    test_kit::fs::TemporaryFolder temporary;
    const fs::path folder = temporary.Path() / "samples";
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
}

class LocalServiceRoutes : public ::testing::Test {
protected:
    static Options WithLog(std::vector<std::string>& lines, const fs::path& data) {
        Options options;
        options.dataDir = data;
        // The routes' own records only: a new account gets the samples' three.
        options.seed.clear();
        options.log = [&lines](const std::string& line) { lines.push_back(line); };
        // Raises after changing the account.
        options.rules = [](calls::RuleSet& rules) {
            rules.Add("GameAccountRouting", "ClaimNotificationEnable", [](calls::CallContext& context) -> calls::RuleAnswer {
                account::GameAccountResponse changed;
                changed.Identifier = *context.account;
                changed.Cash = 99;
                context.world->Put(changed);
                throw std::runtime_error("the rule broke");
            });
        };
        return options;
    }

    fs::path AccountFile(const std::string& account, const std::string& file) const {
        return data_.Path() / "local-service" / "accounts" / account / file;
    }

    test_kit::fs::TemporaryFolder data_;
    std::vector<std::string> lines_;
    LocalService service_{WithLog(lines_, data_.Path())};
};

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
        {"GET", "/api/config/getconfig/PublicConfig", R"("c":[{)"},
        // Filed under its own id, as the client finds a text.
        {"POST", "/api/config/gettranslation", R"("link":{"key":"local.service.name"})"},
        {"POST", "/api/config/creatediagnosticsevent", R"("c":[{)"},
        {"GET", "/", R"({"simulator_cluster_id":"local"})"},
    };
    const std::map<std::string, std::string> bodies = {
        {"/api/config/gettranslation", EnvelopeOf<Message::Services::Config::TranslationRequest>(
                                           {std::make_shared<Message::Services::Config::TranslationRequest>()})},
        {"/api/config/creatediagnosticsevent", EnvelopeOf<Message::Services::Config::DiagnosticsEventRequest>(
                                                   {std::make_shared<Message::Services::Config::DiagnosticsEventRequest>()})},
    };
    const Created created = CreateAccount(service_.Port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        const auto body = bodies.find(c.target);
        const Exchange exchange = Send(service_.Port(), c.method, c.target, body == bodies.end() ? "" : body->second,
                                       Bearer(created.access));
        EXPECT_EQ(exchange.status, 200);
        EXPECT_THAT(exchange.head, HasSubstr(VersionHeader()));
        EXPECT_THAT(exchange.body, HasSubstr(c.inBody));
    }
    EXPECT_THAT(lines_, IsEmpty());
}

TEST_F(LocalServiceRoutes, BadInputGetsItsStatusWithTheEmptyEnvelope) {
    const Created owner = CreateAccount(service_.Port());
    {
        // A bot's team in the owner's world (stored before the files are read below).
        auto world = service_.Store().Begin(owner.id);
        team::TeamResponse bot = *LoadSamples(DefaultSamplesFolder()).team;
        bot.Identifier = "bot-team";
        world->Put(bot);
        world->Commit(platform::time::DateTime::UtcNow());
    }
    std::string ids301;
    for (int i = 0; i < 301; ++i) ids301 += (i ? "," : "") + std::to_string(i);
    const std::string teamFile = ReadAll(AccountFile(owner.id, "TeamResponse.json"));
    const std::string accountFile = ReadAll(AccountFile(owner.id, "GameAccountResponse.json"));
    const std::string renameOwn = EnvelopeOf<team::TeamUpdateRequest>({Rename(owner.id, "New")});
    std::string otherVersion = renameOwn;
    otherVersion.replace(otherVersion.rfind("1.2.0"), 5, "1.1.0");
    struct Case {
        std::string what;
        std::string method;
        std::string target;
        std::string body;
        std::string headers;
        int status;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"unknown path", "GET", "/api/team/nothing", "", Bearer(owner.access), 404, "no call at GET /api/team/nothing"},
        {"known path, other method", "POST", "/api/team/getteam/" + owner.id, "", Bearer(owner.access), 405,
         "is not served for POST"},
        {"a body that is not the request class", "PATCH", "/api/team/updateteam", "[\"x\"]", Bearer(owner.access), 400,
         "TeamRouting.UpdateTeam: the body is no envelope"},
        {"a body that fails validation", "PATCH", "/api/team/updateteam",
         EnvelopeOf<team::TeamUpdateRequest>({std::make_shared<team::TeamUpdateRequest>()}), Bearer(owner.access), 400,
         "TeamRouting.UpdateTeam: a request is invalid"},
        {"an empty id", "GET", "/api/config/getsettingsenvironment/", "", "", 400, "an empty id"},
        {"a missing id list", "GET", "/api/team/getteam", "", Bearer(owner.access), 400, "no id list"},
        {"more than 300 ids", "GET", "/api/team/getteam/" + ids301, "", Bearer(owner.access), 413, "301 ids"},
        {"a body of another protocol version", "PATCH", "/api/team/updateteam", otherVersion, Bearer(owner.access), 426,
         "protocol version 1.1.0"},
        {"no token", "GET", "/api/team/getteam/" + owner.id, "", "", 401, "no token"},
        {"a token naming no account", "GET", "/api/team/getteam/" + owner.id, "",
         Bearer(service_.TokenFor("someone-else", false)), 401, "names no account"},
        {"a record the user does not own", "PATCH", "/api/team/updateteam",
         EnvelopeOf<team::TeamUpdateRequest>({Rename("bot-team", "Mine")}), Bearer(owner.access), 403, "answered HttpForbidden"},
        {"a rule that raises", "POST", "/api/gameaccount/claimnotificationenable/" + owner.id, "", Bearer(owner.access),
         500, "Local service: GameAccountRouting.ClaimNotificationEnable: the rule broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines_.clear();
        const Exchange exchange = Send(service_.Port(), c.method, c.target, c.body, c.headers);
        EXPECT_EQ(exchange.status, c.status);
        EXPECT_THAT(exchange.head, HasSubstr(VersionHeader()));
        EXPECT_EQ(exchange.body, LocalService::EmptyEnvelope());
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_THAT(lines_[0], HasSubstr(c.line));
    }
    // Nothing was changed, by the refusals nor by the rule that raised.
    EXPECT_EQ(ReadAll(AccountFile(owner.id, "TeamResponse.json")), teamFile);
    EXPECT_EQ(ReadAll(AccountFile(owner.id, "GameAccountResponse.json")), accountFile);
    const auto accounts = Content<account::GameAccountResponse>(
        Send(service_.Port(), "GET", "/api/gameaccount/getgameaccount/" + owner.id, "", Bearer(owner.access)).body);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->Cash, 0);
    EXPECT_EQ(TeamName(service_.Port(), owner, owner.id), "Local FC");
    EXPECT_EQ(TeamName(service_.Port(), owner, "bot-team"), "Local FC");
    EXPECT_EQ(LocalService::EmptyEnvelope(),
              R"({"c":[],"v":")" + network::core::message::NetworkMessageBase::LocalVersion().ToString() + R"("})");
}

TEST_F(LocalServiceRoutes, NarrowingOptionsAreHonoured) {
    namespace player = Message::Services::Player;
    namespace social = Message::Services::Social;
    const Created user = CreateAccount(service_.Port());
    {
        auto world = service_.Store().Begin(user.id);
        player::PlayerResponse one;
        one.Identifier = "p1";
        one.Owner = user.id;
        one.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<player::PlayerRecordsGroup>>>(
            1, std::make_shared<player::PlayerRecordsGroup>());
        world->Put(one);
        for (const auto& [id, from, to] : {std::tuple{"out", user.id, std::string("bot")}, std::tuple{"in", std::string("bot"), user.id}}) {
            social::FriendRequestResponse request;
            request.Identifier = id;
            request.Owner = from;
            request.UserId = to;
            world->Put(request);
        }
        world->Commit(platform::time::DateTime::UtcNow());
    }
    const auto get = [&](const std::string& target) { return Send(service_.Port(), "GET", target, "", Bearer(user.access)).body; };
    EXPECT_THAT(get("/api/player/getplayer/p1"), HasSubstr("\"seasonrecords\":[]"));
    EXPECT_THAT(get("/api/player/getplayer/p1?includeseasonrecords=true"), HasSubstr("\"seasonrecords\":[{"));
    EXPECT_THAT(get("/api/player/getplayerbyowner/" + user.id + "?nomodifications=true"), HasSubstr("\"seasonrecords\":[]"));
    const auto ids = [&](const std::string& options) {
        std::vector<std::string> out;
        for (const auto& request : Content<social::FriendRequestResponse>(get("/api/social/getfriendrequestbyuser/" + user.id + options))) {
            out.push_back(request->Identifier.value_or(""));
        }
        return out;
    };
    EXPECT_THAT(ids("?incomingrequests=true"), ::testing::ElementsAre("in"));
    EXPECT_THAT(ids("?outgoingrequests=true"), ::testing::ElementsAre("out"));
    EXPECT_THAT(ids("?incomingrequests=true&outgoingrequests=true"), ::testing::UnorderedElementsAre("in", "out"));
    EXPECT_THAT(ids(""), ::testing::UnorderedElementsAre("in", "out"));
}

TEST_F(LocalServiceRoutes, OnlyALoopbackHostWithItsPortIsAnswered) {
    const std::string port = std::to_string(service_.Port());
    struct Case {
        std::string host;  // empty: no Host line
        int status;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1:" + port, 200}, {"localhost:" + port, 200}, {"LocalHost:" + port, 200},
        {"127.0.0.1", 403},         {"localhost:1", 403},       {"evil.example:" + port, 403},
        {"", 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        const Exchange exchange = Send(service_.Port(), "GET", "/api/config/ping", "", "", c.host);
        EXPECT_EQ(exchange.status, c.status);
        EXPECT_THAT(exchange.head, HasSubstr(VersionHeader()));
    }
}

TEST_F(LocalServiceRoutes, AReplacedRouteAnswersAsItsHandlerSaysAndOnlyThatRoute) {
    const std::string environment = "/api/config/getsettingsenvironment/1.2.0";
    service_.Replace("GET", environment, [](const Request& request) {
        return Answer{503, {}, "{\"held\":\"" + request.target + "\"}"};
    });
    const Exchange replaced = Send(service_.Port(), "GET", environment + "?x=1");
    EXPECT_EQ(replaced.status, 503);
    EXPECT_EQ(replaced.body, "{\"held\":\"" + environment + "?x=1\"}");
    EXPECT_THAT(replaced.head, HasSubstr(VersionHeader()));
    EXPECT_EQ(Send(service_.Port(), "GET", "/api/config/getsettingsenvironment/1.3.0").status, 200);
    EXPECT_EQ(Send(service_.Port(), "POST", environment).status, 405);
}

TEST_F(LocalServiceRoutes, AMatchingReplacementAnswersEveryPathItMatchesAfterTheExactRoutes) {
    const std::string base = "/api/config/getsettingsenvironment/";
    service_.ReplaceWhere("GET", [&](std::string_view path) { return path.find("9.9") != std::string_view::npos; },
                          [](const Request&) { return Answer{503, {}, "{}"}; });
    service_.Replace("GET", base + "9.9.1", [](const Request&) { return Answer{418, {}, "{}"}; });
    EXPECT_EQ(Send(service_.Port(), "GET", base + "9.9.0").status, 503);
    EXPECT_EQ(Send(service_.Port(), "GET", base + "1.2.0,9.9.0?x=1").status, 503);
    EXPECT_EQ(Send(service_.Port(), "GET", base + "9.9.1").status, 418) << "the exact route wins";
    EXPECT_EQ(Send(service_.Port(), "GET", base + "1.2.0").status, 200);
    EXPECT_EQ(Send(service_.Port(), "POST", base + "9.9.0").status, 405);
}

TEST_F(LocalServiceRoutes, TheAccessTokenIsForTheAccountTheRefreshTokenNames) {
    const std::string path = "/api/gameaccount/requestclientaccesstoken";
    const Created created = CreateAccount(service_.Port());
    const std::string body = EnvelopeOf<account::ClientAccessTokenRequest>({std::make_shared<account::ClientAccessTokenRequest>()});
    struct Case {
        std::string what;
        std::string header;
        int status;
    };
    const std::vector<Case> cases = {
        {"no token", "", 401},
        {"another scheme", "Authorization: Basic " + created.refresh + "\r\n", 401},
        {"an access token", Bearer(created.access), 401},
        {"a token without sub", "Authorization: Bearer eyJhbGciOiJub25lIn0.eyJ0eXAiOiJyZWZyZXNoIn0.c2ln\r\n", 401},
        {"a token that does not read", "Authorization: Bearer nonsense\r\n", 401},
        {"the refresh token of an unknown account", Bearer(service_.TokenFor("abc", true)), 401},
        {"the account's refresh token", Bearer(created.refresh), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchange exchange = Send(service_.Port(), "POST", path, body, c.header);
        EXPECT_EQ(exchange.status, c.status);
        if (c.status != 200) {
            EXPECT_EQ(exchange.body, LocalService::EmptyEnvelope());
            continue;
        }
        const auto answer = Content<Message::Services::VKDAccount::TokensResponse>(exchange.body);
        ASSERT_EQ(answer.size(), 1u);
        ASSERT_TRUE(answer[0]->AccessToken && answer[0]->AccessToken->Token);
        network::cache::token::JwtReader reader;
        ASSERT_TRUE(network::cache::token::JwtReader::TryRead(*answer[0]->AccessToken->Token, reader));
        std::string sub;
        EXPECT_TRUE(reader.TryGetClaim("sub", sub));
        EXPECT_EQ(sub, created.id);
        EXPECT_GT(network::cache::token::ReadTokenExpiry(*answer[0]->AccessToken->Token), platform::time::DateTime::UtcNow());
    }
    for (const std::string& line : lines_) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr(created.refresh.substr(0, 30))));
    }
}

// The client's cache keeps the newer of two answers for one record, so a
// record read after the account's creation must not be older than it.
TEST_F(LocalServiceRoutes, AnAccountsRecordsReadBackNoOlderThanItsCreation) {
    const Exchange creation = Send(service_.Port(), "POST", "/api/gameaccount/creategameaccount");
    const auto created = Content<account::GameAccountTokensResponse>(creation.body);
    ASSERT_EQ(created.size(), 1u);
    const std::string id = created[0]->Identifier.value_or("");
    const std::string access = created[0]->Tokens->AccessToken->Token.value_or("");
    const auto read = Content<account::GameAccountResponse>(
        Send(service_.Port(), "GET", "/api/gameaccount/getgameaccount/" + id, "", Bearer(access)).body);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Identifier, id);
    EXPECT_GE(read[0]->Timestamp, created[0]->Timestamp);
    EXPECT_EQ(read[0]->CreationDate, created[0]->CreationDate);
    // The team and the club are the account's, under its id.
    EXPECT_EQ(TeamName(service_.Port(), {id, access, ""}, id), "Local FC");
    EXPECT_THAT(Send(service_.Port(), "GET", "/api/club/getclub/" + id, "", Bearer(access)).body,
                HasSubstr("\"arenaname\":\"Local Park\""));
    // Another account sees none of them.
    const Created other = CreateAccount(service_.Port());
    EXPECT_THAT(Send(service_.Port(), "GET", "/api/team/getteam/" + id, "", Bearer(other.access)).head,
                HasSubstr("KLD-Status: 704"));
}

TEST(LocalServiceHold, AHeldRequestIsNeverAnswered) {
    Options options;
    options.hold = true;
    LocalService held(std::move(options));
    const Exchange exchange = Send(held.Port(), "GET", "/api/config/ping");
    EXPECT_EQ(exchange.status, 0);
    EXPECT_EQ(exchange.head, "");
}

TEST(LocalServiceWorlds, AServiceMadeAgainOnTheFolderResumesItsWorldsUnlessReset) {
    test_kit::fs::TemporaryFolder data;
    Options options;
    options.dataDir = data.Path();
    Created created;
    {
        LocalService first(options);
        created = CreateAccount(first.Port());
        const Exchange renamed = Send(first.Port(), "PATCH", "/api/team/updateteam",
                                      EnvelopeOf<team::TeamUpdateRequest>({Rename(created.id, "Renamed")}),
                                      Bearer(created.access));
        ASSERT_EQ(renamed.status, 200) << renamed.body;
    }
    EXPECT_TRUE(fs::exists(data.Path() / "local-service" / "accounts" / created.id / "TeamResponse.json"));
    {
        LocalService again(options);
        // The tokens are still the service's own.
        EXPECT_EQ(TeamName(again.Port(), created, created.id), "Renamed");
    }
    options.resetWorld = true;
    LocalService reset(options);
    EXPECT_EQ(Send(reset.Port(), "GET", "/api/team/getteam/" + created.id, "", Bearer(created.access)).status, 401);
    EXPECT_FALSE(fs::exists(data.Path() / "local-service" / "accounts" / created.id));
}

TEST(LocalServiceWorlds, AStoredWorldThatDoesNotReadRefusesTheStart) {
    test_kit::fs::TemporaryFolder data;
    Options options;
    options.dataDir = data.Path();
    std::string id;
    {
        LocalService first(options);
        id = CreateAccount(first.Port()).id;
    }
    const fs::path file = data.Path() / "local-service" / "accounts" / id / "ClubResponse.json";
    fs::resize_file(file, fs::file_size(file) / 2);
    try {
        LocalService refused(options);
        ADD_FAILURE() << "started";
    } catch (const world::WorldError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("Local service: " + file.string() + ": does not read: "));
    }
}

// The routing tests' feature routing on a service of its own table: its
// standard-shape calls are served with no code of their own.
TEST(LocalServiceFeature, AStandardShapeCallIsServedWithoutARuleOfItsOwn) {
    Options options;
    options.calls = calls::FeatureRoutingCalls();
    // The seed's records are of the full table's classes.
    options.seed.clear();
    LocalService service(std::move(options));
    service.Store().Create("a1", platform::time::DateTime::UtcNow());
    {
        auto world = service.Store().Begin("a1");
        Feature::Routing::SampleResponse sample;
        sample.Identifier = "a1";
        sample.Name = "first";
        world->Put(sample);
        world->Commit(platform::time::DateTime::UtcNow());
    }
    const auto token = test_kit::routing::FakeAccessTokenSource::Bind(
        {RequestStatus::SUCCESS, service.TokenFor("a1", false), std::nullopt});
    const network::routing::FeatureRouting routing(
        std::make_shared<const network::core::transport::ServiceCommunication>(service.Url()));
    const auto [status, many] = routing.GetMany(std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"a1", "zz"}))->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), network::core::status::RequestStatusCode::HttpOK);
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->size(), 1u);
    EXPECT_EQ(many->front()->Name, "first");
    const auto [oneStatus, one] = routing.GetById("a1", std::nullopt)->SendUnwrapAsync().Get();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Name, "first");
    auto rename = std::make_shared<Feature::Routing::SampleRequest>();
    rename->Identifier = "a1";
    rename->Name = "second";
    rename->AddPatchOperationSet({"name"});
    const auto [setStatus, set] = routing.SetMany(rename)->SendUnwrapAsync().Get();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->front()->Name, "second");
    EXPECT_EQ(routing.GetById("a1", std::nullopt)->SendUnwrapAsync().Get().second->Name, "second");
    EXPECT_EQ(routing.Touch()->SendUnwrapCodeAsync().Get().Code(), network::core::status::RequestStatusCode::HttpOK);
    token->Unbind();
}

}  // namespace
}  // namespace tools::local_service
