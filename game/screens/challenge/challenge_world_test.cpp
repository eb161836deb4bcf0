// The challenge screen over a signed-in account's local world: the
// challenge, team, match and league requests run against the local service,
// the world shaped through its store. Joining a cup has no rule there, so a
// test serves that call itself.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/requests/match_requests.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/challenge/challenge_data_controller.h"
#include "game/screens/challenge/challenge_scene.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/basics/string_extensions.h"
#include "network/core/time/server_time.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/player/player_record.h"
#include "testing/engine/pointer.h"

namespace game::screens::challenge::test {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
namespace Cups = ::Message::Services::ChallengeMatchMaker;
namespace Players = ::Message::Services::Player;

// The seeded world's running blitz and the cup the user sits in.
const std::string BLITZ = "blitz-weekend";
// The store finds and removes records by tracker id, whereas the screen's context and active
// challenge hold the challenge id. The two differ by the trailing number, so they cannot stand in
// for each other.
const std::string BLITZ_TRACKER = "blitz-weekend-1";
const std::string CUP_TRACKER = "cup-local-1";
const std::string LOBBY = "CHALLENGE:Root/Panel/Pages/LobbyPage/";

// Expected texts are looked up by key, so the tests hold whatever the wording is.
std::string Term(const char* key) { return LocalizationManager::Term(key); }

// The HTTP status itself carries the failure here; the body stays an empty envelope.
tools::local_service::Answer Failure(int status) {
    return {.status = status, .headers = {}, .body = tools::local_service::LocalService::EmptyEnvelope()};
}
// A refusal of the service's own codes (703 and up), as the service sends them.
tools::local_service::Answer OwnRefusal(int code) {
    // The transport sees a plain 200 and the real code travels in the header, so a client that
    // looked only at the HTTP status would take a refusal for a success.
    return {.status = 200,
            .headers = {{"KLD-Status", std::to_string(code)}},
            .body = tools::local_service::LocalService::EmptyEnvelope()};
}

// Tests go through a fixed order: Shape edits the stored world, Open lets the screen read it, and
// Tap acts on what is drawn. A change made after Open is seen only when something reads again.
class ChallengeWorldTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    // The challenge scene gets its real builder, while the upcoming match is only named, since
    // tests look no further than its place on the stack and its context. The controller can be
    // looked up only after LoadScenes has built the scene it sits in.
    ChallengeWorldTest()
        : LocalWorldScreensTest({SceneType::UPCOMING_MATCH}, {{SceneType::CHALLENGE, &BuildChallengeScene}}) {
        LoadScenes();
        controller = test_kit::engine::FindComponent<ChallengeDataController>(engine.Engine(), "CHALLENGE:Root");
    }

