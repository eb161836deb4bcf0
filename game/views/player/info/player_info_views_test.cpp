// A player's personal data as drawn: the player container's texts, bars
// and paging buttons, the one-line info, the details header with a trait or
// the flag (and an academy recruit's), the card background, a foot, the
// recent-ratings entries and the roles bar.
//
// The kit's player document with hex tier colours; the player averages
// 61.6 (the silver tier, 405060 to 708090).

#include "game/views/player/info/player_info_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/stack_layout.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_utilities.h"
#include "network/config/club/academy_values.h"
#include "network/config/values/curves.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/player_records.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::views::player {
namespace {

namespace containers = client_data::player::containers;
using client_data::team::containers::TeamJerseyDataContainer;
using containers::PlayerRatingHistoryEntryDataContainer;
using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::color::ColorUtilities;
using EntryType = PlayerRatingHistoryEntryDataContainer::EntryType;
using Nationality = containers::Nationality;
using TraitType = ::Enum::Services::Player::PlayerTraitType;

// The members are built in the order they are declared, and the order matters: the localization
// manager exists before the canvas and before any view that looks up a term, and the configuration
// document exists before Player and Recruit pass it on. Each test gets a fresh fixture, so a
// callback, a language or a text set by one test doesn't reach the next.
class PlayerInfoTest : public test_kit::engine::EngineTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    // English has all three terms but German only the versus one, which is enough for the language
    // switch at the end of the ratings test. The versus term holds the {[team]} placeholder in
    // both languages, so a test can tell a kept opponent name from a lost one.
    LocalizationManager& terms = *managers.AddComponent<LocalizationManager>(std::vector<shell::localization::TermSource>{
        {engine::SystemLanguage::ENGLISH,
         R"({"team/player/versus": "vs {[team]}", "team/player/not_included": "Not included",
             "team/player/substitute": "Substitute"})"},
        {engine::SystemLanguage::GERMAN, R"({"team/player/versus": "gegen {[team]}"})"}});
    SceneObject& root = scene.CreateObject("Canvas");
    std::shared_ptr<const ::Config::PlayerConfig> document = test_kit::player_data::HexTierPlayerConfig();
    // One kit with plain hex colours serves all the header tests. It names no outside picture, and
    // the header test relies on that when it expects the shirt not to be external.
    TeamJerseyDataContainer jersey{::Enum::Services::Team::JerseyPattern::DEFAULT, "FF0000", "00FF00", "0000FF"};

    // The canvas is in place and one frame has run before a derived fixture initialises its own
    // members, so those can already hang their objects under root.
    PlayerInfoTest() {
        root.AddComponent<engine::Canvas>();
        engine.Frame();
    }

    // Every label gets the same 300 by 20 box, and the children of one parent overlap. That does
    // no harm, because a text is read back by its object and not by its place. Wrapping is off so
    // that the width of the box can't break a text into lines.
    TextLabel& Text(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        test_kit::engine::PlaceAt(object, {0, 0, 300, 20});
        TextLabel& text = *object.AddComponent<TextLabel>();
        text.SetWrapping(false);
        return text;
    }
    engine::Image& Picture(SceneObject& parent, const char* name, Color color = Color{}) {
        return test_kit::engine::AddImage(parent, name, color, {0, 0, 20, 20});
    }
    // This reads the draw list of the last frame, so a change shows up only after another
    // engine.Frame(). Tests that compare Text() instead read the string stored in the label,
    // markup included, and need no frame for it. The handle must be set, as it is dereferenced
    // unchecked.
    std::string Drawn(const engine::Handle<TextLabel>& text) const {
        return test_kit::engine::TextOf(engine.LastDrawList(), text->Object());
    }

    // Each call builds a new record, so a test may change one field without touching another
    // player. The defaults are picked to show rounding: 72.6 and 181.4 become 73 kg and 181 cm,
    // while the skill average of 61.6 is shown as 61. MATCH_PERFORMANCE is the one trait added
    // here, and asking for another type is how the header tests reach the flag.
    std::shared_ptr<::Message::Services::Player::PlayerResponse> Record(double weight = 72.6, double height = 181.4) {
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", Nationality::SCOTLAND);
        test_kit::player_data::GiveSkills(*record, 61.6);
        record->Records = ::Message::Services::Player::PlayerRecords::Create();
        record->Weight = weight;
        record->Height = height;
        record->Age = 24;
        record->JerseyNumber = 9;
        record->Energy = 0.8;
        record->Morale = 0.6;
        auto trait = std::make_shared<::Message::Services::Player::PlayerTraitLevel>();
        trait->TraitType = TraitType::MATCH_PERFORMANCE;
        trait->TraitLevel = 1;
        record->PlayerTraits->push_back(std::move(trait));
        return record;
    }
    // The translation for the trait name comes in here, which is where the "Big games" expected by
    // the header test has its source. The container takes the shared document, so the tier colours
    // are the same for each player made this way.
    containers::PlayerDataContainer Player(const std::shared_ptr<::Message::Services::Player::PlayerResponse>& record) {
        return containers::PlayerDataContainer(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({{"trait/1/name", "Big games"}}), document,
                                               test_kit::player_data::FortnightLeague()),
            record, 0.5F, false, {});
    }
    // The recruit differs from the player of Record in just what the header should repaint: 85 in
    // place of 61.6 gives another tier, and the goalkeeper position gives another positions text.
    // With equal values the recruit test couldn't tell a repainted part from one left alone.
    client_data::facilities::AcademyRecruitDataContainer Recruit() {
        auto record = test_kit::player_data::Player("r1", "me", "Rob", "Roe", Nationality::ENGLAND);
        test_kit::player_data::GiveSkills(*record, 85.0);
        record->MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::GOALKEEPER;
        record->AcademyRecruitResponse = std::make_shared<::Message::Services::Player::AcademyRecruitDataResponse>();
        auto club = test_kit::player_data::ClubWithFacilityValues();
        // The cost curve gets an empty list of segments, not a null one, and it has to be put into
        // the club before ClubDocument is made from it. No test here looks at a cost.
        auto cost = std::make_shared<::Config::ConfigSegmentedLinear>();
        cost->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>();
        club->AcademyFacility->CoinCostByAnalysedSkills = std::move(cost);
        return client_data::facilities::AcademyRecruitDataContainer({document, test_kit::player_data::ClubDocument(club)},
                                                                    record, nullptr, std::nullopt);
    }
};

