// Small loopback exchanges through the transport against the same exchanges
// made with bare libcurl, 1,000 per iteration:
// - one after another: the transport, the platform client alone, and one
//   reused easy handle;
// - in bursts of 20 started together (a screen loading its data): the
//   transport awaited with WhenAll, a request group of generated routing calls
//   (routing, JSON writing and reading of a small record), and libcurl's
//   multi interface driving 20 easy handles on one thread, all 20 at once and
//   two at a time (the transport's own limit of exchanges in flight).
// The service double runs in a child process, so "cpu_us_per_exchange" (user
// plus system time of every thread of this process, from getrusage, per
// exchange) is the client's alone, and so is "sleeps_per_exchange" (its
// threads' voluntary context switches); "allocs_per_exchange" counts the C++
// allocations (operator new) of this process per exchange.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/core/requests/request_group.h"
#include "network/core/transport/service_communication.h"
#include "network/routing/services/player_routing.h"
#include "platform/async/when_all.h"
#include "testing/allocations/allocation_counter.h"
#include "testing/benchmarks/benchmark_main.h"
#include "testing/http/service_double.h"
#include "testing/routing/fake_access_token_source.h"

namespace network::core::transport {

class ServiceCommunicationTestPeer {
public:
    static platform::async::Task<ServiceCommunication::ExchangeResult> Send(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request) {
        return transport.SendAsync(std::move(request), true, true, std::nullopt, false, std::nullopt);
    }
};

namespace {

namespace P = ::Message::Services::Player;
using platform::async::Task;

constexpr int kExchanges = 1000;
constexpr int kBurst = 20;
constexpr const char* kGetPath = "/api/player/GetPlayer/42";
constexpr const char* kAliasPath = "/api/player/getplayernamealias";

// ---- the service, in a child process ---------------------------------------

std::uint16_t g_port = 0;

std::string Url(std::string_view path) { return "http://127.0.0.1:" + std::to_string(g_port) + std::string(path); }

std::shared_ptr<P::PlayerNameAliasRequest> AliasRequest() {
    auto request = std::make_shared<P::PlayerNameAliasRequest>();
    request->Names = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"Anna", "Bert", "Carl"});
    return request;
}

// The body a name-alias call sends, for the references.
std::string AliasRequestBody() {
    return common::json::Serializer::Serialize(std::make_shared<message::NetworkMessage<P::PlayerNameAliasRequest>>(
        AliasRequest()));
}

std::string AliasAnswerBody() {
    auto answer = std::make_shared<P::PlayerNameAliasResponse>();
    answer->Aliases = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"Ann", "Bob", "Cal"});
    return common::json::Serializer::Serialize(std::make_shared<message::NetworkMessage<P::PlayerNameAliasResponse>>(
        std::move(answer)));
}

// Forks before any thread exists. The child serves until this process ends
// (its end of the socket pair then reads as closed).
void StartServiceProcess() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::abort();
    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        close(ends[0]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::test_kit::http::ServiceDouble service;
        service.SetRecording(false);
        service.SetDefault(
            ::test_kit::http::Reply{.headers = {{"KLD-Status", "200"}}, .body = "{\"c\":[],\"v\":\"1.2.0\"}"});
        service.Route(kAliasPath,
                      ::test_kit::http::Reply{.headers = {{"KLD-Status", "200"}}, .body = AliasAnswerBody()});
        const std::uint16_t port = service.Port();
        if (write(ends[1], &port, sizeof port) != sizeof port) _exit(1);
        char byte;
        while (read(ends[1], &byte, 1) > 0) {
        }
        _exit(0);
    }
    close(ends[1]);
    if (read(ends[0], &g_port, sizeof g_port) != sizeof g_port) std::abort();
    // ends[0] stays open to the end of this process.
}

// ---- measuring ---------------------------------------------------------------

rusage ProcessUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double CpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Processor time of the whole process, the times its threads went to sleep
// (each costs a wake-up), and the allocations of its C++ code (libcurl's own
// are not counted), from construction to Report.
class PerExchange {
public:
    void Report(benchmark::State& state) const {
        const double exchanges = static_cast<double>(state.iterations()) * kExchanges;
        const rusage now = ProcessUsage();
        state.counters["cpu_us_per_exchange"] = (CpuSeconds(now) - CpuSeconds(usage_)) * 1e6 / exchanges;
        state.counters["sleeps_per_exchange"] = static_cast<double>(now.ru_nvcsw - usage_.ru_nvcsw) / exchanges;
        state.counters["allocs_per_exchange"] =
            static_cast<double>(test_kit::allocations::AllocationCount() - allocations_) / exchanges;
        state.counters["requests_per_s"] =
            benchmark::Counter(kExchanges, benchmark::Counter::kIsIterationInvariantRate);
    }

private:
    rusage usage_ = ProcessUsage();
    std::uint64_t allocations_ = test_kit::allocations::AllocationCount();
};

