// The live match's plates, feed entry, player highlight and flags, on the
// card views' managers with an event manager; time moves by hand, so the
// plates' hiding and flashing run as the event manager's global actions.
// Terms without a text read as their keys.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/plates/name_plates.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/place.h"
#include "testing/player_data/player_config.h"

namespace game::views::match::plates {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using platform::time::TimeSpan;

// The members are built in the order they stand, and the order matters: the cards need the engine,
// the event manager is added to the cards' managers, and the canvas is taken from the cards. Table
// tests make one Views per row, so a row starts with a plate that no earlier row has touched.
struct Views {
    test_kit::engine::HeadlessEngine engine;
    views::cards::test::CardViews cards{engine};
    // InvokeGlobalLater does nothing without an event manager, so the hides and the end of the
    // flash checked below depend on this component.
    framework::core::app_events::EventManager* events =
        cards.managers.AddComponent<framework::core::app_events::EventManager>();
    SceneObject& canvas = cards.canvas;

    // The part gets a rectangle, which PlateY and Feed::Y later read back through LayoutRect.
    SceneObject& Part(SceneObject& parent, const std::string& name) {
        SceneObject& part = parent.CreateChild(name);
        test_kit::engine::PlaceAt(part, {0, 0, 10, 10});
        return part;
    }
    TextLabel& Text(SceneObject& parent, const std::string& name) {
        return *Part(parent, name).AddComponent<TextLabel>();
    }
    engine::Image& Image(SceneObject& parent, const std::string& name) {
        return test_kit::engine::AddImage(parent, name, Color{}, {0, 0, 10, 10});
    }
    // One frame of the given length, not a run of short ones. The tests therefore step to a moment
    // just before a timed action is due and then to one just after it.
    void Seconds(double seconds) { engine.Frame(TimeSpan::FromSeconds(seconds)); }

