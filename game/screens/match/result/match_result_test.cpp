// The match result popup built by its scene builder on a headless engine
// under the shell's scene handling and transition managers, reading a
// signed-in account's world on the local service through the data layer:
// each case stores the played match it shows in the world first. The live
// match's two teams are seated as the live match leaves them; the central
// status policy is a recording one.

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/translation/translation_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/match/result/match_result_data_controller.h"
#include "game/screens/match/result/match_result_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/player/player_record.h"
#include "network/messages/team/team_response.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/development_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "tools/local_service/world/message_class.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::result {
namespace {

namespace M = ::Message::Services::Match;
namespace Players = ::Message::Services::Player;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using toolkit::color::ColorUtilities;
using MatchType = ::Enum::Services::Match::MatchType;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;

// The part before the colon is the scene's name, the rest the path of objects below it. Renaming
// an object in the scene builder breaks these paths.
const std::string ROOT = "MATCH_RESULT:Root/";
const std::string RESULT_PAGE = ROOT + "Pages/ResultPage/";
const std::string DEVELOPMENT_PAGE = ROOT + "Pages/DevelopmentPage/";
// A seeded bot of the account's league.
const std::string OPPONENT = "bot-team-07";
// The samples' cup and their onboarding league.
const std::string CUP = "cup-local";
const std::string ONBOARDING_LEAGUE = "";
// The samples' weekend blitz, which a case makes the social league's.
const std::string SOCIAL_LEAGUE = "blitz-weekend";
// Every skill of the first player of the squad is at this value after the
// match, every skill of the second at the low one.
constexpr double SKILL_AFTER = 43;
// One digit on purpose: the padding to two digits shows with 7 and would not with 43.
constexpr double LOW_SKILL_AFTER = 7;

// One played match as the world holds it; the user plays at home.
struct Played {
    // The defaults make a 2:1 win in a friend challenge without skill gains. A case names just the
    // fields it needs to change.
    std::uint32_t goals = 2, against = 1;
    MatchType type = MatchType::CHALLENGE;
    ChallengeType challenge = ChallengeType::FRIEND;
    std::string challengeId = "friend-1";
    // None: one day after the seed's base time.
    std::optional<DateTime> start{};
    // Read for league matches. With the default type CHALLENGE it has no effect.
    bool qualification = false;
    // Without it the match start lacks the opponent's team record, which
    // the score needs.
    bool opponentRecord = true;
    // The skill gains of the first and the second player of the squad.
    std::vector<double> gains{}, secondGains{};
    // The cash earned by the user's team; the reward line shows it with a plus sign, as "+1500".
    std::uint32_t income = 1500;
};

// Answers of one route held until released.
class HeldRoute {
public:
    // Blocks the serving thread that answers the route. The predicate lets it return at once when
    // Release came first, and sends it back to waiting after a spurious wake-up.
    void Wait() {
        const test_kit::local_service::HeldCall held;
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return open_; });
    }
    // Can be called again without effect, as open_ stays true. The fixture's destructor relies on
    // that, because it releases holds that a case has already released.
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notified after the lock is gone, so the woken threads do not run straight into a held
        // mutex. All of them are woken, since several reads may wait on the same route.
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;  // guarded by mutex_
};

// The server's texts in English, as the shell sets it before the first
// sign-in reads them.
struct EnglishTexts {
    // Sets the language for the whole process. As a member declared before the world, it is
    // constructed ahead of it and destroyed after it, so the language is set for the world's
    // entire life.
    EnglishTexts() {
        client_data::translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::ENGLISH);
    }
    ~EnglishTexts() {
        client_data::translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::NONE);
    }
};

// Each test gets its own world, engine and loaded popup scene. The members depend on one another
// in order: the engine runs on the world's loop, the managers live in the engine's base scene, and
// the popup screens need both. Reordering the declarations changes the order of construction and
// breaks this. The usual path of a test is Store, Open, Settle, then reading widgets by path.
class MatchResultTest : public ::testing::Test {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    EnglishTexts texts;
    test_kit::local_service::LocalWorld world;
    // Shares the world's loop, so the callbacks of requests and the engine's work run on one
    // thread.
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {SceneType::MATCH_SUMMARY}, {}, {SceneType::MATCH_RESULT}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::ScopedPreferenceStore preferences;
    // Found once the scene has loaded; both point into the scene, which owns them.
    MatchResultDataController* result = nullptr;
    MatchPlayerDevelopmentDataController* development = nullptr;
    // The first three players of the squad, the second's skills at
    // LOW_SKILL_AFTER, the others' at SKILL_AFTER.
    std::vector<std::shared_ptr<Players::PlayerResponse>> squad;
    // Counts the calls of the listener that Seat registers on the user's team, so a test can see
    // whether that listener still hangs there.
    int setups = 0;
    // The number in the last id that Store gave out.
    int stored = 0;
    // Kept here so that the destructor can release them when a case ends early.
    std::vector<std::shared_ptr<HeldRoute>> holds;