// One view is set up three times in a row, so the second and third rows also show that a new
// player replaces the texts of the one before.
TEST_F(PlayerInfoTest, ThePlayerContainerShowsNamesSkillFlagBodyAgeBarsAndPositions) {
    SceneObject& object = root.CreateChild("Player");
    auto& view = *object.AddComponent<PlayerContainer>();
    view.fullNameText = Text(object, "Full");
    view.firstNameText = Text(object, "First");
    view.lastNameText = Text(object, "Last");
    view.averageSkillValueText = Text(object, "Skill");
    view.nationalityText = Text(object, "Flag");
    view.weightText = Text(object, "Weight");
    view.heightText = Text(object, "Height");
    view.ageText = Text(object, "Age");
    view.playingPositionText = Text(object, "Positions");
    view.energyBarSlider = object.CreateChild("Energy").AddComponent<engine::Slider>();
    view.moraleBarSlider = object.CreateChild("Morale").AddComponent<engine::Slider>();
    // The range of both bars is widened before the first setup. The expected bar values are then
    // read from the player container itself, so this test checks that they are passed on, not how
    // they are scaled.
    view.energyBarSlider->SetMaxValue(100.0F);
    view.moraleBarSlider->SetMaxValue(100.0F);

    // The second row holds the halves: 72.5 must give 73 and 180.5 must give 181. Rounding halves
    // to the even number would give 72 and 180, and cutting off the fraction would too. The third
    // row has one value going down, 70.4 to 70, and one going up, 179.6 to 180.
    const struct {
        double weight, height;
        const char* weightText;
        const char* heightText;
    } cases[] = {
        {72.6, 181.4, "73 kg", "181 cm"},
        {72.5, 180.5, "73 kg", "181 cm"},
        {70.4, 179.6, "70 kg", "180 cm"},
    };
    for (const auto& c : cases) {
        const containers::PlayerDataContainer player = Player(Record(c.weight, c.height));
        view.SetupPlayer(player);
        engine.Frame();
        EXPECT_EQ(Drawn(view.weightText), c.weightText) << c.weight;
        EXPECT_EQ(Drawn(view.heightText), c.heightText) << c.height;
        EXPECT_EQ(Drawn(view.fullNameText), "Ann Lee");
        EXPECT_EQ(Drawn(view.firstNameText), "Ann");
        EXPECT_EQ(Drawn(view.lastNameText), "Lee");
        EXPECT_EQ(Drawn(view.ageText), "24");
        // The stored text is compared because it carries a sprite tag. The average of 61.6 loses
        // its fraction here and isn't rounded to 62, unlike weight and height.
        EXPECT_EQ(view.averageSkillValueText->Text(), "<sprite name=\"Star overall\"> 61");
        EXPECT_EQ(view.nationalityText->Text(), StringUtilities::NationalitySpriteString(Nationality::SCOTLAND));
        EXPECT_EQ(view.playingPositionText->Text(), StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
        // The line above compares with the same helper the view is expected to use, so two empty
        // strings would pass it. This one rules that out.
        EXPECT_FALSE(view.playingPositionText->Text().empty());
        EXPECT_FLOAT_EQ(view.energyBarSlider->Value(), static_cast<float>(player.Energy()));
        EXPECT_FLOAT_EQ(view.moraleBarSlider->Value(), static_cast<float>(player.Morale()));
    }
}

// Each button gets two callbacks, and the click event is raised directly, without pointer input.
// If the second were added to the first, the list would hold four entries; if the buttons were
// mixed up, the order would be reversed.
TEST_F(PlayerInfoTest, TheNextAndPreviousCallbacksAreReplacedNotAdded) {
    SceneObject& object = root.CreateChild("Player");
    auto& view = *object.AddComponent<PlayerContainer>();
    view.nextButton = object.CreateChild("Next").AddComponent<engine::Button>();
    view.previousButton = object.CreateChild("Previous").AddComponent<engine::Button>();
    std::vector<std::string> ran;
    view.SetNextButtonCallback([&ran] { ran.push_back("next 1"); });
    view.SetNextButtonCallback([&ran] { ran.push_back("next 2"); });
    view.SetPreviousButtonCallback([&ran] { ran.push_back("previous 1"); });
    view.SetPreviousButtonCallback([&ran] { ran.push_back("previous 2"); });
    view.nextButton->OnClick().Raise();
    view.previousButton->OnClick().Raise();
    EXPECT_EQ(ran, (std::vector<std::string>{"next 2", "previous 2"}));

    // The buttons are hidden through the active flag of their own objects, which is why
    // IsActiveSelf is read. Switching back on afterwards shows that the call works both ways.
    view.EnablePlayerListButtons(false);
    EXPECT_FALSE(view.nextButton->Object().IsActiveSelf());
    EXPECT_FALSE(view.previousButton->Object().IsActiveSelf());
    view.EnablePlayerListButtons(true);
    EXPECT_TRUE(view.nextButton->Object().IsActiveSelf());
    EXPECT_TRUE(view.previousButton->Object().IsActiveSelf());
}

TEST_F(PlayerInfoTest, TheInfoLineShowsFlagNumberNamePositionsAndAge) {
    SceneObject& object = root.CreateChild("Info");
    auto& view = *object.AddComponent<PlayerInfoContainer>();
    view.playerNationalityText = Text(object, "Flag");
    view.playerJerseyNumberText = Text(object, "Number");
    view.playerNameText = Text(object, "Name");
    view.playerPositionText = Text(object, "Positions");
    // No age text in this variant.
    const containers::PlayerDataContainer player = Player(Record());
    // The age label is still an empty handle at this point, so the call also checks that a part
    // left out is skipped while the other four are filled.
    view.UpdateInfo(player);
    engine.Frame();
    // The flag is sprite markup and is compared as stored, while the three texts after it are
    // compared as drawn.
    EXPECT_EQ(view.playerNationalityText->Text(), StringUtilities::NationalitySpriteString(Nationality::SCOTLAND));
    EXPECT_EQ(Drawn(view.playerJerseyNumberText), "9");
    EXPECT_EQ(Drawn(view.playerNameText), "Ann Lee");
    EXPECT_EQ(Drawn(view.playerPositionText), StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
}

// Adds a header with every part wired up, so that a test can see which parts a given Setup touches
// and which it leaves alone. The object is declared before the header because the header is a
// component on it.
class PlayerDetailsHeaderTest : public PlayerInfoTest {
public:
    SceneObject& object = root.CreateChild("Header");
    PlayerDetailsHeaderWidget& header = *object.AddComponent<PlayerDetailsHeaderWidget>();

    PlayerDetailsHeaderTest() {
        header.accentImage = Picture(object, "Accent");
        header.nationalityText = Text(object, "Flag");
        // The trait and the flag sit on separate objects, since the header shows one in place of
        // the other by switching whole objects on and off.
        SceneObject& traitObject = object.CreateChild("Trait");
        auto& trait = *traitObject.AddComponent<PlayerTrait>();
        trait.traitNameText = Text(traitObject, "Name");
        trait.traitValueText = Text(traitObject, "Value");
        header.playerTrait = trait;
        header.playingPositionsText = Text(object, "Positions");
        SceneObject& shirtObject = object.CreateChild("Shirt");
        // The shirt has an image for the kit and one for an outside picture, so either way of
        // drawing it would find its part.
        auto& shirt = *shirtObject.AddComponent<team::TeamJersey>();
        shirt.kitImage = Picture(shirtObject, "Kit");
        shirt.externalImage = Picture(shirtObject, "External");
        header.jersey = shirt;
        SceneObject& boxObject = object.CreateChild("Skill");
        auto& box = *boxObject.AddComponent<SkillContainer>();
        box.averageSkillIconText = Text(boxObject, "Icon");
        box.averageSkillText = Text(boxObject, "Number");
        header.skill = box;
    }
    bool TraitShown() const { return header.playerTrait->Object().IsActiveSelf(); }
    bool FlagShown() const { return header.nationalityText->Object().IsActiveSelf(); }
};

// Covers three ways into Setup: a trait the player has, a trait he lacks, and no trait at all. The
// last two must end in the same picture. The accent is expected in 708090, the second of the two
// silver tier colours, not in 405060.
TEST_F(PlayerDetailsHeaderTest, TheHeaderShowsTheAskedTraitOrElseTheFlag) {
    const containers::PlayerDataContainer player = Player(Record());
    const std::string flag = StringUtilities::NationalitySpriteString(Nationality::SCOTLAND);

    header.Setup(player, jersey, TraitType::MATCH_PERFORMANCE);
    engine.Frame();
    EXPECT_TRUE(TraitShown());
    EXPECT_FALSE(FlagShown());
    EXPECT_EQ(Drawn(header.playerTrait->traitNameText), "Big games");
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), header.accentImage->Object()),
              ColorUtilities::HexToColor("708090"));
    EXPECT_EQ(Drawn(header.skill->averageSkillText), "61");
    EXPECT_EQ(Drawn(header.playingPositionsText), StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
    EXPECT_FALSE(header.jersey->isExternal());

    // INJURY traits are never shown, so the player holds none.
    const struct {
        const char* name;
        bool askTrait;
    } cases[] = {{"a trait the player lacks", true}, {"no trait asked", false}};
    for (const auto& c : cases) {
        // Every round starts from the opposite of what is expected: trait visible, flag hidden and
        // an old text in the flag. Without this the second round would pass on what the first one
        // left behind, even if Setup did nothing.
        header.nationalityText->SetText("earlier");
        header.playerTrait->Object().SetActive(true);
        header.nationalityText->Object().SetActive(false);
        if (c.askTrait) {
            header.Setup(player, jersey, TraitType::INJURY);
        } else {
            header.Setup(player, jersey);
        }
        engine.Frame();
        EXPECT_FALSE(TraitShown()) << c.name;
        EXPECT_TRUE(FlagShown()) << c.name;
        EXPECT_EQ(header.nationalityText->Text(), flag) << c.name;
    }
}

