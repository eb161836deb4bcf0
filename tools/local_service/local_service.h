#pragma once
// The local service double: the services a client's start-up meets, on
// 127.0.0.1, answered from the committed samples (samples/). Routes:
//   - the config service's ping and status, with the current time as "ts";
//     the settings environment for any client version; the translation
//     entries; the diagnostics event call; every configuration document that
//     a session start fetches;
//   - the game-account service's creation (a new id with tokens), the client
//     access token (for the account its refresh token names), the read of
//     any ids (the sample record under each id) and the simulator cluster report;
//   - the preferred simulator cluster at the root, for use as the simulator address.
// Tokens are JSON web tokens with "sub" and "exp" and a fixed signature part.
// Every answer carries "KLD-Version"; any other route gets 404 with an empty
// envelope. Nothing is kept between requests beyond what the samples hold.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/http_serving/http_exchange.h"
#include "tools/http_serving/loopback_server.h"
#include "tools/local_service/samples.h"

namespace tools::local_service {

using http_serving::Request;

// The committed samples' folder.
std::string DefaultSamplesFolder();

struct Answer {
    int status = 200;
    std::string body;
};

struct Options {
    std::uint16_t port = 0;   // 0: a free one
    bool hold = false;        // read requests and never answer them
    std::string samples = DefaultSamplesFolder();
    // Gets "Local service: no sample for <method> <path>" for every unknown route; none: silent.
    std::function<void(const std::string&)> log;
};

class LocalService {
public:
    using Handler = std::function<Answer(const Request&)>;

    // The simulator address's path of the preferred cluster.
    static constexpr std::string_view kSimulatorClusterPath = "/";
    // The fixed third part of every token.
    static constexpr std::string_view kSignature = "bG9jYWwtc2VydmljZQ";

    // Reads every sample (SampleError when one does not read or validate),
    // then listens (std::runtime_error when the port is taken).
    explicit LocalService(Options options = {});
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    std::uint16_t Port() const noexcept { return server_->Port(); }
    // "http://127.0.0.1:<port>/".
    std::string Url() const;

    // Answers `method` `path` (the target without its query) with `handler`
    // from now on, in place of what the samples say.
    void Replace(const std::string& method, const std::string& path, Handler handler);

    // An empty envelope with the local protocol version.
    static std::string EmptyEnvelope();
    // A refresh token naming account `id`.
    static std::string RefreshTokenFor(std::string_view id);

private:
    void AddRoutes();
    Answer AnswerTo(const Request& request);
    void Serve(http_serving::LoopbackConnection& connection);

    const Options options_;
    const SampleSet samples_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;    // guarded by mutex_
    // Paths followed by ids or a version.
    std::map<std::pair<std::string, std::string>, Handler> prefixes_;  // guarded by mutex_
    // Last: it stops, with every connection, before the rest goes.
    std::unique_ptr<http_serving::LoopbackServer> server_;
};

}  // namespace tools::local_service
