// The statistics widgets on a headless engine: statistic rows, the page's
// folding, the players' lines against the user's live team (set up from
// records, the user at home), and the shoot-out tracker with its pulse.

#include "game/views/match/statistics/match_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "testing/engine/headless_engine.h"

namespace game::views::match::statistics {
namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::TextLabel;
using live_match::match::LiveMatch;
using live_match::team::LiveTeam;
using platform::time::TimeSpan;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;

// The colours differ from one another and from Color{}, so a comparison shows which one a widget
// took: enabled or disabled, home or away, or none after a reset.
const Color kEnabled = Color::FromBytes(0xF0, 0xF0, 0xF0);
const Color kDisabled = Color::FromBytes(0x80, 0x80, 0x80);
const Color kHome = Color::FromBytes(0xCC, 0x10, 0x10);
const Color kAway = Color::FromBytes(0x10, 0x10, 0xCC);

// Base of the fixtures here. The widgets are wired by hand from small scene objects under one
// canvas, so a derived SetUp has to fill each handle its tests read.
class StatisticsTest : public ::testing::Test {
public:
    SceneObject& Part(SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name);
    }
    TextLabel& Text(SceneObject& parent, const std::string& name) {
        return *Part(parent, name).AddComponent<TextLabel>();
    }
    engine::Image& Image(SceneObject& parent, const std::string& name) {
        return *Part(parent, name).AddComponent<engine::Image>();
    }
    // The maximum sets the unit a test compares: bars that show a share of a total use 1, so 0.75
    // is three quarters, and energy bars use 100, so 64 is 64 percent.
    engine::Slider& Slider(SceneObject& parent, const std::string& name, float max) {
        engine::Slider& slider = *Part(parent, name).AddComponent<engine::Slider>();
        slider.SetMaxValue(max);
        return slider;
    }

    test_kit::engine::HeadlessEngine engine;
    // Built from engine by its initialiser, so it has to stay declared after it: members are
    // initialised in declaration order.
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
};

// ---------------------------------------------------------------------------
// The statistic row.

class StatisticRowTest : public StatisticsTest {
public:
    void SetUp() override {
        SceneObject& object = Part(canvas, "Shots");
        row = object.AddComponent<MatchStatisticEntry>();
        row->homeTeamValueText = Text(object, "HomeValue");
        row->awayTeamValueText = Text(object, "AwayValue");
        row->homeTeamSlider = Slider(object, "HomeBar", 1);
        row->awayTeamSlider = Slider(object, "AwayBar", 1);
        // Two fill images for each side, so the colour test can tell a setter that paints the
        // whole list from one that paints only the first image.
        for (int i = 0; i < 2; ++i) {
            row->homeTeamBarFill.emplace_back(Image(object, "HomeFill" + std::to_string(i)));
            row->awayTeamBarFill.emplace_back(Image(object, "AwayFill" + std::to_string(i)));
        }
    }
    MatchStatisticEntry* row = nullptr;
};

// Each bar holds its side's part of the sum: 3 against 1 gives 3/4 = 0.75 and 1/4 = 0.25. With 0
// against 0 there is no sum to divide by, and both bars are expected to stay at 0.
TEST_F(StatisticRowTest, BarsShareTheTotal) {
    struct Case {
        int home, away;
        float homeBar, awayBar;
    };
    // The cases share one row, so the values of one case are still there when the next begins. The
    // bars are read only after both setters ran, so setting the away value must also correct the
    // home bar: 3 alone would be the whole total, and only the 1 that follows brings it down to
    // 0.75.
    for (const Case& c :
         {Case{0, 0, 0.0F, 0.0F}, Case{3, 1, 0.75F, 0.25F}, Case{0, 4, 0.0F, 1.0F}}) {
        SCOPED_TRACE(std::to_string(c.home) + "/" + std::to_string(c.away));
        row->SetHomeTeamValue(c.home);
        row->SetAwayTeamValue(c.away);
        EXPECT_EQ(row->homeTeamValueText->Text(), std::to_string(c.home));
        EXPECT_EQ(row->awayTeamValueText->Text(), std::to_string(c.away));
        EXPECT_FLOAT_EQ(row->homeTeamSlider->Value(), c.homeBar);
        EXPECT_FLOAT_EQ(row->awayTeamSlider->Value(), c.awayBar);
    }
}

