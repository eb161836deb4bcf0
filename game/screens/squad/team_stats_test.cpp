// The team screen's squad page built by the team scene builder on a headless
// engine, over a signed-in account's world on the local service; taps go
// through the test pointer, the central status policy is a recording one.
// The sort keys of the four tabs are checked on the controller directly
// with made statistics.

#include "game/screens/squad/team_stats_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/requests/player_requests.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/squad/team_scene.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/dropdown/dropdown_button.h"
#include "game/views/player/details/player_analysis.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/enums/enum_extensions.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/ability_slot_data.h"
#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/squad_positions.h"
#include "testing/local_service/stored_records.h"
#include "testing/player_data/player_config.h"

namespace game::screens::squad {
namespace {

using client_data::player::containers::SkillDataContainer;
using client_data::player::requests::PlayerRequests;
using engine::SceneObject;
using network::core::status::RequestStatus;
using views::team::lists::StatListHeader;
using PlayerStats = TeamStatsDataController::PlayerStats;
using StatState = TeamStatsDataController::StatState;
using SortState = TeamStatsDataController::SortState;
using SortOrder = TeamStatsDataController::SortOrder;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using SkillCategory = ::Enum::Services::Player::SkillCategory;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using SceneType = framework::core::scene_type::SceneType;
namespace Players = ::Message::Services::Player;

// The default 500 is a plain server error, so it can't be mistaken for the NotFound that the page
// accepts as "no data".
tools::local_service::Answer Refusal(int status = 500) { return {.status = status, .headers = {}, .body = {}}; }

// A player with several positions counts as a goalkeeper as soon as one of them is GOALKEEPER,
// whatever its place in the list. A null position list means no goalkeeper.
bool IsGoalkeeper(const PlayerStats& player) {
    const auto& positions = player.PlayingPositions();
    return positions && std::find(positions->begin(), positions->end(), SidedPlayingPosition::GOALKEEPER) != positions->end();
}

// Gives the short names in the order of the input. The row labels are compared with these texts,
// so both sides have to go through the same name formatting.
std::vector<std::string> NamesOf(const std::vector<PlayerStats>& players) {
    std::vector<std::string> names;
    for (const auto& player : players) names.push_back(shell::text::StringUtilities::ShortName(player));
    return names;
}

// Member order matters: the engine's initialiser takes the world's loop, and the managers live in
// the engine's base scene, so world, engine and managers have to be declared in this order. They
// are destroyed in the reverse order.
class TeamStatsTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    test_kit::game::FakeStatusPolicy policy;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::references::TranslationReferenceManager& translations =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();
    // Null until the first Open(). It points at a component of the scene, which the engine owns,
    // so it is not deleted here.
    TeamStatsDataController* stats = nullptr;
    // The client's answer in its own order, taken at construction and again after each change of
    // the stored records. Expected orders are worked out from it with stable sorts, so a stale
    // copy would give wrong expectations for both values and ties.
    std::vector<PlayerStats> squad;

    // The body runs after all member initialisers, so the request can already use the world and
    // the engine loop.
    TeamStatsTest() { squad = Squad(); }
    // Settling first lets answers still under way arrive while the scene and the controller exist.
    // The caches are cleared through a static call, not through a member, so players left in them
    // could otherwise be seen by the next test.
    ~TeamStatsTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // The engine gets a frame while the world works off its requests, so code that waits for a
    // frame makes progress together with code that waits for an answer.
    void Settle() { world.Settle([this] { engine.Frame(); }); }

