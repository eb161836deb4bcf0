// The shared game steps: card types, the facility upgrade flow on headless
// placeholder screens over the network manager's status policy with scripted
// requests, the check chain, trophy groups, formation lines and role colours.

#include "game/shell/game_utilities/vkd_utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "engine/widgets/button.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_definitions.h"
#include "network/config/club/club_document.h"
#include "network/config/team/team.h"
#include "network/messages/team/trophy_data.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/player_data/arena_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::shell::game_utilities {
namespace {

namespace inventory = client_data::inventory;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using popups::GenericPopupSettings;
using services::network::RequestStatus;
using services::network::RequestStatusCode;
using ::testing::ElementsAre;
using U = VKDUtilities;
using Kind = U::InventoryCardType;
using FacilityType = U::FacilityType;
using Currency = ::Enum::Services::GameAccount::GameCurrencyType;
using M = popups::GenericPopupDialogManager;

// ---------------------------------------------------------------------------
// Card types.

class OwnCard final : public inventory::ICardDataContainer {
public:
    // The overrides only satisfy the interface. The lookup goes by class and reads none of them,
    // so their values do not matter.
    const std::string& GUID() const noexcept override { return guid_; }
    inventory::CardRarity Rarity() const noexcept override { return {}; }
    inventory::CardType GetCardType() const noexcept override { return {}; }
    bool Equals(const ICardDataContainer&) const override { return false; }
    std::uint32_t Hash() const override { return 0; }

private:
    // A member because GUID() returns a reference, which has to outlive the call.
    std::string guid_;
};

// Checks both overloads against the same mapping: first with bare class identities, then with card
// objects. Only the first can be asked about the abstract interface itself, which has no type
// although the listed cards derive from it.
TEST(VKDUtilitiesCardTest, OnlyTheExactCardClassesHaveAType) {
    const struct {
        std::type_index cardClass;
        // Without a value, the lookup is expected to return false and write ENERGY.
        std::optional<Kind> kind;
    } classes[] = {
        {typeid(inventory::EnergyBoosterDataContainer), Kind::ENERGY},
        {typeid(inventory::MoraleBoosterDataContainer), Kind::MORALE},
        {typeid(inventory::HealingBoosterDataContainer), Kind::HEALING},
        {typeid(inventory::TrainingCardDataContainer), Kind::TRAINING},
        {typeid(inventory::MatchCardDataContainer), Kind::MATCH},
        {typeid(inventory::CurrencyCardDataContainer), Kind::CURRENCY},
        {typeid(inventory::PlayerCardDataContainer), Kind::PLAYER},
        {typeid(inventory::SpecialAbilityUpgradeCardDataContainer), Kind::SPECIALABILITYUPGRADE},
        {typeid(inventory::SpecialAbilityAssignCardDataContainer), Kind::SPECIALABILITYASSIGN},
        {typeid(inventory::DraftCardDataContainer), std::nullopt},
        {typeid(inventory::ICardDataContainer), std::nullopt},
        {typeid(inventory::IBoosterDataContainer), std::nullopt},
        {typeid(OwnCard), std::nullopt},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.cardClass.name());
        // FEATURE is a value no row expects, so an ENERGY found afterwards must have been written
        // by the call and not left over.
        Kind kind = Kind::FEATURE;
        EXPECT_EQ(U::TryGetInventoryType(c.cardClass, kind), c.kind.has_value());
        EXPECT_EQ(kind, c.kind.value_or(Kind::ENERGY));
    }