TEST_F(StatisticRowTest, ColoursPaintTheirSideAndResetClearsBoth) {
    row->SetHomeTeamColor(kHome);
    row->SetAwayTeamColor(kAway);
    EXPECT_EQ(row->homeTeamValueText->GetColor(), kHome);
    EXPECT_EQ(row->awayTeamValueText->GetColor(), kAway);
    for (const auto& fill : row->homeTeamBarFill) EXPECT_EQ(fill->GetColor(), kHome);
    for (const auto& fill : row->awayTeamBarFill) EXPECT_EQ(fill->GetColor(), kAway);

    // Values other than zero come first, so that the zeros checked after Reset are its own work
    // and not the row's starting state.
    row->SetHomeTeamValue(5);
    row->SetAwayTeamValue(2);
    row->Reset();
    EXPECT_EQ(row->HomeTeamValue(), 0);
    EXPECT_EQ(row->AwayTeamValue(), 0);
    EXPECT_EQ(row->homeTeamValueText->Text(), "0");
    EXPECT_FLOAT_EQ(row->homeTeamSlider->Value(), 0.0F);
    EXPECT_FLOAT_EQ(row->awayTeamSlider->Value(), 0.0F);
    // Reset is expected to put back the default colour as well, so a row used again has to be
    // given its team colours anew.
    EXPECT_EQ(row->homeTeamValueText->GetColor(), Color{});
    for (const auto& fill : row->awayTeamBarFill) EXPECT_EQ(fill->GetColor(), Color{});
}

// ---------------------------------------------------------------------------
// The statistics page.

class StatsMenuTest : public StatisticsTest {
public:
    void SetUp() override {
        SceneObject& object = Part(canvas, "StatsMenu");
        menu = object.AddComponent<MatchStatsMenu>();
        menu->contentPageRoot = Part(object, "Content");
        menu->pageFooterObject = Part(object, "Footer");
        menu->expandIcon = Part(object, "Expand");
        menu->collapseIcon = Part(object, "Collapse");
        tabs = Part(object, "Tabs").AddComponent<toolkit::tabs::TabBar>();
        // Three default tabs give ResetMenu a bar on which it can select the default one.
        for (int i = 0; i < 3; ++i) tabs->tabs.push_back({});
        menu->tabBar = *tabs;
        // One frame passes before a test touches the menu, with its parts and its tab bar already
        // wired.
        engine.Frame();
    }
    // content, footer, expand, collapse
    std::vector<bool> Shown() const {
        return {menu->contentPageRoot->IsActiveSelf(), menu->pageFooterObject->IsActiveSelf(),
                menu->expandIcon->IsActiveSelf(), menu->collapseIcon->IsActiveSelf()};
    }
    MatchStatsMenu* menu = nullptr;
    toolkit::tabs::TabBar* tabs = nullptr;
};

// Open, the page shows its content, its footer and the collapse icon; closed, only the expand icon
// is left. The two icons thus swap on each toggle, and the second toggle must undo the whole of
// the first.
TEST_F(StatsMenuTest, ToggleOpensAndClosesThePage) {
    EXPECT_FALSE(menu->IsOpen());
    menu->ToggleStatsMenu();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, true}));
    menu->ToggleStatsMenu();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(StatsMenuTest, ForceHideAndResetMenu) {
    // ForceHide acts on the menu's own object and not on its parts, so being hidden and being open
    // are two separate states.
    menu->ForceHide(true);
    EXPECT_FALSE(menu->Object().IsActiveSelf());
    // Hidden, the page keeps its state.
    menu->ToggleStatsMenu();
    EXPECT_TRUE(menu->IsOpen());

    // The menu is hidden and open at this point, so ResetMenu has two things to undo: it must show
    // the object again and close the page, besides going back to the default tab.
    menu->ResetMenu();
    EXPECT_TRUE(menu->Object().IsActiveSelf());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(tabs->CurrentTab(), MatchStatsMenu::DEFAULT_TAB);
}