    // Makes the request for the season's statistics directly through the client, without the page.
    // The status is checked with EXPECT, because ASSERT can't be used in a function that returns a
    // value; after a failure the test goes on with the players the callback got.
    std::vector<PlayerStats> Squad() {
        auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerStats>>([](auto callback) {
            PlayerRequests::RequestGetStatsAllPlayersInMyTeam(PlayerRequests::PlayerStatType::SEASONAL_ALL, callback);
        });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return players;
    }
    // Changes the stored records of `guids` and has the client read everything anew.
    void Shape(const std::vector<std::string>& guids, const std::function<void(Players::PlayerResponse&)>& change) {
        // The ASSERT inside leaves just this lambda, not Shape(). With an unknown GUID the test is
        // marked as failed, but the code after the change still runs.
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            for (const std::string& guid : guids) {
                auto stored = std::dynamic_pointer_cast<Players::PlayerResponse>(
                    transaction.Find(Players::PlayerResponse::Desc(), guid));
                ASSERT_TRUE(stored) << guid;
                change(*stored);
                transaction.Put(*stored);
            }
        });
        // This has to come before the new snapshot, or squad could still hold the records from
        // before the change.
        world.ReadAnew();
        squad = Squad();
    }

    // Two goalkeepers, the rest field players of several positions.
    void PlaceSquad() {
        using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
        // The index in the squad modulo 3 picks the entry: player 2 becomes a centre back, player
        // 3 a centre forward, player 4 a centre midfielder. Players 0 and 1 never get here, as
        // they are the goalkeepers.
        const PlayingPosition field[] = {PlayingPosition::CENTER_FORWARD, PlayingPosition::CENTER_MIDFIELDER, PlayingPosition::CENTER_BACK};
        std::map<std::string, PlayingPosition> positions;
        for (std::size_t i = 0; i < squad.size(); ++i) {
            positions[squad[i].GUID()] = i < 2 ? PlayingPosition::GOALKEEPER : field[i % 3];
        }
        // Positions are stored by GUID, so the order of the map has no influence. The snapshot is
        // taken again afterwards because IsGoalkeeper reads the positions from it.
        test_kit::local_service::PlacePlayers(world, positions);
        squad = Squad();
    }

    // Built, shown and opened on the squad page, as the shell opens a core screen.
    void Open() {
        // The scene is built on the first call alone. A later call keeps the controller and just
        // runs the shell's events again, which loads the content anew.
        if (stats == nullptr) {
            engine::Scene& scene = engine.BaseScene();
            BuildTeamScene(scene);
            SceneObject& root = *scene.Find("Root");
            // The controller makes its pools when the screen object wakes, so the root has to be
            // active before any content is loaded.
            root.SetActive(true);
            root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
            engine.Frame();
            stats = root.GetComponent<TeamStatsDataController>();
            // Chosen by hand, because the squad page is not taken to be the page the team screen
            // starts with.
            stats->teamContentPageRoot->SetPage(*stats->squadContentPage);
        }
        // The events come in the order state change, content load, transition done. Settle then
        // waits for the answers of the load, and the last frame lets the scene take up the rows
        // before a test reads or taps them.
        stats->TriggerSceneStateChanged(true);
        stats->TriggerLoadContent(nullptr);
        stats->TriggerTransitionedTo();
        Settle();
        engine.Frame();
    }

    // Reads what the labels show, not what the controller stores, in list order. Entry i belongs
    // to Rows()[i], which RowOf relies on.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto* row : stats->Rows()) names.push_back(row->nameLabel->Text());
        return names;
    }
    // An index past the shown headers gives an empty list, so a missing header appears as a failed
    // comparison and not as a crash.
    std::vector<std::string> HeaderCells(std::size_t header) const {
        const auto headers = stats->Headers();
        return header < headers.size() ? headers[header]->CellTexts() : std::vector<std::string>{};
    }
    // A failed call counts just when its code is not among the exceptions named with that call. A
    // NotFound listed there is therefore no refusal, while a 500 that is not listed is one.
    bool Refused() const {
        return std::any_of(policy.Calls().begin(), policy.Calls().end(), [](const auto& call) {
            return !call.status.IsSuccess() && std::find(call.exceptions.begin(), call.exceptions.end(),
                                                         call.status.Code()) == call.exceptions.end();
        });
    }
    // Every tap waits for the requests it sets off and then runs a frame, so callers can compare
    // the list directly afterwards.
    void Tap(const SceneObject& object) {
        test_kit::engine::Pointer pointer(engine);
        pointer.Tap(object);
        Settle();
        engine.Frame();
    }
    void TapTab(const char* name) { Tap(*engine.BaseScene().Find(std::string("Root/Pages/SquadPage/Tabs/") + name)); }
    // Column 0 is the name, k the k-th value column, of the first header.
    void TapColumn(int column) {
        // The name label is not among the cells, so the cells are shifted by one: column 4 of the
        // general tab is Cells()[3], the overall value. A missing header or cell makes at() throw,
        // which fails the test at this point.
        StatListHeader* header = stats->Headers().at(0);
        Tap(column == 0 ? header->nameLabel->Object() : *header->Cells().at(static_cast<std::size_t>(column - 1)));
    }
    // Opens the dropdown and taps its option of index `option`.
    void Choose(toolkit::dropdown::DropdownButton<std::int32_t>& dropdown, int option) {
        // The option list is looked up after the tap, once the dropdown is known to be open. The
        // ASSERTs here end just this helper, so a caller still runs on after a failed choice.
        Tap(dropdown.Object());
        ASSERT_TRUE(dropdown.IsOpen());
        SceneObject* list = dropdown.List();
        ASSERT_NE(list, nullptr);
        std::vector<SceneObject*> rows;
        // Inactive children are left out, so that `option` counts the options a user can see and
        // not the objects under the list.
        for (SceneObject* child : list->Children()) {
            if (child->IsActiveSelf()) rows.push_back(child);
        }
        ASSERT_GT(rows.size(), static_cast<std::size_t>(option));
        Tap(*rows[static_cast<std::size_t>(option)]);
        // Proves that the tap reached the intended option, so a later wrong list can't come from a
        // missed tap.
        ASSERT_EQ(dropdown.Selection(), option);
    }
    // The squad in the order a stable sort of `key` gives; `largestFirst` for numbers.
    template <class Key>
    std::vector<std::string> Sorted(std::vector<PlayerStats> players, Key key, bool reverse) const {
        // For the reverse order the operands change places; the result is not turned round.
        // Players with equal keys thus keep the order of the answer in both directions, as the
        // controller is expected to do: x, y, z with one shared key stay x, y, z.
        std::stable_sort(players.begin(), players.end(), [&](const PlayerStats& a, const PlayerStats& b) {
            return reverse ? key(b) < key(a) : key(a) < key(b);
        });
        return NamesOf(players);
    }
};

