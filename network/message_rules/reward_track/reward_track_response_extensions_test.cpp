// A track's definition and completion over a small reward-track document
// (the manager-level track, a season-pass set and a normal set), and a
// trigger made from a configuration trigger.

#include "network/message_rules/reward_track/reward_track_response_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/values/curves.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::RewardTrack {
namespace {

namespace Ext = RewardTrackResponseExtensions;
namespace RE = ::Enum::Services::RewardTrack;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::New;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;

// Three levels of 100 each.
template <class D>
std::shared_ptr<D> Definition(std::string id) {
    // The callback writes through CountAtLevel and Levels at once, so it relies on New handing
    // over an object whose members already exist.
    return New<D>([&](auto& d) {
        d.Identifier = std::move(id);
        // With three levels the thresholds are 100, 200 and 300, so a count of 299 stands at two
        // levels and 300 reaches the last.
        d.CountAtLevel->StartY = 100;
        for (int i = 0; i < 3; ++i)
            d.Levels->push_back(std::make_shared<::Config::RewardTrackLevel>());
    });
}

// Type decides which list a look-up searches: the season passes for SEASON_PASS, the normal tracks
// for DEFAULT.
std::shared_ptr<::Config::RewardTrackActivationSet> Set(std::string id,
                                                        RE::RewardTrackActivationSetType type) {
    return New<::Config::RewardTrackActivationSet>([&](auto& s) {
        s.Identifier = std::move(id);
        s.Type = type;
    });
}

// One level of a track's progress, whose list names the rewards that are unlocked but not yet
// claimed. An empty argument gives a list that is present and empty, which differs from an absent
// level.
std::shared_ptr<RewardTrackTrackedLevel> Unlocked(std::vector<std::int32_t> rewards) {
    return New<RewardTrackTrackedLevel>(
        [&](auto& level) { level.UnlockedRewards = Vec(std::move(rewards)); });
}

// Builds one small document per test from three definitions that the tests also hold as members,
// so a result can be compared by pointer with the very object in the document.
class RewardTrackResponseRulesTest : public ::testing::Test {
protected:
    RewardTrackResponseRulesTest() {
        // The log capture is one shared instance, so entries left by an earlier test would break
        // the exact checks on Errors().
        LogCapture::Instance().Clear();
        auto document = std::make_shared<::Config::RewardTrackConfig>();
        // The definitions below have default member initializers, which run before this
        // constructor body, so they are ready to be placed in the document.
        document->Definitions = New<::Config::RewardTrackDefinitions>([this](auto& d) {
            d.ManagerLevelTrack = manager;
            // The null entry ahead of daily makes each search for a normal track step over an
            // absent definition first.
            d.RewardTracks =
                Vec<std::shared_ptr<::Config::RewardTrackDefinition>>({nullptr, daily});
            d.SeasonPasses = Vec<std::shared_ptr<::Config::SeasonPassDefinition>>({summer});
            d.ActivationSets = Vec<std::shared_ptr<::Config::RewardTrackActivationSet>>(
                {Set("normal", RE::RewardTrackActivationSetType::DEFAULT),
                 Set("pass", RE::RewardTrackActivationSetType::SEASON_PASS)});
        });
        config = document;
    }

    // Leaves Levels at its default; a test that needs progress per level sets it afterwards.
    static RewardTrackResponse Track(Text definitionId, Text setId, std::uint32_t count = 0) {
        RewardTrackResponse track;
        track.DefinitionId = std::move(definitionId);
        track.ActivationSetId = std::move(setId);
        track.Count = count;
        return track;
    }
    static std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }

    const std::shared_ptr<::Config::ManagerLevelDefinition> manager =
        Definition<::Config::ManagerLevelDefinition>("manager");
    // The pointer is const but the definition is not: the document shares this object, so a test
    // that changes it changes what the rules read.
    const std::shared_ptr<::Config::RewardTrackDefinition> daily =
        Definition<::Config::RewardTrackDefinition>("daily");
    const std::shared_ptr<::Config::SeasonPassDefinition> summer =
        Definition<::Config::SeasonPassDefinition>("summer");
    std::shared_ptr<const ::Config::RewardTrackConfig> config;
};

