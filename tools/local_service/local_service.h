#pragma once
// The local service: a stand-in for the services of every routing class, on
// 127.0.0.1. Each call of the served-call table (tools/local_service/calls)
// is read through its request class, run by its rule against the account's
// world (tools/local_service/world) and answered through its response class,
// so the wire form is the client's own. Besides the table it answers the
// configuration documents a session start fetches (from the committed
// samples) and, at the root, the preferred simulator cluster.
//
// The calls of a client's start-up have named rules: the config service's
// ping, status, environment, translations and diagnostics events; the
// game-account creation (a new account with its world, a relocated copy of
// the seed, and signed tokens), the client access token
// for the account the refresh token names, and the simulator cluster report.
// Calls of the standard shapes run their generic rules; any other call
// answers 501 until a rule is registered for it.
//
// It answers only requests whose "Host" is 127.0.0.1 or localhost with its
// port (403 otherwise), so a web page cannot reach it through a name that
// resolves to loopback. Every answer carries "KLD-Version".

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "tools/http_serving/http_exchange.h"
#include "tools/http_serving/loopback_server.h"
#include "tools/local_service/calls/dispatcher.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/calls/served_call.h"
#include "tools/local_service/calls/tokens.h"
#include "tools/local_service/push/push_server.h"
#include "tools/local_service/rules/clock/service_clock.h"
#include "tools/local_service/samples.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service {

namespace rules {
class MatchRunner;
}

using http_serving::Request;
using Answer = calls::Answer;

// The committed samples' folder.
std::string DefaultSamplesFolder();
// The committed seed's folder: the world every new account starts from.
std::string DefaultSeedFolder();

// One simulator tick stays a tenth of a second of a clock `speed` times as
// fast as the wall clock.
std::chrono::microseconds SimulatorTickPeriod(double speed);

struct Options {
    std::uint16_t port = 0;   // 0: a free one
    bool hold = false;        // read requests and never answer them
    std::string samples = DefaultSamplesFolder();
    // The seed a new account's world is copied from (world/seed.h); empty:
    // a new account gets only its game account, team and club of the samples.
    std::string seed = DefaultSeedFolder();
    // The data folder: the worlds and the token key are kept in
    // <dataDir>/local-service/. None: everything lives in memory.
    std::optional<std::filesystem::path> dataDir;
    // Removes <dataDir>/local-service/ before the start, to begin a new world.
    bool resetWorld = false;
    // The seed of the worlds of accounts created from now on, kept in each
    // world's manifest: the same seed repeats a run's draws. A stored world
    // keeps its own.
    std::uint32_t worldSeed = world::WorldStore::DEFAULT_SEED;
    // The calls served; none: every routing class's.
    std::optional<std::span<const calls::ServedCall>> calls;
    // Named rules beside the start-up's (they replace those of the same call).
    std::function<void(calls::RuleSet&)> rules;
    // The push server's port (0: a free one); none: no push server, and
    // the rules' pushes are dropped.
    std::optional<std::uint16_t> pushPort;
    // Runs the accounts' due timed work once a second besides before each
    // of their requests.
    bool tick = false;
    // The match simulators' tick on the wall clock: a tenth of a second of
    // the service clock, so shorter when that clock runs faster.
    std::chrono::microseconds simulatorTickPeriod = std::chrono::milliseconds(100);
    // Gets a line for every request answered with a failure of its own
    // making (bad input, no rule, a rule that raised) and for each mail that
    // would be sent; none: silent.
    std::function<void(const std::string&)> log;
};

class LocalService {
public:
    using Handler = std::function<Answer(const Request&)>;

    // The simulator address's path of the preferred cluster.
    static constexpr std::string_view kSimulatorClusterPath = "/";
    static constexpr platform::time::TimeSpan ACCESS_LIFETIME = platform::time::TimeSpan::FromTicks(
        3600LL * 10'000'000LL);
    static constexpr platform::time::TimeSpan REFRESH_LIFETIME = platform::time::TimeSpan::FromTicks(
        365LL * 24 * 3600 * 10'000'000LL);

    // Reads every sample (SampleError when one does not read or validate) and
    // every stored world (world::WorldError with the refusal line), then
    // listens (std::runtime_error when the port is taken).
    explicit LocalService(Options options = {});
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    std::uint16_t Port() const noexcept { return port_.load(); }
    // "http://127.0.0.1:<port>/".
    std::string Url() const;

    // Answers `method` `path` (the target without its query) with `handler`
    // from now on, in place of what the service would answer.
    void Replace(const std::string& method, const std::string& path, Handler handler);
    // The same for every `method` request whose path `matches` says so (a
    // batched read naming one id among others, say); exact routes win, and a
    // later matching form before an earlier one.
    void ReplaceWhere(const std::string& method, std::function<bool(std::string_view path)> matches, Handler handler);

    // The push server; null without Options::pushPort.
    push::PushServer* Push() { return push_.get(); }
    world::WorldStore& Store() { return *store_; }
    rules::ServiceClock& Clock() { return *clock_; }
    // The matches that run, on the local simulator host.
    rules::MatchRunner& Matches() { return *matches_; }
    const calls::Dispatcher& Dispatcher() const { return *dispatcher_; }
    // A refresh or access token for `account`, valid from now (the service clock).
    std::string TokenFor(std::string_view account, bool refresh) const;

    // An empty envelope with the local protocol version.
    static std::string EmptyEnvelope();

private:
    void AddRoutes();
    Answer AnswerTo(const Request& request);
    bool LocalHost(const Request& request) const;
    void Serve(http_serving::LoopbackConnection& connection);

    const Options options_;
    const SampleSet samples_;
    std::unique_ptr<world::WorldStore> store_;
    // After the store and before the clock and the server: it stops after
    // everything that publishes.
    std::unique_ptr<push::PushServer> push_;
    // After the store: its tick stops before the store goes.
    std::unique_ptr<rules::ServiceClock> clock_;
    // After the store and the push server: its host stops before they go.
    std::unique_ptr<rules::MatchRunner> matches_;
    world::Seed seed_;
    std::unique_ptr<calls::TokenKeeper> tokens_;
    std::unique_ptr<calls::Dispatcher> dispatcher_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;  // guarded by mutex_
    struct MatchingRoute {
        std::string method;
        std::function<bool(std::string_view)> matches;
        Handler handler;
    };
    std::vector<MatchingRoute> matchingRoutes_;  // guarded by mutex_; the latest first
    // Last: it stops, with every connection, before the rest goes.
    std::unique_ptr<http_serving::LoopbackServer> server_;
    // Read by the serving threads, which start before `server_` is set and
    // run until it is gone: they never reach the server through `server_`.
    std::atomic<std::uint16_t> port_{0};
};

}  // namespace tools::local_service
