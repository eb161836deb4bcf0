// The screens' texts over the English terms the client ships: exact texts
// for each operation's cases, the record forms, the store's price through a
// bound product source, a transfer sorting through the reference manager,
// and every term key the operations pass against the English table.

#include "game/shell/text/string_utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/facilities/values/facility_config_value_data_container.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/transfer/containers/transfer_player_details_data_container.h"
#include "client_data/values/vkd_range.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/leaderboard_document.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_store_products.h"
#include "testing/league/league_makers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/shop/shop_records.h"

namespace game::shell::text {
namespace {

using S = StringUtilities;
using client_data::values::VKDRange;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::IsEmpty;
using Position = S::SidedPlayingPosition;
using Slot = S::FormationSlot;
using Formation = S::TeamFormation;
using Outcome = S::MatchOutcome;
using Currency = S::GameCurrencyType;
using Scene = S::SceneType;
using Role = S::Role;
using Sorting = S::TransferSorting;
using Nationality = S::Nationality;
using Effect = S::PlayerStatusEffect;
using ConfigValue = client_data::facilities::FacilityConfigValueDataContainer;
using ChallengeInfo = client_data::challenge::records::ChallengeInfoDataContainer;

// The icon tags that the money and challenge texts start with, written out in full so that a
// changed quote or letter in a tag fails the comparisons below.
const std::string COIN = R"(<sprite name="Coin">)";
const std::string CASH = R"(<sprite name="Cash">)";
const std::string STAR = R"(<sprite name="Star overall">)";

// Turns a bare number into an enumeration value to reach the answer for a value without a listed
// member. The cast checks nothing, so the number must be one that no member uses: if a formation
// were ever given the number 99, its row below would stop testing the fallback.
template <class E>
E Unlisted(std::int32_t value) {
    return static_cast<E>(value);
}

// The managers of the base scene, over the shipped English terms.
class StringUtilitiesTest : public ::testing::Test {
protected:
    StringUtilitiesTest() {
        managers.AddComponent<localization::LocalizationManager>();
        // The log is shared by the whole process, so it is emptied after the manager has been
        // added. EveryTermKeyUsedHasAnEnglishTerm can then blame any warning it finds on its own
        // calls, not on an earlier test or on the manager's start.
        LogCapture::Instance().Clear();
    }