    // The world as a test shapes it: every player rested and content,
    // `injured` of them injured, and the seeded cup: dropped (GONE), with
    // the blitz too (NO_CHALLENGES), full without the user and still filling
    // (FULL_WITHOUT_USER), filling with three bots (OPEN) or with the user
    // and two bots (OPEN_SEATED).
    enum class Cup { GONE, NO_CHALLENGES, FULL_WITHOUT_USER, OPEN, OPEN_SEATED };
    // Gathers every edit in one set of changes and commits it once, so the service never shows a
    // half-shaped world. It returns void because the ASSERT macros need that, and a failed one
    // leaves Shape only.
    void Shape(int injured, Cup cup) {
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const DateTime now = DateTime::UtcNow();
        int count = 0;
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
            player.Energy = 1;
            player.Morale = 1;
            // A fresh list replaces the old one, so an injury given by an earlier case does not
            // linger. The queueing test relies on this when it shapes one injured player and then
            // none.
            player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>();
            // The counter rises for each player, injured or not. With injured at 1 the first
            // player passes as 0 < 1 and the second fails as 1 < 1; with 0 nobody passes.
            if (count++ < injured) {
                auto injury = std::make_shared<Players::StatusEffectData>();
                injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
                // The injury began a day ago and ends in five, so it is in force however long the
                // test takes.
                injury->StartTime = now - TimeSpan::FromDays(1);
                injury->EndTime = now + TimeSpan::FromDays(5);
                player.StatusEffects->push_back(std::move(injury));
            }
            changes->Put(player);
        }
        // Both values drop the cup, and NO_CHALLENGES goes on to drop the blitz in the next
        // statement.
        if (cup == Cup::GONE || cup == Cup::NO_CHALLENGES)
            changes->Remove(Cups::ChallengeTrackerResponse::Desc(), CUP_TRACKER);
        if (cup == Cup::NO_CHALLENGES) changes->Remove(Cups::ChallengeTrackerResponse::Desc(), BLITZ_TRACKER);
        if (cup == Cup::OPEN || cup == Cup::OPEN_SEATED) {
            const auto record = changes->Find(Cups::ChallengeTrackerResponse::Desc(), CUP_TRACKER);
            ASSERT_TRUE(record);
            auto& tracker = dynamic_cast<Cups::ChallengeTrackerResponse&>(*record);
            // The positions erased below count on a full cup of eight, so a change to the seeded
            // world fails here and not as an odd seat count later.
            ASSERT_TRUE(tracker.Cup && tracker.Cup->Entries && tracker.Cup->Entries->size() == 8U);
            auto& entries = *tracker.Cup->Entries;
            // The user holds the first seat. OPEN keeps seats 0 to 3 and then drops seat 0,
            // leaving three bots; OPEN_SEATED keeps seats 0 to 2, the user and two bots. Either
            // way the cup reads 3 of 8.
            entries.erase(entries.begin() + (cup == Cup::OPEN ? 4 : 3), entries.end());
            if (cup == Cup::OPEN) entries.erase(entries.begin());
            tracker.State = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::JOINABLE;
            // A cup that is still filling has no rounds, so those of the seeded one go together
            // with its state.
            tracker.Cup->Rounds = nullptr;
            changes->Put(tracker);
        }
        if (cup == Cup::FULL_WITHOUT_USER) {
            const auto record = changes->Find(Cups::ChallengeTrackerResponse::Desc(), CUP_TRACKER);
            ASSERT_TRUE(record);
            auto& tracker = dynamic_cast<Cups::ChallengeTrackerResponse&>(*record);
            ASSERT_TRUE(tracker.Cup && tracker.Cup->Entries);
            for (auto& entry : *tracker.Cup->Entries) {
                // The seat is renamed, not removed, so the cup keeps all its entries and stays
                // full while the user is no longer in it.
                if (entry && entry->Identifier == world.Account()) entry->Identifier = "bot-team-08";
            }
            // Still filling: a running cup the user is not in is not the user's.
            tracker.State = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::JOINABLE;
            tracker.Cup->Rounds = nullptr;
            changes->Put(tracker);
        }
        changes->Commit(now);
        // The finished set of changes is let go before the account's data is read again, so that
        // reading starts from the committed world.
        changes.reset();
        world.ReadAnew();
    }

    // Without an id the popup gets no context at all, which is how the lobby is opened in the
    // ordinary way.
    void Open(std::string id = {}) {
        auto context = id.empty() ? nullptr : std::make_shared<framework::core::identifiers::DataContext>(std::move(id));
        screens.transitions.OpenPopup(SceneType::CHALLENGE, std::move(context));
        Settle();
    }
    void Tap(const engine::SceneObject& object) {
        // Taps read the layout of the last frame.
        engine.Frame();
        pointer.Tap(object);
        Settle();
    }
    engine::SceneObject& FreeTile() {
        const auto used = controller->bigPool.UsedPooledObjects();
        EXPECT_EQ(used.size(), 1U);
        // Checked access: with no tile in use this throws and ends the test, where plain indexing
        // would read past the end.
        return *used.at(0).Get();
    }
    engine::SceneObject& PlayButtonOf(engine::SceneObject& tile) {
        engine::SceneObject* bottom = tile.FindChild("Bottom");
        engine::SceneObject* button = bottom != nullptr ? bottom->FindChild("PlayButton") : nullptr;
        EXPECT_NE(button, nullptr);
        return *button;
    }
    std::size_t Used(const toolkit::pools::ObjectPool& pool) const { return pool.UsedPooledObjects().size(); }
    int Page() const { return controller->pageRoot.Get()->CurrentPage(); }
    // Title and texts come back together, so one comparison covers the whole popup and an extra
    // line of text fails it too.
    std::pair<std::string, std::vector<std::string>> TopPopup() const {
        const auto settings = screens.TopSettings();
        return {settings.Top.Title, shell::popups::PopupScreens::TextsOf(settings)};
    }
    // Asks the data layer for the team's real value and waits for the answer. Tests set the
    // requirement relative to it, so they do not depend on the seeded players' numbers.
    std::int32_t Preparation() {
        auto [status, preparation] = world.Answer<RequestStatus, std::int32_t>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetPreparation(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return preparation;
    }

    test_kit::engine::Pointer pointer{engine};
    // Points into the scene, which owns the component; it is null until the constructor has loaded
    // the scenes.
    ChallengeDataController* controller = nullptr;
};

