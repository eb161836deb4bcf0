// The player card as drawn: each kind of player record, the colour
// precedence with the collection's shield and header, the outside picture in
// place of the shirt, the badge, and copies.
//
// Collections: "legends" with its own look, and the default "partners".
// The kit's player document with hex tier colours; its players average 61.6
// (the silver tier).

#include "game/views/player/card/player_emblem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/inventory/records/player_preview.h"
#include "client_data/league/records/league_top_player_data_container.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/collections/collection.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/config/club/academy_values.h"
#include "network/config/values/curves.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_records.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/engine/sprites.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/player_view.h"
#include "testing/player_data/record_makers.h"
#include "testing/random/scripted_draws.h"
#include "testing/time/civil_time.h"

namespace game::views::player {
namespace {

namespace containers = client_data::player::containers;
using client_data::team::containers::TeamJerseyDataContainer;
using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using shell::text::StringUtilities;
using toolkit::collections::Collection;
using toolkit::collections::CollectionSource;
using toolkit::color::ColorDefinitions;
using toolkit::color::VKDGradient;
using toolkit::gradient::GradientEffect;
using Nationality = containers::Nationality;
using Position = containers::SidedPlayingPosition;
using JerseyPattern = team::JerseyPattern;

// These expected values repeat the hex strings given as input elsewhere: the silver ones match the
// tier built in PositionsColoursAndCollections, the other two pairs match the JSON below. A colour
// changed in one place has to change in the other, or the gradient and border checks fail.
const VKDGradient kSilverGradient{"405060", "708090", 90.0F};
const Color kSilverBorder = Color::FromBytes(0xA0, 0xB0, 0xC0);
const VKDGradient kLegendsGradient{"AA0000", "00AA00", 45.0F};
const Color kLegendsBorder = Color::FromBytes(0, 0, 0xAA);
const VKDGradient kPartnersGradient{"0000AA", "00AAAA", 10.0F};
const Color kPartnersBorder = Color::FromBytes(0xAA, 0xAA, 0);

// The id is written with a capital on purpose. The tests ask for "legends", "Legends" and
// "LEGENDS" and expect this entry for all three, so the spelling here is part of what is tested.
const CollectionSource kLegends{"legends.json", R"({"id": "Legends", "emblemShield": "legends shield",
    "emblemHeader": "legends header", "backgroundGradient": {"Color1": "AA0000", "Color2": "00AA00", "Rotation": 45},
    "borderColor": "0000AA", "isDefault": false})"};
// The only entry marked as default, so an unknown id such as "gone" ends here. The sprite names in
// both documents must also be in the list the constructor registers, because the tests compare the
// names that were drawn.
const CollectionSource kPartners{"partners.json", R"({"id": "partners", "emblemShield": "partners shield",
    "emblemHeader": "partners header", "backgroundGradient": {"Color1": "0000AA", "Color2": "00AAAA", "Rotation": 10},
    "borderColor": "AAAA00", "isDefault": true})"};

// An empty list gives a non-null pointer to an empty vector, which is a different input from the
// nullptr that other rows pass. The card has to accept both forms.
containers::SidedPlayingPositions Positions(std::vector<Position> list) {
    return std::make_shared<const std::vector<Position>>(std::move(list));
}

class PlayerEmblemTest : public test_kit::engine::EngineTest {
public:
    // Member order matters: BuildCard creates its objects under root, so root must be initialised
    // before card.
    SceneObject& root = scene.CreateObject("Canvas");
    // Built while the members are initialised, before the constructor body has added the canvas,
    // the sprites and the collections, and before document and jersey below exist. BuildCard must
    // therefore not read any of those.
    PlayerEmblem& card = BuildCard("Card");

    std::shared_ptr<const ::Config::PlayerConfig> document = test_kit::player_data::HexTierPlayerConfig();
    // Only the primary colour is compared later: "FF0000" on a shirt is the sign that this jersey
    // reached it.
    TeamJerseyDataContainer jersey{JerseyPattern::DEFAULT, "FF0000", "00FF00", "0000FF"};

    PlayerEmblemTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::AddPixelSprites(engine.Engine(), {"legends shield", "legends header", "partners shield",
                                                            "partners header", "heat low", "heat high"});
        // Load replaces the whole set, and the set is shared by the process, not owned by the
        // fixture. Loading here gives each test the same two collections, whatever an earlier test
        // in the run left behind.
        Collection::Load({kLegends, kPartners});
    }
    // Puts the built-in collections back so that the two test entries do not leak into other tests
    // of the same program. This also undoes the reload made inside PositionsColoursAndCollections.
    ~PlayerEmblemTest() override { Collection::Load(toolkit::collections::BuiltInCollections()); }

    TextLabel& Text(SceneObject& at, const char* name) {
        SceneObject& label = at.CreateChild(name);
        test_kit::engine::PlaceAt(label, {0, 0, 100, 20});
        TextLabel& text = *label.AddComponent<TextLabel>();
        // Without wrapping, a text wider than the 100 units of the label stays on one line, so the
        // string read back from the draw list does not depend on the label's width.
        text.SetWrapping(false);
        return text;
    }
    Image& Picture(SceneObject& at, const char* name) {
        return test_kit::engine::AddImage(at, name, Color{}, {0, 0, 20, 20});
    }

    // A card with every part.
    PlayerEmblem& BuildCard(const char* name) {
        // The new card hangs below root and stays there for the rest of the test, so several cards
        // can share one canvas, all at the same place. They are told apart by object, not by
        // position.
        SceneObject& at = root.CreateChild(name);
        test_kit::engine::PlaceAt(at, {0, 0, 200, 300});
        PlayerEmblem& made = *at.AddComponent<PlayerEmblem>();

        SceneObject& viewObject = at.CreateChild("Player");
        test_kit::engine::PlaceAt(viewObject, {0, 0, 100, 100});
        SimplePlayer& view = *viewObject.AddComponent<SimplePlayer>();
        // The shirt has separate pictures for the kit and for the outside image. The tests look at
        // which of the two is active to see whether the shirt or the picture is shown.
        SceneObject& shirtObject = viewObject.CreateChild("Shirt");
        team::TeamJersey& shirt = *shirtObject.AddComponent<team::TeamJersey>();
        shirt.kitImage = Picture(shirtObject, "Kit");
        shirt.mannequinImage = Picture(shirtObject, "Mannequin");
        shirt.externalImage = Picture(shirtObject, "External");
        view.teamJersey = shirt;
        made.simplePlayer = view;

        SceneObject& boxObject = at.CreateChild("Skill");
        test_kit::engine::PlaceAt(boxObject, {0, 100, 100, 20});
        SkillContainer& box = *boxObject.AddComponent<SkillContainer>();
        box.averageSkillIconText = Text(boxObject, "Icon");
        box.averageSkillText = Text(boxObject, "Number");
        box.averageSkillProgressFillImages.emplace_back(Picture(boxObject, "Fill"));
        made.skillContainer = box;

        made.positionText = Text(at, "Positions");
        made.nameText = Text(at, "Name");
        made.flagText = Text(at, "Flag");
        // Two coloured images and two gradients, so that a set-up which stops after the first part
        // is noticed: Draw and Gradient read index 1, and the colour test reads index 0 as well.
        for (const char* part : {"Border 1", "Border 2"}) made.coloredImages.emplace_back(Picture(at, part));
        for (const char* part : {"Background 1", "Background 2"}) {
            made.coloredGradients.emplace_back(*Picture(at, part).Object().AddComponent<GradientEffect>());
        }
        // The container is a bare object with nothing of its own to draw. Its picture must stay
        // the first child, because Draw decides whether the container is visible by looking at
        // Child(0).
        SceneObject& regularShield = at.CreateChild("Regular shield");
        Picture(regularShield, "Picture");
        made.regularEmblemContainer = regularShield;
        SceneObject& regularHeader = at.CreateChild("Regular header");
        Picture(regularHeader, "Picture");
        made.regularHeaderContainer = regularHeader;
        made.collectionShield = Picture(at, "Collection shield");
        made.collectionHeader = Picture(at, "Collection header");

        SceneObject& badgeObject = at.CreateChild("Badge");
        test_kit::engine::PlaceAt(badgeObject, {150, 0, 30, 30});
        PlayerHeatWidget& badge = *badgeObject.AddComponent<PlayerHeatWidget>();
        // The number is the upper limit of a style and belongs to it: 6.0 still takes "heat low",
        // 7.9 takes "heat high", and 12, above both limits, stays with the last one. TheBadge
        // relies on this ascending order.
        badge.styles = {{"heat low", 6}, {"heat high", 9}};
        badge.backgroundImage = Picture(badgeObject, "Background");
        badge.text = Text(badgeObject, "Rating");
        made.playerHeatWidget = badge;
        return made;
    }

    // What a player would see of a card, taken from the draw list and not from component fields. A
    // hidden part therefore comes out empty even when its label still holds a text.
    struct Drawn {
        std::string positions;
        std::string name;
        std::string badge;        // "" when hidden
        std::string badgeStyle;   // the background's sprite
        std::string skill;        // "" when the box is hidden
        std::optional<Color> border;
        bool regularShield = false;
        bool regularHeader = false;
        std::string collectionShield;  // the sprite drawn; "" for none
        std::string collectionHeader;
    };
    Drawn Draw(const PlayerEmblem& shown) {
        // A frame has to run first: a set-up only changes components, and the draw list still
        // describes the previous frame until the next one is drawn.
        engine.Frame();
        const auto& list = engine.LastDrawList();
        // Gives "" when the image has no entry in the list. That makes a switched-off shield equal
        // to the empty string the rows expect, with no separate visibility flag.
        const auto sprite = [&](const Image* image) {
            const auto entries = test_kit::engine::EntriesOf(list, image->Object());
            return entries.empty() ? std::string() : entries.front()->spriteName;
        };
        const auto drawn = [&](const SceneObject& object) {
            return !test_kit::engine::EntriesOf(list, object.Child(0)).empty();
        };
        // The values are matched to the members of Drawn by position. Most of them are strings, so
        // a swapped pair would still compile; keep this list and the struct in the same order.
        return {test_kit::engine::TextOf(list, shown.positionText->Object()),
                test_kit::engine::TextOf(list, shown.nameText->Object()),
                test_kit::engine::TextOf(list, shown.playerHeatWidget->text->Object()),
                sprite(shown.playerHeatWidget->backgroundImage.Get()),
                test_kit::engine::TextOf(list, shown.skillContainer->averageSkillText->Object()),
                test_kit::engine::ColorOf(list, shown.coloredImages[1]->Object()),
                drawn(*shown.regularEmblemContainer.Get()),
                drawn(*shown.regularHeaderContainer.Get()),
                sprite(shown.collectionShield.Get()),
                sprite(shown.collectionHeader.Get())};
    }
    Drawn Draw() { return Draw(card); }

    // Read from the component, since the draw list helpers used here report one colour per image.
    // It also works for a card that is not being drawn.
    VKDGradient Gradient(const PlayerEmblem& shown) const { return shown.coloredGradients[1]->Gradient(); }
    team::TeamJersey& Shirt(const PlayerEmblem& shown) const { return *shown.simplePlayer->TeamJersey(); }

    // ---- records ----
    std::shared_ptr<::Message::Services::Player::PlayerResponse> Record(Nationality nationality = Nationality::SCOTLAND) {
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", nationality);
        // The average of 61.6 is shown as "61" in the skill box, so the fraction is cut and not
        // rounded. The same value selects the silver tier in the document.
        test_kit::player_data::GiveSkills(*record, 61.6);
        record->Records = ::Message::Services::Player::PlayerRecords::Create();
        record->Records->GamesActiveIn = 5;
        // The sum is divided by the 5 games above: 37.0 / 5 = 7.4. The badge cuts this to "7",
        // while the copy test compares the stored record with 7.4F. Changing either number changes
        // both expectations.
        record->Records->RatingSum = 37.0;  // 7.4
        return record;
    }
    containers::PlayerDataContainer Player(const std::shared_ptr<::Message::Services::Player::PlayerResponse>& record) {
        // The document is the fixture's own, so the tier colours come from there. The tests finish
        // their changes to the record (injury, outside picture, collection) before wrapping it, so
        // the result does not depend on when the container reads them.
        return containers::PlayerDataContainer(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}), document,
                                               test_kit::player_data::FortnightLeague()),
            record, 0.5F, false, {});
    }
    static void Injure(::Message::Services::Player::PlayerResponse& record) {
        auto injury = std::make_shared<::Message::Services::Player::StatusEffectData>();
        injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        // An end far in the future keeps the injury running whenever the tests are executed; a
        // near date would one day turn the injured rows into healthy ones.
        injury->EndTime = test_kit::time::Utc(2999, 1, 1);
        // Appends without a null check, so the record must already have its list of status
        // effects, as the one from Record() does.
        record.StatusEffects->push_back(std::move(injury));
    }
    client_data::facilities::AcademyRecruitDataContainer Recruit(
        const std::shared_ptr<::Message::Services::Player::PlayerResponse>& record) {
        // Changes the caller's record: the recruit part is added to the object passed in, not to a
        // copy. Pass a fresh record, as the recruit row does.
        record->AcademyRecruitResponse = std::make_shared<::Message::Services::Player::AcademyRecruitDataResponse>();
        auto club = test_kit::player_data::ClubWithFacilityValues();
        auto cost = std::make_shared<::Config::ConfigSegmentedLinear>();
        // The curve gets an empty list of segments and not a null one, so code that walks through
        // the segments finds none and has no null pointer to follow.
        cost->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>();
        club->AcademyFacility->CoinCostByAnalysedSkills = std::move(cost);
        return client_data::facilities::AcademyRecruitDataContainer({document, test_kit::player_data::ClubDocument(club)},
                                                                    record, nullptr, std::nullopt);
    }
    containers::PlayerDevelopmentDataContainer Development() {
        // Only the skills of this record are used. Its Scottish nationality is not handed on,
        // which is why the development row expects the English flag, and neither is its 7.4
        // average, which is why that row expects no badge.
        const auto record = Record();
        return containers::PlayerDevelopmentDataContainer(
            containers::PlayerDocumentConfig(document), "p1", "Ann", "Lee", 7, Positions({Position::CENTER_MIDFIELDER}),
            record->Skills, test_kit::player_data::SkillChanges({}), ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER,
            true, 0.0F, containers::PlayerDevelopmentType::MATCH_SKILLUP, {});
    }
};

