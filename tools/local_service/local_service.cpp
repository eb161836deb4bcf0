#include "tools/local_service/local_service.h"

#include <random>
#include <span>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/cache/token/jwt_reader.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_response.h"
#include "network/core/routing/routing.h"
#include "network/core/transport/service_communication.h"
#include "network/messages/vkd_account/tokens.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/text/base64.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "platform/time/unix_time.h"

namespace tools::local_service {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::message::NetworkMessage;
using network::routing::CallPath;
using network::routing::ConfigRouting;
using network::routing::GameAccountRouting;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace account = Message::Services::GameAccount;
namespace vkd = Message::Services::VKDAccount;

constexpr std::chrono::seconds kIdle{60};
constexpr std::size_t kMaxConnections = 256;
const TimeSpan kRefreshLifetime = TimeSpan::FromDays(365);
const TimeSpan kAccessLifetime = TimeSpan::FromHours(1);

template <class T>
std::string Envelope(std::shared_ptr<T> content) {
    return Serializer::Serialize(NetworkMessage<T>(std::move(content)));
}
template <class T>
std::string Envelope(std::vector<std::shared_ptr<T>> contents) {
    return Serializer::Serialize(
        NetworkMessage<T>(std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(contents))));
}

// A new object with the sample's values, for an answer to change; made now,
// as a live service's answer is (the client's cache keeps the newer of two
// answers for one record).
template <class T>
std::shared_ptr<T> Fresh(const std::shared_ptr<T>& sample) {
    auto answer = Deserializer::Deserialize<T>(Serializer::Serialize(sample));
    answer->Timestamp = DateTime::UtcNow();
    return answer;
}

std::string Part(std::string_view text) {
    return platform::text::EncodeBase64Url(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Token(std::string_view sub, std::string_view type, TimeSpan lifetime) {
    const std::int64_t exp = platform::time::ToUnixSeconds(DateTime::UtcNow() + lifetime);
    std::string payload = R"({"sub":")" + Serializer::EncodeJSONString(sub) + '"';
    if (!type.empty()) payload += R"(,"typ":")" + std::string(type) + '"';
    payload += R"(,"exp":)" + std::to_string(exp) + "}";
    return Part(R"({"alg":"HS256","typ":"JWT"})") + "." + Part(payload) + "." + std::string(LocalService::kSignature);
}

std::string NewAccountId() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 24; ++i) id += kDigits[random() % 16];
    return id;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The ids after `prefix`, comma-separated and percent-encoded.
std::vector<std::string> IdsAfter(std::string_view path, std::string_view prefix) {
    std::vector<std::string> ids(1);
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
        const char c = path[i];
        if (c == ',') {
            ids.emplace_back();
        } else if (c == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
            ids.back() += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            ids.back() += c;
        }
    }
    return ids;
}