// The player is set up first to give the header a known state, then the recruit is put over it. A
// skill box that followed the recruit would no longer read 61, as his skills are set to 85.
TEST_F(PlayerDetailsHeaderTest, AnAcademyRecruitKeepsTheTraitFlagAndSkillBoxShownBefore) {
    const containers::PlayerDataContainer player = Player(Record());
    header.Setup(player, jersey, TraitType::MATCH_PERFORMANCE);
    const client_data::facilities::AcademyRecruitDataContainer recruit = Recruit();
    header.Setup(recruit, jersey);
    engine.Frame();
    EXPECT_TRUE(TraitShown());
    EXPECT_FALSE(FlagShown());
    EXPECT_EQ(Drawn(header.skill->averageSkillText), "61");
    // The recruit's own gold tier and positions.
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), header.accentImage->Object()),
              ColorUtilities::HexToColor("203040"));
    EXPECT_EQ(Drawn(header.playingPositionsText), StringUtilities::PlayingPositionsToShortString(recruit.PlayingPositions()));
    // Guards the line above: if both had the same positions text, a header that never repainted it
    // would pass.
    EXPECT_NE(header.playingPositionsText->Text(), StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
}

// Both rows use the same skills, so the gradient must stay 405060 to 708090 whichever background
// is shown. The second row sets an identifier and no picture, so the identifier alone has to
// decide.
TEST_F(PlayerInfoTest, TheBackgroundTakesTheTierGradientAndShowsTheOutsideOneForAnOutsidePlayer) {
    SceneObject& object = root.CreateChild("Background");
    auto& background = *object.AddComponent<PlayerBackground>();
    background.defaultBackground = &object.CreateChild("Default");
    background.NFTBackground = &object.CreateChild("Outside");
    background.originHeroBackground = &object.CreateChild("Hero");
    // Two gradients are used so that a view painting just the first entry of its list would fail.
    for (const char* name : {"Gradient 1", "Gradient 2"}) {
        background.skillColoredGradients.emplace_back(
            *Picture(object, name, Color{1, 1, 1, 1}).Object().AddComponent<toolkit::gradient::GradientEffect>());
    }
    const struct {
        const char* name;
        const char* externalId;
        bool outside;
    } cases[] = {{"own player", "", false}, {"outside identifier, no outside picture", "nft-1", true}};
    for (const auto& c : cases) {
        auto record = Record();
        record->ExternalId = c.externalId;
        // The hero background is switched on again before each row. Otherwise it would be hidden
        // from the first row on, and the second would prove nothing.
        background.originHeroBackground->SetActive(true);
        background.ApplyPlayer(Player(record));
        EXPECT_EQ(background.defaultBackground->IsActiveSelf(), !c.outside) << c.name;
        EXPECT_EQ(background.NFTBackground->IsActiveSelf(), c.outside) << c.name;
        EXPECT_FALSE(background.originHeroBackground->IsActiveSelf()) << c.name;
        for (const auto& gradient : background.skillColoredGradients) {
            EXPECT_EQ(gradient->Color1(), ColorUtilities::HexToColor("405060")) << c.name;
            EXPECT_EQ(gradient->Color2(), ColorUtilities::HexToColor("708090")) << c.name;
        }
    }
}

