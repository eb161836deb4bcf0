// The bodies of the loan request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/transfer/requests/loan_requests_fixture.h"

namespace client_data::transfer::test {

// Prepares the loan request tests on top of the transfer fixture: it routes the user's group and
// chat, builds loan records and answers, and counts chat events in a global counter. SetUp resets
// that counter and subscribes to the event, and TearDown unsubscribes and empties the social maps,
// which would otherwise reach the next test. A test routes its answers first, sends the request,
// and calls Deliver before it checks events.
LoanRequestsTest::LoanRequestsTest() = default;
LoanRequestsTest::~LoanRequestsTest() = default;

void LoanRequestsTest::SetUp() {
    TransferRequestsTest::SetUp();
    ::Config::SocialConfig::Clear();
    config.Answer<::Config::SocialConfig>(Social::SocialDocument());
    chatChanges = 0;
    events::SubscribableEventManager::OnChatChanged().Subscribe(&OnChatChanged);
}

void LoanRequestsTest::TearDown() {
    // Unsubscribed first, so that nothing raised during the base teardown is counted.
    events::SubscribableEventManager::OnChatChanged().Desubscribe(&OnChatChanged);
    TransferRequestsTest::TearDown();
    using social::groups::SocialLeagueManager;
    auto& finishes = match::finish::MatchFinishManager::Instance();
    // Has to come before the group map is emptied, because the groups to remove are found through
    // that map.
    for (const auto& group : SocialLeagueManager::Groups()->GetAll()) finishes.RemoveListener(group);
    kit::EmptyMap(SocialLeagueManager::Groups());
    kit::EmptyMap(SocialLeagueManager::Users());
    kit::EmptyMap(social::manager::SocialManager::Chats());
    ::Config::SocialConfig::Clear();
}

void LoanRequestsTest::ServeGroupOf(std::optional<std::string> groupId, std::string chatId) {
    service.Route(Social::GET_SOCIAL_GROUP_USER_PATH + me, kit::Answer(std::vector{Social::Membership(me, groupId)}));
    // In no group, only the membership is routed, and a group route set by an earlier call stays
    // in place.
    if (!groupId) return;
    auto group = Social::Group(*groupId, {Social::Member(me)});
    group->ChatId = chatId;
    group->Timestamp = ServerTime::UtcNow();
    service.Route(Social::GET_SOCIAL_GROUP_PATH + *groupId, kit::Answer(std::vector{group}));
}

LoanPtr LoanRequestsTest::Loan(std::string_view name, const std::string& owner, const std::string& playerId, LoanState state, TimeSpan left) {
    // Moves the clock so that each loan is stamped later than the one built before it.
    clock.Advance(TimeSpan::FromMilliseconds(1));
    auto loan = kit::Loan(Id(name), owner, playerId, state);
    loan->ExpireTime = ServerTime::UtcNow() + left;
    loan->EndTime = ServerTime::UtcNow() + left;
    loan->Timestamp = ServerTime::UtcNow();
    return loan;
}

Reply LoanRequestsTest::SignAnswer(PlayerPtr player, LoanPtr loan) {
    auto answer = std::make_shared<Club::PlayerTransferLoanSignResponse>();
    answer->Player = std::move(player);
    answer->Loan = std::move(loan);
    return kit::Answer(std::vector{answer});
}

Reply LoanRequestsTest::CreateAnswer(CreateCode code, LoanPtr loan) {
    auto answer = std::make_shared<Club::PlayerTransferLoanCreateResponse>();
    answer->Code = code;
    answer->Loan = std::move(loan);
    return kit::Answer(std::vector{answer});
}

void LoanRequestsTest::CachePlayer(const PlayerPtr& player) {
    ServePlayers({player});
    // A failed assertion leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(Await(player::data::PlayerManager::Players()->GetOrCreate(*player->Identifier)->HasResponseAsync()).IsSuccess());
}

void LoanRequestsTest::Deliver() {
    // Workers and the default pool finish first, so that the frame after them can deliver what
    // they queued.
    loop.RunWorkers();
    test_kit::cache::DrainDefaultPool();
    loop.Frame();
}

std::tuple<RequestStatus, std::int32_t> LoanRequestsTest::Count(std::string_view tag, void (*request)(R::Callback<std::int32_t>)) {
    return Ask<std::int32_t>(tag, [request](R::Callback<std::int32_t> callback) { request(callback); });
}

}  // namespace client_data::transfer::test