    // The plate part is a child of the object that carries the component, so hiding the part
    // leaves the component's own object active. The offset of 30 is where the 30 and -30 in the
    // position checks come from.
    template <class Plate>
    Plate& PlayerPlate(const std::string& name) {
        SceneObject& object = Part(canvas, name);
        Plate& plate = *object.AddComponent<Plate>();
        plate.plate = Part(object, "Plate");
        plate.text = Text(*plate.plate, "Text");
        plate.plateOffsetY = 30;
        return plate;
    }
    // Builds on PlayerPlate, so it fits the plate types that also have the icon fields. The sprite
    // names are short words that the tests compare with the sprite the icon ends up with.
    template <class Plate>
    Plate& EventPlate(const std::string& name) {
        Plate& plate = PlayerPlate<Plate>(name);
        // The icon sits inside the holder, so the tests look at the holder's active flag:
        // switching the holder off takes the icon with it.
        plate.iconHolder = Part(*plate.plate, "Icons");
        plate.icon = Image(*plate.iconHolder, "Icon");
        plate.injuryIcon = "injury";
        plate.yellowCardIcon = "yellow";
        plate.redCardIcon = "red";
        return plate;
    }
};

float PlateY(const MatchPlayerNamePlate& plate) { return engine::LayoutRect::On(*plate.plate).AnchoredPosition().y; }

// Goes from the home side to the away side: `true` puts the plate at -30 and SetPosition(false)
// moves it to 30. SetText replaces the whole text, number included, so "Smith" stands alone
// afterwards.
TEST(MatchPlayerNamePlateTest, TheFocusPlateNamesThePlayerOnHisSide) {
    Views views;
    auto& plate = views.PlayerPlate<MatchPlayerNamePlate>("Focus");
    plate.ShowPlate("Lee", 9, true);
    EXPECT_EQ(plate.text->Text(), "<b>9.</b> Lee");
    EXPECT_FLOAT_EQ(PlateY(plate), -30);
    plate.SetPosition(false);
    EXPECT_FLOAT_EQ(PlateY(plate), 30);
    plate.SetText("Smith");
    EXPECT_EQ(plate.text->Text(), "Smith");
}

TEST(MatchPlayerEventNamePlateTest, EachEventShowsItsTextAndIconAndHidesAfterItsDuration) {
    using Show = void (MatchPlayerEventNamePlate::*)(bool);
    // The nine methods share one signature, so a member function pointer lets a single loop drive
    // them.
    struct Row {
        Show show;
        const char* text;
        const char* icon;  // null: no icon
    };
    // No translations are loaded here, so the text read back is the term itself and a row checks
    // which term its method looks up.
    const Row rows[] = {
        {&MatchPlayerEventNamePlate::ShowAssist, "match/assist", nullptr},
        {&MatchPlayerEventNamePlate::ShowTackle, "team/player/skill/tackling", nullptr},
        {&MatchPlayerEventNamePlate::ShowHeading, "team/player/skill/heading", nullptr},
        {&MatchPlayerEventNamePlate::ShowDribbling, "team/player/skill/dribbling", nullptr},
        {&MatchPlayerEventNamePlate::ShowSave, "general/save", nullptr},
        {&MatchPlayerEventNamePlate::ShowJumping, "team/player/skill/jumping", nullptr},
        {&MatchPlayerEventNamePlate::ShowInjury, "general/injury", "injury"},
        {&MatchPlayerEventNamePlate::ShowYellowCard, "match/yellow_card", "yellow"},
        {&MatchPlayerEventNamePlate::ShowRedCard, "match/red_card", "red"},
    };
    for (const Row& row : rows) {
        Views views;
        auto& plate = views.EventPlate<MatchPlayerEventNamePlate>("Event");
        (plate.*row.show)(false);
        EXPECT_EQ(plate.text->Text(), row.text);
        EXPECT_EQ(plate.iconHolder->IsActiveSelf(), row.icon != nullptr) << row.text;
        if (row.icon != nullptr) {
            EXPECT_EQ(plate.icon->SpriteName(), row.icon) << row.text;
        }
        EXPECT_FLOAT_EQ(PlateY(plate), 30) << row.text;
        // EVENT_DURATION is 1.5 seconds: after 1.4 the plate still stands, and another 0.15 make
        // 1.55, past the hide. The fixture's plate is active from the start, as Show leaves
        // showing it to the caller.
        views.Seconds(1.4);
        EXPECT_TRUE(plate.plate->IsActiveSelf()) << row.text;
        views.Seconds(0.15);
        EXPECT_FALSE(plate.plate->IsActiveSelf()) << row.text;
    }
}

TEST(MatchPlayerGoalNamePlateTest, OneIconPerGoalUpToTheIcons) {
    struct Row {
        int goals;
        std::vector<bool> shown;
    };
    // With three icons, two goals light the first two and five goals light all three, the surplus
    // being ignored. No goals switch the icons off.
    const Row rows[] = {{0, {false, false, false}}, {2, {true, true, false}}, {5, {true, true, true}}};
    for (const Row& row : rows) {
        Views views;
        auto& plate = views.PlayerPlate<MatchPlayerGoalNamePlate>("Goal");
        plate.goalTerm = "match/goal";
        // The handles are added in the order in which the icons light up, and the expected rows
        // rely on that order.
        for (const char* name : {"1", "2", "3"}) plate.goalIcons.emplace_back(views.Part(*plate.plate, name));
        plate.ShowGoal(row.goals, true);
        EXPECT_EQ(plate.text->Text(), "match/goal");
        std::vector<bool> shown;
        for (const auto& icon : plate.goalIcons) shown.push_back(icon->IsActiveSelf());
        EXPECT_EQ(shown, row.shown) << row.goals;
        EXPECT_FLOAT_EQ(PlateY(plate), -30);
        // 1.6 seconds is past this plate's own EVENT_DURATION of 1.5.
        views.Seconds(1.6);
        EXPECT_FALSE(plate.plate->IsActiveSelf()) << row.goals;
    }
}

TEST(MatchPlayerSpecialAbilityNamePlateTest, TheAbilityFlashesThenShowsForThreeSeconds) {
    Views views;
    auto& plate = views.EventPlate<MatchPlayerSpecialAbilityNamePlate>("Ability");
    plate.textColor = Color{1, 1, 1, 1};
    plate.textFlashColor = Color{1, 0.8F, 0, 1};
    // The plate starts hidden, so the check after the call proves that ShowSpecialAbility shows
    // the plate itself, where the event plate's Show leaves that to its caller.
    plate.plate->SetActive(false);
    // The map gives the ability's name term a real text, so "Strike" proves that the name went
    // through the translation and is not a bare key.
    const client_data::player::containers::PlayerConfigs configs(
        test_kit::player_data::TranslationMap({{"ability/strike/name", "Strike"}}),
        test_kit::player_data::ContainerPlayerConfig());
    const SpecialAbilityDataContainer ability(
        configs,
        *test_kit::player_data::ClaimedSlot(::Enum::Services::Player::SpecialAbilityType::MATCH_ABILITY, "strike", 1),
        10, 0);

    plate.ShowSpecialAbility(ability, false);
    EXPECT_TRUE(plate.plate->IsActiveSelf());
    EXPECT_EQ(plate.text->Text(), "Strike");
    EXPECT_FLOAT_EQ(PlateY(plate), 30);
    EXPECT_EQ(plate.text->GetColor(), plate.textFlashColor);
    // TEXT_FLASH_DURATION is 0.25 seconds, so after 0.3 the text and the icon must both be back in
    // the plain colour.
    views.Seconds(0.3);
    EXPECT_EQ(plate.text->GetColor(), plate.textColor);
    EXPECT_EQ(plate.icon->GetColor(), plate.textColor);
    // Not the event plate's 1.5 seconds.
    views.Seconds(2.5);
    EXPECT_TRUE(plate.plate->IsActiveSelf());
    // So far 0.3 and 2.5 make 2.8 seconds, short of the 3.0 of SPECIAL_ABILITY_DURATION. This step
    // makes it 3.1, and the plate goes.
    views.Seconds(0.3);
    EXPECT_FALSE(plate.plate->IsActiveSelf());
}

TEST(MatchRefereePlateTest, SetPiecesNameThemselvesAndCardsShowTheirIcon) {
    using Event = MatchEvent;
    struct Row {
        Event event;
        const char* text;  // the text after "earlier"
        const char* icon;  // null: icon hidden
    };
    // Set pieces replace the text and hide the icon, while cards set the icon and leave the text
    // alone. The goal stands for an event the plate does not know: the text stays and the icon is
    // hidden.
    const Row rows[] = {
        {Event::CORNER_KICK, "match/set_piece/corner_kick", nullptr},
        {Event::PENALTY_KICK, "match/set_piece/penalty", nullptr},
        {Event::FREE_KICK, "match/set_piece/free_kick", nullptr},
        {Event::THROWIN, "match/set_piece/throwin", nullptr},
        {Event::YELLOW_CARD, "earlier", "yellow"},
        {Event::RED_CARD, "earlier", "red"},
        {Event::GOAL, "earlier", nullptr},
    };
    for (const Row& row : rows) {
        Views views;
        SceneObject& object = views.Part(views.canvas, "Referee");
        MatchRefereePlate& plate = *object.AddComponent<MatchRefereePlate>();
        plate.text = views.Text(object, "Text");
        plate.icon = views.Image(object, "Icon");
        plate.yellowCardIcon = "yellow";
        plate.redCardIcon = "red";
        // A known text put in first lets the test tell a label that was left alone from one that
        // was cleared.
        plate.text->SetText("earlier");
        plate.ShowEvent(row.event);
        EXPECT_EQ(plate.text->Text(), row.text);
        EXPECT_EQ(plate.icon->Object().IsActiveSelf(), row.icon != nullptr) << row.text;
        if (row.icon != nullptr) {
            EXPECT_EQ(plate.icon->SpriteName(), row.icon);
        }
    }
}

// Views is the base, so the canvas and the event manager exist by the time the initialiser of
// `plate` calls Plate().
struct Bench : Views {
    MatchSubstitutionNamePlate& plate = Plate();

