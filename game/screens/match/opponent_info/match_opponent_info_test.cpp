// The opponent info popup built by its scene builder on a headless engine,
// the live match's opponent team seated by hand and its manager read from a
// signed-in account's world on the local service through the data layer.
// The central status policy is a recording one; preferences live in memory
// and analytics are recorded.

#include "game/screens/match/opponent_info/match_opponent_info_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "client_data/match/live/live_player_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/containers/team_tactics_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/match/opponent_info/match_opponent_info_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/shell/text/string_utilities.h"
#include "network/core/enums/enum_extensions.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/vkd_account/account.h"
#include "tools/local_service/world/message_class.h"
#include "network/rules/positions/player_utils.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"

namespace game::screens::match::opponent_info {
namespace {

using client_data::match::live::LivePlayerDataContainer;
using client_data::team::containers::TeamTacticsDataContainer;
using engine::SceneObject;
using live_match::match::LiveMatch;
using live_match::team::LiveTeam;
using network::core::status::RequestStatus;
using views::team::draggable::DraggablePlayer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Mentality = ::Enum::Services::Team::StrategyMentality;
using TacticsType = ::Enum::Services::Team::TacticsType;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
using ManagerLevelProgress = client_data::rewards::progress::ManagerLevelProgressDataContainer;
using SceneType = framework::core::scene_type::SceneType;

// A seeded bot of the account's league.
const std::string OPPONENT = "bot-team-07";
// Given to the opponent's jersey as its primary colour and later compared with the shirt's data,
// so it has the same form: six hex digits without a hash.
const std::string TEAM_COLOR = "2266CC";
// Must not be empty, since SetupJerseys uses the picture only when its path has something in it.
const std::string EXTERNAL_IMAGE = "external/legend-9";

// A server error without a body, for a route that a case wants to fail.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// The opponent's squad: the 4-4-2's eleven (player "p1" ... "p11" in the
// formation's slot order), then the extras a case adds.
struct Squad {
    // The player in the eleventh slot is external with a picture.
    bool externalStriker = false;
    // "bench" on the bench, "nowhere" in a slot the 4-4-2 lacks.
    bool benchPlayer = false;
    bool misplacedPlayer = false;
};

// The order of the members matters. The engine runs on the world's loop and the scene comes from
// the engine, so each is declared after what it uses; destruction goes backwards, and the world is
// still there when the engine ends.
class MatchOpponentInfoWorld : public ::testing::Test {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::Scene& scene = engine.BaseScene();
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::ScopedPreferenceStore preferences;
    services::analytics::AnalyticsRecorder analytics;
    // The level track behind the opponent's tactics. It is shared because the function given to
    // Setup keeps its own reference to it.
    std::shared_ptr<const ::Config::RewardTrackConfig> track = test_kit::reward_data::RewardTrackDocument(
        test_kit::reward_data::ManagerLevelTrack({test_kit::reward_data::TrackLevel{.need = 10}}));
    std::shared_ptr<::Config::PlayerConfig> playerDocument = test_kit::player_data::ContainerPlayerConfig();
    // Null until a derived fixture has built the scene and found the controller; the helpers that
    // read cards or slots need it set.
    MatchOpponentInfoDataController* screen = nullptr;

    MatchOpponentInfoWorld() {
        managers.AddComponent<shell::localization::LocalizationManager>();
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        // The live teams are shared by the whole process, so an opponent left by an earlier test
        // has to go first. The log is emptied as well, because the cases count its lines exactly.
        LiveMatch::ClearTeams();
        log.Clear();
    }
    ~MatchOpponentInfoWorld() override {
        // Settling comes first, so that answers under way arrive while the teams and the engine
        // still exist. The teams then lose their callbacks before they are cleared, and the
        // emptied caches make the next test read from its own service.
        Settle();
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Runs frames while the service works off its requests, then waits until the world is idle.
    // The last frame lets the engine act on whatever arrived during that wait.
    void Settle() {
        world.Settle([this] { engine.Frame(); });
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle));
        engine.Frame();
    }