// Runs the look-up for each kind of track, then for an unknown set, then for a missing document or
// section.
TEST_F(RewardTrackResponseRulesTest, DefinitionsOfTheThreeKinds) {
    struct Case {
        const char* name;
        Text definitionId;
        Text setId;
        std::shared_ptr<::Config::RewardTrackDefinition> found;
    };
    // The first case pairs the manager-level id with a set that does not exist. It must succeed
    // without a log entry, which holds only if that id is checked before the set is looked up.
    const std::vector<Case> cases = {
        {"the manager-level track, whatever the set", "manager", "missing", manager},
        {"a season pass of a season-pass set", "summer", "pass", summer},
        {"a normal track of a normal set", "daily", "normal", daily},
        {"a season pass is not looked for in a normal set", "summer", "normal", nullptr},
        {"an id no definition has", "weekly", "normal", nullptr},
    };
    for (const Case& c : cases) {
        const RewardTrackResponse track = Track(c.definitionId, c.setId);
        // Compares addresses, so an equal copy of the definition would fail.
        EXPECT_EQ(Ext::GetDefinition(track, config), c.found) << c.name;
        EXPECT_EQ(Ext::HasDefinition(track, config), c.found != nullptr) << c.name;
    }
    // The two cases that find nothing still name an existing set, and a failed search inside a
    // known set logs no error.
    EXPECT_THAT(Errors(), ::testing::IsEmpty())
        << "every case named a set or the manager-level track";

    // A count of 1000 is well past the 300 needed, so a false completion can come only from the
    // definition that was not found.
    const RewardTrackResponse lost = Track("daily", "gone", 1000);
    EXPECT_FALSE(Ext::HasDefinition(lost, config));
    EXPECT_FALSE(Ext::IsCompleted(lost, config));
    // One entry comes from HasDefinition and one from IsCompleted, so each call may look up the
    // set just once.
    EXPECT_THAT(Errors(),
                ::testing::ElementsAre("Activation set is null", "Activation set is null"));

    EXPECT_THROW(Ext::GetDefinition(lost, std::shared_ptr<const ::Config::RewardTrackConfig>()),
                 platform::errors::ArgumentNullError);
    // Here the document exists but has no definitions section, which raises the same error as no
    // document at all.
    const std::shared_ptr<const ::Config::RewardTrackConfig> bare =
        std::make_shared<::Config::RewardTrackConfig>();
    EXPECT_THROW(Ext::IsCompleted(lost, bare), platform::errors::ArgumentNullError);
}

TEST_F(RewardTrackResponseRulesTest, CompletionAtTheLastLevelWithNothingLeftToClaim) {
    using Levels = std::optional<std::vector<std::shared_ptr<RewardTrackTrackedLevel>>>;
    const Levels empty = std::vector{Unlocked({}), Unlocked({}), Unlocked({})};
    // The waiting reward has the value 0, so completion has to depend on whether the list has
    // entries and not on the values in it.
    const Levels unclaimed = std::vector{Unlocked({}), Unlocked({0}), Unlocked({})};
    struct Case {
        const char* name;
        Text definitionId;
        std::uint32_t count;
        Levels levels;
        bool completed;
    };
    // The pairs 300 and 299 pin the boundary of the last level, and the cases with absent arrays
    // or entries show that these count as nothing left to claim.
    const std::vector<Case> cases = {
        {"all three levels reached, nothing unclaimed", "daily", 300, empty, true},
        {"one reward left to claim", "daily", 300, unclaimed, false},
        {"two levels reached", "daily", 299, empty, false},
        {"two levels reached, whatever the lists", "daily", 200, unclaimed, false},
        {"beyond the last level", "daily", 5000, empty, true},
        {"no levels array", "daily", 300, std::nullopt, true},
        {"absent levels", "daily", 300,
         std::vector<std::shared_ptr<RewardTrackTrackedLevel>>{nullptr, nullptr}, true},
        {"an absent level beside an unclaimed reward", "daily", 300,
         std::vector<std::shared_ptr<RewardTrackTrackedLevel>>{nullptr, Unlocked({2})}, false},
        {"the manager-level track", "manager", 300, empty, true},
        {"no definition", "weekly", 5000, empty, false},
    };
    for (const Case& c : cases) {
        RewardTrackResponse track = Track(c.definitionId, "normal", c.count);
        // Without a value the track keeps its default Levels, which is the case of no levels
        // array.
        if (c.levels)
            track.Levels = Vec(*c.levels);
        EXPECT_EQ(Ext::IsCompleted(track, config), c.completed) << c.name;
    }

    // A definition without levels is completed from a count of 0.
    daily->Levels = nullptr;
    // With no levels there is no threshold to reach, so the default count of 0 is enough. The
    // fixture is built anew for each test, so the change to daily does not leak.
    EXPECT_TRUE(Ext::IsCompleted(Track("daily", "normal"), config));
}

// Uses values that are easy to tell from defaults for both enumerations, and a count of 0 that
// must come through as it is.
TEST(RewardTrackTriggerRulesTest, CreateCopiesTheConfigurationTrigger) {
    const auto source = New<::Config::RewardTrack::RewardTrackTrigger>([](auto& t) {
        t.TriggerType = RE::RewardTrackTriggerType::SCORE_GOAL;
        t.CountType = RE::RewardTrackCountType::MAX;
        t.Count = 0;
    });
    const auto trigger = RewardTrackTriggerExtensions::Create(source);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->TriggerType, RE::RewardTrackTriggerType::SCORE_GOAL);
    EXPECT_EQ(trigger->CountType, RE::RewardTrackCountType::MAX);
    EXPECT_EQ(trigger->Count, 0u) << "no default count is applied";
    EXPECT_THROW(RewardTrackTriggerExtensions::Create(nullptr),
                 platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::RewardTrack
