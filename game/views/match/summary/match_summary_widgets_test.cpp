// The match summary's small views built by hand on a headless engine with the
// card views' managers (terms read as set there, or as their keys).

#include "game/views/match/summary/match_summary_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/cards/inventory_cards.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/place.h"
#include "testing/logging/log_capture.h"

namespace game::views::match::summary {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;

// The four colours differ from one another, so a colour read back from a widget points to the one
// scene field or argument it came from.
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color GREY{0.5F, 0.5F, 0.5F, 1};

// Builds each widget by hand with its handles filled in, as a scene would. Members are initialised
// in declaration order, which matters here: `views` takes the engine and `canvas` refers into
// `views`, so neither may move up. GoogleTest makes a fresh fixture for each test, so no widget
// carries over from one test to the next.
class SummaryWidgetsTest : public ::testing::Test {
public:
    test_kit::engine::HeadlessEngine engine;
    cards::test::CardViews views{engine};
    SceneObject& canvas = views.canvas;
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();

    // The log capture is a shared instance and outlives the fixture, so messages from earlier
    // tests would still be in it. The members are built before this body runs, so whatever they
    // log is dropped too.
    SummaryWidgetsTest() { log.Clear(); }

    // The order of calls decides the order of the children, which `Order` later reads back.
    SceneObject& Part(SceneObject& parent, const std::string& name) {
        SceneObject& part = parent.CreateChild(name);
        test_kit::engine::PlaceAt(part, {0, 0, 10, 10});
        return part;
    }
    TextLabel* Text(SceneObject& parent, const std::string& name) { return Part(parent, name).AddComponent<TextLabel>(); }

    // The children are created as Name, SubIn, SubOut, RatingIcon. That matches neither the home
    // nor the away order, so a test that finds either one knows the entry has moved its parts.
    MatchSummaryPlayerRatingEntry& RatingEntry() {
        SceneObject& object = Part(canvas, "Rating");
        auto& entry = *object.AddComponent<MatchSummaryPlayerRatingEntry>();
        entry.layoutGroup = object.AddComponent<engine::HorizontalStack>();
        entry.nameText = Text(object, "Name");
        entry.subInIcon = Part(object, "SubIn");
        entry.subOutIcon = Part(object, "SubOut");
        entry.ratingIcon = Part(object, "RatingIcon").AddComponent<engine::Image>();
        // The value label sits under the icon, not under the entry, so it moves with the icon and
        // `Order` lists four names, not five.
        entry.ratingText = Text(entry.ratingIcon->Object(), "Value");
        entry.veryHighRatingColor = GREEN;
        entry.highRatingColor = BLUE;
        entry.midRatingColor = GREY;
        entry.lowRatingColor = RED;
        return entry;
    }
    // Lists direct children only, from first to last; parts nested deeper are left out.
    static std::vector<std::string> Order(const SceneObject& object) {
        std::vector<std::string> names;
        for (const SceneObject* child : object.Children()) names.push_back(child->Name());
        return names;
    }

    // The template is a child of the canvas and not of the panel, so the panel's child count is
    // the number of entries it has made, and zero after a reset.
    MatchSummaryPlayerEntriesPanel& EventsPanel() {
        SceneObject& object = Part(canvas, "Events");
        auto& panel = *object.AddComponent<MatchSummaryPlayerEntriesPanel>();
        object.AddComponent<engine::VerticalStack>();
        SceneObject& templateObject = Part(canvas, "EntryTemplate");
        auto& entry = *templateObject.AddComponent<MatchSummaryPlayerEntry>();
        entry.homeText = Text(templateObject, "Home");
        entry.awayText = Text(templateObject, "Away");
        entry.scoreText = Text(templateObject, "Score");
        // Score and icon both start hidden in the template, so one that is active in a copy was
        // switched on by the call that filled the entry.
        entry.scoreText->Object().SetActive(false);
        entry.iconImage = Part(templateObject, "Icon").AddComponent<engine::Image>();
        // A sprite unlike the four event sprites, so an entry that never sets its own can be told
        // apart by still showing this one.
        entry.iconImage->SetSpriteName("event-default");
        entry.iconImage->Object().SetActive(false);
        entry.yellowCardIcon = "yellow";
        entry.redCardIcon = "red";
        entry.injuryIcon = "injury";
        entry.swapInIcon = "swap";
        templateObject.SetActive(false);
        panel.matchSummaryPlayerEntryTemplate = entry;
        return panel;
    }

