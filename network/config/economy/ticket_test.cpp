// The ticket document: its sections and messages through the per-class
// contract, the 21-entry ticket list new and refilled, and the rule forms.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/economy/ticket.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Ticket = Enum::Services::Inbox::TicketType;
using Tickets = std::shared_ptr<TicketValues>;

// The ticket types in the order of a new list.
const std::vector<int> kTicketOrder = {0,   1,   2,   100, 101, 102, 103, 104, 200, 201, 202,
                                       203, 204, 300, 301, 302, 303, 304, 305, 306, 307};

// Builds the text of a new message's ticket list. The first type is 0, which is not written, so
// the list opens with "{}" and the loop starts at 1: [{},{"type":1},{"type":2},{"type":100}, and
// so on up to {"type":307}].
std::string NewTickets() {
    std::string out = "[{}";
    for (std::size_t k = 1; k < kTicketOrder.size(); ++k)
        out += R"(,{"type":)" + std::to_string(kTicketOrder[k]) + "}";
    return out + "]";
}

std::vector<MessageRow> TicketRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<TicketCullValues, std::uint32_t, std::uint32_t>(
        Row<TicketCullValues, void>(
            "TicketCullValues",
            [](auto& m) {
                m.MaxCullWeight = 50;
                m.UnculledTickets = 3;
            },
            "{}", R"({"maxcullweight":50,"unculledtickets":3})"),
        &TicketCullValues::MaxCullWeight, &TicketCullValues::UnculledTickets, 10u, 1u));
    // A whole double is written without a fraction, 1 and not 1.0. The pair's 0.5 and 0.75 stay
    // inside the 0 to 1 range that validation demands of both thresholds.
    rows.push_back(WithPair<TicketTypeSpecificeValues, double, double>(
        Row<TicketTypeSpecificeValues, void>(
            "TicketTypeSpecificeValues",
            [](auto& m) {
                m.PlayerLowEnergyThreshold = 0.25;
                m.PlayerLowMoraleThreshold = 1;
            },
            "{}", R"({"playerlowenergythreshold":0.25,"playerlowmoralethreshold":1})"),
        &TicketTypeSpecificeValues::PlayerLowEnergyThreshold, &TicketTypeSpecificeValues::PlayerLowMoraleThreshold,
        0.5, 0.75));
    rows.push_back(Row<TicketValues, void>(
        "TicketValues",
        [](auto& m) {
            // Sets every member that the text lists: the enum is written as 204, the -1 needs a
            // signed snooze member, and 1.5 a fractional reminder time.
            m.Type = Ticket::AUCTION_OUTBID;
            m.Enabled = true;
            m.Weight = 80;
            m.SnoozeHours = -1;
            m.ReminderPopRemainingTimeHours = 1.5;
        },
        "{}", R"({"type":204,"enabled":true,"weight":80,"snoozehours":-1,"reminderpopremainingtimehours":1.5})"));
    rows.push_back(Row<TicketConfigResponse, void>(
        "TicketConfigResponse",
        [](auto& m) {
            m.Culling->UnculledTickets = 2;
            m.TypeSpecific->PlayerLowMoraleThreshold = 0.5;
            // Replaces all default entries with two. The first keeps type 0 and so shows only its
            // flag; the null is written in place, although validation rejects such an entry.
            m.Tickets = Vec<Tickets>({New<TicketValues>([](auto& t) { t.Enabled = true; }), nullptr});
        },
        R"({"culling":{},"typespecific":{},"tickets":)" + NewTickets() + R"(,"abtags":null,"id":null,)" TS "}",
        R"({"culling":{"unculledtickets":2},"typespecific":{"playerlowmoralethreshold":0.5},)"
        R"("tickets":[{"enabled":true},null],"abtags":null,"id":null,)" TS "}"));
    // Cutting the list to one entry keeps the first, of type 0, which is why "[{}]" remains.
    rows.push_back(Row<TicketConfigRequest, void>(
        "TicketConfigRequest", [](auto& m) { m.Tickets->resize(1); },
        R"({"culling":{},"typespecific":{},"tickets":)" + NewTickets() + R"(,"abtags":null,"id":null})",
        R"({"culling":{},"typespecific":{},"tickets":[{}],"abtags":null,"id":null})"));
    return rows;
}

// An empty fixture that keeps the ticket rows in a suite of their own.
class TicketRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TicketRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ticket, TicketRowTest, ::testing::ValuesIn(TicketRows()),
                         [](const auto& info) { return info.param.name; });