    // The order of this list numbers the players: the first slot belongs to "p1" and the last to
    // "p11".
    static std::vector<FormationSlot> Eleven() {
        return ::network::rules::PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442);
    }
    // A slot of the 4-3-3 that the 4-4-2 lacks.
    static FormationSlot Missing() {
        // Searched for in the rules rather than named, so that the case follows the slot lists. If
        // the two formations shared all their slots, the test would fail here instead of quietly
        // seating a player nowhere.
        const auto eleven = Eleven();
        for (const FormationSlot slot : ::network::rules::PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_433)) {
            if (std::find(eleven.begin(), eleven.end(), slot) == eleven.end()) return slot;
        }
        ADD_FAILURE() << "the 4-3-3 has no slot the 4-4-2 lacks";
        return FormationSlot::NONE;
    }

    // Made with setters alone and given no external picture, so the card takes the goalkeeper's or
    // the team's jersey. The id doubles as the last name.
    LivePlayerDataContainer Plain(const std::string& guid, FormationSlot slot) const {
        LivePlayerDataContainer player;
        player.SetGUID(guid);
        player.SetLastName(guid);
        player.SetEnergy(80);
        player.SetRating(6.5F);
        player.SetTeamFormationSlot(slot);
        return player;
    }
    // The external fields are part of the player's record, so this player is built from a whole
    // record and its configuration instead of by setters. The slot is still set on the finished
    // container, as for a plain player.
    LivePlayerDataContainer External(const std::string& guid, FormationSlot slot) const {
        auto record = test_kit::player_data::Player(guid, OPPONENT, "Ann", guid);
        test_kit::player_data::GiveSkills(*record, 61.6);
        record->ExternalId = "legend-9";
        record->ExternalImage = EXTERNAL_IMAGE;
        LivePlayerDataContainer player(client_data::player::containers::PlayerDataContainer(
            client_data::player::containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}),
                                                                    playerDocument,
                                                                    test_kit::player_data::FortnightLeague()),
            record, 0.8F, false, {}));
        player.SetTeamFormationSlot(slot);
        return player;
    }

    // Seats `guid` as the live match's opponent, in a 4-4-2 with a defensive mentality.
    void SeatOpponent(const std::string& guid, const Squad& squad) {
        std::vector<LivePlayerDataContainer> players;
        const auto eleven = Eleven();
        for (std::size_t i = 0; i < eleven.size(); ++i) {
            const std::string id = "p" + std::to_string(i + 1);
            // With eleven slots the last pass has i = 10, so i + 1 is 11 and "p11" becomes the
            // external player.
            players.push_back(squad.externalStriker && i + 1 == eleven.size() ? External(id, eleven[i])
                                                                                : Plain(id, eleven[i]));
        }
        // The two extras take different ways through SetupLineup: the bench player matches a slot
        // and is left out there, the misplaced one matches none.
        if (squad.benchPlayer) players.push_back(Plain("bench", FormationSlot::BENCH));
        if (squad.misplacedPlayer) players.push_back(Plain("nowhere", Missing()));
        std::vector<test_kit::player_data::TacticsEntry> entries;
        // The second value of each entry is the selected one. The popup reads only the mentality
        // and the formation; the other tactics complete the set.
        for (const TacticsType type : {TacticsType::PRESSURE, TacticsType::LONG_PASS, TacticsType::LONG_SHOOT,
                                       TacticsType::PASSING_TEMPO, TacticsType::TACKLE}) {
            entries.push_back({type, 1, {0, 1, 2}});
        }
        entries.push_back({TacticsType::PASS, 1, {0, 1, 2, 3, 4}});
        entries.push_back({TacticsType::MENTALITY, static_cast<std::uint32_t>(Mentality::DEFENSIVE), {0, 1, 2, 3, 4}});
        entries.push_back({TacticsType::TEAM_FORMATION, static_cast<std::uint32_t>(TeamFormation::FORMATION_442),
                           {static_cast<std::uint32_t>(TeamFormation::FORMATION_442)}});
        const auto doc = track;
        // The functions passed here capture the players and the track by value, because the team
        // may call them after this method has returned and its locals are gone.
        LiveMatch::OpponentsTeam().Setup(LiveTeam::SetupArgs(
            guid, "Their Club", test_kit::player_data::Tactics(entries), [players] { return players; },
            client_data::team::containers::TeamJerseyDataContainer({}, TEAM_COLOR, "FFFFFF", "000000"), {},
            [doc](const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics) {
                return TeamTacticsDataContainer(doc, tactics, ManagerLevelProgress(doc, 5));
            }));
    }
    // Gives the bot a maker account, so that its team has a manager.
    void ManageOpponent() {
        // Replaces the answer for this one team only, so the user's own team stays without a
        // manager account. The names are given in lower case and in full; the cases ask the data
        // layer for the shortened form instead of spelling it out.
        world.Service().Replace(
            "GET", "/api/vkdaccount/getvkdaccountbygameaccount/" + OPPONENT, [](const tools::local_service::Request&) {
                auto account = std::make_shared<::Message::Services::VKDAccount::VKDAccountResponse>();
                account->Identifier = "maker-of-" + OPPONENT;
                account->FirstName = "ann";
                account->LastName = "lee";
                const tools::local_service::world::RecordPtr records[] = {account};
                return tools::local_service::Answer{
                    .status = 200,
                    .headers = {},
                    .body = tools::local_service::world::WriteEnvelopeOf<
                        ::Message::Services::VKDAccount::VKDAccountResponse>(records)};
            });
    }

    // What the data layer answers the popup's own requests.
    std::pair<RequestStatus, std::string> TeamName(const std::string& guid) {
        // Sends the same request as SetupInfo and waits for its callback, so the expected text
        // follows the data layer and not a copied literal.
        auto [status, name] = world.Answer<RequestStatus, std::optional<std::string>>([&guid](auto callback) {
            client_data::team::requests::TeamInfoRequests::RequestGetTeamNameInTeam(guid, callback);
        });
        // A missing name becomes an empty one, just as the popup writes it, so the two can be
        // compared even after a failed read.
        return {status, name.value_or(std::string())};
    }
    std::pair<RequestStatus, std::string> ManagerName(const std::string& guid) {
        auto [status, name] = world.Answer<RequestStatus, std::string>([&guid](auto callback) {
            client_data::account::AccountRequests::RequestGetShortenedFullNameInTeam(guid, callback);
        });
        return {status, name};
    }
    // The status is handed on unchecked, since the popup has an expected result for a failed level
    // as well.
    std::pair<RequestStatus, ManagerLevelProgress> Level(const std::string& guid) {
        auto [status, level] = world.Answer<RequestStatus, ManagerLevelProgress>([&guid](auto callback) {
            client_data::rewards::requests::RewardRequests::RequestGetManagerLevelProgress(guid, callback);
        });
        return {status, level};
    }
    ManagerLevelProgress MyLevel() {
        auto [status, level] = world.Answer<RequestStatus, ManagerLevelProgress>([](auto callback) {
            client_data::rewards::requests::RewardRequests::RequestGetMyManagerLevelProgress(callback);
        });
        // This read has to succeed: after a failure the popup would show level 1 by its fallback,
        // and comparing it with this progress would prove nothing.
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return level;
    }

    // Looks in the controller's own list, so null means that the last line-up placed no card for
    // this player.
    DraggablePlayer* Placed(const std::string& guid) const {
        for (const auto& handle : screen->draggablePlayers) {
            DraggablePlayer* card = handle.Get();
            if (card != nullptr && card->playerGUID == guid) return card;
        }
        return nullptr;
    }
    // For placed cards only: it follows the card's player and shirt without checking either for
    // null.
    static const views::team::TeamJersey& Shirt(const DraggablePlayer& card) {
        return *card.SimplePlayer()->TeamJersey();
    }
    // The marker keeps an unset label apart from an empty one; a check for "" would otherwise pass
    // on a popup that lacks the label.
    std::string Text(const engine::Handle<engine::TextLabel>& label) const {
        return label ? label->Text() : std::string("<none>");
    }
    // The slots of `slot` on the board and whether any holds a shown player.
    std::pair<int, bool> SlotsOf(FormationSlot slot) const {
        int count = 0;
        bool held = false;
        for (auto* shown : screen->playerFormationRoot->GetAllSlots(false)) {
            if (shown->TeamFormationSlot() != slot) continue;
            ++count;
            // A card returned to the pool may still hang under a slot while switched off, so only
            // a child that is itself active counts as a shown player.
            for (SceneObject* child : shown->DraggableRoot().Children()) {
                held = held || (child->IsActiveSelf() && child->GetComponent<DraggablePlayer>() != nullptr);
            }
        }
        return {count, held};
    }
    // Compares whole lines and counts them since the log was last cleared, so the lines of several
    // openings in one test add up.
    std::size_t Lines(const std::string& line) const {
        const auto lines = log.At(test_kit::logging::LogLevel::INFORMATION);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// The popup's scene alone, its hooks called as the shell calls them.
class MatchOpponentInfoTest : public MatchOpponentInfoWorld {
public:
    // Stands in for the shell's loading: the scene is built switched off, the controller is found,
    // and only then is the root activated. The frame gives the objects their wake before Open
    // calls a hook.
    MatchOpponentInfoTest() {
        BuildMatchOpponentInfoScene(scene);
        SceneObject& root = *scene.Find("Root");
        screen = root.GetComponent<MatchOpponentInfoDataController>();
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Frame();
    }
    // The order is that of a real opening: context, content, enabling, end of the transition.
    // Enabling leads to SceneEnabled, which sends the requests, so the name and manager texts can
    // be checked only after Settle.
    void Open() {
        screen->SetDataContext(nullptr);
        screen->TriggerLoadContent(nullptr);
        screen->TriggerSceneStateChanged(true);
        screen->TriggerTransitionedTo();
        Settle();
    }
    // The controller does no work of its own on closing. The placed cards stay in its list until
    // the next SetupLineup returns them to the pool.
    void Close() {
        screen->TriggerSceneStateChanged(false);
        screen->TriggerUnloadContent();
        screen->TriggerTransitionedFrom();
        Settle();
    }
};

// The fixture has cleared the teams, so the opponent has no tactics: SetupDescription writes an
// empty text and SetupLineup returns after emptying its list.
TEST_F(MatchOpponentInfoTest, NoOpponentSeatedShowsNoPlayersAndNoDescription) {
    Open();
    EXPECT_TRUE(screen->draggablePlayers.empty());
    EXPECT_EQ(Text(screen->descriptionText), "");
    // No team id: the user's own level stands in for a manager.
    EXPECT_EQ(Text(screen->managerNameText), "");
    EXPECT_EQ(Text(screen->managerLevelText), std::to_string(MyLevel().AchievedLevel()));
}

TEST_F(MatchOpponentInfoTest, TheLineupShowsTheElevenWithTheirJerseysAndSkipsTheBenchAndMissingSlots) {
    // Thirteen players are seated, the eleven and two extras, and exactly eleven cards have to
    // come out.
    SeatOpponent(OPPONENT, {.externalStriker = true, .benchPlayer = true, .misplacedPlayer = true});
    Open();
    const auto eleven = Eleven();
    ASSERT_EQ(screen->draggablePlayers.size(), eleven.size());
    EXPECT_EQ(Placed("bench"), nullptr);
    EXPECT_EQ(Placed("nowhere"), nullptr);
    const auto [benchSlots, benchHeld] = SlotsOf(FormationSlot::BENCH);
    EXPECT_GE(benchSlots, 1) << "the board keeps its bench";
    EXPECT_FALSE(benchHeld) << "the bench slot stays empty";
    const std::string missing = network::core::enums::EnumExtensions::MemberName(Missing());
    // One line of each kind shows which way the extras went: the misplaced player found no slot,
    // while the bench player found one and was left out afterwards.
    EXPECT_EQ(Lines("Match Opponent Info - No " + missing + " slot in formation FORMATION_442!"), 1U);
    EXPECT_EQ(Lines("Match Opponent Info - BENCH slot in formation FORMATION_442"), 1U);
    EXPECT_EQ(Lines("Match Opponent Info - Opponent " + OPPONENT + " Formation FORMATION_442"), 1U);

    // The shirt's data holds its colours as hex text, so the constant is converted before
    // comparing. The goalkeeper's colour doesn't depend on the team's.
    const std::string goalkeeper = toolkit::color::ColorUtilities::ColorToHex(toolkit::color::ColorDefinitions::GoalkeeperJersey);
    for (std::size_t i = 0; i < eleven.size(); ++i) {
        const std::string guid = "p" + std::to_string(i + 1);
        SCOPED_TRACE(guid);
        DraggablePlayer* card = Placed(guid);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetFormationSlot(), eleven[i]);
        ASSERT_NE(card->CurrentPlayerSlot(), nullptr);
        // The card has to hang under the very slot it names, or it would be drawn at another
        // player's place.
        EXPECT_EQ(card->Object().Parent(), &card->CurrentPlayerSlot()->DraggableRoot());
        const views::team::TeamJersey& shirt = Shirt(*card);
        // The branches follow the order in SetupJerseys, with the external picture first.
        if (i + 1 == eleven.size()) {
            EXPECT_EQ(shirt.ExternalImagePath(), EXTERNAL_IMAGE);
        } else if (eleven[i] == FormationSlot::GOALKEEPER) {
            EXPECT_FALSE(shirt.isExternal());
            EXPECT_EQ(shirt.Data()->primaryColor, goalkeeper);
        } else {
            EXPECT_FALSE(shirt.isExternal());
            EXPECT_EQ(shirt.Data()->primaryColor, TEAM_COLOR);
        }
    }
    // Makes sure that the goalkeeper branch of the loop was reached; without such a slot its
    // colour would never have been compared.
    EXPECT_NE(std::find(eleven.begin(), eleven.end(), FormationSlot::GOALKEEPER), eleven.end());

    // A second opening shows the same eleven from the pool, nothing left over.
    Close();
    Open();
    // Eleven and not twenty-two: the list is cleared at each set-up before the cards are placed
    // again.
    EXPECT_EQ(screen->draggablePlayers.size(), eleven.size());
    // The log isn't cleared between the openings, so one bench line from each makes two.
    EXPECT_EQ(Lines("Match Opponent Info - BENCH slot in formation FORMATION_442"), 2U);
}

