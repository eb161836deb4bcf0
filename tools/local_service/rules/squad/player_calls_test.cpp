// The player calls beyond the squad's through the client's own requests on a
// seeded local world: the academy's signings (three recruits on the user's
// first list, one pick a season at the academy's level, a draft card among
// the user's cards), the special-ability slots (one ability level in the
// document, an assign card among the user's cards) and the release of
// contracts (a squad of at least 18).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/ability_kinds.h"
#include "network/messages/player/ability_slot_data.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"
#include "testing/local_service/seeded_players.h"

namespace tools::local_service::rules {
namespace {

using test_kit::local_service::SeededPlayer;

using client_data::facilities::AcademyRecruitDataContainer;
using client_data::facilities::AcademyRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::Stored;
using test_kit::local_service::Transactions;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using client_data::player::requests::PlayerRequests;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;
using RecruitList = ::Message::Services::Player::RecruitableAcademyPlayerListResponse;

// Every test here begins an hour into the season with list 0 already fetched, so the signing
// helpers can be called straight away.
class AcademyRules : public ::testing::Test {
protected:
    AcademyRules() {
        // Into the season: the loop's clock starts at a season's start, and
        // the shared rule counts the picks made after it.
        world.Loop().Advance(platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerHour));
        // The client signs the recruits it has read.
        auto [status, recruits] = world.Answer<RequestStatus, std::vector<AcademyRecruitDataContainer>>(
            [](auto callback) { AcademyRequests::RequestGetRecruitableAvademyPlayersListByIndex(0, std::move(callback)); });
        // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
        // constructor does not allow. A failure here is recorded, and the test body still runs.
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(recruits.size(), 3u);
    }
    RequestStatus Sign(const std::string& recruit) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { AcademyRequests::RequestSignAcademyRecruit(recruit, std::move(callback)); });
        return status;
    }
    RequestStatus SignWithDraft(const std::string& recruit, const std::string& card) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { AcademyRequests::RequestSignDraftAcademyRecruit(recruit, card, std::move(callback)); });
        return status;
    }
    // The stored list's id ends in the index that the constructor requested, 0. It starts with
    // three recruits, so one signing leaves 2.
    std::size_t Listed() { return Stored<RecruitList>(world, world.Account() + "-academy-0")->Players->size(); }
    // Checks both sides of a signing: the player's owner and contract, and the pick noted at the
    // front of the club's history. The ASSERT lines leave this helper alone, so the calling test
    // goes on after a failure here.
    void ExpectSignedJunior(const std::string& recruit) {
        const auto signed_ = Stored<PlayerResponse>(world, recruit);
        ASSERT_TRUE(signed_);
        EXPECT_EQ(signed_->Owner, world.Account());
        ASSERT_TRUE(signed_->Contract);
        EXPECT_EQ(signed_->Contract->ContractType, ContractType::JUNIOR);
        EXPECT_EQ(signed_->Contract->DurationDays(), 60);
        const auto club = Stored<::Message::Services::Club::ClubResponse>(world, world.Account());
        ASSERT_TRUE(club->AcademyFacility->PickHistory && !club->AcademyFacility->PickHistory->empty());
        EXPECT_EQ(club->AcademyFacility->PickHistory->front()->PlayerId, recruit);
    }

    test_kit::local_service::LocalWorld world;
};

TEST_F(AcademyRules, ARecruitSignedForCoinsJoinsTheSquadOnAJuniorContract) {
    // Taken before the signing, as the balance afterwards is checked against it.
    const auto before = Stored<GameAccountResponse>(world, world.Account());
    ASSERT_TRUE(Sign(SeededPlayer("academy", 1)).IsSuccess());
    ExpectSignedJunior(SeededPlayer("academy", 1));
    EXPECT_EQ(Listed(), 2u);
    const auto paid = Transactions(world, Label::SIGN_ACADEMY_PLAYER);
    ASSERT_EQ(paid.size(), 1u);
    // The curve starts at 5 coins.
    EXPECT_GE(paid[0]->CurrencyAmount, 5u);
    EXPECT_EQ(Stored<GameAccountResponse>(world, world.Account())->Coins, before->Coins - paid[0]->CurrencyAmount);
    // The season's one pick is made.
    EXPECT_EQ(Sign(SeededPlayer("academy", 2)).Code(), RequestStatusCode::InsufficientSpace);
    EXPECT_EQ(Listed(), 2u);
}