// The account the request's refresh token names; none without a readable "sub".
std::optional<std::string> SubOf(const Request& request) {
    for (const std::string& value : request.Values("Authorization")) {
        const std::string scheme = std::string(network::core::routing::Routing::AUTH_TYPE) + " ";
        if (!value.starts_with(scheme)) continue;
        network::cache::token::JwtReader reader;
        std::string sub;
        if (network::cache::token::JwtReader::TryRead(std::string_view(value).substr(scheme.size()), reader) &&
            reader.TryGetClaim("sub", sub) && !sub.empty()) {
            return sub;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string DefaultSamplesFolder() { return KLD_LOCAL_SERVICE_SAMPLES; }

LocalService::LocalService(Options options) : options_(std::move(options)), samples_(LoadSamples(options_.samples)) {
    AddRoutes();
    server_ = std::make_unique<http_serving::LoopbackServer>(
        "local service", [this] { return [this](http_serving::LoopbackConnection& c) { Serve(c); }; },
        kMaxConnections, options_.port);
}

LocalService::~LocalService() { server_.reset(); }

std::string LocalService::Url() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

std::string LocalService::EmptyEnvelope() {
    return Serializer::Serialize(NetworkMessage<network::core::message::NetworkResponse>(
        std::make_shared<std::vector<std::shared_ptr<network::core::message::NetworkResponse>>>()));
}

std::string LocalService::RefreshTokenFor(std::string_view id) { return Token(id, "refresh", kRefreshLifetime); }

void LocalService::Replace(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

void LocalService::AddRoutes() {
    const auto ok = [](std::string body) { return Answer{200, std::move(body)}; };
    const auto ping = [ok](const Request&) {
        return ok(Envelope(std::make_shared<network::core::message::NetworkResponse>()));
    };
    routes_[{"GET", CallPath<ConfigRouting>("Ping")}] = ping;
    routes_[{"GET", CallPath<ConfigRouting>("Status")}] = ping;
    prefixes_[{"GET", CallPath<ConfigRouting>("GetSettingsEnvironment") + "/"}] =
        [this, ok](const Request&) { return ok(Envelope(samples_.environment)); };
    routes_[{"POST", CallPath<ConfigRouting>("GetTranslation")}] =
        [this, ok](const Request&) { return ok(Envelope(samples_.translations)); };
    routes_[{"POST", CallPath<ConfigRouting>("CreateDiagnosticsEvent")}] =
        [this, ok](const Request&) { return ok(Envelope(samples_.diagnostics)); };
    for (const DocumentSample& document : samples_.documents) {
        routes_[{"GET", document.path}] = [&document, ok](const Request&) { return ok(document.envelope); };
    }

    routes_[{"POST", CallPath<GameAccountRouting>("CreateGameAccount")}] = [this, ok](const Request&) {
        auto created = Fresh(samples_.created);
        created->Identifier = NewAccountId();
        created->Tokens = std::make_shared<vkd::TokensResponse>();
        created->Tokens->AccessToken = std::make_shared<vkd::TokenAndTagsResponse>();
        created->Tokens->AccessToken->Token = Token(*created->Identifier, "", kAccessLifetime);
        created->Tokens->RefreshToken = std::make_shared<Message::Shared::TokenResponse>();
        created->Tokens->RefreshToken->Token = RefreshTokenFor(*created->Identifier);
        return ok(Envelope(created));
    };
    routes_[{"POST", CallPath<GameAccountRouting>("RequestClientAccessToken")}] = [ok](const Request& request) {
        const std::optional<std::string> sub = SubOf(request);
        if (!sub) return Answer{401, EmptyEnvelope()};
        auto tokens = std::make_shared<vkd::TokensResponse>();
        tokens->AccessToken = std::make_shared<vkd::TokenAndTagsResponse>();
        tokens->AccessToken->Token = Token(*sub, "", kAccessLifetime);
        return ok(Envelope(tokens));
    };
    const std::string accounts = CallPath<GameAccountRouting>("GetGameAccount") + "/";
    prefixes_[{"GET", accounts}] = [this, ok, accounts](const Request& request) {
        std::vector<std::shared_ptr<account::GameAccountResponse>> records;
        for (std::string& id : IdsAfter(request.Path(), accounts)) {
            auto record = Fresh(samples_.account);
            record->Identifier = std::move(id);
            records.push_back(std::move(record));
        }
        return ok(Envelope(std::move(records)));
    };
    routes_[{"POST", CallPath<GameAccountRouting>("ReportPreferredSimulatorCluster")}] =
        [ok](const Request&) { return ok(EmptyEnvelope()); };
    routes_[{"GET", std::string(kSimulatorClusterPath)}] =
        [this, ok](const Request&) { return ok(Serializer::Serialize(samples_.cluster)); };
}

Answer LocalService::AnswerTo(const Request& request) {
    const std::string path(request.Path());
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        if (const auto found = routes_.find({request.method, path}); found != routes_.end()) {
            handler = found->second;
        } else {
            for (const auto& [key, prefixed] : prefixes_) {
                if (key.first == request.method && path.size() > key.second.size() && path.starts_with(key.second)) {
                    handler = prefixed;
                    break;
                }
            }
        }
    }
    if (handler) return handler(request);
    if (options_.log) options_.log("Local service: no sample for " + request.method + " " + path);
    return Answer{404, EmptyEnvelope()};
}

void LocalService::Serve(http_serving::LoopbackConnection& connection) {
    http_serving::RequestReader reader(connection, kIdle);
    const std::vector<http_serving::Header> headers = {
        {std::string(network::core::transport::ServiceCommunication::HEADER_VERSION),
         network::core::message::NetworkMessageBase::LocalVersion().ToString()},
        {"Content-Type", "application/json; charset=utf-8"}};
    for (;;) {
        Request request;
        const http_serving::RequestReader::Outcome outcome = reader.Next(request);
        if (outcome == http_serving::RequestReader::Outcome::Unsupported) connection.Write(http_serving::kNotImplemented);
        if (outcome != http_serving::RequestReader::Outcome::Request) return;
        // Held: reads on and never answers, until the client gives up or the service stops.
        if (options_.hold) continue;
        const Answer answer = AnswerTo(request);
        if (!connection.Write(http_serving::AnswerText(answer.status, headers, answer.body)) || request.CloseAfter())
            return;
    }
}

}  // namespace tools::local_service
