// The team-preparation screen built by its scene builder on a headless
// engine, reading a signed-in account's world on the local service through
// the data layer; each case shapes the world first. The central status
// policy is a recording one.

#include "game/screens/match/preparation/preparation_data_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/match/preparation/preparation_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/club/club.h"
#include "network/messages/club/facilities.h"
#include "network/message_rules/club/training_rules.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_record.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"

namespace game::screens::match::preparation {
namespace {

using engine::SceneObject;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::analytics::AnalyticsEvent;
using ContentType = shell::references::TutorialAdditionalContentType;
namespace Club = ::Message::Services::Club;
namespace Items = ::Message::Services::InventoryItem;
namespace Players = ::Message::Services::Player;
namespace ItemEnums = ::Enum::Services::InventoryItem;

// The account's world for one load.
struct World {
    // A fraction of one, given to each player alike, so the team's average equals it: 0.8 shows on
    // the screen as "80%" and puts the bar at 80.
    double energy = 0.8, morale = 0.7;
    int energyCards = 3, moraleCards = 3, healingCards = 3;
    // The first this many players the store returns get an injury; the others get an empty list of
    // effects.
    int injured = 2;
    // Ignored when `noFreeSlot` is set, as that puts the facility at the top level.
    std::uint32_t trainingLevel = 2;
    // Stored as sessions of the senior team dated at the moment of shaping.
    int teamTrainingsToday = 0;
    // The top level with every slot used today.
    bool noFreeSlot = false;
};

// Does two jobs in Shape: it is the facility level for a world without free slots, and the number
// of sessions each target is filled up to.
constexpr std::uint32_t TOP_TRAINING_LEVEL = 11;
constexpr int BAR_FRAMES = 60;

// An error status with an empty body; the tests that serve it expect the status policy to record
// an unsuccessful call.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// Each test gets its own world, engine and screen. The constructor leaves the screen built but not
// opened, over the default World; a test then reshapes the world or replaces service answers,
// calls Open, and checks the widgets.
class PreparationTest : public ::testing::Test {
public:
    // Declared first because the engine is built on this world's loop. Members are destroyed in
    // reverse order, so the loop outlives the engine and the scene that use it.
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::Scene& scene = engine.BaseScene();
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::game::FakeStatusPolicy policy;
    // Its events add up over the whole test, so a check on one action compares with the count
    // taken before that action.
    services::analytics::AnalyticsRecorder analytics;
    // One instance shared by the process, which is why the constructor clears it: lines logged by
    // an earlier test would satisfy a search here.
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    // Not owned: the component belongs to the scene's "Root" object.
    PreparationDataController* screen = nullptr;
    // The energy a team boost gives every player.
    std::atomic<double> boostedEnergy{0.9};
    // The service's handler appends to the bodies while the test body reads them, so both sides
    // take this lock.
    std::mutex boostsMutex;
    std::vector<std::string> boostBodies;  // guarded by boostsMutex

    PreparationTest() {
        log.Clear();
        // The rules keep one slot table per process for minutes: an earlier
        // test's would stand for the configuration a test serves.
        ::Message::Services::Club::TrainingFacilityDataExtensions::ForgetLevelSlots();
        // The root exists only after this call, so finding it and its screen component has to
        // follow.
        BuildPreparationScene(scene);
        SceneObject& root = *scene.Find("Root");
        screen = root.GetComponent<PreparationDataController>();
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        // One frame lets the activated root start up before any world is shaped or the screen is
        // opened.
        engine.Frame();
        Shape(World());
    }
    // Requests still under way are answered first, while the screen and the world they call back
    // into exist. The caches are then emptied; they are reached without an instance, so what this
    // test read could otherwise meet the next one.
    ~PreparationTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // For example, Path("boostteam") gives "/api/inventoryitem/boostteam".
    std::string Path(const std::string& call) const { return "/api/inventoryitem/" + call; }