    // A card by its own class.
    const inventory::EnergyBoosterDataContainer energy("e", {}, {}, 1.0F);
    const inventory::MoraleBoosterDataContainer morale("m", {}, {}, 1.0F);
    const inventory::HealingBoosterDataContainer healing("h", {}, {}, 1.0F);
    const inventory::TrainingCardDataContainer training;
    const inventory::MatchCardDataContainer match("c", {}, {});
    const inventory::CurrencyCardDataContainer currency(Currency::CASH, 10);
    const inventory::PlayerCardDataContainer player({}, {});
    const inventory::DraftCardDataContainer draft("d", {}, {});
    // Shared by the two special ability cards, whose constructors take it. As with the other
    // cards, only the class of the object matters here.
    const client_data::player::containers::PlayerConfigs configs(
        test_kit::player_data::TranslationMap({}),
        std::shared_ptr<const ::Config::PlayerConfig>(
            test_kit::player_data::ContainerPlayerConfig()));
    const inventory::SpecialAbilityUpgradeCardDataContainer upgrade(configs, "u", {});
    const inventory::SpecialAbilityAssignCardDataContainer assign(
        configs, "a", std::make_shared<const ::Message::Services::Player::SpecialAbility>());
    const OwnCard own;
    const struct {
        // Each card is reached through the interface, so the rows pass only if the lookup uses the
        // object's dynamic class and not the pointer's static one.
        const inventory::ICardDataContainer* card;
        std::optional<Kind> kind;
    } cards[] = {
        {&energy, Kind::ENERGY},
        {&morale, Kind::MORALE},
        {&healing, Kind::HEALING},
        {&training, Kind::TRAINING},
        {&match, Kind::MATCH},
        {&currency, Kind::CURRENCY},
        {&player, Kind::PLAYER},
        {&upgrade, Kind::SPECIALABILITYUPGRADE},
        {&assign, Kind::SPECIALABILITYASSIGN},
        {&draft, std::nullopt},
        {&own, std::nullopt},
    };
    for (const auto& c : cards) {
        // Dereferencing gives the dynamic class, so a failure names the card's real class.
        SCOPED_TRACE(typeid(*c.card).name());
        Kind kind = Kind::FEATURE;
        EXPECT_EQ(U::TryGetInventoryType(*c.card, kind), c.kind.has_value());
        EXPECT_EQ(kind, c.kind.value_or(Kind::ENERGY));
    }
}

// ---------------------------------------------------------------------------
// Checks, trophies, lines and colours.

TEST(VKDUtilitiesChecksTest, ChecksRunInOrderUntilOneFails) {
    std::vector<bool> results;
    const auto record = [&](bool result) { results.push_back(result); };
    // An empty list passes at once, without any check to answer.
    U::RunChecks(record, {});
    EXPECT_THAT(results, ElementsAre(true));

    results.clear();
    std::vector<std::string> ran;
    // Makes a check that notes its name and answers at once. The name and the answer are copied
    // into it because they are parameters of this helper, gone by the time the check runs; `ran`
    // outlives it and is taken by reference.
    const auto check = [&](std::string name, bool passes) -> U::Check {
        return [&ran, name, passes](std::function<void(bool)> next) {
            ran.push_back(name);
            next(passes);
        };
    };
    // The second check fails, so the third leaves no name in `ran`, and the callback hears a
    // single false rather than one answer per check.
    U::RunChecks(record, {check("first", true), check("second", false), check("third", true)});
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    EXPECT_THAT(results, ElementsAre(false));

    // Checks that answer later: the chain waits for each.
    results.clear();
    std::vector<std::function<void(bool)>> pending;
    // Keeps the continuation instead of calling it, so the test decides when each check answers.
    const U::Check later = [&](std::function<void(bool)> next) {
        pending.push_back(std::move(next));
    };
    U::RunChecks(record, {later, later});
    // One continuation means the second check has not been started yet; starting both together
    // would give two here.
    ASSERT_EQ(pending.size(), 1U);
    pending[0](true);
    ASSERT_EQ(pending.size(), 2U);
    // The second check is now waiting, so the callback must not have been told anything yet.
    EXPECT_TRUE(results.empty());
    pending[1](true);
    EXPECT_THAT(results, ElementsAre(true));
}