TEST_F(AcademyRules, ADraftCardSignsInsteadOfCoinsAndIsSpent) {
    const std::string card = world.Account() + "-card-draft";
    const auto coins = Stored<GameAccountResponse>(world, world.Account())->Coins;
    struct Case {
        const char* what;
        std::string recruit;
        std::string card;
    };
    // Each row has one wrong part: the first pairs a listed recruit with the wrong card, the
    // second a draft card with a player who is not listed. They run before the successful signing,
    // which uses up both the card and the season's pick.
    const std::vector<Case> refused = {
        {"a card that is no draft card", SeededPlayer("academy", 2), world.Account() + "-card-energy"},
        {"a player on no list of the user", SeededPlayer("market", 1), card},
    };
    for (const Case& c : refused) EXPECT_EQ(SignWithDraft(c.recruit, c.card).Code(), RequestStatusCode::HttpForbidden) << c.what;
    // Neither refusal may spend the card, and the signing below still needs it.
    EXPECT_TRUE(Stored<::Message::Services::InventoryItem::CardResponse>(world, card));

    ASSERT_TRUE(SignWithDraft(SeededPlayer("academy", 2), card).IsSuccess());
    ExpectSignedJunior(SeededPlayer("academy", 2));
    EXPECT_FALSE(Stored<::Message::Services::InventoryItem::CardResponse>(world, card));
    // The balance is the same as at the start, so the card replaced the price in full and did not
    // merely lower it.
    EXPECT_EQ(Stored<GameAccountResponse>(world, world.Account())->Coins, coins);
    EXPECT_EQ(Listed(), 2u);
}

// Short of coins: 703, the recruit stays on his list.
TEST_F(AcademyRules, ASigningShortOfCoinsChangesNothing) {
    test_kit::local_service::Change(world, [this](world::Transaction& stored) {
        auto account = std::static_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world.Account()));
        // Zero lies below the curve's lowest price of 5, so the charge must fail whatever the
        // recruit costs.
        account->Coins = 0;
        stored.Put(*account);
    });
    EXPECT_EQ(Sign(SeededPlayer("academy", 1)).Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Listed(), 3u);
    // A recruit gets a player record of his own when he is signed, so finding none shows that the
    // failed charge left nothing half done.
    EXPECT_FALSE(Stored<PlayerResponse>(world, SeededPlayer("academy", 1)));
}

