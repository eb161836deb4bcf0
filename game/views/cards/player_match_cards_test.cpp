// The player and match cards: headless on the data layer's loop, the match
// card's effect requested through the inventory requests against the
// loopback service, the jersey through scripted game requests; late answers
// for a view set up again, and answers for a destroyed view.

#include "game/views/cards/player_match_cards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/player_data_container.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/cards/card_views_fixture.h"
#include "network/messages/player/skill.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/inventory/card_effects.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_fixture.h"
#include "testing/player_data/service_texts.h"

namespace game::views::cards {
namespace {

namespace inventory = client_data::inventory;
namespace containers = client_data::player::containers;
namespace kit = test_kit::inventory;
using client_data::callbacks::CallbackQueue;
using containers::SkillType;
using network::core::status::RequestStatus;
using Jersey = test_kit::game::ScriptedGameRequests::Jersey;
using Kind = InventoryCardType;
using Rarity = inventory::CardRarity;

// Builds a ready effect without the service. It is RARE, and only the type, the display value and
// the duration vary. A card set up with it shows its texts at once, so those tests wait for no
// answer.
MatchCardEffectDataContainer Effect(MatchCardType type, std::int32_t displayValue, float duration = 1.5F) {
    return MatchCardEffectDataContainer(type, Rarity::RARE, displayValue, 1, duration, 0.0F, 0.0F, nullptr, nullptr,
                                        nullptr);
}
// Builds a record that carries an id, a rarity and a type but no effect. Setting a card up with it
// starts a request, so a test must route the effect path first. The default rarity matches the
// RARE effects that the tests route.
Card MatchCard(MatchCardType type, Rarity rarity = Rarity::RARE) {
    return std::make_shared<inventory::MatchCardDataContainer>("m1", rarity, type);
}
// Varies the primary colour alone, so that colour tells which scripted answer reached a jersey.
// Tests pass something other than "ffffff", the colour expected on a jersey that got no answer.
Jersey Shirt(const char* primary) { return Jersey(Jersey::JerseyPatternType{}, primary, "ffffff", "ffffff"); }

class PlayerMatchCardsTest : public test_kit::player_data::ServiceTest {
public:
    // The callback queue is static and outlives a single test, so it is emptied here and again in
    // the destructor. Otherwise a callback left by one test could run in the next, against views
    // that no longer exist. The request manager component must be in place before a card asks for
    // a jersey.
    PlayerMatchCardsTest() {
        CallbackQueue::ClearQueuedCallbacks();
        views.managers.AddComponent<shell::generic_requests::GenericRequestManager>();
    }
    ~PlayerMatchCardsTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    template <class View>
    View& Build(Kind kind, TemplateType size = TemplateType::BIG) {
        return views.Build<View>(kind, size);
    }
    // A pump tick: queued answers run.
    void Deliver() { loop.Frame(); }
    // Waits until the service's answer for a request of the views has run.
    void AnswerArrived() {
        // Counts the recorded events that start with "finished" and stops as soon as there is one;
        // rfind with position 0 is a prefix test. A failed ASSERT leaves only this helper, so the
        // calling test still runs on to its own checks.
        ASSERT_TRUE(loop.WaitUntil([&] {
            for (const std::string& line : events.Deliver()) finished += line.rfind("finished", 0) == 0 ? 1 : 0;
            return finished > 0;
        }));
        // Back to zero, so that a second call in the same test waits for a new answer instead of
        // passing on the old one. The extra tick then runs callbacks that the finished request has
        // queued.
        finished = 0;
        Deliver();
    }

