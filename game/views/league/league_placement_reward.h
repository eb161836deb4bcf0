#pragma once
// LeaguePlacementReward: the cash range of one zone of a league table: the
// zone's placements ("1-3", or "4" for one) and the smallest to the largest
// cash of those placements in short numbers. A zone without placements, or
// one the reward list does not cover, hides the view.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/values/vkd_range.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"

namespace game::views::league {

class LeaguePlacementReward final : public engine::CopyableComponent<LeaguePlacementReward> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> placementText;
    engine::Handle<engine::TextLabel> currencyText;

    // `placementRange`: 0-based placement indices [Min, Max); `rewards`: the
    // cash of each placement, the first place's first.
    void Apply(const client_data::values::VKDRange& placementRange, const std::vector<std::uint32_t>& rewards);
    // A league's list; no list covers no zone.
    void Apply(const client_data::values::VKDRange& placementRange,
               const std::shared_ptr<const std::vector<std::uint32_t>>& rewards);
};

}  // namespace game::views::league
