// Currency transactions and the transaction query: the contract checks of
// every class, then the query's constructors and the transactions' rules.

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/messages/game_account/currency_transactions.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::GameAccount {
namespace {

using common::json::Serializer;
using Enum::Services::GameAccount::CurrencyType;
using Enum::Services::GameAccount::TransactionLabel;
using Enum::Services::GameAccount::TransactionType;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;

// Both texts are macros and not constants because they are joined to the raw string literals
// beside them at compile time. TS is midnight of 1 January 2024, the time the responses are
// expected to be written at.
#define TS "\"ts\":\"01012024000000000\""
#define ZERO_DATE "\"01010001000000000\""

// Dates are written as month, day, year, hour, minute, second and milliseconds without separators,
// so March(13) becomes 03012024130509007. The single-digit parts show that padding with zeros is
// kept.
DateTime March(int hour) { return DateTime::FromCivil(2024, 3, 1, hour, 5, 9, 7, DateTimeKind::Utc); }

std::shared_ptr<CurrencyTransactionRealMoneyData> RealMoney(std::string id, std::uint32_t tier) {
    auto data = std::make_shared<CurrencyTransactionRealMoneyData>();
    data->UniqueId = std::move(id);
    data->PriceTier = tier;
    return data;
}

// The values 0 to 57 of every transaction label, as a JSON array.
std::string AllLabels() {
    std::string text = "[";
    // The comma goes before every value but the first, which gives [0,1,...,57]. A new label
    // changes this bound and also the 58 in GetEnumValuesListSharesAGivenList.
    for (int i = 0; i <= 57; ++i) text += (i ? "," : "") + std::to_string(i);
    return text + "]";
}

// The text of a query made with no values, and Identifier `id` (JSON).
std::string AllValuesQueryText(const std::string& id = "null") {
    // The id key is expected twice, first and last. The flags and maxcount are missing because
    // false and 0 are not written, while the three lists are present because the constructor
    // filled them.
    return R"({"id":)" + id + R"(,"transactiontypes":[0,1,2],"currencytypes":[0,1,2,3],"labels":)" + AllLabels() +
           R"(,"startdate":)" ZERO_DATE R"(,"enddate":"12319999235959999","id":)" + id + "}";
}

// A template lets the same lines fill the request and the response, which have these member names
// in common. CreationDate is not among them and is set by the response row alone.
template <class T>
void FillTransaction(T& m) {
    m.Identifier = "t1";
    // The quote in the value must come out escaped, as u\"1 in the expected text.
    m.UserId = "u\"1";
    m.Date = March(13);
    m.Label = TransactionLabel::OPEN_PACK;
    m.ContentId = "pack";
    m.RealMoneyData = RealMoney("receipt", 4);
    m.TransactionType = TransactionType::INCOME;
    m.CurrencyType = CurrencyType::REAL_MONEY;
    // 4000000000 is above 2147483647, so it would come out negative if the amount passed through a
    // signed 32-bit integer. The total below is negative to show that its sign is kept.
    m.CurrencyAmount = 4000000000u;
    m.TotalCurrencyAmount = -7;
}

// Taking the base class by reference lets the rows of the base and of the derived query use one
// filler and one expected text. The lists assigned here replace the full ones that the derived
// constructor made.
void FillQuery(CurrencyTransactionQueryBase& m) {
    m.Identifier = "acc";
    m.TransactionTypes = Vec<TransactionType>({TransactionType::RESERVE});
    // An empty list is still written, as [], whereas a null list leaves its key out.
    m.CurrencyTypes = Vec<CurrencyType>({});
    // The values are out of order on purpose of the expected text [20,0], which keeps the order of
    // the list and does not sort it.
    m.Labels = Vec<TransactionLabel>({TransactionLabel::OPEN_SPONSOR_PACK, TransactionLabel::NONE});
    m.UseStartDate = true;
    m.StartDate = March(1);
    m.MaxCount = -3;
    m.UseEndDate = true;
    m.EndDate = March(2);
    m.UseCreationDate = true;
}

constexpr const char* kQuerySample =
    R"({"id":"acc","transactiontypes":[2],"currencytypes":[],"labels":[20,0],"usestartdate":true,)"
    R"("startdate":"03012024010509007","maxcount":-3,"useenddate":true,"enddate":"03012024020509007",)"
    R"("usecreationdate":true,"id":"acc"})";

std::vector<MessageRow> CurrencyTransactionsRows() {
    using NMC = NetworkMessageContent;
    std::vector<MessageRow> rows;
    // The template arguments are spelled out so that std::nullopt converts to an absent Text. The
    // sample id holds one backslash, which is doubled in the JSON.
    rows.push_back(WithPair<CurrencyTransactionRealMoneyData, Text, std::uint32_t>(
        Row<CurrencyTransactionRealMoneyData, NMC>(
            "CurrencyTransactionRealMoneyData", [](auto& m) { m = *RealMoney("re\\ceipt", 12); }, "{}",
            R"({"uniqueid":"re\\ceipt","pricetier":12})"),
        &CurrencyTransactionRealMoneyData::UniqueId, &CurrencyTransactionRealMoneyData::PriceTier, std::nullopt, 0u));
    // An untouched request still writes its date and both id keys, since these appear even at null
    // or zero. The other members show up only once they are filled.
    rows.push_back(Row<CurrencyTransactionRequest, NetworkDatabaseRequest>(
        "CurrencyTransactionRequest", [](auto& m) { FillTransaction(m); }, R"({"id":null,"date":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"t1","userid":"u\"1","date":"03012024130509007","label":6,"contentid":"pack",)"
        R"("realmoneydata":{"uniqueid":"receipt","pricetier":4},"transactiontype":1,"currencytype":2,)"
        R"("currencyamount":4000000000,"totalcurrencyamount":-7,"id":"t1"})"));
    // The ts key encloses the response, once at the start and once at the end, with the two id
    // keys inside it. The creation date is written straight after the date, not after the members
    // shared with the request.
    rows.push_back(Row<CurrencyTransactionResponse, NetworkDatabaseResponse>(
        "CurrencyTransactionResponse",
        [](auto& m) {
            FillTransaction(m);
            m.CreationDate = March(14);
        },
        "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"creationdate":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"t1","userid":"u\"1","date":"03012024130509007","creationdate":"03012024140509007",)"
        R"("label":6,"contentid":"pack","realmoneydata":{"uniqueid":"receipt","pricetier":4},)"
        R"("transactiontype":1,"currencytype":2,"currencyamount":4000000000,"totalcurrencyamount":-7,"id":"t1",)" TS "}"));
    rows.push_back(WithPair<CurrencyTransactionAndUserId, Text, Text>(
        Row<CurrencyTransactionAndUserId, NMC>(
            "CurrencyTransactionAndUserId",
            [](auto& m) {
                m.TransactionId = "t9";
                // An empty string counts as present and is written as "", unlike an absent one,
                // whose key is left out.
                m.UserId = "";
            },
            "{}", R"({"transactionid":"t9","userid":""})"),
        &CurrencyTransactionAndUserId::TransactionId, &CurrencyTransactionAndUserId::UserId, Text("t"), Text("u")));
    // The base class does not widen its lists, so its untouched form has no list keys, and its end
    // date is the smallest date. The row below differs in exactly these points.
    rows.push_back(Row<CurrencyTransactionQueryBase, NetworkDatabaseRequest>(
        "CurrencyTransactionQueryBase", [](auto& m) { FillQuery(m); },
        R"({"id":null,"startdate":)" ZERO_DATE R"(,"enddate":)" ZERO_DATE R"(,"id":null})", kQuerySample));
    rows.push_back(Row<CurrencyTransactionQuery, NetworkDatabaseRequest>(
        "CurrencyTransactionQuery", [](auto& m) { FillQuery(m); }, AllValuesQueryText(), kQuerySample));
    return rows;
}

class CurrencyTransactionRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(CurrencyTransactionRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

INSTANTIATE_TEST_SUITE_P(CurrencyTransactions, CurrencyTransactionRowTest, ::testing::ValuesIn(CurrencyTransactionsRows()),
                         [](const auto& info) { return info.param.name; });

TEST(CurrencyTransactionQueryTest, ConstructorTexts) {
    struct Case {
        const char* name;
        CurrencyTransactionQuery query;
        std::string text;
    };
    // Query texts hold no ts key, so these cases need no fixed clock. In the last case the null
    // transaction types widen to [0,1,2] while the empty labels beside them stay [].
    const Case cases[] = {
        {"no values", CurrencyTransactionQuery(), AllValuesQueryText()},
        {"identifier only", CurrencyTransactionQuery(Text("acc")), AllValuesQueryText(R"("acc")")},
        // An empty list stays empty and is not widened to every currency.
        {"empty currency list",
         CurrencyTransactionQuery(Text("acc"), DateTime::MinValue(), DateTime::MaxValue(),
                                  Vec<TransactionType>({TransactionType::INCOME}), Vec<CurrencyType>({}),
                                  Vec<TransactionLabel>({TransactionLabel::OPEN_SPONSOR_PACK}), false, 0),
         R"({"id":"acc","transactiontypes":[1],"currencytypes":[],"labels":[20],"startdate":)" ZERO_DATE
         R"(,"enddate":"12319999235959999","id":"acc"})"},
        // Dates given: the use-date flags stay unset.
        {"dates", CurrencyTransactionQuery(Text("acc"), March(1), March(2), nullptr, Vec<CurrencyType>({CurrencyType::CASH}),
                                           Vec<TransactionLabel>({}), true, 25),
         R"({"id":"acc","transactiontypes":[0,1,2],"currencytypes":[1],"labels":[],)"
         R"("startdate":"03012024010509007","maxcount":25,"enddate":"03012024020509007","usecreationdate":true,"id":"acc"})"},
    };
    for (const auto& c : cases) {
        // Comparing the whole text also fixes the order of the keys and shows that the use-date
        // keys are missing.
        EXPECT_EQ(Serializer::Serialize(c.query), c.text) << c.name;
        EXPECT_FALSE(c.query.UseStartDate) << c.name;
        EXPECT_FALSE(c.query.UseEndDate) << c.name;
        EXPECT_TRUE(c.query.Validate()) << c.name;
    }
}

TEST(CurrencyTransactionQueryTest, GetEnumValuesListSharesAGivenList) {
    const auto given = Vec<CurrencyType>({});
    // Comparing shared pointers compares addresses, so this passes only when the very same list
    // comes back. An equal copy would fail.
    EXPECT_EQ(CurrencyTransactionQuery::GetEnumValuesList(given), given);
    const auto labels = Vec<TransactionLabel>({TransactionLabel::ADMIN});
    const CurrencyTransactionQuery query(Text("a"), March(1), March(2), nullptr, given, labels, false, 0);
    EXPECT_EQ(query.CurrencyTypes, given);
    EXPECT_EQ(query.Labels, labels);

    // The enum type has to be named, since it cannot be deduced from nullptr.
    const auto all = CurrencyTransactionQuery::GetEnumValuesList<TransactionLabel>(nullptr);
    // The size is asserted because front and back may not be called on an empty vector. The labels
    // run from 0 to 57, hence 58.
    ASSERT_EQ(all->size(), 58u);
    EXPECT_EQ(all->front(), TransactionLabel::NONE);
    EXPECT_EQ(all->back(), TransactionLabel::SOLO_BRACKET_PAYOUT);
    // The first list is still held here, so the second cannot reuse its address and the comparison
    // is sound.
    EXPECT_NE(all, CurrencyTransactionQuery::GetEnumValuesList<TransactionLabel>(nullptr)) << "a new list each time";
}

// A response at its zero values leaves out every zero key but keeps both dates.
TEST(CurrencyTransactionTest, ZeroValuesAreLeftOutButDatesAreWritten) {
    // The clock is fixed because the expected text holds ts. The override is declared after the
    // clock and is therefore destroyed before it.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    CurrencyTransactionResponse response;
    response.UserId = "u";
    // NONE, PAYMENT and COIN are the zero values of their enums, so assigning them leaves no trace
    // in the text. Only the user id adds a key.
    response.Label = TransactionLabel::NONE;
    response.TransactionType = TransactionType::PAYMENT;
    response.CurrencyType = CurrencyType::COIN;
    response.CurrencyAmount = 0;
    EXPECT_EQ(Serializer::Serialize(response),
              "{" TS R"(,"id":null,"userid":"u","date":)" ZERO_DATE R"(,"creationdate":)" ZERO_DATE R"(,"id":null,)" TS "}");
}

template <class T>
class TransactionRulesTest : public ::testing::Test {};
using TransactionClasses = ::testing::Types<CurrencyTransactionRequest, CurrencyTransactionResponse>;
// Each typed test runs once for the request and once for the response, so a rule present in just
// one of them fails.
TYPED_TEST_SUITE(TransactionRulesTest, TransactionClasses);

TYPED_TEST(TransactionRulesTest, UserIdNeedsOneCharacterAndRealMoneyDataIsValidated) {
    using network::core::message::PatchOperation;
    using network::core::message::PatchOperationSelection;
    // Validation texts begin with the name of the class, which differs between the two types, so
    // it is taken from the descriptor.
    const std::string name = std::string(TypeParam::Desc().Name());
    const std::string minimum = name + ": 'this.UserId' is less than minimum of 1, or is null";
    TypeParam m;
    EXPECT_EQ(ValidationTexts(m), std::vector<std::string>{minimum}) << "absent";
    m.UserId = "";
    EXPECT_EQ(ValidationTexts(m), std::vector<std::string>{minimum}) << "empty";
    m.UserId = "u";
    // An empty receipt and price tier 0 bring no text, so a present data object never makes the
    // transaction invalid here.
    m.RealMoneyData = RealMoney("", 0);
    EXPECT_EQ(ValidationTexts(m), std::vector<std::string>{}) << "the real-money data has no rule that fails";
    EXPECT_TRUE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                  PatchOperationSelection("realmoneydata"), {}));
    // With the user id empty again, selecting userid fails but selecting contentid still passes,
    // since only the selected member is checked.
    m.UserId = "";
    EXPECT_FALSE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                   PatchOperationSelection("userid"), {}));
    EXPECT_TRUE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                  PatchOperationSelection("contentid"), {}));
    // The branch is compiled only for the request, because the response does not derive from
    // NetworkDatabaseRequest.
    if constexpr (std::is_base_of_v<NetworkDatabaseRequest, TypeParam>) {
        // Plain validation: patch operations narrow nothing.
        m.AddPatchOperationSet({"contentid"});
        EXPECT_EQ(ValidationTexts(m), std::vector<std::string>{minimum}) << "with patch operations";
    }
}