// ---- no data, a failed request, the happy path -------------------------------

TEST_F(TeamStatsTest, WithoutAnalysisFreeAnalysisOrClaimableAbilitiesTheRowsCarryNoMarks) {
    Open();
    EXPECT_FALSE(Refused()) << "NotFound of the three is no failure";
    EXPECT_TRUE(stats->analysingPlayerGUID.empty());
    EXPECT_TRUE(stats->freeAnalysisPlayerGUID.empty());
    EXPECT_TRUE(stats->claimableSpecialAbilityPlayerGUIDs.empty());
    // One row per player is required before the loop, since a loop over an empty list would pass
    // without checking anything.
    ASSERT_EQ(stats->Rows().size(), squad.size());
    for (auto* row : stats->Rows()) {
        // Rows() hands out the base type of the list elements, while the analysis bar belongs to
        // the player row. The cast also proves that the rows are of that type.
        const auto* marked = dynamic_cast<views::player::PlayerListElement*>(row);
        ASSERT_NE(marked, nullptr);
        EXPECT_FALSE(marked->currentlyAnalysingBar->IsActiveSelf());
    }
    EXPECT_FALSE(stats->skillSelectionRoot->IsActiveSelf()) << "the skills' dropdowns only in their tab";
}

TEST_F(TeamStatsTest, AFailedStatisticsRequestLeavesTheListAsItWas) {
    Open();
    // A copy of the texts, taken before the failing reload, as the rows themselves may change.
    const std::vector<std::string> shown = Names();
    ASSERT_FALSE(shown.empty());
    // The squad can no longer be read.
    for (const auto& player : squad) {
        // Each player's own record is refused, so the reload fails whichever player it reads
        // first.
        world.Service().Replace("GET", "/api/player/getplayer/" + player.GUID(),
                                [](const tools::local_service::Request&) { return Refusal(); });
    }
    // Without this the reload could be answered from the caches and never reach the refusals.
    network::cache::registry::CacheManager::ClearAllCaches();
    // On success this tap would turn the names round to start from Z. Unchanged names therefore
    // prove that the failed reload did not rebuild the list.
    TapColumn(0);
    EXPECT_TRUE(Refused()) << "the status policy reports it";
    EXPECT_EQ(Names(), shown);
    EXPECT_EQ(stats->Headers().size(), 1U);
}

TEST_F(TeamStatsTest, EachTabShowsItsHeadersAndRows) {
    PlaceSquad();
    // The skills tab is expected to open with the fitness skills, before any category has been
    // chosen in the dropdown.
    const auto* fitness = SkillDataContainer::GetSkillsInCategory(SkillCategory::FITNESS);
    ASSERT_NE(fitness, nullptr);
    std::vector<std::string> skillHeader{"short/position"};
    for (const auto skill : *fitness) skillHeader.push_back(translations.GetShortString(skill));
    std::vector<PlayerStats> field;
    std::vector<PlayerStats> keepers;
    // A player who has GOALKEEPER among several positions goes to the keepers alone, so the two
    // sizes add up to the whole squad.
    for (const auto& player : squad) (IsGoalkeeper(player) ? keepers : field).push_back(player);
    ASSERT_FALSE(keepers.empty()) << "the sample squad has a goalkeeper";
    ASSERT_FALSE(field.empty());

    // The list is sorted by name, so the arrow is expected at the name label and the cell texts
    // are compared without one.
    const std::string arrow = std::string(" ") + StatListHeader::ARROW_DOWN;
    // Each entry holds a tab, the cells of every header it shows and the number of rows under each
    // header. The statistics tab is the one with two headers.
    const struct {
        const char* tab;
        std::vector<std::vector<std::string>> headers;
        std::vector<std::size_t> rowsPerHeader;
    } rows[] = {
        {"GeneralTab", {{"short/position", "short/nation", "short/contract", "short/overall"}}, {squad.size()}},
        {"StatsTab",
         {{"short/games_played", "short/goals", "short/assists", "short/total_points", "short/rating"},
          {"short/games_played", "short/saves", "short/goals_against", "short/saves%", "short/rating"}},
         {field.size(), keepers.size()}},
        {"FinanceTab", {{"short/age", "short/contract", "short/contract_value", "short/salary"}}, {squad.size()}},
        {"SkillsTab", {skillHeader}, {squad.size()}},
    };
    Open();
    // All entries run on the same page one after another, so each tab is also reached from the one
    // before it, with the name sort still in force.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tab);
        TapTab(row.tab);
        EXPECT_FALSE(Refused());
        // An ASSERT, because the loop below indexes the shown headers by the expected count.
        ASSERT_EQ(stats->Headers().size(), row.headers.size());
        for (std::size_t h = 0; h < row.headers.size(); ++h) {
            EXPECT_EQ(HeaderCells(h), row.headers[h]);
            EXPECT_EQ(stats->Headers()[h]->nameLabel->Text(), "short/name" + arrow) << "sorted by name, from A";
        }
        // Rows() returns the rows of all headers as one list, so the counts are added up before
        // the comparison.
        std::size_t total = 0;
        for (const std::size_t count : row.rowsPerHeader) total += count;
        EXPECT_EQ(stats->Rows().size(), total);
        EXPECT_EQ(stats->skillSelectionRoot->IsActiveSelf(), std::string(row.tab) == "SkillsTab");
    }
    // Goalkeepers only under their header, in the last rows.
    TapTab("StatsTab");
    const std::vector<std::string> names = Names();
    // Cuts the last keepers.size() names off the list. The count is made signed before it is
    // subtracted from the iterator.
    const std::vector<std::string> keeperNames(names.end() - static_cast<std::ptrdiff_t>(keepers.size()), names.end());
    EXPECT_EQ(keeperNames, Sorted(keepers, [](const PlayerStats& p) { return p.LastName(); }, false));
    // Another category from its dropdown: its four skills head the columns.
    TapTab("SkillsTab");
    Choose(*stats->skillCategorySelection, static_cast<int>(SkillCategory::ATTACKING));
    EXPECT_EQ(stats->currentskillCategory, SkillCategory::ATTACKING);
    std::vector<std::string> attackingHeader{"short/position"};
    for (const auto skill : *SkillDataContainer::GetSkillsInCategory(SkillCategory::ATTACKING)) {
        attackingHeader.push_back(translations.GetShortString(skill));
    }
    EXPECT_EQ(HeaderCells(0), attackingHeader);
    // Guards the check above: if both categories had the same skills, it would pass even though
    // the choice changed nothing.
    EXPECT_NE(attackingHeader, skillHeader);
}

