#pragma once
// TeamJersey: a shirt in a team's three colours and pattern, or a player's
// own picture in its place.
//
// The shirt draws through a material: the base material's inputs with the
// record's colours ("_PrimaryColor", "_SecondaryColor", "_TertiaryColor"),
// "_UsePattern" (1 for a pattern other than DEFAULT) and, when the pattern's
// resource has a texture, "_Pattern". The kit sprite is made on the CPU: the
// red, green and blue layers of the mask (the pattern texture when one is
// used and registered, else the base material's mask) weight the three
// colours; the mask's alpha stays.
//
// Materials are cached process-wide and never released: one per distinct
// three colour texts and pattern (texts compared exactly, so letter case
// counts). Each entry keeps its own copy of the record it was made for, so
// a later edit of a shared record never changes an entry's key.
//
// A jersey is regular after ApplyJersey(TeamJerseyDataContainer) and
// external after ApplyExternalImage; the record forms, the setters,
// RefreshJersey, the goalkeeper jersey and a Copy of a regular source change
// the material only, so an external jersey keeps its picture. The path stays
// until the next ApplyExternalImage.
//
// Main thread only (the cache too).

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "network/core/enums/team.h"

namespace client_data::player::containers {
class IPlayerData;
}
namespace client_data::team::containers {
struct TeamEmblemDataContainer;
}
namespace engine {
class SpriteRegistry;
}

namespace game::views::team {

class TeamEmblem;

using JerseyPattern = ::Enum::Services::Team::JerseyPattern;

// A shader's inputs by name: colours, numbers and textures (sprite names),
// and the mask sprite the kit is recoloured from.
class JerseyMaterial {
public:
    static constexpr std::string_view PRIMARY_COLOR = "_PrimaryColor";
    static constexpr std::string_view SECONDARY_COLOR = "_SecondaryColor";
    static constexpr std::string_view TERTIARY_COLOR = "_TertiaryColor";
    static constexpr std::string_view USE_PATTERN = "_UsePattern";
    static constexpr std::string_view PATTERN = "_Pattern";

    // Scene data.
    std::string maskSprite;

    // White, 0 and "" for inputs never set.
    engine::Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const engine::Color& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string sprite);

    // The name the kit sprite is registered under; set when cached.
    const std::string& SpriteName() const noexcept { return spriteName_; }
    // Registers the kit sprite in `sprites` unless it is there; false when
    // the mask is not registered (the kit then draws nothing).
    bool Register(engine::SpriteRegistry& sprites) const;

private:
    friend class TeamJersey;

    std::map<std::string, engine::Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::string spriteName_;
};

class TeamJersey final : public engine::CopyableComponent<TeamJersey> {
public:
    // A reference record: views hand it on without copying.
    struct JerseyData {
        std::string primaryColor = "ffffff";
        std::string secondaryColor = "ffffff";
        std::string tertiaryColor = "ffffff";
        JerseyPattern pattern = JerseyPattern::DEFAULT;

        JerseyData() = default;
        // A missing colour reads as an empty text (drawn white).
        explicit JerseyData(const client_data::team::containers::TeamJerseyDataContainer& jersey);
        JerseyData(std::string primary, std::string secondary, std::string tertiary, JerseyPattern jerseyPattern);

        // The three texts equal exactly and the same pattern.
        bool isEqualTo(const JerseyData& other) const;
    };

    struct CachedJersey {
        std::shared_ptr<const JerseyMaterial> material;
        // The entry's own copy of the record it was made for.
        JerseyData data;
    };

    struct PatternResource {
        JerseyPattern pattern = JerseyPattern::DEFAULT;
        // A sprite name; empty for none.
        std::string texture;
    };

    enum class PlayerType { REGULAR = 0, EXTERNAL = 1 };

    // Scene data.
    engine::Handle<engine::Image> kitImage;
    engine::Handle<engine::Image> mannequinImage;
    engine::Handle<engine::Image> externalImage;
    bool EnableKitForExternal = false;
    std::vector<PatternResource> patternResources;
    JerseyMaterial baseJerseyMaterial;

    TeamJersey() = default;
    // A copy draws its own record, equal to the original's.
    TeamJersey(const TeamJersey& other);

    const std::shared_ptr<JerseyData>& Data() const noexcept { return data_; }
    const std::string& ExternalImagePath() const noexcept { return externalImagePath_; }
    bool isExternal() const noexcept { return !externalImagePath_.empty(); }
    // The material drawn last; null before the first draw.
    const std::shared_ptr<const JerseyMaterial>& Material() const noexcept { return material_; }

    void ApplyJersey(const client_data::team::containers::TeamJerseyDataContainer& jersey);
    // Null is ignored.
    void ApplyJersey(std::shared_ptr<JerseyData> jersey);
    // A player with an external picture shows it; any other the jersey.
    void ApplyPlayer(const client_data::player::containers::IPlayerData& player,
                     const client_data::team::containers::TeamJerseyDataContainer& jersey);
    void ApplyExternalImage(const std::string& path);
    void SetPlayerType(PlayerType type);

    void ApplyPrimaryColor(const engine::Color& color, bool refresh);
    void ApplyPrimaryColor(std::string color, bool refresh);
    void ApplySecondaryColor(const engine::Color& color, bool refresh);
    void ApplySecondaryColor(std::string color, bool refresh);
    void ApplyTertiaryColor(const engine::Color& color, bool refresh);
    void ApplyTertiaryColor(std::string color, bool refresh);
    void ApplyJerseyPattern(JerseyPattern pattern, bool refresh);
    void RefreshJersey();
    void ApplyDefaultGoalkeeperJersey();

    // An external source's picture, else the source's record itself.
    void Copy(const TeamJersey* source);

    // Accepted for the views that hand every team part on; a shirt shows
    // neither.
    void ApplyEmblem(const client_data::team::containers::TeamEmblemDataContainer&) {}
    void ApplyEmblem(const TeamEmblem*) {}
    void ApplyJerseyNumber(int) {}

    // The process-wide material cache, in the order entries were made.
    static const std::vector<CachedJersey>& Cache();

private:
    std::shared_ptr<const JerseyMaterial> FindOrMakeMaterial(const JerseyData& data) const;

    std::shared_ptr<JerseyData> data_ = std::make_shared<JerseyData>();
    std::string externalImagePath_;
    std::shared_ptr<const JerseyMaterial> material_;
};

}  // namespace game::views::team