// ---------------------------------------------------------------------------
// Record kinds.

TEST_F(PlayerEmblemTest, EachKindOfRecordFillsTheCard) {
    // One way to fill a card with what it should then show. The setup function returns the
    // positions of the record it used, so the expected text follows the record and is not written
    // out by hand. It receives the fixture as an argument because the lambdas capture nothing.
    struct Row {
        const char* name;
        std::function<containers::SidedPlayingPositions(PlayerEmblemTest&, PlayerEmblem&)> setup;
        std::string badge;
        Nationality flag;
        std::string skill;
        bool academy;
        VKDGradient gradient;
        bool dressed;  // the shirt wears the test's jersey
    };
    const TeamJerseyDataContainer none;
    const Row rows[] = {
        {"player, injury ignored",
         [](auto& t, auto& c) {
             // The player really is injured here, and the card is told to disregard it. The silver
             // gradient thus proves that the flag decides, not a healthy record.
             auto record = t.Record();
             Injure(*record);
             const auto player = t.Player(record);
             c.Setup(player, t.jersey, false);
             // The local containers end with the lambda and the card is drawn only afterwards, so
             // the card must own what it shows. The returned positions stay valid because they are
             // held by a shared pointer.
             return player.PlayingPositions();
         },
         "7", Nationality::SCOTLAND, "61", false, kSilverGradient, true},
        {"player, injury considered",
         [](auto& t, auto& c) {
             auto record = t.Record();
             Injure(*record);
             const auto player = t.Player(record);
             // The empty braces stand for the team emblem and select the overload with four
             // parameters; the row above uses the one with three. Together they cover both player
             // forms.
             c.Setup(player, t.jersey, {}, true);
             return player.PlayingPositions();
         },
         "7", Nationality::SCOTLAND, "61", false, ColorDefinitions::InjuryGradient, true},
        {"league top player",
         [](auto& t, auto& c) {
             // This form has no jersey parameter. The shirt is dressed from the jersey inside the
             // entry, so the row still expects "FF0000". The rating 8.6 is cut to "8", and a skill
             // of 64 still lies in the silver tier.
             const client_data::league::LeagueTopPlayerEntryDataContainer top(
                 {t.document}, t.jersey, 9, "Bo", "Ek", "Team", Nationality::WALES,
                 {Position::CENTER_BACK, Position::GOALKEEPER}, 64, 8.6F, "p2");
             c.Setup(top);
             // This record hands out a plain list, which is wrapped so that the row returns the
             // same type as the others.
             return Positions(top.PlayingPositions());
         },
         "8", Nationality::WALES, "64", false, kSilverGradient, true},
        {"academy entry, the achieved skill on the badge",
         [](auto& t, auto& c) {
             const auto positions = Positions({Position::LEFT_MIDFIELDER});
             // The last argument, 62, must show up both on the badge and in the skill box. The
             // record beneath would give "7" and "61", so the two sources cannot be confused.
             c.Setup(client_data::facilities::AcademyEntryDataContainer(t.document, t.Record(Nationality::IRELAND),
                                                                        positions, 62),
                     t.jersey);
             return positions;
         },
         "62", Nationality::IRELAND, "62", true, kSilverGradient, true},
        {"academy recruit, unrated",
         [](auto& t, auto& c) {
             // The record carries a 7.4 average like the others, yet the expected badge is empty:
             // a recruit is shown without a rating even when the record has one.
             const auto recruit = t.Recruit(t.Record(Nationality::WALES));
             c.Setup(recruit, t.jersey);
             return recruit.PlayingPositions();
         },
         "", Nationality::WALES, "61", true, kSilverGradient, true},
        {"card-pack preview with a shirt",
         [](auto& t, auto& c) {
             // A preview with no content has no skill and no tier colours, so the box shows "0"
             // and the gradient is the default one. The next row differs by the missing jersey:
             // there the box is hidden, giving "" instead of "0", and the shirt stays undressed.
             c.Setup(client_data::inventory::PlayerPreview(), t.jersey, {});
             return containers::SidedPlayingPositions();
         },
         "", Nationality::ENGLAND, "0", false, VKDGradient{}, true},
        {"card-pack preview alone, no skill box",
         [](auto&, auto& c) {
             c.Setup(client_data::inventory::PlayerPreview());
             return containers::SidedPlayingPositions();
         },
         "", Nationality::ENGLAND, "", false, VKDGradient{}, false},
        {"player development",
         [](auto& t, auto& c) {
             const auto development = t.Development();
             c.Setup(development, t.jersey, {});
             return development.PlayingPositions();
         },
         "", Nationality::ENGLAND, "61", true, kSilverGradient, true},
        {"live player",
         [](auto& t, auto& c) {
             client_data::match::live::LivePlayerDataContainer live(t.Player(t.Record()));
             // The live rating must win over the average of the record: the badge shows "6" from
             // 6.5, where the record alone would give "7".
             live.SetRating(6.5F);
             c.Setup(live, t.jersey);
             EXPECT_EQ(c.playerData()->LastName(), "Lee");
             EXPECT_EQ(c.jersey(), t.jersey);
             return live.PlayingPositions();
         },
         "6", Nationality::SCOTLAND, "61", false, kSilverGradient, true},
    };
    for (const auto& row : rows) {
        // A new card for each row, so nothing left over from an earlier kind of record can make a
        // later row pass.
        PlayerEmblem& shown = BuildCard(row.name);
        const auto positions = row.setup(*this, shown);
        const Drawn drawn = Draw(shown);
        EXPECT_EQ(drawn.positions, StringUtilities::PlayingPositionsToShortString(positions, 2)) << row.name;
        EXPECT_EQ(drawn.badge, row.badge) << row.name;
        EXPECT_EQ(shown.flagText->Text(), StringUtilities::NationalitySpriteString(row.flag)) << row.name;
        EXPECT_EQ(drawn.skill, row.skill) << row.name;
        if (row.skill == "0") {
            // A skill of zero must also empty the bar: the right edge of the fill is anchored at
            // 0, which gives it no width.
            EXPECT_EQ(shown.skillContainer->averageSkillProgressFillImages[0]->Object().GetComponent<engine::LayoutRect>()
                          ->AnchorMax().x, 0.0F) << row.name << ": an empty fill";
        }
        // Taken from the label and not from the draw list, because the row with the hidden skill
        // box has no drawn icon to read.
        EXPECT_EQ(shown.skillContainer->averageSkillIconText->Text(),
                  row.academy ? SkillContainer::ACADEMY_STAR : SkillContainer::OVERALL_STAR) << row.name;
        EXPECT_EQ(Gradient(shown), row.gradient) << row.name;
        EXPECT_EQ(Shirt(shown).Data()->primaryColor, row.dressed ? "FF0000" : "") << row.name;
        EXPECT_FALSE(Shirt(shown).isExternal()) << row.name;
        EXPECT_TRUE(drawn.regularShield && drawn.regularHeader) << row.name;
        // The cards of all rows overlap on one canvas. Switching this one off keeps it out of the
        // frames drawn for the following rows.
        shown.Object().SetActive(false);
    }
    EXPECT_EQ(card.playerData(), nullptr) << "only the live form keeps a record";
}