    // Stores `shape` in the account's world as one of its requests would,
    // and has the client read everything anew.
    void Shape(const World& shape) {
        // The edits below gather in this change set and reach the store with Commit. A failed
        // ASSERT in this function returns from Shape only, and its caller carries on.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        // One moment is used for the injuries, the sessions and the commit, so they can't disagree
        // about the time.
        const DateTime now = DateTime::UtcNow();
        const auto players = changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account());
        ASSERT_FALSE(players.empty());
        int injured = 0;
        for (const auto& record : players) {
            auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
            player.Energy = shape.energy;
            player.Morale = shape.morale;
            // A new list replaces whatever effects the player had, so injuries from the samples or
            // an earlier Shape don't add to the count asked for.
            player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>();
            // The counter goes up for each player, injured or not. With `injured` at 2 the test
            // passes for counts 0 and 1 and fails from the third player on; with 0 nobody is
            // injured.
            if (injured++ < shape.injured) {
                auto injury = std::make_shared<Players::StatusEffectData>();
                injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
                // The injury began a day ago and ends in five, so it is in force for the whole
                // test.
                injury->StartTime = now - TimeSpan::FromDays(1);
                injury->EndTime = now + TimeSpan::FromDays(5);
                player.StatusEffects->push_back(std::move(injury));
            }
            changes->Put(player);
        }
        for (const auto& record : changes->OwnedBy(Items::CardResponse::Desc(), world.Account())) {
            const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
            // Booster cards from the samples or an earlier Shape are removed so that the loop
            // below alone sets the counts. Cards of other types stay.
            if (card.CardType == ItemEnums::CardType::BOOSTER) changes->Remove(Items::CardResponse::Desc(), *card.Identifier);
        }
        const std::pair<ItemEnums::BoosterCardType, int> boosters[] = {{ItemEnums::BoosterCardType::ENERGY, shape.energyCards},
                                                                       {ItemEnums::BoosterCardType::MORALE, shape.moraleCards},
                                                                       {ItemEnums::BoosterCardType::HEALING, shape.healingCards}};
        for (const auto& [type, count] : boosters) {
            for (int i = 0; i < count; ++i) {
                Items::CardResponse card;
                // The kind's number and the index keep identifiers apart: three cards of kind N
                // become booster-N-0 to booster-N-2. A later Shape uses the same identifiers
                // again, after the removal above.
                card.Identifier = "booster-" + std::to_string(static_cast<int>(type)) + "-" + std::to_string(i);
                card.Owner = world.Account();
                card.CardType = ItemEnums::CardType::BOOSTER;
                card.Rarity = ItemEnums::CardRarity::COMMON;
                card.Booster = std::make_shared<Items::BoosterCard>();
                card.Booster->BoosterType = type;
                card.Booster->TargetType = ItemEnums::BoosterCardTargetType::TEAM;
                card.Booster->Value = 0.1;
                changes->Put(card);
            }
        }
        // The club is stored under the account's own identifier.
        const auto clubRecord = changes->Find(Club::ClubResponse::Desc(), world.Account());
        ASSERT_TRUE(clubRecord);
        auto& club = dynamic_cast<Club::ClubResponse&>(*clubRecord);
        ASSERT_TRUE(club.TrainingFacility);
        Club::TrainingFacilityData& training = *club.TrainingFacility;
        training.FacilityLevel = shape.noFreeSlot ? TOP_TRAINING_LEVEL : shape.trainingLevel;
        // Starting from an empty history means that just the sessions added below count, also when
        // one test shapes the world several times.
        training.TrainingHistory = std::make_shared<std::vector<std::shared_ptr<Club::TrainingSessionSnapshot>>>();
        // Adds one finished session for the target, dated now so that it counts as today's. It
        // writes straight into the club's history through the reference, so the club must be put
        // back after the last call.
        const auto session = [&](ItemEnums::TrainingCardTargetType target) {
            auto done = std::make_shared<Club::TrainingSessionSnapshot>();
            done->Timestamp = now;
            done->CardType = ItemEnums::TrainingCardType::BASIC;
            done->CardRarity = ItemEnums::CardRarity::COMMON;
            done->TargetType = target;
            training.TrainingHistory->push_back(std::move(done));
        };
        for (int i = 0; i < shape.teamTrainingsToday; ++i) session(ItemEnums::TrainingCardTargetType::TEAM_SENIORS);
        if (shape.noFreeSlot) {
            for (const auto target : {ItemEnums::TrainingCardTargetType::TEAM_SENIORS,
                                      ItemEnums::TrainingCardTargetType::TEAM_JUNIORS,
                                      ItemEnums::TrainingCardTargetType::PLAYER}) {
                // The senior team already has its sessions from the loop above, so only the rest
                // are added. With one team training today the seniors get 10 more, i running from
                // 1 to 10, while juniors and players get 11 each: 11 sessions per target.
                const int used = target == ItemEnums::TrainingCardTargetType::TEAM_SENIORS ? shape.teamTrainingsToday : 0;
                for (int i = used; i < static_cast<int>(TOP_TRAINING_LEVEL); ++i) session(target);
            }
        }
        changes->Put(club);
        changes->Commit(now);
        // The change set is let go before the client reads again, so no read runs while it is
        // open.
        changes.reset();
        // Must follow the commit: without a fresh read the client could go on showing the world it
        // had read before.
        world.ReadAnew();
    }