// ---------------------------------------------------------------------------
// The players' lines.

struct LinePlayer {
    // The defaults describe an outfield player who has time on the pitch, no cards, no swap and no
    // injury. A case names only the fields in which it differs, which keeps the reason for its
    // expected line visible.
    std::string name;
    FormationSlot slot = FormationSlot::CENTER_MIDFIELDER_CENTER;
    std::map<FormationSlot, float> times = {{FormationSlot::CENTER_MIDFIELDER_CENTER, 10}};
    bool red = false, yellow = false, swappedIn = false, swappedOut = false;
    bool injured = false, heavy = false;
};

// Turns a LinePlayer into a full record. The counts are fixed and differ from each other, so a
// line that shows the wrong one is caught: saves are 4 where shots are 2, and concedes 5 where
// goals are 1. The number n only forms the GUID, "p1" for 1.
client_data::match::live::LivePlayerDataContainer Record(const LinePlayer& p, int n = 1) {
    client_data::match::live::LivePlayerDataContainer player;
    player.SetGUID("p" + std::to_string(n));
    player.SetFirstName("Alan");
    player.SetLastName(p.name);
    player.SetTeamFormationSlot(p.slot);
    player.SetFormationSlotTime(std::make_shared<const std::map<FormationSlot, float>>(p.times));
    player.SetRedCard(p.red);
    player.SetYellowCard(p.yellow);
    player.SetSwappedIn(p.swappedIn);
    player.SetSwappedOut(p.swappedOut);
    std::vector<PlayerStatusEffect> effects;
    // A heavy injury carries the same status effect as a light one, so the effect alone cannot
    // tell them apart. The AddInjury(true) call below is what makes the difference.
    if (p.injured || p.heavy)
        effects.push_back(PlayerStatusEffect::INJURED);
    player.SetStatusEffects(std::make_shared<const std::vector<PlayerStatusEffect>>(effects));
    if (p.heavy)
        player.AddInjury(true);
    player.SetPassesSuccessful(7);
    player.SetPassesAttempted(9);
    player.SetTackles(3);
    player.SetShots(2);
    player.SetGoals(1);
    player.SetSaves(4);
    player.SetConcedes(5);
    player.SetRating(7.8F);
    player.SetEnergy(64);
    return player;
}