    // ---- players ----
    Card Player(std::vector<std::pair<SkillType, double>> skills, std::string externalRef = {},
                std::string externalImage = {}) {
        // The record feeds the name, nationality, age and rating; the skill rows come from the
        // separate map below. That is why Player({}) still has a rating but no rows.
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", containers::Nationality::SCOTLAND);
        // The fraction matters: the tests expect a rating of 61 from 61.6, so they would notice if
        // the card rounded to 62 instead of cutting.
        test_kit::player_data::GiveSkills(*record, 61.6);
        record->Age = 23;
        record->ExternalRef = externalRef;
        record->ExternalImage = externalImage;
        containers::PlayerDataContainer player(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}), document,
                                               test_kit::player_data::FortnightLeague()),
            record, 0.5F, false, {});
        // Only the skills given by the test go in, in whatever order it lists them, so the card
        // itself has to do the sorting.
        inventory::PlayerCardDataContainer::SkillMap map;
        for (const auto& [type, value] : skills) {
            ::Message::Services::Player::Skill skill;
            skill.SkillType = type;
            skill.Value = value;
            map.emplace(type, containers::SkillDataContainer(skill));
        }
        return std::make_shared<inventory::PlayerCardDataContainer>(std::move(player), std::move(map));
    }
    // The ratings run from 55 to 65, two different numbers, so a test can tell which end the card
    // shows.
    PlayerPreview Preview() const {
        return PlayerPreview({kit::PackDocument(100), test_kit::player_data::ContainerPlayerConfig()},
                             *kit::Player(kit::PackSkill(::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource::TEAM_SKILL, 0, 100),
                                          kit::PackSkill(::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource::TEAM_SKILL, 0, 100)),
                             55, 65, containers::Nationality::SCOTLAND);
    }
    static std::string Text(const engine::Handle<engine::TextLabel>& text) {
        return text.Get() != nullptr ? text.Get()->Text() : "<none>";
    }
    // Looks at the object's own active flag, not at its parents. An unset handle also counts as
    // not shown.
    static bool Shown(const engine::Handle<engine::SceneObject>& object) {
        return object.Get() != nullptr && object.Get()->IsActiveSelf();
    }
    // Reads the jersey without a null check, so the card must have its jersey part and must still
    // exist.
    static std::string Primary(const PlayerInventoryCard& card) { return card.teamJersey.Get()->Data()->primaryColor; }

    // The order of these members matters: the engine is built on the loop and the views on the
    // engine. They are destroyed in reverse, so the views go while the engine and the loop still
    // exist.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    test::CardViews views{engine};
    test_kit::game::ScriptedGameRequests requests;
    test_kit::client_data::FrameEventRecorder events;
    std::shared_ptr<const ::Config::PlayerConfig> document = test_kit::player_data::ContainerPlayerConfig();
    // Kept as a member so that the count lasts over the repeated polls of AnswerArrived.
    int finished = 0;
};

// ---------------------------------------------------------------------------
// Player cards.