    // As with the events panel, the template hangs on the canvas, so the panel's own child count
    // covers only the kicks.
    MatchSummaryShootoutEntriesPanel& ShootoutPanel() {
        SceneObject& object = Part(canvas, "Shootout");
        auto& panel = *object.AddComponent<MatchSummaryShootoutEntriesPanel>();
        SceneObject& templateObject = Part(canvas, "KickTemplate");
        auto& entry = *templateObject.AddComponent<MatchSummaryShootoutEntry>();
        entry.homeTeamPlayerText = Text(templateObject, "Home");
        entry.awayTeamPlayerText = Text(templateObject, "Away");
        entry.scoreText = Text(templateObject, "Score");
        entry.goalColor = GREEN;
        entry.missColor = RED;
        templateObject.SetActive(false);
        panel.matchSummaryShootoutEntryTemplate = entry;
        return panel;
    }

    TeamStatusContainer& TeamStatus() {
        SceneObject& object = Part(canvas, "Status");
        auto& status = *object.AddComponent<TeamStatusContainer>();
        // Pairs each part with the card kind that feeds it; the injuries part takes the healing
        // card. Pointers are used so that the loop fills the parts inside `status` and not copies
        // of them.
        const std::pair<TeamStatusContainer::BoostPart*, cards::InventoryCardType> parts[] = {
            {&status.energy, cards::InventoryCardType::ENERGY},
            {&status.morale, cards::InventoryCardType::MORALE},
            {&status.injuries, cards::InventoryCardType::HEALING}};
        int n = 0;
        for (const auto& [part, kind] : parts) {
            SceneObject& block = Part(object, "Block" + std::to_string(n++));
            part->valueText = Text(block, "Value");
            part->boostText = Text(block, "BoostLabel");
            part->costText = Text(block, "Cost");
            SceneObject& button = Part(block, "Button");
            button.AddComponent<engine::Image>();
            part->button = button.AddComponent<engine::Button>();
            part->card = &views.Build<cards::BoosterInventoryCard>(kind, shell::references::TemplateType::SMALL);
        }
        status.costColor = GREY;
        // Differs from the normal cost colour, so the cost label's colour alone tells which of the
        // two was chosen.
        status.costColorTooHigh = RED;
        return status;
    }
};

TEST_F(SummaryWidgetsTest, RatingsAreClampedAndColouredAtTheirLimits) {
    MatchSummaryPlayerRatingEntry& entry = RatingEntry();
    // Values on both sides of each limit. The low limit includes its own value, so 4 is red and 5
    // is the first grey; 7 and 9 open the next two bands. 0 and -3 are shown as 1 and 11 as 10,
    // and each takes the colour of the clamped value.
    const struct {
        int rating;
        const char* shown;
        Color color;
    } cases[] = {{0, "1", RED},   {-3, "1", RED},   {4, "4", RED},   {5, "5", GREY},   {6, "6", GREY},
                 {7, "7", BLUE},  {8, "8", BLUE},   {9, "9", GREEN}, {10, "10", GREEN}, {11, "10", GREEN}};
    // One entry takes all the ratings in turn, so each call has to replace the text and colour
    // left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        entry.SetRating(c.rating);
        EXPECT_EQ(entry.ratingText->Text(), c.shown);
        EXPECT_EQ(entry.ratingIcon->GetColor(), c.color);
    }
}

