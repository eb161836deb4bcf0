/*
 * Checks the training views by building small scenes, feeding them real data containers and
 * reading back texts, colours, opacity and visibility. The base fixture supplies the canvas, the
 * translations and makers for a player, a card and a completed slot; derived fixtures add one view
 * each. Most tests loop over a table of cases on one and the same view, so a control left over
 * from the previous case shows up as a failure. The slot fixtures condense visibility into a
 * string of letters, which lets a case state the whole expected look at once.
 */
#include "game/views/training/training_facility_views.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/container_configs.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/training/training_templates.h"
#include "network/messages/player/player_records.h"
#include "testing/engine/engine_fixture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/translation_map.h"

namespace game::views::training {
namespace {

using client_data::facilities::AssignedTrainingDataContainer;
using client_data::facilities::TrainingPlayerConfigs;
using client_data::inventory::TrainingCardDataContainer;
using engine::Color;
using engine::SceneObject;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

// Every colour has a byte value of its own, so a view that picks the wrong colour field can't pass
// by chance.
const Color kNormalBackground = Color::FromBytes(1, 1, 1);
const Color kLockedBackground = Color::FromBytes(2, 2, 2);
const Color kCompletedBackground = Color::FromBytes(3, 3, 3);
const Color kAssignedBottom = Color::FromBytes(4, 4, 4);
const Color kNormalBottom = Color::FromBytes(5, 5, 5);
const Color kAssignedText = Color::FromBytes(6, 6, 6);
const Color kNormalText = Color::FromBytes(7, 7, 7);
const Color kRecommended = Color::FromBytes(8, 8, 8);
const Color kNormal = Color::FromBytes(9, 9, 9);

// Holds the terms whose wording the tests compare. The level term has a placeholder, so level 12
// becomes "Level 12", while the unlocks_at term has none and gets its number as a suffix.
std::vector<shell::localization::TermSource> FacilityTerms() {
    return {{engine::SystemLanguage::ENGLISH, R"({"general/free": "Free", "general/level_number": "Level {[level]}",
        "inventory/no_cards_available": "No cards", "facilities/training/add_player": "Add player",
        "facilities/training/unlocks_at": "Unlocks at level", "team/player/age": "Age"})"}};
}

// Gives each control a child object of its own, so hiding one doesn't hide its siblings. The
// returned pointer doesn't own the component; the scene does.
template <class T>
T* Add(SceneObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<T>();
}
SceneObject* AddObject(SceneObject& parent, const char* name) { return &parent.CreateChild(name); }

class TrainingFacilityViewsTest : public test_kit::engine::EngineTest {
public:
    cards::test::CardViews views{engine, FacilityTerms()};
    // Bound to the canvas inside views, so views has to be declared first. The derived fixtures
    // build on root in their member initialisers, which run after this base is complete.
    SceneObject& root = views.canvas;
    std::shared_ptr<::Config::PlayerConfig> document = test_kit::player_data::ContainerPlayerConfig();

    // Makes Ann Lee with the GUID "p1", the same id the assigned and completed slots name. Without
    // the academy flag the record gets no contract, which the views treat as a senior.
    PlayerData Player(bool academy = false) {
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee");
        // The record is filled before the container is made from it. The tests then compare
        // against the container's own skill figures rather than against 61.5, so they don't depend
        // on how an average is rounded.
        test_kit::player_data::GiveSkills(*record, 61.5);
        record->Records = ::Message::Services::Player::PlayerRecords::Create();
        if (academy) {
            record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            // The junior contract type is what turns the star of the skill into the academy star.
            record->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
        }
        return PlayerData(client_data::player::containers::PlayerContainerConfigs(
                              test_kit::player_data::TranslationMap({}), document, test_kit::player_data::FortnightLeague()),
                          record, 0.5F, false, {});
    }
    TrainingCardDataContainer ShootingCard() {
        return TrainingCardDataContainer(TrainingPlayerConfigs(std::shared_ptr<const ::Config::PlayerConfig>(document)),
                                         "card-1", ::Enum::Services::InventoryItem::CardRarity::RARE,
                                         ::Enum::Services::InventoryItem::TrainingCardType::SHOOTING);
    }
    // Built from a training session that lists "p1" as trained, not from an assignment. That is
    // what sets the completed state apart from the assigned one, which carries a card and a player
    // id.
    TrainingSlot Completed() {
        return TrainingSlot(TrainingPlayerConfigs(std::shared_ptr<const ::Config::PlayerConfig>(document)),
                            *test_kit::player_data::TrainingSession(TargetType::PLAYER,
                                                                    test_kit::player_data::TrainedPlayers({"p1"})),
                            0, false, 0);
    }
};

// ---------------------------------------------------------------------------
// Training info.

class TrainingInfoTest : public TrainingFacilityViewsTest {
public:
    // The object is declared before info because info's initialiser adds the component to it.
    SceneObject& object = root.CreateChild("Info");
    TrainingInfo& info = *object.AddComponent<TrainingInfo>();