    // The team boost as the service would answer it: every player at
    // `boostedEnergy`, the cards of that kind used.
    void ServeBoosts() {
        // Has to be in place before a boost is clicked. The handler captures this fixture and
        // reads `boostedEnergy` at each request, so a test can change the value between two
        // boosts.
        world.Service().Replace("POST", Path("boostteam"), [this](const tools::local_service::Request& request) {
            {
                // The inner block frees the lock before the work on the store starts.
                const std::lock_guard lock(boostsMutex);
                boostBodies.push_back(request.body);
            }
            auto changes = world.Service().Store().Begin(world.Account());
            auto answer = std::make_shared<Items::TeamBoostResponse>();
            answer->Identifier = world.Account();
            answer->Timestamp = DateTime::UtcNow();
            // Left empty, and the store keeps its card records too, so the boosts of one test each
            // start from the same stored cards.
            answer->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>();
            answer->BoostedPlayers = std::make_shared<std::vector<std::shared_ptr<Players::PlayerResponse>>>();
            for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
                auto player = std::dynamic_pointer_cast<Players::PlayerResponse>(record);
                // The energy is set whatever kind of boost was asked for. This lets a test see any
                // reload in the energy text, also after a morale or healing boost.
                player->Energy = boostedEnergy.load();
                changes->Put(*player);
                // The answer holds the same player objects as were put in the store's change set,
                // not copies.
                answer->BoostedPlayers->push_back(player);
            }
            changes->Commit(DateTime::UtcNow());
            // Dates the answered players after the commit, so their timestamps are no older than
            // the stored change.
            for (const auto& player : *answer->BoostedPlayers) player->Timestamp = DateTime::UtcNow();
            const tools::local_service::world::RecordPtr records[] = {answer};
            return tools::local_service::Answer{
                .status = 200, .headers = {}, .body = tools::local_service::world::WriteEnvelopeOf<Items::TeamBoostResponse>(records)};
        });
    }

