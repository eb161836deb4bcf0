// The training details popup built by its scene builder over a local world,
// opened over the training facility as its slot's select button opens it:
// the player window's groups, sorting and unavailable rows, the training
// window's card carousel, confirming, and the facility's rebuild when the
// popup closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/player/requests/skill_requests.h"
#include "game/screens/facilities_transfers/training_screens_fixture.h"
#include "engine/widgets/button.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/player/simple/player_single_skill.h"
#include "game/views/training/training_facility_views.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/skills.h"
#include "testing/logging/log_capture.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::AssignedTrainingDataContainer;
using client_data::facilities::TrainingRequests;
using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using network::core::status::RequestStatus;
using Row = views::training::TrainablePlayerListItem;
using SortState = TrainingDetailsDataController::SortState;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;

// The window's name is joined on directly, so kDetails has to end with the path separator.
const std::string kPlayers = std::string(kDetails) + "SelectPlayerWindow";
const std::string kTraining = std::string(kDetails) + "SelectTrainingWindow";

// Reads the client's list of assigned trainings under its lock and copies the ids out as strings,
// so the result stays valid after the lock is released. Each pair holds the card first and the
// target second.
std::vector<std::pair<std::string, std::string>> Assigned() {
    return AssignedTrainingDataContainer::LockedFunc([](const auto& list) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : list) entries.emplace_back(entry.Card().GUID(), entry.TargetGUID());
        return entries;
    });
}

class TrainingDetailsTest : public TrainingScreensTest {
public:
    // The log capture is a single instance shared by the tests of the process. Without the
    // clearing, an error logged by an earlier test would be found by a later search.
    void SetUp() override { test_kit::logging::LogCapture::Instance().Clear(); }

    // The facility on its individual page, and the popup opened from it.
    void OpenDetails(const std::vector<OwnedTrainingCard>& cards) {
        // The world has to be shaped before the facility opens, because the screens read their
        // data while loading.
        test_kit::local_service::ShapeTraining(world, {.level = 2}, cards);
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 3));
        Screen().SelectPlayer();
        Settle();
        // A failed ASSERT leaves only this helper; the calling test carries on with whatever
        // screen is on top.
        ASSERT_EQ(screens.Stack().back(), "TRAINING_DETAILS");
    }
    std::vector<PlayerDataContainer> Squad() {
        const auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(status.IsSuccess());
        return players;
    }
    // The training window for `player`, as a row press opens it.
    void ChoosePlayer(const std::string& player) {
        // Goes straight to the controller's method, so the player needs no row that can be
        // pressed. Settle lets the reads behind the window finish before the test looks at it.
        Details().SelectPlayer(player);
        Settle();
    }
    std::vector<Row*> Rows(bool recommended) {
        auto& pool = recommended ? Details().recommendedPlayerObjectPool : Details().playerObjectPool;
        return pool.UsedPooledObjectsAsComponents<Row>();
    }
    static std::vector<std::string> Column(const std::vector<Row*>& rows, engine::Handle<engine::TextLabel> Row::*field) {
        std::vector<std::string> texts;
        for (const Row* row : rows) texts.push_back((row->*field)->Text());
        return texts;
    }
    // Returns the whole label, sort arrow included, which is how the tests see which column is
    // marked.
    std::string HeaderText(const char* name) { return TextAt(kPlayers + "/Headers/" + name + "/Label"); }
    // Puts an owned card's training of `player` on the list, as another screen would.
    void Assign(const std::string& card, const std::string& player) {
        const auto [status, cards] = world.Answer<RequestStatus, std::vector<client_data::inventory::TrainingCardDataContainer>>(
            [](auto callback) { client_data::inventory::InventoryRequests::RequestGetTrainingCards(callback); });
        const auto found = std::find_if(cards.begin(), cards.end(), [&](const auto& owned) { return owned.GUID() == card; });
        ASSERT_NE(found, cards.end()) << card;
        // Changes only the list on the client and sends nothing to the service. The target isn't
        // checked here, so a test may pass an id that belongs to no player.
        AssignedTrainingDataContainer::LockedAction([&](auto& list) { list.emplace_back(*found, player, Target::PLAYER); });
    }
};