// ---- sorting through the header's columns ------------------------------------

TEST_F(TeamStatsTest, ColumnTapsFlipOrChooseTheSortAndATabChangeKeepsTheOrder) {
    // Names are sorted by last name although the rows show the short name, so the shown texts need
    // not look sorted themselves.
    const auto byName = [](const PlayerStats& p) { return p.LastName(); };
    const auto byOverall = [](const PlayerStats& p) { return p.AverageSkillValue().AchievedSkill(); };
    const auto byAge = [](const PlayerStats& p) { return p.Age(); };
    // One case: the taps to make from the reset state, then the column, direction and names they
    // should lead to. The functions take the fixture as a parameter, so the table can be set up
    // before the page is open.
    struct Row {
        const char* name;
        std::vector<std::function<void(TeamStatsTest&)>> taps;
        SortState column;
        SortOrder order;
        std::function<std::vector<std::string>(const TeamStatsTest&)> expected;
    };
    // The column number is captured by value, because the returned step runs long after this call
    // has ended.
    const auto column = [](int k) { return [k](TeamStatsTest& t) { t.TapColumn(k); }; };
    const auto tab = [](const char* name) { return [name](TeamStatsTest& t) { t.TapTab(name); }; };
    // Trace of the last case: column 4 sorts by VALUE4 ascending, the second tap makes it
    // descending, and the tab change goes back to NAME but keeps DESCENDING, so names run from Z.
    // For numbers ASCENDING means largest first, which is why those cases pass true for `reverse`.
    const std::vector<Row> rows{
        {"names from A at first", {}, SortState::NAME, SortOrder::ASCENDING,
         [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byName, false); }},
        {"the sorted column again: from Z", {column(0)}, SortState::NAME, SortOrder::DESCENDING,
         [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byName, true); }},
        {"twice more: back from A", {column(0), column(0)}, SortState::NAME, SortOrder::ASCENDING,
         [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byName, false); }},
        {"another column: highest first", {column(4)}, SortState::VALUE4, SortOrder::ASCENDING,
         [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byOverall, true); }},
        {"that column again: lowest first", {column(4), column(4)}, SortState::VALUE4, SortOrder::DESCENDING,
         [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byOverall, false); }},
        {"from Z, then another column starts ascending", {column(0), column(1), tab("FinanceTab"), column(1)},
         SortState::VALUE1, SortOrder::ASCENDING, [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byAge, true); }},
        {"a descending sort kept over a tab change: names from Z", {column(4), column(4), tab("FinanceTab")},
         SortState::NAME, SortOrder::DESCENDING, [&](const TeamStatsTest& t) { return t.Sorted(t.squad, byName, true); }},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The page is opened once for all cases, so the state has to be put back here. Setting the
        // fields does not change the shown list by itself; the refresh below does. Without the
        // reset a tap would flip the sort left by the case before.
        stats->currentState = StatState::GENERAL;
        stats->currentSortState = SortState::NAME;
        stats->sortOrder = SortOrder::ASCENDING;
        stats->RefreshListState();
        Settle();
        for (const auto& tap : row.taps) tap(*this);
        EXPECT_EQ(stats->currentSortState, row.column);
        EXPECT_EQ(stats->sortOrder, row.order);
        EXPECT_EQ(Names(), row.expected(*this));
        // The sorted column carries the arrow of its order.
        const std::string arrow = row.order == SortOrder::ASCENDING ? StatListHeader::ARROW_DOWN : StatListHeader::ARROW_UP;
        // VALUE1 is the first cell, so the index is the enum value less one: VALUE4 reads cell 3.
        // The name has its own label and is read from there.
        const std::string sorted = row.column == SortState::NAME
                                       ? stats->Headers().at(0)->nameLabel->Text()
                                       : HeaderCells(0).at(static_cast<std::size_t>(row.column) - 1);
        // Compares just the end of the text, as the title in front of the arrow differs from
        // column to column.
        EXPECT_EQ(sorted.substr(sorted.size() - arrow.size()), arrow);
    }
    EXPECT_FALSE(Refused());
}