// The headers the transport sends on a call with a token.
const std::vector<platform::http::HttpHeader>& TransportHeaders() {
    static const std::vector<platform::http::HttpHeader> headers = {
        {"KLD-Version", "1.2.0"}, {"KLD-Sender", ""},           {"KLD-Game", "ZBM"},
        {"Authorization", "Bearer token"}, {"Connection", "keep-Alive"}, {"Accept", "application/json"}};
    return headers;
}

std::shared_ptr<::test_kit::routing::FakeAccessTokenSource>& Token() {
    static auto token = ::test_kit::routing::FakeAccessTokenSource::Bind({status::RequestStatus::SUCCESS, "token", {}});
    return token;
}

// The clients live as long as the process, so that every run reuses their
// connections (the double serves at most 512 in its life).
platform::http::HttpClient& PlatformClient() {
    static auto* const client = new platform::http::HttpClient(ServiceCommunication::HttpSettings());
    return *client;
}

// ---- one after another ---------------------------------------------------------

void BM_ServiceCommunication(benchmark::State& state) {
    const ServiceCommunication transport(Url("/api/"));
    const PerExchange cpu;
    for (auto _ : state) {
        for (int i = 0; i < kExchanges; ++i) {
            auto request = transport.CreateRequestWithoutBody("GET", "player/GetPlayer/42", "token", "Bearer", {});
            const auto result = ServiceCommunicationTestPeer::Send(transport, std::move(request)).Get();
            if (result.result != ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT) {
                state.SkipWithError("exchange failed");
                return;
            }
            benchmark::DoNotOptimize(result.body);
        }
    }
    cpu.Report(state);
}
BENCHMARK(BM_ServiceCommunication)->Unit(benchmark::kMillisecond)->UseRealTime();

// The platform client alone, with the headers the transport sends: what the
// transport adds on top of it is the difference.
void BM_HttpClient(benchmark::State& state) {
    platform::http::HttpClient& client = PlatformClient();
    const platform::http::HttpRequest request{.url = Url(kGetPath), .headers = TransportHeaders()};
    const PerExchange cpu;
    for (auto _ : state) {
        for (int i = 0; i < kExchanges; ++i) {
            const auto result = client.SendAsync(request).Get();
            if (result.outcome != platform::http::HttpOutcome::Completed) {
                state.SkipWithError("exchange failed");
                return;
            }
            benchmark::DoNotOptimize(result.response->body);
        }
    }
    cpu.Report(state);
}
BENCHMARK(BM_HttpClient)->Unit(benchmark::kMillisecond)->UseRealTime();

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

curl_slist* CurlHeaders(bool withBody) {
    curl_slist* headers = nullptr;
    for (const auto& header : TransportHeaders()) {
        const std::string line = header.name + (header.value.empty() ? ";" : ": " + header.value);
        headers = curl_slist_append(headers, line.c_str());
    }
    if (withBody) {
        headers = curl_slist_append(headers, "Content-Type: application/json; charset=utf-8");
        headers = curl_slist_append(headers, "Expect:");
    }
    return headers;
}

