#include "game/framework/core/identifiers/data_context_identifiers.h"

namespace game::framework::core::identifiers {

const CatalogueClass& DataContextIdentifiers::Class() {
    static const CatalogueClass catalogue(
        std::string(CatalogueRegistry::DATA_CONTEXT_IDENTIFIERS), {},
        {
            CatalogueClass("SceneOverrideIdentifiers",
                           {KLD_CATALOGUE_PROPERTY(SceneOverrideIdentifiers, ENSURE_LOAD_CONTENT_ON_CLOSE),
                            KLD_CATALOGUE_PROPERTY(SceneOverrideIdentifiers, IGNORE_TOP_BAR),
                            KLD_CATALOGUE_PROPERTY(SceneOverrideIdentifiers, IGNORE_BOTTOM_BAR)}),
            CatalogueClass("Reward", {KLD_CATALOGUE_PROPERTY(Reward, REWARD_TYPE),
                                      KLD_CATALOGUE_PROPERTY(Reward, FACILITY_TYPE),
                                      KLD_CATALOGUE_PROPERTY(Reward, TRANSFER_PLAYER_TYPE),
                                      KLD_CATALOGUE_PROPERTY(Reward, ANIMATE),
                                      KLD_CATALOGUE_PROPERTY(Reward, DEVELOPMENT_MATCH_GUID),
                                      KLD_CATALOGUE_PROPERTY(Reward, TRAINING_HISTORY_INDEX),
                                      KLD_CATALOGUE_PROPERTY(Reward, SPECIAL_ABILITY_SLOT_INDEX),
                                      KLD_CATALOGUE_PROPERTY(Reward, LEFT_QUALIFICATION),
                                      KLD_CATALOGUE_PROPERTY(Reward, TRAINING_RESULT_INDEX)}),
            CatalogueClass("Loader", {KLD_CATALOGUE_PROPERTY(Loader, TARGET_TRANSITION_SCENE),
                                      KLD_CATALOGUE_PROPERTY(Loader, LOADER_SEGMENTS)}),
            CatalogueClass("Login", {KLD_CATALOGUE_PROPERTY(Login, RETRY_LOGIN_ON_LOADED)}),
            CatalogueClass("Player", {KLD_CATALOGUE_PROPERTY(Player, PLAYER_GUID_LIST)}),
            CatalogueClass("MatchSummary", {KLD_CATALOGUE_PROPERTY(MatchSummary, VIEWPOINT_USER_GUID)}),
            CatalogueClass("Training", {KLD_CATALOGUE_PROPERTY(Training, GOTO_TRAINING_PAGE)}),
            CatalogueClass("GenericPopup", {KLD_CATALOGUE_PROPERTY(GenericPopup, SETTINGS)}),
        });
    return catalogue;
}

}  // namespace game::framework::core::identifiers