// Covers the key, the count, which trophy represents a group, the order of the groups and the
// trophy without a key.
TEST(VKDUtilitiesTrophyTest, EqualTrophiesAreCountedOnceInTheOrderTheyCome) {
    namespace T = ::Message::Services::Team;
    using Sided = ::Enum::Services::Player::SidedPlayingPosition;
    const U::TeamTrophyDataContainer::Configs config(test_kit::player_data::TranslationMap({}),
                                                     std::make_shared<::Config::TeamConfig>());
    // Builds one trophy with one effect per position. The external id is not part of the key, so
    // it serves as a tag that shows which of several equal trophies a group kept.
    const auto trophy = [&](std::string id, std::string image, std::vector<Sided> positions,
                            std::string externalId) {
        auto earned = std::make_shared<T::TrophyData>();
        earned->Identifier = std::move(id);
        earned->ExternalImage = std::move(image);
        earned->ExternalId = std::move(externalId);
        // The list is made even when there are no positions, which leaves it empty and the trophy
        // without effects.
        earned->EffectOverrides = std::make_shared<std::vector<std::shared_ptr<T::TrophyEffect>>>();
        for (const Sided position : positions) {
            auto effect = std::make_shared<T::TrophyEffect>();
            // Only the position varies between the trophies. The skill type is left unset, and the
            // expected key below shows it as STAMINA.
            effect->Position = position;
            effect->Nationality = ::Enum::Services::Player::Nationality::GERMANY;
            effect->Value = 1;
            earned->EffectOverrides->push_back(effect);
        }
        return U::TeamTrophyDataContainer(config, earned);
    };
    // Traced through the grouping: the first trophy opens group 0, the second has an empty key and
    // is skipped, the third differs by its effect and opens group 1, and the fourth raises group
    // 0's count to 2.
    const std::vector<U::TeamTrophyDataContainer> trophies = {
        trophy("cup", "gold", {Sided::GOALKEEPER}, "first"),
        trophy("", "", {}, "empty"),
        trophy("cup", "gold", {Sided::CENTER_BACK}, "other effect"),
        trophy("cup", "gold", {Sided::GOALKEEPER}, "second"),
    };
    const std::vector<U::TrophyGroup> groups = U::FilterTrophies(trophies);
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups[0].Key, "cupgold_GERMANY_GOALKEEPER_STAMINA");
    EXPECT_EQ(groups[0].Count, 2);
    // The later equal trophy, tagged "second", only adds to the count and does not replace the one
    // stored.
    EXPECT_EQ(groups[0].Trophy.ExternalId(), "first");
    EXPECT_EQ(groups[1].Count, 1);
    EXPECT_EQ(groups[1].Trophy.ExternalId(), "other effect");
}

TEST(VKDUtilitiesFormationTest, LinesOfAFormationAndRoleColours) {
    using Formation = U::TeamFormation;
    // Goalkeeper, backs, midfielders and forwards.
    EXPECT_EQ(U::GetLineCountInTeamFormation(Formation::FORMATION_442), 4);
    // With a line of defending midfielders.
    EXPECT_EQ(U::GetLineCountInTeamFormation(Formation::FORMATION_41212), 6);

    using Role = U::Role;
    using C = toolkit::color::ColorDefinitions;
    EXPECT_EQ(U::GetRoleColor(Role::ATTACKER), C::RoleAttacker);
    EXPECT_EQ(U::GetRoleColor(Role::MIDFIELDER), C::RoleMidfielder);
    EXPECT_EQ(U::GetRoleColor(Role::DEFENDER), C::RoleDefender);
    EXPECT_EQ(U::GetRoleColor(Role::GOALKEEPER), C::RoleGoalkeeper);
    EXPECT_EQ(U::GetRoleColor(Role::DEFAULT), C::RoleDefault);
    // A number outside the enum has to reach the default branch as well.
    EXPECT_EQ(U::GetRoleColor(static_cast<Role>(42)), C::RoleDefault);
}

// ---------------------------------------------------------------------------
// The upgrade flow.

const std::vector<std::pair<FacilityType, SceneType>> kUpgradeScenes = {
    {FacilityType::ARENA, SceneType::ARENA},
    {FacilityType::TRAINING, SceneType::TRAINING_FACILITY},
    {FacilityType::ACADEMY, SceneType::ACADEMY_FACILITY},
    {FacilityType::BOARDROOM, SceneType::BOARDROOM_FACILITY},
    {FacilityType::TRANSFER, SceneType::TRANSFER_FACILITY},
    {FacilityType::DEFAULT, SceneType::CLUB},
};

// The scenes the flow can end in, handed to the fixture's base. The target scenes come from the
// table that also drives the scene test, so a row added there is both made available and tested.
std::vector<SceneType> FlowScenes() {
    std::vector<SceneType> scenes = {SceneType::REWARD};
    for (const auto& [facility, scene] : kUpgradeScenes) scenes.push_back(scene);
    return scenes;
}

// Tests drive the flow by hand: set up the button or call a step directly, click or press, answer
// the scripted request by its call index, then Deliver(), and only then look at the screen stack
// and the callback count.
class UpgradeFlowTest : public popups::PopupStatusPolicyTest {
protected:
    using Club = ::Message::Services::Club::ClubResponse;