TEST_F(MatchOpponentInfoTest, TheDescriptionNamesTheFormationAndTheMentality) {
    SeatOpponent(OPPONENT, {});
    Open();
    const auto tactics = LiveMatch::OpponentsTeam().GetTactics();
    ASSERT_TRUE(tactics);
    // The expected text is put together from the same helpers as the popup's, which checks the
    // choice and the order of the parts.
    const std::string formation =
        "<b>" + shell::text::StringUtilities::TeamFormationToString(TeamFormation::FORMATION_442) + "</b>";
    const std::string mentality = "<color=#F04040>" +
                                  shell::references::TranslationReferenceManager::Instance()->GetString(Mentality::DEFENSIVE) +
                                  "</color>";
    const std::string description = toolkit::basics::StringExtensions::InsertParameters(
        shell::localization::LocalizationManager::Term(MatchOpponentInfoDataController::DESCRIPTION_TERM),
        std::vector<std::string>{formation, mentality});
    EXPECT_EQ(Text(screen->descriptionText), description);
    // Literals back up the comparison above: if the term were missing its placeholders, both sides
    // could still be equal without naming the formation.
    EXPECT_NE(description.find("4-4-2"), std::string::npos) << description;
    EXPECT_NE(description.find("<color=#F04040>"), std::string::npos) << description;
}

