// Reading a list of 10,000 ten-member records (the writer benchmark's list,
// written by our writer): our reader into records, our tokenizer alone, and
// RapidJSON's DOM parse of the same text as the reference. Throughput is the
// bytes of text read per second.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <random>

#include "common/json/json_reader.h"
#include "common/json/json_tokenizer.h"
#include "common/json/serializer.h"

namespace {

using common::json::DeserializationObject;
using common::json::Deserializer;
using common::json::Serializer;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::Described;
using common::reflection::ListOf;
using platform::time::DateTime;

enum class Position : std::int32_t { Goalkeeper = 0, Defender, Midfielder, Forward };

struct Player : Described {
    std::optional<std::string> Name;
    std::optional<std::string> Club;
    std::int32_t Id = 0;
    std::int32_t Age = 0;
    std::int64_t Value = 0;
    double Rating = 0;
    float Energy = 0;
    bool Active = false;
    DateTime Joined;
    Position Role = Position::Goalkeeper;

    static const ClassDesc& Desc();
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

const ClassDesc& Player::Desc() {
    static const ClassDesc d = ClassBuilder<Player>("Player")
                                   .DataContract()
                                   .Member<&Player::Name>("Name", "name")
                                   .Member<&Player::Club>("Club", "club")
                                   .Member<&Player::Id>("Id", "id")
                                   .Member<&Player::Age>("Age", "age")
                                   .Member<&Player::Value>("Value", "value")
                                   .Member<&Player::Rating>("Rating", "rating")
                                   .Member<&Player::Energy>("Energy", "energy")
                                   .Member<&Player::Active>("Active", "active")
                                   .Member<&Player::Joined>("Joined", "joined")
                                   .Member<&Player::Role>("Role", "role")
                                   .Build();
    return d;
}

const std::string& PlayersText() {
    static const std::string text = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> small(16, 40), big(0, 1'000'000);
        std::uniform_real_distribution<double> unit(0, 1);
        static const char* kClubs[] = {"Red \"Lions\"", "Blue Stars", "M\xc3\xbcnchen",
                                       "Tab\tCity"};
        auto list = std::make_shared<std::vector<std::shared_ptr<Player>>>();
        for (int i = 0; i < 10'000; ++i) {
            auto p = std::make_shared<Player>();
            p->Name = "Player " + std::to_string(big(rng));
            p->Club = kClubs[i % 4];
            p->Id = i;
            p->Age = small(rng);
            p->Value = std::int64_t(big(rng)) * 1000;
            p->Rating = unit(rng) * 100;
            p->Energy = static_cast<float>(unit(rng));
            p->Active = i % 3 != 0;
            p->Joined = DateTime::FromCivil(2020 + i % 5, 1 + i % 12, 1 + i % 28, i % 24, i % 60,
                                            i % 60, i % 1000, platform::time::DateTimeKind::Utc);
            p->Role = static_cast<Position>(i % 4);
            list->push_back(std::move(p));
        }
        return Serializer::Serialize(list);
    }();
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
