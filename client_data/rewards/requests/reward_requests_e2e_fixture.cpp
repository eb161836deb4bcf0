// The bodies of the end-to-end reward request fixtures, compiled once for the test
// program rather than in each of its test files.

#include "client_data/rewards/requests/reward_requests_e2e_fixture.h"

namespace client_data::rewards::requests::test {

RewardRequestsE2ETest::RewardRequestsE2ETest() = default;
RewardRequestsE2ETest::~RewardRequestsE2ETest() = default;

void RewardRequestsE2ETest::SetUp() {
    // The base fixture is set up first, and the document is served on top of it.
    RewardRequestsTest::SetUp();
    ServeWholeDocument(document);
}


ClaimRequestsTest::ClaimRequestsTest() = default;
ClaimRequestsTest::~ClaimRequestsTest() = default;

// Leaves every claim test signed in, with one owned track "m" served, before its body runs.
void ClaimRequestsTest::SetUp() {
    RewardRequestsE2ETest::SetUp();
    SignIn();
    ServeOwned({TrackOf("m", "mission", 1, 2, {0})});
}

void ClaimRequestsTest::TearDown() {
    // The player map is reached through a static call and so outlives the fixture; emptying it
    // keeps one test's players out of the next.
    test_kit::player_data::EmptyMap(player::data::PlayerManager::Players());
    RewardRequestsE2ETest::TearDown();
}

void ClaimRequestsTest::ServeClaim(const std::shared_ptr<cache::RewardClaimResponse>& answer) {
    // The route answers a list, so the single claim answer is wrapped in a vector of one.
    service.Route(kit::CLAIM_REWARD_PATH, test_kit::player_data::Answer(std::vector{answer}));
}

Content ClaimRequestsTest::Claim(const ClaimReferenceDataContainer& reference) {
    // The lambda holds its own copy of the reference, so it does not depend on the caller's
    // argument staying alive.
    return Answer<RewardContentDataContainer>("RequestClaimSpecificReward", [reference](auto callback) {
        R::RequestClaimSpecificReward(reference, callback);
    });
}

// Routes only the path for this one id; the pack belongs to the test's own user and is stamped
// with the current server time.
void ClaimRequestsTest::ServePack(const std::string& id) {
    auto pack = inv::Pack(id);
    pack->Owner = Me();
    pack->Timestamp = ServerTime::UtcNow();
    service.Route(inv::GetPackPath({id}), test_kit::player_data::Answer(inv::PackList{pack}));
}

std::shared_ptr<::Message::Services::Player::PlayerResponse> ClaimRequestsTest::OpenedPlayer(std::string_view id) {
    // Of another owner, so the user's team reads none of them.
    auto player = Player(id, Id("rival"));
    test_kit::player_data::GiveSkills(*player, 61.5);
    return player;
}

// Gives one line per card in the list's order, so a test can compare kind and sequence together: a
// player with GUID "p1" reads "player p1".
std::vector<std::string> ClaimRequestsTest::Shown(const RewardContentDataContainer::CardList& cards) {
    std::vector<std::string> lines;
    for (const auto& card : cards) {
        if (const auto* currency = dynamic_cast<const inventory::CurrencyCardDataContainer*>(card.get())) {
            // Any currency type other than CASH reads as coins.
            lines.push_back(
                (currency->CurrencyCardType() == inventory::GameCurrencyType::CASH ? "cash " : "coins ") +
                std::to_string(currency->Amount()));
        } else if (const auto* player = dynamic_cast<const inventory::PlayerCardDataContainer*>(card.get())) {
            lines.push_back("player " + player->Player().GUID());
        } else {
            // Every remaining card type lands here; entries must not be null, since a null fails
            // both casts and is dereferenced here.
            lines.push_back("card " + card->GUID());
        }
    }
    return lines;
}

}  // namespace client_data::rewards::requests::test