TEST_F(MatchOpponentInfoTest, TheManagerComesFromItsAccountElseTheUsersOwnLevelStandsIn) {
    // Has to come before the first request for the bot's manager, so that the case starts from an
    // account that can be read.
    ManageOpponent();
    struct Case {
        const char* name;
        std::string team;
        bool managed;
    };
    // The local world links no maker account to the user's own team.
    for (const Case& c : {Case{"managed bot", OPPONENT, true}, Case{"no manager account", world.Account(), false}}) {
        SCOPED_TRACE(c.name);
        const auto [nameStatus, name] = ManagerName(c.team);
        // Checks the premise of the case before the popup is opened: the name request succeeds for
        // the managed bot and fails for the user's own team.
        ASSERT_EQ(nameStatus.IsSuccess(), c.managed) << nameStatus.ToString();
        const auto [teamStatus, teamName] = TeamName(c.team);
        ASSERT_TRUE(teamStatus.IsSuccess()) << teamStatus.ToString();
        SeatOpponent(c.team, {});
        // Old values are put in first. The second case expects an empty name and an empty bar,
        // which would also be seen if the popup had written nothing at all.
        screen->managerNameText->SetText("stale");
        toolkit::progress::ImageFill::Set(screen->experienceProgressFillImage.Get(), 0.5F);
        Open();
        EXPECT_EQ(Text(screen->teamNameText), teamName);
        const float fill = toolkit::progress::ImageFill::Get(screen->experienceProgressFillImage.Get());
        if (c.managed) {
            const auto [levelStatus, level] = Level(c.team);
            EXPECT_EQ(Text(screen->managerNameText), name);
            // Either outcome of the level request has a fixed result: the read level with its
            // progress, or level 1 with an empty bar.
            EXPECT_EQ(Text(screen->managerLevelText),
                      levelStatus.IsSuccess() ? std::to_string(level.AchievedLevel()) : std::string("1"));
            EXPECT_FLOAT_EQ(fill, levelStatus.IsSuccess() ? level.ProgressToNextLevel() : 0.0F);
        } else {
            EXPECT_EQ(Text(screen->managerNameText), "");
            // The user's own level appears here, but not the user's progress, so the bar has to go
            // from one half to zero.
            EXPECT_EQ(Text(screen->managerLevelText), std::to_string(MyLevel().AchievedLevel()));
            EXPECT_FLOAT_EQ(fill, 0.0F);
        }
        // Closed before the next team is seated, so that each case is an opening of its own on the
        // same scene.
        Close();
    }
    EXPECT_TRUE(policy.Calls().empty()) << "plain requests, not the central policy's";
}