// Slot 0 is claimable by anyone, slot 1 only above any skill.
TEST(AbilityRules, SlotsAreClaimedAtTheirSkillAndAbilityCardsFillThem) {
    using client_data::inventory::InventoryRequests;
    using client_data::player::requests::PlayerRequests;
    namespace player = ::Message::Services::Player;
    namespace inventory = ::Message::Services::InventoryItem;
    test_kit::local_service::LocalWorld world;
    const std::string holder = SeededPlayer("local-user", 1);
    const std::string assign = world.Account() + "-card-ability";
    const std::string upgrade = world.Account() + "-card-upgrade";
    test_kit::local_service::Change(world, [&](world::Transaction& stored) {
        auto owned = std::static_pointer_cast<PlayerResponse>(stored.Find(PlayerResponse::Desc(), holder));
        // Replaces whatever slots the player had with exactly two, so that index 0, index 1 and
        // the out-of-range index 2 have known meanings below.
        owned->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<player::SpecialAbilityData>>>();
        for (const std::uint32_t required : {0u, 100u}) {
            auto slot = std::make_shared<player::SpecialAbilityData>();
            slot->PlayerSkillRequiredToClaim = required;
            owned->SpecialAbilities->push_back(std::move(slot));
        }
        stored.Put(*owned);
        // The upgrade card is created here and owned by the account, so the later refusals concern
        // the slot and its ability and not whose card it is.
        inventory::CardResponse card;
        card.Identifier = upgrade;
        card.Owner = world.Account();
        card.CardType = ::Enum::Services::InventoryItem::CardType::SPECIAL_ABILITY_UPGRADE;
        stored.Put(card);
    });
    // Both helpers return the bare status code, so the steps below can be read as a sequence in
    // which the state left by one call decides the next answer.
    const auto claim = [&](const std::string& id, std::int32_t slot) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { PlayerRequests::RequestClaimSpecialAbility(id, slot, std::move(callback)); });
        return status.Code();
    };
    const auto use = [&](const std::string& id, const std::string& card, std::int32_t slot) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { InventoryRequests::RequestUseSpecialAbilityCard(id, card, slot, std::move(callback)); });
        return status.Code();
    };
    // Slot 1 asks for a skill of 100, which this player does not reach. A player of someone else
    // gets the same code, while index 2, past the two slots, is a bad request instead.
    EXPECT_EQ(claim(holder, 1), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(claim(SeededPlayer("market", 1), 0), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(claim(holder, 2), RequestStatusCode::HttpBadRequest);
    // Only a claimed slot takes a card.
    EXPECT_EQ(use(holder, assign, 0), RequestStatusCode::HttpForbidden);
    // Asserted rather than expected, because every later step works on this claimed slot.
    ASSERT_EQ(claim(holder, 0), RequestStatusCode::HttpOK);
    // A repeated claim is not an error: it answers NoChange, and the slot stays claimed for the
    // cards below.
    EXPECT_EQ(claim(holder, 0), RequestStatusCode::NoChange);
    EXPECT_EQ(use(holder, upgrade, 0), RequestStatusCode::HttpForbidden) << "nothing to upgrade in an empty slot";
    ASSERT_EQ(use(holder, assign, 0), RequestStatusCode::HttpOK);
    // Read from the store after the card was used. ClaimData belongs to the claim, and
    // ClaimedAbility inside it is what the card filled in.
    const auto filled = Stored<PlayerResponse>(world, holder)->SpecialAbilities->at(0)->ClaimData;
    ASSERT_TRUE(filled && filled->ClaimedAbility);
    EXPECT_EQ(filled->ClaimedAbility->Identifier, "sa-free-kick");
    // Levels count from 0, so a freshly assigned ability already sits on the single level of the
    // document.
    EXPECT_EQ(filled->Level, 0u);
    // The assign card is spent by its use.
    EXPECT_FALSE(Stored<inventory::CardResponse>(world, assign));
    // The document has one level: no upgrade above it.
    test_kit::local_service::Change(world, [&](world::Transaction& stored) {
        auto owned = std::static_pointer_cast<PlayerResponse>(stored.Find(PlayerResponse::Desc(), holder));
        owned->SpecialAbilities->at(0)->ClaimData->ClaimedAbility->Type = ::Enum::Services::Player::SpecialAbilityType::MATCH_ABILITY;
        stored.Put(*owned);
    });
    EXPECT_EQ(use(holder, upgrade, 0), RequestStatusCode::HttpForbidden);
    // A refused card is kept, unlike the assign card above.
    EXPECT_TRUE(Stored<inventory::CardResponse>(world, upgrade));
}

// Players leave until the squad is at its minimum; then 721.
TEST(ContractRules, ReleasedPlayersLeaveTheSquadDownToItsMinimum) {
    using client_data::team::requests::TeamRequests;
    test_kit::local_service::LocalWorld world;
    const auto release = [&](const std::string& id) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { TeamRequests::RequestReleasePlayer(id, std::move(callback)); });
        return status.Code();
    };
    // The ids are copied out before anyone is released, so the indexes used below stay fixed while
    // the squad shrinks.
    std::vector<std::string> squad;
    for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account()))
        squad.push_back(*static_cast<const PlayerResponse&>(*record).Identifier);
    // At least 20 players are needed: the call for two at once then leaves 18, the minimum, and
    // still succeeds.
    ASSERT_GT(squad.size(), 19u);
    EXPECT_EQ(release(SeededPlayer("market", 1)), RequestStatusCode::HttpForbidden);
    // Several at once, all or none: a bot's player among them keeps the user's.
    const auto releaseAll = [&](const std::string& ids) {
        // The ids travel in the path, separated by commas, and the result is the plain HTTP status
        // number.
        return test_kit::local_service::SendDirect(world, "POST", "/api/player/releaseplayercontracts/" + ids);
    };
    // The user's own player comes first, so a release made before the second id was looked at
    // would show in the owner check that follows.
    EXPECT_EQ(releaseAll(squad[0] + "," + SeededPlayer("market", 1)), 403);
    EXPECT_EQ(Stored<PlayerResponse>(world, squad[0])->Owner, world.Account());
    EXPECT_EQ(releaseAll(squad[0] + "," + squad[1]), 200);
    // Starts at 2 because the first two have already left. Adding 18 to `i` instead of subtracting
    // it from the size keeps the unsigned arithmetic from wrapping. With 25 players it releases
    // indexes 2 to 6, which leaves 18.
    for (std::size_t i = 2; i + 18 < squad.size(); ++i) ASSERT_EQ(release(squad[i]), RequestStatusCode::HttpOK) << squad[i];
    // Starts at 0 to include the two released together. A released player's record stays in the
    // store without owner or contract, and his history is no longer empty.
    for (std::size_t i = 0; i + 18 < squad.size(); ++i) {
        const auto gone = Stored<PlayerResponse>(world, squad[i]);
        EXPECT_FALSE(gone->Owner);
        EXPECT_FALSE(gone->Contract);
        ASSERT_TRUE(gone->ContractHistory && !gone->ContractHistory->empty());
    }
    // The last player was never released, and he is one of exactly 18 now, so his release would go
    // below the minimum.
    EXPECT_EQ(release(squad.back()), RequestStatusCode::TooFewPlayersInTeam);
    EXPECT_EQ(Stored<PlayerResponse>(world, squad.back())->Owner, world.Account());
}

