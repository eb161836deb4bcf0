// The special-ability plates as drawn: each slot state with its colours,
// level bar and upgrade mark, another player's slot, the button that opens
// the details popup, the disabled slot, and the details header for the
// ability, an upgrade card and an assign card.
//
// The kit's document with hex level colours: level i has the left gradient
// 1100i0 to 2200i0, the right 3300i0 to 4400i0 and the border 5500i0;
// "boost" is named after its skill, "Work Rate";
// "strike" triggers at 12, 25 and 50 percent, "boost" adds 1, 2 and 3 points.

#include "game/views/player/details/player_abilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/containers/ability_slot_data_container.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/image_source.h"
#include "game/views/player/details/player_details_window.h"
#include "network/messages/player/ability_kinds.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"
#include "testing/player_data/player_config.h"

namespace game::views::player {
namespace {

namespace containers = client_data::player::containers;
using client_data::inventory::SpecialAbilityAssignCardDataContainer;
using client_data::inventory::SpecialAbilityUpgradeCardDataContainer;
using engine::Color;
using engine::SceneObject;
using framework::core::identifiers::DataContextIdentifiers;
using toolkit::color::ColorUtilities;
using toolkit::gradient::GradientEffect;
using AbilityType = ::Enum::Services::Player::SpecialAbilityType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;

Color Hex(const std::string& hex) { return ColorUtilities::HexToColor(hex); }
// Joins prefix, level and a closing "0", so ("1100", 1) gives "110010". The level must stay one
// digit, or the result is longer than six characters.
std::string LevelHex(const char* prefix, int level) { return std::string(prefix) + std::to_string(level) + "0"; }

// Solid colours of one state, as the scene sets them.
struct Solid {
    // The constants below fill this by position, so a change in the order here silently swaps
    // their colours.
    Color backplate, left, right, shadow;
};
// No two values in these four sets are equal, so a plate that takes a colour from another state or
// another part fails the comparison.
const Solid kClaim{Hex("010101"), Hex("020202"), Hex("030303"), Hex("040404")};
const Solid kAssignable{Hex("111111"), Hex("121212"), Hex("131313"), Hex("141414")};
const Solid kLocked{Hex("212121"), Hex("222222"), Hex("232323"), Hex("242424")};
const Solid kDisabled{Hex("313131"), Hex("323232"), Hex("333333"), Hex("343434")};

// Builds on the kit's document and overwrites just the colours of each level. The names, chances
// and points the tests expect stay as the kit set them.
std::shared_ptr<::Config::PlayerConfig> HexLevelDocument() {
    auto document = test_kit::player_data::ContainerPlayerConfig();
    int at = 0;
    // Each element points to a level held by the document, so writing through it changes the
    // document itself. The counter is the zero-based level index that the tests pass to
    // ExpectLevelColours.
    for (const auto& level : *document->SpecialAbility->Levels) {
        level->GradientLeft = test_kit::player_data::Gradient(LevelHex("1100", at), LevelHex("2200", at));
        level->GradientRight = test_kit::player_data::Gradient(LevelHex("3300", at), LevelHex("4400", at));
        level->ColorBorder = LevelHex("5500", at);
        ++at;
    }
    return document;
}

// Builds plates by hand in place of a loaded scene. Tests call Setup on a plate, read the result
// with Draw and trigger its action with Press or a pointer tap.
class PlayerAbilitiesTest : public shell::popups::PopupViewTest {
public:
    // The details popup is the one scene named here, as it is the one a plate's button is expected
    // to open.
    PlayerAbilitiesTest() : PopupViewTest({SceneType::PLAYER_DETAILS}) {}

    // The level names follow the level index: 0 is "Common", 1 "Rare" and 2 "Epic". The skill is
    // given in lower case while the tests expect "Work Rate", so the capitals must be added on the
    // way to the plate.
    containers::PlayerConfigs configs{test_kit::player_data::TranslationMap(
                                          {{"ability/strike/name", "Strike"},
                                           {"team/player/skill/work_rate", "work rate"},
                                           {"ability/both/name", "Both feet"},
                                           {"ability/level/0", "Common"},
                                           {"ability/level/1", "Rare"},
                                           {"ability/level/2", "Epic"}}),
                                      HexLevelDocument()};
    // Stands in for the image source, records each request and delivers a picture when a test
    // calls Reply. It takes the engine from the base class, which is constructed before this
    // member.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> images{
        engine.Engine()};
    test_kit::engine::Pointer pointer{engine};

