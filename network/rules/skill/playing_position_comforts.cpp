/*
 * Ranks a player's playing positions by weighted skill average and gives each a comfort level.
 * Value hands out the cached array and calls Calculate under the lock when none is held, while
 * FlagDirty empties the cache so that the next read computes again. Calculate averages the skills
 * through SkillMap, sorts the main position to the front, then walks the ranking and the
 * configured bands together in one forward pass.
 */
#include "network/rules/skill/playing_position_comforts.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "network/config/player/positions.h"
#include "network/config/values/shared_extensions.h"
#include "network/rules/skill/skill_map.h"
#include "platform/errors/errors.h"

namespace network::rules {

namespace {

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::PlayingPositionExtensions;

struct Ranked {
    PlayingPosition position;
    double average;
};

}  // namespace

PlayingPositionComforts::PlayingPositionComforts(std::shared_ptr<const ::Config::PlayerConfig> config,
                                                 std::function<PlayingPosition()> mainPlayingPositionFunc,
                                                 Skills skills)
    : config_(std::move(config)), mainPlayingPositionFunc_(std::move(mainPlayingPositionFunc)), skills_(std::move(skills)) {}

std::shared_ptr<const PlayingPositionComforts::ComfortArray> PlayingPositionComforts::Value() const {
    // The lock stays held through Calculate, which calls mainPlayingPositionFunc_; that function
    // must not call Value or FlagDirty on this object, as std::mutex is not recursive.
    std::lock_guard lock(lock_);
    if (!value_) value_ = Calculate();
    return value_;
}

void PlayingPositionComforts::FlagDirty() {
    std::lock_guard lock(lock_);
    // Readers that already hold the array keep it through their own shared_ptr.
    value_.reset();
}

std::shared_ptr<const PlayingPositionComforts::ComfortArray> PlayingPositionComforts::Calculate() const {
    if (!config_) throw platform::errors::ArgumentNullError("config");
    const auto& config = *config_;

    std::vector<Ranked> ranked;
    ranked.reserve(PlayingPositionExtensions::Values.size() - 1);
    for (PlayingPosition position : PlayingPositionExtensions::Values) {
        if (position == PlayingPosition::DEFAULT) continue;
        const double average = SkillMap::ByPosition(config, position)
                                   .CalculateAverageSkill(skills_, [](const auto& skill) { return skill.Value; });
        ranked.push_back({position, average});
    }

    // Without a function, main is DEFAULT, which no ranked entry has, so the averages alone decide
    // the order.
    const PlayingPosition main = mainPlayingPositionFunc_ ? mainPlayingPositionFunc_() : PlayingPosition::DEFAULT;
    // Stable over value order: equal averages keep ascending position order.
    std::stable_sort(ranked.begin(), ranked.end(), [main](const Ranked& a, const Ranked& b) {
        const bool aMain = a.position == main;
        const bool bMain = b.position == main;
        if (aMain != bMain) return aMain;
        return a.average > b.average;
    });

    std::vector<std::shared_ptr<::Config::ComfortLevelThreshold>> bands;
    if (config.Position && config.Position->ComfortLevelSkillDifferenceThresholds) {
        for (const auto& band : *config.Position->ComfortLevelSkillDifferenceThresholds) {
            if (band) bands.push_back(band);
        }
    }
    if (bands.empty()) throw platform::errors::InvalidOperationError("No comfort level thresholds exist!");

    // Distances are measured from the front entry, even when a later average is higher: a main
    // position at 60 puts another at 70 at distance -10.
    const double best = ranked.front().average;
    std::size_t bandIndex = 0;
    std::int64_t placed = 0;
    auto result = std::make_shared<ComfortArray>();
    result->reserve(ranked.size());
    for (const auto& pair : ranked) {
        // Bands are never revisited; past the last one every pair gets its level.
        while (bandIndex < bands.size()) {
            const auto& band = *bands[bandIndex];
            const double maxDistance =
                band.MaxDistance ? ::Config::SharedExtensions::Evaluate(*band.MaxDistance, best) : 0.0;
            // With a band of distance 0 for one position and one of 10 for two, averages 80, 75,
            // 72 and 71 land in the first, second, second and, as the second is full, past the
            // end.
            if (best - pair.average <= maxDistance && placed < band.MaxPositions) break;
            ++bandIndex;
            placed = 0;
        }
        auto comfort = std::make_shared<Comfort>();
        comfort->Position = pair.position;
        // Past the end bandIndex equals bands.size(), so min picks the last band.
        comfort->Comfort = bands[std::min(bandIndex, bands.size() - 1)]->Level;
        result->push_back(std::move(comfort));
        ++placed;
    }
    return result;
}

}  // namespace network::rules