    // Until every request the screen sent has answered, then frames for the
    // bars to reach their values.
    void Settle() {
        // Requests are answered first, so the frames that follow animate towards the loaded
        // values.
        world.Settle();
        // Frames move time on, which some reads wait for; the bars animate.
        for (int i = 0; i < BAR_FRAMES; ++i) {
            engine.Frame();
            // Runs the work that a frame has queued on the loop, so that reads started during the
            // frames can move on.
            world.Loop().Pump().Tick();
        }
        // The frames may have sent new requests, so idleness is checked once more. EXPECT records
        // a failure without returning, which also suits the call from the destructor.
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle));
    }

    // Opens the screen as the shell does.
    void Open() {
        // The order is enabling, loading, then the transition, and Settle at the end lets the
        // whole load finish before a check. A test that opens the screen again leaves it with
        // TriggerTransitionedFrom first.
        screen->SetDataContext(nullptr);
        screen->TriggerSceneStateChanged(true);
        screen->TriggerLoadContent(nullptr);
        screen->TriggerTransitionedTo();
        Settle();
    }

    // The caller names the value types and the request's type is deduced. The result unpacks as
    // the status followed by those values.
    template <class... Values, class Request>
    auto Read(Request request) {
        return world.Answer<RequestStatus, Values...>(std::move(request));
    }

    std::string AmountsLabel(std::int32_t amount, const PreparationDataController::TrainingLabel& label) const {
        // An amount of 10 gives "+10% " followed by the label's term.
        return "+" + std::to_string(amount) + "% " + label.term;
    }
    // The daily trainings' amounts as the data layer reads them.
    std::vector<std::int32_t> Amounts() {
        auto [status, amounts] = Read<std::shared_ptr<std::vector<std::int32_t>>>([](auto callback) {
            client_data::team::requests::TeamInfoRequests::RequestGetConfigDailyTrainingPreparationAmount(callback);
        });
        EXPECT_TRUE(status.IsSuccess());
        // A null answer becomes an empty list, so callers assert the size before they index it.
        return amounts ? *amounts : std::vector<std::int32_t>{};
    }

    // Looks at the object's own active flag, not at its parents', and counts a null object as not
    // shown.
    bool Shown(const SceneObject* object) const { return object != nullptr && object->IsActiveSelf(); }
    template <class T>
    bool Shown(const engine::Handle<T>& part) const {
        return part.Get() != nullptr && part.Get()->Object().IsActiveSelf();
    }
    // Chosen over the template for handles to scene objects, which are the object themselves and
    // have no Object() to ask.
    bool Shown(const engine::Handle<SceneObject>& part) const { return Shown(part.Get()); }
    static float Alpha(const engine::Handle<engine::GroupVisibility>& group) { return group->Opacity(); }
    static bool InErrorColor(const engine::Handle<engine::TextLabel>& cost) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The colour is that of ERROR_TEXT_COLOR.
        return cost->Text().rfind("<color=#FE4A4A>", 0) == 0;
    }
};