    // The label gets a 200 by 20 area and no wrapping, so the draw list can be compared with the
    // expected text as one line.
    engine::TextLabel& Text(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        test_kit::engine::PlaceAt(object, {0, 0, 200, 20});
        engine::TextLabel& text = *object.AddComponent<engine::TextLabel>();
        text.SetWrapping(false);
        return text;
    }

    // The level is a zero-based index. The slot number matters when the button opens the details,
    // because it is handed to the popup as the ability index.
    containers::SpecialAbilityDataContainer Claimed(AbilityType type, const char* id, std::uint32_t level,
                                                    std::int32_t slot = 0) const {
        return containers::SpecialAbilityDataContainer(configs, *test_kit::player_data::ClaimedSlot(type, id, level),
                                                       60, slot);
    }
    // Shares the value 60 with Claimed. That value decides the state: a requirement of 50 is met
    // and gives a claimable slot, while 70 is not and gives a locked one.
    containers::SpecialAbilityDataContainer Unclaimed(std::uint32_t required) const {
        return containers::SpecialAbilityDataContainer(configs, *test_kit::player_data::UnclaimedSlot(required), 60,
                                                       1);
    }

    // A plate with every part, its button a rounded button over the plate.
    PlayerSpecialAbilityObject& Plate(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        // All plates start on the same 200 by 100 area, so a test that shows two at once has to
        // move one of them.
        test_kit::engine::PlaceAt(object, {0, 0, 200, 100});
        auto& plate = *object.AddComponent<PlayerSpecialAbilityObject>();
        plate.backplateImage = Image(object, "Backplate");
        plate.dropShadowImage = Image(object, "Shadow");
        plate.accentImage = Image(object, "Accent");
        plate.specialAbilityImage = Image(object, "Icon");
        // Each gradient sits on its own image object, so the two halves can be coloured and read
        // back separately.
        plate.leftHalfGradient = Image(object, "Left").Object().AddComponent<GradientEffect>();
        plate.rightHalfGradient = Image(object, "Right").Object().AddComponent<GradientEffect>();
        plate.specialAbilityText = Text(object, "Text");
        // Draw reports these containers by object name, so the names here must match the container
        // strings in the tests.
        plate.assignableContainer = &object.CreateChild("Assignable");
        plate.lockedContainer = &object.CreateChild("Locked");
        plate.assignedContainer = &object.CreateChild("Assigned");
        plate.upgradeContainer = &object.CreateChild("Upgrade");
        plate.claimContainer = &object.CreateChild("Claim");
        // The bar is a child of the plate and not of the "Assigned" container, so hiding that
        // container does not hide it and its active flag has to be checked separately.
        SceneObject& bar = object.CreateChild("LevelBar");
        auto& levelBar = *bar.AddComponent<toolkit::progress::ProgressBarSegmentedOld>();
        levelBar.slider = bar.AddComponent<engine::Slider>();
        // Three is the number of levels in the document. The bar counts from one, so the last
        // level, index 2, has to reach 3.
        levelBar.SetMaxValue(3);
        plate.specialAbilityLevelBar = levelBar;
        // The name "Button" is part of the paths that the pointer taps, such as
        // "Canvas/Slot/Button".
        auto* button = toolkit::buttons::BuildGenericRoundedButton(object, "Button", "");
        // Gives the button an area of its own for those taps to land on.
        engine::LayoutRect::On(button->Object()).SetSizeDelta({100.0F, 40.0F});
        plate.specialAbilityButton = *button;
        // From here on each state gets its own set of colours, so the tests can tell from the
        // drawn colours which set Setup or SetDisabled picked.
        plate.claimBackplateColor = kClaim.backplate;
        plate.claimLeftHalfColor = kClaim.left;
        plate.claimRightHalfColor = kClaim.right;
        plate.claimDropShadowColor = kClaim.shadow;
        plate.assignableBackplateColor = kAssignable.backplate;
        plate.assignableLeftHalfColor = kAssignable.left;
        plate.assignableRightHalfColor = kAssignable.right;
        plate.assignableDropShadowColor = kAssignable.shadow;
        plate.lockedBackplateColor = kLocked.backplate;
        plate.lockedLeftHalfColor = kLocked.left;
        plate.lockedRightHalfColor = kLocked.right;
        plate.lockedDropShadowColor = kLocked.shadow;
        plate.disabledBackplateColor = kDisabled.backplate;
        plate.disabledLeftHalfColor = kDisabled.left;
        plate.disabledRightHalfColor = kDisabled.right;
        plate.disabledDropShadowColor = kDisabled.shadow;
        return plate;
    }

