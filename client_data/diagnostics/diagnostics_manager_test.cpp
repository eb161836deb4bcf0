#include "client_data/diagnostics/diagnostics_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/flow_local.h"
#include "testing/client_data/frame_environment.h"
#include "testing/logging/log_capture.h"

namespace client_data::diagnostics {
namespace {

using platform::time::TimeSpan;
using M = DiagnosticsManager;
using S = DiagnosticsState;

using Rows = std::vector<std::pair<std::string, double>>;

TimeSpan Ms(int ms) { return TimeSpan::FromMilliseconds(ms); }

// As the program starts, for the next test: capturing (switched off and on
// again, which empties the registry), passive for the user, off globally.
void Restart() {
    M::SetCapturing(false);
    M::SetCapturing(true);
    M::SetStateUser(S::ENABLED_PASSIVE);
    M::SetStateGlobal(S::DISABLED);
}

class DiagnosticsManagerTest : public ::testing::Test {
protected:
    DiagnosticsManagerTest() { test_kit::logging::LogCapture::Instance().Clear(); }
    ~DiagnosticsManagerTest() override {
        M::RemoveListener(this);
        Restart();
    }

    // One request body of `length` on the manual clock.
    void Run(std::string_view name, TimeSpan length) {
        DiagnosticsHandle handle = M::StartStopwatch(name);
        frame.Clock().Advance(length);
        handle.Dispose();
    }
    // (name, milliseconds) of every entry, in GetStopwatches order.
    static Rows Entries() {
        Rows out;
        for (const StopwatchHierarchyDataNode& node : M::GetStopwatches()) {
            out.emplace_back(node.Name().value_or("<none>"), node.TimeElapsed().TotalMilliseconds());
        }
        return out;
    }
    void Listen() {
        M::AddListener(this, [this](const StopwatchHierarchyDataNode& node) { heard.push_back(node); });
    }