    // The button is added in the constructor's body, when the base and the member buttonObject
    // already exist.
    UpgradeFlowTest() : PopupStatusPolicyTest(FlowScenes()) {
        button = buttonObject.AddComponent<engine::Button>();
    }

    // The arena at `level`, its next level's first step running or not, with
    // `finished` of the next level's three steps done.
    std::shared_ptr<::Message::Services::Club::FacilityDataBase> Arena(
        std::uint32_t level, bool running, std::vector<std::int32_t> finished = {}) {
        auto club = test_kit::player_data::Club("club", {.arena = level});
        if (running) {
            // The end lies two hours ahead, so the upgrade is still running whenever a test reads
            // it.
            const auto now = platform::time::DateTime::UtcNow();
            test_kit::player_data::StartUpgrade(*club->ArenaFacility, now,
                                                now + platform::time::TimeSpan::FromHours(2));
        }
        // The finished steps are what decides later whether the arena's record counts as being at
        // its last step.
        test_kit::player_data::FinishSubUpgrades(*club->ArenaFacility, std::move(finished));
        // The returned shared pointer keeps the facility's record alive after the local club is
        // gone.
        return club->ArenaFacility;
    }
    // Whatever type is asked for, the data behind it is the arena's. That is enough here, because
    // the flow looks only at the type, the level and the last-step flag.
    U::FacilityDataContainer Facility(FacilityType type, std::uint32_t level = 1,
                                      std::vector<std::int32_t> finished = {}) {
        return U::FacilityDataContainer(config, type, Arena(level, false, std::move(finished)), {});
    }
    // The record comes from a level 1 arena, and `running` decides whether its upgrade counts as
    // under way.
    U::FacilityUpgradeDataContainer Upgrade(FacilityType type, bool running) {
        return U::FacilityUpgradeDataContainer::Create(config, type, 0, Arena(1, running));
    }

    // Lets answers reach the flow: it waits until the callback queue has no statuses left, then
    // runs frames and settles, so that popups opened by an answer are on the stack. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void Deliver() {
        ASSERT_TRUE(engine.RunUntil(
            [] { return client_data::callbacks::CallbackQueue::GetRequestStatuses().empty(); }));
        engine.RunFrames(2);
        screens.Settle();
    }
    // Counts its calls, which lets a test tell "not run" from "run once" and from "run twice".
    std::function<void()> Callback() {
        return [this] { ++callbacks; };
    }
    // The click itself must be accepted; otherwise later checks would fail for a reason that has
    // nothing to do with the flow.
    void Click() {
        ASSERT_TRUE(button->Click());
        screens.Settle();
    }
    std::string TopTitle() const { return screens.TopSettings().Top.Title; }

    client_data::facilities::ClubConfigs config{
        ::Config::ClubConfig::FromResponse(*test_kit::player_data::ClubWithArenaLevels())};
    // Records the flow's requests and leaves them pending until a test answers one by its index,
    // counted from 0 for each kind of request.
    test_kit::game::ScriptedGameRequests requests;
    engine::SceneObject& buttonObject = engine.BaseScene().CreateObject("UpgradeButton");
    // Not owned: it belongs to the scene object, and one test destroys it early.
    engine::Button* button = nullptr;
    int callbacks = 0;
};

TEST_F(UpgradeFlowTest, WithNoUpgradeRunningTheClickConfirmsTheCashPriceAndStarts) {
    const auto upgrade = Upgrade(FacilityType::ARENA, false);
    // With a price of zero the button text compared below would say nothing about the real price.
    ASSERT_GT(upgrade.UpgradeCost(), 0);
    U::SetupUpgradeButtonClickEvent(*button, Facility(FacilityType::ARENA), upgrade, {},
                                    Callback());
    Click();
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    const GenericPopupSettings settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, M::UPGRADE_CONFIRM_TITLE);
    // Button 0 declines and button 1 carries the price, which is why Press(1) confirms here and in
    // the tests below.
    EXPECT_THAT(screens.ButtonsOf(settings),
                ElementsAre(M::NO_TERM, text::StringUtilities::GetCurrencyString(
                                            Currency::CASH, upgrade.UpgradeCost())));

    screens.Press(1);
    ASSERT_EQ(requests.startUpgrade.CallCount(), 1U);
    // The upgrade given at set-up must arrive unchanged in the request.
    EXPECT_EQ(std::get<0>(requests.startUpgrade.Calls()[0].arguments), upgrade);
    requests.startUpgrade.Answer(0, RequestStatus::SUCCESS);
    Deliver();
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
}