TEST_F(SummaryWidgetsTest, RatingEntriesReadFromTheirSide) {
    using Slot = ::Enum::Services::Player::FormationSlot;
    // The slot's text comes from the same utility the expected strings rely on, so the test does
    // not depend on its wording.
    const std::string striker = shell::text::StringUtilities::TeamFormationSlotToString(Slot::CENTER_FORWARD_CENTER);
    // The home side puts the slot after the name and the away side puts it before. On the bench
    // the brackets go but the colour and size tags stay, empty, so the expected text still holds
    // them.
    const struct {
        bool home;
        Slot slot;
        std::string text;
        std::vector<std::string> order;
        engine::ChildAlignment alignment;
    } cases[] = {
        {true, Slot::CENTER_FORWARD_CENTER, "Smith <color=#FFFFFF><size=32>(" + striker + ")</size></color>",
         {"RatingIcon", "Name", "SubIn", "SubOut"}, engine::ChildAlignment::UPPER_LEFT},
        {true, Slot::BENCH, "Smith <color=#FFFFFF><size=32></size></color>", {"RatingIcon", "Name", "SubIn", "SubOut"},
         engine::ChildAlignment::UPPER_LEFT},
        {false, Slot::CENTER_FORWARD_CENTER, "<color=#FFFFFF><size=32>(" + striker + ")</size></color> Smith",
         {"SubIn", "SubOut", "Name", "RatingIcon"}, engine::ChildAlignment::UPPER_RIGHT},
        {false, Slot::BENCH, "<color=#FFFFFF><size=32></size></color> Smith", {"SubIn", "SubOut", "Name", "RatingIcon"},
         engine::ChildAlignment::UPPER_RIGHT},
    };
    // The same entry goes from home to away, so the away order has to be reached from the home
    // order as well as from the order of creation.
    MatchSummaryPlayerRatingEntry& entry = RatingEntry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Switch the substitution icons on first, so that the checks below show that setting a
        // player hides them again.
        entry.SetSubIn();
        entry.SetSubOut();
        if (c.home) {
            entry.SetHomeTeamPlayer("Smith", c.slot);
        } else {
            entry.SetAwayTeamPlayer("Smith", c.slot);
        }
        EXPECT_EQ(entry.nameText->Text(), c.text);
        EXPECT_EQ(Order(entry.Object()), c.order);
        EXPECT_EQ(entry.layoutGroup->Alignment(), c.alignment);
        EXPECT_FALSE(entry.subInIcon->IsActiveSelf());
        EXPECT_FALSE(entry.subOutIcon->IsActiveSelf());
    }
    // With both icons hidden by the last case, this shows that a sub-in brings up its own icon and
    // leaves the other alone.
    entry.SetSubIn();
    EXPECT_TRUE(entry.subInIcon->IsActiveSelf());
    EXPECT_FALSE(entry.subOutIcon->IsActiveSelf());
}

TEST_F(SummaryWidgetsTest, EventEntriesShowTheirOwnPart) {
    using Event = ::Enum::Services::Match::MatchEvent;
    MatchSummaryPlayerEntriesPanel& panel = EventsPanel();
    panel.AddGoalEntry(true, "Smith", 12, RED, 1, 0);
    panel.AddEventPlayer(false, "Jones", 30, BLUE, Event::HEAVY_INJURY);
    panel.AddEventPlayer(false, "Brown", 31, BLUE, Event::INJURY);
    panel.AddEventPlayer(true, "Black", 40, RED, Event::YELLOW_CARD);
    panel.AddEventPlayer(true, "White", 41, RED, Event::RED_CARD);
    // A goal sent as a plain event has no sprite of its own: the entry shows its icon with the
    // template's `event-default` and no score, unlike the entry made by `AddGoalEntry`.
    panel.AddEventPlayer(true, "Green", 42, RED, Event::GOAL);
    panel.AddSubstitutePlayer(false, "Grey", 60, BLUE);
    ASSERT_EQ(panel.Entries().size(), 7U);
    EXPECT_EQ(panel.Object().ChildCount(), 7U);

    // This reference is read again after `SetColors`, but must not be used once `ResetPanel` has
    // removed the entries.
    const MatchSummaryPlayerEntry& goal = *panel.Entries()[0].Get();
    // The minute follows the name on the home side and comes before it on the away side; the label
    // of the other side is emptied.
    EXPECT_EQ(goal.homeText->Text(), "Smith <color=#ffffff><size=32>12´</size></color>");
    EXPECT_EQ(goal.awayText->Text(), "");
    EXPECT_TRUE(goal.scoreText->Object().IsActiveSelf());
    EXPECT_EQ(goal.scoreText->Text(), "1-0");
    EXPECT_FALSE(goal.iconImage->Object().IsActiveSelf());
    EXPECT_EQ(goal.homeText->GetColor(), RED);

    // Starts at index 1 because entry 0 is the goal, which shows a score and no icon. Both kinds
    // of injury share one sprite.
    const struct {
        std::size_t index;
        const char* sprite;
    } icons[] = {{1, "injury"}, {2, "injury"}, {3, "yellow"}, {4, "red"}, {5, "event-default"}, {6, "swap"}};
    for (const auto& c : icons) {
        SCOPED_TRACE(c.index);
        const MatchSummaryPlayerEntry& entry = *panel.Entries()[c.index].Get();
        EXPECT_TRUE(entry.iconImage->Object().IsActiveSelf());
        EXPECT_EQ(entry.iconImage->SpriteName(), c.sprite);
        EXPECT_FALSE(entry.scoreText->Object().IsActiveSelf());
    }
    const MatchSummaryPlayerEntry& away = *panel.Entries()[1].Get();
    EXPECT_EQ(away.homeText->Text(), "");
    EXPECT_EQ(away.awayText->Text(), "<color=#ffffff><size=32>30´</size></color> Jones");
    EXPECT_FALSE(away.IsHomeTeam);

    // Recolours entries that already exist, each by its side: the home goal goes from red to green
    // and the away injury from blue to grey.
    panel.SetColors(GREEN, GREY);
    EXPECT_EQ(goal.homeText->GetColor(), GREEN);
    EXPECT_EQ(away.awayText->GetColor(), GREY);

    panel.ResetPanel();
    EXPECT_TRUE(panel.Entries().empty());
    // The children must be gone as soon as the reset returns; no frame is run in between.
    EXPECT_EQ(panel.Object().ChildCount(), 0U);
}