TEST(TicketDocumentTest, RuleForms) {
    // The prefix is the class of the section that holds the threshold, so the text is the same
    // whether the section is validated alone or through the document.
    const std::string energy =
        "TicketTypeSpecificeValues: 'this.PlayerLowEnergyThreshold' is outside range of 0 to 1, or is null";
    const std::string morale =
        "TicketTypeSpecificeValues: 'this.PlayerLowMoraleThreshold' is outside range of 0 to 1, or is null";
    // The "i" is literal text and not an index: entries missing at positions 0 and 2 give two
    // identical messages, and the position cannot be read from them.
    const std::string entry = "TicketConfigResponse: 'this.Tickets[i]' is null";
    using R = TicketConfigResponse;
    using S = TicketTypeSpecificeValues;
    const std::vector<RuleCase> cases = {
        {"a new response", Made<R>([](auto&) {}), {}},
        {"no culling and no type-specific section",
         Made<R>([](auto& m) {
             // Unlike the ticket list, these two sections may be absent without any message.
             m.Culling = nullptr;
             m.TypeSpecific = nullptr;
         }),
         {}},
        {"absent ticket entries each fail",
         Made<R>([](auto& m) { m.Tickets = Vec<Tickets>({nullptr, std::make_shared<TicketValues>(), nullptr}); }),
         {entry, entry}},
        {"absent ticket entries, in the twin",
         Made<TicketConfigRequest>([](auto& m) { m.Tickets = Vec<Tickets>({nullptr}); }),
         {"TicketConfigRequest: 'this.Tickets[i]' is null"}},
        {"no ticket list", Made<R>([](auto& m) { m.Tickets = nullptr; }), {"TicketConfigResponse: 'this.Tickets' is null"}},
        {"an empty ticket list", Made<R>([](auto& m) { m.Tickets = Vec<Tickets>({}); }), {}},
        {"thresholds at 0", Made<S>([](auto&) {}), {}},
        {"thresholds at 1",
         Made<S>([](auto& m) {
             // Both ends of the range are allowed: 0 and 1 pass, and 1.0001 fails.
             m.PlayerLowEnergyThreshold = 1;
             m.PlayerLowMoraleThreshold = 1;
         }),
         {}},
        {"energy just above 1", Made<S>([](auto& m) { m.PlayerLowEnergyThreshold = 1.0001; }), {energy}},
        {"both out of range, through the document",
         Made<R>([](auto& m) {
             // The document's validation goes down into the section: -0.1 lies below the range and
             // 2 above it, giving one text each, energy first.
             m.TypeSpecific->PlayerLowEnergyThreshold = -0.1;
             m.TypeSpecific->PlayerLowMoraleThreshold = 2;
         }),
         {energy, morale}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TicketDocumentTest, ResponseWithoutSectionsIsValidAndRepaired) {
    auto response = Deserializer::Deserialize<TicketConfigResponse>(
        R"({"culling":null,"typespecific":null,"tickets":[{"type":201,"enabled":true,"weight":5}]})");
    ASSERT_TRUE(response);
    EXPECT_TRUE(ValidationTexts(*response).empty());
    // The sections were valid while null, yet the repair still creates them, so code that runs
    // after it can dereference both.
    response->AssertNoNull();
    ASSERT_TRUE(response->Culling && response->TypeSpecific);
    EXPECT_EQ(Written(*response->Culling), "{}");
    EXPECT_EQ(Written(*response->TypeSpecific), "{}");
    // The repair leaves a list that is present as it is; one entry is not topped up to the full
    // set.
    EXPECT_EQ(response->Tickets->size(), 1u) << "a read list replaces the default whole";
}

TEST(TicketDocumentTest, TheTicketListNewAndRefilledInTypeOrder) {
    const TicketConfigResponse fresh;
    // Has to stop the test on a mismatch: the loop below runs over kTicketOrder, and at() throws
    // past the end of a shorter list.
    ASSERT_EQ(fresh.Tickets->size(), 21u);
    for (std::size_t k = 0; k < kTicketOrder.size(); ++k) {
        EXPECT_EQ(static_cast<int>(fresh.Tickets->at(k)->Type), kTicketOrder[k]);
        EXPECT_FALSE(fresh.Tickets->at(k)->Enabled) << "a new message disables every type";
    }
    // A null list is refilled with all 21 default entries, not with an empty list, so the repaired
    // message writes the same tickets as a new one.
    auto response = Deserializer::Deserialize<TicketConfigResponse>(R"({"tickets":null})");
    ASSERT_TRUE(response);
    response->AssertNoNull();
    EXPECT_EQ(Written(*response), R"({"culling":{},"typespecific":{},"tickets":)" + NewTickets() + "}");

    // Type 0 is omitted from the short text, and the read at the end gets it back from the
    // constructor as IN_PROGRESS_PLAYER_ANALYSIS.
    TicketValues first;
    first.Weight = 3;
    EXPECT_EQ(Written(first), R"({"weight":3})");
    EXPECT_EQ(Written(first, true), R"({"type":0,"enabled":false,"weight":3,"snoozehours":0,"reminderpopremainingtimehours":0})");
    auto read = Deserializer::Deserialize<TicketValues>(Written(first));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Type, Ticket::IN_PROGRESS_PLAYER_ANALYSIS);
}

}  // namespace
}  // namespace Config