    // What one plate drew.
    struct Drawn {
        std::string container;  // the one state container shown ("" for none, "+" joined for more)
        std::string text;
        Color left1, left2, right1, right2;
        // An empty optional never equals a colour, so an image without a colour in the draw list
        // fails the comparison instead of passing by accident.
        std::optional<Color> backplate, shadow, accent;
        bool levelBar = false;
        // Read from the slider even while the bar is hidden, so it means something just when
        // levelBar is true.
        float level = 0;
        bool upgrade = false;
    };
    // Runs one frame first, so the draw list reflects the latest setup. Texts and image colours
    // come from that list, while gradients, containers and the level are read from the components.
    Drawn Draw(const PlayerSpecialAbilityObject& plate) {
        engine.Frame();
        const auto& list = engine.LastDrawList();
        Drawn drawn;
        // Goes through all four containers instead of stopping at the first active one. A plate
        // that left an old state visible then reads, for example, "Locked+Claim" and matches no
        // expected name.
        for (const auto* container : {&plate.assignableContainer, &plate.lockedContainer, &plate.assignedContainer,
                                      &plate.claimContainer}) {
            if (!(*container)->IsActiveSelf()) continue;
            if (!drawn.container.empty()) drawn.container += "+";
            drawn.container += (*container)->Name();
        }
        drawn.text = test_kit::engine::TextOf(list, plate.specialAbilityText->Object());
        drawn.left1 = plate.leftHalfGradient->Color1();
        drawn.left2 = plate.leftHalfGradient->Color2();
        drawn.right1 = plate.rightHalfGradient->Color1();
        drawn.right2 = plate.rightHalfGradient->Color2();
        drawn.backplate = test_kit::engine::ColorOf(list, plate.backplateImage->Object());
        drawn.shadow = test_kit::engine::ColorOf(list, plate.dropShadowImage->Object());
        drawn.accent = test_kit::engine::ColorOf(list, plate.accentImage->Object());
        drawn.levelBar = plate.specialAbilityLevelBar->Object().IsActiveSelf();
        drawn.level = plate.specialAbilityLevelBar->slider->Value();
        drawn.upgrade = plate.upgradeContainer->IsActiveSelf();
        return drawn;
    }