    // Sets a live team up with an empty list of players and an emblem that has just its main
    // colour. Called again for a seated team it fires the team's setup listeners, which one test
    // uses to check on them.
    static void SetupTeam(live_match::team::LiveTeam& team, const std::string& guid, const std::string& name,
                          const std::string& color) {
        client_data::team::containers::TeamEmblemDataContainer emblem;
        emblem.MainColor = color;
        team.Setup(live_match::team::LiveTeam::SetupArgs(
            guid, name, test_kit::player_data::StrengthTactics(),
            [] { return std::vector<client_data::match::live::LivePlayerDataContainer>(); }, {}, emblem, nullptr));
    }
    // Main colours of the two teams' emblems; the user plays at home.
    void Seat(const std::string& homeColor = "2060C0", const std::string& awayColor = "C02020") {
        // The listeners go before the teams are set up anew, so one from an earlier seating cannot
        // add to the count.
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
        LiveMatch::SetIsUserHomeTeam(true);
        SetupTeam(LiveMatch::UsersTeam(), world.Account(), "My Club", homeColor);
        SetupTeam(LiveMatch::OpponentsTeam(), OPPONENT, "Their Club", awayColor);
        // Registered after both teams are set up, so the seating is not counted. The listener
        // captures the fixture, which is why the destructor must clear it.
        LiveMatch::UsersTeam().RegisterTeamSetupCallback([this](const std::string&) { ++setups; });
    }

    // The squad is shaped before the managers and the scene exist, and the teams are seated before
    // the popup can open, because it takes names and emblems from them. Nothing is opened here;
    // the scene is just loaded.
    MatchResultTest() {
        // An ASSERT inside this helper leaves the helper and not the constructor, so a failure is
        // recorded and the construction goes on.
        ShapeSquad();
        managers.AddComponent<LocalizationManager>();
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        Seat();
        engine.Engine().RegisterScene("MATCH_RESULT", BuildMatchResultScene);
        const auto load = engine.Engine().LoadSceneAdditive("MATCH_RESULT");
        // EXPECT and not ASSERT, because the ASSERT macros return and cannot be used in a
        // constructor.
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        result = test_kit::engine::FindComponent<MatchResultDataController>(engine.Engine(), "MATCH_RESULT:Root");
        development =
            test_kit::engine::FindComponent<MatchPlayerDevelopmentDataController>(engine.Engine(), "MATCH_RESULT:Root");
        // Drops what was logged while loading, so a test that looks for a message finds the
        // popup's own.
        log.Clear();
    }
    ~MatchResultTest() override {
        // A case that stopped early leaves no serving thread waiting.
        for (const auto& held : holds) held->Release();
        // The released answers must arrive while the scene and the teams still exist.
        Settle();
        // The callbacks hold a pointer to this fixture, and the live match is static and outlives
        // it.
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
        // The caches are shared by the whole process, so the next test would otherwise read this
        // world's answers.
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // The squad's first three players' skills as `squad` says, read anew by
    // the client.
    void ShapeSquad() {
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            // Stops after three players; the rest of the squad keeps its seeded skills.
            if (squad.size() == 3) break;
            auto player = std::dynamic_pointer_cast<Players::PlayerResponse>(record);
            ASSERT_TRUE(player && player->Skills);
            for (const auto& skill : *player->Skills) {
                if (!skill) continue;
                // At this point the size is the index of the player at hand. The sizes 0, 1 and 2
                // give the values 43, 7 and 43.
                skill->Value = squad.size() == 1 ? LOW_SKILL_AFTER : SKILL_AFTER;
                // Raises a lower maximum to 100 and keeps a higher one, so the new value stays
                // within the skill's range.
                skill->Maximum = std::max<std::int32_t>(skill->Maximum, 100);
            }
            // Stored before the pointer is moved into the squad, which leaves it null.
            changes->Put(*player);
            squad.push_back(std::move(player));
        }
        ASSERT_EQ(squad.size(), 3U);
        changes->Commit(DateTime::UtcNow());
        // The change set is let go before the client reads again.
        changes.reset();
        world.ReadAnew();
    }

