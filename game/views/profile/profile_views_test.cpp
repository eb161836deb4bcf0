// The profile views over the popup screens: the form strip, the history
// rows with their summary tap, the trophy row's effects and pictures, the
// tokens and the season rows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/social/records/social_group_records.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/profile/profile_trophies.h"
#include "game/views/league/league_emblem.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/profile/profile_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/core/time/server_time.h"
#include "network/messages/vkd_account/account.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/trophy_makers.h"
#include "testing/time/civil_time.h"

namespace game::views::profile {
namespace {

using common::logging::LogLevel;
using engine::Color;
using client_data::match::records::RoundMatchDataContainer;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::game::ScriptedImageSource;
using MatchState = ::Enum::Services::Match::MatchState;
using Nationality = ::Enum::Services::Player::Nationality;
using Sided = ::Enum::Services::Player::SidedPlayingPosition;
using SkillType = ::Enum::Services::Player::SkillType;

// Three different colours, so that a mix-up of win, loss and draw shows in the comparisons.
const Color WIN = Color::FromBytes(0, 200, 0);
const Color LOSS = Color::FromBytes(200, 0, 0);
const Color DRAW = Color::FromBytes(100, 100, 100);

// Shared ground for all the tests below: the popup fixture with MATCH_SUMMARY, the popup a history
// row opens, plus the translation references.
class ProfileViewsTest : public shell::popups::PopupViewTest {
public:
    ProfileViewsTest() : PopupViewTest({SceneType::MATCH_SUMMARY}) {
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        // Drops what the set-up itself logged, because a later test compares the complete list of
        // errors.
        log.Clear();
    }
    // The server offset is static and would outlive the test that sets it, shifting the countdowns
    // of whichever test runs next.
    ~ProfileViewsTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }
};

// Covers a strip with more slots than outcomes, and one that held a longer run before.
TEST_F(ProfileViewsTest, TheFormStripColoursTheOutcomesAndEmptiesTheRest) {
    SceneObject& object = root.CreateChild("Form");
    auto& strip = *object.AddComponent<RecentMatchesWidget>();
    strip.winColor = WIN;
    strip.lossColor = LOSS;
    strip.tieColor = DRAW;
    // Unlike the other three colours, so an emptied slot cannot pass for a draw.
    strip.emptyColor = Color::FromBytes(1, 2, 3);
    for (int i = 0; i < 5; ++i) {
        strip.backgrounds.emplace_back(Image(object, "Background" + std::to_string(i)));
        strip.textMeshes.emplace_back(Text(object, "Text" + std::to_string(i)));
    }
    // Four losses first, so that slot 3 holds a colour and a letter which the shorter list below
    // must clear. Slot 4 is empty both times.
    strip.SetMatches({MatchOutcome::LOSS, MatchOutcome::LOSS, MatchOutcome::LOSS, MatchOutcome::LOSS});
    strip.SetMatches({MatchOutcome::WIN, MatchOutcome::TIE, MatchOutcome::LOSS});
    // The expected slots after the second call: three outcomes in the order given, then two
    // emptied ones.
    const std::vector<Color> colors{WIN, DRAW, LOSS, strip.emptyColor, strip.emptyColor};
    const std::vector<std::string> texts{"W", "D", "L", "", ""};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(strip.backgrounds[i]->GetColor(), colors[i]) << i;
        EXPECT_EQ(strip.textMeshes[i]->Text(), texts[i]) << i;
    }
}

// A row with its button on the same object. The members are initialized in the order they are
// declared, so the object has to stay above the row, the button and the labels built on it.
class MatchHistoryObjectTest : public ProfileViewsTest {
public:
    SceneObject& object = root.CreateChild("History");
    MatchHistoryObject& row = *object.AddComponent<MatchHistoryObject>();
    toolkit::buttons::PressReleasableAnimatedButton& button =
        *object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    engine::TextLabel& homeName = Text(object, "HomeName");
    engine::TextLabel& homeChange = Text(object, "HomeChange");
    engine::TextLabel& homeScore = Text(object, "HomeScore");
    engine::Image& homeGraphic = Image(object, "HomeGraphic");
    engine::TextLabel& date = Text(object, "Date");
    engine::TextLabel& awayChange = Text(object, "AwayChange");
    engine::TextLabel& awayScore = Text(object, "AwayScore");
    engine::Image& awayGraphic = Image(object, "AwayGraphic");
    // Noon UTC on a fixed day; the expected date is still computed through local time, so the test
    // does not depend on the machine's zone.
    const platform::time::DateTime start = test_kit::time::Utc(2025, 3, 7, 12, 0);

