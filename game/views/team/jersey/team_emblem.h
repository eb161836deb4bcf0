#pragma once
// TeamEmblem: a club emblem from its shape's three pictures, a symbol and
// two colours (the background shape takes the main colour, the border shape
// the border colour; the bottom shape and the symbol keep theirs).
// TeamEmblemLarge: the emblem with the team's name, dark on a light main
// colour (luminance above 0.8) and light otherwise, and its average skill.
//
// Pictures come from the ImageReferenceManager; a view without it, or a part
// left out of the scene, skips what it cannot show.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "client_data/team/containers/team_emblem_data_container.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/references/image_reference_manager.h"

namespace game::views::team {

using EmblemImages = shell::references::EmblemImages;

class TeamEmblem final : public engine::CopyableComponent<TeamEmblem> {
public:
    static constexpr float DESELECT_OPACITY = 0.5F;

    // Scene data.
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> borderImage;
    engine::Handle<engine::Image> bottomImage;
    engine::Handle<engine::Image> symbolImage;
    engine::Handle<engine::GroupVisibility> group;
    EmblemImages defaultImages;
    engine::Color defaultMainColor;
    engine::Color defaultBorderColor;

    // The background's and the border's colours; white without them.
    engine::Color PrimaryColor() const;
    engine::Color SecondaryColor() const;

    void ApplyEmblem(const client_data::team::containers::TeamEmblemDataContainer& emblem);
    // Each text as ColorUtilities::HexToColor reads it (white for none).
    void SetupColors(const std::optional<std::string>& primary, const std::optional<std::string>& secondary);
    void SetupColors(const engine::Color& primary, const engine::Color& secondary);
    void ApplyDefaultEmblem();
    // Random pictures; with colours, a primary drawn from them, taken out of
    // the caller's list when it holds more than one, and a secondary drawn
    // from the rest (the same colour twice from a list of one). Without
    // colours (null or empty) the colours stay.
    void ApplyRandomEmblem(std::vector<std::string>* availableColors);
    void SetSymbol(const std::string& picture);
    void SetSymbolActive(bool active);
    void SetSelected(bool selected);
    // The source's four pictures and two colours; nothing for none.
    void Copy(const TeamEmblem* source);

private:
    void SetImages(const EmblemImages& images);
};

class TeamEmblemLarge final : public engine::CopyableComponent<TeamEmblemLarge> {
public:
    // Above this luminance of the main colour the name is dark.
    static constexpr float LIGHT_BACKGROUND_LUMINANCE = 0.8F;

    // Scene data.
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> borderImage;
    engine::Handle<engine::Image> symbolImage;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> skillAverageText;
    engine::Color darkTextColor{0.0F, 0.0F, 0.0F, 1.0F};
    engine::Color lightTextColor;

    void ApplyEmblem(const client_data::team::containers::TeamEmblemDataContainer& emblem, const std::string& teamName,
                     int skillAverage);
};

// An emblem named `name`, last under `parent`: the "Background", "Border",
// "Bottom" and "Symbol" pictures filling its rectangle, and the opacity
// group that its selection sets.
TeamEmblem* BuildTeamEmblem(engine::SceneObject& parent, std::string name);

}  // namespace game::views::team