    // Stores `played` in the world under a new id; the id.
    std::string Store(const Played& played) {
        // Ids run "played-1", "played-2" and so on. A fresh id for each match keeps the cases of a
        // table from reading each other's cached answers.
        const std::string id = "played-" + std::to_string(++stored);
        auto changes = world.Service().Store().Begin(world.Account());
        EXPECT_TRUE(changes);
        // EXPECT does not leave the function, so this return keeps the null change set from being
        // used. The id then names a match that was not stored.
        if (!changes) return id;
        // Gives null when the world has no such team or the record is of another type.
        const auto team = [&](const std::string& teamId) {
            return std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                changes->Find(::Message::Services::Team::TeamResponse::Desc(), teamId));
        };
        using namespace test_kit::match_data;
        auto match = MatchRecord(id, MatchState::RECEIVED_RESULT,
                                 played.start.value_or(tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(1)),
                                 90, played.type);
        SetSides(*match, world.Account(), OPPONENT);
        // With opponentRecord off the away team is passed as null, which makes the request for the
        // result fail while the others can still answer.
        match->MatchStart = Start(team(world.Account()), played.opponentRecord ? team(OPPONENT) : nullptr);
        EXPECT_TRUE(match->MatchStart->TeamHome->Team);
        match->MatchStart->TeamHome->Earnings = std::make_shared<::Message::Services::Club::MatchEarnings>();
        match->MatchStart->TeamHome->Earnings->TotalEarnedCash = played.income;
        match->MatchResult = Score(world.Account(), played.goals, OPPONENT, played.against);
        M::ProcessedMatchReportTeam& mine = *match->MatchResult->TeamHome;
        // The first player in the made report becomes the third of the squad, so that entry does
        // not clash with the first two, whose own entries are added below.
        mine.Players->front()->Identifier = squad[2]->Identifier;
        // Adds a report entry with one skill change per gain, laid on the player's first skills in
        // order. Without gains it adds nothing, so a match with both lists empty has no
        // development at all.
        const auto develop = [&](const Players::PlayerResponse& player, const std::vector<double>& gains) {
            if (gains.empty()) return;
            auto report = std::make_shared<M::ProcessedMatchReportPlayer>();
            report->Identifier = player.Identifier;
            report->SkillChanges = test_kit::player_data::SkillChanges(test_kit::player_data::FirstSkills(gains));
            mine.Players->push_back(std::move(report));
        };
        // The order counts: the page shows the first player who improved, so the second is seen
        // just when the first has no gains.
        develop(*squad[0], played.gains);
        develop(*squad[1], played.secondGains);
        // A challenge match gets the challenge with its id and type, any other a league round. The
        // fields for the other kind are ignored, so a league case may leave the challenge defaults
        // as they are.
        if (played.type == MatchType::CHALLENGE) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Identifier = played.challengeId;
            match->Challenge->Challenge->Type = played.challenge;
        } else {
            match->League = LeagueRound(1, played.qualification ? ONBOARDING_LEAGUE : std::string("league-1"));
        }
        changes->Put(*match);
        changes->Commit(DateTime::UtcNow());
        return id;
    }

    // Runs one engine frame and then one turn of the loop each time, a fixed amount that does not
    // wait for answers. Use it to look at the popup while a request is still open.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            world.Loop().Pump().Tick();
        }
    }
    // Until the transitions have ended.
    void Transit() {
        // A failed ASSERT returns from this helper alone; the test that called it carries on.
        ASSERT_TRUE(engine.RunUntil([&] {
            world.Loop().Pump().Tick();
            return !screens.transitions.IsInTransition();
        }));
    }
    // Until every request the popup sent has answered and the transitions
    // have ended.
    void Settle() {
        // Needs every answer to come, so a held route must be released first or it cannot finish.
        world.Settle([this] { engine.Frame(); }, [this] { return !screens.transitions.IsInTransition(); });
    }
    void Open(const std::string& id, bool watchedLive = true) {
        auto context = id.empty() ? std::make_shared<DataContext>() : std::make_shared<DataContext>(id);
        // The flag is added when true and left out otherwise, since its absence is what selects
        // the development page alone.
        if (watchedLive) context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
        // Starts the transition and returns. The caller runs the frames that let the popup appear
        // and fill.
        screens.transitions.OpenPopup(SceneType::MATCH_RESULT, std::move(context));
    }
    // Stores `played`, opens its result popup and lets it fill; the match id.
    std::string Show(const Played& played, bool watchedLive = true) {
        const std::string id = Store(played);
        Open(id, watchedLive);
        Settle();
        return id;
    }
    // Ends a table's case, so that the next one opens the popup afresh instead of on top of this
    // one.
    void CloseAll() {
        screens.transitions.CloseAllPopups();
        Settle();
    }

    std::string TextOf(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    bool Shown(const std::string& path) {
        const SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        // Looks at the object's own switch and not at its parents'. An object on the other page,
        // or in a hidden group, can still count as shown.
        return object != nullptr && object->IsActiveSelf();
    }
    engine::Color ColorOf(const std::string& path) {
        const auto* image = test_kit::engine::FindComponent<engine::Image>(engine.Engine(), path);
        // A missing image gives the default colour, so compare with a colour that differs from it.
        return image != nullptr ? image->GetColor() : engine::Color{};
    }
    int Page() const { return result->contentPageRoot->CurrentPage(); }
    std::vector<std::string> Stack() { return screens.Stack(); }
    // Checks the two groups that the scene builder puts on the hide list. A group added there
    // needs adding here.
    bool ObjectsToHideShown() {
        return Shown(RESULT_PAGE + "Competition") && Shown(RESULT_PAGE + "Rewards");
    }
    MatchResultPlayerDevelopmentUpdatedSkill& Row(int index) {
        // Follows the path without checking for null, so the index must be from 0 to SKILL_ROWS -
        // 1.
        return *result->Object().GetScene().Find("Root")->Find("Pages/DevelopmentPage/Skills/Skill" + std::to_string(index))
                    ->GetComponent<MatchResultPlayerDevelopmentUpdatedSkill>();
    }
    // Holds the answers to the reads of match `id` until released; the
    // match is read once for every request of the popup.
    std::shared_ptr<HeldRoute> Hold(const std::string& id) {
        // Kept in the fixture as well as in the route, so the destructor can free a waiting thread
        // even when the test has dropped its pointer.
        auto held = holds.emplace_back(std::make_shared<HeldRoute>());
        tools::local_service::world::RecordPtr record;
        {
            auto changes = world.Service().Store().Begin(world.Account());
            EXPECT_TRUE(changes);
            // The record is taken now, in a scope that ends the change set before the route is
            // replaced. The match must be stored already, and a later change to it would not show
            // in the answer.
            if (changes) record = changes->Find(M::MatchResponse::Desc(), id);
        }
        EXPECT_TRUE(record);
        // Replaces the route for this one id. The replacement stays after the release, but then
        // answers without waiting. The handler shares ownership of the hold, so the hold lives as
        // long as the route.
        world.Service().Replace("GET", "/api/match/getmatch/" + id, [held, record](const tools::local_service::Request&) {
            held->Wait();
            const tools::local_service::world::RecordPtr records[] = {record};
            return tools::local_service::Answer{
                .status = 200, .headers = {}, .body = tools::local_service::world::WriteEnvelopeOf<M::MatchResponse>(records)};
        });
        return held;
    }
    // The policy records successful calls as well, so the call list being non-empty says nothing;
    // a failed status has to be looked for.
    bool Reported() const {
        for (const auto& call : policy.Calls()) {
            if (!call.status.IsSuccess()) return true;
        }
        return false;
    }
    // The user's jersey as the data layer reads it.
    client_data::team::containers::TeamJerseyDataContainer Jersey() {
        // Goes through the data layer, so the expected band colour comes from the same source as
        // the popup's.
        auto [status, jersey] = world.Answer<RequestStatus, client_data::team::containers::TeamJerseyDataContainer>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return jersey;
    }
    std::string FullName(const Players::PlayerResponse& player) const {
        // Keeps the space even when one of the names is absent, so the result has the same form
        // for each player.
        return player.FirstName.value_or("") + " " + player.LastName.value_or("");
    }
};

