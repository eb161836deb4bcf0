/*
 * Tests the envelope from the writing side: its JSON, its two ways of handing out content, the
 * version check, and its text form. Most tests run a table of cases under SCOPED_TRACE, so a
 * failure names its case. The expected values rely on the version settings giving 1.2.0. The last
 * test switches environments while threads build envelopes, exercising the listener that publishes
 * the local version.
 */
#include "network/core/message/network_message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/json/serializer.h"
#include "common/settings/settings.h"
#include "common/settings/version_settings.h"
#include "network/core/message/test_messages.h"

namespace network::core::message {
namespace {

using common::json::Serializer;
using Services::Sample::Player;
using testing::MakePlayer;
using Envelope = NetworkMessage<Player>;
using Players = Envelope::ContentArray;

// The result is never null, even for an empty list, which lets the tables tell an empty array from
// an absent one (Players()).
Players MakePlayers(std::vector<std::shared_ptr<Player>> players) {
    return std::make_shared<std::vector<std::shared_ptr<Player>>>(std::move(players));
}

TEST(NetworkMessageTest, EnvelopeJson) {
    struct Case {
        const char* name;
        std::shared_ptr<Envelope> envelope;
        std::string json;
    } cases[] = {
        {"absent object", std::make_shared<Envelope>(std::shared_ptr<Player>()),
         R"({"c":null,"v":"1.2.0"})"},
        {"absent array", std::make_shared<Envelope>(Players()), R"({"c":null,"v":"1.2.0"})"},
        {"one object", std::make_shared<Envelope>(MakePlayer(0.5f)),
         R"({"c":[{"energy":0.5}],"v":"1.2.0"})"},
        {"empty array", std::make_shared<Envelope>(MakePlayers({})), R"({"c":[],"v":"1.2.0"})"},
        {"absent element", std::make_shared<Envelope>(MakePlayers({nullptr, MakePlayer(1)})),
         R"({"c":[null,{"energy":1}],"v":"1.2.0"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Serializer::Serialize(c.envelope), c.json);
    }
    Envelope noVersion;
    // The constructor always fills in the local version, so an absent one has to be made by
    // clearing it afterwards.
    noVersion.Version.reset();
    EXPECT_EQ(Serializer::Serialize(noVersion), R"({"c":null,"v":null})");
}

TEST(NetworkMessageTest, ArrayIsSharedNotCopied) {
    const auto players = MakePlayers({MakePlayer(1)});
    // Compares the pointers, not the elements, so an equal copy of the array would fail.
    EXPECT_EQ(Envelope(players).Content, players);
}

TEST(NetworkMessageTest, TryGetContentForms) {
    const auto one = MakePlayer(1);
    struct Case {
        const char* name;
        Players content;
        bool hasArray;
        std::shared_ptr<Player> element;
    } cases[] = {
        {"absent", nullptr, false, nullptr},
        {"empty", MakePlayers({}), true, nullptr},
        {"one", MakePlayers({one}), true, one},
        {"one absent element", MakePlayers({nullptr}), true, nullptr},
        {"two", MakePlayers({one, MakePlayer(2)}), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Envelope envelope(c.content);
        // Both outputs start out non-null, so the cases that expect null prove that a failing call
        // overwrites the caller's value instead of leaving it alone.
        Players array = MakePlayers({});
        EXPECT_EQ(envelope.TryGetContent(array), c.hasArray);
        EXPECT_EQ(array, c.content);
        std::shared_ptr<Player> element = MakePlayer(9);
        // True needs exactly one element that is also present. "two" therefore yields null
        // although its first element is set, and "one absent element" yields false although the
        // array form returns true.
        EXPECT_EQ(envelope.TryGetContent(element), c.element != nullptr);
        EXPECT_EQ(element, c.element);
    }
}

TEST(NetworkMessageTest, ValidVersionAgainstTheLocalVersion) {
    // The table below is written against 1.2.0, so any other local version stops the test here
    // instead of failing case by case.
    ASSERT_EQ(NetworkMessageBase::LocalVersion().ToString(), "1.2.0");
    struct Case {
        std::optional<std::string> version;
        bool valid;
    } cases[] = {
        {"1.2.0", true},    {"1.2", false}, {"1.2.0.0", false},   {"1.3.0", false},
        {"version", false}, {"", false},    {std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.value_or("(absent)"));
        Envelope envelope;
        envelope.Version = c.version;
        EXPECT_EQ(envelope.ValidVersion(), c.valid);
    }
}

TEST(NetworkMessageTest, ToStringNamesClassVersionAndCount) {
    // The count is the array's size, so the null element is included and two is expected.
    EXPECT_EQ(Envelope(MakePlayers({MakePlayer(1), nullptr})).ToString(),
              "NetworkMessage<Player> (version: 1.2.0, content: 2)");
    EXPECT_EQ(Envelope().ToString(), "NetworkMessage<Player> (no content)");
}

TEST(NetworkMessageTest, ProcessWideValues) {
    // Holds only while nothing in this process has called the setters, since both values are
    // process-wide; a test that sets them must restore them.
    EXPECT_FALSE(NetworkMessageBase::LocalSender());
    EXPECT_FALSE(NetworkMessageBase::LocalIsService());
    EXPECT_EQ(NetworkMessageBase::LocalVersion(), common::settings::VersionSettings::VERSION());
}

// Environment changes store the local version again while other threads read
// it and build envelopes (run under ThreadSanitizer too).
TEST(NetworkMessageTest, LocalVersionIsStoredWhileRead) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        // The threads capture the stop flag by reference, so they have to be joined before this
        // function returns.
        readers.emplace_back([&] {
            while (!stop.load()) {
                Envelope envelope;
                // Both environments are expected to give 1.2.0, so readers see the same text
                // throughout. Store then finds the equal version it already keeps and publishes
                // that object again, without adding another.
                EXPECT_EQ(envelope.Version, "1.2.0");
                EXPECT_TRUE(envelope.ValidVersion());
            }
        });
    }
    using common::settings::Settings;
    using common::settings::SettingsEnvironment;
    for (int i = 0; i < 200; ++i) {
        // Even steps select TEST and odd ones PRODUCTION, so the loop ends at step 199 with
        // PRODUCTION in force.
        Settings::SetEnvironment(i % 2 ? SettingsEnvironment::PRODUCTION
                                       : SettingsEnvironment::TEST);
    }
    // Must come before the joins, because the readers loop until they see it.
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(NetworkMessageBase::LocalVersion().ToString(), "1.2.0");
}

}  // namespace
}  // namespace network::core::message