void BM_BareLibcurl(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    static const std::string url = Url(kGetPath);
    static curl_slist* const headers = CurlHeaders(false);
    static std::string body;
    static CURL* const easy = [] {
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
        return e;
    }();
    const PerExchange cpu;
    for (auto _ : state) {
        for (int i = 0; i < kExchanges; ++i) {
            body.clear();
            if (curl_easy_perform(easy) != CURLE_OK) {
                state.SkipWithError("exchange failed");
                break;
            }
            benchmark::DoNotOptimize(body);
        }
    }
    cpu.Report(state);
}
BENCHMARK(BM_BareLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- bursts of 20 ------------------------------------------------------------------

// Takes each answer of a finished burst as a caller awaiting it does (Get
// would copy every answer, which no caller pays).
Task<bool> AllWithContent(std::vector<Task<ServiceCommunication::ExchangeResult>>& burst) {
    bool all = true;
    for (Task<ServiceCommunication::ExchangeResult>& exchange : burst) {
        const ServiceCommunication::ExchangeResult result = co_await std::move(exchange);
        all = all && result.result == ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT;
    }
    co_return all;
}

void BM_BurstServiceCommunication(benchmark::State& state) {
    const ServiceCommunication transport(Url("/api/"));
    std::vector<Task<ServiceCommunication::ExchangeResult>> burst;
    burst.reserve(kBurst);
    const PerExchange cpu;
    for (auto _ : state) {
        for (int b = 0; b < kExchanges / kBurst; ++b) {
            burst.clear();
            for (int i = 0; i < kBurst; ++i) {
                auto request = transport.CreateRequestWithoutBody("GET", "player/GetPlayer/42", "token", "Bearer", {});
                burst.push_back(ServiceCommunicationTestPeer::Send(transport, std::move(request)));
            }
            platform::async::WhenAll(std::span<const Task<ServiceCommunication::ExchangeResult>>(burst)).Get();
            if (!AllWithContent(burst).Get()) {
                state.SkipWithError("exchange failed");
                return;
            }
        }
    }
    cpu.Report(state);
}
BENCHMARK(BM_BurstServiceCommunication)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BurstRequestGroup(benchmark::State& state) {
    Token();
    const network::routing::PlayerRouting routing(std::make_shared<const ServiceCommunication>(Url("/")));
    const PerExchange cpu;
    for (auto _ : state) {
        for (int b = 0; b < kExchanges / kBurst; ++b) {
            auto group = std::make_shared<requests::RequestGroup>();
            for (int i = 0; i < kBurst; ++i) group->Add(routing.GetPlayerNameAlias(AliasRequest()));
            group->SendAsync().Get();
            const auto last = std::static_pointer_cast<requests::Request<std::shared_ptr<P::PlayerNameAliasResponse>>>(
                group->Get(kBurst - 1));
            if (!group->Code().IsSuccess() || !last->Response() || !last->Response()->Aliases ||
                last->Response()->Aliases->size() != 3) {
                state.SkipWithError("call failed");
                return;
            }
        }
    }
    cpu.Report(state);
}
BENCHMARK(BM_BurstRequestGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

// 20 easy handles on one multi handle, driven on the calling thread and
// reused from burst to burst (the connections stay with the multi handle).
// At most `inFlight` are in the multi handle at once (0: all 20); the next
// goes in as one ends. (libcurl's own per-host limit would do the same, but
// its version here sometimes leaves a waiting transfer until the next
// time-out of the poll.)
class CurlMultiBurst {
public:
    CurlMultiBurst(const std::string& url, const std::optional<std::string>& body, int inFlight)
        : url_(url),
          body_(body),
          inFlight_(inFlight > 0 ? inFlight : kBurst),
          headers_(CurlHeaders(body.has_value())),
          multi_(curl_multi_init()) {
        // Every connection is kept between bursts (libcurl's default cache
        // shrinks with the handles left in the multi handle).
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, static_cast<long>(kBurst));
        answers_.resize(kBurst);
        for (int i = 0; i < kBurst; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answers_[i]);
            if (body_) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_->data());
            }
            easies_.push_back(easy);
        }
    }
    ~CurlMultiBurst() {
        for (CURL* easy : easies_) curl_easy_cleanup(easy);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }
    CurlMultiBurst(const CurlMultiBurst&) = delete;
    CurlMultiBurst& operator=(const CurlMultiBurst&) = delete;

    // One burst; false when an exchange failed.
    bool Run() {
        int added = 0;
        const auto addNext = [&] {
            answers_[added].clear();
            curl_multi_add_handle(multi_, easies_[added++]);
        };
        while (added < inFlight_) addNext();
        bool ok = true;
        int done = 0;
        while (done < kBurst) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK) return false;
            int queued = 0;
            bool more = false;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                long status = 0;
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                ok = ok && message->data.result == CURLE_OK && status == 200;
                curl_multi_remove_handle(multi_, message->easy_handle);
                ++done;
                if (added < kBurst) {
                    addNext();
                    more = true;
                }
            }
            if (done < kBurst && !more) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        return ok;
    }

private:
    const std::string url_;
    const std::optional<std::string> body_;
    const int inFlight_;
    curl_slist* const headers_;
    CURLM* const multi_;
    std::vector<CURL*> easies_;
    std::vector<std::string> answers_;
};

// Arguments: the request (0: the transport's GET, 1: the name-alias call's
// POST) and the exchanges in flight (0: all 20).
void BM_BurstCurlMulti(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const bool post = state.range(0) == 1;
    const int inFlight = static_cast<int>(state.range(1));
    static std::map<std::pair<bool, int>, std::unique_ptr<CurlMultiBurst>> made;
    std::unique_ptr<CurlMultiBurst>& slot = made[{post, inFlight}];
    if (!slot) {
        slot = std::make_unique<CurlMultiBurst>(post ? Url(kAliasPath) : Url(kGetPath),
                                                post ? std::optional<std::string>(AliasRequestBody()) : std::nullopt,
                                                inFlight);
    }
    CurlMultiBurst& burst = *slot;
    state.SetLabel(std::string(post ? "alias_post " : "get ") +
                   (inFlight == 0 ? "20_at_once" : std::to_string(inFlight) + "_at_a_time"));
    const PerExchange cpu;
    for (auto _ : state) {
        for (int b = 0; b < kExchanges / kBurst; ++b) {
            if (!burst.Run()) {
                state.SkipWithError("exchange failed");
                return;
            }
        }
    }
    cpu.Report(state);
}
BENCHMARK(BM_BurstCurlMulti)
    ->ArgNames({"post", "in_flight"})
    ->Args({0, 0})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace network::core::transport

int main(int argc, char** argv) {
    network::core::transport::StartServiceProcess();
    return test_kit::benchmarks::RunInterleaved(argc, argv);
}