TEST_F(PlayerEmblemTest, AnOutsidePictureReplacesTheShirtAndTheRecordSetUpNeverTouchesIt) {
    auto record = Record();
    record->ExternalImage = "pictures/ann.png";
    // The id in capitals together with an outside picture: the same set-up has to find the
    // collection and replace the shirt.
    record->ExternalCollection = "LEGENDS";
    card.Setup(Player(record), jersey, false);
    EXPECT_TRUE(Shirt(card).externalImage->Object().IsActiveSelf());
    EXPECT_EQ(Shirt(card).ExternalImagePath(), "pictures/ann.png");
    // The value is "ffffff" and not the "FF0000" of the jersey passed in, so the shirt's data was
    // not taken from that jersey.
    EXPECT_EQ(Shirt(card).Data()->primaryColor, "ffffff") << "the jersey is not applied";
    EXPECT_EQ(Draw().collectionShield, "legends shield") << "ids are looked up lower-cased";

    // The record form is given another picture, "pictures/bo.png". The shirt must go on showing
    // Ann's, with the kit still hidden, because this form only stores the path.
    card.Setup(containers::AverageSkillDataContainer(), containers::SkillTierDataContainer(), false, false, nullptr, 0,
               Nationality::ENGLAND, false, "pictures/bo.png", "");
    EXPECT_EQ(Shirt(card).ExternalImagePath(), "pictures/ann.png");
    EXPECT_FALSE(Shirt(card).kitImage->Object().IsActiveSelf());
    // A record without an outside picture has to undo the earlier switch: kit on, picture off,
    // jersey applied. A card that is reused would otherwise keep the previous player's picture.
    card.Setup(Player(Record()), jersey, false);
    EXPECT_TRUE(Shirt(card).kitImage->Object().IsActiveSelf());
    EXPECT_FALSE(Shirt(card).externalImage->Object().IsActiveSelf()) << "the shirt again";
    EXPECT_EQ(Shirt(card).Data()->primaryColor, "FF0000");
    const TeamJerseyDataContainer other{JerseyPattern::DEFAULT, "123456", "", ""};
    card.Setup(containers::AverageSkillDataContainer(), containers::SkillTierDataContainer(), false, false, nullptr, 0,
               Nationality::ENGLAND, false, "", "");
    EXPECT_EQ(Shirt(card).Data()->primaryColor, "FF0000") << "the record set-up leaves the shirt";
    // SetupJersey is the direct way to change the shirt; the record set-up just before left
    // "FF0000" in place.
    card.SetupJersey(other, {});
    EXPECT_EQ(Shirt(card).Data()->primaryColor, "123456");
}