TEST_F(MatchOpponentInfoTest, AFailedTeamReadWritesItsAnswerAndTheManagerFallsBackWithoutThePolicy) {
    SeatOpponent(OPPONENT, {});
    // Refuses only the read of this team, so the user's own level can still be fetched for the
    // fallback.
    world.Service().Replace("GET", "/api/team/getteam/" + OPPONENT,
                            [](const tools::local_service::Request&) { return Refusal(); });
    const auto [teamStatus, teamName] = TeamName(OPPONENT);
    ASSERT_FALSE(teamStatus.IsSuccess());
    // The bot has no maker account here.
    ASSERT_FALSE(ManagerName(OPPONENT).first.IsSuccess());
    // Leftover texts show that the popup overwrites both labels even though the two requests fail.
    screen->teamNameText->SetText("stale");
    screen->managerNameText->SetText("stale");
    Open();
    EXPECT_EQ(Text(screen->teamNameText), teamName) << "the answer is written whatever its status";
    EXPECT_EQ(Text(screen->managerNameText), "");
    // The refused team read doesn't reach the level: the failed name request alone sends SetupInfo
    // to the user's own progress.
    EXPECT_EQ(Text(screen->managerLevelText), std::to_string(MyLevel().AchievedLevel()));
    EXPECT_EQ(screen->draggablePlayers.size(), Eleven().size()) << "the line-up needs no request";
    EXPECT_TRUE(policy.Calls().empty());
}