// Each case changes a default World, so what it doesn't mention keeps the default: the injury
// case, for one, still has 80% energy and three cards of each kind.
TEST_F(PreparationTest, TheValuesDecideWhatEachPartShows) {
    using Check = std::function<void(PreparationTest&)>;
    struct Case {
        const char* name;
        std::function<void(World&)> change;
        Check check;
    };
    const Case cases[] = {
        {"full energy: no timer, no label, no buttons, card faded", [](World& w) { w.energy = 1.0; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_EQ(s.energy.valueText->Text(), "100%");
             EXPECT_FALSE(t.Shown(s.maxEnergyTimer));
             EXPECT_FALSE(t.Shown(s.fullEnergyLabel));
             // At full energy there is nothing to boost, so neither the boost nor the shop button
             // shows, although three energy cards are there.
             EXPECT_FALSE(t.Shown(s.energy.button));
             EXPECT_FALSE(t.Shown(s.energy.shopButton));
             EXPECT_EQ(Alpha(s.energy.cardGroup), PreparationDataController::HALF_ALPHA);
         }},
        {"energy just below full without cards: timer, shop, faded, cost in red",
         [](World& w) {
             // The nearest whole percentage below the maximum: 99 is enough to bring back the
             // timer and its label.
             w.energy = 0.99;
             w.energyCards = 0;
         },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_EQ(s.energy.valueText->Text(), "99%");
             EXPECT_TRUE(t.Shown(s.maxEnergyTimer));
             EXPECT_TRUE(s.maxEnergyTimer->IsCounting());
             EXPECT_TRUE(t.Shown(s.fullEnergyLabel));
             EXPECT_FALSE(t.Shown(s.energy.button));
             EXPECT_TRUE(t.Shown(s.energy.shopButton));
             // Faded here for want of cards; in the case above it was faded because the energy was
             // full.
             EXPECT_EQ(Alpha(s.energy.cardGroup), PreparationDataController::HALF_ALPHA);
             EXPECT_TRUE(InErrorColor(s.energy.costText)) << s.energy.costText->Text();
         }},
        {"fewer cards than the cost: the button still shows, the cost in red",
         [](World& w) {
             w.morale = 0.3;
             // One card is less than the cost at 30% morale, yet more than none. Owning a card
             // decides between the boost and the shop button; covering the cost decides only the
             // colour.
             w.moraleCards = 1;
         },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.morale.button));
             EXPECT_FALSE(t.Shown(s.morale.shopButton));
             EXPECT_EQ(Alpha(s.morale.cardGroup), PreparationDataController::FULL_ALPHA);
             EXPECT_TRUE(InErrorColor(s.morale.costText)) << s.morale.costText->Text();
         }},
        {"no injuries: 0, no heal or shop button, card faded", [](World& w) { w.injured = 0; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             // Without injuries the text is a plain zero and not the injuries term.
             EXPECT_EQ(s.healing.valueText->Text(), "0");
             EXPECT_FALSE(t.Shown(s.healing.button));
             EXPECT_FALSE(t.Shown(s.healing.shopButton));
             EXPECT_EQ(Alpha(s.healing.cardGroup), PreparationDataController::HALF_ALPHA);
         }},
        {"one team training today", [](World& w) { w.teamTrainingsToday = 1; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.firstTrainingCheckmark));
             // A finished training's checkmark button can't be pressed, while the second one,
             // still to do, can.
             EXPECT_FALSE(s.firstTrainingCheckmarkButton->IsInteractable());
             EXPECT_FALSE(t.Shown(s.secondTrainingCheckmark));
             EXPECT_TRUE(s.secondTrainingCheckmarkButton->IsInteractable());
             // Once a team training is done today the button changes from the team-training term
             // to the general one.
             EXPECT_EQ(s.trainingButtonText->Text(), PreparationDataController::TRAINING_TERM);
         }},
        {"two team trainings today", [](World& w) { w.teamTrainingsToday = 2; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.firstTrainingCheckmark));
             EXPECT_TRUE(t.Shown(s.secondTrainingCheckmark));
             EXPECT_FALSE(s.secondTrainingCheckmarkButton->IsInteractable());
         }},
        {"no free slot: the checkbox, a faded button and picture",
         [](World& w) {
             // Shape fills each target's sessions at the top level, so nothing can be trained
             // today.
             w.noFreeSlot = true;
             w.teamTrainingsToday = 1;
         },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.trainingCheckbox));
             EXPECT_TRUE(t.Shown(s.secondTrainingCheckboxContainer));
             // The button group fades to 0.3 and the picture to 0.5, so HALF_ALPHA does not stand
             // for both.
             EXPECT_FLOAT_EQ(Alpha(s.trainingButtonGroup), 0.3F);
             EXPECT_FLOAT_EQ(s.trainingFacilityImage->GetColor().a, 0.5F);
         }},
    };
    // The samples' players never gain energy back: no time of full energy.
    world.ServeDocument("PlayerConfig", "\"resources\":{", "\"resources\":{\"energyregenperday\":1,");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World shape;
        c.change(shape);
        // The configuration was replaced before the loop, so the fresh read at the end of Shape
        // picks it up.
        Shape(shape);
        Open();
        c.check(*this);
        // Leaves the screen so that the next case's Open enters it anew.
        screen->TriggerTransitionedFrom();
    }
}

