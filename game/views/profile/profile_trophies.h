#pragma once
// The trophy views of the profile: ProfileTrophy, the row with the
// trophy's effects described (also the manager-level track's trophy view),
// and TrophyObject, the tile. Each shows a team trophy, a social-league
// trophy or loose values; an external look, when the trophy has one, comes
// from the account platform's picture.
//
// Every set-up rewrites the controls it owns (views are pooled); a part left
// out of the scene is skipped. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/views/manager_level/reward_trophy_view.h"

namespace client_data::asset_links {
struct AssetLinkDataContainer;
}
namespace client_data::team::containers {
class TeamTrophyDataContainer;
}
namespace client_data::social::records {
struct SocialLeagueTrophyDataContainer;
}

namespace game::views::profile {

using TeamTrophyDataContainer = client_data::team::containers::TeamTrophyDataContainer;
using SocialLeagueTrophyDataContainer = client_data::social::records::SocialLeagueTrophyDataContainer;
using AssetLinkDataContainer = client_data::asset_links::AssetLinkDataContainer;

class ProfileTrophy final : public engine::CopyableComponent<ProfileTrophy, manager_level::RewardTrophyView> {
public:
    // Scene data; the description is optional.
    std::vector<engine::Handle<engine::Image>> borderImages;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> descriptionText;
    engine::Handle<engine::SceneObject> amountContainer;
    engine::Handle<engine::TextLabel> amountText;

    // The effects as lines: per distinct skill and value "+<value> <skill>"
    // with the nationalities' flags, then a line of the positions' short
    // names. Values round halves to the even neighbour.
    static std::string EffectDescription(const TeamTrophyDataContainer& trophy);

    void SetTrophy(const TeamTrophyDataContainer& trophy, std::int32_t amount);
    void SetTrophy(const SocialLeagueTrophyDataContainer& trophy, std::int32_t amount);
    // The external image replaces the own one only when both external id and
    // image are set; the amount shows above 1.
    void SetTrophy(const std::string& backgroundColorHex, const std::string& trophyColorHex,
                   const std::string& trophyName, const std::string& trophyDescription,
                   const AssetLinkDataContainer& trophyImage, std::int32_t amount, const std::string& externalId,
                   const std::string& externalImage);

    // A reward's one trophy.
    void SetupTrophy(const TeamTrophyDataContainer& trophy) override { SetTrophy(trophy, 1); }
};

class TrophyObject final : public engine::CopyableComponent<TrophyObject> {
public:
    // Scene data.
    engine::Handle<engine::Image> backgroundPatternImage;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::SceneObject> amountContainer;
    engine::Handle<engine::TextLabel> amountText;

    void SetTrophy(const TeamTrophyDataContainer& trophy);
    void SetTrophy(const SocialLeagueTrophyDataContainer& trophy);
    // An external image, when given, replaces the own one.
    void SetTrophy(const std::string& backgroundColorHex, const std::string& trophyColorHex,
                   const std::string& trophyName, const AssetLinkDataContainer& trophyImage,
                   const std::string& externalId, const std::string& externalImage);
};

}  // namespace game::views::profile