class PlayerLinesTest : public StatisticsTest {
public:
    void SetUp() override {
        SceneObject& object = Part(canvas, "Players");
        panel = object.AddComponent<MatchPlayerStatisticsPanel>();
        panel->playerStatisticParent = Part(object, "Outfield");
        panel->goalKeeperStatisticParent = Part(object, "Goalkeepers");
        // The template sits beside the two parent objects and not inside them, so their child
        // counts cover created lines only. It is inactive, so a line that shows must have been
        // switched on after it was copied.
        SceneObject& line = Part(object, "Template");
        line.SetActive(false);
        auto& entry = *line.AddComponent<MatchPlayerStatisticEntry>();
        entry.nameText = Text(line, "Name");
        entry.passText = Text(line, "Pass");
        entry.tackleText = Text(line, "Tackle");
        entry.shotsOrSavesText = Text(line, "Shots");
        entry.goalsOrConcedesText = Text(line, "Goals");
        entry.ratingText = Text(line, "Rating");
        entry.energyBar = Slider(line, "Energy", 100);
        entry.injuryIcon = Part(line, "Injury");
        entry.yellowCardIcon = Part(line, "Yellow");
        entry.redCardIcon = Part(line, "Red");
        entry.swapInIcon = Part(line, "SwapIn");
        entry.swapOutIcon = Part(line, "SwapOut");
        entry.enabledTextColor = kEnabled;
        entry.disabledTextColor = kDisabled;
        // Set last, when the entry has its parts and both text colours, since the panel makes its
        // lines from this template.
        panel->matchPlayerStatisticTemplate = entry;
    }
    static void UsersTeam(
        const std::vector<client_data::match::live::LivePlayerDataContainer>& players) {
        // The teams are cleared first, so each call starts from a fresh live team and nothing of
        // an earlier lineup stays behind.
        LiveMatch::ClearTeams();
        // The lambda holds its own copy of the list. A record changed later in a test therefore
        // reaches the live team only through another call of UsersTeam.
        LiveMatch::UsersTeam().Setup(LiveTeam::SetupArgs(
            "me", "Reds", nullptr, [players] { return players; }, {}, {}, nullptr));
    }
    // Entries keep the order in which the players were created. An index past the end throws from
    // at() instead of reading outside the list.
    MatchPlayerStatisticEntry& Line(std::size_t i) { return *panel->Entries().at(i).Get(); }
    // The icons shown, by name.
    static std::vector<std::string> Icons(const MatchPlayerStatisticEntry& line) {
        // The names come out in the fixed order of the loop below: injury, yellow, red, swap in,
        // swap out. An expected list with more than one icon has to follow that order.
        std::vector<std::string> shown;
        for (const auto* icon : {&line.injuryIcon, &line.yellowCardIcon, &line.redCardIcon,
                                 &line.swapInIcon, &line.swapOutIcon}) {
            if ((*icon)->IsActiveSelf())
                shown.push_back((*icon)->Name());
        }
        return shown;
    }
    MatchPlayerStatisticsPanel* panel = nullptr;
};