// The three colour channels differ from each other, so a change to any of them would show. An
// alpha of 0.25 in place of the default 0.3 proves that the field is read. Switching to used
// afterwards must bring back full opacity, not a value built on the faded one.
TEST_F(PlayerInfoTest, AFootUnusedIsFadedToItsAlphaAndKeepsItsColour) {
    SceneObject& object = root.CreateChild("Foot");
    auto& foot = *object.AddComponent<PlayerFootingFoot>();
    foot.footImage = Picture(object, "Image", Color{0.2F, 0.4F, 0.6F, 1.0F});
    foot.toggledAlpha = 0.25F;
    foot.ToggleFoot(false);
    engine.Frame();
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), foot.footImage->Object()),
              (Color{0.2F, 0.4F, 0.6F, 0.25F}));
    foot.ToggleFoot(true);
    engine.Frame();
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), foot.footImage->Object()),
              (Color{0.2F, 0.4F, 0.6F, 1.0F}));
}

TEST_F(PlayerInfoTest, ARatingEntryShowsItsTypeOnItsColourAgainstTheOpponent) {
    SceneObject& object = root.CreateChild("Entry");
    auto& entry = *object.AddComponent<PlayerRecentRatingsEntry>();
    entry.backgroundImage = Picture(object, "Background");
    auto& versus = *object.CreateChild("Versus").AddComponent<shell::localization::LocalizedTermText>();
    // The term is set on the text component and the entry supplies just the name for its
    // placeholder.
    versus.term = "team/player/versus";
    versus.label = Text(versus.Object(), "Label");
    entry.versusLocalize = versus;
    entry.ratingText = Text(object, "Rating");

    // The order of the rows matters. The fourth has a type the view doesn't expect, so it must
    // still read 7.3 from the row before and not 9.0. The rating 7.25 lies exactly halfway and
    // must go up to 7.3, and 6.0 keeps its decimal. Every row has its own colour, so a background
    // left from an earlier row would be noticed, even where the rating text stays.
    const struct {
        EntryType type;
        float rating;
        const char* opponent;
        const char* color;
        const char* text;
    } cases[] = {
        {EntryType::NOT_PARTICIPATING, 0.0F, "Rovers", "AA0000", "Not included"},
        {EntryType::BENCHED, 0.0F, "United", "00AA00", "Substitute"},
        {EntryType::RATED, 7.25F, "City", "0000AA", "7.3"},
        {static_cast<EntryType>(7), 9.0F, "Albion", "AAAA00", "7.3"},
        {EntryType::RATED, 6.0F, "", "00AAAA", "6.0"},
    };
    for (const auto& c : cases) {
        entry.SetEntry(PlayerRatingHistoryEntryDataContainer(c.type, c.rating, c.opponent, std::string(c.color)));
        engine.Frame();
        EXPECT_EQ(Drawn(entry.ratingText), c.text) << c.opponent;
        // With an empty opponent the drawn text is expected to be "vs" alone, without the space
        // that stands before the placeholder in the term.
        EXPECT_EQ(Drawn(versus.label), std::string(*c.opponent != '\0' ? "vs " : "vs") +
                                           (*c.opponent != '\0' ? c.opponent : ""))
            << c.opponent;
        EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), entry.backgroundImage->Object()),
                  ColorUtilities::HexToColor(c.color))
            << c.opponent;
    }

    // The name stays in the text when it is localised anew.
    entry.SetEntry(PlayerRatingHistoryEntryDataContainer(EntryType::RATED, 8.0F, "Rovers", std::nullopt));
    // Only the language changes here; SetEntry isn't called again. "gegen Rovers" can therefore
    // come out only if the name was kept apart from the finished English text.
    terms.SetCurrentLanguage(engine::SystemLanguage::GERMAN);
    engine.Frame();
    EXPECT_EQ(Drawn(versus.label), "gegen Rovers");
}