// ---- the result page ----

TEST_F(MatchResultTest, OutcomeDecidesTheWinnerDisplay) {
    // The home band carries the winner's colour, so in the loss it belongs to the opponent. There
    // each channel of 101010 is 16 of 255, about 0.06 and below the limit of 0.1, and the band
    // becomes 333333 instead.
    const struct {
        const char* name;
        std::string opponentColor;
        std::uint32_t home, away;
        const char* term;
        engine::Color homeBand;
        bool awayShown, particles;
        engine::Color awayBand;
    } cases[] = {
        {"win: the user's colour", "C02020", 2, 1, "general/win", ColorUtilities::HexToColor("2060C0"), false, true, {}},
        {"tie: both bands and emblems", "C02020", 1, 1, "general/tie", ColorUtilities::HexToColor("2060C0"), true, false,
         ColorUtilities::HexToColor("C02020")},
        {"loss to a dark opponent: the darkest band", "101010", 0, 3, "general/loss",
         ColorUtilities::HexToColor(MatchResultDataController::DARKEST_BAND_COLOR), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seats the teams again for each case, as the opponent's colour differs between them.
        Seat("2060C0", c.opponentColor);
        const std::string id = Store(Played{.goals = c.home, .against = c.away});
        const auto held = Hold(id);
        Open(id);
        // With the match still held, three frames are enough to open the page but not to fill it,
        // which proves that the winner display waits for the answer.
        Run(3);
        EXPECT_EQ(Page(), 0);
        EXPECT_FALSE(Shown(RESULT_PAGE + "Winner/HomeBand"));
        held->Release();
        Settle();
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), std::to_string(c.home));
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayScore"), std::to_string(c.away));
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeName"), "My Club");
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayName"), "Their Club");
        EXPECT_EQ(TextOf(RESULT_PAGE + "Winner/Result"), LocalizationManager::Term(c.term));
        EXPECT_TRUE(Shown(RESULT_PAGE + "Winner/HomeBand"));
        EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/HomeBand"), c.homeBand);
        EXPECT_EQ(Shown(RESULT_PAGE + "Winner/AwayBand"), c.awayShown);
        EXPECT_EQ(Shown(RESULT_PAGE + "Winner/LosingEmblemContainer"), c.awayShown);
        // The cases without an away band leave its colour at the default, so it is compared just
        // where the band shows.
        if (c.awayShown) {
            EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/AwayBand"), c.awayBand);
        }
        EXPECT_EQ(Shown(RESULT_PAGE + "Particles"), c.particles);
        // A tie is not a home defeat, so the user's emblem takes the winning place and the
        // opponent's the losing one. The emblem keeps the team's real colour even where the band
        // is darkened.
        const std::string winner = c.home < c.away ? c.opponentColor : "2060C0";
        EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/WinningEmblem/Background"), ColorUtilities::HexToColor(winner));
        if (c.awayShown) {
            EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/LosingEmblemContainer/LosingEmblem/Background"),
                      ColorUtilities::HexToColor(c.opponentColor));
        }
        EXPECT_FALSE(Reported());
        CloseAll();
    }
}