// Calls the static sort directly on a squad read from the service, with no popup open. This leaves
// the sort rules to this test, and the window's test can then use the same function to work out
// the rows it expects.
TEST_F(TrainingDetailsTest, TheSortKeepsAssignedPlayersLastAndOrdersByTheKey) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    const std::vector<PlayerDataContainer> squad = Squad();
    // With at least four players, three remain beside the assigned one, so the loop below compares
    // at least two pairs.
    ASSERT_GT(squad.size(), 3u);
    // The second player is neither first nor last in the input, so finding it at the end proves
    // that the sort moved it there.
    const std::string assigned = squad[1].GUID();
    // An empty card is enough, as the target's id is what marks the player as assigned.
    const TrainingDetailsDataController::Assigned list = {
        AssignedTrainingDataContainer(client_data::inventory::TrainingCardDataContainer(), assigned, Target::PLAYER)};
    const struct {
        const char* name;
        SortState state;
        // Flip reverses the key's own direction, which isn't the same for all keys: age starts
        // with the oldest, names start at A.
        bool flip;
        // Whether a may stand before b (b not after a in the key's order).
        bool (*ordered)(const PlayerDataContainer& a, const PlayerDataContainer& b);
    } cases[] = {
        {"DEFAULT: the data layer's order", SortState::DEFAULT, false, nullptr},
        {"AGE: oldest first", SortState::AGE, false,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) { return a.Age() >= b.Age(); }},
        {"AGE again: youngest first", SortState::AGE, true,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) { return a.Age() <= b.Age(); }},
        {"NAME: A to Z", SortState::NAME, false,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) { return a.LastName() <= b.LastName(); }},
        {"SKILL_VALUE: highest first", SortState::SKILL_VALUE, false,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) {
             return a.AverageSkill().AchievedSkill() >= b.AverageSkill().AchievedSkill();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sorted = TrainingDetailsDataController::GetSortedPlayers(squad, list, c.state, c.flip);
        ASSERT_EQ(sorted.size(), squad.size());
        EXPECT_EQ(sorted.back().GUID(), assigned) << "the assigned player last";
        // The squad without the assigned player, in input order. The DEFAULT case has to give
        // exactly this sequence, since no key separates the players and ties keep their order.
        std::vector<PlayerDataContainer> others;
        for (const auto& player : squad) {
            if (player.GUID() != assigned) others.push_back(player);
        }
        // Stops before the pair that contains the assigned player, who stands last whatever the
        // key says. With four players i runs over 0 and 1, comparing 0 with 1 and 1 with 2.
        for (std::size_t i = 0; i + 2 < sorted.size(); ++i) {
            if (c.ordered == nullptr) {
                EXPECT_EQ(sorted[i].GUID(), others[i].GUID()) << i;
            } else {
                // The comparisons allow equality, so two neighbours of the same age pass in both
                // directions.
                EXPECT_TRUE(c.ordered(sorted[i], sorted[i + 1])) << i;
            }
        }
    }
}

