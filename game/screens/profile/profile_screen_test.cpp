// The profile screen over a signed-in account's local world: the user's
// own club and a bot's, read through the local service, with the world's
// team records shaped through its store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/profile/profile_data_controller.h"
#include "game/screens/profile/profile_scene.h"
#include "game/views/profile/profile_trophies.h"
#include "game/views/profile/profile_views.h"
#include "network/messages/player/player_record.h"
#include "network/messages/team/team.h"
#include "network/messages/team/trophy_data.h"
#include "platform/time/date_time.h"
#include "testing/engine/pointer.h"

namespace game::screens::profile {
namespace {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
namespace Teams = ::Message::Services::Team;

// Used both as the user GUID that Open passes on and as the team id that GiveTrophies looks up, so
// it must name a team of the seeded world.
const std::string BOT = "bot-team-01";
// Scene name, a colon, then the object path. Tests append the rest, so renaming an object in
// BuildProfileScene breaks these lookups.
const std::string CONTENT = "PROFILE:Root/Profile/Content/";

// The body is a well-formed empty envelope, which leaves the status code as the sign of failure.
tools::local_service::Answer Failure(int status) {
    return {.status = status, .headers = {}, .body = tools::local_service::LocalService::EmptyEnvelope()};
}

// Without an external id the three external fields stay unset and the trophy counts as a regular
// one. With "x1" the image becomes "image-x1" and the name "name-x1".
std::shared_ptr<Teams::TrophyData> Trophy(std::string id, std::string externalId = {}) {
    auto trophy = std::make_shared<Teams::TrophyData>();
    trophy->Identifier = std::move(id);
    trophy->EarnTime = platform::time::DateTime::UtcNow();
    if (!externalId.empty()) {
        trophy->ExternalId = std::move(externalId);
        // Reads the stored field, because the parameter has just been moved from.
        trophy->ExternalImage = "image-" + *trophy->ExternalId;
        trophy->ExternalName = "name-" + *trophy->ExternalId;
    }
    return trophy;
}

// Runs the real profile scene over the local world. Tests open a profile through the transitions,
// then compare the texts on screen and the used rows of the controller's pools. What a test
// changes in the world's store must be in place before the profile is opened.
class ProfileScreenTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    explicit ProfileScreenTest(tools::local_service::Options options = {})
        : LocalWorldScreensTest({SceneType::PLAYER}, {{SceneType::PROFILE, &BuildProfileScene}}, std::move(options)) {
        // The scenes have to be loaded first, or there is no root object on which to find the
        // controller.
        LoadScenes();
        controller = test_kit::engine::FindComponent<ProfileDataController>(engine.Engine(), "PROFILE:Root");
    }