// Covers the sign rules: a gain gets a plus, zero stands bare and a loss carries its own minus.
// The points object and the social-league object are switched independently of the text inside
// them.
TEST_F(MatchResultTest, RewardLineShowsPointsSocialPointsAndIncome) {
    // A league loss costs two points; the weekend blitz is the social league.
    world.ServeDocument("LeagueConfig", "{\"outcome\":1}", "{\"outcome\":1,\"points\":-2}");
    world.ServeDocument("ChallengeConfig", "\"socialleaguechallenge\":{\"identifier\":\"\"",
                        "\"socialleaguechallenge\":{\"identifier\":\"" + SOCIAL_LEAGUE + "\"");
    // The client may have read the old documents while signing in, so it must read them again for
    // the changes to count.
    world.ReadAnew();
    // The qualification case keeps the default 2:1 win, so its label is still filled with "+3"
    // while the object around it is hidden. The last two cases play the same blitz challenge and
    // differ in the outcome alone.
    const struct {
        const char* name;
        Played played;
        const char* text;
        // None: the social-league object stays hidden.
        const char* social;
    } cases[] = {
        {"no points", {.goals = 1, .against = 1}, "0", nullptr},
        {"a gain", {.goals = 2, .against = 0, .type = MatchType::LEAGUE, .income = 900}, "+3", nullptr},
        {"a loss", {.goals = 0, .against = 2, .type = MatchType::LEAGUE}, "-2", nullptr},
        {"a qualification match: no points object", {.type = MatchType::LEAGUE, .qualification = true}, "+3", nullptr},
        {"a social-league win: its point",
         {.goals = 1, .against = 0, .challenge = ChallengeType::BLITZ, .challengeId = SOCIAL_LEAGUE}, "0", "+1"},
        {"a social-league loss: none", {.goals = 0, .against = 1, .challenge = ChallengeType::BLITZ, .challengeId = SOCIAL_LEAGUE},
         "0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.played);
        EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Points/Value"), c.text);
        EXPECT_EQ(Shown(RESULT_PAGE + "Rewards/Points"), !c.played.qualification);
        EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Income"), "+" + std::to_string(c.played.income));
        EXPECT_EQ(Shown(RESULT_PAGE + "Rewards/SocialLeague"), c.social != nullptr);
        if (c.social != nullptr) {
            EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/SocialLeague/Value"), c.social);
        }
        EXPECT_FALSE(Reported());
        CloseAll();
    }
}

// Checks the competition line and the stored start time of the last league match seen, which moves
// forward and not back.
TEST_F(MatchResultTest, CompetitionLineByMatchType) {
    const auto& seen = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
    const DateTime later = tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(2);
    // Lies five days before the seed's base time, since later is two days after it.
    const DateTime earlier = later - TimeSpan::FromDays(7);
    auto [cupStatus, cup] = world.Answer<RequestStatus, client_data::challenge::requests::ChallengeRequests::Info>(
        [](auto callback) { client_data::challenge::requests::ChallengeRequests::RequestGetChallenge(CUP, callback); });
    ASSERT_TRUE(cupStatus.IsSuccess()) << cupStatus.ToString();
    ASSERT_TRUE(cup.Display());
    const std::string cupTitle = cup.Display()->Title();
    // Pins the title to a known text, so the comparison below cannot succeed with two empty
    // strings.
    ASSERT_EQ(cupTitle, "Local Cup");
    // "before" is the stored time ahead of the popup, none meaning no preference; "after" is what
    // must be stored once it has filled. In the second league case the match is a week older than
    // the stored time, so the stored one stays.
    const struct {
        const char* name;
        Played played;
        std::optional<DateTime> before;
        bool icon, badge;
        std::optional<DateTime> after;
    } cases[] = {
        {"friend challenge: no icon", {}, {}, false, false, {}},
        {"another challenge: its title and icon", {.challenge = ChallengeType::CUP, .challengeId = CUP}, {}, true, false,
         {}},
        {"league match, first seen: stored", {.type = MatchType::LEAGUE, .start = later}, {}, false, true, later},
        {"league match after a later one: kept", {.type = MatchType::LEAGUE, .start = earlier}, later, false, true,
         later},
        {"league match after an earlier one: stored", {.type = MatchType::LEAGUE, .start = later}, earlier, false,
         true, later},
    };
    std::string leagueName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have stored a time, so each starts from no preference at all.
        PreferenceUtilities::RemovePreference(seen);
        if (c.before) PreferenceUtilities::SetPreference(seen, *c.before);
        const std::string id = Store(c.played);
        const auto held = Hold(id);
        Open(id);
        Run(3);
        // The groups must stay hidden while the competition is unknown, even though the popup is
        // already open.
        EXPECT_FALSE(ObjectsToHideShown());
        held->Release();
        Settle();
        const std::string name = TextOf(RESULT_PAGE + "Competition/Name");
        if (c.played.type == MatchType::LEAGUE) {
            // The expected time is dereferenced without a check, so each league case must set it.
            EXPECT_EQ(PreferenceUtilities::GetPreference(seen), *c.after);
            EXPECT_NE(name, "");
            // The first league case supplies the name that the later ones must repeat, as they are
            // all played in the same league.
            if (leagueName.empty()) leagueName = name;
            EXPECT_EQ(name, leagueName);
        } else if (c.played.challenge == ChallengeType::FRIEND) {
            EXPECT_EQ(name, LocalizationManager::Term("social/challenge_friend"));
            // A friend challenge must not touch the time kept for league matches.
            EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(seen));
        } else {
            EXPECT_EQ(name, cupTitle);
        }
        EXPECT_EQ(Shown(RESULT_PAGE + "Competition/ChallengeIcon"), c.icon);
        EXPECT_EQ(Shown(RESULT_PAGE + "Competition/LeagueEmblem"), c.badge);
        EXPECT_TRUE(ObjectsToHideShown());
        EXPECT_FALSE(Reported());
        CloseAll();
    }
}