// Works out the expected groups from the data layer first, then opens the popup and follows it
// through the unsorted state, three header presses and a failed read. The steps build on one
// another: each press starts from the sort state the one before it left.
TEST_F(TrainingDetailsTest, ThePlayerWindowShowsTheRankedGroupsUnsortedAndAHeaderPressSorts) {
    using CardType = ::Enum::Services::InventoryItem::TrainingCardType;
    const std::vector<OwnedTrainingCard> cards = {{.id = "card-1", .type = CardType::PASSING},
                                                  {.id = "card-2", .type = CardType::TACKLING},
                                                  {.id = "card-3", .type = CardType::GOALKEEPING}};
    test_kit::local_service::ShapeTraining(world, {.level = 2}, cards);
    const std::string assigned = Squad().front().GUID();
    // The assignment has to be on the list before the popup opens, because the rows are ordered
    // and locked when the window is filled.
    Assign("card-3", assigned);
    const auto [status, ranked] = world.Answer<RequestStatus, client_data::player::containers::PlayerTrainingPrioritiesDataContainer>(
        [](auto callback) { PlayerRequests::RequestGetRecommendedTrainingAllPlayersInMyTeam(callback); });
    ASSERT_TRUE(status.IsSuccess());
    // The recommended group is two ranked lists joined, best players first and developing ones
    // after them. The window must join them in the same order, since the rows are compared by
    // index.
    std::vector<PlayerDataContainer> recommended = *ranked.RecommendedSortedBestPlayers();
    recommended.insert(recommended.end(), ranked.RecommendedSortedDevelopingPlayers()->begin(),
                       ranked.RecommendedSortedDevelopingPlayers()->end());
    const std::vector<PlayerDataContainer> others = *ranked.RemainingSortedPlayers();
    // Both groups must hold someone, or the row checks below would pass without comparing
    // anything.
    ASSERT_FALSE(recommended.empty());
    ASSERT_FALSE(others.empty());

    // Opened by hand and not through OpenDetails, which would shape the world a second time after
    // the assignment was made.
    OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 3));
    Screen().SelectPlayer();
    Settle();
    ASSERT_EQ(screens.Stack().back(), "TRAINING_DETAILS");
    EXPECT_TRUE(Details().selectPlayerwindowRoot->IsActiveSelf());
    EXPECT_FALSE(Details().selectTrainingwindowRoot->IsActiveSelf());
    EXPECT_EQ(Details().CurrentPlayerSortState(), SortState::DEFAULT);
    // In the default state no header carries an arrow of either direction, so searching for the
    // start of the sprite tag covers both.
    for (const char* header : {"Name", "Position", "Age", "Skill", "Potential"}) {
        EXPECT_EQ(HeaderText(header).find("<sprite"), std::string::npos) << header;
    }
    // The data layer's order, the assigned player last in its group and not choosable.
    const TrainingDetailsDataController::Assigned list = {
        AssignedTrainingDataContainer(client_data::inventory::TrainingCardDataContainer(), assigned, Target::PLAYER)};
    for (const bool group : {true, false}) {
        SCOPED_TRACE(group ? "recommended" : "others");
        // The assigned player belongs to one group at most. For the other group this sort changes
        // nothing and the data layer's order is expected as it is.
        const auto expected = TrainingDetailsDataController::GetSortedPlayers(group ? recommended : others, list,
                                                                             SortState::DEFAULT, false);
        const std::vector<Row*> rows = Rows(group);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string name = shell::text::StringUtilities::ShortName(expected[i]);
            const std::string shown = rows[i]->nameAndNationalityText->Text();
            // The cell shows more than the name, so only its end is compared. The min keeps the
            // start index from wrapping around: a text of 5 characters against a name of 8 gives 5
            // - 5 = 0, and the comparison fails where a huge index would throw.
            EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), name.size())), name) << i;
            EXPECT_EQ(rows[i]->button->Object().GetComponent<engine::Button>()->IsInteractable(),
                      expected[i].GUID() != assigned)
                << i;
        }
    }
    // Unavailable players are counted by the data layer but get no row, so the two groups and that
    // list have to add up to the whole squad.
    EXPECT_EQ(Rows(true).size() + Rows(false).size() + ranked.UnavailableSortedPlayers()->size(), Squad().size())
        << "the unavailable ones are not shown";
    EXPECT_EQ(Refusals(), 0u);

    // A header press sorts and marks its header, the second press flips; the
    // rows come again from the data layer.
    const std::string down = TrainingDetailsDataController::SORT_DOWN_SUFFIX;
    const std::string up = TrainingDetailsDataController::SORT_UP_SUFFIX;
    const struct {
        const char* press;
        SortState state;
        bool flipped;
        std::string suffix;
    } presses[] = {{"Age", SortState::AGE, false, down}, {"Age", SortState::AGE, true, up}, {"Name", SortState::NAME, false, down}};
    // The order of the entries matters. The first press on Age selects it, the second flips it,
    // and Name then starts unflipped again, which shows that a new column doesn't inherit the
    // flip.
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.press) + (p.flipped ? " again" : ""));
        // Raises the button's callback itself, so this covers the way from the button to the
        // controller but not the hit test of a pointer.
        auto& button = *test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(
            engine.Engine(), kPlayers + "/Headers/" + p.press);
        button.buttonCallback.Raise();
        Settle();
        EXPECT_EQ(Details().CurrentPlayerSortState(), p.state);
        EXPECT_EQ(Details().FlipSortOrder(), p.flipped);
        for (const char* header : {"Name", "Position", "Age", "Skill", "Potential"}) {
            const std::string text = HeaderText(header);
            // Tests whether the label ends with the arrow. The length is compared first because
            // the subtraction on unsigned sizes would wrap for a label shorter than the suffix.
            const bool marked = text.size() >= p.suffix.size() &&
                                text.compare(text.size() - p.suffix.size(), p.suffix.size(), p.suffix) == 0;
            EXPECT_EQ(marked, std::string(header) == p.press) << header << ": " << text;
        }
        // Sorting reorders rows within a group and never moves a player to the other one, so both
        // counts stay as they were.
        EXPECT_EQ(Rows(true).size(), recommended.size());
        EXPECT_EQ(Rows(false).size(), others.size());
    }

    // A failed read: the policy's popup, the rows as they were.
    world.Service().Replace("GET", "/api/inventoryitem/getcardbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) {
                                return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
                            });
    // Comes after the route is replaced, so that the next press reads the cards from the service
    // and meets the 500 instead of using those read before.
    world.ReadAnew();
    const std::size_t refused = Refusals();
    test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(engine.Engine(), kPlayers + "/Headers/Age")
        ->buttonCallback.Raise();
    Settle();
    // A lower bound and not an exact count, since more than one read may fail in a single refresh.
    EXPECT_GE(Refusals() - refused, 1u);
    // The old rows have to survive: a refresh that emptied the pools before its reads succeeded
    // would show zero here.
    EXPECT_EQ(Rows(true).size(), recommended.size());
    EXPECT_EQ(Rows(false).size(), others.size());
    EXPECT_EQ(screens.Stack().back(), "TRAINING_DETAILS");
}