// ---- the browse list ------------------------------------------------------------

TEST_F(TeamStatsTest, ARowOpensThePlayerScreenBrowsingTheListAsShown) {
    shell::popups::PopupScreens screens(engine, managers, {SceneType::PLAYER});
    PlaceSquad();
    std::vector<PlayerStats> keepers;
    for (const auto& player : squad) {
        if (IsGoalkeeper(player)) keepers.push_back(player);
    }
    ASSERT_FALSE(keepers.empty());
    // There must be fewer keepers than players, or the filtered browse list could not be told from
    // the full one.
    ASSERT_LT(keepers.size(), squad.size());
    Open();
    // Taps one row and returns the GUIDs the player screen was opened with. The popup is closed
    // again before returning, so that the next call finds the list uncovered and the stack as it
    // was.
    const auto opened = [&](std::size_t row) -> std::vector<std::string> {
        const std::size_t before = screens.transitions.Stack().size();
        Tap(stats->Rows().at(row)->Object());
        screens.Settle();
        EXPECT_EQ(screens.transitions.Stack().size(), before + 1);
        const auto top = screens.transitions.Stack().back();
        EXPECT_EQ(top.sceneType, SceneType::PLAYER);
        // Filled before the popup closes and still used afterwards. A list that was not handed
        // over becomes an empty vector, which then fails the caller's comparison.
        framework::core::identifiers::DataContextIdentifiers::Player::PlayerGUIDList list;
        EXPECT_TRUE(top.dataContext->TryGet(framework::core::identifiers::DataContextIdentifiers::Player::PLAYER_GUID_LIST(), list));
        screens.transitions.ClosePopup();
        screens.Settle();
        return list ? *list : std::vector<std::string>{};
    };
    // GUIDs and not names are compared here, since two players may share a name. The stable sort
    // keeps such players in the order of the answer, as the page does.
    const auto guidsByName = [this](const std::vector<PlayerStats>& players) {
        std::vector<PlayerStats> sorted = players;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.LastName() < b.LastName(); });
        std::vector<std::string> guids;
        for (const auto& player : sorted) guids.push_back(player.GUID());
        return guids;
    };
    EXPECT_EQ(opened(0), guidsByName(squad)) << "every player in the general tab";
    TapTab("StatsTab");
    // The rows are split into field players and goalkeepers, but the browse list is not: it is
    // expected to be one list of the whole squad by last name.
    EXPECT_EQ(opened(0), guidsByName(squad)) << "field players and goalkeepers alike";
    TapTab("SkillsTab");
    EXPECT_EQ(opened(0), guidsByName(squad)) << "no position filter";
    // The option index equals the value of the position, so the enum value can be used directly as
    // the option to tap.
    Choose(*stats->skillPositionSelection, static_cast<int>(SidedPlayingPosition::GOALKEEPER));
    ASSERT_EQ(stats->Rows().size(), keepers.size());
    EXPECT_EQ(opened(0), guidsByName(keepers)) << "only the filtered players";
}

// ---- analysis marks and tutorial targets ----------------------------------------

class TeamStatsTutorialTest : public TeamStatsTest {
public:
    using TutorialLoopType = guided_content::tutorial::TutorialLoopType;
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();