    // The away name and both emblems are left unwired, so every test here also runs the row with
    // parts missing.
    MatchHistoryObjectTest() {
        row.homeTeamNameText = homeName;
        row.homeChangeText = homeChange;
        row.homeScoreText = homeScore;
        row.homeGraphics = {engine::Handle<engine::Image>(homeGraphic)};
        row.dateText = date;
        row.awayChangeText = awayChange;
        row.awayScoreText = awayScore;
        row.awayGraphics = {engine::Handle<engine::Image>(awayGraphic)};
        row.button = button;
        row.winColor = WIN;
        row.lossColor = LOSS;
        row.drawColor = DRAW;
    }

    // Sets a finished match with fixed names, empty emblems and "viewer" as the viewpoint. Only
    // the goals, the changes, the summary flag and the GUID vary between tests.
    void Set(std::int32_t homeGoals, std::int32_t homeChangeValue, std::int32_t awayGoals,
             std::int32_t awayChangeValue, bool summary = true, const std::string& guid = "m") {
        row.SetMatch("Home FC", {}, homeGoals, homeChangeValue, "Away FC", {}, awayGoals, awayChangeValue, start,
                     false, summary, guid, "viewer");
    }
    // Raises the button's callback directly, without pointer input, and settles before the caller
    // reads the popup stack.
    void Tap() {
        button.buttonCallback.Raise();
        Settle();
    }
};

// Each case sets goals and changes separately, as the row does not derive one from the other:
// goals pick the colours, changes only the signed texts.
TEST_F(MatchHistoryObjectTest, ChangesAreSignedAndScoresColourTheSides) {
    const struct {
        std::int32_t homeGoals, homeChange, awayGoals, awayChange;
        const char *homeChangeText, *awayChangeText;
        Color home, away;
    } cases[] = {
        {2, 3, 1, -3, "+3", "-3", WIN, LOSS},
        {0, -3, 4, 3, "-3", "+3", LOSS, WIN},
        {1, 0, 1, 0, "-", "-", DRAW, DRAW},
    };
    // The same row takes all three cases in turn, so the draw must also replace the win and loss
    // colours left by the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.homeChangeText);
        Set(c.homeGoals, c.homeChange, c.awayGoals, c.awayChange);
        EXPECT_EQ(homeChange.Text(), c.homeChangeText);
        EXPECT_EQ(awayChange.Text(), c.awayChangeText);
        EXPECT_EQ(homeScore.Text(), std::to_string(c.homeGoals));
        EXPECT_EQ(awayScore.Text(), std::to_string(c.awayGoals));
        EXPECT_EQ(homeGraphic.GetColor(), c.home);
        EXPECT_EQ(awayGraphic.GetColor(), c.away);
    }
    EXPECT_EQ(homeName.Text(), "Home FC");
    EXPECT_EQ(date.Text(), shell::formats::DateFormats::MonthDay(start.ToLocalTime()));
}

// A match in STARTED has not reached RECEIVED_RESULT, so the round overload marks it unfinished
// and denies the summary.
TEST_F(MatchHistoryObjectTest, AnUnfinishedRoundMatchShowsNoScoresAndOpensNoSummary) {
    // A finished 3:0 comes first. It leaves scores, win and loss colours, changes and a listener
    // on the row, so the checks below can tell what is kept from what is reset.
    Set(3, 1, 0, -1);
    const RoundMatchDataContainer running("m", MatchState::STARTED, true, start,
                                          test_kit::player_data::Team("home", "Home FC"),
                                          test_kit::player_data::Team("away", "Away FC"), false, nullptr);
    row.SetMatch(running, "viewer");
    EXPECT_EQ(homeScore.Text(), "3") << "left as it was";
    EXPECT_EQ(awayScore.Text(), "0");
    // The earlier row showed "+1" here; the round overload passes zero for the change.
    EXPECT_EQ(homeChange.Text(), "-");
    EXPECT_EQ(homeGraphic.GetColor(), DRAW);
    EXPECT_EQ(awayGraphic.GetColor(), DRAW);
    // The listener of the 3:0 match would open its popup now if the row had not replaced it with
    // an empty one.
    Tap();
    EXPECT_EQ(Stack(), (Texts{"HOME"})) << "the earlier row's summary is gone";
}

