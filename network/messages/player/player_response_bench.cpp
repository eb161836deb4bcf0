// Reading a list of 1,000 realistic player records into PlayerResponse (the
// reader's single pass, and the tree it falls back on), against RapidJSON's
// DOM parse of the same text. Throughput is the bytes of text read per
// second; "allocs_per_record" counts every allocation of a read.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "common/json/json_reader.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/realistic_player_record.h"
#include "testing/allocations/allocation_counter.h"

namespace {

using Message::Services::Player::PlayerResponse;
using common::reflection::ListOf;
using Players = common::reflection::List<std::shared_ptr<PlayerResponse>>;

constexpr std::size_t kRecords = 1'000;

// Changes the first occurrence only. `from` must occur in the text: otherwise find gives npos and
// replace throws std::out_of_range.
void Replace(std::string& text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
}

// The realistic record 1,000 times, each with its own id, name and value.
const std::string& PlayersText() {
    // Built once, on the first call. The benchmarks fetch it before their timed loops, so building
    // the text is not measured.
    static const std::string text = [] {
        std::string list = "[";
        for (std::size_t i = 0; i < kRecords; ++i) {
            std::string record = Message::Services::Player::test_records::kRealisticRecord;
            // For i = 100 the record gets id "p-100", last name "Silva 3" (100 % 97) and value
            // 145000 (120000 + 250 * 100). Ids and values are unique, while last names repeat
            // after 97 records.
            Replace(record, R"("id":"p-17")", R"("id":"p-)" + std::to_string(i) + '"');
            Replace(record, R"("lastname":"Silva")", R"("lastname":"Silva )" + std::to_string(i % 97) + '"');
            Replace(record, R"("playervalue":120000)", R"("playervalue":)" + std::to_string(120000 + 250 * i));
            if (i != 0)
                list.push_back(',');
            list.append(record);
        }
        list.push_back(']');
        return list;
    }();
    return text;
}

void ReadAny(std::string_view text, Players& players) {
    players = common::json::Deserializer::Deserialize<ListOf<std::shared_ptr<PlayerResponse>>>(text);
}
// Calls the tree path directly, so its cost shows even when the single pass could read the text.
void ReadTree(std::string_view text, Players& players) {
    common::json::detail::ReadThroughTree(
        text, common::reflection::Slot{&common::reflection::TypeOf<ListOf<std::shared_ptr<PlayerResponse>>>(),
                                       &players});
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["input_bytes"] = static_cast<double>(bytes);
}

// The reader is a template argument, so both variants run the same loop and checks and differ only
// in the call measured.
template <void (*Read)(std::string_view, Players&)>
void BM_OurReader(benchmark::State& state) {
    const std::string& text = PlayersText();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each read starts with no list. Freeing the records is
        // therefore part of the time, but not of the allocation count, which is taken right after
        // the read.
        Players players;
        const std::uint64_t before = test_kit::allocations::AllocationCount();
        Read(text, players);
        allocations += test_kit::allocations::AllocationCount() - before;
        // Looking at the last record's contract shows that nested objects were read right to the
        // end of the list.
        if (!players || players->size() != kRecords || !players->back()->Contract)
            state.SkipWithError("wrong records");
        benchmark::DoNotOptimize(players.get());
    }
    Report(state, text.size());
    state.counters["allocs_per_record"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kRecords);
    // Whether the single pass reads this text itself (1) or leaves it to the tree (0).
    Players probe;
    // Asked once after the timed loop, so this extra read changes neither the time nor the
    // allocation count.
    state.counters["single_pass"] = common::json::detail::ReadSinglePass(
        text, common::reflection::Slot{&common::reflection::TypeOf<ListOf<std::shared_ptr<PlayerResponse>>>(),
                                       &probe});
}
BENCHMARK(BM_OurReader<&ReadAny>)->Name("OurReader/IntoPlayerResponse")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurReader<&ReadTree>)->Name("OurReader/IntoPlayerResponseThroughTree")->Unit(benchmark::kMillisecond);

// The baseline builds a generic document only; it fills no PlayerResponse objects.
void BM_RapidJsonDom(benchmark::State& state) {
    const std::string& text = PlayersText();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        // The parse error is tested first because Size() may only be called on an array, which a
        // failed parse does not give.
        if (doc.HasParseError() || doc.Size() != kRecords)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&doc);
    }
    Report(state, text.size());
}
BENCHMARK(BM_RapidJsonDom)->Name("RapidJson/DomParse")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
