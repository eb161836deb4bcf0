#pragma once
// PlayerHeatWidget: the rating badge of a player card: the whole rating as
// text on the background of the first style that covers it (the last style
// above every style's maximum). A rating of 0 or below hides the badge; a
// scene without styles hides it too, as there is no background to show.
// A disabled badge keeps what it shows: refreshes change nothing, though the
// rating set is stored.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::views::player {

class PlayerHeatWidget final : public engine::CopyableComponent<PlayerHeatWidget> {
public:
    static constexpr std::int32_t MAX_VALUE = 10;

    struct RatingStyleDefinition {
        // A sprite name.
        std::string background;
        // The highest rating the style covers.
        std::int32_t maxRating = 0;
    };

    // Scene data.
    std::vector<RatingStyleDefinition> styles;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> borderImage;
    engine::Handle<engine::TextLabel> text;
    bool disabled = false;

    float Rating() const noexcept { return rating_; }

    // The whole part, truncated towards zero.
    void SetHeat(float heat);
    void SetHeat(std::int32_t heat);
    void RefreshStyle();
    void SetBorderColor(const engine::Color& color);

    // The rating to one decimal (halves to even), without decimals when whole.
    static std::string FormatRating(float rating);

private:
    float rating_ = 0.0F;
};

}  // namespace game::views::player