    // Raises the plate's button as a click would, then lets transitions end.
    void Press(const PlayerSpecialAbilityObject& plate) {
        // Raises the callback directly, without hit testing, so this works wherever the plate
        // lies. Tests that care about the click itself use the pointer.
        plate.specialAbilityButton->buttonCallback.Raise();
        Settle();
    }
};

// In these states both ends of a gradient have the same colour, which makes each half flat. The
// accent has no colour of its own and takes that of the right half.
void ExpectSolid(const PlayerAbilitiesTest::Drawn& drawn, const Solid& solid, const std::string& name) {
    EXPECT_EQ(drawn.left1, solid.left) << name;
    EXPECT_EQ(drawn.left2, solid.left) << name;
    EXPECT_EQ(drawn.right1, solid.right) << name;
    EXPECT_EQ(drawn.right2, solid.right) << name;
    EXPECT_EQ(drawn.backplate, solid.backplate) << name;
    EXPECT_EQ(drawn.shadow, solid.shadow) << name;
    EXPECT_EQ(drawn.accent, solid.right) << name;
}

// An assigned plate takes its colours from the level. For level 1 the left half runs from 110010
// to 220010 and the backplate takes the border, 550010. Shadow and accent both take the end colour
// of the left half.
void ExpectLevelColours(const PlayerAbilitiesTest::Drawn& drawn, int level, const std::string& name) {
    EXPECT_EQ(drawn.left1, Hex(LevelHex("1100", level))) << name;
    EXPECT_EQ(drawn.left2, Hex(LevelHex("2200", level))) << name;
    EXPECT_EQ(drawn.right1, Hex(LevelHex("3300", level))) << name;
    EXPECT_EQ(drawn.right2, Hex(LevelHex("4400", level))) << name;
    EXPECT_EQ(drawn.backplate, Hex(LevelHex("5500", level))) << name;
    EXPECT_EQ(drawn.shadow, Hex(LevelHex("2200", level))) << name;
    EXPECT_EQ(drawn.accent, Hex(LevelHex("2200", level))) << name;
}

TEST_F(PlayerAbilitiesTest, EachSlotShowsItsStateColoursLevelAndAction) {
    // One slot with its expected plate. The rows below fill the fields by position, so a new field
    // needs a value in each row.
    struct Row {
        const char* name;
        // A function of the fixture, because building a slot needs the fixture's configs.
        std::function<containers::SpecialAbilityDataContainer(const PlayerAbilitiesTest&)> slot;
        bool showUpgrade;
        const char* container;
        const char* text;
        const Solid* solid;  // null: the level's gradients
        int colourLevel;
        bool levelBar;
        // Compared just for rows that show the bar; the other rows carry 0 as a filler.
        float level;
        bool upgrade;
        int claims;        // claim callbacks after a press
        bool opensDetails;
    };
    // With the slot value 60, the requirement 50 is claimable and 70 is locked. "strike" at index
    // 1 fills the bar to 2 and has a level above it, hence the mark. "boost" at index 2 fills it
    // to 3 and has none.
    const Row rows[] = {
        {"claimable", [](const auto& t) { return t.Unclaimed(50); }, true, "Claim", "", &kClaim, 0, false, 0, false, 1,
         false},
        {"locked", [](const auto& t) { return t.Unclaimed(70); }, true, "Locked", "Unlocks at 70", &kLocked, 0, false,
         0, false, 0, false},
        {"assignable", [](const auto& t) { return t.Claimed(AbilityType::EMPTY_SLOT, "", 0); }, true, "Assignable",
         "Assign", &kAssignable, 0, false, 0, false, 0, true},
        {"assigned with an upgrade mark", [](const auto& t) { return t.Claimed(AbilityType::MATCH_ABILITY, "strike", 1); },
         true, "Assigned", "Strike", nullptr, 1, true, 2, true, 0, true},
        {"assigned without asking for the mark",
         [](const auto& t) { return t.Claimed(AbilityType::MATCH_ABILITY, "strike", 1); }, false, "Assigned", "Strike",
         nullptr, 1, true, 2, false, 0, true},
        {"one level: no bar, no mark", [](const auto& t) { return t.Claimed(AbilityType::AMBIDEXTROUS, "both", 0); },
         true, "Assigned", "Both feet", nullptr, 0, false, 0, false, 0, true},
        {"the last level: no mark", [](const auto& t) { return t.Claimed(AbilityType::SKILL_BONUS, "boost", 2); }, true,
         "Assigned", "Work Rate", nullptr, 2, true, 3, false, 0, true},
    };
    for (const Row& row : rows) {
        PlayerSpecialAbilityObject& plate = Plate(root, row.name);
        // Whatever the plate showed before is replaced.
        plate.upgradeContainer->SetActive(true);
        plate.specialAbilityLevelBar->Object().SetActive(true);
        plate.specialAbilityText->SetText("earlier");
        int claims = 0;
        // The callback refers to this row's counter, so the plate's button must not be pressed
        // once the row has ended.
        plate.Setup(true, row.slot(*this), "p-7", row.showUpgrade, [&claims] { ++claims; });
        // Read before the press, because the press may put a popup over the plate.
        const Drawn drawn = Draw(plate);
        EXPECT_EQ(drawn.container, row.container) << row.name;
        EXPECT_EQ(drawn.text, row.text) << row.name;
        if (row.solid != nullptr) {
            ExpectSolid(drawn, *row.solid, row.name);
        } else {
            ExpectLevelColours(drawn, row.colourLevel, row.name);
        }
        EXPECT_EQ(drawn.upgrade, row.upgrade) << row.name;
        EXPECT_EQ(drawn.levelBar, row.levelBar) << row.name;
        // A hidden bar may hold any value, so its level is not compared.
        if (row.levelBar) {
            EXPECT_FLOAT_EQ(drawn.level, row.level) << row.name;
        }

        Press(plate);
        EXPECT_EQ(claims, row.claims) << row.name;
        // "HOME" on top means that the press opened nothing, as expected for claimable and locked
        // slots.
        EXPECT_EQ(Stack().back(), row.opensDetails ? "PLAYER_DETAILS" : "HOME") << row.name;
        if (row.opensDetails) {
            // Brings the stack back to "HOME"; otherwise the next row would find this popup still
            // on top.
            transitions.CloseAllPopups();
            Settle();
        }
        // The next plate is placed on the same area, so this one is hidden to keep it out of the
        // following frames.
        plate.Object().SetActive(false);
    }
}

TEST_F(PlayerAbilitiesTest, AnAssignedSlotShowsTheAbilitysIconAndItsButtonOpensTheDetailsOnTheSlot) {
    PlayerSpecialAbilityObject& plate = Plate(root, "Slot");
    // Slot 2 differs from the helper's default of 0, so the index checked at the end must really
    // come from the slot.
    plate.Setup(true, Claimed(AbilityType::MATCH_ABILITY, "strike", 0, 2), "p-7", false, nullptr);
    ASSERT_EQ(images->requests.size(), 1U);
    EXPECT_EQ(images->requests[0].path, "abilities/strike.png");
    EXPECT_EQ(images->requests[0].priority, 0);
    // Answers the first request. The frame after it is needed for the picture to reach the draw
    // list.
    images->Reply(0);
    engine.Frame();
    const auto entries = test_kit::engine::EntriesOf(engine.LastDrawList(), plate.specialAbilityImage->Object());
    // Stops the test here if nothing was drawn, since front() on an empty list is undefined.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front()->spriteName, "picture:abilities/strike.png");

    // A real tap on the object path, so this also covers the button's area and hit testing, which
    // Press skips.
    pointer.Tap("Canvas/Slot/Button");
    Settle();
    ASSERT_EQ(Stack(), (Texts{"HOME", "PLAYER_DETAILS"}));
    const auto& context = transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), "p-7");
    // The window and the index start from known values. Minus one is not a slot, so a lookup that
    // leaves its output untouched fails the comparison.
    PlayerDetailsWindow window{};
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
    EXPECT_EQ(window, PlayerDetailsWindow::SPECIAL_ABILITY_DETAILS);
    int index = -1;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), index));
    EXPECT_EQ(index, 2);
}