// The three cards differ in nothing but their id, so the carousel folds them into one page.
// Confirming that page must still pick one particular card, the first, and leave the other two
// free.
TEST_F(TrainingDetailsTest, EqualCardsShowAsOneViewAndConfirmingAssignsTheFirst) {
    OpenDetails({{.id = "card-1"}, {.id = "card-2"}, {.id = "card-3"}});
    const std::size_t refused = Refusals();
    ChoosePlayer(Squad().front().GUID());
    ASSERT_TRUE(Shown(kTraining));
    EXPECT_FALSE(Shown(kPlayers));
    EXPECT_EQ(ShownChildren(kTraining + "/Carousel/Content"), 1u) << "three equal cards, one view";
    EXPECT_EQ(ShownChildren(kTraining + "/Paginator"), 1u);
    // Only the upper limit is checked here, as the number of skills depends on the player's role.
    // The exact rows have a test of their own.
    EXPECT_LE(ShownChildren(kTraining + "/Skills"), TrainingDetailsDataController::MAX_SKILL_ROWS);
    // Read before confirming, because the popup and its context leave the stack when it closes.
    // The check for an empty id keeps the comparison below from matching an assignment without a
    // player.
    const std::string player = screens.transitions.Stack().back().dataContext->ID();
    ASSERT_FALSE(player.empty());

    pointer.Tap(kTraining + "/ConfirmButton");
    Settle();
    // Compares the whole list, so a second entry for one of the equal cards would fail as well.
    EXPECT_EQ((Assigned()), (std::vector<std::pair<std::string, std::string>>{{"card-1", player}}));
    EXPECT_EQ(screens.Stack().back(), "TRAINING_FACILITY");
    // The facility beneath loaded again: the new assignment shows.
    EXPECT_EQ(TextAt(std::string(kFacility) + "MainPage/IndividualInfo/Usage"), "1/3");
    // The reload must not throw the user back to another page: the facility is still on the
    // individual one, and the new assignment has made the start button usable.
    EXPECT_EQ(Screen().CurrentTrainingState(), TrainingFacilityDataController::TrainingState::INDIVIDUAL);
    EXPECT_TRUE(test_kit::engine::FindComponent<engine::Button>(engine.Engine(),
                                                                std::string(kFacility) + "FieldPage/StartButton")
                    ->IsInteractable());
    EXPECT_EQ(Refusals(), refused);
}