TEST_F(PreparationTest, FewerThanTwoPreparationAmountsLeaveTheLabelsAsTheyAre) {
    // Taken before Open, as the load is what could change the labels.
    const std::pair<std::string, std::string> before{screen->firstTrainingLabel.label->Text(),
                                                     screen->secondTrainingLabel.label->Text()};
    // Replaced before Open because the load calls it. It answers at once, within the call.
    screen->dailyTrainingPreparationAmounts = [](PreparationDataController::AmountsCallback callback) {
        // The parentheses make a list of one element with the value 10; braces would have made the
        // two elements 1 and 10, and the labels would be filled.
        callback(RequestStatus(RequestStatusCode::OK), std::make_shared<std::vector<std::int32_t>>(1, 10));
    };
    Open();
    EXPECT_EQ(screen->firstTrainingLabel.label->Text(), before.first);
    EXPECT_EQ(screen->secondTrainingLabel.label->Text(), before.second);
}

TEST_F(PreparationTest, TheHappyPathShowsTheValuesAndTheTrainingButtonOpensTheTeamTraining) {
    Open();
    EXPECT_EQ(screen->energy.valueText->Text(), "80%");
    // The bar runs in whole percentages, not in fractions: 0.8 becomes 80.
    EXPECT_FLOAT_EQ(screen->energy.bar->Value(), 80.0F);
    EXPECT_EQ(screen->morale.valueText->Text(), "70%");
    // The expected value is read through the data layer instead of being written out, so the test
    // follows the configuration in use.
    auto [status, preparation] = Read<std::int32_t>(
        [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetPreparation(callback); });
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_FLOAT_EQ(screen->preparationBar->slider->Value(), static_cast<float>(preparation));
    EXPECT_TRUE(Shown(screen->energy.button));
    EXPECT_EQ(Alpha(screen->energy.cardGroup), PreparationDataController::FULL_ALPHA);
    EXPECT_TRUE(Shown(screen->healing.button));
    // Texts come out as their terms here, so the term itself is what the label should hold.
    EXPECT_EQ(screen->healing.valueText->Text(), PreparationDataController::INJURIES_TERM);
    const std::vector<std::int32_t> amounts = Amounts();
    ASSERT_EQ(amounts.size(), 2U);
    EXPECT_EQ(screen->firstTrainingLabel.label->Text(), AmountsLabel(amounts[0], screen->firstTrainingLabel));
    EXPECT_EQ(screen->secondTrainingLabel.label->Text(), AmountsLabel(amounts[1], screen->secondTrainingLabel));
    EXPECT_TRUE(Shown(screen->secondTrainingCheckboxContainer));
    EXPECT_FALSE(Shown(screen->firstTrainingCheckmark));
    EXPECT_FALSE(Shown(screen->trainingCheckbox));
    EXPECT_EQ(screen->trainingButtonText->Text(), PreparationDataController::TEAM_TRAINING_TERM);
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess()) << call.status.ToString();
}

// A test of its own: the training rules keep the slot table they built for a
// while, so the served configuration must come before any slot is read.
TEST_F(PreparationTest, OneUnlockedSeniorSlotHidesTheSecondCheckbox) {
    // Turns the first two entries of the list from 2 into 1, which leaves a facility at level 2
    // with a single senior slot.
    world.ServeDocument("ClubConfig", "\"maxslots\":[2,2,3,3,3,4,4,4,5,5,5,6]", "\"maxslots\":[1,1,3,3,3,4,4,4,5,5,5,6]");
    // The level equals the default; the call is needed for the fresh read that brings in the
    // configuration just served.
    Shape(World{.trainingLevel = 2});
    Open();
    EXPECT_FALSE(Shown(screen->secondTrainingCheckboxContainer));
    EXPECT_FALSE(Shown(screen->trainingCheckbox));
    // The one slot is still free today, so the training button is not faded.
    EXPECT_FLOAT_EQ(Alpha(screen->trainingButtonGroup), 1.0F);
}