    // Runs before the base destructor, which still settles and runs frames. Closing the highlight
    // first keeps its callbacks from being called during those.
    ~TeamStatsTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // Forces the loop active and moves it to the given step. The index is set after Activate(), so
    // the wanted step counts whatever step activation itself begins with.
    void Activate(TutorialLoopType type, const framework::core::identifiers::UniqueIdentifier<>& step) {
        tutorials.SetupState(type, guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    // The highlighter is asked as well as the text object, so a text that is there without a
    // highlight does not count as shown.
    std::string Tooltip() {
        const SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
        return text != nullptr && highlighter.IsHighlighting() ? text->GetComponent<engine::TextLabel>()->Text()
                                                               : std::string("<none>");
    }
    // The extra frames give the highlight time to appear and settle on its target before it is
    // measured.
    void Refresh() {
        stats->TriggerTutorialStateRefresh();
        engine.RunFrames(20);
    }
    // The row of the player, or null.
    SceneObject* RowOf(const std::string& guid) const {
        // Finds the row by its shown name: GUID to player, player to short name, name to index,
        // index to row. If two players have the same short name, the first such row is returned.
        const std::vector<std::string> names = Names();
        for (const auto& player : squad) {
            if (player.GUID() != guid) continue;
            const std::string name = shell::text::StringUtilities::ShortName(player);
            const auto found = std::find(names.begin(), names.end(), name);
            if (found != names.end()) return &stats->Rows()[static_cast<std::size_t>(found - names.begin())]->Object();
        }
        // Reached when the GUID is not in the squad or its name is not shown. Callers that
        // dereference the result rely on the player being in the list.
        return nullptr;
    }
    // The highlight's target: the cut-out's centre.
    bool HighlightsRow(const SceneObject& row) {
        // Measures the four pieces of the frame around the cut-out. With the left piece starting
        // at 100 and the right one ending at 300, the centre is 200. Find() is dereferenced
        // directly, so a highlight must be shown; the tests check the tooltip first.
        const auto edge = [this](const std::string& name) {
            return engine::LayoutRect::On(*engine.BaseScene().Find("Highlighter/Overlay/Frame/" + name)).WorldRect();
        };
        const engine::Vector2 around{(edge("Left").x + edge("Right").XMax()) / 2, (edge("Bottom").y + edge("Top").YMax()) / 2};
        const engine::Vector2 centre = engine::LayoutRect::On(const_cast<SceneObject&>(row)).WorldRect().Center();
        // Compares centres and not sizes, so the frame may be larger than the row. The tolerance
        // of less than one unit on each axis absorbs rounding.
        return std::abs(around.x - centre.x) < 1.0F && std::abs(around.y - centre.y) < 1.0F;
    }
};

TEST_F(TeamStatsTutorialTest, TheRunningAnalysisIsMarkedAndTheFreeAnalysisRowIsTheTarget) {
    // Three players leave at least one who has neither the free nor the running analysis, so an
    // unmarked row is checked too.
    ASSERT_GE(squad.size(), 3U);
    // A free analysis counts only before a running one.
    const std::string free = squad[0].GUID();
    // Both GUIDs are kept as copies, because Shape() replaces squad. Two different players are
    // used so that mixing up the controller's two fields would be noticed.
    const std::string running = squad[1].GUID();
    // An end two hours ahead makes the analysis a running one, not one that is ready to claim;
    // analysisClaimable is expected to stay false for that reason.
    Shape({running}, [](Players::PlayerResponse& player) {
        player.Analysis = std::make_shared<Players::AnalysisData>();
        player.Analysis->Special = std::make_shared<Players::AnalysisSpecialData>();
        player.Analysis->Progress = std::make_shared<Players::AnalysisProgressData>();
        player.Analysis->Progress->TargetStage = 1;
        player.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(2);
    });
    Shape({free}, [](Players::PlayerResponse& player) {
        player.Analysis = std::make_shared<Players::AnalysisData>();
        player.Analysis->Special = std::make_shared<Players::AnalysisSpecialData>();
        player.Analysis->Special->FreeAnalysis = true;
    });
    // The step is made current before the page opens, so it is already in force when the content
    // loads.
    Activate(TutorialLoopType::ANALYZE_PLAYER,
             framework::core::identifiers::TutorialStateIdentifiers::AnalyzePlayer::Optional::GO_TO_PLAYER());
    Open();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(stats->analysingPlayerGUID, running);
    EXPECT_FALSE(stats->analysisClaimable);
    EXPECT_EQ(stats->freeAnalysisPlayerGUID, free);
    // Goes through the whole squad, which checks both that the running player is marked and that
    // nobody else is, the free player included.
    for (const auto& player : squad) {
        SceneObject* row = RowOf(player.GUID());
        ASSERT_NE(row, nullptr) << player.GUID();
        EXPECT_EQ(row->GetComponent<views::player::PlayerListElement>()->currentlyAnalysingBar->IsActiveSelf(),
                  player.GUID() == running);
    }
    Refresh();
    // An ASSERT, because the measurement below needs the highlight's objects to exist.
    ASSERT_EQ(Tooltip(), TeamStatsDataController::GO_TO_PLAYER_TERM);
    EXPECT_TRUE(HighlightsRow(*RowOf(free)));
}

TEST_F(TeamStatsTutorialTest, OnlyTheFirstClaimableRowIsTheAbilityTarget) {
    // The claimable players are taken from places 1 and 2 of the sorted squad, which needs at
    // least three players.
    ASSERT_GE(squad.size(), 3U);
    std::vector<PlayerStats> byName = squad;
    std::stable_sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.LastName() < b.LastName(); });
    // Given in reverse on purpose: place 2 comes before place 1. Place 0 has no ability to claim,
    // so neither the first GUID given here nor simply the first row is the right target; it has to
    // be place 1.
    const std::vector<std::string> claimable{byName[2].GUID(), byName[1].GUID()};
    Shape(claimable, [](Players::PlayerResponse& player) {
        player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Players::SpecialAbilityData>>>(
            1, test_kit::player_data::UnclaimedSlot(1));
    });
    Activate(TutorialLoopType::CLAIM_SPECIAL_ABILITY,
             framework::core::identifiers::TutorialStateIdentifiers::ClaimSpecialAbility::Optional::GO_TO_PLAYER());
    Open();
    // Checks just the count, as the order in which the controller collects the GUIDs is left open.
    ASSERT_EQ(stats->claimableSpecialAbilityPlayerGUIDs.size(), 2U);
    Refresh();
    ASSERT_EQ(Tooltip(), TeamStatsDataController::GO_TO_PLAYER_TERM);
    EXPECT_TRUE(HighlightsRow(*RowOf(byName[1].GUID()))) << "the first claimable row in the list's order";
    EXPECT_FALSE(HighlightsRow(*RowOf(byName[2].GUID())));
}