// An empty GUID with the summary allowed still gets a listener; the refusal happens inside it, at
// the tap.
TEST_F(MatchHistoryObjectTest, ATapOpensTheSummaryFromTheViewpointUnlessTheGuidIsEmpty) {
    Set(1, 0, 2, 0, true, "");
    Tap();
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
    // The whole error list is compared, so a second error line would fail the test too.
    EXPECT_EQ(log.At(LogLevel::ERROR), (std::vector<std::string>{"Tried to open match summary with GUID null"}));

    // The same row again, now with a GUID: its tap must open the popup for this match.
    Set(1, 0, 2, 0, true, "match-1");
    Tap();
    ASSERT_EQ(Stack(), (Texts{"HOME", "MATCH_SUMMARY"})) << "one listener for a reused row";
    // The popup on top of the stack carries the context the listener built, with the GUID as its
    // ID.
    const auto& context = transitions.Stack().back().dataContext;
    EXPECT_EQ(context->ID(), "match-1");
    std::string viewpoint;
    // TryGet also reports whether the key was there at all, which the comparison of the value
    // below builds on.
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), viewpoint));
    EXPECT_EQ(viewpoint, "viewer");
    EXPECT_TRUE(log.AnyContains("Entering match summary for match between Home FC and Away FC, matchGUID: match-1"));
}

// A trophy row with all its parts wired and a scripted image source, which records each picture
// request instead of the test needing a real picture.
class ProfileTrophyTest : public ProfileViewsTest {
public:
    // Declared ahead of the trophy so that the scripted source is bound before the component
    // exists and is released after the members below it.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, ScriptedImageSource> source{engine.Engine()};
    SceneObject& object = root.CreateChild("Trophy");
    ProfileTrophy& trophy = *object.AddComponent<ProfileTrophy>();
    engine::Image& border = Image(object, "Border");
    engine::Image& icon = Image(object, "Icon");
    engine::TextLabel& name = Text(object, "Name");
    engine::TextLabel& description = Text(object, "Description");
    SceneObject& amountContainer = object.CreateChild("Amount");
    engine::TextLabel& amount = Text(amountContainer, "Text");

    ProfileTrophyTest() {
        trophy.borderImages = {engine::Handle<engine::Image>(border)};
        trophy.iconImage = icon;
        trophy.nameText = name;
        trophy.descriptionText = description;
        trophy.amountContainer = amountContainer;
        trophy.amountText = amount;
    }
};

// 2.5 and 3.5 are the telling cases: rounding halves up would give 3 and 4, rounding to the even
// neighbour gives 2 and 4. The values 2.4 and 2.6 just go to the nearest number.
TEST_F(ProfileTrophyTest, EffectValuesRoundHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {{2.5, "+2"}, {3.5, "+4"}, {2.4, "+2"}, {2.6, "+3"}};
    for (const auto& c : cases) {
        const auto earned = test_kit::player_data::EarnedTrophy("cup", "", "", {{SkillType::SPEED, c.value}});
        // With neither nationality nor position, the line has no flags and no line of positions
        // follows; the text still ends in two line breaks.
        EXPECT_EQ(ProfileTrophy::EffectDescription(earned), "<b>" + std::string(c.shown) + "</b> Speed\n\n")
            << c.value;
    }
}