// The popup opened over HOME through the shell's transitions.
class MatchOpponentInfoPopupTest : public MatchOpponentInfoWorld {
public:
    // Declared in the derived class, so it is made after the engine and the managers it refers to
    // and destroyed before them.
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::MATCH_OPPONENT_INFO}};

    MatchOpponentInfoPopupTest() {
        const std::string name(framework::core::scene_type::SceneName(SceneType::MATCH_OPPONENT_INFO));
        // The builder has to be registered under the scene's name before loading by that name.
        // Loading can take several frames, so the engine runs until it reports that it is done.
        engine.Engine().RegisterScene(name, &BuildMatchOpponentInfoScene);
        const auto load = engine.Engine().LoadSceneAdditive(name);
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        // Looked up by scene name and object, because this root lives in the loaded scene and not
        // in the fixture's base scene.
        screen = test_kit::engine::FindComponent<MatchOpponentInfoDataController>(engine.Engine(), name + ":Root");
    }
    // Settles on both sides of the transition: the first pass clears the work under way, the
    // second finishes the requests that the popup sent when the transition enabled it.
    void SettleAll() {
        Settle();
        screens.Settle();
        Settle();
    }
    bool IsOpen() const {
        const auto stack = screens.Stack();
        return std::find(stack.begin(), stack.end(), "MATCH_OPPONENT_INFO") != stack.end();
    }
};

TEST_F(MatchOpponentInfoPopupTest, OpenedTwiceItShowsTheLineupAndLogsTheEventOnlyTheFirstTimeOnTheDevice) {
    ASSERT_NE(screen, nullptr);
    SeatOpponent(OPPONENT, {.benchPlayer = true});
    // Counts over all the events recorded so far, so the total of both openings is seen at each
    // check.
    const auto viewed = [this] {
        std::size_t count = 0;
        for (const auto& event : analytics.Events()) count += event.name == "match_viewOpponentLineup" ? 1 : 0;
        return count;
    };
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        screens.transitions.OpenPopup(SceneType::MATCH_OPPONENT_INFO);
        SettleAll();
        ASSERT_TRUE(IsOpen());
        EXPECT_EQ(screen->draggablePlayers.size(), Eleven().size());
        // The count is 1 after the first opening and must still be 1 after the second, since the
        // preference set by the first holds the event back.
        EXPECT_EQ(viewed(), 1U);
        EXPECT_TRUE(services::preferences::PreferenceUtilities::GetPreference(
            framework::core::identifiers::PreferenceIdentifiers::SingleTrigger::VIEWED_OPPONENT_LINEUP()));
        // The same call as the close button's; it goes through the transition manager, so the
        // stack changes only once everything has settled.
        screen->ClosePopup();
        SettleAll();
        EXPECT_FALSE(IsOpen());
        // HOME lies under the popup and has to be on top again, or the second opening would start
        // from another state than the first.
        EXPECT_EQ(screens.Stack().back(), "HOME");
    }
}

}  // namespace
}  // namespace game::screens::match::opponent_info