TEST_F(PreparationTest, NoDataShowsNoInjuriesAndNoTrainings) {
    Shape(World{.energy = 0, .morale = 0, .energyCards = 0, .moraleCards = 0, .healingCards = 0, .injured = 0});
    Open();
    EXPECT_EQ(screen->healing.valueText->Text(), "0");
    EXPECT_FALSE(Shown(screen->firstTrainingCheckmark));
    EXPECT_FALSE(Shown(screen->secondTrainingCheckmark));
    EXPECT_EQ(screen->energy.valueText->Text(), "0%");
    // Energy is below full and there is no card to use, so the shop is offered.
    EXPECT_TRUE(Shown(screen->energy.shopButton));
}

TEST_F(PreparationTest, AFailedGroupLeavesItsPartAndTheRestFills) {
    // Only the read of the owner's cards is refused; the other reads of the load answer as usual.
    world.Service().Replace("GET", Path("getcardbyowner/" + world.Account()),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // The session's start has read the cards already.
    client_data::inventory::InventoryManager::MyInventory()->ClearCache();
    Open();
    // One unsuccessful call is enough; it proves that the refusal reached the policy and no cache
    // answered in its place.
    bool refused = false;
    for (const auto& call : policy.Calls()) refused = refused || !call.status.IsSuccess();
    EXPECT_TRUE(refused);
    // The first group's part stays as the scene set it.
    EXPECT_EQ(screen->energy.valueText->Text(), "0%");
    EXPECT_EQ(screen->energy.costText->Text(), "");
    EXPECT_EQ(screen->healing.valueText->Text(), "");
    // The trainings and their amounts fill.
    const std::vector<std::int32_t> amounts = Amounts();
    ASSERT_EQ(amounts.size(), 2U);
    EXPECT_EQ(screen->firstTrainingLabel.label->Text(), AmountsLabel(amounts[0], screen->firstTrainingLabel));
    EXPECT_EQ(screen->trainingButtonText->Text(), PreparationDataController::TEAM_TRAINING_TERM);
}

// The three boosts run on one opened screen. The energies differ from case to case, so an
// unchanged text would reveal a missing reload.
TEST_F(PreparationTest, ABoostReloadsWhileSubscribedAndLogsTheTeamBoost) {
    using Click = std::function<void(PreparationDataController&)>;
    struct Case {
        Click click;
        const char* typeName;
        int type;
        double energy;
    };
    const Case cases[] = {
        {[](PreparationDataController& s) { s.EnergyBoostButtonClicked(); }, "ENERGY", 1, 0.85},
        {[](PreparationDataController& s) { s.MoraleBoostButtonClicked(); }, "MORALE", 2, 0.88},
        {[](PreparationDataController& s) { s.HealAllButtonClicked(); }, "HEALING", 3, 0.9}};
    ServeBoosts();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        // Earlier cases have logged events already, so the check is for exactly one more.
        const std::size_t before = analytics.Events().size();
        // Set before the click, as the handler reads it when the request arrives.
        boostedEnergy = c.energy;
        c.click(*screen);
        // Covers the boost request, the event it raises and the reload that follows.
        Settle();
        {
            const std::lock_guard lock(boostsMutex);
            ASSERT_FALSE(boostBodies.empty());
            EXPECT_NE(boostBodies.back().find("\"type\":" + std::to_string(c.type)), std::string::npos);
            EXPECT_NE(boostBodies.back().find("\"carduselimit\":-1"), std::string::npos) << "every card";
        }
        // Adding a half before the cut to an integer rounds: 0.88 gives 88.5 and then 88, even if
        // the product falls slightly short of 88.
        EXPECT_EQ(screen->energy.valueText->Text(), std::to_string(static_cast<int>(c.energy * 100 + 0.5)) + "%");
        ASSERT_EQ(analytics.Events().size(), before + 1);
        EXPECT_EQ(analytics.Events().back(),
                  (AnalyticsEvent{"booster_useBooster", {{"boosterType", c.typeName}, {"teamBooster", "True"}}}));
    }

    // Once left, a boost no longer reloads the screen.
    screen->TriggerTransitionedFrom();
    boostedEnergy = 0.95;
    screen->EnergyBoostButtonClicked();
    Settle();
    // Still the 0.9 of the last case, although the stored players are at 0.95 by now.
    EXPECT_EQ(screen->energy.valueText->Text(), "90%");
    // Three events from the loop and one from this boost: leaving the screen stops the reload but
    // not the logging.
    EXPECT_EQ(analytics.Events().size(), 4U);
}