    // Must stay declared before `managers`: members are initialised in this order, and the
    // reference is taken from the engine's base scene.
    test_kit::engine::HeadlessEngine engine;
    ::engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
};

// The last digit picks the suffix unless the last two digits are 11, 12 or 13. So 121 ends in 21
// and gives "st", while 111 ends in 11 and gives "th", and 1012 gives "th" where 1002 gives "nd".
// Zero and negative ranks take "th" whatever their digits: -21 does not become "st".
TEST(StringUtilitiesRankSuffix, TheLastTwoDigitsDecideForElevenToThirteen) {
    const struct {
        std::int32_t rank;
        const char* suffix;
    } cases[] = {
        {0, "th"},   {-1, "th"},  {-21, "th"}, {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},
        {11, "th"},  {12, "th"},  {13, "th"},  {20, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"},
        {101, "st"}, {111, "th"}, {112, "th"}, {113, "th"}, {121, "st"}, {1012, "th"}, {1002, "nd"},
    };
    for (const auto& c : cases) EXPECT_EQ(S::GetRankSuffix(c.rank), c.suffix) << c.rank;
}

// Needs no fixture, since these texts hold icons and numbers but no localised word. The short
// number keeps three significant digits and drops trailing zeros: 1234 becomes "1.23K", 12345
// becomes "12.3K", 1500 becomes "1.5K" and 1000000 becomes "1M". Below 1000 the number is written
// as it is.
TEST(StringUtilitiesMoney, CurrencyAmountsAndRanges) {
    // The two forms part ways for an unlisted currency. An amount of 5 in currency 7 still gets
    // the cash icon, but the range 1500 to 2000 in currency 7 gives "1.5K-2K" with neither an icon
    // nor the blank that would follow it. Equal ends, such as 40 and 40, are written once.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {S::GetCurrencyString(Currency::COIN, 999), COIN + " 999"},
        {S::GetCurrencyString(Currency::COIN, 1234), COIN + " 1.23K"},
        {S::GetCurrencyString(Currency::CASH, 999), CASH + " 999"},
        {S::GetCurrencyString(Currency::CASH, 1234), CASH + " 1.23K"},
        // Another value takes the cash icon in the single form.
        {S::GetCurrencyString(Unlisted<Currency>(7), 5), CASH + " 5"},
        {S::GetCurrencyString(Currency::COIN, VKDRange{1500, 1500}), COIN + " 1.5K"},
        {S::GetCurrencyString(Currency::COIN, VKDRange{1500, 2000}), COIN + " 1.5K-2K"},
        {S::GetCurrencyString(Currency::CASH, VKDRange{20, 20}), CASH + " 20"},
        {S::GetCurrencyString(Currency::CASH, VKDRange{20, 1000000}), CASH + " 20-1M"},
        {S::GetCurrencyString(Unlisted<Currency>(7), VKDRange{1500, 2000}), "1.5K-2K"},
        {S::GetCurrencyString(Unlisted<Currency>(7), VKDRange{40, 40}), "40"},
        {S::GetKMBString(VKDRange{1500, 1500}), "1.5K"},
        {S::GetKMBString(VKDRange{999, 12345}), "999-12.3K"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Uses the fixture because "Free" is a localised term. A price of zero shows that word for coins
// and cash alike, in place of an icon and a 0.
TEST_F(StringUtilitiesTest, AShopItemsPriceByHowItIsPaid) {
    namespace kit = test_kit::shop;
    using client_data::shop::ShopItemDataContainer;
    // Every item made here has the id "offer_7", whatever its price. The checks after the loop
    // rely on that, because the same id is then present in the store.
    const auto item = [](kit::Price price) { return ShopItemDataContainer(*kit::Offer("offer_7", std::move(price), "pack")); };
    const struct {
        const char* name;
        ShopItemDataContainer item;
        std::string expected;
    } cases[] = {
        {"free coins", item(kit::Coins(0)), "Free"},
        {"free cash", item(kit::Cash(0)), "Free"},
        {"coins", item(kit::Coins(2500)), COIN + " 2.5K"},
        {"cash", item(kit::Cash(40)), CASH + " 40"},
        {"real money without a store product", item(kit::RealMoney("offer_7")), ""},
        {"ad", item(kit::Ad()), ""},
    };
    // Has to run before the store products are bound below: the real-money row expects "" because
    // no product can be found yet.
    for (const auto& c : cases) EXPECT_EQ(S::GetCurrencyString(c.item), c.expected) << c.name;

    // From here on the id "offer_7" has a product, so the real-money item that gave "" in the loop
    // now gives a price. The expected "4,99 €" is the store's own text, comma included; it is not
    // built from the number 4.99 beside it.
    const test_kit::game::ScopedStoreProducts store(
        std::vector<services::shop::StoreProduct>{{"offer_7", "4,99 €", "EUR", 4.99}, {"other", "1,99 €", "EUR", 1.99}});
    EXPECT_EQ(S::GetCurrencyString(item(kit::RealMoney("offer_7"))), "4,99 €");
    // The store's product is found by the shop item's id.
    EXPECT_EQ(S::GetCurrencyString(ShopItemDataContainer(*kit::Offer("offer_8", kit::RealMoney("x"), "pack"))), "");
    // The ad item also has the id "offer_7", for which a product exists now. It still gives "", so
    // the kind of price decides before the store's product can matter.
    EXPECT_EQ(S::GetCurrencyString(item(kit::Ad())), "");
}

// Needs the fixture's English terms, since the position, role and slot texts are looked up by key.
// The formation texts come from the member name instead.
TEST_F(StringUtilitiesTest, PositionsRolesFormationsAndSlots) {
    const auto list = [](std::vector<Position> positions) {
        return std::make_shared<const std::vector<Position>>(std::move(positions));
    };
    // Three positions, so that the limit can be tried below, at and above the length: 2 gives "ST
    // LM", 3 and 9 give all three, 0 gives nothing, and the default of -1 means no limit. A centre
    // forward reads "ST", not an abbreviation of its member name.
    const auto three = list({Position::CENTER_FORWARD, Position::LEFT_MIDFIELDER, Position::GOALKEEPER});
    // A message array converts to the records' list.
    const common::reflection::Array<Position> array =
        std::make_shared<std::vector<Position>>(std::vector<Position>{Position::RIGHT_WING_BACK, Position::CENTER_BACK});
    // Positions without a text must leave no stray blank. Centre forward, DEFAULT, goalkeeper and
    // the unlisted 40 give "ST GK" with a single blank, and DEFAULT before a centre back gives
    // "CB" without a leading one. A null list and an empty list both give "".
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {S::PlayingPositionsToShortString(three, 2), "ST LM"},
        {S::PlayingPositionsToShortString(three), "ST LM GK"},
        {S::PlayingPositionsToShortString(three, 3), "ST LM GK"},
        {S::PlayingPositionsToShortString(three, 9), "ST LM GK"},
        {S::PlayingPositionsToShortString(three, 0), ""},
        {S::PlayingPositionsToShortString(nullptr), ""},
        {S::PlayingPositionsToShortString(list({}), 2), ""},
        {S::PlayingPositionsToShortString(array), "RWB CB"},
        {S::PlayingPositionsToShortString(
             list({Position::CENTER_FORWARD, Position::DEFAULT, Position::GOALKEEPER, Unlisted<Position>(40)})),
         "ST GK"},
        {S::PlayingPositionsToShortString(list({Position::DEFAULT, Position::CENTER_BACK})), "CB"},
        {S::PlayingPositionToShortString(Position::DEFENDING_MIDFIELDER), "CDM"},
        {S::PlayingPositionToShortString(Position::DEFAULT), ""},
        {S::PlayerRoleToShortString(Role::MIDFIELDER), "MID"},
        {S::PlayerRoleToShortString(Role::DEFAULT), ""},
        {S::PlayerRoleToString(Role::GOALKEEPER), "Goalkeeper"},
        {S::PlayerRoleToString(Unlisted<Role>(9)), ""},
        {S::TeamFormationToString(Formation::FORMATION_442), "4-4-2"},
        {S::TeamFormationToString(Formation::FORMATION_41212), "4-1-2-1-2"},
        {S::TeamFormationToString(Unlisted<Formation>(99)), ""},
        // One slot of each row of the slot table, then those off it.
        {S::TeamFormationSlotToString(Slot::CENTER_FORWARD_RIGHT), "ST"},
        {S::TeamFormationSlotToString(Slot::LEFT_ATTACKING_MIDFIELDER), "LAM"},
        {S::TeamFormationSlotToString(Slot::CENTER_ATTACKING_MIDFIELDER), "CAM"},
        {S::TeamFormationSlotToString(Slot::RIGHT_ATTACKING_MIDFIELDER), "RAM"},
        {S::TeamFormationSlotToString(Slot::LEFT_MIDFIELDER), "LM"},
        {S::TeamFormationSlotToString(Slot::CENTER_MIDFIELDER_CENTER), "CM"},
        {S::TeamFormationSlotToString(Slot::RIGHT_MIDFIELDER), "RM"},
        {S::TeamFormationSlotToString(Slot::DEFENDING_MIDFIELDER_LEFT), "CDM"},
        {S::TeamFormationSlotToString(Slot::LEFT_FULL_BACK), "LB"},
        {S::TeamFormationSlotToString(Slot::LEFT_WING_BACK), "LWB"},
        {S::TeamFormationSlotToString(Slot::CENTER_BACK_RIGHT), "CB"},
        {S::TeamFormationSlotToString(Slot::RIGHT_FULL_BACK), "RB"},
        {S::TeamFormationSlotToString(Slot::RIGHT_WING_BACK), "RWB"},
        {S::TeamFormationSlotToString(Slot::GOALKEEPER), "GK"},
        {S::TeamFormationSlotToString(Unlisted<Slot>(105)), ""},
        {S::TeamFormationSlotToString(Slot::BENCH), ""},
        {S::TeamFormationSlotToString(Slot::NONE), ""},
    };
    // The rows have no name of their own; on a failure the two printed texts show which one it
    // was. EXPECT rather than ASSERT lets the remaining rows run.
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(StringUtilitiesTest, ObjectsByKind) {
    // Formations and roles have branches of their own in ObjectToString, tested before the general
    // enumeration branch. Were that order turned round, this would read "FORMATION_352" instead of
    // "3-5-2".
    EXPECT_EQ(S::ObjectToString(Formation::FORMATION_352), "3-5-2");
    EXPECT_EQ(S::ObjectToString(Role::DEFENDER), "DEF");
    EXPECT_EQ(S::ObjectToString(Currency::CASH), "CASH");
    // Currencies take the general enumeration branch, where a value without a member comes out as
    // its number. That differs from formations and roles, whose unlisted values give "".
    EXPECT_EQ(S::ObjectToString(Unlisted<Currency>(5)), "5");
    EXPECT_EQ(S::ObjectToString(42), "42");
    EXPECT_EQ(S::ObjectToString(std::string("text")), "text");
}

// Builds its own engine instead of using the fixture, because it has to see the lookup with no
// manager at all and then with a table of just one term.
TEST(StringUtilitiesObjects, ATransferSortingIsItsNameFromTheReferenceTables) {
    test_kit::engine::HeadlessEngine engine;
    ::engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    // Must come before the managers are added. A missing reference manager yields an empty text,
    // not a failure.
    EXPECT_EQ(S::ObjectToString(Sorting::END_TIME), "") << "without a reference manager";
    managers.AddComponent<localization::LocalizationManager>(
        std::vector<localization::TermSource>{{::engine::SystemLanguage::ENGLISH, R"({"sorting/soonest": "Soonest"})"}});
    references::TranslationTables tables;
    // The name takes two lookups: the reference table turns END_TIME into the key
    // "sorting/soonest", and the localisation turns that key into "Soonest". The entry has to be
    // set before the tables are moved into the manager below.
    tables.names.Set(Sorting::END_TIME, "sorting/soonest");
    managers.AddComponent<references::TranslationReferenceManager>(std::move(tables));
    EXPECT_EQ(S::ObjectToString(Sorting::END_TIME), "Soonest");
    // AGE has no entry in the table, so the first of the two lookups already ends in "".
    EXPECT_EQ(S::ObjectToString(Sorting::AGE), "");
}

TEST(StringUtilitiesPlayers, ShortNamesKeepTheFirstCharacterWhole) {
    // A character can take several bytes in UTF-8: "É" and "Ł" take two, the emoji four. Cutting
    // after one byte would leave broken text, so the expected initials hold the whole sequence. In
    // "\x80x" the escape ends at the x because that is no hexadecimal digit; a letter from a to f
    // there would be read as part of the escape.
    const struct {
        std::string first;
        std::string last;
        std::string expected;
    } cases[] = {
        {"Abc", "Xyz", "A. Xyz"},
        {"A", "Lee", "A. Lee"},
        {"", "Xyz", ""},
        {"Abc", "", ""},
        {"", "", ""},
        {"Émile", "Zola", "É. Zola"},
        {"Łukasz", "Nowak", "Ł. Nowak"},
        {"\xF0\x9F\x98\x80x", "Emoji", "\xF0\x9F\x98\x80. Emoji"},
    };
    for (const auto& c : cases) EXPECT_EQ(S::ShortName(c.first, c.last), c.expected) << c.first;
}

// Covers both record overloads: the player record and the transfer details go in as IPlayerData,
// while the stat container has an overload of its own. Each record has a different name, so a
// mixed-up source would show.
TEST(StringUtilitiesPlayers, ShortNamesFromEachRecord) {
    namespace kit = test_kit::player_data;
    using namespace client_data;
    const auto translations = kit::TranslationMap({});
    const auto document = kit::ContainerPlayerConfig();
    kit::GiveRenewalLengths(*document, {{1, 0}});

    auto response = kit::Player("p1", "me", "Ann", "Lee");
    kit::GiveSkills(*response, 60);
    const player::containers::PlayerDataContainer record(
        player::containers::PlayerContainerConfigs(translations, document, kit::FortnightLeague()), response, 0.5f,
        false, {});

    auto snapshot = kit::Snapshot("p2", "t9");
    snapshot->FirstName = "Bea";
    snapshot->LastName = "Moss";
    const transfer::TransferPlayerDetailsDataContainer details({translations, kit::FortnightLeague(), document}, *snapshot);

    // Only "Cy" and "Vale" reach the checked text. The other arguments just satisfy the
    // constructor and can change freely as far as this test goes.
    const player::containers::PlayerStatDataContainer stats(
        "p3", "Cy", "Vale", false, nullptr, Nationality::WALES, {}, nullptr,
        ::Message::Services::Player::PlayerRecords::Create(), 20, 1.8f, 75, 0, {}, 0, 0, 0, nullptr, 1, nullptr);

    EXPECT_EQ(S::ShortName(record), "A. Lee");
    EXPECT_EQ(S::ShortName(details), "B. Moss");
    EXPECT_EQ(S::ShortName(stats), "C. Vale");
    // A default-built record has no names, so it follows the rule for empty names and gives ""
    // instead of a lone ". ".
    EXPECT_EQ(S::ShortName(player::containers::PlayerDataContainer()), "");
}

TEST(StringUtilitiesPlayers, FlagsStatusEffectsAndPotentials) {
    // Wraps a flag word in the complete tag, so that the rows below need to state only the part
    // that differs from one nationality to the next.
    const auto flag = [](const std::string& word) {
        return R"(<sprite="FlagFontSpriteSheet" name="gfx_flag_)" + word + R"(">)";
    };
    using Range = client_data::player::containers::PlayerPotentialRangeDataContainer;
    // Several flag words are not the member name in lower case: NORTHERN_IRELAND is "nireland",
    // BULGARIA is "bulgary", ROMANIA is "rumania" and CZECH_REPUBLIC is "czech". A rule that
    // derived the word from the name would break these rows. A nationality or status effect
    // without an icon gives "" and not a tag with an empty name.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {S::NationalitySpriteString(Nationality::ENGLAND), flag("england")},
        {S::NationalitySpriteString(Nationality::NORTHERN_IRELAND), flag("nireland")},
        {S::NationalitySpriteString(Nationality::BULGARIA), flag("bulgary")},
        {S::NationalitySpriteString(Nationality::ROMANIA), flag("rumania")},
        {S::NationalitySpriteString(Nationality::CZECH_REPUBLIC), flag("czech")},
        {S::NationalitySpriteString(Nationality::BOSNIA_HERZEGOVINA), flag("bosnia")},
        {S::NationalitySpriteString(Nationality::TURKEY), flag("turkey")},
        {S::NationalitySpriteString(Nationality::UNITED_KINGDOM), ""},
        {S::NationalitySpriteString(Unlisted<Nationality>(-1)), ""},
        {S::StatusEffectSpriteString(Effect::HOT), R"(<sprite name="Hot">)"},
        {S::StatusEffectSpriteString(Effect::COLD), R"(<sprite name="Cold">)"},
        {S::StatusEffectSpriteString(Effect::INJURED), ""},
        {S::GetPotentialString(Range(70, 70)), "70"},
        {S::GetPotentialString(Range(65, 72)), "65 - 72"},
        // Ends the wrong way round: the upper end alone.
        {S::GetPotentialString(Range(80, 72)), "72"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(StringUtilitiesLeagues, RankFlags) {
    test_kit::league::LeagueDocuments documents;
    documents.translations = test_kit::player_data::TranslationMap({});
    documents.AddLeague(test_kit::league::LeagueDefinition("A", "Premier", 3));
    // The league record is built from the first entry of the document's league list, so AddLeague
    // has to run before this.
    const client_data::league::LeagueDataContainer league(
        {documents.translations, documents.league, documents.player, documents.account}, (*documents.league->Leagues)[0],
        test_kit::league::MakeLadder({test_kit::league::GroupEntry("A", 3)}), 0);
    // Stops the test here if the colour differs. The league rows below spell out A11111 and would
    // otherwise fail for a reason that has nothing to do with the flag text.
    ASSERT_EQ(league.LeaguePrimaryColorHex(), "A11111");
    // Zero and negative points are real points and are written; the smallest 32-bit value alone
    // hides them. It is spelled -2147483647 - 1 because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal is read. An empty colour leaves out the whole
    // colour attribute, as the default-built league shows.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {S::GetColoredRankFlagSpriteString("FF0000", 12), R"(<sprite name="Rankflag" color=#FF0000> 12)"},
        {S::GetColoredRankFlagSpriteString("FF0000", 0), R"(<sprite name="Rankflag" color=#FF0000> 0)"},
        {S::GetColoredRankFlagSpriteString("FF0000", -3), R"(<sprite name="Rankflag" color=#FF0000> -3)"},
        {S::GetColoredRankFlagSpriteString("FF0000", S::NO_LEAGUE_POINTS), R"(<sprite name="Rankflag" color=#FF0000>)"},
        {S::GetColoredRankFlagSpriteString("FF0000", -2147483647 - 1), R"(<sprite name="Rankflag" color=#FF0000>)"},
        {S::GetColoredRankFlagSpriteString(league, 30), R"(<sprite name="Rankflag" color=#A11111> 30)"},
        {S::GetColoredRankFlagSpriteString(league), R"(<sprite name="Rankflag" color=#A11111>)"},
        {S::GetColoredRankFlagSpriteString(client_data::league::LeagueDataContainer(), 30), R"(<sprite name="Rankflag"> 30)"},
        {S::GetColoredRankFlagSpriteString("", S::NO_LEAGUE_POINTS), R"(<sprite name="Rankflag">)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Units are cut, not rounded: 5 hours, 2 minutes and 9 seconds give "05h 02m". Minutes are the
// lowest unit that can lead, so 59 seconds give "00m 59s" and a zero span gives "00m 00s".
TEST(StringUtilitiesTime, TheHighestUnitsOfTheMagnitude) {
    constexpr std::int64_t D = TimeSpan::kTicksPerDay, H = TimeSpan::kTicksPerHour, M = TimeSpan::kTicksPerMinute,
                           SEC = TimeSpan::kTicksPerSecond;
    // One tick short of an hour still reads "59m". INT64_MIN has no positive counterpart in 64
    // signed bits, so its magnitude cannot come from a plain negation; the expected text is that
    // of 9223372036854775808 ticks, which is 10675199 whole days and 2 whole hours. Two digits are
    // a minimum, not a limit: 100 days stay "100d".
    const struct {
        std::int64_t ticks;
        bool onlyHighest;
        const char* separator;
        const char* expected;
    } cases[] = {
        {3 * D + 4 * H + 5 * M, false, ":", "03d:04h"},
        {3 * D + 4 * H, true, ":", "03d"},
        {D, false, " ", "01d 00h"},
        {5 * H + 2 * M + 9 * SEC, false, " ", "05h 02m"},
        {23 * H + 59 * M, true, " ", "23h"},
        {H, false, ":", "01h:00m"},
        {59 * SEC, false, " ", "00m 59s"},
        {59 * M + 59 * SEC + SEC - 1, true, " ", "59m"},
        {0, false, " ", "00m 00s"},
        {-(3 * D + 4 * H), false, ":", "03d:04h"},
        {-(59 * SEC), false, " ", "00m 59s"},
        {100 * D + 7 * H, false, ":", "100d:07h"},
        {INT64_MIN, false, ":", "10675199d:02h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S::GetTimeSpanString(TimeSpan(c.ticks), c.onlyHighest, c.separator), c.expected) << c.ticks;
    }
}

TEST_F(StringUtilitiesTest, MatchStreaks) {
    // Puts the outcomes in the shared constant list that the operation takes. The null list cannot
    // be made this way and is passed directly below.
    const auto streak = [](std::vector<Outcome> outcomes) {
        return S::GetMatchStreakString(std::make_shared<const std::vector<Outcome>>(std::move(outcomes)));
    };
    // A tie is shown as "D", so the letters are those of the English terms and not the first
    // letters of the member names.
    EXPECT_EQ(streak({Outcome::WIN, Outcome::TIE, Outcome::LOSS}), "W-D-L");
    EXPECT_EQ(streak({Outcome::LOSS}), "L");
    EXPECT_EQ(streak({}), "");
    EXPECT_EQ(S::GetMatchStreakString(nullptr), "");
    // An outcome without a text keeps its place between the separators, which gives "W--W".
    // Position lists behave differently and drop such an entry together with its blank.
    EXPECT_EQ(streak({Outcome::WIN, Unlisted<Outcome>(8), Outcome::WIN}), "W--W");
}

TEST(StringUtilitiesFacilities, UpgradeLines) {
    // Below 1 in magnitude the value is a share: 0.15 becomes "15%", whereas 2 stays "2". Negative
    // values start with a blank and carry their own minus sign. A number under 1 loses its leading
    // zero, so 0.005 reads ".5%", but a result of exactly zero keeps its digit.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "Income"},
        {0.15, "+ 15% Income"},
        {2, "+ 2 Income"},
        {-0.1, " -10% Income"},
        {0.12345, "+ 12.35% Income"},
        {0.125, "+ 12.5% Income"},
        {0.005, "+ .5% Income"},
        {1.005, "+ 1.01 Income"},
        {2.999, "+ 3 Income"},
        {-3.5, " -3.5 Income"},
        {1234567.891, "+ 1234567.89 Income"},
        {1e20, "+ 100000000000000000000 Income"},
        // Rounded away: a zero, never an empty number.
        {0.00001, "+ 0% Income"},
        {-1e-9, " 0% Income"},
    };
    // The rounding rows are delicate. 0.12345 is 12.345 percent and must go up to 12.35. The
    // double nearest to 1.005 lies slightly below it, so rounding that exact stored value to two
    // decimals would give 1, yet "1.01" is expected. At the other end, 1e20 exceeds any 64-bit
    // integer and must still be written out in full.
    for (const auto& c : cases) {
        EXPECT_EQ(S::GetFacilityUpgradeConfigString(ConfigValue({}, c.value, "Income", 1)), c.expected) << c.value;
    }
    // The blank after the number stays even when the description is empty, because a single line
    // is not trimmed. Trimming belongs to the list form below.
    EXPECT_EQ(S::GetFacilityUpgradeConfigString(ConfigValue({}, 0.5, "", 1)), "+ 50% ");

    const std::vector<ConfigValue> lines{ConfigValue({}, -0.1, "Wages", 1), ConfigValue({}, 0, " ", 1),
                                         ConfigValue({}, 3, "Scouts", 1), ConfigValue({}, 0.2, "Fans", 1),
                                         ConfigValue({}, 0, "", 1)};
    // Before trimming, the lines join to " -10% Wages", " ", "+ 3 Scouts", "+ 20% Fans" and an
    // empty line, each with its line feed. Trimming both ends removes the first blank and the last
    // two line feeds, while the blank line in the middle stays because it lies inside the text.
    EXPECT_EQ(S::GetFacilityUpgradeConfigString(lines), "-10% Wages\n \n+ 3 Scouts\n+ 20% Fans");
    EXPECT_EQ(S::GetFacilityUpgradeConfigString(std::vector<ConfigValue>{}), "");
}

TEST(StringUtilitiesChallenges, SkillRangeByItsLimits) {
    auto cup = std::make_shared<::Config::CupChallenge>();
    cup->Identifier = "cup";
    cup->Display = std::make_shared<::Config::ChallengeDisplayValues>();
    cup->Display->Title = std::make_shared<::Config::Shared::TranslationLink>();
    cup->Display->Title->Key = "title";
    cup->Rewards = std::make_shared<::Config::ChallengeRewards>();
    // Builds a challenge in which only the skill range varies; the cup is shared by all the
    // records. Without bounds the range pointer stays null, which is a different input from a
    // range whose two ends are -1.
    const auto record = [&](std::optional<std::pair<std::int32_t, std::int32_t>> bounds) {
        std::shared_ptr<::Message::Shared::RangeInt> range;
        if (bounds) {
            range = std::make_shared<::Message::Shared::RangeInt>();
            range->Min = bounds->first;
            range->Max = bounds->second;
        }
        return ChallengeInfo(
            ChallengeInfo::ConfigTriple(test_kit::player_data::TranslationMap({}),
                                        std::make_shared<const ::Config::ChallengeConfig>(),
                                        std::make_shared<const ::Config::LeaderboardConfig>()),
            "tracker", cup, range, {}, {}, std::nullopt, 0, false, platform::time::DateTime(), false);
    };
    // An end of -1 means no limit on that side: 800 and -1 give "800+", -1 and 900 give "< 900".
    // With no limit on either side, or no range at all, only "-" follows the star.
    const struct {
        std::optional<std::pair<std::int32_t, std::int32_t>> bounds;
        std::string expected;
    } cases[] = {
        {std::pair(800, -1), STAR + " 800+"},
        {std::pair(-1, 900), STAR + " < 900"},
        {std::pair(800, 900), STAR + " 800 - 900"},
        {std::pair(-1, -1), STAR + " -"},
        {std::nullopt, STAR + " -"},
    };
    for (const auto& c : cases) EXPECT_EQ(S::GetChallengeAllowedSkillRange(record(c.bounds)), c.expected);
}

TEST_F(StringUtilitiesTest, HelpTextsOfTheListedScreens) {
    const struct {
        Scene scene;
        const char* start;
    } cases[] = {
        {Scene::TEAM, "Pick a formation"},
        {Scene::CLUB, "Your club's facilities"},
        {Scene::CHALLENGE, "Cups are"},
        {Scene::PLAYER, "A player's skills"},
        {Scene::TRAINING_FACILITY, "Train your players"},
        {Scene::ACADEMY_FACILITY, "Your academy"},
        {Scene::LEAGUE, "Play a match"},
        {Scene::ARENA, "Your arena"},
        {Scene::TRANSFER_FACILITY, "Buy players"},
        {Scene::MANAGER_LEVEL, "Complete missions"},
    };
    // Compares only the beginning of each text, so the rest of a help text can be reworded without
    // touching this test.
    for (const auto& c : cases) {
        EXPECT_THAT(S::GetHelpScreenText(c.scene), ::testing::StartsWith(c.start));
    }
    // A screen without a help text gives "", not a key or a placeholder.
    EXPECT_EQ(S::GetHelpScreenText(Scene::BOARDROOM_FACILITY), "");
    EXPECT_EQ(S::GetHelpScreenText(Scene::HOME), "");
}

// A key without an English term logs a warning and shows the key.
TEST_F(StringUtilitiesTest, EveryTermKeyUsedHasAnEnglishTerm) {
    // Runs `text` over each member listed in the enumeration's description, so a member added
    // later is checked without an edit here. The first argument only passes the type along; its
    // value is never read.
    const auto each = [](auto type, auto&& text) {
        using E = decltype(type);
        for (const auto& member : common::reflection::EnumTraits<E>::Desc().members) {
            const std::string shown = text(static_cast<E>(member.value));
            // Term keys contain a slash, and a key without a term is shown as the key itself, so a
            // slash in the result reveals a missing term. This works only as long as none of the
            // real texts contains a slash.
            EXPECT_EQ(shown.find('/'), std::string::npos) << shown;
        }
    };
    each(Position{}, [](Position p) { return S::PlayingPositionToShortString(p); });
    // Joins the short and the long role text so that a single search covers both keys.
    each(Role{}, [](Role r) { return S::PlayerRoleToShortString(r) + S::PlayerRoleToString(r); });
    each(Slot{}, [](Slot s) { return S::TeamFormationSlotToString(s); });
    // The parentheses matter: (1, o) makes a list of one outcome. A single outcome also keeps the
    // separator out of the text.
    each(Outcome{}, [](Outcome o) { return S::GetMatchStreakString(std::make_shared<const std::vector<Outcome>>(1, o)); });
    each(Scene{}, [](Scene s) { return S::GetHelpScreenText(s); });
    // "Free" depends on the price and not on an enumeration member, so `each` cannot reach it and
    // it is asked for separately.
    EXPECT_EQ(S::GetCurrencyString(client_data::shop::ShopItemDataContainer(
                  *test_kit::shop::Offer("free", test_kit::shop::Coins(0), "pack"))),
              "Free");
    // Second check after the slash search: it also catches a missing term whose key has no slash,
    // or a warning from a call whose text looked right.
    EXPECT_THAT(LogCapture::Instance().AtLeast(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace game::shell::text