TEST_F(PlayerAbilitiesTest, AnotherPlayersSlotKeepsItsLookButItsButtonDoesNothing) {
    PlayerSpecialAbilityObject& mine = Plate(root, "Mine");
    PlayerSpecialAbilityObject& theirs = Plate(root, "Theirs");
    // Moves the second plate past the 100 units the first one takes up, so a tap on its button
    // cannot land on the other plate.
    test_kit::engine::PlaceAt(theirs.Object(), {0, 200, 200, 100});
    // The two slots cover both actions a player's own plate can have: the assigned one opens the
    // details and the one requiring 50 claims.
    for (const auto& slot : {Claimed(AbilityType::MATCH_ABILITY, "strike", 1), Unclaimed(50)}) {
        // Both plates share the counter, so it stays 0 as long as neither callback runs.
        int claims = 0;
        mine.Setup(true, slot, "p-7", true, [&claims] { ++claims; });
        theirs.Setup(false, slot, "p-8", true, [&claims] { ++claims; });
        const Drawn own = Draw(mine);
        const Drawn other = Draw(theirs);
        EXPECT_EQ(other.container, own.container);
        EXPECT_EQ(other.text, own.text);
        EXPECT_EQ(other.left2, own.left2);
        EXPECT_EQ(other.backplate, own.backplate);
        EXPECT_EQ(other.upgrade, own.upgrade);

        pointer.Tap("Canvas/Theirs/Button");
        Settle();
        EXPECT_EQ(Stack(), (Texts{"HOME"})) << own.container;
        EXPECT_EQ(claims, 0) << own.container;
    }
}