    // Leaves the outfield and goalkeeper jerseys out, so the test also runs Setup with parts
    // missing from the scene.
    TrainingInfoTest() {
        info.trainingUsageText = Add<engine::TextLabel>(object, "Usage");
        info.costText = Add<engine::TextLabel>(object, "Cost");
        info.costRoot = AddObject(object, "CostRoot");
        info.button = Add<AnimatedButton>(object, "Train");
    }
    // A default-made card is enough, as the usage count depends on the slot having an assignment
    // and not on which card it holds.
    static TrainingSlot Used(std::int64_t cost) {
        return TrainingSlot(AssignedTrainingDataContainer(TrainingCardDataContainer(), "", TargetType::TEAM_SENIORS),
                            cost, false, 0);
    }
    static TrainingSlot Free(std::int64_t cost) { return TrainingSlot(TargetType::TEAM_SENIORS, cost, false, 0); }
    // Its cost of 900 is below the paid free slots in the table. If a locked slot were taken into
    // the search for a price, 900 would turn up where 2.5K or no price is expected.
    static TrainingSlot Locked() { return TrainingSlot(TargetType::TEAM_SENIORS, 900, true, 10); }
};

TEST_F(TrainingInfoTest, UsageButtonAndPriceFollowTheUnlockedSlots) {
    struct Case {
        const char* name;
        std::vector<TrainingSlot> slots;
        const char* usage;
        bool enabled;
        bool priceShown;
        const char* price;
    };
    // In the first case three of the four slots are unlocked and one of those is used, hence
    // "1/3", with 2500 as the next price. In the second the three unlocked slots are all used, so
    // the locked fourth must not keep the button or the price alive. The third has a free slot at
    // cost 0, which shows the word "Free" instead of a number.
    const Case cases[] = {
        {"one of three used", {Used(0), Free(2500), Free(4000), Locked()}, "1/3", true, true, "2.5K"},
        {"all used", {Used(0), Used(100), Used(200), Locked()}, "3/3", false, false, ""},
        {"a free first slot", {Free(0), Free(2500), Locked()}, "0/2", true, true, "Free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same view serves all the cases, so the price is cleared to make sure the text found
        // below comes from this Setup.
        info.costText->SetText("");
        info.Setup(c.slots, {}, {});
        EXPECT_EQ(info.trainingUsageText->Text(), c.usage);
        EXPECT_EQ(info.button->Active(), c.enabled);
        EXPECT_EQ(info.costRoot->IsActiveSelf(), c.priceShown);
        if (c.priceShown) {
            // Looks for the price inside the text, which leaves the label free to carry other
            // markup around it. A hidden price isn't compared at all.
            EXPECT_THAT(info.costText->Text(), HasSubstr(c.price));
        }
    }
}

// ---------------------------------------------------------------------------
// Individual slots.

class IndividualSlotTest : public TrainingFacilityViewsTest {
public:
    // The colours go in the order of the view's fields: three backgrounds, then the assigned and
    // normal bottom, then the assigned and normal text.
    IndividualTrainingPlayerSlot& slot = BuildIndividualTrainingPlayerSlot(
        root, "Slot",
        {kNormalBackground, kLockedBackground, kCompletedBackground, kAssignedBottom, kNormalBottom, kAssignedText,
         kNormalText});

    // The shown parts as letters: S select enabled, R remove, O out of
    // cards, F fade and check, L lock, A add, U unlock text, I info and
    // bottom, E emblem.
    std::string Shown() const {
        std::string shown;
        // Asks whether the button reacts, whereas the remove button on the next line is judged by
        // whether its object is shown.
        if (slot.selectPlayerButton->Active()) shown += 'S';
        if (slot.removeAssignedPlayerButton->Object().IsActiveSelf()) shown += 'R';
        if (slot.outOfCardsBackgroundImage->IsActiveSelf()) shown += 'O';
        // The fade and the check count as one part, so the letter appears when both are on. The
        // info text and the bottom image are paired in the same way below.
        if (slot.overlayFadeImage->IsActiveSelf() && slot.checkImage->IsActiveSelf()) shown += 'F';
        if (slot.lockImage->IsActiveSelf()) shown += 'L';
        if (slot.addImage->IsActiveSelf()) shown += 'A';
        if (slot.unlockLevelText->Object().IsActiveSelf()) shown += 'U';
        if (slot.infoText->Object().IsActiveSelf() && slot.bottomBackgroundImage->Object().IsActiveSelf()) shown += 'I';
        if (slot.playerEmblem->Object().IsActiveSelf()) shown += 'E';
        return shown;
    }
};

// The player is passed in every case, also for the locked and free slots. Those name nobody, so
// their name label must stay empty in spite of it.
TEST_F(IndividualSlotTest, EachStateSetsAlphaColoursPartsAndTexts) {
    const PlayerData player = Player();
    struct Case {
        const char* name;
        TrainingSlot slot;
        bool outOfCards;
        float alpha;
        Color background;
        std::string shown;
        const char* info;
        const char* unlock;
        const char* playerName;
        Color bottom;
        Color infoColor;
    };
    // The locked case is given outOfCards as well, and its "LU" has no O, which proves that the
    // lock takes precedence. A free slot without cards keeps S: it can still be pressed, and the
    // text changes from "Add player" to "No cards". Assigned swaps select for remove, and
    // completed has neither.
    const Case cases[] = {
        {"locked", TrainingSlot(TargetType::PLAYER, 0, true, 12), true, 0.4F, kLockedBackground, "LU", "", "Level 12",
         "", kNormalBottom, kNormalText},
        {"free", TrainingSlot(TargetType::PLAYER, 0, false, 0), false, 1.0F, kNormalBackground, "SAI", "Add player", "",
         "", kNormalBottom, kNormalText},
        {"free without cards", TrainingSlot(TargetType::PLAYER, 0, false, 0), true, 1.0F, kNormalBackground, "SOAI",
         "No cards", "", "", kNormalBottom, kNormalText},
        {"assigned",
         TrainingSlot(AssignedTrainingDataContainer(ShootingCard(), "p1", TargetType::PLAYER), 0, false, 0), false, 1.0F,
         kNormalBackground, "RIE", "Shooting", "", "A. Lee", kAssignedBottom, kAssignedText},
        {"completed", Completed(), false, 1.0F, kCompletedBackground, "FIE", "", "", "A. Lee", kAssignedBottom,
         kAssignedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote. The locked case comes first and writes "Level 12",
        // while the later cases expect the unlock text to be empty.
        slot.infoText->SetText("");
        slot.unlockLevelText->SetText("");
        slot.Setup(c.slot, c.outOfCards, &player, {}, {});
        EXPECT_FLOAT_EQ(slot.alphaVisualContainer->Opacity(), c.alpha);
        for (const auto& image : slot.backgroundImages) EXPECT_EQ(image->GetColor(), c.background);
        EXPECT_EQ(Shown(), c.shown);
        // An empty entry means that the text isn't compared. The completed case relies on this:
        // its info part is visible, but the table leaves its wording open.
        if (*c.info != '\0') {
            EXPECT_EQ(slot.infoText->Text(), c.info);
        }
        EXPECT_EQ(slot.unlockLevelText->Text(), c.unlock);
        EXPECT_EQ(slot.playerNameText->Text(), c.playerName);
        EXPECT_EQ(slot.bottomBackgroundImage->GetColor(), c.bottom);
        EXPECT_EQ(slot.infoText->GetColor(), c.infoColor);
    }
    // Compares addresses, because callers subscribe through these accessors and must reach the
    // button's own event, not a copy.
    EXPECT_EQ(slot.OnSelectPressed(), &slot.selectPlayerButton->buttonCallback);
    EXPECT_EQ(slot.OnRemovePressed(), &slot.removeAssignedPlayerButton->buttonCallback);
}

// ---------------------------------------------------------------------------
// Players to train.

class TrainablePlayerTest : public TrainingFacilityViewsTest {
public:
    TrainablePlayerListItem& item = BuildTrainablePlayerListItem(root, "Row", {kRecommended, kNormal});
};

// Sets the same row up twice, first as a recommended senior and then as an unavailable junior, so
// the second pass also checks that colour, star and button state are replaced.
TEST_F(TrainablePlayerTest, AvailabilityFadesTheRowAndTheStarFollowsTheContract) {
    struct Case {
        const char* name;
        bool academy;
        bool recommended;
        bool available;
        const char* star;
        Color background;
    };
    // The unavailable row expects the bytes of kNormal with alpha 0.4, so the fade is looked for
    // in the background colour itself.
    const Case cases[] = {
        {"a recommended senior", false, true, true, "<sprite name=\"Star overall\">", kRecommended},
        {"an unavailable academy player", true, false, false, "<sprite name=\"Star academy\">",
         Color{kNormal.r, kNormal.g, kNormal.b, 0.4F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn has its own counter and its own listener, so the listener of the previous turn
        // must be gone when the next raise comes.
        int clicked = 0;
        const PlayerData player = Player(c.academy);
        item.Setup(player, c.recommended, c.available, [&] { ++clicked; });
        // The leading space shows that something stands before the name in this label; the first
        // name is cut to its initial.
        EXPECT_THAT(item.nameAndNationalityText->Text(), HasSubstr(" A. Lee"));
        // Star and number follow each other without a space here, while the older row puts one
        // between them.
        EXPECT_EQ(item.skillValueText->Text(), c.star + std::to_string(player.AverageSkill().AchievedSkill()));
        EXPECT_THAT(item.potentialText->Text(), StartsWith("<sprite name=\"Star overall\">"));
        EXPECT_EQ(item.background->GetColor(), c.background);
        EXPECT_EQ(item.button->Active(), c.available);
        // Raises the event directly and so passes by the button's active state. That is why one
        // click is expected for the unavailable player too: the listener is attached in both
        // cases.
        item.button->buttonCallback.Raise();
        EXPECT_EQ(clicked, 1) << "one listener, the latest";
    }
}

// Uses a junior throughout, because the two views treat him differently: the row shows the academy
// star and the header the overall star for the same skill. The position and age labels of the row
// are left unset, as are the header's jersey and nationality label.
TEST_F(TrainingFacilityViewsTest, TheOlderListRowAndHeaderLabelThePlayer) {
    SceneObject& object = root.CreateChild("Element");
    auto& element = *object.AddComponent<IndividualTrainingPlayerListElement>();
    element.nameText = Add<engine::TextLabel>(object, "Name");
    element.overallSkillText = Add<engine::TextLabel>(object, "Overall");
    element.potentialSkillText = Add<engine::TextLabel>(object, "Potential");
    element.canvasGroup = object.AddComponent<engine::GroupVisibility>();
    element.background = Add<engine::Image>(object, "Background");
    element.recommendedColor = kRecommended;
    element.normalColor = kNormal;
    const PlayerData player = Player(true);
    // Recommended and faded together, to show that neither cancels the other: the colour stays
    // kRecommended while the group goes to 0.3.
    element.SetPlayer(player, true, true);
    EXPECT_EQ(element.nameText->Text(), "<b>" + std::to_string(player.JerseyNumber()) + ".</b> Lee");
    EXPECT_EQ(element.overallSkillText->Text(),
              "<sprite name=\"Star academy\"> " + std::to_string(player.AverageSkill().AchievedSkill()));
    const auto& potential = player.PotentialSkill();
    // The "+" is worked out from the player's own bounds, so the check holds whether or not the
    // two differ.
    EXPECT_EQ(element.potentialSkillText->Text(),
              "<sprite name=\"Star individual\"> " + std::to_string(potential.Min().Potential()) +
                  (potential.Min().Potential() < potential.Max().Potential() ? "+" : ""));
    EXPECT_EQ(element.background->GetColor(), kRecommended);
    EXPECT_FLOAT_EQ(element.canvasGroup->Opacity(), 0.3F);

    SceneObject& top = root.CreateChild("Top");
    auto& header = *top.AddComponent<IndividualTrainingPlayerTopContainer>();
    header.nameText = Add<engine::TextLabel>(top, "Name");
    header.overallSkillAndAgeText = Add<engine::TextLabel>(top, "Overall");
    // Default statistics and jersey data are enough for the name, skill and age, which come from
    // the player.
    header.SetPlayer(player, PlayerStats(), {});
    EXPECT_EQ(header.nameText->Text(), "Ann Lee");
    EXPECT_EQ(header.overallSkillAndAgeText->Text(),
              "<sprite name=\"Star overall\"> <b>" + std::to_string(player.AverageSkill().AchievedSkill()) +
                  "</b> Age <b>" + std::to_string(player.Age()) + "</b>");
}

// Runs the recommended state first, so the second Setup has to undo the height, the colour and the
// label of the first.
TEST_F(TrainingFacilityViewsTest, ASeparatorExpandsAndShowsItsLabelOnlyForTheRecommendedPlayers) {
    // The builder takes the normal height before the expanded one but the recommended colour
    // before the normal one, so the two pairs run in opposite order.
    IndividualTrainingPlayerListSeparator& separator =
        BuildIndividualTrainingPlayerListSeparator(root, "Separator", 40, 90, {kRecommended, kNormal});
    separator.Setup(true);
    EXPECT_EQ(separator.layoutElement->PreferredHeight(), 90.0F);
    EXPECT_EQ(separator.background->GetColor(), kRecommended);
    EXPECT_TRUE(separator.labelText->Object().IsActiveSelf());
    separator.Setup(false);
    EXPECT_EQ(separator.layoutElement->PreferredHeight(), 40.0F);
    EXPECT_EQ(separator.background->GetColor(), kNormal);
    EXPECT_FALSE(separator.labelText->Object().IsActiveSelf());
}

// ---------------------------------------------------------------------------
// The older training-card slot.

class TrainingCardSlotTest : public TrainingFacilityViewsTest {
public:
    SceneObject& object = root.CreateChild("CardSlot");
    TrainingCardSlot& slot = *object.AddComponent<TrainingCardSlot>();

    // Fills every handle of the slot, because the tests look at nearly all of them through Shown.
    TrainingCardSlotTest() {
        slot.typeText = Add<engine::TextLabel>(object, "Type");
        slot.starText = Add<engine::TextLabel>(object, "Star");
        slot.costText = Add<engine::TextLabel>(object, "Cost");
        slot.canvasGroup = object.AddComponent<engine::GroupVisibility>();
        slot.mainButton = Add<engine::Button>(object, "Main");
        slot.removeCardButton = Add<engine::Button>(object, "Remove");
        // The card is a whole view with parts of its own, so it comes from the card fixture's
        // builder and not from a bare component.
        slot.trainingCard = views.Build<cards::InventoryCardBase>(cards::InventoryCardType::TRAINING);
        slot.lockedContainer = AddObject(object, "Locked");
        slot.defaultContainer = AddObject(object, "Default");
        slot.unlocksLocalize = Add<LocalizedText>(object, "Unlocks");
        // The label sits on the same object as the LocalizedText and has to be linked by hand,
        // since adding the component doesn't fill its handle.
        slot.unlocksLocalize->label = slot.unlocksLocalize->Object().AddComponent<engine::TextLabel>();
        slot.unlocksLocalize->term = "facilities/training/unlocks_at";
        slot.individualPlayerContainer = AddObject(object, "Player");
        slot.individualPlayerSpacer = AddObject(object, "Spacer");
        slot.individualPlayerText = Add<engine::TextLabel>(object, "PlayerText");
        slot.individualPlayerBackgroundImage = Add<engine::Image>(object, "PlayerBackground");
        slot.dailyTrainingContainer = AddObject(object, "Daily");
        slot.preparationText = Add<engine::TextLabel>(object, "Preparation");
        slot.checkMarkImage = Add<engine::Image>(object, "Check");
        slot.individualPlayerBackgroundColor = kRecommended;
        slot.dailyTrainingBackgroundColor = kNormal;
    }

    // L locked container, D default, C card, R remove, P player container
    // and spacer, T player text, Y daily container, M main button.
    std::string Shown() const {
        std::string shown;
        if (slot.lockedContainer->IsActiveSelf()) shown += 'L';
        if (slot.defaultContainer->IsActiveSelf()) shown += 'D';
        if (slot.trainingCard->Object().IsActiveSelf()) shown += 'C';
        if (slot.removeCardButton->Object().IsActiveSelf()) shown += 'R';
        // Container and spacer have to be on together for the letter to appear.
        if (slot.individualPlayerContainer->IsActiveSelf() && slot.individualPlayerSpacer->IsActiveSelf()) shown += 'P';
        if (slot.individualPlayerText->Object().IsActiveSelf()) shown += 'T';
        if (slot.dailyTrainingContainer->IsActiveSelf()) shown += 'Y';
        // Reads whether the button can be pressed, not whether it is visible, so a case without M
        // may still have the button in the scene.
        if (slot.mainButton->IsInteractable()) shown += 'M';
        return shown;
    }
};

// Each case starts from a reset slot, changes the state through setters or fields and then lets
// Refresh derive the look.
TEST_F(TrainingCardSlotTest, RefreshShowsWhatTheStateHolds) {
    const PlayerData player = Player();
    struct Case {
        const char* name;
        std::function<void(TrainingCardSlot&)> state;
        std::string shown;
        float alpha;
    };
    // Free slots differ in one flag: the first can be pressed at full opacity, a later one is
    // faded and inert. A card replaces the default container, and using it takes away R and adds
    // the fade. The daily bonus shows the player container without the player text, hence P and Y
    // but no T.
    const Case cases[] = {
        {"the first free slot", [](TrainingCardSlot& s) { s.IsFirstFreeSlot = true; }, "DM", 1.0F},
        {"a later free slot", [](TrainingCardSlot&) {}, "D", 0.3F},
        {"locked", [](TrainingCardSlot& s) { s.Setup(TrainingSlot(TargetType::PLAYER, 100, true, 12)); }, "L", 0.3F},
        {"an unused card", [this](TrainingCardSlot& s) { s.SetTrainingCard(ShootingCard()); }, "CR", 1.0F},
        {"a used card for a player",
         [&](TrainingCardSlot& s) {
             // The used state is a plain field the owner sets next to the setters; SetTrainingCard
             // alone leaves the card unused, as the case before this one shows.
             s.SetTrainingCard(ShootingCard());
             s.IsCardUsed = true;
             s.SetIndividualPlayer(player);
         },
         "CPT", 0.3F},
        {"a daily bonus", [](TrainingCardSlot& s) { s.SetDailyTraining(15); }, "DPY", 0.3F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the lock from the third case would carry over into the card cases,
        // since the setters don't replace the whole state.
        slot.ResetSlot();
        c.state(slot);
        slot.Refresh();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FLOAT_EQ(slot.canvasGroup->Opacity(), c.alpha);
    }
    // These two checks read what the last case left behind, so the daily bonus has to stay at the
    // end of the table. 15 becomes "+15%", and kNormal is the daily colour in this fixture.
    EXPECT_EQ(slot.preparationText->Text(), "+15%");
    EXPECT_EQ(slot.individualPlayerBackgroundImage->GetColor(), kNormal);
}

TEST_F(TrainingCardSlotTest, SetupLabelsTheTargetAndThePrice) {
    // A junior team target gives the academy star, and cost 0 reads "Free" although the slot is
    // locked.
    slot.Setup(TrainingSlot(TargetType::TEAM_JUNIORS, 0, true, 12));
    EXPECT_EQ(slot.starText->Text(), "<sprite name=\"Star academy\">");
    EXPECT_EQ(slot.costText->Text(), "Free");
    EXPECT_TRUE(slot.Locked);
    // The unlock text is read after Refresh, which brings the label in line with the stored level
    // of 12.
    slot.Refresh();
    EXPECT_EQ(slot.unlocksLocalize->label->Text(), "Unlocks at level 12");

    const PlayerData player = Player();
    // No Refresh follows from here on: the GUIDs, the player text and the card's amount come from
    // the setters themselves.
    slot.SetIndividualPlayer(player);
    EXPECT_EQ(slot.IndividualPlayerGUID, "p1");
    EXPECT_EQ(slot.individualPlayerText->Text(), "<b>" + std::to_string(player.JerseyNumber()) + "</b>\nA. Lee");
    slot.SetTrainingCard(ShootingCard());
    EXPECT_EQ(slot.TrainingCardGUID, "card-1");
    // The slot holds a single card, so the card view shows an amount of 1.
    EXPECT_EQ(slot.trainingCard->Amount, 1);
}

}  // namespace
}  // namespace game::views::training