// ---- the development page ----

TEST_F(MatchResultTest, DevelopmentPageFillsOneRowPerImprovedSkillAndCountsUpOnceShown) {
    // Both players improve, by three skills and by one. If the page mixed them, the name or the
    // number of rows below would be wrong.
    Show({.gains = {2, 1, 3}, .secondGains = {5}});
    EXPECT_TRUE(result->HasPlayerDevelopment());
    // Only the first development.
    EXPECT_EQ(TextOf(DEVELOPMENT_PAGE + "PlayerName"), FullName(*squad[0]));
    EXPECT_EQ(ColorOf(DEVELOPMENT_PAGE + "Band"), ColorUtilities::HexToColor(Jersey().PrimaryColor.value_or("")));
    // Rows 0 to 2 are filled and the remaining two are switched off.
    for (int i = 0; i < SKILL_ROWS; ++i) EXPECT_EQ(Row(i).Object().IsActiveSelf(), i < 3) << i;
    MatchResultPlayerDevelopmentUpdatedSkill& row = Row(0);
    // The record holds the value after the match, so the old value is derived: 43 - 2 = 41. Label
    // and both bars start from it.
    EXPECT_EQ(row.skillIncreaseText->Text(), "+2");
    EXPECT_EQ(row.updatedSkillValueText->Text(), "41");
    EXPECT_EQ(row.previousSkillValueBar->Value(), 41.0F);
    EXPECT_EQ(row.updatedSkillValueBar->Value(), 41.0F);

    // While the result page shows, nothing counts.
    Run(90);
    EXPECT_EQ(row.updatedSkillValueBar->Value(), 41.0F);
    EXPECT_FALSE(row.IsAnimating());

    result->NextButtonPressed();
    // Waits for transitions alone, because the start of the count must still be ahead when the
    // loops below begin.
    Transit();
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "ContinueButton"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "MatchInfo"));
    EXPECT_FALSE(Shown(DEVELOPMENT_PAGE + "CloseButton"));
    // Within a second (and a frame) of the page's arrival the rows start
    // counting, at 25 a second: the check running every half second sees the
    // page, and the count starts half a second after it.
    for (int i = 0; i < 100 && result->contentPageRoot->IsSliding(); ++i) Run(1);
    // The loop above gives up after 100 frames, so this makes sure that the page has really
    // arrived before the time is measured.
    ASSERT_FALSE(result->contentPageRoot->IsSliding());
    const double frame = test_kit::engine::HeadlessEngine::DEFAULT_FRAME.TotalSeconds();
    int frames = 0;
    // The bound also ends the loop if the count does not start, and the assertion after it then
    // fails.
    while (!row.IsAnimating() && frames * frame <= 1.0 + frame) {
        Run(1);
        ++frames;
    }
    ASSERT_TRUE(row.IsAnimating());
    // A gain of 2 at 25 a second takes 0.08 seconds, so the bar can be caught between 41 and 43
    // just after the start and not much later.
    Run(1);
    EXPECT_GT(row.updatedSkillValueBar->Value(), 41.0F);
    EXPECT_LT(row.updatedSkillValueBar->Value(), 43.0F);
    EXPECT_EQ(row.previousSkillValueBar->Value(), 41.0F);
    // Far more frames than the longest count needs: a gain of 3 takes 0.12 seconds.
    Run(120);
    EXPECT_FALSE(row.IsAnimating());
    EXPECT_EQ(row.updatedSkillValueBar->Value(), 43.0F);
    EXPECT_EQ(row.updatedSkillValueText->Text(), "43");
    // Every filled row counted up from its own old value.
    const int gains[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).skillIncreaseText->Text(), "+" + std::to_string(gains[i]));
        // The old values differ by row, 41, 42 and 40, while the new one is 43 for each, so a row
        // that used another's start would show.
        EXPECT_EQ(Row(i).previousSkillValueBar->Value(), static_cast<float>(SKILL_AFTER - gains[i]));
        EXPECT_EQ(Row(i).updatedSkillValueBar->Value(), static_cast<float>(SKILL_AFTER));
    }
}

