// 1,000 sequential loopback calls of an ids call with a list answer through a
// generated routing, against the same exchanges made directly through
// ServiceSend (the ratio of the two rates is the routing's cost).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/transport/service_send.h"
#include "network/routing/services/feature/feature_routing.h"
#include "testing/http/service_double.h"
#include "testing/routing/fake_access_token_source.h"

namespace network::routing {
namespace {

constexpr int kCalls = 1000;
using SampleResponse = ::Feature::Routing::SampleResponse;

::test_kit::http::ServiceDouble& Service() {
    static auto* const service = [] {
        auto* s = new ::test_kit::http::ServiceDouble();
        s->SetDefault(::test_kit::http::Reply{.body = R"({"c":[{"name":"a"},{"name":"b"}],"v":null})"});
        return s;
    }();
    return *service;
}

std::shared_ptr<::test_kit::routing::FakeAccessTokenSource>& Token() {
    static auto token = ::test_kit::routing::FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "token", "t1"});
    return token;
}

void BM_GeneratedRouting(benchmark::State& state) {
    Token();
    const FeatureRouting routing(std::make_shared<const core::transport::ServiceCommunication>(Service().Url("/")));
    const auto ids = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"a1", "b2", "c3"});
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            const auto [status, list] = routing.GetMany(ids)->SendUnwrapAsync().Get();
            if (!list || list->size() != 2) {
                state.SkipWithError("call failed");
                return;
            }
            benchmark::DoNotOptimize(list);
        }
    }
    state.counters["calls_per_s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GeneratedRouting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DirectServiceSend(benchmark::State& state) {
    Token();
    const core::transport::ServiceCommunication transport(Service().Url("/"));
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            auto outcome = core::transport::ServiceSend::SendSimpleWithResponseAsync<SampleResponse>(
                               transport, "GET", "api/feature/getmany/a1,b2,c3", "token", true, std::nullopt, true,
                               true, "Bearer", "t1")
                               .Get();
            core::message::NetworkMessage<SampleResponse>::ContentArray content;
            if (!outcome.value || !outcome.value->TryGetContent(content) || content->size() != 2) {
                state.SkipWithError("exchange failed");
                return;
            }
            benchmark::DoNotOptimize(content);
        }
    }
    state.counters["calls_per_s"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DirectServiceSend)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace network::routing

BENCHMARK_MAIN();
