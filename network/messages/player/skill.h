#pragma once
// One skill of one player, with the rules the client and the services read of
// it (ceiling range, at-maximum mark, snapping, hidden ceilings).

#include <cstdint>
#include <memory>
#include <string>

#include "network/core/message/patch_operation.h"
#include "network/messages/player/skills.h"

namespace Message::Services::Player {

class Skill : public SkillBase, public ::network::core::message::IAddable {
public:
    Skill() = default;

    // False when `requireKnown` and the maximum is unknown; otherwise whether
    // the value is within single-precision 0.01 below the maximum (or above it).
    bool AtMaximum(bool requireKnown) const;
    std::int32_t GetKnownMaximumOrDefault(std::int32_t defaultValue) const;
    // The known maximum, else the value rounded up to a whole number.
    std::int32_t GetLowestPossibleMaximum() const;
    // The known maximum, else `max` (the configured ceiling).
    std::int32_t GetHighestPossibleMaximum(std::int32_t max) const;

    // Adds the value of `other` when it is a skill; anything else, or none,
    // changes nothing. Type and maximum stay.
    Skill& Add(const ::network::core::message::IAddable* other);
    // INCREMENT's sum: a new skill, this one with the value of `other` added
    // by the rule above.
    std::shared_ptr<::network::core::message::IAddable> Add(
        const ::network::core::message::IAddable& other) const override;

    // A copy with every unknown maximum blanked to 0, so the copy discloses no
    // unknown ceiling. An absent array gives none; an absent element stays
    // absent at its position.
    static ::common::reflection::Array<std::shared_ptr<Skill>> Obfuscated(
        const ::common::reflection::Array<std::shared_ptr<Skill>>& skills);

    // Within `snapDistance` below the maximum (or anywhere above it): the value
    // becomes the maximum and `snapChange` what that added.
    bool TrySnap(double snapDistance, double& snapChange);

    // "STAMINA:05.0/80, ": the type's member name (its number when it is no
    // member), the value with at least two integer digits and one decimal in
    // the invariant form, the maximum.
    std::string ToString() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Player
