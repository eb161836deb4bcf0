// Reading a list of 10,000 ten-member records (the writer benchmark's list,
// written by our writer): our reader into records, our tokenizer alone, and
// RapidJSON's DOM parse of the same text as the reference. Throughput is the
// bytes of text read per second.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include "common/json/bench_records.h"
#include "common/json/json_reader.h"
#include "common/json/json_tokenizer.h"
#include "common/json/serializer.h"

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

void BM_OurReader(benchmark::State& state) {
    const std::string& text = PlayersText();
    for (auto _ : state) {
        auto players = Deserializer::Deserialize<ListOf<std::shared_ptr<Player>>>(text);
        if (players->size() != 10'000)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(players.get());
    }
    Report(state, text.size());
}
BENCHMARK(BM_OurReader)->Name("OurReader/IntoRecords")->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
