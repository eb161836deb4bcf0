/*
 * Builds one read-only tree that describes the analytics identifiers, so that they can be looked
 * up by text. The root carries no properties of its own; each area is a nested class with its
 * entries, and where an area lists parameters they sit one level deeper, in a nested class named
 * "Parameters". The registry in catalogue.cpp keeps the address of Class() and calls it when the
 * root's name is looked up. From the root a caller descends one level at a time with
 * FindNestedClass and ends with FindProperty.
 */
#include "game/framework/core/identifiers/analytics_identifiers.h"

#include <string>

namespace game::framework::core::identifiers {

// The first call builds the tree and later calls return the same object. The signature has to stay
// that of CatalogueRegistry::Describe, without arguments and returning a const reference, because
// the registry stores this function's address. Nothing collects the header's accessors by itself:
// one can be found through the catalogue only if it is listed here, so adding an accessor to the
// header alone leaves lookups unchanged.
const CatalogueClass& AnalyticsIdentifiers::Class() {
    using UserProperties = AnalyticsIdentifiers::UserProperties;
    using Tutorial = AnalyticsIdentifiers::Tutorial;
    using League = AnalyticsIdentifiers::League;
    using Startup = AnalyticsIdentifiers::Startup;
    using StartScreen = AnalyticsIdentifiers::StartScreen;
    using Register = AnalyticsIdentifiers::Register;
    using Match = AnalyticsIdentifiers::Match;
    using Booster = AnalyticsIdentifiers::Booster;
    using Team = AnalyticsIdentifiers::Team;
    using Player = AnalyticsIdentifiers::Player;
    using Manager = AnalyticsIdentifiers::Manager;
    using User = AnalyticsIdentifiers::User;
    // Class names are matched exactly, case included, and the compiler does not check these
    // strings against the structs, so a renamed struct needs its string changed by hand. A lookup
    // searches one level only, so a name may recur: COUNTRY is listed in Register and in its
    // Parameters, and the node that is asked decides which one is meant. For example,
    // FindNestedClass("Booster") and then FindNestedClass("Parameters") on the result reach the
    // node with BOOSTER_TYPE and TEAM_BOOSTER. The brace lists copy each nested node into its
    // parent, which happens once because the object is static.
    static const CatalogueClass catalogue(
        std::string(CatalogueRegistry::ANALYTICS_IDENTIFIERS), {},
        {CatalogueClass("UserProperties", {KLD_CATALOGUE_PROPERTY(UserProperties, LANGUAGE)}),
         CatalogueClass("Tutorial",
                        {KLD_CATALOGUE_PROPERTY(Tutorial, TUTORIAL_STATE_FINISHED),
                         KLD_CATALOGUE_PROPERTY(Tutorial, TUTORIAL_SKIP)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(Tutorial::Parameters, DATE),
                                                       KLD_CATALOGUE_PROPERTY(Tutorial::Parameters, SKIP_LOCATION)})}),
         CatalogueClass("League", {KLD_CATALOGUE_PROPERTY(League, VIEWED)}),
         CatalogueClass("Startup", {KLD_CATALOGUE_PROPERTY(Startup, LOADING_STARTED),
                                    KLD_CATALOGUE_PROPERTY(Startup, LOADING_FINISHED)}),
         CatalogueClass("StartScreen", {KLD_CATALOGUE_PROPERTY(StartScreen, VIEWED_START_SCREEN)}),
         CatalogueClass("Register",
                        {KLD_CATALOGUE_PROPERTY(Register, START_SIGN_UP), KLD_CATALOGUE_PROPERTY(Register, TEAM_NAME),
                         KLD_CATALOGUE_PROPERTY(Register, COLOR), KLD_CATALOGUE_PROPERTY(Register, JERSEY),
                         KLD_CATALOGUE_PROPERTY(Register, EMBLEM), KLD_CATALOGUE_PROPERTY(Register, COUNTRY),
                         KLD_CATALOGUE_PROPERTY(Register, HOME), KLD_CATALOGUE_PROPERTY(Register, CANCEL_SIGN_UP)},
                        {CatalogueClass("Parameters",
                                        {KLD_CATALOGUE_PROPERTY(Register::Parameters, COLOR_1),
                                         KLD_CATALOGUE_PROPERTY(Register::Parameters, COLOR_2),
                                         KLD_CATALOGUE_PROPERTY(Register::Parameters, COLOR_3),
                                         KLD_CATALOGUE_PROPERTY(Register::Parameters, JERSEY_PATTERN),
                                         KLD_CATALOGUE_PROPERTY(Register::Parameters, EMBLEM_SHAPE),
                                         KLD_CATALOGUE_PROPERTY(Register::Parameters, EMBLEM_SYMBOL),
                                         KLD_CATALOGUE_PROPERTY(Register::Parameters, COUNTRY)})}),
         CatalogueClass("Match",
                        {KLD_CATALOGUE_PROPERTY(Match, WATCHED_HALF), KLD_CATALOGUE_PROPERTY(Match, CHAT_MESSAGE),
                         KLD_CATALOGUE_PROPERTY(Match, USE_CARD)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(Match::Parameters, MESSAGE_CONTENT),
                                                       KLD_CATALOGUE_PROPERTY(Match::Parameters, IS_USER_MESSAGE),
                                                       KLD_CATALOGUE_PROPERTY(Match::Parameters, CARD_ID),
                                                       KLD_CATALOGUE_PROPERTY(Match::Parameters, CARD_RARITY),
                                                       KLD_CATALOGUE_PROPERTY(Match::Parameters, MATCH_TIME),
                                                       KLD_CATALOGUE_PROPERTY(Match::Parameters, CURRENT_SCORE)})}),
         CatalogueClass("Booster", {KLD_CATALOGUE_PROPERTY(Booster, USE_BOOSTER)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(Booster::Parameters, BOOSTER_TYPE),
                                                       KLD_CATALOGUE_PROPERTY(Booster::Parameters, TEAM_BOOSTER)})}),
         CatalogueClass("Team", {KLD_CATALOGUE_PROPERTY(Team, CHANGE_FORMATION)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(Team::Parameters, FORMATION)})}),
         CatalogueClass("Player",
                        {KLD_CATALOGUE_PROPERTY(Player, ANALYSIS_STARTED),
                         KLD_CATALOGUE_PROPERTY(Player, INDIVIDUAL_TRAINING)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(Player::Parameters, LEVEL)})}),
         CatalogueClass("Manager", {KLD_CATALOGUE_PROPERTY(Manager, CLAIM)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(Manager::Parameters, LEVEL)})}),
         CatalogueClass("User", {KLD_CATALOGUE_PROPERTY(User, CURRENCY_SPENT_CUSTOM)},
                        {CatalogueClass("Parameters", {KLD_CATALOGUE_PROPERTY(User::Parameters, CURRENCY_TYPE),
                                                       KLD_CATALOGUE_PROPERTY(User::Parameters, VALUE),
                                                       KLD_CATALOGUE_PROPERTY(User::Parameters, ITEM_NAME_CUSTOM)})})});
    // The object lives until static objects are destroyed at exit, so the registry can hand out
    // its address and callers can keep pointers to the nodes and properties inside it.
    return catalogue;
}

}  // namespace game::framework::core::identifiers