TEST_F(PlayerMatchCardsTest, ABigPlayerCardFillsItsTextsAndTheSortedSkillRows) {
    auto& card = Build<PlayerInventoryCard>(Kind::PLAYER);
    engine.Frame();
    // The skills are listed out of order and with fractions, so the rows below test both the
    // sorting and the cutting.
    card.Setup(Player({{SkillType::STAMINA, 40.5}, {SkillType::SHOOTING, 70.2}, {SkillType::SPEED, 55.0}}), 1);

    EXPECT_EQ(Text(card.categoryText), "Ann Lee");
    EXPECT_EQ(Text(card.nationalityText),
              shell::text::StringUtilities::NationalitySpriteString(containers::Nationality::SCOTLAND));
    EXPECT_EQ(Text(card.ageText), "Age 23");
    EXPECT_EQ(card.AgeTermSuffix(), " 23");
    auto& localization = *shell::localization::LocalizationManager::Instance().Get();
    // Changing the language alone must rewrite the age text, with no new Setup. English is put
    // back before the skill rows are read, since their names are expected in English.
    localization.SetCurrentLanguage(engine::SystemLanguage::GERMAN);
    EXPECT_EQ(Text(card.ageText), "Alter 23");
    localization.SetCurrentLanguage(engine::SystemLanguage::ENGLISH);
    ASSERT_EQ(card.skillNameTexts.size(), 5U);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < card.skillNameTexts.size(); ++row) {
        rows.push_back(Text(card.skillNameTexts[row]) + "|" + Text(card.skillValueTexts[row]));
    }
    // Rows go from the highest value down, and values lose their fraction: 70.2 gives "70+" and
    // 40.5 gives "40+". Three skills fill three of the five rows and the other two stay blank.
    EXPECT_EQ(rows, (std::vector<std::string>{"Shooting|70+", "Speed|55+", "Stamina|40+", "|", "|"}));
    // The big card shows its rating through the text spinner, so the frames let it finish before
    // the text is read.
    engine.RunFrames(40);
    EXPECT_EQ(card.textSpinner->OriginalText()->Text(), std::string(STAR_OVERALL_SPRITE) + " 61");
    EXPECT_TRUE(Shown(card.disableWhenExternalObject[0]));
    EXPECT_FALSE(Shown(card.EnableWhenExternalObject[0]));

    // An outside player: its picture in the shirt's place and the outside badges.
    card.Setup(Player({{SkillType::SPEED, 10.0}}, "ref-1", "https://pictures/ann.png"), 1);
    // The path is already stored when Setup returns, before any jersey answer.
    EXPECT_EQ(card.externalImagePath, "https://pictures/ann.png");
    EXPECT_TRUE(Shown(card.EnableWhenExternalObject[0]));
    EXPECT_FALSE(Shown(card.disableWhenExternalObject[0]));
    EXPECT_EQ(Text(card.skillNameTexts[1]), "") << "the earlier player's rows are gone";

    // The jersey answer, even a failed one, shows the player.
    ASSERT_EQ(requests.teamJersey.CallCount(), 2U);
    // Index 1 is the outside player's request. The failed answer carries a red shirt, yet the
    // picture has to be what the jersey shows.
    requests.teamJersey.Answer(1, RequestStatus::FAIL, Shirt("ff0000"));
    Deliver();
    EXPECT_EQ(card.teamJersey->ExternalImagePath(), "https://pictures/ann.png");

    // A small card shows the rating only.
    auto& small = Build<PlayerInventoryCard>(Kind::PLAYER, TemplateType::SMALL);
    small.Setup(Player({}), 1);
    // The small card writes its rating straight into the value label, so no frames are needed
    // here, unlike the spinner of the big card.
    EXPECT_EQ(Text(small.valueText), std::string(STAR_OVERALL_SPRITE) + " 61");
    EXPECT_EQ(Text(small.categoryText), "");
}

TEST_F(PlayerMatchCardsTest, PreviewsShowTheFirstRatingAndTheCounterAndAnEmptyListShowsNothing) {
    auto& card = Build<PlayerInventoryCard>(Kind::PLAYER, TemplateType::SMALL);
    // Two previews in one list: the rating is the first preview's lower value, 55, and the counter
    // shows the size of the list, 2.
    card.Setup(std::vector<PlayerPreview>{Preview(), Preview()});
    EXPECT_EQ(Text(card.valueText), std::string(STAR_OVERALL_SPRITE) + " 55");
    EXPECT_TRUE(Shown(card.counterObject));
    EXPECT_EQ(Text(card.amountText), "2");
    // A single preview needs no counter, so the one shown by the previous set-up has to go away
    // again.
    card.Setup(std::vector<PlayerPreview>{Preview()});
    EXPECT_FALSE(Shown(card.counterObject));

    // The empty list follows a filled one on the same card, which shows that the old rating is
    // cleared and not just never written.
    card.Setup(std::vector<PlayerPreview>{});
    EXPECT_EQ(Text(card.valueText), "");
    EXPECT_FALSE(Shown(card.counterObject));

    // The team's jersey through the generic request manager, for the last set-up only.
    ASSERT_EQ(requests.teamJersey.CallCount(), 3U);
    // The newest request is answered first and the oldest last. If the card took whatever arrived
    // last, it would end up with "ff0000".
    requests.teamJersey.Answer(2, RequestStatus::SUCCESS, Shirt("00ff00"));
    requests.teamJersey.Answer(0, RequestStatus::SUCCESS, Shirt("ff0000"));
    Deliver();
    EXPECT_EQ(Primary(card), "00ff00");
}

