// Reading a list of 10,000 ten-member records (the writer benchmark's list,
// written by our writer): our reader into records (its single pass, and the
// tree it falls back on), our tokenizer alone, and RapidJSON's and simdjson's
// DOM parses of the same text as the references. Throughput is the bytes of
// text read per second; "allocs_per_record" counts every allocation of a read
// (a record owns one: itself; its texts are short).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <simdjson.h>

#include "common/json/bench_records.h"
#include "common/json/json_reader.h"
#include "common/json/json_tokenizer.h"
#include "common/json/serializer.h"
#include "testing/allocations/allocation_counter.h"
#include "testing/benchmarks/benchmark_main.h"

namespace {

using common::json::DeserializationObject;
using common::json::Deserializer;
using common::json::Serializer;
using common::json::bench_records::MakePlayers;
using common::json::bench_records::Player;
using common::reflection::ListOf;

const std::string& PlayersText() {
    static const std::string text = Serializer::Serialize(MakePlayers<Player>());
    return text;
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["input_bytes"] = static_cast<double>(bytes);
}

using Players = common::reflection::List<std::shared_ptr<Player>>;

void ReadAny(std::string_view text, Players& players) {
    players = Deserializer::Deserialize<ListOf<std::shared_ptr<Player>>>(text);
}
void ReadTree(std::string_view text, Players& players) {
    common::json::detail::ReadThroughTree(
        text, common::reflection::Slot{&common::reflection::TypeOf<ListOf<std::shared_ptr<Player>>>(),
                                       &players});
}

template <void (*Read)(std::string_view, Players&)>
void BM_OurReader(benchmark::State& state) {
    const std::string& text = PlayersText();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Players players;
        const std::uint64_t before = test_kit::allocations::AllocationCount();
        Read(text, players);
        allocations += test_kit::allocations::AllocationCount() - before;
        if (!players || players->size() != 10'000)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(players.get());
    }
    Report(state, text.size());
    state.counters["allocs_per_record"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * 10'000);
}
BENCHMARK(BM_OurReader<&ReadAny>)->Name("OurReader/IntoRecords")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurReader<&ReadTree>)->Name("OurReader/IntoRecordsThroughTree")->Unit(benchmark::kMillisecond);

void BM_OurTokenizer(benchmark::State& state) {
    const std::string& text = PlayersText();
    for (auto _ : state) {
        const auto tree = DeserializationObject::Create(text);
        benchmark::DoNotOptimize(tree.Objects().data());
    }
    Report(state, text.size());
}
BENCHMARK(BM_OurTokenizer)->Name("OurReader/TokenizeOnly")->Unit(benchmark::kMillisecond);

void BM_RapidJsonDom(benchmark::State& state) {
    const std::string& text = PlayersText();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        if (doc.HasParseError() || doc.Size() != 10'000)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&doc);
    }
    Report(state, text.size());
}
BENCHMARK(BM_RapidJsonDom)->Name("RapidJson/DomParse")->Unit(benchmark::kMillisecond);

void BM_SimdJsonDom(benchmark::State& state) {
    const simdjson::padded_string text(PlayersText());
    simdjson::dom::parser parser;  // reused, as simdjson is meant to be used
    for (auto _ : state) {
        simdjson::dom::element doc;
        simdjson::dom::array players;
        if (parser.parse(text).get(doc) != simdjson::SUCCESS || doc.get_array().get(players) != simdjson::SUCCESS ||
            players.size() != 10'000)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&doc);
    }
    Report(state, text.size());
}
BENCHMARK(BM_SimdJsonDom)->Name("SimdJson/DomParse")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // glibc moves its mmap and trim thresholds as big blocks are freed, so
    // whether a parse pays fresh pages each repetition depends on what ran
    // before it; fixed thresholds keep every benchmark's heap warm alike.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return test_kit::benchmarks::RunInterleaved(argc, argv);
}
