// Writing a list of 10,000 ten-member records: our writer from the
// descriptions, our writer through a self-writing class (the generated
// messages' path), and RapidJSON's writer on the same data. Throughput is the
// bytes each one writes per second.

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "common/json/bench_records.h"
#include "common/json/serializer.h"

namespace {

using common::json::ICustomSerialize;
using common::json::SerializationArguments;
using common::json::SerializationContainer;
using common::json::Serializer;
using common::json::bench_records::MakePlayers;
using common::json::bench_records::Player;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;

// The same record written as a generated message writes itself.
struct SelfWritingPlayer : Player, ICustomSerialize {
    // The running count in n is what places the commas: at 0 "name" goes out without one, and each
    // call adds 1, so "club" and the rest get theirs. The returned 10 tells the writer that
    // members are already there.
    std::int32_t SerializeJson(SerializationContainer& c) const override {
        std::int32_t n = 0;
        Serializer::WriteMember(c, n, "name", Name);
        Serializer::WriteMember(c, n, "club", Club);
        Serializer::WriteMember(c, n, "id", Id);
        Serializer::WriteMember(c, n, "age", Age);
        Serializer::WriteMember(c, n, "value", Value);
        Serializer::WriteMember(c, n, "rating", Rating);
        Serializer::WriteMember(c, n, "energy", Energy);
        Serializer::WriteMember(c, n, "active", Active);
        Serializer::WriteMember(c, n, "joined", Joined);
        Serializer::WriteMember(c, n, "role", Role);
        return n;
    }
    // Built on the first call and kept on the heap for the life of the process, so no destructor
    // runs at exit while a record could still refer to it.
    static const ClassDesc& Desc() {
        // Every class up the chain writes itself, so nothing is written twice.
        static const ClassDesc& d = *new ClassDesc(ClassBuilder<SelfWritingPlayer>("SelfWritingPlayer").DataContract().SelfWriting<ICustomSerialize>().Build());
        return d;
    }
    // The writer picks the object form by run-time class. Without this override a record would
    // report its base's description, and the run named SelfWriting would time the described path.
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

template <class P>
void BM_OurWriter(benchmark::State& state) {
    // The records are made before the loop, so the time covers writing alone.
    const auto players = MakePlayers<P>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string json = Serializer::Serialize(players);
        bytes = json.size();
        // Makes the text count as used, so the compiler can't drop the work that built it.
        benchmark::DoNotOptimize(json.data());
    }
    // Each pass writes the same list, so the last size stands for them all: 2,000 bytes over 50
    // passes count as 100,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OurWriter<Player>)->Name("OurWriter/Described")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurWriter<SelfWritingPlayer>)->Name("OurWriter/SelfWriting")->Unit(benchmark::kMillisecond);

void BM_RapidJson(benchmark::State& state) {
    const auto players = MakePlayers<Player>();
    std::size_t bytes = 0;
    // Kept outside the loop so that its storage is reused; AppendCompactUtc appends, hence the
    // clear() before each record.
    std::string date;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        w.StartArray();
        for (const auto& p : *players) {
            w.StartObject();
            w.Key("name");
            // Reads the text without a presence check, so MakePlayers must fill Name and Club. The
            // explicit length spares a scan for the end.
            w.String(p->Name->data(), static_cast<rapidjson::SizeType>(p->Name->size()));
            w.Key("club");
            w.String(p->Club->data(), static_cast<rapidjson::SizeType>(p->Club->size()));
            w.Key("id");
            w.Int(p->Id);
            w.Key("age");
            w.Int(p->Age);
            w.Key("value");
            w.Int64(p->Value);
            w.Key("rating");
            // RapidJSON prints enough digits to read back the same double, while our writer stops
            // at 7 or 15, so output_bytes can differ between the runs.
            w.Double(p->Rating);
            w.Key("energy");
            w.Double(p->Energy);
            w.Key("active");
            w.Bool(p->Active);
            w.Key("joined");
            date.clear();
            platform::time::AppendCompactUtc(date, p->Joined);
            w.String(date.data(), static_cast<rapidjson::SizeType>(date.size()));
            w.Key("role");
            w.Int(static_cast<int>(p->Role));
            w.EndObject();
        }
        w.EndArray();
        // The copy is timed on purpose of comparison: both sides end with a std::string of their
        // own.
        std::string json(buffer.GetString(), buffer.GetSize());
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RapidJson)->Name("RapidJson")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