// The ratios add up to 5 and the bar is 200 wide, so 3, 1, 1 and 0 give 120, 40, 40 and 0. They
// don't have to add up to 1.
TEST_F(PlayerInfoTest, TheRolesBarSharesItsWidthByTheRatios) {
    SceneObject& object = root.CreateChild("Roles");
    test_kit::engine::PlaceAt(object, {0, 0, 200, 10});
    // The stack on the bar's own object turns the layout sizes of its children into widths, so the
    // shares can be seen only after a frame.
    object.AddComponent<engine::HorizontalStack>();
    auto& bar = *object.AddComponent<PlayerRolesBar>();
    std::vector<engine::Image*> segments;
    // The loop goes over the addresses of the handles, so that each can be filled in place. The
    // images are collected in the same order, which is the order of the expected widths.
    for (auto* segment : {&bar.attackerSegment, &bar.midfielderSegment, &bar.defenderSegment, &bar.goalkeeperSegment}) {
        engine::Image& image = Picture(object, "Segment", Color{1, 1, 1, 1});
        *segment = image.Object().AddComponent<engine::LayoutSize>();
        segments.push_back(&image);
    }
    bar.SetupRolesBar(3.0F, 1.0F, 1.0F, 0.0F);
    engine.Frame();
    std::vector<float> widths;
    for (const engine::Image* segment : segments) {
        const auto entries = test_kit::engine::EntriesOf(engine.LastDrawList(), segment->Object());
        // A segment without a share may have no entry in the draw list, and that counts as width
        // 0.
        widths.push_back(entries.empty() ? 0.0F : entries.front()->rect.width);
    }
    EXPECT_EQ(widths, (std::vector<float>{120.0F, 40.0F, 40.0F, 0.0F}));
}

}  // namespace
}  // namespace game::views::player