TEST_F(UpgradeFlowTest, WithNoDataTheClickStillAsksBeforeItStartsAnything) {
    // The empty active record is not upgrading, so the click takes the start branch even without
    // any data.
    U::SetupUpgradeButtonClickEvent(*button, {}, {}, {}, Callback());
    Click();
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(TopTitle(), M::UPGRADE_CONFIRM_TITLE);
    // Opening the confirmation must not send the request by itself, and declining it below must
    // not either.
    EXPECT_EQ(requests.startUpgrade.CallCount(), 0U);
    screens.Press(0);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
    EXPECT_EQ(requests.startUpgrade.CallCount(), 0U);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UpgradeFlowTest, WhileThisFacilityUpgradesTheClickOffersToFinishAtTheCoinPrice) {
    const auto active = Upgrade(FacilityType::ARENA, true);
    // Guards the set-up: without a running upgrade the click would take the start branch and this
    // test would check the wrong popup.
    ASSERT_TRUE(active.IsUpgrading());
    // A second set-up replaces the first one's listener.
    U::SetupUpgradeButtonClickEvent(*button, Facility(FacilityType::ARENA),
                                    Upgrade(FacilityType::ARENA, false), {}, Callback());
    U::SetupUpgradeButtonClickEvent(*button, Facility(FacilityType::ARENA),
                                    Upgrade(FacilityType::ARENA, false), active, Callback());
    Click();
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    const GenericPopupSettings settings = screens.TopSettings();
    // The first set-up would have asked for a start confirmation, so a single popup with the
    // finish title shows that its listener is gone.
    EXPECT_EQ(settings.Top.Title, M::UPGRADE_FINISH_TITLE);
    EXPECT_THAT(screens.ButtonsOf(settings),
                ElementsAre(M::NO_TERM, text::StringUtilities::GetCurrencyString(
                                            Currency::COIN, active.FinishCost())));
}

TEST_F(UpgradeFlowTest, WhileAnotherFacilityUpgradesTheClickOpensItsSceneThenItsFinishPrompt) {
    // Includes the DEFAULT row, whose scene is the club, so the fallback is opened like the named
    // ones.
    for (const auto& [type, scene] : kUpgradeScenes) {
        SCOPED_TRACE(framework::core::scene_type::SceneName(scene));
        // The row before left another facility's scene and a prompt open, so each row starts again
        // from HOME.
        screens.transitions.TransitionToScene(SceneType::HOME);
        screens.Settle();
        // The scripted requests keep counting across rows, so the index of this row's call is
        // taken before the click.
        const std::size_t call = requests.facilityInMyTeam.CallCount();
        // The button's facility has to differ from the running one: TRAINING stands in when
        // ACADEMY is running, and ACADEMY otherwise. Equal types would offer the finish prompt
        // directly and fetch nothing.
        U::SetupUpgradeButtonClickEvent(
            *button,
            Facility(FacilityType::ACADEMY == type ? FacilityType::TRAINING
                                                   : FacilityType::ACADEMY),
            {}, Upgrade(type, true), Callback());
        Click();
        ASSERT_EQ(requests.facilityInMyTeam.CallCount(), call + 1);
        // The request must ask for the facility that is upgrading, not for the one whose button
        // was clicked.
        EXPECT_EQ(std::get<0>(requests.facilityInMyTeam.Calls()[call].arguments), type);
        requests.facilityInMyTeam.Answer(call, RequestStatus::SUCCESS, Facility(type));
        Deliver();
        const std::string sceneName(framework::core::scene_type::SceneName(scene));
        // The facility's scene has taken the place of HOME, with the prompt above it.
        ASSERT_THAT(screens.Stack(), ElementsAre(sceneName, "GENERIC_POPUP"));
        EXPECT_EQ(TopTitle(), M::UPGRADE_FINISH_TITLE);
    }
}

TEST_F(UpgradeFlowTest, ARefusedFetchOfTheRunningFacilityChangesNothing) {
    U::SetupUpgradeButtonClickEvent(*button, Facility(FacilityType::ACADEMY), {},
                                    Upgrade(FacilityType::ARENA, true), Callback());
    Click();
    // The refusal comes with an empty record. The flow has to stop before the transition, or the
    // prompt would be built from that record.
    requests.facilityInMyTeam.Answer(0, RequestStatus(RequestStatusCode::HttpInternalServerError),
                                     {});
    Deliver();
    // The policy's reload popup, over the same screen.
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(TopTitle(), M::DEFAULT_ERROR_TITLE);
}

