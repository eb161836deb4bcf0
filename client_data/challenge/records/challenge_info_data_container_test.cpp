/*
 * Checks how challenge records are built from a translation map, a challenge document and a
 * leaderboard document. Small builder functions make a fresh challenge, tracker or document on
 * each call, and the tests change one part of it before handing it to the code under test.
 * Expected texts run the whole path: entries and configuration become dynamic values, and these
 * fill the placeholders of the German sample texts. The fixture sets the process-wide current
 * language before each of its tests and clears it afterwards. The choice of the hottest entry is
 * tested apart from the fixture, as it needs only rows and a flag.
 */
#include "client_data/challenge/records/challenge_info_data_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "platform/errors/errors.h"
#include "testing/config/translation_samples.h"
#include "testing/player_data/player_config.h"
#include "testing/records/leaderboard_makers.h"

namespace client_data::challenge::records {
namespace {

using Language = ::Enum::Shared::TranslationLanguage;
using Outcome = ::Enum::Services::Match::MatchOutcome;
using TrackerState = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using Limits = ChallengeInfoDataContainer::MatchmakingRangeLimitsType;
using rewards::ChallengeRewardData;
using rewards::ChallengeRewardType;
using translation::TranslationSettings;
using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;
using test_kit::player_data::Link;
namespace kit = test_kit::records;

// Builds the least a challenge needs to be described: an id, a display section with title and
// short description links, and a rewards section with nothing set. It is a template because blitz,
// cup and onboarding challenges are separate types that share these members. Activation stays
// unset, which the tests use for a challenge without a duration.
template <class C>
std::shared_ptr<C> Described(const std::string& id) {
    auto challenge = std::make_shared<C>();
    challenge->Identifier = id;
    challenge->Display = std::make_shared<::Config::ChallengeDisplayValues>();
    challenge->Display->Title = Link("title");
    challenge->Display->ShortDescription = Link("short");
    challenge->Rewards = std::make_shared<::Config::ChallengeRewards>();
    return challenge;
}

// The duration goes in as minutes, and the hour values in the tests follow from it. The id is a
// parameter because a record compares it with the ids in the challenge document, so "social" or
// "onboarding" changes the result while the type stays a blitz.
std::shared_ptr<::Config::BlitzChallenge> Blitz(std::int32_t minutes,
                                                const std::string& id = "blitz") {
    auto blitz = Described<::Config::BlitzChallenge>(id);
    blitz->Activation = std::make_shared<::Config::ChallengeActivationData>();
    blitz->Activation->ActiveDurationMinutes = minutes;
    return blitz;
}

// The maximum age of changelog entries is the source of "hot_team_duration_hours". With the 150
// minutes used by most tests the value is 150 / 60 = 2, the remainder dropped.
std::shared_ptr<::Config::LeaderboardConfig> LeaderboardDocument(std::uint32_t maxAgeMinutes) {
    auto document = std::make_shared<::Config::LeaderboardConfig>();
    document->Changelog = std::make_shared<::Config::ChangelogValues>();
    document->Changelog->MaxLogEntryAgeMinutes = maxAgeMinutes;
    return document;
}

// Copies the values into plain pairs, so that a comparison covers the order as well as the
// content. The copies own their strings and stay valid after the source is gone. A key has to be
// present, since it is dereferenced, while an absent value is kept as nullopt and stays distinct
// from an empty text.
Pairs PairsOf(const DynamicValues& values) {
    Pairs pairs;
    for (const auto& value : *values) pairs.emplace_back(*value->Key, value->Value);
    return pairs;
}

// Sets the placement on the row the pointer refers to, not on a copy, and hands the same pointer
// back so that the call can wrap a row builder.
kit::LeaderboardRow Placed(kit::LeaderboardRow row, std::int32_t placement) {
    row->AssignPlacement(placement);
    return row;
}

// Holds the sample texts and the builders for the documents and the tracker. A new fixture object
// is made for each test, so a test cannot see another's changes to its members; the current
// language is the exception, being static state.
class ChallengeInfoTest : public ::testing::Test {
protected:
    // The sample texts exist in German only, so the expected texts depend on this setting.
    void SetUp() override { TranslationSettings::SetCurrentLanguage(Language::GERMAN); }
    // Resets the language so that tests running later in the same process do not inherit German.
    void TearDown() override { TranslationSettings::SetCurrentLanguage(Language::NONE); }