TEST_F(PlayerMatchCardsTest, ACopyTakesThePlayersTextsAndItsPictureOrTheTeamsJersey) {
    auto& source = Build<PlayerInventoryCard>(Kind::PLAYER);
    source.Setup(Player({{SkillType::SHOOTING, 70.0}, {SkillType::SPEED, 50.0}}), 2);
    // Lets the source's spinner reach its rating before the copy is made; the copy's spinner is
    // compared with it further down.
    engine.RunFrames(40);
    auto& copy = Build<PlayerInventoryCard>(Kind::PLAYER);
    copy.Copy(source);
    EXPECT_EQ(copy.Amount, 2);
    EXPECT_EQ(Text(copy.categoryText), "Ann Lee");
    EXPECT_EQ(Text(copy.nationalityText), Text(source.nationalityText));
    EXPECT_EQ(Text(copy.ageText), "Age 23");
    EXPECT_EQ(Text(copy.skillNameTexts[0]), "Shooting");
    EXPECT_EQ(Text(copy.skillValueTexts[1]), "50+");
    // A big card keeps its rating in the spinner, so the plain value label of the copy stays
    // empty.
    EXPECT_EQ(Text(copy.valueText), "");
    engine.RunFrames(40);
    EXPECT_EQ(copy.textSpinner->OriginalText()->Text(), source.textSpinner->OriginalText()->Text());
    // Without a picture: the team's jersey (the generic manager's request).
    const std::size_t before = requests.teamJersey.CallCount();
    // One request came from the source's Setup and one from Copy, so index 1 below is the copy's
    // own.
    ASSERT_EQ(before, 2U);
    requests.teamJersey.Answer(1, RequestStatus::SUCCESS, Shirt("0000ff"));
    Deliver();
    EXPECT_EQ(Primary(copy), "0000ff");

    // With one: the picture, no request.
    source.Setup(Player({}, "ref-1", "https://pictures/ann.png"), 1);
    copy.Copy(source);
    EXPECT_EQ(requests.teamJersey.CallCount(), before + 1) << "only the source's own set-up asked";
    // Checked without a Deliver, because Copy puts the picture on the jersey directly and waits
    // for no answer.
    EXPECT_EQ(copy.teamJersey->ExternalImagePath(), "https://pictures/ann.png");
    EXPECT_EQ(copy.externalImagePath, "https://pictures/ann.png");
}

TEST_F(PlayerMatchCardsTest, ALateJerseyAnswerForAViewSetUpAgainChangesNothing) {
    auto& card = Build<PlayerInventoryCard>(Kind::PLAYER);
    card.Setup(Player({}), 1);
    // Both set-ups use equal players, so only the request an answer belongs to can separate the
    // old one from the new.
    card.Setup(Player({}), 1);
    requests.teamJersey.Answer(1, RequestStatus::SUCCESS, Shirt("00ff00"));
    // This answer belongs to the first set-up and comes after the current one; applying it would
    // turn the shirt to "ff0000".
    requests.teamJersey.Answer(0, RequestStatus::SUCCESS, Shirt("ff0000"));
    Deliver();
    EXPECT_EQ(Primary(card), "00ff00");

    // Destroyed before its answer: nothing is touched.
    card.Setup(Player({}), 1);
    // The card reference is dead from here on, so nothing may read it. The test passes if the late
    // answer runs through Deliver without touching the destroyed view.
    engine::DestroyNow(card.Object());
    requests.teamJersey.Answer(2, RequestStatus::SUCCESS, Shirt("ff0000"));
    Deliver();
}

// ---------------------------------------------------------------------------
// Match cards.