TEST_F(TeamStatsTutorialTest, TheGoToSquadStepsShowThisPage) {
    using Ids = framework::core::identifiers::TutorialStateIdentifiers;
    Open();
    // Each pair holds the address of the function that returns the step, so the identifier is
    // fetched when the step is used.
    for (const auto& [type, step] :
         {std::pair{TutorialLoopType::ANALYZE_PLAYER, &Ids::AnalyzePlayer::Optional::GO_TO_SQUAD},
          std::pair{TutorialLoopType::CLAIM_SPECIAL_ABILITY, &Ids::ClaimSpecialAbility::Optional::GO_TO_SQUAD}}) {
        // Each round starts away from the squad page, so the page change has to come from the
        // tutorial step and not from Open() or the round before.
        stats->teamContentPageRoot->SetToStartPage();
        Activate(type, step());
        Refresh();
        // More frames than Refresh() runs, so that the change of page can finish before the
        // current page is read.
        engine.RunFrames(60);
        EXPECT_EQ(stats->teamContentPageRoot->CurrentPage(), 1);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        EXPECT_NE(loop->SubStateIndex, loop->GetIndexOfSubState(step())) << "the step is finished";
        // Ends this loop before the next round, where otherwise two tutorials would be active at
        // once.
        loop->Deactivate();
    }
}

// ---- the sort keys --------------------------------------------------------------

struct Made {
    // Input for Make(). A case names just the fields it depends on; the rest keep their defaults.
    // Designated initialisers must follow the order of declaration, so moving a field here breaks
    // the cases that use it.
    std::string guid;
    std::string lastName;
    std::vector<SidedPlayingPosition> positions{SidedPlayingPosition::CENTER_FORWARD};
    ContractType contract = ContractType::PAID;
    std::int32_t contractLength = 0;
    // For a perpetual contract the sort key comes from this number and not from contractLength: 3
    // gives 10000 + 3 = 10003.
    std::int32_t matchesLeft = 0;
    std::uint32_t goals = 0;
    std::uint32_t saves = 0;
    std::map<client_data::player::containers::SkillType, SkillDataContainer> skills{};
};

SkillDataContainer Skill(client_data::player::containers::SkillType type, double value) {
    Players::Skill skill;
    skill.SkillType = type;
    skill.Value = value;
    return SkillDataContainer(skill);
}

// Builds statistics without any request. Both record types are always added, even with a count of
// 0, so a field player can have saves and a goalkeeper goals, and the sort has to choose between
// them.
PlayerStats Make(const Made& made) {
    using RecordType = ::Enum::Services::Player::PlayerRecordType;
    auto records = Players::PlayerRecords::Create();
    for (const auto& [type, count] :
         {std::pair{RecordType::SHOT_SUCCESS, made.goals}, std::pair{RecordType::GOALKEEPER_SHOT_BLOCKED, made.saves}}) {
        auto record = std::make_shared<Players::PlayerRecord>();
        record->Type = type;
        record->Count = count;
        records->Records->push_back(record);
    }
    // What Made doesn't cover is the same for every player, so it can't influence the order under
    // test.
    return PlayerStats(made.guid, "A", made.lastName, false,
                       std::make_shared<const std::vector<SidedPlayingPosition>>(made.positions), {}, {}, nullptr, records,
                       20, 180, 70, made.matchesLeft, made.contract, made.contractLength, 0, 0, nullptr, 0,
                       std::make_shared<const std::map<client_data::player::containers::SkillType, SkillDataContainer>>(
                           made.skills));
}

// Needs neither the world nor a built scene: the order depends on the controller's state fields
// and the players passed in, so a bare object with the component is enough.
class TeamStatsOrderTest : public ::testing::Test {
public:
    test_kit::engine::HeadlessEngine engine;
    TeamStatsDataController& stats =
        *engine.BaseScene().CreateObject("Stats").AddComponent<TeamStatsDataController>();

    // Sets tab, column and direction before each call, so cases don't depend on each other. The
    // skill category is not set here; the caller has to choose it for the skills tab.
    std::vector<std::string> Order(StatState tab, SortState column, SortOrder order, const std::vector<PlayerStats>& players) {
        stats.currentState = tab;
        stats.currentSortState = column;
        stats.sortOrder = order;
        std::vector<std::string> guids;
        for (const auto& player : stats.GetOrderedPlayerList(players)) guids.push_back(player.GUID());
        return guids;
    }
};