    // The challenge document: the social league's and onboarding challenge's
    // ids, and the four hot-team lines.
    static std::shared_ptr<::Config::ChallengeConfig> Document() {
        // A new document for every call lets a test remove a link, as the hot-team test does,
        // without touching the document of any other case.
        auto document = std::make_shared<::Config::ChallengeConfig>();
        document->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
        // Only the id is filled in, because the tests use the social league challenge merely to be
        // matched by id.
        document->SocialLeagueChallenge->Identifier = "social";
        document->OnboardingChallenge = Described<::Config::OnboardingChallenge>("onboarding");
        document->HotTeamText = std::make_shared<::Config::HotTeamTextValues>();
        document->HotTeamText->FinishedChallenge = Link("hot.finished");
        document->HotTeamText->OnboardingChallenge = Link("hot.onboarding");
        document->HotTeamText->ActiveChallenge = Link("hot.active");
        document->HotTeamText->NoLeaderChallenge = Link("hot.noleader");
        return document;
    }
    // The default argument is evaluated at each call, so callers that pass nothing each get their
    // own document. The 150 minutes give the "2h" in the expected hot-team lines.
    ChallengeInfoDataContainer::ConfigTriple Configs(
        std::shared_ptr<::Config::ChallengeConfig> document = Document()) const {
        return ChallengeInfoDataContainer::ConfigTriple(
            texts, std::shared_ptr<const ::Config::ChallengeConfig>(std::move(document)),
            std::shared_ptr<const ::Config::LeaderboardConfig>(LeaderboardDocument(150)));
    }
    static ChallengeInfoDataContainer::Tracker Tracker(TrackerState state) {
        auto tracker =
            std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
        tracker->Identifier = "tracker-1";
        tracker->State = state;
        // A fixed time makes two trackers built separately carry equal cleanup times. The blitz
        // test relies on this when it compares the record's end time with that of a second
        // tracker.
        tracker->CleanupTime = platform::time::DateTime::FromCivil(
            2024, 5, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
        return tracker;
    }

    // The title has a placeholder of its own. It therefore shows whether a text was filled: the
    // dynamic value "challenge_title" keeps "{duration_hours}" as it stands, while the title of a
    // finished record reads "Blitz 1h".
    const TranslationMap texts = test_kit::config::TranslationMap({
        {"title", Language::GERMAN, "Blitz {duration_hours}h"},
        {"short", Language::GERMAN, "{your_team_name}: {your_team_placement}"},
        {"hot.finished", Language::GERMAN, "Sieger {hot_team_name}"},
        {"hot.onboarding", Language::GERMAN, "Du bist {your_team_placement}."},
        {"hot.active", Language::GERMAN,
         "{hot_team_name} {hot_team_wins} in {hot_team_duration_hours}h"},
        {"hot.noleader", Language::GERMAN, "Niemand"},
    });
};

// Compares the full list for two opposite inputs, one with everything present and one with nearly
// everything absent. Absent input still yields ten pairs, so the placeholders keep their positions
// whatever the challenge lacks.
TEST_F(ChallengeInfoTest, TheTenDynamicValuesInOrder) {
    const ChallengeRewardData coins{ChallengeRewardType::COINS, 500, {}};
    const ChallengeRewardData cards{ChallengeRewardType::CARDS, 3, {}};
    const ChallengeRewardData custom{ChallengeRewardType::CUSTOM, 2, {}};
    // Only the first WIN group counts: the LOSS group before it is skipped and the later group of
    // 9 is ignored, so the expected wins are 4, neither 9 nor 13.
    const auto hot = kit::RowWithChangelog(
        "hot", "Hot Team", 90, {{Outcome::LOSS, 2}, {Outcome::WIN, 4}, {Outcome::WIN, 9}});
    const auto mine = Placed(kit::Row("me", "My Team", 30), 7);
    struct Case {
        const char* name;
        ChallengeInfoDataContainer::Challenge challenge;
        std::vector<ChallengeRewardData> rewards;
        kit::LeaderboardRow myEntry;
        kit::LeaderboardRow hotEntry;
        Pairs expected;
    };
    // In the first case 90 minutes are 1.5 hours and round to "2". In the second, the missing
    // activation gives "0" for both durations, and a custom reward has no text, so even the first
    // reward is nullopt. Missing entries give empty names, "0" wins and "0" placement. The
    // hot-team hours remain "2", because they come from the leaderboard document and not from an
    // entry.
    const std::vector<Case> cases = {
        {"a blitz with two rewards and both entries",
         Blitz(90),
         {coins, cards},
         mine,
         hot,
         {{"duration_minutes", "90"},
          {"duration_hours", "2"},
          {"challenge_title", "Blitz {duration_hours}h"},
          {"top_reward", R"(<b><sprite name="Coin"> 500</b>)"},
          {"second_reward", R"(<b><sprite name="Card fan"> 3</b>)"},
          {"hot_team_name", "Hot Team"},
          {"hot_team_wins", "4"},
          {"hot_team_duration_hours", "2"},
          {"your_team_name", "My Team"},
          {"your_team_placement", "7"}}},
        {"no activation, one custom reward, no entries",
         Described<::Config::OnboardingChallenge>("onboarding"),
         {custom},
         nullptr,
         nullptr,
         {{"duration_minutes", "0"},
          {"duration_hours", "0"},
          {"challenge_title", "Blitz {duration_hours}h"},
          {"top_reward", std::nullopt},
          {"second_reward", std::nullopt},
          {"hot_team_name", ""},
          {"hot_team_wins", "0"},
          {"hot_team_duration_hours", "2"},
          {"your_team_name", ""},
          {"your_team_placement", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            PairsOf(ChallengeInfoDataContainer::GetDynamicValues(
                texts, LeaderboardDocument(150), c.challenge, c.rewards, c.myEntry, c.hotEntry)),
            c.expected);
    }
}

TEST_F(ChallengeInfoTest, SingleDynamicValues) {
    // Looks up one value by key, with the user's own entry always null and the changelog window at
    // 150 minutes unless a check gives another.
    const auto valueOf = [&](const ChallengeInfoDataContainer::Challenge& challenge,
                             const std::vector<ChallengeRewardData>& rewards,
                             const kit::LeaderboardRow& hot, const std::string& key,
                             std::uint32_t maxAge = 150) {
        for (const auto& pair : PairsOf(ChallengeInfoDataContainer::GetDynamicValues(
                 texts, LeaderboardDocument(maxAge), challenge, rewards, nullptr, hot))) {
            if (pair.first == key)
                return pair.second;
        }
        // A key that is not in the list must not look like a key without a value. Returning
        // nullopt here would let the "second_reward" check below pass even if the key were gone.
        return std::optional<std::string>("missing");
    };
    // Half hours round to the even hour.
    for (const auto& [minutes, hours] :
         std::vector<std::pair<std::int32_t, std::string>>{{29, "0"},
                                                           {30, "0"},
                                                           {31, "1"},
                                                           {89, "1"},
                                                           {90, "2"},
                                                           {91, "2"},
                                                           {149, "2"},
                                                           {150, "2"},
                                                           {151, "3"},
                                                           {210, "4"}}) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(valueOf(Blitz(minutes), {}, nullptr, "duration_hours"), hours);
    }
    auto withoutWindows = Blitz(60);
    withoutWindows->Activation = nullptr;
    EXPECT_EQ(valueOf(withoutWindows, {}, nullptr, "duration_minutes"), "0");
    // The changelog window drops its remainder.
    EXPECT_EQ(valueOf(Blitz(60), {}, nullptr, "hot_team_duration_hours", 119), "1");
    // 119 and 120 minutes sit on either side of a full hour. Here 119 / 60 gives 1, whereas the
    // rounding used for "duration_hours" would give 2, so the two conversions cannot share one
    // helper.
    EXPECT_EQ(valueOf(Blitz(60), {}, nullptr, "hot_team_duration_hours", 120), "2");
    // One reward: no second value.
    EXPECT_EQ(valueOf(Blitz(60), {{ChallengeRewardType::COINS, 5, {}}}, nullptr, "second_reward"),
              std::nullopt);
    // Wins without a changelog, or without a WIN group.
    EXPECT_EQ(valueOf(Blitz(60), {}, kit::Row("hot", "Hot", 1), "hot_team_wins"), "0");
    // A changelog that has entries but no WIN group gives the same "0" as a missing changelog; the
    // 3 ties do not count as wins.
    EXPECT_EQ(valueOf(Blitz(60), {}, kit::RowWithChangelog("hot", "Hot", 1, {{Outcome::TIE, 3}}),
                      "hot_team_wins"),
              "0");
}

TEST_F(ChallengeInfoTest, AChallengeWithoutDisplayOrTitleCannotBeDescribed) {
    auto noDisplay = Blitz(60);
    noDisplay->Display = nullptr;
    auto noTitle = Blitz(60);
    // The display section stays in place and loses only its title link, so this case gets past the
    // check on the section itself and reaches the one on the title.
    noTitle->Display->Title = nullptr;
    for (const auto& challenge : {noDisplay, noTitle}) {
        EXPECT_THROW(ChallengeInfoDataContainer::GetDynamicValues(texts, nullptr, challenge, {},
                                                                  nullptr, nullptr),
                     platform::errors::ArgumentNullError);
    }
}

// The cases fix an order of precedence. A finished tracker comes first, then the onboarding
// challenge if the user has an entry, then a hottest entry, and last the line for no leader.
// Planned, cup and cleanup states give an empty line even when both entries are present.
TEST_F(ChallengeInfoTest, TheHotTeamLineFollowsTheTrackerState) {
    const auto hot = kit::RowWithChangelog("hot", "Hot Team", 90, {{Outcome::WIN, 4}});
    const auto mine = Placed(kit::Row("me", "My Team", 30), 3);
    auto withoutFinishedLink = Document();
    withoutFinishedLink->HotTeamText->FinishedChallenge = nullptr;
    struct Case {
        const char* name;
        TrackerState state;
        std::string challengeId;
        kit::LeaderboardRow hottest;
        kit::LeaderboardRow myEntry;
        std::string expected;
        // The default lets each row leave the document out; only the last case names its own, in
        // which the link for finished challenges is null.
        std::shared_ptr<::Config::ChallengeConfig> document = Document();
    };
    // The onboarding cases are still built as blitz challenges, so it is the id alone that selects
    // their line. Without an own entry the onboarding line could not name a placement, and the
    // text falls through to the active one. A link that is absent gives an empty text and no
    // error.
    const std::vector<Case> cases = {
        {"finished", TrackerState::FINISHED, "blitz", hot, mine, "Sieger Hot Team"},
        {"the onboarding challenge with my entry", TrackerState::JOINABLE, "onboarding", hot, mine,
         "Du bist 3."},
        {"the onboarding challenge without my entry", TrackerState::JOINABLE, "onboarding", hot,
         nullptr, "Hot Team 4 in 2h"},
        {"a hottest entry", TrackerState::JOINABLE, "blitz", hot, mine, "Hot Team 4 in 2h"},
        {"no leader", TrackerState::JOINABLE, "blitz", nullptr, mine, "Niemand"},
        {"planned", TrackerState::PLANNED, "blitz", hot, mine, ""},
        {"cup in progress", TrackerState::CUP_IN_PROGRESS, "blitz", hot, mine, ""},
        {"cleanup", TrackerState::CLEANUP, "blitz", hot, mine, ""},
        {"an absent link", TrackerState::FINISHED, "blitz", hot, mine, "", withoutFinishedLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leader name passed here is "Leader", yet the finished line reads "Sieger Hot Team":
        // the line takes its name from the hottest entry, not from the leader fields.
        const ChallengeInfoDataContainer record(Configs(c.document), Tracker(c.state),
                                                Blitz(60, c.challengeId), {}, {}, "Leader", 120, 40,
                                                c.hottest, c.myEntry);
        EXPECT_EQ(record.HotTeamText(), c.expected);
    }
}

// Follows each input of a blitz record to the member it ends in, first with most inputs set and
// then with them absent.
TEST_F(ChallengeInfoTest, ABlitzRecord) {
    const ChallengeRewardData custom{ChallengeRewardType::CUSTOM, 2, {}};
    auto blitz = Blitz(60);
    blitz->RequireConnectedExternalId = true;
    // The daily progress flag belongs to the challenge's own rewards section. The reward list
    // given to the constructor is separate and supplies only the top placement reward.
    blitz->Rewards->DailyChallengeProgress = true;
    const auto mine = Placed(kit::Row("me", "My Team", 30), 3);
    const ChallengeInfoDataContainer record(Configs(), Tracker(TrackerState::FINISHED), blitz,
                                            {custom}, {}, "Leader", 120, 40, nullptr, mine);
    EXPECT_EQ(record.ChallengeId(), "blitz");
    EXPECT_EQ(record.TrackerId(), "tracker-1");
    EXPECT_EQ(record.EndTime(), Tracker(TrackerState::FINISHED)->CleanupTime);
    EXPECT_TRUE(record.HasEnded());
    // The user counts as active because an own entry was passed; the second record below passes
    // null and is inactive.
    EXPECT_TRUE(record.UserActive());
    EXPECT_EQ(record.LeaderTeamName(), "Leader");
    EXPECT_EQ(record.LeaderPoints(), 120);
    EXPECT_EQ(record.PlayerAmount(), 40);
    EXPECT_EQ(record.MaxPlayerAmount(), 0);
    EXPECT_EQ(record.EntryFee(), 0);
    // A custom reward has no display text among the dynamic values, but the record still keeps it
    // as the top reward.
    EXPECT_EQ(record.TopPlacementReward(), custom);
    EXPECT_TRUE(record.DailyChallengeProgress());
    EXPECT_TRUE(record.IsExternal());
    EXPECT_FALSE(record.IsSocialChallenge());
    EXPECT_EQ(record.ChallengeType(), ::Enum::Services::Match::ChallengeType::BLITZ);
    EXPECT_EQ(record.MatchmakingSkillRange(), nullptr);
    EXPECT_EQ(record.MatchmakingRangeLimits(), Limits::HAS_NO_LIMITS);
    ASSERT_TRUE(record.Display());
    // 60 minutes make "1", and the own entry supplies the name and the placement 3 for the short
    // description. Display texts are filled when the record is made, unlike the raw title in the
    // dynamic values.
    EXPECT_EQ(record.Display()->Title(), "Blitz 1h");
    EXPECT_EQ(record.Display()->ShortDescription(), "My Team: 3");

    // With an empty reward list the top reward is a default value, so callers can read it without
    // a check. The id "social" equals the social league id in the document, and this match alone
    // makes the record a social challenge.
    const ChallengeInfoDataContainer unrewarded(Configs(), Tracker(TrackerState::JOINABLE),
                                                Blitz(60, "social"), {}, {}, std::nullopt, 0, 0,
                                                nullptr, nullptr);
    EXPECT_EQ(unrewarded.TopPlacementReward(), ChallengeRewardData{});
    EXPECT_FALSE(unrewarded.UserActive());
    EXPECT_FALSE(unrewarded.HasEnded());
    EXPECT_TRUE(unrewarded.IsSocialChallenge());
}

TEST_F(ChallengeInfoTest, ACupRecord) {
    auto cup = Described<::Config::CupChallenge>("social");
    cup->Activation = std::make_shared<::Config::ChallengeActivationData>();
    cup->Activation->ActiveDurationMinutes = 180;
    cup->Rounds = 3;
    cup->ParticipationCostCoins = 250;
    cup->Display->ShortDescription = Link("cup.short");
    // The cup has its own texts because its short description prints exactly the four values that
    // depend on entries, with brackets and bars to make empty ones visible.
    const TranslationMap cupTexts = test_kit::config::TranslationMap({
        {"title", Language::GERMAN, "Cup {duration_hours}h"},
        {"cup.short", Language::GERMAN,
         "[{hot_team_name}|{hot_team_wins}|{your_team_name}|{your_team_placement}]"},
    });
    const auto end = platform::time::DateTime::FromCivil(2024, 6, 1, 8, 0, 0, 0,
                                                         platform::time::DateTimeKind::Utc);
    // Builds the same cup with a different skill range each time. Without bounds the range pointer
    // stays null, which is a separate case from a range whose two bounds are both negative.
    const auto make = [&](std::optional<std::pair<std::int32_t, std::int32_t>> bounds) {
        std::shared_ptr<::Message::Shared::RangeInt> range;
        if (bounds) {
            range = std::make_shared<::Message::Shared::RangeInt>();
            range->Min = bounds->first;
            range->Max = bounds->second;
        }
        return ChallengeInfoDataContainer(
            ChallengeInfoDataContainer::ConfigTriple(
                cupTexts, std::shared_ptr<const ::Config::ChallengeConfig>(Document()),
                std::shared_ptr<const ::Config::LeaderboardConfig>(LeaderboardDocument(150))),
            "cup-tracker", cup, range, {{ChallengeRewardType::COINS, 900, {}}}, {}, "Holder", 5,
            true, end, true);
    };
    const ChallengeInfoDataContainer record = make(std::pair(800, -1));
    EXPECT_EQ(record.ChallengeType(), ::Enum::Services::Match::ChallengeType::CUP);
    EXPECT_EQ(record.TrackerId(), "cup-tracker");
    EXPECT_EQ(record.HotTeamText(), "");
    // A cup record takes no leader points, so the member keeps its initial 0 although a leader
    // team is named.
    EXPECT_EQ(record.LeaderPoints(), 0);
    EXPECT_EQ(record.LeaderTeamName(), "Holder");
    EXPECT_EQ(record.PlayerAmount(), 5);
    // Three rounds give 8 places, which is 2 to the power of 3; the 5 current players do not
    // affect it.
    EXPECT_EQ(record.MaxPlayerAmount(), 8);
    EXPECT_EQ(record.EntryFee(), 250);
    EXPECT_EQ(record.EndTime(), end);
    EXPECT_TRUE(record.HasEnded());
    EXPECT_TRUE(record.UserActive());
    EXPECT_TRUE(record.IsSocialChallenge());
    EXPECT_EQ(record.TopPlacementReward().Value, 900);
    ASSERT_TRUE(record.Display());
    EXPECT_EQ(record.Display()->Title(), "Cup 3h");
    // Cups are described without entries, so both names are empty and both numbers are "0", giving
    // "[|0||0]".
    EXPECT_EQ(record.Display()->ShortDescription(), "[|0||0]");

    struct Case {
        std::optional<std::pair<std::int32_t, std::int32_t>> bounds;
        Limits expected;
    };
    // Zero is a real bound and only a negative number means none: (0, -1) has a lower limit, (-1,
    // 0) an upper one and (0, 0) both. An absent range and (-1, -1) give the same answer.
    for (const Case& c : std::vector<Case>{
             {std::nullopt, Limits::HAS_NO_LIMITS},
             {std::pair(-1, -1), Limits::HAS_NO_LIMITS},
             {std::pair(-1, 900), Limits::HAS_UPPER_LIMIT_ONLY},
             {std::pair(-1, 0), Limits::HAS_UPPER_LIMIT_ONLY},
             {std::pair(800, -1), Limits::HAS_LOWER_LIMIT_ONLY},
             {std::pair(0, -1), Limits::HAS_LOWER_LIMIT_ONLY},
             {std::pair(0, 0), Limits::HAS_BOTH_LIMITS},
             {std::pair(800, 900), Limits::HAS_BOTH_LIMITS},
         }) {
        SCOPED_TRACE(c.bounds
                         ? std::to_string(c.bounds->first) + "," + std::to_string(c.bounds->second)
                         : "absent");
        EXPECT_EQ(make(c.bounds).MatchmakingRangeLimits(), c.expected);
    }
}

// Rows are given in placement order, and every row has 0 points, so nothing but the wins and the
// position can decide the outcome.
TEST(HottestEntryTest, TheMostWinsOfTheFirstWinGroup) {
    // An absent count makes a row without a changelog, while a count of 0 makes one with an empty
    // WIN group. The 9 losses placed first would win the comparison if outcomes were not told
    // apart.
    const auto row = [](const std::string& id, std::optional<std::uint32_t> wins) {
        if (!wins)
            return kit::Row(id, id, 0);
        return kit::RowWithChangelog(id, id, 0, {{Outcome::LOSS, 9}, {Outcome::WIN, *wins}});
    };
    using Rows = std::vector<ChallengeInfoDataContainer::Entry>;
    struct Case {
        const char* name;
        Rows rows;
        bool finished;
        std::optional<std::string> expected;
    };
    // In the tie, "b" comes before "c" with the same 5 wins and is kept, so a later row must have
    // strictly more. In the case of two WIN groups, "b" counts as 1 and loses to the 2 of "a",
    // though its groups add up to 10. For a finished blitz the first row is taken without looking
    // at wins, even if it has no changelog.
    const std::vector<Case> cases = {
        {"the most wins", {row("a", 2), row("b", 5), row("c", 3)}, false, "b"},
        {"a tie goes to the higher placed", {row("a", 2), row("b", 5), row("c", 5)}, false, "b"},
        {"a finished blitz names its leader", {row("a", 2), row("b", 5)}, true, "a"},
        {"a finished blitz's leader without changelog", {row("a", std::nullopt)}, true, "a"},
        {"only the first WIN group counts",
         {row("a", 2), kit::RowWithChangelog("b", "b", 0, {{Outcome::WIN, 1}, {Outcome::WIN, 9}})},
         false,
         "a"},
        {"no rows", {}, false, std::nullopt},
        {"no wins anywhere", {row("a", 0), row("b", std::nullopt)}, false, std::nullopt},
        {"rows without changelog are passed over",
         {row("a", std::nullopt), row("b", 1)},
         false,
         "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hottest = ChallengeInfoDataContainer::HottestEntry(c.rows, c.finished);
        // No hottest entry is a null pointer, which is turned into nullopt so that one comparison
        // serves both outcomes.
        EXPECT_EQ(hottest ? hottest->Identifier : std::nullopt, c.expected);
    }
}

}  // namespace
}  // namespace client_data::challenge::records