TEST_F(PlayerMatchCardsTest, TheEffectShowsTheEnergyIconForEnergyBoostAndTheStarOtherwise) {
    auto& card = Build<MatchInventoryCard>(Kind::MATCH);
    struct Row {
        MatchCardType type;
        bool energy;
        const char* value;
        const char* target;
    };
    // Both rows use the same card. The second therefore also shows that the energy icon goes off
    // again when a star effect follows.
    for (const Row& row : {Row{MatchCardType::ENERGY_BOOST, true, "Energy boost", "Everyone"},
                           Row{MatchCardType::GOLAZO, false, "Golazo", "Attackers"}}) {
        SCOPED_TRACE(row.value);
        card.Setup(Effect(row.type, 7));
        EXPECT_EQ(Shown(card.energyIcon), row.energy);
        EXPECT_EQ(Shown(card.starIcon), !row.energy);
        EXPECT_EQ(Text(card.valueText), row.value);
        EXPECT_EQ(Text(card.skillsTargetText), row.target);
        EXPECT_EQ(Text(card.displayValueText), "7");
        // The 1.5 is the default duration of Effect, written after the clock sprite and one space.
        EXPECT_EQ(Text(card.durationText), std::string(MatchInventoryCard::CLOCK_SPRITE) + " 1.5");
    }
    // The card still holds the last row of the loop, so these are the texts and the icon of
    // GOLAZO.
    EXPECT_EQ(Text(card.descriptionText), "Scores more");
    EXPECT_EQ(card.iconImage->SpriteName(), "match-golazo");

    // Selection round trip.
    card.SelectPreviewCard(true);
    EXPECT_EQ(card.borderImage->GetColor(), SELECTED_BORDER_COLOR);
    EXPECT_FLOAT_EQ(card.rootTransform->LocalScale().x, 0.8F);
    card.SelectPreviewCard(false);
    EXPECT_EQ(card.borderImage->GetColor(), UNSELECTED_BORDER_COLOR);
    EXPECT_FLOAT_EQ(card.rootTransform->LocalScale().y, 1.0F);

    // A value of 0 dims; a later positive one stays dimmed.
    card.SetValue(0);
    EXPECT_FLOAT_EQ(card.valueText->GetColor().a, MatchInventoryCard::DISABLED_TEXT_ALPHA);
    // The text changes to 3 but the alpha does not return, so SetValue only ever dims. A caller
    // that reuses a card can't count on it to undim the label.
    card.SetValue(3);
    EXPECT_EQ(Text(card.valueText), "3");
    EXPECT_FLOAT_EQ(card.valueText->GetColor().a, MatchInventoryCard::DISABLED_TEXT_ALPHA);
    card.HideValue();
    card.HideIcon();
    EXPECT_FALSE(card.valueText->Object().IsActiveSelf());
    EXPECT_FALSE(card.iconImage->Object().IsActiveSelf());
    // The icon was hidden just before, so this also shows that SetupTiny turns it on again and
    // does not merely swap the sprite.
    card.SetupTiny(MatchCardType::BRICK_WALL);
    EXPECT_TRUE(card.iconImage->Object().IsActiveSelf());
    EXPECT_EQ(card.iconImage->SpriteName(), "match-brick_wall");
}