    MatchSubstitutionNamePlate& Plate() {
        SceneObject& object = Part(canvas, "Bench");
        MatchSubstitutionNamePlate& made = *object.AddComponent<MatchSubstitutionNamePlate>();
        made.plate = Part(object, "Plate");
        // Two entries are the least with which the tests can overlap two swaps and have a third
        // dropped.
        for (const char* name : {"Swap 1", "Swap 2"}) {
            SceneObject& entry = Part(*made.plate, name);
            made.swapEntries.push_back({entry, Text(entry, "Text")});
        }
        // ResetPlate leaves the entries and the plate hidden. The plate is switched on afterwards
        // because Show fills an entry but leaves the plate to its caller.
        made.ResetPlate();
        made.plate->SetActive(true);
        return made;
    }
    // The flags follow the order of the entries, so {false, true} means that the first entry is
    // free and the second in use.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& entry : plate.swapEntries) shown.push_back(entry.object->IsActiveSelf());
        return shown;
    }
};

// On one clock, the first swap starts at 0 and is due to go at 3, the second starts at 1 and is
// due at 4. The step to 3.1 takes away the first alone, and the step to 4.1 takes the second and
// the plate with it.
TEST(MatchSubstitutionNamePlateTest, SwapsShowForThreeSecondsAndThePlateGoesWithTheLast) {
    Bench bench;
    EXPECT_EQ(bench.Shown(), (std::vector<bool>{false, false}));
    bench.plate.Show("Lee", 9, "Smith", 14);
    EXPECT_EQ(bench.plate.swapEntries[0].text->Text(), "9. Lee\n14. Smith");
    bench.Seconds(1);
    bench.plate.Show("Roe", 3, "Doe", 22);
    // Every entry shown: dropped.
    bench.plate.Show("Late", 1, "Later", 2);
    // The dropped swap leaves the second entry's text and the count of 2 as they were.
    EXPECT_EQ(bench.Shown(), (std::vector<bool>{true, true}));
    EXPECT_EQ(bench.plate.swapEntries[1].text->Text(), "3. Roe\n22. Doe");
    EXPECT_EQ(bench.plate.ActiveSwaps(), 2);

    bench.Seconds(2.1);
    EXPECT_EQ(bench.Shown(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(bench.plate.plate->IsActiveSelf());
    bench.Seconds(1);
    EXPECT_EQ(bench.Shown(), (std::vector<bool>{false, false}));
    EXPECT_EQ(bench.plate.ActiveSwaps(), 0);
    EXPECT_FALSE(bench.plate.plate->IsActiveSelf());
}

// The first swap is due to go at 3 seconds. The reset comes at 2, and the new swap takes the same
// entry, due at 5. At 3.5 the old hide has come due without effect, because the entry's showing
// number has moved on. At 5.5 the new swap's own hide has closed the entry and the plate.
TEST(MatchSubstitutionNamePlateTest, AResetPlateForgetsTheHidesItHadScheduled) {
    Bench bench;
    bench.plate.Show("Lee", 9, "Smith", 14);
    bench.Seconds(2);
    bench.plate.ResetPlate();
    // ResetPlate hid the plate, and Show will not bring it back.
    bench.plate.plate->SetActive(true);
    bench.plate.Show("Roe", 3, "Doe", 22);
    // The first showing's hide comes due: the new swap stays.
    bench.Seconds(1.5);
    EXPECT_EQ(bench.Shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(bench.plate.ActiveSwaps(), 1);
    bench.Seconds(2);
    EXPECT_FALSE(bench.plate.plate->IsActiveSelf());
}

// ---------------------------------------------------------------------------
// Feed entries.

struct Feed : Views {
    MatchEventEntry& entry = Entry();

    // Builds an entry with the second jersey and the card switched off, so a test that later finds
    // one of them on knows that the entry did it.
    MatchEventEntry& Entry() {
        SceneObject& object = Part(canvas, "Entry");
        MatchEventEntry& made = *object.AddComponent<MatchEventEntry>();
        made.firstJersey = *Part(object, "Jersey 1").AddComponent<team::TeamJersey>();
        made.secondJersey = *Part(object, "Jersey 2").AddComponent<team::TeamJersey>();
        made.secondJersey->Object().SetActive(false);
        made.nameText = Text(object, "Name");
        made.timeText = Text(object, "Time");
        made.eventIcon = Image(object, "Event icon");
        SceneObject& card = Part(object, "Card");
        made.matchEventCard = *card.AddComponent<cards::MatchEventCard>();
        made.matchEventCard->icon = Image(card, "Icon");
        card.SetActive(false);
        made.ownGoalTerm = "match/own_goal";
        return made;
    }
    static float Y(const team::TeamJersey& jersey) {
        return engine::LayoutRect::On(jersey.Object()).AnchoredPosition().y;
    }
};

// The stored minute is the sum of both numbers, while the text leaves out an added part of 0 or
// -1. So 90 and 3 name both parts and store 93, and 12 and -1 read as a plain 12 but store 11.
TEST(MatchEventEntryTest, TimeStampsCarryTheirAddedMinutes) {
    struct Row {
        int minute;
        int added;
        const char* text;
        int stored;
    };
    // The bytes C2 B4 are the UTF-8 form of the acute accent, used here as the minute mark.
    const Row rows[] = {{90, 3, "90\xC2\xB4 + 3\xC2\xB4", 93}, {45, 0, "45\xC2\xB4", 45}, {12, -1, "12\xC2\xB4", 11}};
    for (const Row& row : rows) {
        Feed feed;
        feed.entry.SetTimeStamp(row.minute, row.added);
        EXPECT_EQ(feed.entry.timeText->Text(), row.text);
        EXPECT_EQ(feed.entry.TimeStamp, row.stored) << row.text;
    }
}

// New lines go in front: the score stands over the scorer, and the player added second stands over
// the first. The own goal differs, as its term follows the name in brackets on the same line. The
// jersey numbers passed in are not part of this text.
TEST(MatchEventEntryTest, GoalsOwnGoalsAndSubstitutionsBuildTheNameLines) {
    Feed goal;
    goal.entry.SetPlayer("Ann Lee", 9);
    goal.entry.AddScore("1 - 0");
    EXPECT_EQ(goal.entry.nameText->Text(), "1 - 0\nAnn Lee");

    Feed own;
    own.entry.SetPlayer("Ann Lee", 9);
    own.entry.AddOwnGoal();
    EXPECT_EQ(own.entry.nameText->Text(), "Ann Lee (match/own_goal)");

    Feed swap;
    swap.entry.SetPlayer("Out", 4);
    swap.entry.AddPlayer("In", 7);
    EXPECT_EQ(swap.entry.nameText->Text(), "In\nOut");
    EXPECT_TRUE(swap.entry.secondJersey->Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(Feed::Y(*swap.entry.firstJersey), -10);
    EXPECT_FLOAT_EQ(Feed::Y(*swap.entry.secondJersey), -10);
}

TEST(MatchEventEntryTest, HidingThePlayerAndShowingACard) {
    Feed hidden;
    hidden.entry.SetPlayer("Ann Lee", 9);
    // The fixture starts with the second jersey off. It is switched on first, or its check would
    // pass without HidePlayer doing anything.
    hidden.entry.secondJersey->Object().SetActive(true);
    hidden.entry.HidePlayer();
    EXPECT_EQ(hidden.entry.nameText->Text(), "");
    EXPECT_FALSE(hidden.entry.firstJersey->Object().IsActiveSelf());
    EXPECT_FALSE(hidden.entry.secondJersey->Object().IsActiveSelf());

    Feed card;
    // The card takes the place of the event icon and the first jersey, and its name is written
    // where a player's name would stand.
    card.entry.ShowCard(cards::MatchCardType::GOLAZO);
    EXPECT_FALSE(card.entry.eventIcon->Object().IsActiveSelf());
    EXPECT_FALSE(card.entry.firstJersey->Object().IsActiveSelf());
    EXPECT_TRUE(card.entry.matchEventCard->Object().IsActiveSelf());
    EXPECT_EQ(card.entry.matchEventCard->icon->SpriteName(), "match-golazo");
    EXPECT_EQ(card.entry.nameText->Text(), "Golazo");
}

TEST(MatchPlayerHighlightTest, TheCardShowsTheLivePlayersMatch) {
    Views views;
    SceneObject& object = views.Part(views.canvas, "Highlight");
    MatchPlayerHighlight& highlight = *object.AddComponent<MatchPlayerHighlight>();
    highlight.flagImage = views.Image(object, "Flag");
    highlight.nameText = views.Text(object, "Name");
    highlight.passesText = views.Text(object, "Passes");
    highlight.tacklesText = views.Text(object, "Tackles");
    highlight.shotsText = views.Text(object, "Shots");
    highlight.goalsText = views.Text(object, "Goals");
    highlight.ratingText = views.Text(object, "Rating");
    highlight.ratingIcon = views.Image(object, "Rating icon");
    highlight.energyBar = *views.Part(object, "Energy").AddComponent<engine::Slider>();
    // The bar gets a range up to 100, so its value can be compared with the energy of 64 directly
    // and not as a fraction.
    highlight.energyBar->SetMaxValue(100);
    highlight.energyTexts = {views.Text(object, "Energy 1"), views.Text(object, "Energy 2")};
    LivePlayerDataContainer player;
    player.SetFirstName("Ann");
    player.SetLastName("Lee");
    player.SetNationality(client_data::match::live::Nationality::SCOTLAND);
    // The figures differ from one another, also once the rating is rounded, so a number that lands
    // in the wrong label makes the test fail.
    player.SetPassesSuccessful(31);
    player.SetTackles(4);
    player.SetShots(3);
    player.SetGoals(2);
    player.SetRating(7.5F);
    player.SetRatingColor("#00FF00");
    player.SetEnergy(64);

    highlight.SetPlayer(player, {});
    EXPECT_EQ(highlight.flagImage->SpriteName(), "flag-scotland");
    EXPECT_EQ(highlight.nameText->Text(), "Ann Lee");
    EXPECT_EQ(highlight.passesText->Text(), "31");
    EXPECT_EQ(highlight.tacklesText->Text(), "4");
    EXPECT_EQ(highlight.shotsText->Text(), "3");
    EXPECT_EQ(highlight.goalsText->Text(), "2");
    // The rating is shown as a whole number: 7.5 becomes 8.
    EXPECT_EQ(highlight.ratingText->Text(), "8");
    // The colour is given as text: #00FF00 is pure green, and the opacity it does not mention
    // comes out as full.
    EXPECT_EQ(highlight.ratingIcon->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(highlight.energyBar->Value(), 64);
    for (const auto& text : highlight.energyTexts) EXPECT_EQ(text->Text(), "64%");
}

// ---------------------------------------------------------------------------
// Flags.

struct Crowd : Views {
    FlagAnimation& flag = Flag();

    FlagAnimation& Flag() {
        SceneObject& object = Part(canvas, "Flag");
        FlagAnimation& made = *object.AddComponent<FlagAnimation>();
        made.flagImage = Image(object, "Picture");
        // Level n plays list n - 1: level 1 has three frames, level 2 has two, level 3 has one and
        // level 4 has an empty list. That covers a wave, a still frame and a level with nothing to
        // play.
        made.levelFrames = {std::vector<std::string>{"a1", "a2", "a3"}, {"b1", "b2"}, {"c1"}, {}};
        engine.Frame();
        return made;
    }
    std::string Sprite() const { return flag.flagImage->SpriteName(); }
    bool Shown() const { return flag.flagImage->Object().IsActiveSelf(); }
};

TEST(FlagAnimationTest, LevelsHideWaveOrHoldTheFlag) {
    struct Row {
        int level;
        bool shown;
        bool animating;
    };
    // Level 0 hides the flag. Levels 1 to 3 have frames and count as animating, even with the
    // single frame of level 3. Level 4 has an empty list, 5 lies past the last list and -1 before
    // the first, so these show the flag but play nothing.
    const Row rows[] = {{0, false, false}, {1, true, true},  {2, true, true},  {3, true, true},
                        {4, true, false},  {5, true, false}, {-1, true, false}};
    for (const Row& row : rows) {
        Crowd crowd;
        // The picture starts in the opposite state to the one expected, so the check passes only
        // if Animate really changed it.
        crowd.flag.flagImage->Object().SetActive(row.level != 0 ? false : true);
        crowd.flag.Animate(row.level);
        EXPECT_EQ(crowd.Shown(), row.shown) << row.level;
        EXPECT_EQ(crowd.flag.IsAnimating(), row.animating) << row.level;
        EXPECT_EQ(crowd.flag.CurrentLevel(), row.level);
    }
}

TEST(FlagAnimationTest, TheWaveStartsBeforeTheLastFrameAndAdvancesEverySixteenthOfASecond) {
    Crowd crowd;
    crowd.flag.Animate(1);
    const std::string first = crowd.Sprite();
    // The first frame is not fixed: it may be one of those before the last, so with three frames
    // both a1 and a2 are right.
    EXPECT_TRUE(first == "a1" || first == "a2") << first;
    std::vector<std::string> seen{first};
    for (int i = 0; i < 3; ++i) {
        // A sixteenth of a second is 0.0625, so a frame of 0.07 brings one step. Three of them
        // last 0.21 seconds, or 3.36 steps, so even if spare time is carried over there is no
        // fourth step.
        crowd.Seconds(0.07);
        seen.push_back(crowd.Sprite());
    }
    // Both runs go past the last frame and wrap to the first, whichever frame the wave began with.
    const std::vector<std::string> fromA1{"a1", "a2", "a3", "a1"};
    const std::vector<std::string> fromA2{"a2", "a3", "a1", "a2"};
    EXPECT_TRUE(seen == fromA1 || seen == fromA2);

    // A single frame starts at it and stays.
    crowd.flag.Animate(3);
    crowd.Seconds(0.07);
    crowd.Seconds(0.07);
    EXPECT_EQ(crowd.Sprite(), "c1");
    EXPECT_TRUE(crowd.flag.IsAnimating());
}

TEST(FlagAnimationTest, HidingStopsTheWaveAndShowingAgainRestartsItsLevel) {
    Crowd crowd;
    crowd.flag.Animate(2);
    crowd.flag.Object().SetActive(false);
    EXPECT_FALSE(crowd.flag.IsAnimating());
    crowd.flag.Object().SetActive(true);
    EXPECT_TRUE(crowd.flag.IsAnimating());
    // Level 2 has two frames, and a start before the last one leaves b1 alone, so this check does
    // not depend on chance.
    EXPECT_EQ(crowd.Sprite(), "b1");

    crowd.flag.EndAnimation();
    // EndAnimation drops the level to -1. That is why switching the object off and on below starts
    // no wave, unlike the first time.
    EXPECT_EQ(crowd.flag.CurrentLevel(), -1);
    EXPECT_FALSE(crowd.flag.IsAnimating());
    crowd.flag.Object().SetActive(false);
    crowd.flag.Object().SetActive(true);
    EXPECT_FALSE(crowd.flag.IsAnimating());
    // With no level to go back to, resuming still shows the picture.
    crowd.flag.ResumeAnimating();
    EXPECT_TRUE(crowd.Shown());

    crowd.flag.SetColor(Color{1, 0, 0, 1});
    EXPECT_EQ(crowd.flag.flagImage->GetColor(), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game::views::match::plates
