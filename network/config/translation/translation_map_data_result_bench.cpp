// A text look-up in a map of 10,000 entries against its floor in the same run: a plain
// std::unordered_map<std::string, std::string> find and copy. The ratio of the two is what the
// language choice and the entry records add.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/config/translation/translation_map_data_result.h"

namespace {

using Config::TranslationMapDataResult;
using Language = Enum::Shared::TranslationLanguage;

constexpr int kEntries = 10000;

// The running number ends the key, so no two entries collide: 107 gives "ui/screen7/text107". That
// matters because emplace would silently drop a repeated key and leave the map short of kEntries.
std::string KeyOf(int i) { return "ui/screen" + std::to_string(i % 100) + "/text" + std::to_string(i); }
std::string TextOf(int i) { return "The text of entry number " + std::to_string(i); }

// Steps of 7 from 0 to 9996 give 1,429 keys. Each of them is in the map, so both benchmarks time
// hits only.
std::vector<std::string> LookedUpKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kEntries; i += 7) keys.push_back(KeyOf(i));
    return keys;
}

void BM_ReferenceUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    for (int i = 0; i < kEntries; ++i) map.emplace(KeyOf(i), TextOf(i));
    const auto keys = LookedUpKeys();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto found = map.find(keys[next]);
        std::string text = found == map.end() ? std::string() : found->second;
        // Without this the optimizer could drop the unused string, and with it the copy being
        // timed.
        benchmark::DoNotOptimize(text);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_ReferenceUnorderedMap);

void BM_GetTextSafe(benchmark::State& state) {
    TranslationMapDataResult::Map map;
    for (int i = 0; i < kEntries; ++i) {
        auto entry = std::make_shared<Message::Shared::TranslationContent>();
        entry->Link = std::make_shared<Message::Shared::TranslationLink>();
        entry->Link->Key = KeyOf(i);
        entry->Text = std::make_shared<std::vector<TranslationMapDataResult::LanguageText>>();
        // German goes in first, so the English look-up has to pass one text before it matches.
        for (const Language language : {Language::GERMAN, Language::ENGLISH}) {
            auto text = std::make_shared<Message::Shared::TranslationLanguageText>();
            text->Language = language;
            text->Text = TextOf(i);
            entry->Text->push_back(text);
        }
        map.emplace(KeyOf(i), entry);
    }
    // There is no inbox document here. English is found directly, so the default-language step is
    // not part of the measurement.
    const TranslationMapDataResult result(TranslationMapDataResult::Documents(), Config::PrefixList{""},
                                          std::move(map));
    const auto keys = LookedUpKeys();
    std::size_t next = 0;
    for (auto _ : state) {
        std::string text = result.GetTextSafe(keys[next], Language::ENGLISH);
        benchmark::DoNotOptimize(text);
        // Wraps by comparison, exactly as the reference loop does, so the cost of stepping weighs
        // equally on both sides of the ratio.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_GetTextSafe);

}  // namespace

BENCHMARK_MAIN();