// The two ways in which confirming assigns nothing end differently. With no card there is nothing
// to retry, so the popup closes and leaves a log entry; a card that was taken in the meantime is
// reported to the user, and the popup stays.
TEST_F(TrainingDetailsTest, WithoutCardsConfirmLogsAndClosesAFailedAssignmentKeepsThePopup) {
    const struct {
        const char* name;
        std::vector<OwnedTrainingCard> cards;
        bool takenMeanwhile;
        bool closes;
        std::size_t refusals;
    } cases[] = {
        {"no card: an empty carousel, the error logged, closed", {}, false, true, 0},
        {"the card assigned meanwhile: the policy's popup, still open", {{.id = "card-1"}}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, and the first one logs the error that the second must not
        // find.
        test_kit::logging::LogCapture::Instance().Clear();
        OpenDetails(c.cards);
        ChoosePlayer(Squad().front().GUID());
        ASSERT_TRUE(Shown(kTraining));
        // The number of cards equals the number of views only because neither case owns two equal
        // cards, which would share one view.
        EXPECT_EQ(ShownChildren(kTraining + "/Carousel/Content"), c.cards.size());
        // Has to happen between opening the window and the tap. Done earlier, the carousel would
        // leave the card out and this would turn into the case without cards.
        if (c.takenMeanwhile) Assign("card-1", "someone-else");
        // Taken after the window has opened, so the difference below counts only what the tap
        // caused.
        const std::size_t refused = Refusals();
        pointer.Tap(kTraining + "/ConfirmButton");
        Settle();
        EXPECT_EQ(test_kit::logging::LogCapture::Instance().AnyContains(TrainingDetailsDataController::NO_CARD_ERROR),
                  c.cards.empty());
        EXPECT_EQ(screens.Stack().back(), c.closes ? "TRAINING_FACILITY" : "TRAINING_DETAILS");
        EXPECT_EQ(Refusals() - refused, c.refusals);
        // The second case ends with the popup still open, so it is closed here and each case
        // leaves the stack without popups.
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// The popup opens while the service still answers, and only the read made for the chosen player
// fails. That separates a training window without cards from a popup that never loaded.
TEST_F(TrainingDetailsTest, AFailedReadLeavesTheWindowEmpty) {
    OpenDetails({{.id = "card-1"}});
    world.Service().Replace("GET", "/api/inventoryitem/getcardbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) {
                                return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
                            });
    world.ReadAnew();
    // Counted after opening and before the choice, so refusals from opening can't satisfy the
    // check.
    const std::size_t refused = Refusals();
    ChoosePlayer(Squad().front().GUID());
    EXPECT_GE(Refusals() - refused, 1u);
    // No views may appear, not even for the card that was read when the popup opened.
    EXPECT_EQ(ShownChildren(kTraining + "/Carousel/Content"), 0u);
    EXPECT_EQ(screens.Stack().back(), "TRAINING_DETAILS");
}

// Prepares one defender so that three rules show up at once: a skill listed twice by the role
// appears once, a skill the player lacks is skipped, and the rows stop at six. Each skill's value
// is made from its type number, which lets the shown values alone tell which skills appear and in
// what order.
TEST_F(TrainingDetailsTest, NineRelatedSkillsShowTheFirstSixOnceEachInTheConfigurationsOrder) {
    using client_data::player::requests::SkillRequests;
    using Role = ::Enum::Services::Player::Role;
    namespace Players = ::Message::Services::Player;
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    const std::vector<PlayerDataContainer> squad = Squad();
    const auto defender = std::find_if(squad.begin(), squad.end(),
                                       [](const PlayerDataContainer& player) { return player.PreferredRole() == Role::DEFENDER; });
    ASSERT_NE(defender, squad.end());
    const std::string guid = defender->GUID();
    // A defender's positions share skills: the role lists some twice.
    const auto [status, related] = world.Answer<RequestStatus, std::vector<SkillRequests::SkillType>>(
        [](auto callback) { SkillRequests::RequestGetConfigSkillTypesRelatedToRole(Role::DEFENDER, callback); });
    ASSERT_TRUE(status.IsSuccess());
    // Keeps the first occurrence of each type, so a role list of A, B, A, C becomes A, B, C. This
    // is the order the rows are expected in.
    std::vector<SkillRequests::SkillType> distinct;
    for (const auto type : related) {
        if (std::find(distinct.begin(), distinct.end(), type) == distinct.end()) distinct.push_back(type);
    }
    // If the role listed nothing twice, showing each skill once would prove nothing.
    ASSERT_LT(distinct.size(), related.size()) << "no skill listed twice";
    // Makes sure that at least one skill is removed below and that the count passed to erase is
    // positive.
    ASSERT_GT(distinct.size(), 9u);
    // The player lacks related skills from the third on, leaving nine of them.
    std::vector<SkillRequests::SkillType> owned = distinct;
    // The gap starts at the third skill so that it falls within the first six. With 12 distinct
    // skills it removes indexes 2, 3 and 4, and the expected rows are 0, 1, 5, 6, 7 and 8. A
    // window that cut to six before dropping the missing ones would show only three.
    owned.erase(owned.begin() + 2, owned.begin() + 2 + static_cast<std::ptrdiff_t>(distinct.size() - 9));
    ASSERT_EQ(owned.size(), 9u);
    {
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto record = changes->Find(Players::PlayerResponse::Desc(), guid);
        ASSERT_TRUE(record);
        // The store returns the record as a general message. Casting to a reference throws if it
        // is of another type, which fails the test.
        auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
        ASSERT_TRUE(player.Skills);
        // The skills are copied into a new list, because the pointers in the record are shared and
        // writing through them would change the originals.
        auto kept = std::make_shared<std::vector<std::shared_ptr<Players::Skill>>>();
        for (const auto& skill : *player.Skills) {
            // Only related skills are ever taken away. Skills the role doesn't list stay with the
            // player, so the window also has to leave those out.
            const bool lacked = std::find(distinct.begin(), distinct.end(), skill->SkillType) != distinct.end() &&
                                std::find(owned.begin(), owned.end(), skill->SkillType) == owned.end();
            if (lacked) continue;
            auto copy = std::make_shared<Players::Skill>(*skill);
            // Each row tells its skill by its value.
            copy->Value = 10 + static_cast<int>(skill->SkillType);
            copy->Maximum = 99;
            kept->push_back(std::move(copy));
        }
        player.Skills = kept;
        // Put places the changed player in the transaction and Commit completes it. Both come
        // before the popup opens, so that its reads find the new skills.
        changes->Put(player);
        changes->Commit(platform::time::DateTime::UtcNow());
    }
    OpenDetails({{.id = "card-1"}});
    ChoosePlayer(guid);
    ASSERT_TRUE(Shown(kTraining));
    EXPECT_EQ(Refusals(), 0u);
    std::vector<std::string> values;
    // The pool lists its used rows in the order they are shown, so the values collected here carry
    // the order as well.
    for (const auto* row : Details().skillObjectPool.UsedPooledObjectsAsComponents<views::player::PlayerSingleSkill>()) {
        values.push_back(row->valueText->Text());
    }
    std::vector<std::string> expected;
    // Six of the nine owned skills are expected, so the limit is really reached and three are left
    // out.
    for (std::size_t i = 0; i < TrainingDetailsDataController::MAX_SKILL_ROWS; ++i) {
        expected.push_back(std::to_string(10 + static_cast<int>(owned[i])));
    }
    // Comparing the whole vectors checks number, order and duplicates together: a skill shown
    // twice would repeat its value and push the others down.
    EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