// Runs the kinds of player through one panel. Time on the pitch decides whether a line shows, time
// in goal or the current slot decides its group, and a red card, a heavy injury or leaving the
// pitch turns its text to the disabled colour.
TEST_F(PlayerLinesTest, EachKindOfPlayerGetsItsLine) {
    const std::map<FormationSlot, float> benchOnly = {{FormationSlot::BENCH, 0}};
    // Now on the bench, but with 50 in a midfield slot: this player took part, so the line stays
    // visible, unlike the one with nothing but bench time.
    const std::map<FormationSlot, float> cameOff = {{FormationSlot::CENTER_MIDFIELDER_CENTER, 50},
                                                    {FormationSlot::BENCH, 0}};
    // The current slot is midfield, yet the 10 spent in goal is enough to give this player a
    // goalkeeper's line.
    const std::map<FormationSlot, float> keptGoal = {{FormationSlot::CENTER_MIDFIELDER_CENTER, 50},
                                                     {FormationSlot::GOALKEEPER, 10}};
    struct Case {
        LinePlayer player;
        bool shown;
        bool goalkeeper;
        Color textColor;
        std::vector<std::string> icons;
    };
    const std::vector<Case> cases = {
        // A substitute who never came on has no line.
        {{.name = "Bench", .slot = FormationSlot::BENCH, .times = benchOnly},
         false,
         false,
         kEnabled,
         {}},
        {{.name = "CameOn", .swappedIn = true}, true, false, kEnabled, {"SwapIn"}},
        {{.name = "WentOff", .slot = FormationSlot::BENCH, .times = cameOff, .swappedOut = true},
         true,
         false,
         kDisabled,
         {"SwapOut"}},
        {{.name = "Keeper",
          .slot = FormationSlot::GOALKEEPER,
          .times = {{FormationSlot::GOALKEEPER, 60}}},
         true,
         true,
         kEnabled,
         {}},
        {{.name = "KeptGoal", .times = keptGoal}, true, true, kEnabled, {}},
        // Only the red card shows, and the line turns disabled.
        {{.name = "SentOff", .red = true, .yellow = true}, true, false, kDisabled, {"Red"}},
        {{.name = "Booked", .yellow = true}, true, false, kEnabled, {"Yellow"}},
        {{.name = "Hurt", .injured = true}, true, false, kEnabled, {"Injury"}},
        {{.name = "Hurt", .heavy = true}, true, false, kDisabled, {"Injury"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.player.name + (c.player.heavy ? " heavily" : ""));
        // A player who is not shown still gets an entry, only an inactive one. That is why Line(i)
        // matches case i even after the hidden substitute at index 0.
        panel->CreatePlayerEntry(Record(c.player, int(i)));
        MatchPlayerStatisticEntry& line = Line(i);
        EXPECT_EQ(line.PlayerGUID(), "p" + std::to_string(i));
        EXPECT_EQ(line.Object().IsActiveSelf(), c.shown);
        // A hidden line is checked for its GUID and its inactive state alone; what its texts hold
        // is left open.
        if (!c.shown)
            continue;
        EXPECT_EQ(
            line.Object().Parent(),
            (c.goalkeeper ? panel->goalKeeperStatisticParent : panel->playerStatisticParent).Get());
        EXPECT_EQ(line.nameText->Text(), "A. " + c.player.name);
        // Passes and tackles are switched off for a goalkeeper, and the two columns after them
        // change meaning: saves 4 and concedes 5 stand in the place of shots 2 and goals 1.
        EXPECT_EQ(line.passText->Object().IsActiveSelf(), !c.goalkeeper);
        EXPECT_EQ(line.tackleText->Object().IsActiveSelf(), !c.goalkeeper);
        EXPECT_EQ(line.shotsOrSavesText->Text(), c.goalkeeper ? "4" : "2");
        EXPECT_EQ(line.goalsOrConcedesText->Text(), c.goalkeeper ? "5" : "1");
        if (!c.goalkeeper) {
            EXPECT_EQ(line.passText->Text(), "7/9");
            EXPECT_EQ(line.tackleText->Text(), "3");
        }
        // The rating of 7.8 is cut to 7; rounding would give 8.
        EXPECT_EQ(line.ratingText->Text(), "7");
        EXPECT_FLOAT_EQ(line.energyBar->Value(), 64.0F);
        for (const auto* text : {&line.nameText, &line.ratingText, &line.goalsOrConcedesText}) {
            EXPECT_EQ((*text)->GetColor(), c.textColor);
        }
        EXPECT_EQ(Icons(line), c.icons);
    }
}

TEST_F(PlayerLinesTest, LiveTeamChangesMoveAndUpdateTheLines) {
    auto field = Record({.name = "Field"}, 1);
    auto keeper = Record({.name = "Keeper",
                          .slot = FormationSlot::GOALKEEPER,
                          .times = {{FormationSlot::GOALKEEPER, 60}}},
                         2);
    panel->CreatePlayerEntry(field);
    panel->CreatePlayerEntry(keeper);
    ASSERT_EQ(Line(0).Object().Parent(), panel->playerStatisticParent.Get());
    ASSERT_EQ(Line(1).Object().Parent(), panel->goalKeeperStatisticParent.Get());

    // The field player goes in goal, the keeper comes off.
    field.SetTeamFormationSlot(FormationSlot::GOALKEEPER);
    // A new slot alone would not move the keeper's line. As long as the times hold a goalkeeper
    // entry the line counts as a goalkeeper's, so the times are replaced below as well. The field
    // player needs no such step, since the current slot is enough to get into the group.
    keeper.SetTeamFormationSlot(FormationSlot::CENTER_BACK_CENTER);
    keeper.SetFormationSlotTime(std::make_shared<const std::map<FormationSlot, float>>(
        std::map<FormationSlot, float>{{FormationSlot::CENTER_BACK_CENTER, 1}}));
    // The callback takes no records and works from the live team, so the changed records have to
    // be set up there before it is called.
    UsersTeam({field, keeper});
    panel->UsersTeamLineupChangeCallback();
    EXPECT_EQ(Line(0).Object().Parent(), panel->goalKeeperStatisticParent.Get());
    EXPECT_EQ(Line(1).Object().Parent(), panel->playerStatisticParent.Get());
    // The pass text was off while this was a goalkeeper's line, so it has to be filled again once
    // the line has moved to the outfield.
    EXPECT_EQ(Line(1).passText->Text(), "7/9");

    field.SetEnergy(20);
    keeper.SetEnergy(30);
    field.SetSaves(9);
    UsersTeam({field, keeper});
    // The argument is 0, yet the bars are expected at 20 and 30: each line reads its own player's
    // energy. The same call also refreshes the other numbers, here the saves, from 4 to 9.
    panel->UsersTeamEnergyChangeCallback(0);
    EXPECT_FLOAT_EQ(Line(0).energyBar->Value(), 20.0F);
    EXPECT_FLOAT_EQ(Line(1).energyBar->Value(), 30.0F);
    EXPECT_EQ(Line(0).shotsOrSavesText->Text(), "9");

    // No frame runs between the reset and the checks, so the lines have to leave their parents at
    // once and not at the end of a frame.
    panel->ResetPlayerStats();
    EXPECT_TRUE(panel->Entries().empty());
    EXPECT_EQ(panel->playerStatisticParent->ChildCount(), 0U);
    EXPECT_EQ(panel->goalKeeperStatisticParent->ChildCount(), 0U);
}

// ---------------------------------------------------------------------------
// The team box and the shoot-out.

class TeamDisplayTest : public StatisticsTest {
public:
    // One colour for each state of a dot, all different, so the list from Dots() reads as the
    // state of the whole row.
    static constexpr Color kEmpty = Color{0.5F, 0.5F, 0.5F, 1.0F};
    static constexpr Color kActive = Color{1.0F, 1.0F, 0.0F, 1.0F};
    static constexpr Color kGoal = Color{0.0F, 1.0F, 0.0F, 1.0F};
    static constexpr Color kMiss = Color{1.0F, 0.0F, 0.0F, 1.0F};

    void SetUp() override {
        SceneObject& object = Part(canvas, "HomeTeam");
        box = object.AddComponent<MatchTeamDisplay>();
        box->teamNameText = Text(object, "Name");
        box->energyBar = Slider(object, "Energy", 100);
        // Two labels, so that SetEnergy is checked to write the same text to each label in the
        // list.
        box->energyTexts = {Text(object, "EnergyText"), Text(object, "EnergyText2")};
        SceneObject& row = Part(object, "ShootOut");
        box->shootOutParent = row;
        for (int i = 0; i < 5; ++i)
            box->shootOutImages.emplace_back(Image(row, "Shot" + std::to_string(i)));
        box->emptyColor = kEmpty;
        box->activeColor = kActive;
        box->goalColor = kGoal;
        box->missColor = kMiss;
        // Called once the parts and colours are set. It leaves the box in its normal state, with
        // the energy bar on and the shoot-out row off, which the first test relies on.
        box->SetupTeam("Reds", {});
        engine.Frame();
    }
    std::vector<Color> Dots() const {
        std::vector<Color> colors;
        for (const auto& dot : box->shootOutImages) colors.push_back(dot->GetColor());
        return colors;
    }
    // The pulse changes the scale of the dot and not its colour, so x is enough to follow it.
    float Scale(int i) const {
        return engine::LayoutRect::On(box->shootOutImages[std::size_t(i)]->Object()).LocalScale().x;
    }
    MatchTeamDisplay* box = nullptr;
};

TEST_F(TeamDisplayTest, EnergyShowsUntilTheShootOut) {
    EXPECT_EQ(box->teamNameText->Text(), "Reds");
    EXPECT_TRUE(box->energyBar->Object().IsActiveSelf());
    EXPECT_FALSE(box->shootOutParent->IsActiveSelf());
    box->SetEnergy(73);
    EXPECT_FLOAT_EQ(box->energyBar->Value(), 73.0F);
    for (const auto& text : box->energyTexts) EXPECT_EQ(text->Text(), "73%");

    box->BeginShootOut();
    EXPECT_FALSE(box->energyBar->Object().IsActiveSelf());
    EXPECT_TRUE(box->shootOutParent->IsActiveSelf());
    EXPECT_EQ(Dots(), std::vector<Color>(5, kEmpty));
}

// PrepareForShot allows exactly one result. The second report finds nothing prepared, so it
// neither colours the next dot nor moves CurrentShot past 1.
TEST_F(TeamDisplayTest, OneResultPerPreparedShot) {
    box->BeginShootOut();
    box->PrepareForShot();
    EXPECT_EQ(Dots()[0], kActive);
    box->ReportResult(true);
    box->ReportResult(false);  // no shot prepared: ignored
    EXPECT_EQ(Dots(), (std::vector<Color>{kGoal, kEmpty, kEmpty, kEmpty, kEmpty}));
    EXPECT_EQ(box->CurrentShot(), 1);

    box->PrepareForShot();
    box->ReportResult(false);
    EXPECT_EQ(Dots(), (std::vector<Color>{kGoal, kMiss, kEmpty, kEmpty, kEmpty}));
}

// Five results fill the row. Preparing the sixth shot empties the dots and starts again at the
// first one, so CurrentShot is 1 after that result and not 6: it counts within the present row.
TEST_F(TeamDisplayTest, TheSixthShotStartsAFreshRow) {
    box->BeginShootOut();
    for (int i = 0; i < 5; ++i) {
        box->PrepareForShot();
        box->ReportResult(true);
    }
    EXPECT_EQ(Dots(), std::vector<Color>(5, kGoal));
    box->PrepareForShot();
    EXPECT_EQ(Dots(), (std::vector<Color>{kActive, kEmpty, kEmpty, kEmpty, kEmpty}));
    box->ReportResult(false);
    EXPECT_EQ(box->CurrentShot(), 1);
    EXPECT_EQ(Dots()[0], kMiss);
}

TEST_F(TeamDisplayTest, AShortRowColoursNothingPastItsLastDot) {
    // Only two dots are left while three shots are taken. CurrentShot still goes to 3, so a fresh
    // row depends on the number of shots and not on how many dots there are, and the third result
    // must not reach past the end of the list.
    box->shootOutImages.resize(2);
    box->BeginShootOut();
    for (int i = 0; i < 3; ++i) {
        box->PrepareForShot();
        box->ReportResult(true);
    }
    EXPECT_EQ(box->CurrentShot(), 3);
    EXPECT_EQ(Dots(), (std::vector<Color>{kGoal, kGoal}));
}

TEST_F(TeamDisplayTest, ThePulseRunsUntilEndPulse) {
    box->BeginShootOut();
    box->PrepareForShot();
    // A quarter of the one-second period: the top of the swing.
    engine.RunFrames(5, TimeSpan::FromMilliseconds(50));
    EXPECT_NEAR(Scale(0), 1.125F, 0.001F);
    // Ten more frames of 50 ms bring the time to 750 ms, three quarters of the period, where the
    // scale is at its lowest: 1 - 0.125 = 0.875.
    engine.RunFrames(10, TimeSpan::FromMilliseconds(50));
    EXPECT_NEAR(Scale(0), 0.875F, 0.001F);
    EXPECT_TRUE(box->Pulsing());

    box->EndPulse();
    // Another 250 ms would complete the period and bring a running pulse back to 1.0, so a scale
    // that is still 0.875 shows that it has stopped.
    engine.RunFrames(5, TimeSpan::FromMilliseconds(50));
    EXPECT_NEAR(Scale(0), 0.875F, 0.001F);  // stopped where it was
    box->ReportResult(true);
    // EndPulse leaves the dot at the size it had; reporting the result is what brings it back to
    // full size.
    EXPECT_FLOAT_EQ(Scale(0), 1.0F);
}

}  // namespace
}  // namespace game::views::match::statistics
