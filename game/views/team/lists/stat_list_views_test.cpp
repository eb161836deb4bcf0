// The squad's list rows filled from statistics records, the header's arrow
// and column clicks, and the sliding header and footer bars on a headless
// engine.

#include "game/views/team/lists/stat_list_views.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "game/toolkit/animation/drag_state.h"
#include "network/messages/player/player_records.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/scoped_binding.h"

namespace game::views::team::lists {
namespace {

using client_data::player::containers::SidedPlayingPosition;
using client_data::player::containers::SkillDataContainer;
using engine::SceneObject;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using toolkit::animation::PivotAnimatedFooter;

// The inputs that vary from test to test. Tests fill it with designated initializers, which must
// follow the declaration order, so moving a field breaks cases such as {.season = 3, .teams =
// ...}. An empty {} gives a paid centre back with no skills and no teams.
struct Stats {
    std::vector<SidedPlayingPosition> positions{SidedPlayingPosition::CENTER_BACK};
    ContractType contract = ContractType::PAID;
    std::int32_t matchesLeft = 0;
    std::int32_t contractLength = 0;
    std::map<client_data::player::containers::SkillType, SkillDataContainer> skills{};
    std::int32_t season = 0;
    std::vector<std::string> teams{};
};

// Builds a player around fixed records, so the expected cells can be worked out by hand: the
// rating is 30.0 / 4 games = 7.5, the save percentage 3 / (3 + 1) = 75, and goals plus assists 2 +
// 5 = 7. Changing a number here changes the expected texts in several tests.
PlayerStats Player(const Stats& stats) {
    auto records = Message::Services::Player::PlayerRecords::Create();
    records->GamesActiveIn = 4;
    records->RatingSum = 30.0;
    const std::pair<RecordType, std::uint32_t> counts[] = {
        {RecordType::GOALKEEPER_SHOT_BLOCKED, 3}, {RecordType::GOALKEEPER_SHOT_CONCEDED, 1},
        {RecordType::SHOT_SUCCESS, 2},            {RecordType::ASSIST_MADE, 5}};
    for (const auto& [type, count] : counts) {
        auto record = std::make_shared<Message::Services::Player::PlayerRecord>();
        record->Type = type;
        record->Count = count;
        records->Records->push_back(record);
    }
    return PlayerStats("p1", "Anna", "Berg", false,
                       std::make_shared<const std::vector<SidedPlayingPosition>>(stats.positions), {}, {}, nullptr,
                       records, 23, 180, 70, stats.matchesLeft, stats.contract, stats.contractLength, 1000, 50,
                       std::make_shared<const std::vector<std::string>>(stats.teams), stats.season,
                       std::make_shared<const std::map<client_data::player::containers::SkillType, SkillDataContainer>>(
                           stats.skills));
}

// Logs bindings and disconnections in one list, so a test can check their order and that nothing
// else was called. The badge object itself is not recorded, only the player's id.
class RecordingBadges final : public RowBadgeBinder {
public:
    void BindToInstance(SceneObject&, const std::string& instance) override { calls.push_back("bind " + instance); }
    void Disconnect(SceneObject&) override { calls.push_back("disconnect"); }
    std::vector<std::string> calls;
};

class FakeDragState final : public toolkit::animation::DragState {
public:
    bool dragging = false;
    bool IsDragging() const override { return dragging; }
};

SceneObject& TextCellTemplate(SceneObject& parent) {
    SceneObject& cell = parent.CreateChild("Cell");
    // The label sits on a child because a cell's text goes to the first TextLabel found in it,
    // while the button is on the cell itself, where the click test looks it up.
    cell.CreateChild("Text").AddComponent<engine::TextLabel>();
    cell.AddComponent<engine::Button>();
    // The template stays hidden; only the copies made from it are meant to show.
    cell.SetActive(false);
    return cell;
}

class StatListViewsTest : public test_kit::engine::EngineTest {
public:
    // Members initialize in declaration order, and BuildRow and BuildHeader create their objects
    // under root, so root has to stay above row and header.
    SceneObject& root = scene.CreateObject("Canvas");
    test_kit::engine::ScopedBinding<RowBadgeBinder, RecordingBadges> badges;
    StatListElement& row = BuildRow();
    StatListHeader& header = BuildHeader();
    std::vector<std::int32_t> clicked;

