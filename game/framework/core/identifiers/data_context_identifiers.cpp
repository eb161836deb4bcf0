/*
 * Builds the name tree through which a screen-parameter key can be found by text instead of by
 * calling its accessor. The root carries the registry's name for this catalogue and has no
 * properties of its own, so a look-up goes through a nested class first and then to a property in
 * it. The leaves point at the same identifier objects that the accessors return, so a key found by
 * name and one taken in code are interchangeable. The value type is dropped on the way, since a
 * leaf is a pointer to the untyped base.
 */
#include "game/framework/core/identifiers/data_context_identifiers.h"

namespace game::framework::core::identifiers {

// The first call runs the accessor of each listed entry, which mints those identifiers not used
// before; later calls only return the finished tree. For example, FindNestedClass("Reward") and
// then FindProperty("FACILITY_TYPE") gives the address of Reward::FACILITY_TYPE(). The entry of
// the same name under FacilityUpgrade is a different identifier, because each accessor owns its
// own static.
const CatalogueClass& DataContextIdentifiers::Class() {
    // The macro takes a property's text from the accessor's name, but the class text beside it is
    // a separate literal, so renaming a nested struct means changing both. Matching is exact, case
    // included. Declaring an accessor in the header does not add it to this list. The root name
    // needs the explicit std::string because a string_view does not convert to one implicitly.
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
            CatalogueClass("FacilityUpgrade", {KLD_CATALOGUE_PROPERTY(FacilityUpgrade, FACILITY_TYPE)}),
            CatalogueClass("FacilityUnlocked", {KLD_CATALOGUE_PROPERTY(FacilityUnlocked, NEWLY_UNLOCKED_FACILITY)}),
            CatalogueClass("Loader", {KLD_CATALOGUE_PROPERTY(Loader, TARGET_TRANSITION_SCENE),
                                      KLD_CATALOGUE_PROPERTY(Loader, LOADER_SEGMENTS)}),
            CatalogueClass("Login", {KLD_CATALOGUE_PROPERTY(Login, RETRY_LOGIN_ON_LOADED)}),
            CatalogueClass("Player", {KLD_CATALOGUE_PROPERTY(Player, PLAYER_GUID_LIST)}),
            CatalogueClass("PlayerDetails", {KLD_CATALOGUE_PROPERTY(PlayerDetails, WINDOW),
                                             KLD_CATALOGUE_PROPERTY(PlayerDetails, SPECIAL_ABILITY_INDEX),
                                             KLD_CATALOGUE_PROPERTY(PlayerDetails, RESET_LIST_PLAYER)}),
            CatalogueClass("Match", {KLD_CATALOGUE_PROPERTY(Match, ABOUT_TO_START),
                                     KLD_CATALOGUE_PROPERTY(Match, JOIN_IN_PROGRESS)}),
            CatalogueClass("UpcomingMatch",
                           {KLD_CATALOGUE_PROPERTY(UpcomingMatch, FORCE_LOCK_PLAYER_INSIDE_POPUP)}),
            CatalogueClass("MatchSummary", {KLD_CATALOGUE_PROPERTY(MatchSummary, VIEWPOINT_USER_GUID),
                                            KLD_CATALOGUE_PROPERTY(MatchSummary, WAS_WATCHED_LIVE),
                                            KLD_CATALOGUE_PROPERTY(MatchSummary, IS_MISSED_LEAGUE_MATCH)}),
            CatalogueClass("League", {KLD_CATALOGUE_PROPERTY(League, SHOW_STANDING_CHANGE)}),
            CatalogueClass("Training", {KLD_CATALOGUE_PROPERTY(Training, GOTO_TRAINING_PAGE),
                                        KLD_CATALOGUE_PROPERTY(Training, AUTO_START_TEAM_TRAINING)}),
            CatalogueClass("ColorPicker", {KLD_CATALOGUE_PROPERTY(ColorPicker, COLOR_SELECTION_MODE)}),
            CatalogueClass("SocialDialog", {KLD_CATALOGUE_PROPERTY(SocialDialog, SOCIAL_DIALOG_TYPE)}),
            CatalogueClass("SocialFriendPanel", {KLD_CATALOGUE_PROPERTY(SocialFriendPanel, SOCIAL_FRIEND_PANEL_TYPE)}),
            CatalogueClass("PackOpening", {KLD_CATALOGUE_PROPERTY(PackOpening, ALREADY_OPENED_ITEMS),
                                           KLD_CATALOGUE_PROPERTY(PackOpening, NO_PACK),
                                           KLD_CATALOGUE_PROPERTY(PackOpening, CLOSE_ALL_POPUPS)}),
            CatalogueClass("ShopOffer", {KLD_CATALOGUE_PROPERTY(ShopOffer, ITEM_DATA),
                                         KLD_CATALOGUE_PROPERTY(ShopOffer, PACK_DATA)}),
            CatalogueClass("ItemViewer", {KLD_CATALOGUE_PROPERTY(ItemViewer, USE_SINGLE_CARD),
                                          KLD_CATALOGUE_PROPERTY(ItemViewer, SINGLE_CARD_TYPE),
                                          KLD_CATALOGUE_PROPERTY(ItemViewer, SINGLE_CARD_AMOUNT),
                                          KLD_CATALOGUE_PROPERTY(ItemViewer, MULTICARD_BUTTON_PRESS_ACTION),
                                          KLD_CATALOGUE_PROPERTY(ItemViewer, MULTICARD_BUTTON_TEXT)}),
            CatalogueClass("GenericPopup", {KLD_CATALOGUE_PROPERTY(GenericPopup, SETTINGS)}),
        });
    // The reference and the pointers inside the tree stay valid until static destruction. The
    // identifiers are complete before the tree is, so they are destroyed after it.
    return catalogue;
}

}  // namespace game::framework::core::identifiers