TEST_F(PlayerAbilitiesTest, ADisabledSlotIsLockedInTheDisabledColoursWithoutAction) {
    PlayerSpecialAbilityObject& plate = Plate(root, "Slot");
    // Starts from a slot that has a name, an upgrade mark and an action, so SetDisabled has to
    // clear all three.
    plate.Setup(true, Claimed(AbilityType::MATCH_ABILITY, "strike", 1), "p-7", true, nullptr);
    plate.SetDisabled();
    const Drawn drawn = Draw(plate);
    EXPECT_EQ(drawn.container, "Locked");
    EXPECT_EQ(drawn.text, "");
    EXPECT_FALSE(drawn.upgrade);
    ExpectSolid(drawn, kDisabled, "disabled");
    EXPECT_FALSE(plate.specialAbilityButton->Active());
    // An inactive button could still hold a listener, so the count is checked as well.
    EXPECT_EQ(plate.specialAbilityButton->buttonCallback.Count(), 0U);

    // The simple plates have no action either.
    plate.SetupSimpleAssignable();
    // The text stays empty here, whereas an empty claimed slot set up through Setup reads
    // "Assign".
    const Drawn simple = Draw(plate);
    EXPECT_EQ(simple.container, "Assignable");
    EXPECT_EQ(simple.text, "");
    ExpectSolid(simple, kAssignable, "simple assignable");
    EXPECT_EQ(plate.specialAbilityButton->buttonCallback.Count(), 0U);
}

// Adds a header around one plate. Its members are initialised after the base fixture, so the root
// and the configs already exist when the header is built.
class PlayerAbilityHeaderTest : public PlayerAbilitiesTest {
public:
    SceneObject& object = root.CreateChild("Header");
    PlayerAbilityHeaderWidget& header = *object.AddComponent<PlayerAbilityHeaderWidget>();

    PlayerAbilityHeaderTest() {
        header.playerSpecialAbilityObject = Plate(object, "Plate");
        SceneObject& rank = object.CreateChild("Rank");
        // The rank and the amount each have their own visibility group, so the tests can read
        // their opacities separately.
        header.upgradeRankGroup = rank.AddComponent<engine::GroupVisibility>();
        header.upgradeRankValueText = Text(rank, "Value");
        SceneObject& amount = object.CreateChild("Amount");
        header.upgradeAmountGroup = amount.AddComponent<engine::GroupVisibility>();
        header.upgradeAmountHeaderText = Text(amount, "Heading");
        header.upgradeAmountValueText = Text(amount, "Value");
    }

    struct Shown {
        float rankOpacity, amountOpacity;
        std::string heading, rank, amount, plate;
    };
    // Hides the base class's Draw, which takes a plate. The returned values fill Shown by position
    // and must keep its order.
    Shown Draw() {
        engine.Frame();
        const auto& list = engine.LastDrawList();
        return {header.upgradeRankGroup->Opacity(),
                header.upgradeAmountGroup->Opacity(),
                test_kit::engine::TextOf(list, header.upgradeAmountHeaderText->Object()),
                test_kit::engine::TextOf(list, header.upgradeRankValueText->Object()),
                // With sprite tags, which draw as pictures.
                header.upgradeAmountValueText->Text(),
                test_kit::engine::TextOf(list, header.playerSpecialAbilityObject->specialAbilityText->Object())};
    }
    SpecialAbilityUpgradeCardDataContainer Upgrade(CardRarity rarity) const {
        return SpecialAbilityUpgradeCardDataContainer(configs, "card-1", rarity);
    }
};

TEST_F(PlayerAbilityHeaderTest, TheDetailsHeaderNamesTheAmountByKindAndHidesItForAmbidextrous) {
    const struct {
        AbilityType type;
        const char* id;
        float opacity;
        const char* heading;
        const char* plate;
    } cases[] = {
        {AbilityType::MATCH_ABILITY, "strike", 1.0F, "Trigger chance", "Strike"},
        {AbilityType::SKILL_BONUS, "boost", 1.0F, "Skill increase", "Work Rate"},
        {AbilityType::AMBIDEXTROUS, "both", 0.0F, "earlier", "Both feet"},
    };
    // One header serves all cases, so each Setup must also replace what the case before it left
    // behind.
    for (const auto& c : cases) {
        // Puts a known text in place, so a heading left over from the previous case cannot pass as
        // a new one.
        header.upgradeAmountHeaderText->SetText("earlier");
        header.Setup(Claimed(c.type, c.id, 0));
        const Shown shown = Draw();
        EXPECT_EQ(shown.rankOpacity, c.opacity) << c.id;
        EXPECT_EQ(shown.amountOpacity, c.opacity) << c.id;
        // For the ambidextrous ability the group is fully transparent, so whatever text it holds
        // does not matter.
        if (c.opacity > 0.0F) {
            EXPECT_EQ(shown.heading, c.heading) << c.id;
        }
        EXPECT_EQ(shown.plate, c.plate) << c.id;
        EXPECT_TRUE(header.playerSpecialAbilityObject->assignedContainer->IsActiveSelf()) << c.id;
    }
}

