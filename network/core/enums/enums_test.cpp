/*
 * Checks the generated enumerations, both all together and by sample. Views turns a tuple of
 * enumeration types into a list of EnumView records, so that plain loops can compare each table
 * with its Values array and its display texts, using integers in place of the enumeration types.
 * Rule derives the expected text from a member's name, and the few texts that differ from it are
 * listed by hand. Further tests pin counts, orders, single texts and lookups by name and value,
 * and the last one checks where EnumText keeps its characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "network/core/enums/all_enums.h"

namespace {

using common::reflection::EnumTraits;
using network::core::enums::AllEnums;
namespace by_owner = network::core::enums::by_owner;
namespace P = Enum::Services::Player;
namespace T = Enum::Services::Team;

// Returns an owned string because ToStringFormatted gives a temporary, and the digits of a
// non-member live inside that temporary.
template <class E>
std::string Text(E value) {
    return EnumTraits<E>::Extensions::ToStringFormatted(value).ToString();
}

// Keeps the order of Values, which the order checks compare, and drops the enumeration type so
// that results of different enumerations can be held alike.
template <class E>
std::vector<std::int32_t> ValuesOf() {
    std::vector<std::int32_t> out;
    for (E v : EnumTraits<E>::Extensions::Values) out.push_back(static_cast<std::int32_t>(v));
    return out;
}

// One enumeration seen at run time, so the checks below are plain loops rather than 118
// instantiations of test code.
struct EnumView {
    // Not owned; points at the table that Desc() returns by reference.
    const common::reflection::EnumDesc* desc;
    std::vector<std::int32_t> values;  // Values
    // Takes the integer value, member or not; the enumeration type is fixed inside the function.
    std::string (*text)(std::int32_t);  // ToStringFormatted
};

template <class E>
EnumView ViewOf() {
    static_assert(common::reflection::DescribedEnum<E>);
    // With this underlying type the casts between a value and std::int32_t lose nothing in either
    // direction.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    // The lambda captures nothing, so it converts to the plain function pointer in EnumView. E is
    // known only in here, which is what lets one loop handle enumerations of different types.
    return {&EnumTraits<E>::Desc(), ValuesOf<E>(),
            [](std::int32_t v) { return Text(static_cast<E>(v)); }};
}

template <class Tuple>
std::vector<EnumView> Views() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::vector<EnumView>{ViewOf<std::tuple_element_t<I, Tuple>>()...};
    }(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

// The display rule, written independently of the generator.
std::string Rule(std::string_view name) {
    // An underscore is dropped and lets the next character through unchanged; the others are
    // lowered. SOUTH_KOREA gives "SouthKorea" and FORMATION_41212 gives "Formation41212". USA
    // would give "Usa", which is why its real text counts as an exception.
    std::string out;
    bool first = true;
    for (char c : name) {
        if (c == '_') {
            first = true;
        } else {
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF, and char may be signed.
            out += first ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            first = false;
        }
    }
    return out;
}

TEST(EnumsTest, TotalsAndOwnerCounts) {
    EXPECT_EQ(std::tuple_size_v<AllEnums>, 118u);
    std::size_t members = 0;
    // Counts members in the reflection tables, not in the Values arrays; the consistency test
    // below ties the two together.
    for (const auto& e : Views<AllEnums>()) members += e.desc->members.size();
    EXPECT_EQ(members, 999u);

    // Actual size first, expected size second. The expected sizes add up to 118, the size of
    // AllEnums, so an added enumeration has to be entered both here and in the total above.
    const std::vector<std::pair<std::size_t, std::size_t>> owners = {
        {std::tuple_size_v<by_owner::EnumShared>, 6},
        {std::tuple_size_v<by_owner::EnumServicesPlayer>, 20},
        {std::tuple_size_v<by_owner::EnumServicesTeam>, 12},
        {std::tuple_size_v<by_owner::EnumServicesClub>, 14},
        {std::tuple_size_v<by_owner::EnumServicesMatch>, 7},
        {std::tuple_size_v<by_owner::EnumServicesMatchStatistics>, 1},
        {std::tuple_size_v<by_owner::EnumServicesSimulator>, 1},
        {std::tuple_size_v<by_owner::EnumServicesLeagueMatchMaker>, 1},
        {std::tuple_size_v<by_owner::EnumServicesChallengeMatchMaker>, 1},
        {std::tuple_size_v<by_owner::EnumServicesLeaderboard>, 1},
        {std::tuple_size_v<by_owner::EnumServicesGameAccount>, 11},
        {std::tuple_size_v<by_owner::EnumServicesVKDAccount>, 3},
        {std::tuple_size_v<by_owner::EnumServicesInventoryItem>, 14},
        {std::tuple_size_v<by_owner::EnumServicesRewardTrack>, 8},
        {std::tuple_size_v<by_owner::EnumServicesShop>, 2},
        {std::tuple_size_v<by_owner::EnumServicesInbox>, 6},
        {std::tuple_size_v<by_owner::EnumServicesPush>, 1},
        {std::tuple_size_v<by_owner::EnumServicesSocial>, 4},
        {std::tuple_size_v<by_owner::EnumServicesSocialLeague>, 3},
        {std::tuple_size_v<by_owner::EnumServicesConfig>, 2},
    };
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // The rows carry no names, so a failure gives the row's position, counted from zero.
        EXPECT_EQ(owners[i].first, owners[i].second) << "owner #" << i;
    }
}

// These counts are also part of the total of 999 above, so adding a member to one of these
// enumerations means changing both numbers.
TEST(EnumsTest, StatedMemberCounts) {
    EXPECT_EQ(T::EmblemSymbolExtensions::Values.size(), 72u);
    EXPECT_EQ(P::NationalityExtensions::Values.size(), 78u);
    EXPECT_EQ(Enum::Services::GameAccount::TransactionLabelExtensions::Values.size(), 58u);
    EXPECT_EQ(T::EmblemShapeExtensions::Values.size(), 10u);
    EXPECT_EQ(Enum::Services::InventoryItem::DraftCardTypeExtensions::Values.size(), 1u);
}

// Every enumeration: Values and the table agree, ascend, are never negative; names are upper-case
// words; each member's text follows the rule except the three stated exceptions; a value past the
// last member shows as digits.
TEST(EnumsTest, EveryEnumerationIsConsistent) {
    // Gathered over all enumerations and compared once as a whole list. That way an exception that
    // disappears fails the test just as a new one does. The order is that of AllEnums, then that
    // of the members.
    std::vector<std::string> exceptions;
    for (const auto& e : Views<AllEnums>()) {
        const auto& desc = *e.desc;
        SCOPED_TRACE(std::string(desc.name));
        // Fatal checks, because the loop uses one index for both lists and back() below needs at
        // least one member.
        ASSERT_EQ(e.values.size(), desc.members.size());
        ASSERT_FALSE(e.values.empty());
        for (std::size_t i = 0; i < e.values.size(); ++i) {
            const auto& m = desc.members[i];
            EXPECT_EQ(e.values[i], m.value) << m.name;
            EXPECT_GE(m.value, 0) << m.name;
            // Strictly less, so two members sharing a value fail here as well.
            if (i > 0) {
                EXPECT_LT(desc.members[i - 1].value, m.value) << m.name;
            }
            EXPECT_TRUE(std::all_of(m.name.begin(), m.name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            })) << m.name;
            const std::string text = e.text(m.value);
            // A differing text is only noted at this point; whether it is permitted is decided by
            // the comparison after the loop.
            if (text != Rule(m.name)) {
                exceptions.push_back(std::string(desc.name) + "." + std::string(m.name) + "=" + text);
            }
        }
        // Because the members ascend, the last one holds the greatest value and the next integer
        // cannot be a member. For the values 0, 1, 20, 21 this is 22, and the text must be "22".
        // Gaps between members are not tried here.
        const std::int32_t past = desc.members.back().value + 1;
        EXPECT_EQ(e.text(past), std::to_string(past));
    }
    EXPECT_EQ(exceptions, (std::vector<std::string>{"Nationality.USA=USA",
                                                    "ArenaUpgradeCapacityType.VIPSEATS=VIPSeats",
                                                    "ArenaUpgradeType.VIPSEATS=VIPSeats"}));
}

TEST(EnumsTest, DisplayTexts) {
    namespace GA = Enum::Services::GameAccount;
    namespace C = Enum::Services::Club;
    namespace I = Enum::Services::InventoryItem;
    namespace RT = Enum::Services::RewardTrack;
    namespace S = Enum::Services::Social;
    namespace In = Enum::Services::Inbox;
    // The non-members cover a negative number, a zero that is no member, and both ends of the
    // 32-bit range. The smallest, "-2147483648", has eleven characters and exactly fills the digit
    // buffer of EnumText. Misspelled names are expected as they are declared, since the text is
    // derived from the name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Non-members as their decimal text.
        {Text(static_cast<GA::TransactionLabel>(58)), "58"},
        {Text(static_cast<GA::TransactionLabel>(-1)), "-1"},
        {Text(static_cast<S::ChatMessageType>(0)), "0"},
        {Text(static_cast<P::FormationSlot>(105)), "105"},
        {Text(static_cast<C::TransferCreateAuctionResponseCode>(102)), "102"},
        {Text(static_cast<RT::RewardTrackTriggerType>(10)), "10"},
        {Text(static_cast<GA::TransactionLabel>(std::numeric_limits<std::int32_t>::min())),
         "-2147483648"},
        {Text(static_cast<GA::TransactionLabel>(std::numeric_limits<std::int32_t>::max())),
         "2147483647"},
        // The three exceptions and their neighbours.
        {Text(P::Nationality::USA), "USA"},
        {Text(C::ArenaUpgradeType::VIPSEATS), "VIPSeats"},
        {Text(C::ArenaUpgradeCapacityType::VIPSEATS), "VIPSeats"},
        {Text(P::Nationality::UNITED_KINGDOM), "UnitedKingdom"},
        {Text(P::Nationality::SOUTH_KOREA), "SouthKorea"},
        {Text(C::ArenaUpgradeType::SEATS), "Seats"},
        {Text(C::ArenaUpgradeType::FANS_CORNER), "FansCorner"},
        // Misspellings kept letter for letter.
        {Text(GA::TransactionLabel::MATCHES_LEFT_INCRESED), "MatchesLeftIncresed"},
        {Text(GA::PaymentCurrencyType::CASH_ABSOLUE), "CashAbsolue"},
        {Text(T::StrategyTackle::COMMITED), "Commited"},
        {Text(Enum::Services::Simulator::SkillCheckType::DECISION_RECIEVE_PASS),
         "DecisionRecievePass"},
        // Digits and long names.
        {Text(T::TeamFormation::FORMATION_41212), "Formation41212"},
        {Text(T::EmblemSymbol::SYMBOL_71), "Symbol71"},
        {Text(I::MatchCardType::OH_CAPTAIN_MY_CAPTAIN), "OhCaptainMyCaptain"},
        {Text(RT::RewardTrackTriggerType::COMPLETE_ARENA_SUBUPGRADE), "CompleteArenaSubupgrade"},
        {Text(Enum::Services::Simulator::SkillCheckType::DECISION_AGENT_FUTURE_POSITION_PREDICTION),
         "DecisionAgentFuturePositionPrediction"},
        {Text(S::ChatMessageType::EMOTE_TEXT), "EmoteText"},
        {Text(Enum::Services::SocialLeague::SocialLeagueStatistic::PLAYER_GOALKEEPER_CLEAN_SHEETS),
         "PlayerGoalkeeperCleanSheets"},
        {Text(In::TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD),
         "RecommendAssignSpecialAbilityCard"},
        {Text(Enum::Shared::GeneralUserCondition::HIGHEST_SPEND_TIER_DURING_DAYS),
         "HighestSpendTierDuringDays"},
        {Text(Enum::Shared::LogLevel::ERROR), "Error"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(EnumsTest, ValuesOrder) {
    using V = std::vector<std::int32_t>;
    // Values may have gaps and need not start at zero, so a value is no index into Values:
    // priority 10 sits at index 1, and InboxUserCondition begins with 1.
    EXPECT_EQ(ValuesOf<Enum::Services::Inbox::InboxMessagePriority>(), (V{0, 10}));
    EXPECT_EQ(ValuesOf<Enum::Services::Inbox::InboxMessageTarget>(), (V{0, 1, 20, 21}));
    EXPECT_EQ(ValuesOf<Enum::Services::GameAccount::TutorialState>(), (V{0, 1, 10, 20}));
    EXPECT_EQ(ValuesOf<Enum::Services::InventoryItem::DraftCardType>(), (V{0}));
    EXPECT_EQ(ValuesOf<Enum::Services::Inbox::InboxUserCondition>(), (V{1, 2, 3}));

    using Records = P::SeasonRecordsLeaderboardType;
    // Comparing with named members fixes which name holds which place, which the integer lists
    // above cannot show. Equality of std::array also needs equal lengths, so a fifth member would
    // stop this line from compiling.
    EXPECT_EQ(P::SeasonRecordsLeaderboardTypeExtensions::Values,
              (std::array{Records::PLAYER_RATING, Records::GOALKEEPER_RATING, Records::GOALS,
                          Records::ASSISTS}));
    using Target = Enum::Services::Inbox::InboxMessageTarget;
    // Together with the integers checked above this gives GLOBAL 0, USER 1, NONE 20 and TEMPLATE
    // 21.
    EXPECT_EQ(Enum::Services::Inbox::InboxMessageTargetExtensions::Values,
              (std::array{Target::GLOBAL, Target::USER, Target::NONE, Target::TEMPLATE}));
    EXPECT_EQ(Enum::Services::Social::ChatMessageTypeExtensions::Values.front(),
              Enum::Services::Social::ChatMessageType::TEXT);
    // Values ascends, so front() is the member with the lowest value and back() the one with the
    // highest.
    EXPECT_EQ(T::EmblemShapeExtensions::Values.front(), T::EmblemShape::DEFAULT);
    EXPECT_EQ(P::NationalityExtensions::Values.front(), P::Nationality::ENGLAND);
    EXPECT_EQ(P::NationalityExtensions::Values.back(), P::Nationality::TAIWAN);

    // Relations other code relies on.
    const auto skills = ValuesOf<P::SkillType>();
    const auto cards = ValuesOf<Enum::Services::InventoryItem::TrainingCardType>();
    // The first two cards have no matching skill. From index 2 on, each card's value is that of
    // the skill two places earlier plus 100, so a skill of value 3 would pair with card 103. The
    // size check is fatal because the loop reads cards[i + 2].
    ASSERT_EQ(cards.size(), skills.size() + 2);
    for (std::size_t i = 0; i < skills.size(); ++i) EXPECT_EQ(cards[i + 2], skills[i] + 100);
    const auto slots = ValuesOf<P::FormationSlot>();
    // No member may take 105; the tests use it as a slot value that has no name.
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 105), 0);
}

// The table the JSON reader and writer use: members by exact name and by value; any other value
// is carried unchanged.
TEST(EnumsTest, NameValueTable) {
    using GA = Enum::Services::GameAccount::TransactionLabel;
    const auto& desc = EnumTraits<GA>::Desc();
    EXPECT_EQ(desc.name, "TransactionLabel");
    // Fatal, since the next line dereferences the result.
    ASSERT_NE(desc.FindByName("MATCHES_LEFT_INCRESED"), nullptr);
    EXPECT_EQ(desc.FindByName("MATCHES_LEFT_INCRESED")->value, 55);
    // Lookup is by the exact declared name. The usual spelling, lower case and the display text
    // all find nothing, so renaming a member changes which names can be read.
    EXPECT_EQ(desc.FindByName("MATCHES_LEFT_INCREASED"), nullptr);
    EXPECT_EQ(desc.FindByName("matches_left_incresed"), nullptr);
    EXPECT_EQ(desc.FindByName("MatchesLeftIncresed"), nullptr);
    ASSERT_NE(desc.FindByValue(57), nullptr);
    EXPECT_EQ(desc.FindByValue(57)->name, "SOLO_BRACKET_PAYOUT");
    // An unknown value gives a null pointer, which callers have to check before reading the name.
    EXPECT_EQ(desc.FindByValue(58), nullptr);

    const auto& shared = EnumTraits<Enum::Shared::LogLevel>::Desc();
    EXPECT_EQ(shared.name, "LogLevel");
    EXPECT_EQ(shared.FindByName("DEBUG")->value, 1);
    EXPECT_EQ(shared.FindByName("ERROR")->value, 4);

    // Names are unique within every table, so reading by name is unambiguous.
    for (const auto& e : Views<AllEnums>()) {
        const auto& d = *e.desc;
        std::set<std::string_view> names;
        for (const auto& m : d.members) {
            EXPECT_TRUE(names.insert(m.name).second) << d.name << "." << m.name;
            // Compares addresses: both lookups must return this very element of the table. A
            // second member with the same name or value would make one of them return the other
            // element.
            EXPECT_EQ(d.FindByName(m.name), &m);
            EXPECT_EQ(d.FindByValue(m.value), &m);
        }
    }

    // The cast keeps the number although the table has no entry for it, so a value read from
    // outside survives even when it cannot be named.
    const auto slot = static_cast<P::FormationSlot>(105);
    EXPECT_EQ(static_cast<std::int32_t>(slot), 105);
    EXPECT_EQ(EnumTraits<P::FormationSlot>::Desc().FindByValue(105), nullptr);
}

// The two kinds of EnumText behave differently when copied, and comparing data() pointers makes
// that visible. A member's text is a view of a constant, which copies share, while digits are
// stored in the object itself.
TEST(EnumTextTest, MemberTextsAreConstantsAndNumbersLiveInline) {
    const auto member = P::NationalityExtensions::ToStringFormatted(P::Nationality::SAUDI_ARABIA);
    const auto copy = member;
    EXPECT_EQ(member.View().data(), copy.View().data());  // the same constant, never a copy

    auto number = network::core::enums::EnumText::Number(-42);
    // Digits are copied along with the object, and the view is formed anew on each call. A copy
    // therefore never points into the object it was made from.
    const auto moved = number;
    EXPECT_EQ(moved, "-42");
    EXPECT_NE(moved.View().data(), number.View().data());  // each copy holds its own digits
    // The conversion to string_view exists for lvalues only, which is why the text is held in a
    // named variable first.
    EXPECT_EQ(std::string_view(member), "SaudiArabia");
    // Test failures print the readable text and not the object's bytes.
    EXPECT_EQ(testing::PrintToString(member), "SaudiArabia");
}

}  // namespace
