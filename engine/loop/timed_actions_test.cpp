/*
 * Checks the run order, cancelling, target lifetime and error handling of TimedActions. Actions
 * append text to a shared list of calls, and most tests compare that list after RunDue. Time is a
 * fixed constant passed in by hand, so no test depends on the real clock.
 */
#include "engine/loop/timed_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using platform::time::DateTime;
using platform::time::TimeSpan;
using Calls = std::vector<std::string>;

const DateTime kNow = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

// A target the test can mark destroyed, as the scene tree does.
struct Target final : EngineObject {
    explicit Target(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
    std::string DescribeForLog() const override { return name; }
    void Ping() { calls.push_back(name + ".Ping"); }
    void Pong() { calls.push_back(name + ".Pong"); }
    void Destroy() { MarkDestroyed(); }
    // A reference to the fixture's list, so it can still be inspected after the target is
    // released.
    Calls& calls;
    std::string name;
};

struct TimedActionsTest : ::testing::Test {
    TimedActions actions;
    Calls calls;

    std::function<void()> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }
};

TEST_F(TimedActionsTest, DueActionsRunMostRecentlyAddedFirst) {
    actions.Add(kNow, Note("first"));
    // Overdue by a second, yet it runs between the other two: adding order decides, not the due
    // time. The action due 1 ms after kNow stays in the list for the second call.
    actions.Add(kNow - TimeSpan::FromSeconds(1), Note("second"));
    actions.Add(kNow + TimeSpan::FromMilliseconds(1), Note("later"));
    actions.Add(kNow, Note("third"));
    EXPECT_EQ(actions.RunDue(kNow), 3U);
    EXPECT_EQ(calls, (Calls{"third", "second", "first"}));
    EXPECT_EQ(actions.Count(), 1U);
    actions.RunDue(kNow + TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(calls.back(), "later");
    EXPECT_EQ(actions.Count(), 0U);
}

TEST_F(TimedActionsTest, ActionAddedWhileRunningWaitsForTheNextCall) {
    actions.Add(kNow, [this] {
        calls.push_back("outer");
        // Already five seconds overdue when added, so only the batch having been taken out
        // beforehand keeps it from running in the first call.
        actions.Add(kNow - TimeSpan::FromSeconds(5), Note("added"));
    });
    actions.RunDue(kNow);
    EXPECT_EQ(calls, (Calls{"outer"}));
    actions.RunDue(kNow);
    EXPECT_EQ(calls, (Calls{"outer", "added"}));
}

TEST_F(TimedActionsTest, TryCancelRemovesOnlyTheEarliestEqualKey) {
    auto a = std::make_shared<Target>(calls, "a");
    auto b = std::make_shared<Target>(calls, "b");
    actions.Add(kNow, ActionKey::Bind(*a, &Target::Ping));
    actions.Add(kNow, ActionKey::Bind(*a, &Target::Pong));
    actions.Add(kNow, ActionKey::Bind(*b, &Target::Ping));
    actions.Add(kNow, ActionKey::Bind(*a, &Target::Ping));
    actions.Add(kNow, Note("unkeyed"));

    // Removes the first of two equal a.Ping entries. The remaining adding order is a.Pong, b.Ping,
    // a.Ping, unkeyed, which RunDue reverses.
    EXPECT_TRUE(actions.TryCancel(ActionKey::Of(*a, &Target::Ping)));
    actions.RunDue(kNow);
    // The later a.Ping, a.Pong, b.Ping and the unkeyed one are left.
    EXPECT_EQ(calls, (Calls{"unkeyed", "a.Ping", "b.Ping", "a.Pong"}));
    // RunDue has taken the second a.Ping out as well, so no entry with this key is left.
    EXPECT_FALSE(actions.TryCancel(ActionKey::Of(*a, &Target::Ping)));
}

TEST_F(TimedActionsTest, ClearDropsEverything) {
    actions.Add(kNow, Note("one"));
    actions.Add(kNow, Note("two"));
    actions.Clear();
    EXPECT_EQ(actions.RunDue(kNow), 0U);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimedActionsTest, BoundActionDoesNothingOnceItsTargetIsGone) {
    auto marked = std::make_shared<Target>(calls, "marked");
    auto released = std::make_shared<Target>(calls, "released");
    auto alive = std::make_shared<Target>(calls, "alive");
    actions.Add(kNow, ActionKey::Bind(*marked, &Target::Ping));
    actions.Add(kNow, ActionKey::Bind(*released, &Target::Ping));
    actions.Add(kNow, ActionKey::Bind(*alive, &Target::Ping));
    // The key has to be made while the target exists, because Of takes a reference to it.
    const ActionKey releasedKey = ActionKey::Of(*released, &Target::Ping);
    // Two ways for a target to go: this one is still held by its shared_ptr and only marked
    // destroyed, while the next is really released. Neither may be pinged.
    marked->Destroy();
    released.reset();
    actions.RunDue(kNow);
    EXPECT_EQ(calls, (Calls{"alive.Ping"}));
    // A key keeps its identity after its target is gone.
    EXPECT_TRUE(releasedKey == releasedKey);
    EXPECT_FALSE(releasedKey == ActionKey::Of(*alive, &Target::Ping));
}

TEST_F(TimedActionsTest, ThrowingActionIsLoggedAndTheOthersRun) {
    auto& log = test_kit::logging::LogCapture::Instance();
    // The capture is reached through a shared instance, so it is emptied first to make the count
    // of one error below refer to this test.
    log.Clear();
    actions.Add(kNow, Note("before"));
    // Added between the two others, so one action runs before the throw and one after it.
    actions.Add(kNow, [] { throw std::runtime_error("boom"); });
    actions.Add(kNow, Note("after"));
    actions.RunDue(kNow);
    EXPECT_EQ(calls, (Calls{"after", "before"}));
    const auto errors = log.At(test_kit::logging::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace engine