// ---------------------------------------------------------------------------
// Positions, colours, shield and header, badge.

TEST_F(PlayerEmblemTest, PositionsColoursAndCollections) {
    struct Row {
        const char* name;
        containers::SidedPlayingPositions positions;
        bool special;
        bool injured;
        std::string collection;
        VKDGradient gradient;
        Color border;
        std::string shield;  // "" for the regular shield and header
        // Runs before the set-up of its row, and its effect lasts for the rows after it. The one
        // row that uses it drops the default collection, so it has to stay last.
        std::function<void()> prepare;
    };
    // Built by hand with the colours of the silver constants, so these rows do not depend on the
    // player document.
    const auto tier = test_kit::player_data::TierOf("405060", "708090", "A0B0C0");
    const Row rows[] = {
        {"no positions, the tier", Positions({}), false, false, "", kSilverGradient, kSilverBorder, "", {}},
        {"three positions show two", Positions({Position::CENTER_FORWARD, Position::LEFT_WING_BACK, Position::GOALKEEPER}),
         false, false, "", kSilverGradient, kSilverBorder, "", {}},
        {"special and injured", nullptr, true, true, "legends", ColorDefinitions::SkillSpecialGradient,
         ColorDefinitions::SkillSpecialBorder, "legends", {}},
        {"a collection, injured", nullptr, false, true, "legends", ColorDefinitions::InjuryGradient,
         ColorDefinitions::InjuryBorder, "legends", {}},
        {"a collection", nullptr, false, false, "Legends", kLegendsGradient, kLegendsBorder, "legends", {}},
        {"an unknown collection takes the default", nullptr, false, false, "gone", kPartnersGradient, kPartnersBorder,
         "partners", {}},
        {"no default collection at all", nullptr, false, false, "gone", kSilverGradient, kSilverBorder, "",
         [] { Collection::Load({kLegends}); }},
    };
    // One card is reused for all rows on purpose: each set-up has to replace what the previous row
    // left. The last row, for example, must bring back the regular shield after the partners one.
    for (const auto& row : rows) {
        if (row.prepare) row.prepare();
        // The pair 6150 and 100 has to read "61" in the box, again with the fraction cut. The
        // rating of 0 keeps the badge out of these rows.
        card.Setup(containers::AverageSkillDataContainer(6150, 100), tier, row.injured, false, row.positions, 0,
                   Nationality::ENGLAND, row.special, "", row.collection);
        const Drawn drawn = Draw();
        EXPECT_EQ(drawn.positions, StringUtilities::PlayingPositionsToShortString(row.positions, 2)) << row.name;
        EXPECT_EQ(Gradient(card), row.gradient) << row.name;
        EXPECT_EQ(card.coloredGradients[0]->Gradient(), row.gradient) << row.name;
        EXPECT_EQ(drawn.border, row.border) << row.name;
        EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), card.coloredImages[0]->Object()), row.border);
        // Shield and header change together: either both regular parts are drawn and both
        // collection pictures are absent, or the other way round. In the "special and injured" row
        // the collection pictures stay although the colours are those of a special player.
        const bool regular = row.shield.empty();
        EXPECT_EQ(drawn.regularShield, regular) << row.name;
        EXPECT_EQ(drawn.regularHeader, regular) << row.name;
        EXPECT_EQ(drawn.collectionShield, regular ? "" : row.shield + " shield") << row.name;
        EXPECT_EQ(drawn.collectionHeader, regular ? "" : row.shield + " header") << row.name;
        EXPECT_EQ(drawn.skill, "61") << row.name;
    }
    // The rows above build their expected text with the same function and limit, so they would not
    // notice if the limit had no effect. Here three positions cut to two are compared with a list
    // that holds just those two.
    EXPECT_EQ(StringUtilities::PlayingPositionsToShortString(
                  Positions({Position::CENTER_FORWARD, Position::LEFT_WING_BACK, Position::GOALKEEPER}), 2),
              StringUtilities::PlayingPositionsToShortString(
                  Positions({Position::CENTER_FORWARD, Position::LEFT_WING_BACK}), -1))
        << "the third position is left out";
}