TEST_F(SummaryWidgetsTest, CommentSignFollowsItsSide) {
    SceneObject& object = Part(canvas, "Comment");
    auto& comment = *object.AddComponent<MatchSummaryMatchComment>();
    comment.signText = Text(object, "Sign");
    comment.commentText = Text(object, "Text");
    comment.positiveColor = GREEN;
    comment.negativeColor = RED;
    comment.Setup(true, "Good passing");
    EXPECT_EQ(comment.signText->Text(), "+");
    EXPECT_EQ(comment.signText->GetColor(), GREEN);
    EXPECT_EQ(comment.commentText->Text(), "Good passing");
    // The second call reuses the component, so the sign and its colour must both be replaced.
    comment.Setup(false, "Poor finishing");
    EXPECT_EQ(comment.signText->Text(), "-");
    EXPECT_EQ(comment.signText->GetColor(), RED);
}

TEST_F(SummaryWidgetsTest, TeamStatusShowsCostsAndButtonsByWhatIsOwned) {
    using toolkit::basics::StringExtensions;
    using shell::localization::LocalizationManager;
    // What one part should look like. The colour is compared even when the cost label is hidden,
    // so a hidden label is expected to have the normal colour.
    struct Shown {
        bool cost, label, button;
        Color costColor;
    };
    // A part with nothing to restore (energy or morale at 100, healing cost 0) hides its cost and
    // label and turns its button off, whatever is owned. A part in need with no cards shows the
    // cost in the too-high colour and keeps the button off.
    const struct {
        const char* name;
        int energy, morale, energyCards, moraleCards, healingCards, healingCost;
        Shown energyPart, moralePart, injuryPart;
    } cases[] = {
        {"full energy: no cost, no label, button off whatever is owned", 100, 80, 5, 2, 1, 0,
         {false, false, false, GREY}, {true, true, true, GREY}, {false, false, false, GREY}},
        {"no healing cards, heal-all cost 3: too-high colour, label shown, button off", 70, 100, 0, 1, 0, 3,
         {true, true, false, RED}, {false, false, false, GREY}, {true, true, false, RED}},
        {"every card owned and needed", 60, 50, 1, 1, 2, 2, {true, true, true, GREY}, {true, true, true, GREY},
         {true, true, true, GREY}},
    };
    TeamStatusContainer& status = TeamStatus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The energy and morale costs stay at 4 and 5 in all cases. Two morale cards against a
        // cost of 5 still give the normal colour and a live button, so for these two parts owning
        // a card is what counts, not covering the cost. The 55 for preparation has no effect
        // checked here.
        status.Setup(c.energy, c.morale, 55, c.energyCards, c.moraleCards, c.healingCards, 4, 5, c.healingCost);
        const std::pair<const TeamStatusContainer::BoostPart*, const Shown*> parts[] = {
            {&status.energy, &c.energyPart}, {&status.morale, &c.moralePart}, {&status.injuries, &c.injuryPart}};
        for (const auto& [part, shown] : parts) {
            EXPECT_EQ(part->costText->Object().IsActiveSelf(), shown->cost);
            EXPECT_EQ(part->boostText->Object().IsActiveSelf(), shown->label);
            EXPECT_EQ(part->button->IsInteractable(), shown->button);
            EXPECT_EQ(part->costText->GetColor(), shown->costColor);
        }
        EXPECT_EQ(status.energy.card->Amount, c.energyCards);
        EXPECT_EQ(status.injuries.card->Amount, c.healingCards);
        EXPECT_EQ(status.energy.valueText->Text(),
                  LocalizationManager::Term("general/energy") + " <color=#28C07D>" + std::to_string(c.energy) + "%");
        // The healing cost doubles as the figure shown for injuries.
        EXPECT_EQ(status.injuries.valueText->Text(),
                  LocalizationManager::Term("general/injury") + " <color=#FF3A43>" + std::to_string(c.healingCost));
        // The text is compared in each case, including the first, where the cost is 0 and the
        // label is hidden.
        EXPECT_EQ(status.injuries.costText->Text(),
                  StringExtensions::InsertParameters(LocalizationManager::Term("team/boost_all_cost"),
                                                     R"(<sprite name="Healing" color=#FF3A43> )" +
                                                         std::to_string(c.healingCost)));
    }
    // The last case left all three labels shown, so a label hidden now was hidden by this call.
    status.EnableBoosting(false);
    EXPECT_FALSE(status.morale.boostText->Object().IsActiveSelf());
    status.EnableBoosting(true);
    EXPECT_TRUE(status.injuries.boostText->Object().IsActiveSelf());
}

