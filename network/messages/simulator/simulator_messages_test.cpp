// The simulator registration and address record: the test kit's per-class
// checks, their rules, patch behaviour and the lower-case member names.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "network/core/message/network_request.h"
#include "network/messages/simulator/simulator_data.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"

namespace Message::Services::Simulator {
namespace {

using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;

// Both a bare registration and one with an empty address give this text.
const std::string kAddress =
    "RequestRegisterSimulator: 'this.internalAddr' is less than minimum of 1, or is null";
const std::string kPort =
    "RequestRegisterSimulator: 'this.internalPort' is less than minimum of 1, or is null";
// The port rules name the generated base, although the messages checked are of the derived
// SimulatorData.
const std::string kTcp = "SimulatorDataBase: 'this.PortTcp' is less than minimum of 0, or is null";
const std::string kUdp = "SimulatorDataBase: 'this.PortUdp' is less than minimum of 0, or is null";

std::vector<MessageRow> SimulatorMessagesRows() {
    std::vector<MessageRow> rows;
    // A row gives the class, its name, a function that fills an object, then the expected text of
    // a bare object and of the filled one. Members at their defaults are left out, so the bare
    // text is an empty object.
    rows.push_back(Row<RequestRegisterSimulator, NetworkRequest>(
        "RequestRegisterSimulator",
        [](auto& m) {
            m.internalAddr = "10.0.0.5";
            m.internalPort = 9100;
            m.SimulatorClusterId = "eu-1";
        },
        R"({})", R"({"internaladdr":"10.0.0.5","internalport":9100,"simulatorclusterid":"eu-1"})"));
    // The two raw strings of the filled text join into one, so the comma between the members has
    // to stand at the end of the first.
    rows.push_back(Row<SimulatorData, NetworkMessageContent>(
        "SimulatorData",
        [](auto& m) {
            m.AddressTcp = "a.example";
            m.AddressUdp = "b.example";
            m.PortTcp = 7000;
            m.PortUdp = 7001;
            m.SimulatorClusterId = "eu-1";
        },
        R"({})",
        R"({"addresstcp":"a.example","addressudp":"b.example","porttcp":7000,"portudp":7001,)"
        R"("simulatorclusterid":"eu-1"})"));
    return rows;
}

// The empty subclass gives these rows a suite name of their own while the parameter handling stays
// in the shared base.
class SimulatorMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SimulatorMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test's name. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a second row with the same class name would clash.
INSTANTIATE_TEST_SUITE_P(SimulatorMessages, SimulatorMessageRowTest, ::testing::ValuesIn(SimulatorMessagesRows()),
                         [](const auto& info) { return info.param.name; });

TEST(SimulatorMessagesTest, RulesReportTheirTexts) {
    // Sets both members, so that a case can hold one at a valid value while the other breaks its
    // rule. The inner lambda copies its values and does not depend on the parameters staying
    // alive.
    const auto registration = [](std::optional<std::string> address, std::int32_t port) {
        return Made<RequestRegisterSimulator>([address, port](auto& m) {
            m.internalAddr = address;
            m.internalPort = port;
        });
    };
    // Leaves both addresses absent, so the case with ports 0 also shows that the record does not
    // require them.
    const auto address = [](std::int32_t tcp, std::int32_t udp) {
        return Made<SimulatorData>([tcp, udp](auto& m) {
            m.PortTcp = tcp;
            m.PortUdp = udp;
        });
    };
    // A case lists the texts its message must report, and an empty list means it is valid. The
    // minimums differ: port 0 fails the registration, whose minimum is 1, but passes in the
    // address record, whose minimum is 0.
    test_kit::messages::CheckRuleCases({
        {"default registration", Made<RequestRegisterSimulator>([](auto&) {}), {kAddress, kPort}},
        {"empty address", registration("", 1), {kAddress}},
        {"one-letter address and port 1", registration("a", 1), {}},
        {"port 0", registration("a", 0), {kPort}},
        {"negative port", registration("a", -1), {kPort}},
        {"highest port", registration("a", 65535), {}},
        {"address record without addresses and ports 0", address(0, 0), {}},
        {"negative TCP port", address(-1, 0), {kTcp}},
        {"negative UDP port", address(0, -1), {kUdp}},
        {"both negative", address(-7000, -1), {kTcp, kUdp}},
    });
}

TEST(SimulatorMessagesTest, RegistrationChecksEveryMemberWhateverItSelects) {
    // The false marks a class that pays no heed to patch operations: with simulatorclusterid
    // selected, a bare registration still reports its address and its port.
    test_kit::messages::CheckPatchCases({
        {"RequestRegisterSimulator",
         [] { return std::make_shared<RequestRegisterSimulator>(); },
         false,
         "simulatorclusterid",
         "internaladdr",
         {kAddress, kPort},
         {}},
    });
}

TEST(SimulatorMessagesTest, TheLowerCaseNamesStayAsTheyAre) {
    // The member names begin with a small letter here, unlike AddressTcp or PortTcp, and the
    // look-up must return them with exactly that spelling.
    EXPECT_EQ(RequestRegisterSimulator::SerializationIdToFieldName("internaladdr"), "internalAddr");
    EXPECT_EQ(RequestRegisterSimulator::SerializationIdToFieldName("internalport"), "internalPort");
    EXPECT_EQ(RequestRegisterSimulator::FieldNameToSerializationId("internalAddr"), "internaladdr");
    EXPECT_EQ(RequestRegisterSimulator::FieldNameToSerializationId("internalPort"), "internalport");
    // The look-up is case-sensitive and works in one direction: the last name is a valid
    // serialization id, yet it is refused where a field name is wanted.
    test_kit::messages::CheckRefusedFieldNames(
        "RequestRegisterSimulator", &RequestRegisterSimulator::FieldNameToSerializationId,
        {"InternalAddr", "InternalPort", "internaladdr"});
    // PortTcp is the field name, not the id porttcp, so it is refused in this direction. The
    // look-up is called through SimulatorData but answers under the name of its base.
    test_kit::messages::CheckRefusedIds(
        "SimulatorDataBase", &SimulatorData::SerializationIdToFieldName, {"PortTcp", "tcpport"});
}


// ---- rules ----

std::shared_ptr<SimulatorData> Address(std::optional<std::string> tcp, std::int32_t portTcp,
                                       std::optional<std::string> udp, std::int32_t portUdp,
                                       std::optional<std::string> cluster = std::nullopt) {
    // No range is checked here, so a test can build records that validation would refuse, such as
    // one with port -1.
    auto data = std::make_shared<SimulatorData>();
    data->AddressTcp = std::move(tcp);
    data->PortTcp = portTcp;
    data->AddressUdp = std::move(udp);
    data->PortUdp = portUdp;
    data->SimulatorClusterId = std::move(cluster);
    return data;
}

TEST(SimulatorDataTest, EqualityComparesAddressesAndPortsButNotTheCluster) {
    const auto base = Address("A", 7000, "B", 7001, "eu-1");
    struct Case {
        const char* name;
        std::shared_ptr<SimulatorData> other;
        bool equal;
    };
    // Each record differs from the base in one member, so a wrong result points at that member.
    // The pair "A" and "a" shows that addresses are compared with regard to case.
    const std::vector<Case> cases = {
        {"another cluster", Address("A", 7000, "B", 7001, "us-2"), true},
        {"no cluster", Address("A", 7000, "B", 7001), true},
        {"another TCP address", Address("a", 7000, "B", 7001, "eu-1"), false},
        {"an absent TCP address", Address(std::nullopt, 7000, "B", 7001, "eu-1"), false},
        {"another UDP address", Address("A", 7000, "C", 7001, "eu-1"), false},
        {"another TCP port", Address("A", 7002, "B", 7001, "eu-1"), false},
        {"another UDP port", Address("A", 7000, "B", 7000, "eu-1"), false},
        {"none", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base->Equals(c.other), c.equal);
        // Equality must hold in both directions, but the absent record has no object to call the
        // method on.
        if (c.other) {
            EXPECT_EQ(c.other->Equals(base), c.equal);
        }
    }
    EXPECT_TRUE(Address(std::nullopt, 0, std::nullopt, 0)->Equals(Address(std::nullopt, 0, std::nullopt, 0)))
        << "two absent addresses are equal";
    // An optional that holds an empty text is not equal to one that holds nothing, even with the
    // same ports.
    EXPECT_FALSE(Address("", 0, "", 0)->Equals(Address(std::nullopt, 0, std::nullopt, 0)))
        << "an empty address is not an absent one";
}

TEST(SimulatorDataTest, TextFormNamesBothAddressesWithTheirPorts) {
    EXPECT_EQ(Address("A", 7000, "B", 7001)->ToString(), "TCP A:7000, UDP B:7001");
    // The colon stays when the address is absent, so the port remains readable.
    EXPECT_EQ(Address(std::nullopt, 0, std::nullopt, 0)->ToString(), "TCP :0, UDP :0");
    // Printing does not validate: the port -1, which the rules refuse, appears with its sign.
    EXPECT_EQ(Address("10.0.0.5", -1, std::nullopt, 65535)->ToString(), "TCP 10.0.0.5:-1, UDP :65535");
}

}  // namespace
}  // namespace Message::Services::Simulator
