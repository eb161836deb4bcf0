// The missions and their flags, promo codes, the reward look-up and aborts
// end to end, on the headless loop against the loopback services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/rewards/requests/reward_requests_e2e_fixture.h"

namespace client_data::rewards::requests::test {
namespace {

// ---- missions and flags ----

TEST_F(RewardRequestsE2ETest, TheMissionsAndTheirFlags) {
    SignIn();
    // A row gives the tracks the service lists for the user and what the three mission requests
    // make of them: the ids of the listed sets, whether a reward can be claimed, and whether the
    // onboarding counts as completed.
    struct Row {
        const char* name;
        std::vector<TrackPtr> tracks;
        std::vector<std::string> sets;
        bool rewardAvailable;
        bool onboardingCompleted;
    };
    // The last row carries the same claimable track "m" as the third one, yet expects no reward:
    // with an onboarding mission unfinished, the set "onb" is the only one listed, so both flags
    // are judged on it alone. With no tracks at all the flags still answer: no reward, and
    // onboarding completed, as no onboarding set is found.
    const std::vector<Row> rows{
        {"no tracks", {}, {}, false, true},
        {"a mission in progress", {TrackOf("m", "mission", 0, 2)}, {"daily"}, false, true},
        {"a claimable mission", {TrackOf("m", "mission", 1, 2, {0})}, {"daily"}, true, true},
        {"an unfinished onboarding mission", {TrackOf("o", "first", 0, 2, {}), TrackOf("m", "mission", 1, 2, {0})},
         {"onb"}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows reuse the track id "m" with different progress. Both maps are emptied first, or
        // a row could be answered from the tracks that the row before left in the cache.
        test_kit::player_data::EmptyMap(cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(cache::RewardManager::RewardTracks());
        ServeOwned(row.tracks);
        const auto [status, sets] =
            Answer<std::vector<records::RewardTrackActivationSetDataContainer>>("RequestGetCurrentMissions", [](auto c) {
                R::RequestGetCurrentMissions(c);
            });
        EXPECT_EQ(Code(status), 200);
        std::vector<std::string> ids;
        for (const auto& set : sets) ids.push_back(set.ActivationSetId());
        EXPECT_EQ(ids, row.sets);
        const auto [available, claimable] = Answer<bool>(
            "RequestGetCurrentMissionRewardAvailable", [](auto c) { R::RequestGetCurrentMissionRewardAvailable(c); });
        EXPECT_EQ(Code(available), 200);
        EXPECT_EQ(claimable, row.rewardAvailable);
        const auto [onboarding, completed] = Answer<bool>(
            "RequestGetIsOnboardingMissionsCompleted", [](auto c) { R::RequestGetIsOnboardingMissionsCompleted(c); });
        EXPECT_EQ(Code(onboarding), 200);
        EXPECT_EQ(completed, row.onboardingCompleted);
    }
}

// The list body passes the status and its sets on without a check, while the flag body stops at
// the failed status. Both have to answer 409, the one with an empty list in place of the sets that
// were not read, the other with false.
TEST_F(RewardRequestsE2ETest, AFailedListAnswersItsCodeAloneForTheFlagsAndAsIsForTheList) {
    SignIn();
    Reply refused{.status = 409, .headers = {}};
    service.Route(kit::GetRewardTrackByOwnerPath(Me()), refused);
    const auto [status, sets] = Answer<std::vector<records::RewardTrackActivationSetDataContainer>>(
        "RequestGetCurrentMissions", [](auto c) { R::RequestGetCurrentMissions(c); });
    EXPECT_EQ(Code(status), 409);
    EXPECT_TRUE(sets.empty());
    const auto [flag, value] =
        Answer<bool>("RequestGetCurrentMissionRewardAvailable", [](auto c) { R::RequestGetCurrentMissionRewardAvailable(c); });
    EXPECT_EQ(Code(flag), 409);
    EXPECT_FALSE(value);
}

// ---- promo codes ----

TEST_F(RewardRequestsE2ETest, APromoCodeIsSentTrimmedAndAnswersTheGivenPackOrTheOpenedOne) {
    const auto [signedOut, none] = Answer<RewardContentDataContainer>(
        "RequestRedeemPromoCode", [](auto callback) { R::RequestRedeemPromoCode("CODE", callback); });
    EXPECT_EQ(Code(signedOut), 401);
    EXPECT_EQ(Calls(REDEEM_PATH), 0u);

    SignIn();
    struct Row {
        const char* name;
        std::optional<std::string> inventoryPackId;
        bool opened;
    };
    for (const Row& row : {Row{"a given pack", "inv-7", false}, Row{"an empty id", "", false},
                           Row{"an opened pack", std::nullopt, true}}) {
        SCOPED_TRACE(row.name);
        auto answer = std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>();
        answer->InventoryPackId = row.inventoryPackId;
        if (row.opened) {
            auto pack = inv::Pack(Id("pp"));
            pack->Timestamp = ServerTime::UtcNow();
            // An opened pack is presented by reading the pack itself by its id, so its route has
            // to stand before the code is sent. The answer opens no cards and no players, so no
            // further routes are needed.
            service.Route(inv::GetPackPath({Id("pp")}), test_kit::player_data::Answer(inv::PackList{pack}));
            answer->OpenedPack = inv::PackOpen(Id("pp"), {}, 3, 0, {});
        }
        service.Route(REDEEM_PATH, test_kit::player_data::Answer(std::vector{answer}));
        // U+00A0 and U+2003 are white space outside ASCII: a trim that knows just the blank, the
        // tab and the newline would leave them around the code. The body has to carry WIN-2024
        // with nothing left at either end.
        const auto [status, content] = Answer<RewardContentDataContainer>(
            "RequestRedeemPromoCode", [](auto callback) { R::RequestRedeemPromoCode(" \t\u00A0WIN-2024\u2003\n", callback); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(content.HasInventoryPack(), !row.opened);
        EXPECT_EQ(content.HasOpenedPack(), row.opened);
        EXPECT_EQ(content.PackGUID(), row.opened ? Id("pp") : *row.inventoryPackId);
        const std::string body = Bodies(REDEEM_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"promocode\":\"WIN-2024\""));
        EXPECT_THAT(body, HasSubstr("\"userid\":\"" + Me() + "\""));
    }

    // The refusal carries a complete answer besides its 404. That gives the empty content below
    // its meaning: it comes from the failed status, not from a body that was absent.
    Reply refused = test_kit::player_data::Answer(std::vector{std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>()});
    refused.status = 404;
    service.Route(REDEEM_PATH, refused);
    const auto [failed, empty] = Answer<RewardContentDataContainer>(
        "RequestRedeemPromoCode", [](auto callback) { R::RequestRedeemPromoCode("X", callback); });
    EXPECT_EQ(Code(failed), 404);
    EXPECT_FALSE(empty.HasInventoryPack());
}

// ---- the reward look-up ----

TEST_F(RewardRequestsE2ETest, TheRewardLookUpChecksTheIdTheSignInAndTheReference) {
    using Found = std::tuple<RequestStatus, records::RewardDataContainer>;
    const auto lookUp = [this](ClaimReferenceDataContainer reference) -> Found {
        return Answer<records::RewardDataContainer>("RequestGetRewardByClaimReference", [reference](auto callback) {
            R::RequestGetRewardByClaimReference(reference, callback);
        });
    };
    // Signed out and without an id at once, the look-up answers 400 and not 401: the id is
    // validated before the sign-in. The next line, with a good id, gets as far as the sign-in
    // check.
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer("", 0, 0)))), 400) << "signed out";
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer(Id("m"), 0, 0)))), 401);

    SignIn();
    ServeTrack(TrackOf("m", "mission", 1, 2, {0}));
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer("", 0, 0)))), 400) << "signed in";
    // The track has two levels, so level index 2 is one past the end. Reward index 1 is missing on
    // level 0 but present on level 1, as the found reward below shows: the bound is that of the
    // level asked for, not one shared by the levels.
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer(Id("m"), 2, 0)))), 704) << "past the levels";
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer(Id("m"), 0, 1)))), 704) << "past the rewards";
    const auto [status, reward] = lookUp(ClaimReferenceDataContainer(Id("m"), 1, 1));
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(reward.Cash(), 30);
    EXPECT_EQ(reward.ClaimReference(), ClaimReferenceDataContainer(Id("m"), 1, 1));
}