    test_kit::client_data::FrameEnvironment frame;
    platform::async::FlowContextScope flow{platform::async::FlowContext()};
    std::vector<StopwatchHierarchyDataNode> heard;
};

TEST_F(DiagnosticsManagerTest, StartsCapturingAndPassive) {
    EXPECT_TRUE(M::Capturing());
    EXPECT_EQ(M::StateUser(), S::ENABLED_PASSIVE);
    EXPECT_EQ(M::StateGlobal(), S::DISABLED);
    EXPECT_EQ(M::State(), S::ENABLED_PASSIVE);
    EXPECT_TRUE(M::GetStopwatches().empty());
}

TEST_F(DiagnosticsManagerTest, FirstSeenNameIsUnfinishedUntilItsRunEnds) {
    Listen();
    DiagnosticsHandle handle = M::StartStopwatch("RequestGetPlayer");
    ASSERT_EQ(M::GetStopwatches().size(), 1u);
    const StopwatchHierarchyDataNode placeholder = M::GetStopwatches()[0];
    EXPECT_EQ(placeholder.Name(), "RequestGetPlayer (unfinished)");
    EXPECT_EQ(placeholder.TimeElapsed(), TimeSpan::Zero());
    EXPECT_EQ(placeholder.Children(), nullptr);
    EXPECT_TRUE(handle.Hierarchy()->Enabled());
    EXPECT_EQ(handle.Hierarchy(), StopwatchHierarchy::Current());  // the body's flow records into it

    frame.Clock().Advance(Ms(700));
    handle.Dispose();
    handle.Dispose();  // only the first counts
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(M::GetStopwatches().size(), 1u);
    const StopwatchHierarchyDataNode stored = M::GetStopwatches()[0];
    EXPECT_EQ(stored, heard[0]);
    EXPECT_EQ(stored.Name(), "RequestGetPlayer");
    EXPECT_EQ(stored.TimeElapsed(), Ms(700));
    ASSERT_NE(stored.Children(), nullptr);
    ASSERT_EQ(stored.Children()->size(), 1u);
    EXPECT_EQ((*stored.Children())[0].Name(), "RequestGetPlayer");
}

TEST_F(DiagnosticsManagerTest, KeepsTheLongestRunAndATieReplaces) {
    Listen();
    Run("RequestGetPlayer", Ms(700));
    ASSERT_EQ(heard.size(), 1u);
    const StopwatchHierarchyDataNode first = M::GetStopwatches()[0];

    Run("RequestGetPlayer", Ms(700));
    ASSERT_EQ(heard.size(), 2u);
    const StopwatchHierarchyDataNode tie = M::GetStopwatches()[0];
    EXPECT_NE(tie, first);  // a new summary in its place
    EXPECT_EQ(tie, heard[1]);

    Run("RequestGetPlayer", Ms(650));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(M::GetStopwatches()[0], tie);
    EXPECT_EQ(Entries(), (Rows{{"RequestGetPlayer", 700}}));
}

TEST_F(DiagnosticsManagerTest, CaptureSwitch) {
    Listen();
    M::SetCapturing(false);
    Run("A", Ms(100));
    EXPECT_EQ(Entries(), (Rows{{"A (unfinished)", 0}}));
    EXPECT_TRUE(heard.empty());
    M::SetCapturing(false);
    EXPECT_EQ(Entries(), (Rows{{"A (unfinished)", 0}}));

    M::SetCapturing(true);  // on: emptied first
    EXPECT_TRUE(M::GetStopwatches().empty());
    Run("B", Ms(100));
    M::SetCapturing(true);  // already on: nothing
    EXPECT_EQ(Entries(), (Rows{{"B", 100}}));
    M::SetCapturing(false);  // off: entries stay
    EXPECT_EQ(Entries(), (Rows{{"B", 100}}));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DiagnosticsManagerTest, RunsAreFiledUnderTheTreesName) {
    Run("  RequestPadded ", Ms(30));
    Run("", Ms(20));
    EXPECT_EQ(Entries(), (Rows{{"RequestPadded", 30}, {"Unnamed", 20},
                               {"  RequestPadded  (unfinished)", 0}, {" (unfinished)", 0}}));
}

TEST_F(DiagnosticsManagerTest, ListedLongestFirstThenByName) {
    Run("B", Ms(100));
    Run("A", Ms(100));
    Run("C", Ms(200));
    DiagnosticsHandle open = M::StartStopwatch("D");
    EXPECT_EQ(Entries(), (Rows{{"C", 200}, {"A", 100}, {"B", 100}, {"D (unfinished)", 0}}));
}

TEST_F(DiagnosticsManagerTest, EndStopwatchRefusesWhatCannotBeRecorded) {
    EXPECT_FALSE(M::EndStopwatch(nullptr));
    EXPECT_FALSE(M::EndStopwatch(StopwatchHierarchy::Setup(false)));  // disabled
    const auto empty = StopwatchHierarchy::Setup(true);
    EXPECT_FALSE(M::EndStopwatch(empty));
    const auto unfinished = StopwatchHierarchy::Setup(true);
    auto section = unfinished->New("Open");
    section.Start();
    frame.Clock().Advance(Ms(5));
    EXPECT_FALSE(M::EndStopwatch(unfinished));  // no finished section, no time
    const auto zero = StopwatchHierarchy::Setup(true);
    zero->NewDisposable("Instant").Dispose();
    EXPECT_FALSE(M::EndStopwatch(zero));
    EXPECT_TRUE(M::GetStopwatches().empty());

    const auto timed = StopwatchHierarchy::Setup(true);
    {
        auto run = timed->NewDisposable("Direct");
        frame.Clock().Advance(Ms(5));
    }
    EXPECT_TRUE(M::EndStopwatch(timed));
    EXPECT_EQ(Entries(), (Rows{{"Direct", 5}}));
}

TEST(DiagnosticsStateTest, DerivedFromUserAndGlobal) {
    struct Case {
        S user;
        S global;
        S state;
    };
    const Case cases[] = {
        {S::DISABLED, S::DISABLED, S::DISABLED},
        {S::DISABLED, S::ENABLED_PASSIVE, S::ENABLED_PASSIVE},
        {S::DISABLED, S::ENABLED_ACTIVE, S::ENABLED_ACTIVE},
        {S::ENABLED_PASSIVE, S::DISABLED, S::ENABLED_PASSIVE},
        {S::ENABLED_PASSIVE, S::ENABLED_PASSIVE, S::ENABLED_PASSIVE},
        {S::ENABLED_PASSIVE, S::ENABLED_ACTIVE, S::ENABLED_ACTIVE},
        {S::ENABLED_ACTIVE, S::DISABLED, S::ENABLED_ACTIVE},
        {S::ENABLED_ACTIVE, S::ENABLED_PASSIVE, S::ENABLED_ACTIVE},
        {S::ENABLED_ACTIVE, S::ENABLED_ACTIVE, S::ENABLED_ACTIVE},
    };
    for (const Case& c : cases) {
        M::SetStateUser(c.user);
        M::SetStateGlobal(c.global);
        EXPECT_EQ(M::StateUser(), c.user);
        EXPECT_EQ(M::StateGlobal(), c.global);
        EXPECT_EQ(M::State(), c.state) << int(c.user) << " " << int(c.global);
        EXPECT_EQ(M::Enabled(), c.state != S::DISABLED);
        EXPECT_EQ(M::Disabled(), c.state == S::DISABLED);
    }
    Restart();
}

TEST_F(DiagnosticsManagerTest, OneListenerPerOwner) {
    int owner1 = 0;
    int owner2 = 0;
    std::vector<std::string> calls;
    M::AddListener(&owner1, [&](const StopwatchHierarchyDataNode&) { calls.push_back("first"); });
    M::AddListener(&owner2, [&](const StopwatchHierarchyDataNode&) { calls.push_back("second"); });
    M::AddListener(&owner1, [&](const StopwatchHierarchyDataNode&) { calls.push_back("replaced"); });
    Run("A", Ms(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"replaced", "second"}));
    calls.clear();
    M::RemoveListener(&owner1);
    M::RemoveListener(&owner1);
    M::NotifyListeners(StopwatchHierarchyDataNode("X", Ms(1), nullptr));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    M::RemoveListener(&owner2);
}

TEST_F(DiagnosticsManagerTest, ListenerErrorReachesTheDisposer) {
    int throwing = 0;
    int after = 0;
    std::vector<std::string> calls;
    Listen();
    M::AddListener(&throwing, [](const StopwatchHierarchyDataNode&) { throw std::runtime_error("listener failed"); });
    M::AddListener(&after, [&](const StopwatchHierarchyDataNode&) { calls.push_back("after"); });

    DiagnosticsHandle handle = M::StartStopwatch("A");
    frame.Clock().Advance(Ms(10));
    EXPECT_THROW(handle.Dispose(), std::runtime_error);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Entries(), (Rows{{"A", 10}}));  // recorded all the same

    // Only destroyed: logged instead.
    {
        DiagnosticsHandle dropped = M::StartStopwatch("A");
        frame.Clock().Advance(Ms(20));
    }
    EXPECT_EQ(heard.size(), 2u);
    const auto errors = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DiagnosticsHandle caught exception"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("listener failed"), std::string::npos) << errors[0];
    M::RemoveListener(&throwing);
    M::RemoveListener(&after);
}

TEST_F(DiagnosticsManagerTest, MovedHandleEndsTheRunOnce) {
    Listen();
    DiagnosticsHandle handle = M::StartStopwatch("A");
    frame.Clock().Advance(Ms(10));
    DiagnosticsHandle moved(std::move(handle));
    handle.Dispose();  // NOLINT: moved-from is empty
    EXPECT_TRUE(heard.empty());
    moved.Dispose();
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace client_data::diagnostics