TEST_F(PlayerEmblemTest, TheBadge) {
    struct Row {
        const char* name;
        float rating;
        std::string text;
        std::string style;
    };
    const Row rows[] = {
        {"a fraction is cut off", 7.9F, "7", "heat high"},
        {"within the first style", 6.0F, "6", "heat low"},
        {"zero hides", 0.0F, "", ""},
        {"below zero hides", -2.0F, "", ""},
        {"above every maximum the last style", 12.0F, "12", "heat high"},
    };
    // The rows share one card and their order is useful: the badge is visible, is hidden by 0 and
    // by -2, and must come back for 12.
    for (const auto& row : rows) {
        card.Setup(containers::AverageSkillDataContainer(), containers::SkillTierDataContainer(), false, false, nullptr,
                   row.rating, Nationality::ENGLAND, false, "", "");
        const Drawn drawn = Draw();
        EXPECT_EQ(drawn.badge, row.text) << row.name;
        EXPECT_EQ(drawn.badgeStyle, row.style) << row.name;
    }
    card.Setup(containers::AverageSkillDataContainer(), containers::SkillTierDataContainer(), false, false, nullptr, 5.5F,
               Nationality::ENGLAND, false, "", "");
    // The rating of 0 that follows would hide an enabled badge. Disabled, the widget ignores the
    // set-up and keeps the "5" cut from 5.5.
    card.playerHeatWidget->disabled = true;
    card.Setup(containers::AverageSkillDataContainer(), containers::SkillTierDataContainer(), false, false, nullptr, 0,
               Nationality::ENGLAND, false, "", "");
    EXPECT_EQ(Draw().badge, "5") << "a disabled badge keeps what it showed";
}