TEST_F(SummaryWidgetsTest, ShootoutKicksTurnIntoGoalsWhenReportedInTime) {
    MatchSummaryShootoutEntriesPanel& panel = ShootoutPanel();
    panel.AddPlayer(true, "h1", "Smith");
    // Stays usable while later kicks are added, but not after `ResetPanel`.
    const MatchSummaryShootoutEntry& first = *panel.Entry("h1");
    EXPECT_EQ(first.homeTeamPlayerText->Text(), "Smith");
    EXPECT_EQ(first.awayTeamPlayerText->Text(), "");
    EXPECT_EQ(first.scoreText->Text(), "-");
    EXPECT_EQ(first.scoreText->GetColor(), RED);
    EXPECT_TRUE(panel.AwaitingResult());

    panel.ReportGoal(true, "h1");
    EXPECT_EQ(first.scoreText->Text(), "1-0");
    EXPECT_EQ(first.homeTeamPlayerText->GetColor(), GREEN);
    EXPECT_FALSE(panel.AwaitingResult());

    // A goal with no kick awaiting its result counts only in the scores.
    panel.ReportGoal(true, "h1");
    EXPECT_EQ(first.scoreText->Text(), "1-0");
    EXPECT_EQ(panel.HomeTeamScore(), 2);

    panel.AddPlayer(false, "a1", "Jones");
    panel.ReportGoal(false, "a1");
    // The entry prints the panel's running totals, so the extra home goal counted above shows up
    // here: 2-1, not 1-1.
    EXPECT_EQ(panel.Entry("a1")->scoreText->Text(), "2-1");
    EXPECT_EQ(panel.Entry("a1")->awayTeamPlayerText->Text(), "Jones");

    // A missed kick stays missed.
    panel.AddPlayer(true, "h2", "Brown");
    // Adding the next kick while `h2` is undecided is what settles it as a miss; no call reports
    // one. From here the kick awaiting its result is `a2`.
    panel.AddPlayer(false, "a2", "Black");
    EXPECT_EQ(panel.Entry("h2")->scoreText->Text(), "-");
    EXPECT_EQ(panel.Entry("h2")->scoreText->GetColor(), RED);

    // Decided duplicates: a kicker added twice and a goal of one not listed.
    log.Clear();
    panel.AddPlayer(true, "h1", "Smith again");
    panel.ReportGoal(true, "nobody");
    // Four kicks are listed: `h1`, `a1`, `h2` and `a2`. The second `h1` neither adds an entry nor
    // changes the name on the first.
    EXPECT_EQ(panel.EntryCount(), 4U);
    EXPECT_EQ(panel.Entry("h1")->homeTeamPlayerText->Text(), "Smith");
    EXPECT_EQ(panel.HomeTeamScore(), 2);
    // Neither ignored call touches the pending kick, so `a2` can still become a goal.
    EXPECT_TRUE(panel.AwaitingResult());
    EXPECT_EQ(log.At(test_kit::logging::LogLevel::WARNING).size(), 2U);

    // Called while `a2` is still pending, so the reset has to clear the waiting state along with
    // the entries and both scores.
    panel.ResetPanel();
    EXPECT_EQ(panel.EntryCount(), 0U);
    EXPECT_EQ(panel.Object().ChildCount(), 0U);
    EXPECT_EQ(panel.HomeTeamScore(), 0);
    EXPECT_EQ(panel.AwayTeamScore(), 0);
    EXPECT_FALSE(panel.AwaitingResult());
}

}  // namespace
}  // namespace game::views::match::summary