// One renewal length in the samples: two seasons at half again the salary's cost.
class ContractRenewal : public ::testing::Test {
protected:
    // Gathers the players on PAID contracts, leaving out other kinds such as the academy's
    // juniors. Tests index `paid[0]` and `paid[1]` directly, which is why at least two are
    // expected.
    ContractRenewal() {
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            const auto& player = static_cast<const PlayerResponse&>(*record);
            if (player.Contract && player.Contract->ContractType == ContractType::PAID) paid.push_back(*player.Identifier);
        }
        EXPECT_GE(paid.size(), 2u);
    }
    // The contract of `id` ending in `days`.
    void EndingIn(const std::string& id, double days) {
        // Writes straight to the store and moves the end alone; the contract's start is untouched.
        // The player must have a contract, which holds for the ids in `paid`.
        test_kit::local_service::Change(world, [&](world::Transaction& stored) {
            auto player = std::static_pointer_cast<PlayerResponse>(stored.Find(PlayerResponse::Desc(), id));
            player->Contract->EndTime = platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromDays(days);
            stored.Put(*player);
        });
    }
    RequestStatus Extend(const std::string& id, std::uint32_t seasons) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { PlayerRequests::RequestExtendContract(id, seasons, std::move(callback)); });
        return status;
    }
    // Posts the JSON body itself and returns the HTTP number, so refusals can be compared as 400
    // or 403. The `c` array carries a single renewal here.
    int Renew(const std::string& id, std::uint32_t seasons) {
        return test_kit::local_service::SendDirect(
            world, "POST", "/api/player/renewplayercontract",
            "{\"c\":[{\"id\":\"" + id + "\",\"durationseasons\":" + std::to_string(seasons) + "}]}");
    }

    // Declared before `world`, whose initializer writes the changed samples under this folder's
    // path.
    test_kit::fs::TemporaryFolder samples;
    // The sample's list of lengths is empty, so without this replacement no renewal length would
    // be on offer.
    test_kit::local_service::LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples", {{"config/PlayerConfig.json", "\"renewcontractdurations\": []",
                                      "\"renewcontractdurations\": [{\"durationseasons\": 2, \"contractcostmodifier\": 0.5}]"}})};
    std::vector<std::string> paid;
};