TEST_F(ChallengeWorldTest, AWorldWithoutChallengesShowsTheEmptyLobby) {
    // Both seeded trackers have to go, since either one left behind would fill a section.
    Shape(0, Cup::NO_CHALLENGES);
    Open();
    EXPECT_EQ(screens.Stack().back(), "CHALLENGE");
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    for (const char* section : {"Free", "BuyIn", "Finished"}) EXPECT_FALSE(Shown(LOBBY + section)) << section;
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(ChallengeWorldTest, TheWorldsListFillsTheFreeSectionAndAFullCupWithoutTheUserIsFinished) {
    Shape(0, Cup::FULL_WITHOUT_USER);
    Open();
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    EXPECT_TRUE(Shown(LOBBY + "Free"));
    EXPECT_FALSE(Shown(LOBBY + "BuyIn"));
    // The cup's state still says joinable. It is the full set of seats without the user that puts
    // it among the finished, and so leaves the buy-in section hidden.
    EXPECT_TRUE(Shown(LOBBY + "Finished"));
    EXPECT_EQ(Used(controller->bigPool), 1U);
    EXPECT_EQ(Used(controller->smallPool), 0U);
    EXPECT_EQ(Used(controller->smallFinishedPool), 1U);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(ChallengeWorldTest, TheFreeChallengesTileOpensItsLeaderboardFromTheWorld) {
    // With the cup gone the blitz is the only tile, as FreeTile expects, and no seat of the user's
    // can take the screen to a bracket on opening.
    Shape(0, Cup::GONE);
    Open();
    Tap(FreeTile());
    ASSERT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_EQ(controller->ActiveChallengeGUID(), BLITZ);
    EXPECT_TRUE(Shown("CHALLENGE:Root/Panel/Pages/LeaderboardPage/TimerContainer"));
    EXPECT_EQ(TextAt("CHALLENGE:Root/Panel/Pages/LeaderboardPage/PlayButton/Label"), Term("general/play"));
    EXPECT_EQ(Refusals(), 0U);

    // Its play button queues.
    controller->matchQueuePreparationRequirement = -1;
    Tap(*Find("CHALLENGE:Root/Panel/Pages/LeaderboardPage/PlayButton"));
    EXPECT_EQ(screens.Stack().back(), "UPCOMING_MATCH");
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(ChallengeWorldTest, AContextIdOfTheRunningBlitzOpensItsLeaderboardAtOnce) {
    Shape(0, Cup::GONE);
    // The context holds the challenge id, not the tracker id, and no tile is tapped: opening alone
    // must reach the leaderboard.
    Open(BLITZ);
    EXPECT_EQ(Page(), ChallengeDataController::LEADERBOARD_PAGE);
    EXPECT_EQ(controller->ActiveChallengeGUID(), BLITZ);
    EXPECT_TRUE(Shown("CHALLENGE:Root/Panel/Pages/LeaderboardPage/TimerContainer"));
    EXPECT_EQ(Refusals(), 0U);
}

// The world has no next match (704), which never blocks.
TEST_F(ChallengeWorldTest, QueueingChecksTheWorldsInjuriesAndPreparation) {
    // Asks for the next match directly, with the same two arguments the screen uses. If the world
    // ever gained a next match, this would fail first, and the cases below could no longer blame
    // injuries or preparation alone.
    const auto [nextStatus, nextStart] = world.Answer<RequestStatus, DateTime>([](auto callback) {
        client_data::match::requests::MatchRequests::RequestGetMyNextMatchStartTime(true, true, callback);
    });
    ASSERT_EQ(nextStatus.Code(), RequestStatusCode::NotFound);
    struct Case {
        const char* name;
        int injured;
        // The requirement below the team's preparation by this much.
        std::int32_t margin;
        bool queued;
    };
    // Each case leaves one reason to refuse. The injured one has a margin of 1, so its preparation
    // would pass. With a preparation of 70, a margin of 0 asks for 70 and is refused, while a
    // margin of 1 asks for 69 and queues.
    const std::vector<Case> cases{
        {"an injured player", 1, 1, false},
        {"preparation at the requirement", 0, 0, false},
        {"preparation just above it", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape(c.injured, Cup::GONE);
        // Read after Shape, because the value has to be that of the world this case plays in.
        const std::int32_t preparation = Preparation();
        controller->matchQueuePreparationRequirement = preparation - c.margin;
        Open();
        Tap(PlayButtonOf(FreeTile()));
        // An injury or a low preparation is found in successful answers, so the refusal is a popup
        // and never reaches the status policy.
        EXPECT_EQ(Refusals(), 0U);
        EXPECT_EQ(controller->ActiveChallengeGUID(), BLITZ);
        if (c.queued) {
            ASSERT_EQ(screens.Stack(), (std::vector<std::string>{"HOME", "CHALLENGE", "UPCOMING_MATCH"}));
            const auto context = screens.transitions.Stack().back().dataContext;
            ASSERT_NE(context, nullptr);
            bool locked = false;
            std::string queued;
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked));
            EXPECT_TRUE(locked);
            EXPECT_TRUE(context->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), queued));
            EXPECT_EQ(queued, BLITZ);
        } else {
            // Here the challenge screen stays under the popup, unlike the refusal near a league
            // match, which takes its place.
            ASSERT_EQ(screens.Stack(), (std::vector<std::string>{"HOME", "CHALLENGE", "GENERIC_POPUP"}));
            // Injuries have a fixed text. The preparation text names the requirement in force, so
            // it is built from the value set for this case.
            const std::string text =
                c.injured > 0 ? Term("error/content/cant_play_with_injuries")
                              : toolkit::basics::StringExtensions::InsertParameters(
                                    Term("error/content/need_preparation_to_play"),
                                    controller->matchQueuePreparationRequirement);
            EXPECT_EQ(TopPopup(), std::pair(Term("error/header/unable_to_play"), std::vector{text}));
        }
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(ChallengeWorldTest, AFailedTeamReadWhileQueueingGoesThroughTheStatusPolicyAndOpensNothing) {
    Shape(0, Cup::GONE);
    // Set low so that preparation is no reason to stop; only the failed read is left to do so.
    controller->matchQueuePreparationRequirement = 0;
    Open();
    // Replaced only after Open has settled, so the screen opens on working answers and the failure
    // falls on the read that queueing makes.
    world.Service().Replace("GET", "/api/team/getteam/" + world.Account(),
                            [](const tools::local_service::Request&) { return Failure(500); });
    // The team held since the sign-in is read again.
    client_data::team::data::TeamManager::Teams()->TryRemove(std::vector<std::string>{world.Account()});
    Tap(PlayButtonOf(FreeTile()));
    ASSERT_FALSE(policy.Calls().empty());
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError)
        << policy.Calls().back().status.ToString();
    // Exactly one refusal, although queueing asks several things: one failed read must not be
    // reported twice.
    EXPECT_EQ(Refusals(), 1U);
    EXPECT_EQ(screens.Stack().back(), "CHALLENGE");
}

TEST_F(ChallengeWorldTest, JoiningACupShowsTheRefusalPopupsAndThenTheBracket) {
    // The service's answer to the join, which has no rule of its own there.
    std::mutex joinsMutex;
    // The handler answers on the service's side while the test reads here, so the bodies sit
    // behind a mutex and the answer code is atomic.
    std::vector<std::string> joins;  // guarded by joinsMutex
    std::atomic<int> joinAnswer{200};
    world.Service().Replace("POST", "/api/challengematchmaker/joinchallengematchmaker",
                            [&](const tools::local_service::Request& request) {
                                {
                                    // The lock covers the append alone and is released before the
                                    // answer is built.
                                    const std::lock_guard lock(joinsMutex);
                                    joins.push_back(request.body);
                                }
                                const int code = joinAnswer.load();
                                // Codes from 700 up are the service's own and go out in the header
                                // of a 200, as 706 does; 403 and 500 go out as the HTTP status
                                // itself.
                                return code >= 700 ? OwnRefusal(code) : Failure(code);
                            });
    // The new digits and the civil time below name the same moment, 14:30 on the first day of
    // 2030, so a change to one needs the same change to the other.
    world.ServeDocument("PublicConfig", "\"estimatedcompletetime\":\"01010001000000000\"",
                        "\"estimatedcompletetime\":\"01012030143000000\"");
    // The document's time is on the server clock. It is turned to the device's clock here and to
    // local time for the text, the form in which the popup must show it.
    const DateTime back = network::core::time::ServerTime::ToLocalUtc(
        DateTime::FromCivil(2030, 1, 1, 14, 30, 0, 0, platform::time::DateTimeKind::Utc));
    struct Case {
        const char* name;
        int code;
        bool bracket;
        std::string title;
        std::vector<std::string> texts;
    };
    // The first two codes are refusals the screen explains itself, with a popup over the bracket.
    // The last has no explanation of its own, so it goes to the status policy and the lobby stays.
    const std::vector<Case> cases{
        {"maintenance", 403, true, Term("information/server_status/match_maintenance"),
         {toolkit::basics::StringExtensions::InsertParameters(Term("information/server_status/expected_to_be_back"),
                                                              shell::formats::DateFormats::ShortTime(back.ToLocalTime()))}},
        {"near a league match", 706, true, Term("error/header/unable_to_play"),
         {Term("error/content/challenges_blocked_near_league")}},
        {"another failure", 500, false, "", {}},
    };
    // Shaping once is enough for all cases, since the replaced join never touches the store and
    // the cup stays at three bots.
    Shape(0, Cup::OPEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        joinAnswer = c.code;
        Open();
        ASSERT_EQ(controller->smallPool.UsedPooledObjects().size(), 1U);
        // Refusals add up over the cases, so each one compares with the count taken just before
        // its tap.
        const std::size_t refused = Refusals();
        Tap(PlayButtonOf(*controller->smallPool.UsedPooledObjects().front().Get()));
        {
            const std::lock_guard lock(joinsMutex);
            ASSERT_FALSE(joins.empty());
            // The join names the challenge and not the tracker: the closing quote in the pattern
            // keeps cup-local-1 from matching. Looking at the last body ties the check to this
            // case's tap.
            for (const char* part : {"\"identifier\":\"cup-local\"", "\"type\":1"}) {
                EXPECT_NE(joins.back().find(part), std::string::npos) << part << " in " << joins.back();
            }
        }
        if (c.bracket) {
            EXPECT_EQ(Refusals(), refused);
            ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
            EXPECT_EQ(TopPopup(), std::pair(c.title, c.texts));
            EXPECT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
            EXPECT_EQ(controller->LastViewedBracketTrackerGUID(), CUP_TRACKER);
            // Still three seats, because the refused join did not seat the user.
            EXPECT_EQ(TextAt("CHALLENGE:Root/Panel/Pages/BracketPage/SeatCountText"),
                      "<sprite name=\"Social league member\"> 3/8");
        } else {
            // One more than before the tap, and no popup of the screen's own on top.
            EXPECT_EQ(Refusals(), refused + 1);
            EXPECT_EQ(screens.Stack().back(), "CHALLENGE");
            EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
        }
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(ChallengeWorldTest, AUserSeatedInACupGoesToTheBracketWithoutTheBackButtonAndLeavingReturns) {
    // The leave as the service would answer it: the user's seat taken back.
    std::atomic<int> leaves{0};
    world.Service().Replace(
        "DELETE", "/api/challengematchmaker/leavechallengematchmaker/" + world.Account(),
        [&](const tools::local_service::Request&) {
            ++leaves;
            auto changes = world.Service().Store().Begin(world.Account());
            const auto record = changes ? changes->Find(Cups::ChallengeTrackerResponse::Desc(), CUP_TRACKER) : nullptr;
            auto* tracker = dynamic_cast<Cups::ChallengeTrackerResponse*>(record.get());
            // A store that could not be opened gives a null record, and the cast of null is null
            // as well, so every missing piece ends in this one 500, which the refusal count below
            // would show.
            if (tracker == nullptr || !tracker->Cup || !tracker->Cup->Entries) return Failure(500);
            auto& entries = *tracker->Cup->Entries;
            // Only the user's seat goes; the two bots stay, so the cup can still be joined
            // afterwards.
            std::erase_if(entries, [&](const auto& entry) { return entry && entry->Identifier == world.Account(); });
            tracker->Timestamp = DateTime::UtcNow();
            changes->Put(*tracker);
            changes->Commit(DateTime::UtcNow());
            return tools::local_service::Answer{
                .status = 200, .headers = {}, .body = tools::local_service::LocalService::EmptyEnvelope()};
        });
    Shape(0, Cup::OPEN_SEATED);
    Open();
    // No context id was given and nothing was tapped: the user's seat alone takes the screen to
    // the bracket.
    EXPECT_EQ(Page(), ChallengeDataController::BRACKET_PAGE);
    // A seated user is kept on the bracket, so both ways out are shut: the close button is hidden
    // and the back button no longer acts.
    EXPECT_FALSE(Shown("CHALLENGE:Root/Panel/CloseButton"));
    EXPECT_FALSE(controller->popupPanel.Get()->BackButtonUpdatesEnabled());
    EXPECT_EQ(controller->LastViewedBracketTrackerGUID(), CUP_TRACKER);
    EXPECT_EQ(TextAt("CHALLENGE:Root/Panel/Pages/BracketPage/Footer/ButtonContainer/Button/Label"),
              Term("challenge/leave"));
    EXPECT_EQ(Refusals(), 0U);

    // The label checked above shows that this footer button now stands for leaving.
    Tap(*Find("CHALLENGE:Root/Panel/Pages/BracketPage/Footer/ButtonContainer/Button"));
    EXPECT_EQ(leaves.load(), 1);
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(Page(), ChallengeDataController::LOBBY_PAGE);
    // Leaving undoes both locks. If only one came back, the user could be stuck on the lobby or
    // could still see a dead button.
    EXPECT_TRUE(Shown("CHALLENGE:Root/Panel/CloseButton"));
    EXPECT_TRUE(controller->popupPanel.Get()->BackButtonUpdatesEnabled());
    // The cup is listed again as an ordinary buy-in tile, now with two of its eight seats taken.
    EXPECT_EQ(controller->smallPool.UsedPooledObjects().size(), 1U);
}

}  // namespace
}  // namespace game::screens::challenge::test