// ---------------------------------------------------------------------------
// Names and copies.

TEST_F(PlayerEmblemTest, ACopyShowsTheOtherCardsOwnStoredRecordShirtAndName) {
    // A chain of three cards separates what a card shows from what it stores: middle copies
    // source, then last copies middle.
    PlayerEmblem& source = BuildCard("Source");
    PlayerEmblem& middle = BuildCard("Middle");
    PlayerEmblem& last = BuildCard("Last");
    auto record = Record();
    record->ExternalImage = "pictures/ann.png";
    const auto player = Player(record);
    source.Setup(player, jersey, false);
    source.SetPlayerName(player);

    middle.Copy(&source);
    // Copying from null after a real copy must leave the card as it is; the checks below still
    // expect the source's content.
    middle.Copy(nullptr);
    Drawn drawn = Draw(middle);
    EXPECT_EQ(drawn.name, "Lee");
    EXPECT_EQ(drawn.badge, "7");
    EXPECT_EQ(drawn.skill, "61");
    EXPECT_EQ(Gradient(middle), kSilverGradient);
    EXPECT_EQ(Shirt(middle).ExternalImagePath(), "pictures/ann.png");
    // The card shows "7" on its badge, yet its own stored rating is still 0, since copying does
    // not write the record.
    EXPECT_EQ(middle.emblemData().rating, 0.0F) << "its own record stays the empty one";

    // The last card first gets a record and a name of its own, so the copy has something to
    // replace on screen and something to leave alone in storage.
    last.Setup(player, jersey, false);
    last.SetPlayerName("Someone");
    // Two sources meet here. The name and the shirt come from what middle shows, so Lee and Ann's
    // picture appear, while badge, skill and colours come from the record middle stores, which is
    // empty.
    last.Copy(&middle);
    drawn = Draw(last);
    EXPECT_EQ(drawn.name, "Lee");
    EXPECT_EQ(drawn.badge, "") << "the middle card's own (empty) record";
    EXPECT_EQ(drawn.skill, "0");
    EXPECT_EQ(Gradient(last), VKDGradient{});
    EXPECT_EQ(Shirt(last).ExternalImagePath(), "pictures/ann.png") << "the shirt comes along";
    // Comparing the floats exactly works because 37 / 5 and the literal round to the same value.
    EXPECT_EQ(last.emblemData().rating, 7.4F) << "its own record is kept";
}

TEST_F(PlayerEmblemTest, TestColoursAreTwoDifferentOnes) {
    // Blue first; of the other five (green, yellow, cyan, magenta, black) the fourth.
    test_kit::random::ScriptedDraws draws({}, {0, 3});
    // The scripted draws must already exist at this point, as the method takes its random numbers
    // from them.
    card.TestApplyAllColors();
    const Color blue{0.0F, 0.0F, 1.0F, 1.0F};
    const Color magenta{1.0F, 0.0F, 1.0F, 1.0F};
    EXPECT_EQ(Gradient(card), (VKDGradient{blue, magenta, 0.0F}));
    EXPECT_EQ(Draw().border, magenta);
    // The second range is one shorter because the first colour is taken out before the second
    // draw, so the two cannot be equal. In the full list of six, index 3 would have been cyan and
    // not magenta.
    EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 6}, {0, 5}}));
}

}  // namespace
}  // namespace game::views::player
