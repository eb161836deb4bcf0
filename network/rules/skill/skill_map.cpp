/*
 * Builds the skill profiles of the positions and computes weighted averages from them. GetProfiles
 * turns the configuration entries into SkillMap objects and publishes the finished table through
 * an atomic pointer; ByPosition searches that table, building it first when needed. The two
 * CalculateAverageSkill forms compute the same sum and differ in where a skill's value comes from.
 */
#include "network/rules/skill/skill_map.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "network/core/enums/enum_extensions.h"

namespace network::rules {

namespace {

using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SkillType;

[[noreturn]] void ThrowNullWeights() { throw platform::errors::ArgumentError("Config skill weights is null!"); }

// The table lives for the whole process once published; readers see no table
// or a complete one. No std::call_once: after a throwing call it may hang.
std::atomic<const std::vector<SkillMap>*> g_profiles{nullptr};
std::mutex g_profilesBuild;

}  // namespace

SkillMap::SkillMap(const std::shared_ptr<::Config::SkillWeights>& configSkillWeights) {
    if (!configSkillWeights || !configSkillWeights->Weights) ThrowNullWeights();
    position_ = configSkillWeights->Position;
    std::vector<std::pair<SkillType, double>> pairs;
    pairs.reserve(configSkillWeights->Weights->size());
    for (const auto& weight : *configSkillWeights->Weights) {
        if (!weight) ThrowNullWeights();
        pairs.emplace_back(weight->Skill, static_cast<double>(weight->Weight));
    }
    skillWeights_ = Weight::CreateSkillWeights(pairs);
}

const std::vector<SkillMap>& SkillMap::GetProfiles(const ::Config::PlayerConfig& config) {
    if (const auto* table = g_profiles.load(std::memory_order_acquire)) return *table;
    std::lock_guard lock(g_profilesBuild);
    // Another thread may have published a table while this one waited for the lock; without this
    // second look it would be built again.
    if (const auto* table = g_profiles.load(std::memory_order_acquire)) return *table;

    if (!config.Skills || !config.Skills->SkillWeights) ThrowNullWeights();
    // Owned here until complete, so an entry that raises frees the partial table.
    auto built = std::make_unique<std::vector<SkillMap>>();
    for (const auto& entry : *config.Skills->SkillWeights) {
        // Tested before the position is read.
        if (!entry) ThrowNullWeights();
        // Skipped before a SkillMap is made, so a DEFAULT entry without weights raises nothing.
        if (entry->Position == PlayingPosition::DEFAULT) continue;
        built->emplace_back(entry);
    }
    // Nothing deletes the table after this, which keeps returned references valid for the rest of
    // the process.
    const auto* table = built.release();
    // The release store pairs with the acquire loads above: a reader that sees the pointer also
    // sees the filled vector.
    g_profiles.store(table, std::memory_order_release);
    return *table;
}

const SkillMap& SkillMap::ByPosition(const ::Config::PlayerConfig& config, PlayingPosition position) {
    for (const auto& profile : GetProfiles(config)) {
        if (profile.position_ == position) return profile;
    }
    throw platform::errors::Error(platform::text::Format(
        "No skill map exists for position {0}!", network::core::enums::EnumExtensions::MemberName(position)));
}

double SkillMap::CalculateAverageSkill(
    const Skills& skills, const std::function<double(const ::Message::Services::Player::Skill&)>& getSkillValue) const {
    double sum = 0;
    for (const auto& weight : skillWeights_) {
        // The weights are not rescaled for a missing skill: with 0.75 and 0.25, and only the first
        // skill present at 80, the result is 60.
        double value = 0;
        if (skills) {
            for (const auto& skill : *skills) {
                if (skill && skill->SkillType == weight.SkillType()) {
                    value = getSkillValue(*skill);
                    break;
                }
            }
        }
        sum += weight.Weighted(value);
    }
    return sum;
}

double SkillMap::CalculateAverageSkill(const std::function<double(SkillType)>& getSkillValue) const {
    double sum = 0;
    for (const auto& weight : skillWeights_) sum += weight.Weighted(getSkillValue(weight.SkillType()));
    return sum;
}

}  // namespace network::rules