TEST_F(PlayerAbilityHeaderTest, AnUpgradePreviewShowsTheCardAndTheChangeItMakes) {
    // From level 0 a RARE card leads to index 2, so "strike" goes from 12 to 50 percent and the
    // rank reads "Epic". A COMMON card leads to index 1, so "boost" goes from 1 to 2 points and
    // the rank reads "Rare".
    const struct {
        const char* name;
        AbilityType type;
        const char* id;
        std::uint32_t level;
        CardRarity rarity;
        const char* rank;
        const char* amount;
    } cases[] = {
        {"match ability", AbilityType::MATCH_ABILITY, "strike", 0, CardRarity::RARE, "Epic", "12% > 50%"},
        {"skill bonus", AbilityType::SKILL_BONUS, "boost", 0, CardRarity::COMMON, "Rare",
         "<sprite name=\"Star overall\"> 1 > <sprite name=\"Star overall\"> 2"},
        {"ambidextrous: the card name, no amount", AbilityType::AMBIDEXTROUS, "both", 0, CardRarity::COMMON, "Rare",
         ""},
        // EPIC leads to index 3, past the three levels: an empty level.
        {"a level beyond the list", AbilityType::MATCH_ABILITY, "strike", 1, CardRarity::EPIC, "", "25% > 0%"},
    };
    for (const auto& c : cases) {
        // The header is reused, so the empty amount of the ambidextrous case also shows that the
        // skill bonus text before it was cleared.
        header.SetupUpgrade(Claimed(c.type, c.id, c.level), Upgrade(c.rarity));
        const Shown shown = Draw();
        EXPECT_EQ(shown.rank, c.rank) << c.name;
        EXPECT_EQ(shown.amount, c.amount) << c.name;
    }

    header.SetupNotUpgradable();
    EXPECT_EQ(Draw().rank, "-");
    EXPECT_EQ(Draw().amount, "-");
}

TEST_F(PlayerAbilityHeaderTest, AnAssignCardShowsItsLevelAndTriggerChanceOnTheAbilitysPlate) {
    // Sets just the type and the identifier. With no level given, the header is expected to show
    // index 0: "Common", 12 percent and the first level's gradient.
    auto ability = std::make_shared<::Message::Services::Player::SpecialAbility>();
    ability->Type = AbilityType::MATCH_ABILITY;
    ability->Identifier = "strike";
    header.SetupAssigned(SpecialAbilityAssignCardDataContainer(configs, "card-2", ability));
    const Shown shown = Draw();
    EXPECT_EQ(shown.plate, "Strike");
    EXPECT_EQ(shown.rank, "Common");
    // An assign card has no earlier level to compare with, so the amount is a single value without
    // the "12% > 50%" form.
    EXPECT_EQ(shown.amount, "12%");
    EXPECT_EQ(header.playerSpecialAbilityObject->leftHalfGradient->Color1(), Hex(LevelHex("1100", 0)));
    EXPECT_EQ(header.playerSpecialAbilityObject->specialAbilityButton->buttonCallback.Count(), 0U);

    // Follows directly on the assigned card, so the switch has to hide the assigned container and
    // replace both texts.
    header.SetupAssignable();
    const Shown assignable = Draw();
    EXPECT_EQ(assignable.rank, "-");
    EXPECT_EQ(assignable.amount, "-");
    EXPECT_TRUE(header.playerSpecialAbilityObject->assignableContainer->IsActiveSelf());
    EXPECT_FALSE(header.playerSpecialAbilityObject->assignedContainer->IsActiveSelf());
}

}  // namespace
}  // namespace game::views::player