    StatListViewsTest() {
        root.AddComponent<engine::Canvas>();
        header.OnValueChanged = [this](std::int32_t column) { clicked.push_back(column); };
        // One frame runs once the handles and the callback are set, so the components have started
        // before a test body uses them.
        engine.Frame();
    }

private:
    StatListElement& BuildRow() {
        SceneObject& object = root.CreateChild("Row");
        auto& built = *object.AddComponent<StatListElement>();
        built.prefixLabel = object.CreateChild("Prefix").AddComponent<engine::TextLabel>();
        // Starts hidden so that the season test can tell that the row itself switched the prefix
        // on.
        built.prefixLabel->Object().SetActive(false);
        built.nameLabel = object.CreateChild("Name").AddComponent<engine::TextLabel>();
        built.cellRoot = &object.CreateChild("Cells");
        built.cellTemplate = &TextCellTemplate(object);
        built.backgroundImage = object.AddComponent<engine::Image>();
        built.notificationBadge = &object.CreateChild("Badge");
        return built;
    }
    StatListHeader& BuildHeader() {
        SceneObject& object = root.CreateChild("Header");
        auto& built = *object.AddComponent<StatListHeader>();
        SceneObject& name = object.CreateChild("Name");
        built.nameLabel = name.AddComponent<engine::TextLabel>();
        // The button on the name label's object is what makes the name column clickable; its
        // clicks are expected as column 0.
        name.AddComponent<engine::Button>();
        built.nameTerm = "general/name";
        built.cellRoot = &object.CreateChild("Cells");
        built.cellTemplate = &TextCellTemplate(object);
        return built;
    }
};

TEST_F(StatListViewsTest, PageRowsShowTheirColumns) {
    const auto* attacking = SkillDataContainer::GetSkillsInCategory(SkillCategory::ATTACKING);
    ASSERT_NE(attacking, nullptr);
    ASSERT_GE(attacking->size(), 2U);
    std::map<client_data::player::containers::SkillType, SkillDataContainer> allButFirst;
    // Starts at 1 to leave out the category's first skill. The skills page should then show a dash
    // for that one and "0" for the default-built second skill, which is why at least two skills
    // are required above.
    for (std::size_t i = 1; i < attacking->size(); ++i) allButFirst[(*attacking)[i]] = SkillDataContainer();

    struct Case {
        const char* name;
        StatState page;
        Stats stats;
        // Index of the first cell to compare; cells before it are left unchecked, and so are those
        // after the expected ones.
        std::size_t cell;
        std::vector<std::string> expected;  // from `cell` on
    };
    // Both statistics cases use the same records and differ only in position: a goalkeeper gets 4
    // games, 3 saves, 1 conceded, 75 and 7.5, a defender 4 games, 2 goals, 5 assists, 7 points and
    // 7.5. The finance cases show that the contract type picks the source: 12 matches left become
    // "12m", a length of 2 stays "2".
    const Case cases[] = {
        {"perpetual contract: matches left", StatState::FINANCE,
         {.contract = ContractType::PERPETUAL, .matchesLeft = 12}, 1, {"12m"}},
        {"paid contract: its length", StatState::FINANCE, {.contract = ContractType::PAID, .contractLength = 2}, 1,
         {"2"}},
        {"goalkeeper: saves, conceded, save percent", StatState::STATS,
         {.positions = {SidedPlayingPosition::GOALKEEPER}}, 0, {"4", "3", "1", "75", "7.5"}},
        {"defender: goals, assists, points", StatState::STATS, {}, 0, {"4", "2", "5", "7", "7.5"}},
        {"skills: a missing skill shows a dash", StatState::SKILLS, {.skills = allButFirst}, 1, {"-", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row and its badge log are shared by the cases, so without this the second case would
        // see two bindings instead of one.
        badges->calls.clear();
        row.ApplyPlayerStats(c.page, Player(c.stats), SkillCategory::ATTACKING);
        const auto cells = row.CellTexts();
        // Guards the iterator arithmetic below, which would run past the end on a short row. The
        // skills case, for instance, starts at cell 1 and expects two texts, so it needs at least
        // three cells.
        ASSERT_GE(cells.size(), c.cell + c.expected.size());
        EXPECT_EQ(std::vector<std::string>(cells.begin() + static_cast<std::ptrdiff_t>(c.cell),
                                           cells.begin() + static_cast<std::ptrdiff_t>(c.cell + c.expected.size())),
                  c.expected);
        EXPECT_EQ(row.nameLabel->Text(), "A. Berg");
        EXPECT_EQ(badges->calls, std::vector<std::string>{"bind p1"});
    }
}

TEST_F(StatListViewsTest, TheSeasonRowHidesTheBadgeAndShowsTheSeason) {
    row.ApplyPlayerSeasonalStats(Player({.season = 3, .teams = {"Reds", "Blues"}}));
    EXPECT_EQ(badges->calls, std::vector<std::string>{"disconnect"});
    EXPECT_FALSE(row.notificationBadge->IsActiveSelf());
    // The background is hidden through a zero alpha, not by deactivating the image's object, which
    // is the row itself.
    EXPECT_EQ(row.backgroundImage->GetColor().a, 0.0F);
    EXPECT_TRUE(row.prefixLabel->Object().IsActiveSelf());
    EXPECT_EQ(row.prefixLabel->Text(), "S3");
    // The team names are upper-cased and joined with a comma, in place of the player's name.
    EXPECT_EQ(row.nameLabel->Text(), "<B>REDS, BLUES</B>");
    // The default position is centre back, so the season row shows the outfield columns, the same
    // five as the defender's statistics page.
    EXPECT_EQ(row.CellTexts(), (std::vector<std::string>{"4", "2", "5", "7", "7.5"}));
}

TEST_F(StatListViewsTest, TheHistoryRowAndTheTeamValues) {
    SceneObject& object = root.CreateChild("History");
    auto& history = *object.AddComponent<HistoryListElement>();
    // Loops over pointers to the handles so that each assignment lands in the component's own
    // field rather than in a copy.
    for (auto* text : {&history.seasonText, &history.nameText, &history.gamesPlayedText, &history.firstValueText,
                       &history.secondValueText, &history.thirdValueText, &history.ratingText}) {
        *text = object.CreateChild("Text").AddComponent<engine::TextLabel>();
    }
    // The player is a centre back, but the flag says goalkeeper. The first value being 3 saves
    // rather than 2 goals shows that the flag, not the position, picks the columns.
    history.ApplyPlayerStats(Player({.season = 2, .teams = {"Reds"}}), true);
    EXPECT_EQ(history.seasonText->Text(), "S2");
    EXPECT_EQ(history.nameText->Text(), "<B>REDS</B>");
    EXPECT_EQ(history.firstValueText->Text(), "3");
    EXPECT_EQ(history.thirdValueText->Text(), "75");
    EXPECT_EQ(history.ratingText->Text(), "7.5");

    auto& values = *object.AddComponent<TeamValuesWidget>();
    values.attackValueText = object.CreateChild("Attack").AddComponent<engine::TextLabel>();
    values.defenceValueText = object.CreateChild("Defence").AddComponent<engine::TextLabel>();
    client_data::team::containers::EstimatedTeamStrengthDataContainer strength;
    strength.SetAttackersValue(61.25F);
    strength.SetDefendersValue(7.0F);
    values.SetTeamValues(strength);
    // 61.25 is exact in binary and lies halfway between two one-decimal results; the expected text
    // takes the even digit, 61.2, so a formatter that rounds halves up would fail here. The 7.0
    // below checks that a whole number keeps its decimal.
    EXPECT_EQ(values.attackValueText->Text(), "61.2");
    EXPECT_EQ(values.defenceValueText->Text(), "7.0");
}

TEST_F(StatListViewsTest, TheHeaderArrowAndColumnClicks) {
    const std::string down = StatListHeader::ARROW_DOWN;
    const std::string up = StatListHeader::ARROW_UP;
    struct Case {
        bool ascending;
        std::int32_t selection;
        std::string name;
        std::vector<std::string> cells;
    };
    // Ascending puts the down arrow on the selected column and descending the up arrow. Selection
    // 0 is the name and 2 the second value, "Value". The cases reuse one header, so the second
    // also checks that the name loses its earlier arrow.
    const Case cases[] = {
        {true, 0, "general/name " + down, {"Age", "Value", "Salary"}},
        {false, 2, "general/name", {"Age", "Value " + up, "Salary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        header.SetupHeaders(c.ascending, c.selection, true, {"Age", "Value", "Salary"});
        EXPECT_EQ(header.nameLabel->Text(), c.name);
        EXPECT_EQ(header.CellTexts(), c.cells);
    }
    // SetupHeaders has run twice by now, yet each click must report once: the cells give 1, 2, 3
    // and the name 0. Handlers piling up on reused cells would add extra entries.
    for (SceneObject* cell : header.Cells()) cell->GetComponent<engine::Button>()->OnClick().Raise();
    header.nameLabel->Object().GetComponent<engine::Button>()->OnClick().Raise();
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{1, 2, 3, 0}));
}

class SlidingBarsTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    // Each bar is anchored to the edge it slides over, the header to the top (y = 1) and the
    // footer to the bottom (y = 0). Bar uses root, so root must be declared first.
    SceneObject& headerBar = Bar("Header", {0, 1});
    SceneObject& footerBar = Bar("Footer", {0, 0});
    PivotAnimatedHeader* header = nullptr;
    PivotAnimatedFooter* footer = nullptr;
    test_kit::engine::ScopedBinding<toolkit::animation::DragState, FakeDragState> drag;
    std::vector<std::string> calls;

    SlidingBarsTest() {
        root.AddComponent<engine::Canvas>();
        header = headerBar.AddComponent<PivotAnimatedHeader>();
        footer = footerBar.AddComponent<PivotAnimatedFooter>();
        engine.Frame();
    }
    engine::Vector2 Pivot(SceneObject& bar) const { return bar.GetComponent<engine::LayoutRect>()->Pivot(); }
    // Waits for both bars, so a test can start them together and check either afterwards.
    void Settle() {
        engine.RunUntil([this] { return !header->IsAnimating() && !footer->IsAnimating(); });
    }

private:
    SceneObject& Bar(const char* name, engine::Vector2 anchor) {
        SceneObject& bar = root.CreateChild(name);
        engine::LayoutRect& rect = engine::LayoutRect::On(bar);
        // Stretches the bar across the parent's full width at a single height; with the size delta
        // below it is exactly as wide as the parent and 100 high.
        rect.SetAnchors(anchor, {1, anchor.y});
        rect.SetSizeDelta({0, 100});
        bar.AddComponent<engine::Image>();
        return bar;
    }
};

TEST_F(SlidingBarsTest, OpensClosesAndFollowsTheDrag) {
    // startOpen is false by default, so the header rests closed before any call.
    EXPECT_EQ(Pivot(headerBar), PivotAnimatedHeader::CLOSED_PIVOT);
    header->Open([this] { calls.push_back("opened"); });
    // Lets the opening get under way, so that the Close below arrives in the middle of it and has
    // to queue rather than start at once.
    engine.Frame();
    header->Close([this] { calls.push_back("closed"); });
    EXPECT_TRUE(header->HasQueuedAnimation());
    Settle();
    // Both callbacks run, in order: the queued close neither cancels the opening nor drops its
    // callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(Pivot(headerBar), PivotAnimatedHeader::CLOSED_PIVOT);
    EXPECT_FALSE(headerBar.IsActiveSelf());

    header->OpenInstant();
    footer->OpenInstant();
    // Checked without a frame in between, because the instant calls must take effect before they
    // return.
    EXPECT_TRUE(headerBar.IsActiveSelf());
    EXPECT_EQ(Pivot(headerBar), PivotAnimatedHeader::OPEN_PIVOT);
    EXPECT_EQ(Pivot(footerBar), PivotAnimatedFooter::OPEN_PIVOT);

    // Nothing dragged: both stay open.
    header->DragClose();
    footer->DragClose();
    engine.Frame();
    EXPECT_FALSE(header->IsAnimating());
    EXPECT_FALSE(footer->IsAnimating());
    EXPECT_TRUE(headerBar.IsActiveSelf());
    EXPECT_TRUE(footerBar.IsActiveSelf());

    // The same DragClose calls that did nothing above now close both bars; the drag state is the
    // only thing that changed.
    drag->dragging = true;
    header->DragClose();
    footer->DragClose();
    Settle();
    EXPECT_FALSE(headerBar.IsActiveSelf());
    EXPECT_FALSE(footerBar.IsActiveSelf());
    EXPECT_EQ(Pivot(footerBar), PivotAnimatedFooter::CLOSED_PIVOT);

    // The drag left the header closed, so it is reopened first to give CloseInstant something to
    // change.
    header->OpenInstant();
    header->CloseInstant();
    EXPECT_FALSE(headerBar.IsActiveSelf());
    EXPECT_EQ(Pivot(headerBar), PivotAnimatedHeader::CLOSED_PIVOT);
}

}  // namespace
}  // namespace game::views::team::lists