// Checks the grouping, the order of the groups and the removal of repeated positions in one text.
TEST_F(ProfileTrophyTest, EqualEffectsShareOneLineWithTheirFlagsAndPositions) {
    using test_kit::player_data::TrophyEffect;
    // Three effects are Speed with value 2 and share a line, although Stamina stands between them.
    // GOALKEEPER occurs twice among them and must be listed once.
    const auto earned = test_kit::player_data::EarnedTrophy(
        "cup", "", "",
        {TrophyEffect{SkillType::SPEED, 2, Sided::GOALKEEPER, std::nullopt},
         TrophyEffect{SkillType::STAMINA, 1, std::nullopt, Nationality::SCOTLAND},
         TrophyEffect{SkillType::SPEED, 2, Sided::CENTER_BACK, Nationality::SCOTLAND},
         TrophyEffect{SkillType::SPEED, 2, Sided::GOALKEEPER, Nationality::ENGLAND}});
    const std::string scotland = shell::text::StringUtilities::NationalitySpriteString(Nationality::SCOTLAND);
    const std::string england = shell::text::StringUtilities::NationalitySpriteString(Nationality::ENGLAND);
    // Groups, flags and positions all keep the order of first appearance: Speed before Stamina,
    // Scotland before England, GK before CB. Stamina has no position, so its line is followed by
    // none.
    EXPECT_EQ(ProfileTrophy::EffectDescription(earned),
              "<b>+2</b> Speed " + scotland + " " + england + "\n GK CB\n<b>+1</b> Stamina " + scotland + "\n\n");
    // The row must show the same text the static method returns.
    trophy.SetTrophy(earned, 1);
    EXPECT_EQ(description.Text(), ProfileTrophy::EffectDescription(earned));
}