TEST_F(PlayerMatchCardsTest, TheRecordsEffectComesThroughTheDataLayerAndAFailureClearsIt) {
    // The route must exist before Setup sends its request. It holds an effect for RARE only, which
    // the EPIC set-up further down relies on.
    service.Route(kit::GET_MATCH_CARD_EFFECT_PATH,
                  test_kit::player_data::Answer(std::vector{kit::MatchEffects(MatchCardType::GOLAZO,
                                                                              {{Rarity::RARE, kit::MatchEffect(3)}})}));
    auto& card = Build<MatchInventoryCard>(Kind::MATCH);
    // Selected first, so that the unselected border checked below has to come from Setup.
    card.SelectPreviewCard(true);
    card.Setup(MatchCard(MatchCardType::GOLAZO), 2);
    // The name needs only the card type and is there at once; the value and the target wait for
    // the answer.
    EXPECT_EQ(Text(card.valueText), "Golazo");
    EXPECT_EQ(card.borderImage->GetColor(), UNSELECTED_BORDER_COLOR) << "set up unselected";
    AnswerArrived();
    EXPECT_EQ(Text(card.displayValueText), "3");
    EXPECT_EQ(Text(card.skillsTargetText), "Attackers");
    EXPECT_TRUE(Shown(card.starIcon));
    EXPECT_TRUE(card.durationText->Object().IsActiveSelf());
    engine.Frame();
    // Reads the text from the drawn frame, not from the label, so the value is known to reach the
    // screen.
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), card.displayValueText->Object()), "3");

    // No effect for that rarity: the earlier effect does not stay.
    card.Setup(MatchCard(MatchCardType::GOLAZO, Rarity::EPIC), 1);
    AnswerArrived();
    // The value and the target are emptied while the icons and the duration are hidden. The card
    // had all of them from the RARE effect, so leftovers would show here.
    EXPECT_EQ(Text(card.displayValueText), "");
    EXPECT_EQ(Text(card.skillsTargetText), "");
    EXPECT_FALSE(Shown(card.starIcon));
    EXPECT_FALSE(Shown(card.energyIcon));
    EXPECT_FALSE(card.durationText->Object().IsActiveSelf());
}

TEST_F(PlayerMatchCardsTest, ALateEffectForAViewSetUpAgainOrDestroyedChangesNothing) {
    auto reply = test_kit::player_data::Answer(
        std::vector{kit::MatchEffects(MatchCardType::GOLAZO, {{Rarity::RARE, kit::MatchEffect(3)}})});
    // The service holds the answer back until Release, which leaves time to set the card up again
    // or destroy it while the request is out.
    reply.hold = true;
    service.Route(kit::GET_MATCH_CARD_EFFECT_PATH, reply);
    auto& card = Build<MatchInventoryCard>(Kind::MATCH);
    card.Setup(MatchCard(MatchCardType::GOLAZO), 1);
    // This set-up brings its own effect and takes over from the pending request. The held answer
    // carries 3, so a 9 on the card means the late effect was dropped.
    card.Setup(Effect(MatchCardType::ENERGY_BOOST, 9));
    service.Release();
    AnswerArrived();
    EXPECT_EQ(Text(card.displayValueText), "9");
    EXPECT_TRUE(Shown(card.energyIcon));
    EXPECT_EQ(Text(card.valueText), "Energy boost");

    // Destroyed while its request is out.
    auto& gone = Build<MatchInventoryCard>(Kind::MATCH);
    gone.Setup(MatchCard(MatchCardType::BRICK_WALL), 1);
    engine::DestroyNow(gone.Object());
    service.Release();
    AnswerArrived();
    // The destroyed card can't be read, so the surviving one is checked: it must still show its
    // own 9.
    EXPECT_EQ(Text(card.displayValueText), "9");
}

TEST_F(PlayerMatchCardsTest, TheTeamJerseyGoesOnEveryActiveJerseyUnderTheReference) {
    auto& card = Build<MatchInventoryCard>(Kind::MATCH);
    engine::SceneObject& holder = views.canvas.CreateChild("Holder");
    auto& shown = *holder.CreateChild("Shown").AddComponent<team::TeamJersey>();
    engine::SceneObject& hiddenObject = holder.CreateChild("Hidden");
    auto& hidden = *hiddenObject.AddComponent<team::TeamJersey>();
    // Switched off before the request is made, so only the other jersey counts as active.
    hiddenObject.SetActive(false);
    card.ApplyTeamJersey(holder);
    // Index 0 is the first request of this test, the one ApplyTeamJersey made; its single answer
    // serves the jerseys under the holder.
    requests.teamJersey.Answer(0, RequestStatus::SUCCESS, Shirt("123456"));
    Deliver();
    EXPECT_EQ(shown.Data()->primaryColor, "123456");
    // The inactive jersey keeps its starting colour, which differs from the "123456" of the
    // answer.
    EXPECT_EQ(hidden.Data()->primaryColor, "ffffff");
}

}  // namespace
}  // namespace game::views::cards