TEST_F(TeamStatsOrderTest, EachColumnSortsByItsKey) {
    const auto* fitness = SkillDataContainer::GetSkillsInCategory(SkillCategory::FITNESS);
    ASSERT_NE(fitness, nullptr);
    ASSERT_GE(fitness->size(), 2U);
    // In the skills tab VALUE2 is the first skill of the category, since VALUE1 is the position.
    // The keys there are none 0, first 70 and both 20, which gives first, both, none with the
    // largest in front.
    std::map<client_data::player::containers::SkillType, SkillDataContainer> firstOnly{
        {(*fitness)[0], Skill((*fitness)[0], 70.0)}};
    std::map<client_data::player::containers::SkillType, SkillDataContainer> both{
        {(*fitness)[0], Skill((*fitness)[0], 20.0)}, {(*fitness)[1], Skill((*fitness)[1], 5.0)}};
    // The contract keys are 20000, 10003 and 5. The perpetual player's length of 1 must not count:
    // with it as the key, that player would come after "short" in the ascending order.
    const std::vector<PlayerStats> contracts{
        Make({.guid = "long", .lastName = "B", .contractLength = 20000}),
        Make({.guid = "perpetual", .lastName = "C", .contract = ContractType::PERPETUAL, .contractLength = 1, .matchesLeft = 3}),
        Make({.guid = "short", .lastName = "A", .contractLength = 5}),
    };
    // A goalkeeper is ranked by saves, a field player by goals.
    const std::vector<PlayerStats> scorers{
        Make({.guid = "striker", .lastName = "S", .goals = 4, .saves = 0}),
        Make({.guid = "keeper",
              .lastName = "K",
              .positions = {SidedPlayingPosition::CENTER_FORWARD, SidedPlayingPosition::GOALKEEPER},
              .goals = 0,
              .saves = 9}),
        Make({.guid = "winger", .lastName = "W", .goals = 6, .saves = 20}),
    };
    // In the second skill "none" and "first" both count 0 and "both" has 5. Descending puts the
    // smallest first, and the tie keeps the input order: none, first, both.
    const std::vector<PlayerStats> skilled{
        Make({.guid = "none", .lastName = "N"}),
        Make({.guid = "first", .lastName = "F", .skills = firstOnly}),
        Make({.guid = "both", .lastName = "B", .skills = both}),
    };
    // The same last name and the same statistics throughout, so the GUIDs show whether equal keys
    // are moved.
    const std::vector<PlayerStats> equal{Make({.guid = "x", .lastName = "Same"}), Make({.guid = "y", .lastName = "Same"}),
                                         Make({.guid = "z", .lastName = "Same"})};
    // The scorers' keys are striker 4, keeper 9 and winger 6. The winger's 20 saves are ignored,
    // and the keeper is ranked by saves although GOALKEEPER is just the second position. The
    // players are held by pointer, so the vectors above must outlive the table.
    const struct {
        const char* name;
        StatState tab;
        SortState column;
        SortOrder order;
        const std::vector<PlayerStats>* players;
        std::vector<std::string> expected;
    } rows[] = {
        {"perpetual key 10003 ascending", StatState::GENERAL, SortState::VALUE3, SortOrder::ASCENDING, &contracts,
         {"long", "perpetual", "short"}},
        {"perpetual key 10003 descending", StatState::GENERAL, SortState::VALUE3, SortOrder::DESCENDING, &contracts,
         {"short", "perpetual", "long"}},
        {"the finance tab's contract column", StatState::FINANCE, SortState::VALUE2, SortOrder::ASCENDING, &contracts,
         {"long", "perpetual", "short"}},
        {"names from A", StatState::FINANCE, SortState::NAME, SortOrder::ASCENDING, &contracts, {"short", "long", "perpetual"}},
        {"names from Z", StatState::SKILLS, SortState::NAME, SortOrder::DESCENDING, &contracts, {"perpetual", "long", "short"}},
        {"goals, saves for the goalkeeper", StatState::STATS, SortState::VALUE2, SortOrder::ASCENDING, &scorers,
         {"keeper", "winger", "striker"}},
        {"the same, lowest first", StatState::STATS, SortState::VALUE2, SortOrder::DESCENDING, &scorers,
         {"striker", "winger", "keeper"}},
        {"the category's first skill", StatState::SKILLS, SortState::VALUE2, SortOrder::ASCENDING, &skilled,
         {"first", "both", "none"}},
        {"a missing second skill counts 0", StatState::SKILLS, SortState::VALUE3, SortOrder::DESCENDING, &skilled,
         {"none", "first", "both"}},
        {"equal keys keep the answer order", StatState::GENERAL, SortState::NAME, SortOrder::DESCENDING, &equal,
         {"x", "y", "z"}},
        {"equal keys, ascending", StatState::STATS, SortState::VALUE5, SortOrder::ASCENDING, &equal, {"x", "y", "z"}},
    };
    // Has to be set before the loop, because the skills cases read their columns from this
    // category.
    stats.currentskillCategory = SkillCategory::FITNESS;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Order(row.tab, row.column, row.order, *row.players), row.expected);
    }
    // The index counts from 0 within the category, so index 1 is the second skill. A skill the
    // player lacks and an index outside the category, on either side, all give 0 and no error.
    EXPECT_EQ(stats.GetSkillValueAtCategoryIndex(1, skilled[1].Skills()), 0);
    EXPECT_EQ(stats.GetSkillValueAtCategoryIndex(0, skilled[1].Skills()), 70);
    EXPECT_EQ(stats.GetSkillValueAtCategoryIndex(4, skilled[2].Skills()), 0) << "past the category's four";
    EXPECT_EQ(stats.GetSkillValueAtCategoryIndex(-1, skilled[2].Skills()), 0);
}

}  // namespace
}  // namespace game::screens::squad
