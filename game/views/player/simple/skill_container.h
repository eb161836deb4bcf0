#pragma once
// SkillContainer: the average-skill box: a star icon (overall or academy),
// the skill number, fill images showing the progress towards the next point,
// and a background gradient, star outline and border in the injury, the
// outside collection's or the skill tier's colours (first that applies).
// The academy star and fill colour show even for an injured player.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"

namespace client_data::player::containers {
class AverageSkillDataContainer;
class SkillTierDataContainer;
}
namespace client_data::league {
class LeagueStatsDataContainer;
}
namespace game::toolkit::collections {
struct Collection;
}

namespace game::views::player {

class SkillContainer final : public engine::CopyableComponent<SkillContainer> {
public:
    static constexpr const char* OVERALL_STAR = "<sprite name=\"Star overall\">";
    static constexpr const char* ACADEMY_STAR = "<sprite name=\"Star academy\">";

    // Scene data.
    engine::Handle<toolkit::gradient::GradientEffect> averageSkillBackgroundGradient;
    engine::Handle<engine::Image> averageSkillBorderImage;
    std::vector<engine::Handle<engine::Image>> averageSkillProgressFillImages;
    engine::Handle<engine::Image> starOutlineImage;
    engine::Handle<engine::TextLabel> averageSkillIconText;
    engine::Handle<engine::TextLabel> averageSkillText;

    // `skillProgress` in percent; `collection` may be null.
    void Apply(std::int32_t fullSkillValue, float skillProgress,
               const client_data::player::containers::SkillTierDataContainer& skillTierData, bool injured,
               bool isAcademy, bool useSkillYellowtColor, const toolkit::collections::Collection* collection);
    // The progress is ProgressToNextSkill of StepsRequiredForSkillup, 0 without steps.
    void Apply(const client_data::player::containers::AverageSkillDataContainer& averageSkill,
               const client_data::player::containers::SkillTierDataContainer& skillTierData, bool injured,
               bool isAcademy, bool useSkillYellowtColor, const toolkit::collections::Collection* collection);
    // A league's average team skill in its tier's colours, the fills full.
    void Apply(const client_data::league::LeagueStatsDataContainer& currentLeagueStats);
    // The whole part as the number, the fraction as every fill; colours stay.
    void SetFloatSkillValue(float floatSkillValue);
    // Nothing for none.
    void Copy(const SkillContainer* other);

    // Percent of the next point, 0 when no steps are needed.
    static float ProgressPercent(const client_data::player::containers::AverageSkillDataContainer& averageSkill);
};

}  // namespace game::views::player