TEST_F(ContractRenewal, AContractNearItsEndIsRenewedForItsCostAndTheOldOneKept) {
    const std::string& renewed = paid[0];
    EndingIn(renewed, 3);
    const auto before = Stored<GameAccountResponse>(world, world.Account());
    // Kept from before the renewal: its end time identifies the old contract in the history, and
    // its salary is the one the price is computed from.
    const auto old = Stored<PlayerResponse>(world, renewed);
    ASSERT_TRUE(Extend(renewed, 2).IsSuccess());
    const auto after = Stored<PlayerResponse>(world, renewed);
    ASSERT_TRUE(after->Contract);
    EXPECT_EQ(after->Contract->ContractType, ContractType::PAID);
    // The new contract begins at the moment of renewal and not at the old one's end three days
    // later.
    EXPECT_EQ(after->Contract->StartTime, platform::time::CurrentClock().UtcNow());
    EXPECT_GT(after->Contract->DurationDays(), 3);
    ASSERT_TRUE(after->ContractHistory && !after->ContractHistory->empty());
    // The replaced contract is looked for at the back of the history, whereas the academy's pick
    // history is read from the front.
    EXPECT_EQ(after->ContractHistory->back()->EndTime, old->Contract->EndTime);
    // base = salary x days, and half of it again.
    const std::int64_t base = std::int64_t{old->DailySalary} * after->Contract->DurationDays();
    const auto paidFor = Transactions(world, Label::RENEW_PLAYER_CONTRACT);
    ASSERT_EQ(paidFor.size(), 1u);
    EXPECT_EQ(paidFor[0]->CurrencyAmount, base + base / 2);
    // Renewals are paid from Cash, unlike academy signings, which take Coins.
    EXPECT_EQ(Stored<GameAccountResponse>(world, world.Account())->Cash, before->Cash - paidFor[0]->CurrencyAmount);
}

// Several renewals in one call: all or none.
TEST_F(ContractRenewal, SeveralContractsAreRenewedTogetherOrNotAtAll) {
    // Builds one body with an entry per id, putting a comma before each entry except the first,
    // and asks for two seasons throughout.
    const auto renewAll = [this](const std::vector<std::string>& ids) {
        std::string body = "{\"c\":[";
        for (std::size_t i = 0; i < ids.size(); ++i)
            body += (i ? "," : "") + std::string("{\"id\":\"") + ids[i] + "\",\"durationseasons\":2}";
        return test_kit::local_service::SendDirect(world, "POST", "/api/player/renewplayercontracts", body + "]}");
    };
    EndingIn(paid[0], 3);
    EndingIn(paid[1], 3);
    const auto end = Stored<PlayerResponse>(world, paid[0])->Contract->EndTime;
    // The valid renewal is listed first, so the checks below would catch it being stored or
    // charged before the second one failed.
    EXPECT_EQ(renewAll({paid[0], SeededPlayer("market", 1)}), 403);
    EXPECT_EQ(Stored<PlayerResponse>(world, paid[0])->Contract->EndTime, end) << "the first renewal is dropped with the call";
    EXPECT_TRUE(Transactions(world, Label::RENEW_PLAYER_CONTRACT).empty());
    ASSERT_EQ(renewAll({paid[0], paid[1]}), 200);
    // One transaction is written per contract, even though both came in a single call.
    EXPECT_EQ(Transactions(world, Label::RENEW_PLAYER_CONTRACT).size(), 2u);
    for (const std::string& id : {paid[0], paid[1]})
        EXPECT_EQ(Stored<PlayerResponse>(world, id)->Contract->StartTime, platform::time::CurrentClock().UtcNow()) << id;
}

TEST_F(ContractRenewal, RefusedRenewalsChangeNothing) {
    // Only the first player is brought near his end. The second then fails for the days he has
    // left, and the first, tried with 3 seasons, fails for the length alone.
    EndingIn(paid[0], 3);
    EXPECT_EQ(Renew(paid[1], 2), 403) << "more days left than the threshold";
    EXPECT_EQ(Renew(paid[0], 3), 400) << "a length the document does not offer";
    EXPECT_EQ(Renew(SeededPlayer("market", 1), 2), 403);
    EXPECT_TRUE(Transactions(world, Label::RENEW_PLAYER_CONTRACT).empty());
}

