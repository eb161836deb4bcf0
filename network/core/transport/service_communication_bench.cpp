// 1,000 small loopback exchanges through the transport against the same
// exchanges made with bare libcurl (one reused easy handle), one after another.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "network/core/transport/service_communication.h"
#include "testing/http/service_double.h"

namespace network::core::transport {

class ServiceCommunicationTestPeer {
public:
    static platform::async::Task<ServiceCommunication::ExchangeResult> Send(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request) {
        return transport.SendAsync(std::move(request), true, true, std::nullopt, false, std::nullopt);
    }
};

namespace {

constexpr int kExchanges = 1000;

::test_kit::http::ServiceDouble& Service() {
    static auto* const service = [] {
        auto* s = new ::test_kit::http::ServiceDouble();
        s->SetDefault(::test_kit::http::Reply{.headers = {{"KLD-Status", "200"}}, .body = "{\"c\":[],\"v\":\"1.2.0\"}"});
        return s;
    }();
    return *service;
}

void BM_ServiceCommunication(benchmark::State& state) {
    const ServiceCommunication transport(Service().Url("/api/"));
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
    state.counters["requests_per_s"] =
        benchmark::Counter(kExchanges, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ServiceCommunication)->Unit(benchmark::kMillisecond)->UseRealTime();

// The platform client alone, with the headers the transport sends: what the
// transport adds on top of it is the difference.
void BM_HttpClient(benchmark::State& state) {
    platform::http::HttpClient client(ServiceCommunication::HttpSettings());
    platform::http::HttpRequest request{.url = Service().Url("/api/player/GetPlayer/42"),
                                        .headers = {{"KLD-Version", "1.2.0"},
                                                    {"KLD-Sender", ""},
                                                    {"KLD-Game", "ZBM"},
                                                    {"Authorization", "Bearer token"},
                                                    {"Connection", "keep-Alive"},
                                                    {"Accept", "application/json"}}};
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
    state.counters["requests_per_s"] =
        benchmark::Counter(kExchanges, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HttpClient)->Unit(benchmark::kMillisecond)->UseRealTime();

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_BareLibcurl(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    const std::string url = Service().Url("/api/player/GetPlayer/42");
    curl_slist* headers = nullptr;
    for (const char* line : {"KLD-Version: 1.2.0", "KLD-Sender;", "KLD-Game: ZBM", "Authorization: Bearer token",
                             "Connection: keep-Alive", "Accept: application/json"}) {
        headers = curl_slist_append(headers, line);
    }
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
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
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    state.counters["requests_per_s"] =
        benchmark::Counter(kExchanges, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace network::core::transport

BENCHMARK_MAIN();
