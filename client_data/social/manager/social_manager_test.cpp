// The holder of the friend caches: the signed-in user's friend list.

#include <gtest/gtest.h>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/manager/social_manager.h"
#include "testing/social/social_fixture.h"

namespace client_data::social::manager::test {
namespace {

using SocialManagerTest = test_kit::social::SocialTest;

TEST_F(SocialManagerTest, MyFriendsIsNullSignedOutAndOneEntryWithTheSameCompanionsSignedIn) {
    // Asked before anyone signs in, so that the empty map below shows that the question itself
    // adds no entry.
    EXPECT_EQ(SocialManager::MyFriends(), nullptr);
    EXPECT_TRUE(SocialManager::Friends()->GetAll().empty()) << "nothing made signed out";

    callbacks::MyIdentifier::Set("me");
    const auto first = SocialManager::MyFriends();
    ASSERT_NE(first, nullptr);
    const auto second = SocialManager::MyFriends();
    EXPECT_EQ(second, first);
    // Asking the map by key gives the same object, so MyFriends keeps no separate list beside the
    // map.
    EXPECT_EQ(SocialManager::Friends()->GetOrCreate("me"), first);
    EXPECT_EQ(second->FriendRequests(), first->FriendRequests());
    EXPECT_EQ(second->MatchRequests(), first->MatchRequests());
    EXPECT_EQ(first->FriendRequests()->Key(), "me");
    EXPECT_EQ(first->MatchRequests()->Key(), "me");
    // The checks above touched the list and both companions, so a fetch started by making any of
    // them would be counted here.
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";
}

}  // namespace
}  // namespace client_data::social::manager::test