// The label starts with the plain old value, 7 - 2 = 5, and the count writes two digits, ending at
// "07".
TEST_F(MatchResultTest, SingleDigitValuesArePaddedOnceCounted) {
    // The first player has no gains and so no report entry, which makes the second the first
    // development.
    Show({.secondGains = {2}});
    ASSERT_TRUE(result->HasPlayerDevelopment());
    EXPECT_EQ(TextOf(DEVELOPMENT_PAGE + "PlayerName"), FullName(*squad[1]));
    MatchResultPlayerDevelopmentUpdatedSkill& row = Row(0);
    EXPECT_EQ(row.updatedSkillValueText->Text(), "5");
    result->NextButtonPressed();
    Transit();
    for (int i = 0; i < 100 && result->contentPageRoot->IsSliding(); ++i) Run(1);
    // Leaves time for both the wait before the count and the count itself, 2 points at 25 a
    // second.
    Run(120);
    EXPECT_EQ(row.updatedSkillValueText->Text(), "07");
}

// The button decides by what is known when it is pressed. With no development answered yet it goes
// to the summary, and the late answer sets the flag without turning the page.
TEST_F(MatchResultTest, ADevelopmentAnsweredAfterThePressDoesNotChangeIt) {
    const std::string id = Store({.gains = {2}});
    // The match is read once for every request of the popup: held, nothing
    // has answered when the button is pressed.
    const auto held = Hold(id);
    Open(id);
    // Opens the popup far enough to press the button; no answer can come while the route is held.
    Run(5);
    result->NextButtonPressed();
    Run(5);
    held->Release();
    Settle();
    // Shows that the answer did arrive, so the unchanged page is not merely a request still open.
    EXPECT_TRUE(result->HasPlayerDevelopment());
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Stack().back(), "MATCH_SUMMARY");
}

// Opened without the live flag, the popup goes straight to page 1 and swaps the development page's
// furniture: close button, background and spacer on, continue button and match info off.
TEST_F(MatchResultTest, DevelopmentOnlyModeShowsThePageAndCloses) {
    const std::string id = Store({.gains = {2}});
    Open(id, false);
    // Looked at before settling, since the choice of page must not depend on the answers.
    Run(3);
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(ObjectsToHideShown());
    EXPECT_FALSE(Shown(RESULT_PAGE + "Particles"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "CloseButton"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "Background"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "Spacer"));
    EXPECT_FALSE(Shown(DEVELOPMENT_PAGE + "ContinueButton"));
    EXPECT_FALSE(Shown(DEVELOPMENT_PAGE + "MatchInfo"));
    Settle();
    // The result page asks nothing.
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), "");
    EXPECT_EQ(TextOf(DEVELOPMENT_PAGE + "PlayerName"), FullName(*squad[0]));
    // Closing returns to the home screen and does not open the summary.
    development->Close();
    Settle();
    EXPECT_EQ(Stack().back(), "HOME");
}

