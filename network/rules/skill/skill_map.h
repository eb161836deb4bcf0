#pragma once
// The skill part of the shared game rules: the normalised weights of a
// position's skills (SkillWeight), the skill profile of each position
// (SkillMap) with its process-wide table, and the small division helper they
// use (MathHelpers).
//
// SkillWeight and its typed form are named the way RequestBase and
// TypedRequestBase are: SkillWeight is the weight alone, TypedSkillWeight<T>
// adds the skill it weighs (here always SkillType).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/config/player/player_document.h"
#include "network/config/player/skills.h"
#include "network/core/enums/player.h"
#include "network/messages/player/skill.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"

namespace network::rules {

class MathHelpers {
public:
    MathHelpers() = delete;

    // False with `fraction` 0 when `divisor` is exactly 0 (either sign).
    static bool TryDivide(double dividend, double divisor, double& fraction) {
        if (divisor == 0) {
            fraction = 0;
            return false;
        }
        fraction = dividend / divisor;
        return true;
    }
};

class SkillWeight {
public:
    explicit SkillWeight(double weightRelativeToSum) : weightRelativeToSum_(weightRelativeToSum) {}

    double WeightRelativeToSum() const { return weightRelativeToSum_; }
    double Weighted(double rawValue) const { return weightRelativeToSum_ * rawValue; }

private:
    double weightRelativeToSum_;
};

template <class TSkill>
class TypedSkillWeight : public SkillWeight {
public:
    TypedSkillWeight(TSkill skillType, double weightRelativeToSum)
        : SkillWeight(weightRelativeToSum), skillType_(skillType) {}

    TSkill SkillType() const { return skillType_; }

    // One weight per pair, in order, each divided by the sum of all; a sum of
    // exactly 0 raises ArgumentError. Negative weights stay as they are.
    static std::vector<TypedSkillWeight> CreateSkillWeights(const std::vector<std::pair<TSkill, double>>& weights) {
        double sum = 0;
        for (const auto& pair : weights) sum += pair.second;
        double multiplier = 0;
        if (!MathHelpers::TryDivide(1, sum, multiplier)) {
            throw platform::errors::ArgumentError(platform::text::Format(
                "Sum weight {0} of {1} skill weights is invalid!", platform::text::FormatDouble(sum), weights.size()));
        }
        std::vector<TypedSkillWeight> result;
        result.reserve(weights.size());
        for (const auto& pair : weights) result.emplace_back(pair.first, pair.second * multiplier);
        return result;
    }

private:
    TSkill skillType_;
};

// The skill profile of one playing position.
class SkillMap {
public:
    using Weight = TypedSkillWeight<::Enum::Services::Player::SkillType>;
    using Skills = ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>>;

    // Weights in the order of the entry; an absent entry or one without
    // Weights raises ArgumentError "Config skill weights is null!".
    explicit SkillMap(const std::shared_ptr<::Config::SkillWeights>& configSkillWeights);

    ::Enum::Services::Player::PlayingPosition Position() const { return position_; }
    const std::vector<Weight>& SkillWeights() const { return skillWeights_; }

    // The profiles of every entry whose position is not DEFAULT, in order.
    // Built once per process from the first document that builds without an
    // error; every later call returns that table, whatever it passes. A build
    // that raises stores nothing, so the next call tries again. Any thread.
    static const std::vector<SkillMap>& GetProfiles(const ::Config::PlayerConfig& config);
    // The first profile of the position; none raises "No skill map exists for
    // position {0}!" with the member name.
    static const SkillMap& ByPosition(const ::Config::PlayerConfig& config,
                                      ::Enum::Services::Player::PlayingPosition position);

    // The weighted sum over the profile: per entry the first skill of that
    // type (absent arrays and elements hold nothing) gives getSkillValue of it,
    // a missing one 0.
    double CalculateAverageSkill(const Skills& skills,
                                 const std::function<double(const ::Message::Services::Player::Skill&)>&
                                     getSkillValue) const;
    // The same sum with the value supplied per skill type.
    double CalculateAverageSkill(
        const std::function<double(::Enum::Services::Player::SkillType)>& getSkillValue) const;

private:
    ::Enum::Services::Player::PlayingPosition position_;
    std::vector<Weight> skillWeights_;
};

}  // namespace network::rules