    // The profile of `userGUID`; none: the user's own.
    void Open(const std::string& userGUID = {}) {
        // Going through HOME makes each call a real entry into the profile, even when a test opens
        // a second club while the first is still shown.
        screens.transitions.TransitionToScene(SceneType::HOME);
        Settle();
        // The user's own profile is asked for with no context at all, not with one whose ID is
        // empty.
        auto context = userGUID.empty() ? nullptr : std::make_shared<DataContext>(userGUID);
        screens.transitions.TransitionToScene(SceneType::PROFILE, std::move(context));
        Settle();
    }
    void Tap(const engine::SceneObject& object) {
        // Taps read the layout of the last frame.
        engine.Frame();
        pointer.Tap(object);
        Settle();
    }
    // A failed request is recorded as a test failure and gives an empty string, so the test
    // carries on.
    std::string MyUserID() {
        auto [status, id] = world.Answer<RequestStatus, std::optional<std::string>>(
            [](auto callback) { client_data::user::UserRequests::RequestGetMyUserID(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return id.value_or("");
    }
    std::size_t Used(const toolkit::pools::ObjectPool& pool) const { return pool.UsedPooledObjects().size(); }
    // Counts rows, not players received: a player that lands in none of the four role pools would
    // be missing from the sum.
    std::size_t Squad() const {
        return Used(controller->forwardsObjectPool) + Used(controller->midfieldersObjectPool) +
               Used(controller->defendersObjectPool) + Used(controller->goalkeepersObjectPool);
    }
    // Pairs of name and amount text, in the pool's order. Tests index into the result, so that
    // order matters to them.
    std::vector<std::pair<std::string, std::string>> TrophyViews(const toolkit::pools::ObjectPool& pool) const {
        std::vector<std::pair<std::string, std::string>> views;
        for (auto* view : pool.UsedPooledObjectsAsComponents<views::profile::ProfileTrophy>()) {
            views.emplace_back(view->nameText->Text(), view->amountText->Text());
        }
        return views;
    }
    // The team `teamId` of the world holds `trophies`.
    void GiveTrophies(const std::string& teamId, const std::vector<std::shared_ptr<Teams::TrophyData>>& trophies) {
        // Replaces the team's whole trophy list; earlier trophies are not kept. A failed ASSERT
        // leaves just this helper, and the calling test goes on with the world unchanged.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto record = changes->Find(Teams::TeamResponse::Desc(), teamId);
        ASSERT_TRUE(record) << teamId;
        // The cast is to a reference, so a record of another type throws std::bad_cast and does
        // not turn into a null pointer.
        auto& team = dynamic_cast<Teams::TeamResponse&>(*record);
        team.Trophies = std::make_shared<std::vector<std::shared_ptr<Teams::TrophyData>>>(trophies);
        changes->Put(team);
        changes->Commit(platform::time::DateTime::UtcNow());
        // Ends the change set before the world is read again, so that no open one is left during
        // the reading.
        changes.reset();
        world.ReadAnew();
    }

    // The engine belongs to the base class and so already exists when this member is initialised.
    test_kit::engine::Pointer pointer{engine};
    ProfileDataController* controller = nullptr;
};

// Compares with what the same world answers to direct requests, so no club name is fixed in the
// test. Where the value depends on the seed, it checks the form alone: a dash in the biggest win,
// a slash in the experience.
TEST_F(ProfileScreenTest, WithoutAnIdentifierTheUsersOwnProfileIsFilled) {
    ASSERT_NE(controller, nullptr);
    Open();
    const std::string me = MyUserID();
    EXPECT_EQ(controller->ShownUserGUID(), me);
    auto [status, name] = world.Answer<RequestStatus, std::optional<std::string>>(
        [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamName(callback); });
    ASSERT_TRUE(status.IsSuccess());
    // The fallback text keeps a missing name from matching an empty label.
    EXPECT_EQ(TextAt(CONTENT + "Header/TeamName"), name.value_or("<none>"));
    EXPECT_NE(TextAt(CONTENT + "Header/Founded"), "");
    EXPECT_NE(TextAt(CONTENT + "Records/BiggestWin").find('-'), std::string::npos);
    EXPECT_NE(TextAt(CONTENT + "ManagerLevel/Experience").find('/'), std::string::npos);
    EXPECT_GT(Squad(), 10U) << "the squad by role";
    EXPECT_TRUE(Shown(CONTENT + "SeasonInProgress")) << "the user plays in a league";
    EXPECT_EQ(Refusals(), 0U);
}

// Covers both sides of the bot rule: a row of the user's own squad opens the popup with a full
// context, while the same tap on a bot's row leaves the stack as it was.
TEST_F(ProfileScreenTest, TheOwnSquadOpensThePlayerPopupWithTheWholeSquadAndABotsCannotBeOpened) {
    Open();
    auto forwards = controller->forwardsObjectPool.UsedPooledObjectsAsComponents<views::profile::ProfilePlayer>();
    ASSERT_FALSE(forwards.empty());
    Tap(forwards.front()->Object());
    ASSERT_EQ(screens.Stack().back(), "PLAYER");
    const auto context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->ID().empty());
    DataContextIdentifiers::Player::PlayerGUIDList guids;
    ASSERT_TRUE(context->TryGet(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), guids));
    ASSERT_NE(guids, nullptr);
    // A forward was tapped, yet the list spans all four roles, so the popup is not limited to the
    // tapped player's group.
    EXPECT_EQ(guids->size(), Squad());
    EXPECT_EQ(guids->front(), context->ID()) << "forwards come first";
    // Both flags start at the opposite of the expected value, so a TryGet that wrote nothing would
    // fail the checks below.
    bool ensure = true;
    bool ignoreTopBar = false;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::SceneOverrideIdentifiers::ENSURE_LOAD_CONTENT_ON_CLOSE(), ensure));
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::SceneOverrideIdentifiers::IGNORE_TOP_BAR(), ignoreTopBar));
    EXPECT_FALSE(ensure);
    EXPECT_TRUE(ignoreTopBar);
    // The popup must be gone before the next part, which expects PROFILE on top of the stack.
    screens.transitions.ClosePopup();
    Settle();

    Open(BOT);
    EXPECT_EQ(controller->ShownUserGUID(), BOT);
    // Fetched again, because the views collected earlier belong to the previous club's fill.
    forwards = controller->forwardsObjectPool.UsedPooledObjectsAsComponents<views::profile::ProfilePlayer>();
    ASSERT_FALSE(forwards.empty());
    Tap(forwards.front()->Object());
    EXPECT_EQ(screens.Stack().back(), "PROFILE") << "a bot's player does not open";
}

TEST_F(ProfileScreenTest, AFailedReadGoesToThePolicyAndKeepsTheProfileAsItWas) {
    Open();
    const std::string name = TextAt(CONTENT + "Header/TeamName");
    const std::size_t squad = Squad();
    ASSERT_FALSE(name.empty());
    const std::string me = MyUserID();
    // Just the team request of this user is made to fail; the service's other routes answer as
    // before.
    world.Service().Replace("GET", "/api/team/getteam/" + me,
                            [](const tools::local_service::Request&) { return Failure(500); });
    // Without this the refresh could be served from a cache and never reach the failing route.
    network::cache::registry::CacheManager::ClearAllCaches();
    // Refreshes in place, without leaving the screen, so the texts and rows compared below are the
    // ones the first load put there.
    controller->RefreshProfile(me);
    Settle();
    EXPECT_GE(Refusals(), 1U) << "the policy reports it";
    EXPECT_EQ(TextAt(CONTENT + "Header/TeamName"), name);
    EXPECT_EQ(Squad(), squad);
}

