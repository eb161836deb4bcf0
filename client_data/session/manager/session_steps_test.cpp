// The session's step slots unbound and bound.

#include <gtest/gtest.h>

#include <string>

#include "client_data/session/manager/session_steps.h"
#include "network/core/requests/request_base.h"
#include "network/core/status/request_status.h"

namespace client_data::session {
namespace {

using network::core::requests::RequestBase;
using network::core::status::RequestStatus;

TEST(SessionStepsTest, UnboundSlotsGiveEmptyGroupsAndCompletedTasks) {
    // The binding is shared by the whole process, so the earlier slots are kept and put back at
    // the end.
    const SessionSteps::Slots previous = SessionSteps::Bind({});
    for (const auto& group : {SessionSteps::ReloadSettings(), SessionSteps::ReloadUserData("A", true)}) {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Count(), 0);
        EXPECT_EQ(group->CurrentState(), RequestBase::State::NOT_SENT);
        auto sending = group->SendAsync();
        // No loop runs in this test, so an empty group has to complete within the SendAsync call
        // itself.
        ASSERT_TRUE(sending.IsCompleted());
        EXPECT_EQ(group->Code(), RequestStatus::SUCCESS);
    }
    EXPECT_TRUE(SessionSteps::SetupDiagnostics("A").IsCompleted());
    EXPECT_TRUE(SessionSteps::ReloadLeagueAndUpcomingMatch({}, "A").IsCompleted());
    EXPECT_TRUE(SessionSteps::ResetTutorialObjects({}).IsCompleted());
    // These return nothing to check. Calling an empty std::function would throw, so getting past
    // them is the test.
    SessionSteps::ReplaceAliases("A");
    SessionSteps::ClearLatestPerformedTraining();
    SessionSteps::ClearRewardTracksCache();
    SessionSteps::Bind(previous);
}

TEST(SessionStepsTest, BindReplacesEverySlotAndReturnsTheSlotsBoundBefore) {
    int cleared = 0;
    std::string aliased;
    SessionSteps::Slots slots;
    slots.clearRewardTracksCache = [&] { ++cleared; };
    slots.replaceAliases = [&](std::string id) { aliased = id; };
    // Binds a copy, with two slots set and the rest empty.
    const SessionSteps::Slots previous = SessionSteps::Bind(slots);

    SessionSteps::ClearRewardTracksCache();
    SessionSteps::ReplaceAliases("A");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(aliased, "A");

    SessionSteps::Slots other;
    const SessionSteps::Slots replaced = SessionSteps::Bind(other);
    // The set handed back is the one bound above: its filled slot is still filled and its unset
    // one still empty.
    ASSERT_TRUE(replaced.clearRewardTracksCache);
    EXPECT_FALSE(replaced.reloadSettings);
    SessionSteps::ClearRewardTracksCache();
    // The count stays at 1 because the second set has no such slot; slots are replaced, not
    // merged.
    EXPECT_EQ(cleared, 1);
    SessionSteps::Bind(previous);
}

}  // namespace
}  // namespace client_data::session