TEST_F(PreparationTest, AFailedBoostIsLoggedAndChangesNothing) {
    // Replaces the boost only, so the screen still opens with its normal values.
    world.Service().Replace("POST", Path("boostteam"),
                            [](const tools::local_service::Request&) { return Refusal(); });
    Open();
    const std::pair<std::function<void(PreparationDataController&)>, const char*> cases[] = {
        {[](PreparationDataController& s) { s.EnergyBoostButtonClicked(); }, "Use Energy Boosters Failed"},
        {[](PreparationDataController& s) { s.MoraleBoostButtonClicked(); }, "Use Morale Boosters Failed"}};
    for (const auto& [click, line] : cases) {
        SCOPED_TRACE(line);
        click(*screen);
        Settle();
        // The two kinds log different lines, so the first case's line can't satisfy the second.
        EXPECT_TRUE(log.AnyContains(line));
        ASSERT_FALSE(policy.Calls().empty());
        // The boost is the latest call the policy has recorded, as a failed one starts no reload.
        EXPECT_FALSE(policy.Calls().back().status.IsSuccess());
    }
    EXPECT_TRUE(analytics.Events().empty());
    // The default World's energy, as loaded by Open.
    EXPECT_EQ(screen->energy.valueText->Text(), "80%");
}

TEST_F(PreparationTest, ThePreparationHighlightNeedsAllFourTemplates) {
    auto& highlighter = *scene.CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
    SceneObject& holder = scene.CreateObject("Templates");
    const ContentType all[] = {ContentType::PREPARATION_BAR_VISUAL, ContentType::ENERGY_BOOST_VISUAL,
                               ContentType::MORALE_BOOST_VISUAL, ContentType::HEALING_BOOST_VISUAL};
    shell::references::TemplateTables tables;
    for (const ContentType type : all) {
        // Three of the four templates are present, so the first attempt lacks only the healing
        // one.
        if (type != ContentType::HEALING_BOOST_VISUAL) tables.tutorialContents[type] = holder.CreateChild("Visual");
    }
    auto* templates = managers.AddComponent<shell::references::TemplateReferenceManager>(tables);
    engine.Frame();
    Open();
    screen->HighlightPreparation();
    // One missing template stops the whole highlight, not just its own part.
    EXPECT_FALSE(highlighter.IsHighlighting());

    engine::Destroy(*templates);
    // The frame lets the removal of the old manager take effect before another one is added.
    engine.Frame();
    // The first manager was given the tables when it was made, so the completed tables go to a new
    // manager.
    tables.tutorialContents[ContentType::HEALING_BOOST_VISUAL] = holder.CreateChild("Healing");
    managers.AddComponent<shell::references::TemplateReferenceManager>(tables);
    engine.Frame();
    screen->HighlightPreparation();
    EXPECT_TRUE(highlighter.IsHighlighting());
    // Closes the first highlight; otherwise the last check would pass without HighlightTraining
    // doing anything.
    highlighter.CloseAndResetCallbacks();

    screen->HighlightTraining();
    EXPECT_TRUE(highlighter.IsHighlighting());
}

}  // namespace
}  // namespace game::screens::match::preparation