// Two league cups, one season star and two external trophies with the same id give two regular
// rows with "2" and "1", one external row with "2", and a total of 5.
TEST_F(ProfileScreenTest, EqualTrophiesShowOnceWithTheirCountAndNoStaleExternalTrophyStays) {
    const std::string me = MyUserID();
    GiveTrophies(me, {Trophy("league-cup"), Trophy("league-cup"), Trophy("season-star"), Trophy("nft", "x1"),
                      Trophy("nft", "x1")});
    GiveTrophies(BOT, {Trophy("league-cup")});
    Open();
    const auto regular = TrophyViews(controller->trophyObjectPool);
    ASSERT_EQ(regular.size(), 2U) << "two kinds of regular trophy";
    EXPECT_EQ(regular[0].second, "2");
    EXPECT_EQ(regular[1].second, "1");
    ASSERT_EQ(TrophyViews(controller->externalTrophyObjectPool).size(), 1U);
    EXPECT_EQ(TrophyViews(controller->externalTrophyObjectPool)[0].second, "2");
    EXPECT_EQ(TextAt(CONTENT + "TrophyAmount/Text"), "5") << "regular and external together";
    EXPECT_TRUE(Shown(CONTENT + "DigitalCollection"));
    EXPECT_TRUE(Shown(CONTENT + "Trophies"));

    // The external pool still holds the first club's row at this point. The bot has no external
    // trophy, so the list is empty only if the pool is reset even when there is nothing to fill
    // in.
    Open(BOT);
    EXPECT_TRUE(TrophyViews(controller->externalTrophyObjectPool).empty()) << "none of the other club's";
    ASSERT_EQ(TrophyViews(controller->trophyObjectPool).size(), 1U);
    EXPECT_EQ(TextAt(CONTENT + "TrophyAmount/Text"), "1");
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(ProfileScreenTest, ASquadOfOneOpensThePlayerPopupWithoutAList) {
    {
        // The block ends the change set before ReadAnew, as the explicit reset does in
        // GiveTrophies.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto players =
            changes->OwnedBy(::Message::Services::Player::PlayerResponse::Desc(), world.Account());
        ASSERT_GT(players.size(), 1U);
        std::vector<std::string> removed;
        // Starts at 1 to keep the first player. The ids are gathered first and the records removed
        // in a second loop, so nothing is removed while the list is being read.
        for (std::size_t i = 1; i < players.size(); ++i) {
            removed.push_back(
                dynamic_cast<const ::Message::Services::Player::PlayerResponse&>(*players[i]).Identifier.value_or(""));
        }
        for (const std::string& id : removed) changes->Remove(::Message::Services::Player::PlayerResponse::Desc(), id);
        changes->Commit(platform::time::DateTime::UtcNow());
    }
    world.ReadAnew();
    Open();
    ASSERT_EQ(Squad(), 1U);
    engine::SceneObject* row = nullptr;
    for (auto* pool : {&controller->forwardsObjectPool, &controller->midfieldersObjectPool,
                       &controller->defendersObjectPool, &controller->goalkeepersObjectPool}) {
        // The remaining player's role is not known, so all four pools are searched. With one row
        // in total, checked above, the last assignment is also the only one.
        for (auto* view : pool->UsedPooledObjectsAsComponents<views::profile::ProfilePlayer>()) row = &view->Object();
    }
    ASSERT_NE(row, nullptr);
    Tap(*row);
    ASSERT_EQ(screens.Stack().back(), "PLAYER");
    const auto context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->ID().empty());
    DataContextIdentifiers::Player::PlayerGUIDList guids;
    // With a single player the context still carries the ID, but the list's key is absent
    // altogether, not set to a list of one.
    EXPECT_FALSE(context->TryGet(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), guids)) << "no list for one";
}

class LeaguelessProfileScreenTest : public ProfileScreenTest {
public:
    // Static, because it supplies the argument for the base constructor and so runs before any
    // part of the fixture exists.
    static tools::local_service::Options EmptyWorld() {
        tools::local_service::Options options;
        // With no seed the world starts without the prepared content, which leaves the user's club
        // outside any league.
        options.seed.clear();
        return options;
    }
    LeaguelessProfileScreenTest() : ProfileScreenTest(EmptyWorld()) {}
};

// The profile still loads and knows its user; just the league parts are affected: the season
// container is hidden and the list of past seasons has no rows.
TEST_F(LeaguelessProfileScreenTest, AClubWithoutALeagueHidesTheSeasonInProgress) {
    Open();
    EXPECT_EQ(controller->ShownUserGUID(), MyUserID());
    EXPECT_FALSE(Shown(CONTENT + "SeasonInProgress"));
    EXPECT_EQ(Used(controller->seasonHistoryObjectObjectPool), 0U);
}

}  // namespace
}  // namespace game::screens::profile