// ---- aborts ----

TEST_F(RewardRequestsE2ETest, AnAbortSendsTheOffersFreeUseAndCostAndAnswersAsIs) {
    SignIn();
    ServeTrack(TrackOf("m", "mission", 0, 2));
    const auto [info, offer] = Answer<user::RewardTrackAbortDataContainer>(
        "RequestGetAbortRewardTrackInfo", [](auto callback) { R::RequestGetAbortRewardTrackInfo(callback); });
    EXPECT_EQ(Code(info), 200);
    EXPECT_EQ(offer.CoinCost, 25u) << "read from the user's account";

    user::RewardTrackAbortDataContainer paid = offer;
    paid.HasFreeUse = false;
    paid.CoinCost = 25;
    service.Route(kit::ABORT_REWARD_TRACK_PATH, test_kit::player_data::Answer(std::vector{TrackOf("m", "mission", 0, 2)}));
    const auto [status] = Answer<>("RequestAbortRewardTrack", [this, paid](auto callback) {
        R::RequestAbortRewardTrack(Id("m"), paid, callback);
    });
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Bodies(kit::ABORT_REWARD_TRACK_PATH).back(), Not(HasSubstr("\"usefree\"")));
    EXPECT_THAT(Bodies(kit::ABORT_REWARD_TRACK_PATH).back(), HasSubstr("\"coins\":25"));

    service.Route(kit::ABORT_REWARD_TRACK_PATH, Refusal());
    user::RewardTrackAbortDataContainer free;
    free.HasFreeUse = true;
    const auto [failed] = Answer<>("RequestAbortRewardTrack", [this, free](auto callback) {
        R::RequestAbortRewardTrack(Id("m"), free, callback);
    });
    // The abort passes the service's status on whole, so the amount that came with the refusal
    // survives, unlike a failed claim, which is cut down to its code.
    EXPECT_EQ(Code(failed), 703);
    EXPECT_TRUE(HasAmount(failed)) << "as is";
    EXPECT_THAT(Bodies(kit::ABORT_REWARD_TRACK_PATH).back(), HasSubstr("\"usefree\":true"));
}

}  // namespace
}  // namespace client_data::rewards::requests::test