// The first case has both external values, the other two lack one each. The amounts 2, 1 and 3 lie
// on both sides of the limit for showing the number.
TEST_F(ProfileTrophyTest, AnExternalLookNeedsBothIdAndImageAndTheAmountShowsAboveOne) {
    const struct {
        const char* name;
        std::string externalId, externalImage;
        std::int32_t amount;
        bool external, amountShown;
    } cases[] = {
        {"external look", "ext-1", "ext.png", 2, true, true},
        {"no external id", "", "ext.png", 1, false, false},
        {"no external image", "ext-1", "", 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is reused, so the record is cleared per case; the size check below then means
        // one request for each set-up.
        source->requests.clear();
        trophy.SetTrophy("#101010", "#FFD700", "Cup", "", client_data::asset_links::AssetLinkDataContainer("icons/cup"),
                         c.amount, c.externalId, c.externalImage);
        ASSERT_EQ(source->requests.size(), 1U);
        EXPECT_EQ(source->requests[0].external, c.external);
        // Without an external look the path is that of the trophy's own asset link, even if the
        // other external value is set.
        EXPECT_EQ(source->requests[0].path, c.external ? "ext.png" : "icons/cup");
        EXPECT_EQ(icon.GetColor(), toolkit::color::ColorUtilities::HexToColor("#FFD700"));
        EXPECT_EQ(border.GetColor(), toolkit::color::ColorUtilities::HexToColor("#101010"));
        EXPECT_EQ(name.Text(), "Cup");
        EXPECT_EQ(amountContainer.IsActiveSelf(), c.amountShown);
        // The number is written whether or not its container shows, so the hidden case reads "1".
        EXPECT_EQ(amount.Text(), std::to_string(c.amount));
    }
}

// The tile's rule differs from the row's: it does not ask for an external id. The second half
// shows that a social trophy falls back to its own picture.
TEST_F(ProfileTrophyTest, TheTileTakesTheExternalImageWheneverThereIsOne) {
    SceneObject& tileObject = root.CreateChild("Tile");
    auto& tile = *tileObject.AddComponent<TrophyObject>();
    engine::Image& pattern = Image(tileObject, "Pattern");
    engine::Image& tileIcon = Image(tileObject, "Icon");
    engine::TextLabel& tileName = Text(tileObject, "Name");
    tile.backgroundPatternImage = pattern;
    tile.iconImage = tileIcon;
    tile.nameText = tileName;
    // With and without an id, the same image is given and the same request is expected.
    for (const std::string externalId : {"ext-1", ""}) {
        SCOPED_TRACE(externalId);
        source->requests.clear();
        tile.SetTrophy(test_kit::player_data::EarnedTrophy("cup", externalId, "ext.png"));
        ASSERT_EQ(source->requests.size(), 1U);
        EXPECT_TRUE(source->requests[0].external) << "the image alone decides";
        EXPECT_EQ(source->requests[0].path, "ext.png");
    }
    // A social trophy here has just a label, a colour and its own image, so there is nothing
    // external to request.
    client_data::social::records::SocialLeagueTrophyDataContainer social;
    social.Label = "Group cup";
    social.TrophyColorHex = "#FFD700";
    social.Image = client_data::asset_links::AssetLinkDataContainer("icons/group");
    source->requests.clear();
    tile.SetTrophy(social);
    ASSERT_EQ(source->requests.size(), 1U);
    EXPECT_FALSE(source->requests[0].external);
    EXPECT_EQ(source->requests[0].path, "icons/group");
    EXPECT_EQ(tileName.Text(), "Group cup");
    // The tile colours the name as well as the icon with the trophy's colour.
    EXPECT_EQ(tileName.GetColor(), toolkit::color::ColorUtilities::HexToColor("#FFD700"));
    EXPECT_EQ(tileIcon.GetColor(), toolkit::color::ColorUtilities::HexToColor("#FFD700"));
}

// The call goes through the base class, as a reward screen would make it, and reaches SetTrophy
// with an amount of 1. That is not above 1, so the number stays hidden.
TEST_F(ProfileTrophyTest, AsTheRewardTrophyViewItShowsOneTrophyWithoutAmount) {
    manager_level::RewardTrophyView& reward = trophy;
    reward.SetupTrophy(test_kit::player_data::EarnedTrophy("cup", "ext-1", "ext.png"));
    EXPECT_FALSE(amountContainer.IsActiveSelf());
    ASSERT_EQ(source->requests.size(), 1U);
    // Id and image are both set, so the reward takes the external look as well.
    EXPECT_EQ(source->requests[0].path, "ext.png");
}

// The emblem, the progress radial and the form strip are not wired here; the remaining parts must
// be filled all the same.
TEST_F(ProfileViewsTest, TheProfileButtonShowsExternalItemsOnlyWithAnAccountPlatformIdentifier) {
    SceneObject& object = root.CreateChild("Profile");
    auto& button = *object.AddComponent<ProfileButtonWidget>();
    engine::TextLabel& name = Text(object, "Name");
    engine::TextLabel& average = Text(object, "Average");
    engine::TextLabel& trophies = Text(object, "Trophies");
    SceneObject& items = object.CreateChild("Items");
    engine::TextLabel& itemCount = Text(items, "Count");
    button.teamNameText = name;
    button.teamAverageText = average;
    button.trophiesText = trophies;
    button.externalItemsRoot = items;
    button.externalItemsText = itemCount;
    // 6347 points at 100 per level make an achieved skill of 63, with the remainder left out of
    // the text.
    const client_data::player::containers::AverageSkillDataContainer skill(6347, 100);
    // A real identifier, an empty one and none at all. Only the first may show the items, and
    // since it runs first, the second has to hide them again.
    for (const auto& identifier : {std::optional<std::string>("oauth-1"), std::optional<std::string>(""),
                                   std::optional<std::string>()}) {
        button.Refresh({}, "Lions", skill, {MatchOutcome::WIN}, 3, 7, identifier);
        EXPECT_EQ(items.IsActiveSelf(), identifier.has_value() && !identifier->empty());
        EXPECT_EQ(name.Text(), "Lions");
        EXPECT_EQ(average.Text(), "63");
        EXPECT_EQ(trophies.Text(), "3");
        // The count is expected in all three rounds, including those in which its root is
        // inactive.
        EXPECT_EQ(itemCount.Text(), "7");
    }
}

// Runs from two tokens down to none, so each case must also undo what the one before it showed.
TEST_F(ProfileViewsTest, OneTokenHidesTheAmountAndTheKindNamesThem) {
    namespace A = ::Message::Services::VKDAccount;
    SceneObject& object = root.CreateChild("Tokens");
    auto& tokens = *object.AddComponent<ProfileTokens>();
    engine::TextLabel& header = Text(object, "Header");
    engine::TextLabel& description = Text(object, "Description");
    SceneObject& amountRoot = object.CreateChild("Amount");
    engine::TextLabel& amount = Text(amountRoot, "Text");
    tokens.headerText = header;
    tokens.descriptionText = description;
    tokens.amountRoot = amountRoot;
    tokens.amountText = amount;
    // Both descriptions are filled with different texts, so the test notices if the view reads
    // Description1 instead of Description2.
    const auto token = [] {
        auto item = std::make_shared<A::ExternalItemResponse>();
        item->ItemType = std::make_shared<A::ExternalItemType>();
        item->ItemType->Title = "Golden token";
        item->ItemType->Description1 = "First";
        item->ItemType->Description2 = "Second";
        return item;
    };
    // The last two cases both have no tokens: one passes an empty list, the other a null pointer,
    // and they must look the same.
    const struct {
        std::size_t count;
        bool listed;
        bool amountShown;
        const char *header, *description;
    } cases[] = {
        {2, true, true, "Golden token", "Second"},
        {1, true, false, "Golden token", "Second"},
        {0, true, false, "", ""},
        {0, false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ProfileTokens::Tokens list;
        // Left null when not listed; the loop below then runs zero times and never touches it.
        if (c.listed) list = std::make_shared<ProfileTokens::Tokens::element_type>();
        for (std::size_t i = 0; i < c.count; ++i) list->push_back(token());
        tokens.Setup(list);
        EXPECT_EQ(amountRoot.IsActiveSelf(), c.amountShown);
        EXPECT_EQ(amount.Text(), std::to_string(c.count));
        EXPECT_EQ(header.Text(), c.header);
        EXPECT_EQ(description.Text(), c.description);
    }
}

// The league name, the points and the background are not wired, so the check rests on position,
// wins and the season label.
TEST_F(ProfileViewsTest, ASeasonRowShowsADashBelowTheFirstPlaceAndTheSeasonNumber) {
    SceneObject& object = root.CreateChild("Season");
    auto& season = *object.AddComponent<SeasonHistoryObject>();
    auto& label = *object.AddComponent<facilities::LocalizedLabel>();
    label.label = Text(object, "Label");
    // Any term with a known translation serves here; this one reads "W", which makes the expected
    // label "W 12".
    label.term = "short/match_win";
    engine::TextLabel& position = Text(object, "Position");
    engine::TextLabel& wins = Text(object, "Wins");
    season.seasonLocalize = label;
    season.positionText = position;
    season.winText = wins;
    // 3 is shown as it is, while 0 lies below the first place and becomes a dash on the same row.
    for (const std::int64_t placement : {3, 0}) {
        client_data::league::LeagueSeasonCounts counts;
        counts.Placement = placement;
        counts.LeagueWins = 7;
        counts.LeagueSeasonNumber = 12;
        season.SetSeason(client_data::league::LeagueSeasonSummaryDataContainer("l", nullptr, false, counts));
        EXPECT_EQ(position.Text(), placement < 1 ? "-" : "3");
        EXPECT_EQ(wins.Text(), "7");
        // Checked on both rounds: the second must read "W 12" again, not carry the number twice.
        EXPECT_EQ(label.label->Text(), "W 12");
    }
}

// The end is given on the device clock while the timer counts on the server's, so the text is
// right only if the end is converted.
TEST_F(ProfileViewsTest, TheSeasonInProgressCountsToItsEndOnTheServerClock) {
    // 5000 seconds are 1 h 23 min 20 s. An unconverted end would leave 26:05:09 less 1:23:20,
    // which is 24:41:49, so the hours would read 0 instead of 2.
    ServerTime::SetServerOffset(TimeSpan::FromSeconds(5000));
    SceneObject& object = root.CreateChild("InProgress");
    auto& season = *object.AddComponent<SeasonHistoryObjectInProgress>();
    auto& timer = *object.AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = Text(object, "Timer");
    engine::TextLabel& position = Text(object, "Position");
    season.timer = timer;
    season.positionText = position;
    // Kept on the device clock, as the league records keep it.
    const auto end = platform::time::DateTime::UtcNow() + TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5) +
                     TimeSpan::FromSeconds(9);
    // The text is checked straight after this call, so starting the timer must already have
    // written it. The 5 minutes and 9 seconds of slack keep it at 1 day and 2 hours while the test
    // runs.
    season.SetSeason(client_data::league::LeagueDataContainer(), 4, end);
    EXPECT_EQ(position.Text(), "4");
    // Counted on the device clock it would read a day and no hours.
    EXPECT_EQ(timer.TextElement->Text(), "01d 02h");
}

}  // namespace
}  // namespace game::views::profile