TEST_F(UpgradeFlowTest, OnceTheButtonIsGoneTheAnswerStillFinishesButTheScreensCallbackDoesNotRun) {
    U::SetupUpgradeButtonClickEvent(*button, Facility(FacilityType::TRAINING), {},
                                    Upgrade(FacilityType::TRAINING, true), Callback());
    Click();
    screens.Press(1);
    // The button goes while the finish request is still unanswered, so the answer arrives for a
    // screen that no longer exists.
    engine::DestroyNow(*button);
    requests.finishUpgrade.Answer(0, RequestStatus::SUCCESS);
    Deliver();
    // The wrapper finds its handle empty and skips the callback, while the rest of the finish
    // works on captured copies and still opens the reward.
    EXPECT_EQ(callbacks, 0);
    EXPECT_THAT(screens.Stack(), ElementsAre("HOME", "REWARD"));
}

TEST_F(UpgradeFlowTest, AStartRefusedForTheLevelDifferenceNamesTheLevelToReach) {
    // With a localization manager present the popup shows real sentences, so the test can read the
    // level number from the text.
    auto& localization = *managers.AddComponent<localization::LocalizationManager>();
    const auto facility = Facility(FacilityType::ARENA, 7);
    ASSERT_EQ(facility.Level(), 7);
    // Called directly, without button or popup. The upgrade record may be empty because this path
    // uses only the facility's level.
    U::StartBuildingUpgrade(facility, {}, Callback());
    requests.startUpgrade.Answer(0, RequestStatus(RequestStatusCode::InsufficientSpace));
    Deliver();
    ASSERT_EQ(requests.maxLevelDifference.CallCount(), 1U);
    // With level 7 and a maximum difference of 2, the text must name 7 - 2 + 1 = 6.
    requests.maxLevelDifference.Answer(0, RequestStatus::SUCCESS, 2);
    Deliver();
    ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    const GenericPopupSettings settings = screens.TopSettings();
    // Both terms are in the English table.
    EXPECT_NE(localization.GetTerm(U::LEVEL_DIFFERENCE_TITLE), U::LEVEL_DIFFERENCE_TITLE);
    EXPECT_EQ(settings.Top.Title, localization.GetTerm(U::LEVEL_DIFFERENCE_TITLE));
    EXPECT_THAT(screens.TextsOf(settings),
                ElementsAre("Upgrade your other facilities to level 6 first."));
    EXPECT_EQ(callbacks, 0);

    // A refused answer opens no level popup.
    screens.transitions.CloseAllPopups();
    screens.Settle();
    U::StartBuildingUpgrade(facility, {}, Callback());
    requests.startUpgrade.Answer(1, RequestStatus(RequestStatusCode::InsufficientSpace));
    Deliver();
    // The refused answer carries 0, from which the flow would have named level 7 - 0 + 1 = 8; the
    // error title below shows that it stopped first.
    requests.maxLevelDifference.Answer(1, RequestStatus(RequestStatusCode::HttpInternalServerError),
                                       0);
    Deliver();
    EXPECT_EQ(TopTitle(), M::DEFAULT_ERROR_TITLE);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UpgradeFlowTest, ACashShortageExchangesAndStartsTheSameUpgradeAgainOnce) {
    const auto upgrade = Upgrade(FacilityType::ARENA, false);
    U::StartBuildingUpgrade(Facility(FacilityType::ARENA), upgrade, Callback());
    RequestStatus shortage(RequestStatusCode::InsufficientCash);
    // The missing amount travels inside the status, under the key the popup manager defines for
    // it.
    shortage.SetValue(M::CURRENCY_AMOUNT_VALUE, std::int64_t{300});
    requests.startUpgrade.Answer(0, shortage);
    Deliver();
    // The status policy, not the flow, asks what the missing cash costs in coins; its offer
    // appears only after that answer.
    ASSERT_EQ(requests.previewCoinToCash.CallCount(), 1U);
    requests.previewCoinToCash.Answer(0, RequestStatus::SUCCESS, 30U);
    Deliver();
    EXPECT_EQ(TopTitle(), M::NOT_ENOUGH_CASH_TITLE);
    screens.Press(1);
    requests.exchangeCoinToCash.Answer(0, RequestStatus::SUCCESS);
    Deliver();
    // The successful exchange runs the retry given to the policy, which sends the start a second
    // time.
    ASSERT_EQ(requests.startUpgrade.CallCount(), 2U);
    EXPECT_EQ(std::get<0>(requests.startUpgrade.Calls()[1].arguments), upgrade);
    // The first start ended with the shortage, so the callback still waits for the second one's
    // success.
    EXPECT_EQ(callbacks, 0);
    requests.startUpgrade.Answer(1, RequestStatus::SUCCESS);
    Deliver();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(requests.startUpgrade.CallCount(), 2U);

    // Any other refusal runs no callback.
    U::StartBuildingUpgrade(Facility(FacilityType::ARENA), upgrade, Callback());
    // The counter goes on from the two starts above, so this third start has index 2.
    requests.startUpgrade.Answer(2, RequestStatus::FAIL);
    Deliver();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UpgradeFlowTest,
       FinishingANonFinalArenaStepRaisesTheFacilityEventAndAnyOtherOpensTheReward) {
    int updates = 0;
    // The handler writes to a local of this test, so the subscription is removed again at the end.
    const auto token = events->OnFacilityUpdated.Subscribe([&] { ++updates; });
    // The finished steps separate the two arena rows: with step 0 done the running one is not the
    // last, with steps 0 and 1 done it is. Training opens the reward whatever its steps say.
    const struct {
        const char* name;
        U::FacilityDataContainer facility;
        FacilityType upgradeType;
        bool reward;
    } cases[] = {
        {"arena, one of three steps done", Facility(FacilityType::ARENA, 1, {0}),
         FacilityType::ARENA, false},
        {"arena, last step", Facility(FacilityType::ARENA, 1, {0, 1}), FacilityType::ARENA, true},
        {"training", Facility(FacilityType::TRAINING), FacilityType::TRAINING, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens.transitions.TransitionToScene(SceneType::HOME);
        screens.Settle();
        updates = 0;
        const std::size_t call = requests.finishUpgrade.CallCount();
        U::ShowPromptUpgradePreviousFacilityUpgrade(c.facility, Upgrade(c.upgradeType, true),
                                                    Callback());
        screens.Settle();
        screens.Press(1);
        requests.finishUpgrade.Answer(call, RequestStatus::SUCCESS);
        Deliver();
        if (!c.reward) {
            // A middle step raises the event once and leaves HOME as the only screen.
            EXPECT_EQ(updates, 1);
            EXPECT_THAT(screens.Stack(), ElementsAre("HOME"));
            continue;
        }
        EXPECT_EQ(updates, 0);
        ASSERT_THAT(screens.Stack(), ElementsAre("HOME", "REWARD"));
        // The last entry of the stack is the reward popup, and its context carries what the flow
        // passed on.
        const auto& context = screens.transitions.Stack().back().dataContext;
        ASSERT_NE(context, nullptr);
        screens::rewards::RewardType rewardType{};
        FacilityType facilityType{};
        EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), rewardType));
        EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Reward::FACILITY_TYPE(), facilityType));
        EXPECT_EQ(rewardType, screens::rewards::RewardType::FACILITY_UPGRADED);
        // The type in the context comes from the upgrade record, not from the facility record.
        EXPECT_EQ(facilityType, c.upgradeType);
    }
    // One call for each of the three cases: the callback also runs for the arena step that opens
    // no reward.
    EXPECT_EQ(callbacks, 3);

    // A refused finish opens nothing of its own and runs no callback.
    screens.transitions.TransitionToScene(SceneType::HOME);
    screens.Settle();
    U::ShowPromptUpgradePreviousFacilityUpgrade(Facility(FacilityType::TRAINING),
                                                Upgrade(FacilityType::TRAINING, true), Callback());
    screens.Settle();
    screens.Press(1);
    // The newest call is the last index, whatever number of finishes the cases above made.
    requests.finishUpgrade.Answer(requests.finishUpgrade.CallCount() - 1, RequestStatus::FAIL);
    Deliver();
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(TopTitle(), M::DEFAULT_ERROR_TITLE);
    events->OnFacilityUpdated.Unsubscribe(token);
}

}  // namespace
}  // namespace game::shell::game_utilities