// The renewal, the academy's signing and the analysis claim each report
// their trigger: the seed's training mission (1 of 2), made to count it,
// reaches its level.
TEST(SquadActivities, ARenewalASigningAndAnAnalysisClaimAdvanceTheirMissions) {
    using test_kit::local_service::LocalWorld;
    using ::Message::Services::RewardTrack::RewardTrackResponse;
    // Returns the first player on a PAID contract, or an empty id if there is none.
    const auto firstPaid = [](LocalWorld& world) {
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            const auto& player = static_cast<const PlayerResponse&>(*record);
            if (player.Contract && player.Contract->ContractType == ContractType::PAID) return *player.Identifier;
        }
        return std::string();
    };
    // A row holds the trigger number its action should report, extra sample changes the action
    // needs, and the action itself, which returns the status of its last request.
    struct Row {
        const char* what;
        int trigger;
        std::vector<test_kit::local_service::SampleChange> changes;
        std::function<RequestStatus(LocalWorld&)> act;
    };
    const std::vector<Row> rows = {
        {"a renewal", 12,
         {{"config/PlayerConfig.json", "\"renewcontractdurations\": []",
           "\"renewcontractdurations\": [{\"durationseasons\": 2, \"contractcostmodifier\": 0.5}]"}},
         [&](LocalWorld& world) {
             const std::string id = firstPaid(world);
             test_kit::local_service::Change(world, [&](world::Transaction& stored) {
                 auto player = std::static_pointer_cast<PlayerResponse>(stored.Find(PlayerResponse::Desc(), id));
                 // Three days left puts the contract close enough to its end for a renewal to be
                 // accepted.
                 player->Contract->EndTime = platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromDays(3);
                 stored.Put(*player);
             });
             auto [status] = world.Answer<RequestStatus>(
                 [&](auto callback) { PlayerRequests::RequestExtendContract(id, 2, std::move(callback)); });
             return status;
         }},
        {"an academy signing", 4, {},
         [](LocalWorld& world) {
             // This row has no fixture, so it repeats the academy's preparation: an hour into the
             // season, then the list is read before signing from it.
             world.Loop().Advance(platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerHour));
             auto [listed, recruits] = world.Answer<RequestStatus, std::vector<AcademyRecruitDataContainer>>(
                 [](auto callback) { AcademyRequests::RequestGetRecruitableAvademyPlayersListByIndex(0, std::move(callback)); });
             EXPECT_TRUE(listed.IsSuccess()) << listed.ToString();
             auto [status] = world.Answer<RequestStatus>(
                 [](auto callback) { AcademyRequests::RequestSignAcademyRecruit(SeededPlayer("academy", 1), std::move(callback)); });
             return status;
         }},
        {"an analysis claim", 25, {},
         [&](LocalWorld& world) {
             const std::string id = firstPaid(world);
             auto [started] = world.Answer<RequestStatus>(
                 [&](auto callback) { PlayerRequests::RequestStartAnalysis(id, std::move(callback)); });
             EXPECT_TRUE(started.IsSuccess()) << started.ToString();
             // The two hours must outlast the analysis just started, since the claim after it is
             // expected to succeed.
             world.Loop().Advance(platform::time::TimeSpan::FromTicks(2 * platform::time::TimeSpan::kTicksPerHour));
             auto [status] = world.Answer<RequestStatus>(
                 [&](auto callback) { PlayerRequests::RequestClaimAnalysisProgress(id, std::move(callback)); });
             return status;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new folder and world per row keep one action's count from carrying over into the next.
        test_kit::fs::TemporaryFolder samples;
        // The rows are const, so the shared mission change is added to a copy.
        auto changes = row.changes;
        // Rewrites the mission's trigger type to the row's number; for the renewal, 6 becomes 12.
        // Without it the mission would not be counting the action under test.
        changes.push_back({"config/RewardTrackConfig.json", "\"type\": 6,", "\"type\": " + std::to_string(row.trigger) + ","});
        LocalWorld world(test_kit::local_service::ChangedSamples(samples.Path() / "samples", changes));
        const std::string mission = world.Account() + "-mission-training";
        // Guards the starting point: from 1, a single report is enough to reach the 2 checked
        // below.
        ASSERT_EQ(Stored<RewardTrackResponse>(world, mission)->Count, 1u);
        const RequestStatus done = row.act(world);
        ASSERT_TRUE(done.IsSuccess()) << done.ToString();
        const auto advanced = Stored<RewardTrackResponse>(world, mission);
        EXPECT_EQ(advanced->Count, 2u);
        ASSERT_TRUE(advanced->Levels && !advanced->Levels->empty() && advanced->Levels->front());
        // Reaching the count must also unlock the level's rewards, so a raised count alone would
        // not pass.
        EXPECT_TRUE(advanced->Levels->front()->UnlockedRewards && !advanced->Levels->front()->UnlockedRewards->empty());
    }
}

}  // namespace
}  // namespace tools::local_service::rules