// ---- going on ----

TEST_F(MatchResultTest, GoingOnOpensTheSummaryWithItsContextAndDropsTheLiveListeners) {
    const std::string id = Show({});
    EXPECT_TRUE(log.AnyContains("Match Result - There were no Player Developments"));
    // A new setup of the seated team fires the listener once, which proves that it is still there
    // while the popup shows.
    SetupTeam(LiveMatch::UsersTeam(), world.Account(), "My Club", "2060C0");
    Run(3);
    EXPECT_EQ(setups, 1);
    result->NextButtonPressed();
    Settle();
    ASSERT_EQ(Stack().back(), "MATCH_SUMMARY");
    const auto& context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), id);
    // Starts as false, so the last check proves that the value was read from the context.
    bool watched = false;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), watched));
    EXPECT_TRUE(watched);
    // Leaving hides the two groups again, so the next match does not open with this one's values
    // in view.
    EXPECT_FALSE(ObjectsToHideShown());
    // The listener registered before is gone.
    setups = 0;
    // The same setup as before now reaches no one. The listener was the fixture's own, so going on
    // clears the team's callbacks as a whole and not just the popup's.
    SetupTeam(LiveMatch::UsersTeam(), world.Account(), "My Club", "2060C0");
    Run(3);
    EXPECT_EQ(setups, 0);
}

// A context without an id still opens the popup. The failure comes on going on: the controller
// logs it and closes the stack down to the home screen.
TEST_F(MatchResultTest, AnEmptyMatchIdLogsAndClosesEveryPopup) {
    Open("");
    Settle();
    // The popup must still be open here, or the return to the home screen below would prove
    // nothing.
    ASSERT_EQ(Stack().back(), "MATCH_RESULT");
    result->OpenMatchSummaryPopup();
    Settle();
    EXPECT_TRUE(log.AnyContains("Tried to open match summary with GUID null"));
    EXPECT_EQ(Stack().back(), "HOME");
}

// ---- what the player sees ----

TEST_F(MatchResultTest, NoDevelopmentsTheButtonGoesStraightToTheSummary) {
    // A goalless draw without gains, so there is no second page to lead to and one press is
    // enough.
    Show({.goals = 0, .against = 0});
    EXPECT_FALSE(result->HasPlayerDevelopment());
    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Stack().back(), "MATCH_SUMMARY");
}

// The result feeds the score, the outcome and the competition line, so these stay empty together.
// Names and emblems come from the live teams, and points and income from their own requests, so
// they fill regardless.
TEST_F(MatchResultTest, AFailedResultLeavesScoresAndCompetitionEmptyWhileTheRestFills) {
    Show({.type = MatchType::LEAGUE, .opponentRecord = false, .income = 900});
    // The failed request must also reach the status policy, not just leave its labels blank.
    EXPECT_TRUE(Reported());
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), "");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Winner/Result"), "");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Competition/Name"), "");
    EXPECT_FALSE(Shown(RESULT_PAGE + "Winner/HomeBand"));
    EXPECT_FALSE(Shown(RESULT_PAGE + "Competition/LeagueEmblem"));
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeName"), "My Club");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayName"), "Their Club");
    EXPECT_EQ(ColorOf(RESULT_PAGE + "Teams/HomeEmblem/Background"), ColorUtilities::HexToColor("2060C0"));
    EXPECT_EQ(ColorOf(RESULT_PAGE + "Teams/AwayEmblem/Background"), ColorUtilities::HexToColor("C02020"));
    EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Points/Value"), "+3");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Income"), "+900");
}

// Follows the whole path in one go. The same method serves both presses: on page 0 with a
// development known it turns the page, and on page 1 it opens the summary.
TEST_F(MatchResultTest, AWatchedLeagueWinThroughBothPagesToTheSummary) {
    Show({.goals = 3, .against = 1, .type = MatchType::LEAGUE, .gains = {2}});
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), "3");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayScore"), "1");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Winner/Result"), LocalizationManager::Term("general/win"));
    EXPECT_TRUE(Shown(RESULT_PAGE + "Competition/LeagueEmblem"));
    EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Points/Value"), "+3");
    EXPECT_TRUE(ObjectsToHideShown());
    EXPECT_EQ(TextOf(DEVELOPMENT_PAGE + "PlayerName"), FullName(*squad[0]));
    EXPECT_FALSE(Reported());
    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Page(), 1);
    // Turning the page stays inside the popup, so the top of the stack has not changed yet.
    EXPECT_EQ(Stack().back(), "MATCH_RESULT");
    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Stack().back(), "MATCH_SUMMARY");
}

}  // namespace
}  // namespace game::screens::match::result