// The store's receipt never reaches a log: every body that holds a
// transaction is kept out of content logging.
TEST(CurrencyTransactionTest, TheReceiptIsACredential) {
    using common::reflection::HoldsSecrets;
    const auto* unique = CurrencyTransactionRealMoneyData::Desc().FindByKey(CurrencyTransactionRealMoneyData::UNIQUE_ID_ID);
    // The lookup may give null, so this has to stop the test before the pointer is used below.
    ASSERT_NE(unique, nullptr);
    EXPECT_TRUE(unique->secret);
    // The mark sits on the nested real-money data and reaches the transaction, and then the
    // message around the response, through their members. The user-id pair and the query have no
    // such member.
    EXPECT_TRUE(HoldsSecrets(CurrencyTransactionRequest::Desc()));
    EXPECT_TRUE(HoldsSecrets(CurrencyTransactionResponse::Desc()));
    EXPECT_TRUE(HoldsSecrets(network::core::message::NetworkMessage<CurrencyTransactionResponse>::Desc()));
    EXPECT_FALSE(HoldsSecrets(CurrencyTransactionAndUserId::Desc()));
    EXPECT_FALSE(HoldsSecrets(CurrencyTransactionQuery::Desc()));
}

}  // namespace
}  // namespace Message::Services::GameAccount

#undef TS
#undef ZERO_DATE
