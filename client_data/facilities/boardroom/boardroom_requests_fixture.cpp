// The bodies of the boardroom request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/facilities/boardroom/boardroom_requests_fixture.h"

namespace client_data::facilities::test {

BoardroomRequestsTest::BoardroomRequestsTest() = default;
BoardroomRequestsTest::~BoardroomRequestsTest() = default;

// Nobody is signed in here and neither the club, the team nor the transactions are served; a test
// adds them with SignIn, ServeClubAndTeam and ServeTransactions. playerConfig and clubConfig stay
// members so that a test can change them, but a change needs another ServeDocument, which drops
// the cached document.
void BoardroomRequestsTest::SetUp() {
    CachedDataTest::SetUp();
    me = Id("me");
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    // The half day matters: a contract with 10 whole days left ends before the season, one with 11
    // does not.
    ServeSeasons(10.5);
    playerConfig = test_kit::player_data::ContainerPlayerConfig();
    // The cost modifier is never applied to the renewal cost.
    playerConfig->Contract = test_kit::player_data::RenewableContract(0.5);
    ServeDocument<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    clubConfig = ClubConfigWithArena();
    ServeDocument<::Config::ClubConfig>(clubConfig);
    // 144 minutes go ten times into a day, so the 25 claim days of ClubConfigWithArena hold 250
    // intervals.
    ServeShop(144);
}

void BoardroomRequestsTest::TearDown() {
    callbacks::MyIdentifier::Clear();
    // Outstanding work is run off before the shared users, translation map and documents are
    // cleared; work finishing later could fill them again for the next test.
    loop.RunWorkers();
    test_kit::cache::DrainDefaultPool();
    test_kit::client_data::ForgetUsers();
    test_kit::player_data::ClearTranslationMap();
    ::Config::PlayerConfig::Clear();
    ::Config::ShopConfig::Clear();
    CachedDataTest::TearDown();
}

void BoardroomRequestsTest::ServeSeasons(double daysLeft, std::uint32_t seasonLengthRounds, double roundLengthMinutes) {
    // A season lasts one round more than seasonLengthRounds: (29 + 1) x 1440 / 1440 = 30 days by
    // default.
    const double seasonDays = (seasonLengthRounds + 1.0) * roundLengthMinutes / 1440.0;
    // The start is set back by the part already played: with 10.5 of 30 days left the season began
    // 19.5 days ago.
    auto league = test_kit::player_data::LeagueWithSeasons(
        {ServerTime::UtcNow() - TimeSpan::FromDays(seasonDays - daysLeft), roundLengthMinutes, seasonLengthRounds});
    auto values = std::make_shared<::Config::LeagueValues>();
    values->Identifier = "L";
    // This lies below the 1000 that the stands, seats and VIP seats of ClubConfigWithArena add up
    // to.
    values->MaxAttendance = 800;
    league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>(1, values);
    ServeDocument<::Config::LeagueConfig>(league);
}

void BoardroomRequestsTest::ServeShop(std::uint32_t sponsorIntervalMinutes) {
    auto shop = std::make_shared<::Config::ShopConfigResponse>();
    shop->Sponsor->IntervalMinutes = sponsorIntervalMinutes;
    ServeDocument<::Config::ShopConfig>(shop);
}

std::shared_ptr<::Config::ClubConfigResponse> BoardroomRequestsTest::ClubConfigWithArena(std::uint32_t ticketPrice) {
    using Type = ::Enum::Services::Club::ArenaUpgradeType;
    auto club = std::make_shared<::Config::ClubConfigResponse>();
    club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
    auto& arena = *club->ArenaFacility;
    auto level = std::make_shared<::Config::ArenaFacilityLevels>();
    level->SubUpgrades = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityUpgrade>>>();
    for (const auto& [type, add] : std::vector<std::pair<Type, double>>{{Type::STANDS, 600},
                                                                        {Type::SEATS, 300},
                                                                        {Type::VIPSEATS, 100},
                                                                        {Type::SCOREBOARD, 0.5},
                                                                        {Type::SUPPORTER_AREA, 0.4},
                                                                        {Type::FAST_FOOD, 2},
                                                                        {Type::BAR, 2.5}}) {
        auto upgrade = std::make_shared<::Config::ArenaFacilityUpgrade>();
        upgrade->Type = type;
        upgrade->AddValue = add;
        level->SubUpgrades->push_back(std::move(upgrade));
    }
    // The list has a single level, which is why ServeClubAndTeam gives the club arena level 1. The
    // price lines below write into entries that a new ArenaFacilityValues must already hold: three
    // ticket prices and two income prices.
    arena.FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityLevels>>>(1, level);
    (*arena.TicketCashPrices)[0]->CashPrice = ticketPrice;
    (*arena.TicketCashPrices)[1]->CashPrice = 20;
    (*arena.TicketCashPrices)[2]->CashPrice = 50;
    (*arena.IncomeCashPrices)[0]->CashPrice = 1;
    (*arena.IncomeCashPrices)[1]->CashPrice = 0.5;
    arena.Happiness->AttendanceBounds->Min = 0.4;
    arena.Happiness->AttendanceBounds->Max = 0.8;
    arena.Happiness->AttendanceRandom = 1;
    arena.Happiness->MatchCount = 10;
    auto& boardroom = *club->BoardroomFacility;
    boardroom.ClientFanHappinesWins = 5;
    // The two 25s are separate settings: this one comes back as the log query's MaxCount, the next
    // as the number of days the claim-rate query reaches back.
    boardroom.ClientTransactionLogLength = 25;
    boardroom.ClientSponsorClaimDays = 25;
    boardroom.BankBalanceGraphIntervalDays = std::make_shared<std::vector<std::uint32_t>>(std::vector{7u, 30u, 90u});
    return club;
}

void BoardroomRequestsTest::ServeClubAndTeam(const std::vector<Member>& members, std::optional<std::string> leagueId) {
    auto club = test_kit::player_data::Club(me, {.arena = 1}, ServerTime::UtcNow());
    service.Route(test_kit::player_data::GetClubPath({me}), test_kit::player_data::Answer(std::vector{club}));
    // The lambda holds leagueId by value, so it does not depend on this call's parameters still
    // existing when it runs. With nullopt the team still has a League, but one without a
    // CurrentId.
    test_kit::player_data::ServeSquad(service, me, members, false, {},
                                      [leagueId](::Message::Services::Team::TeamResponse& team) {
                                          team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
                                          team.League->CurrentId = leagueId;
                                      });
}

void BoardroomRequestsTest::ServeTransactions(const std::vector<TransactionPtr>& transactions) {
    // The same list answers whatever the query asks for; no filter is applied here, so what a
    // request asked for has to be checked through Queries().
    service.Route(kQuery, Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(transactions)});
}

TransactionPtr BoardroomRequestsTest::Transaction(const std::string& id, double daysAgo, std::int64_t total, TransactionLabel label) {
    auto transaction = std::make_shared<CurrencyTransactionResponse>();
    transaction->Identifier = id;
    transaction->Date = ServerTime::UtcNow() - TimeSpan::FromDays(daysAgo);
    // Both dates are equal, so an entry falls on the same side of a cut-off whichever of them is
    // compared.
    transaction->CreationDate = transaction->Date;
    transaction->TotalCurrencyAmount = total;
    transaction->Label = label;
    transaction->TransactionType = TransactionType::INCOME;
    transaction->CurrencyType = CurrencyType::CASH;
    transaction->CurrencyAmount = 1;
    return transaction;
}

std::vector<std::shared_ptr<CurrencyTransactionQuery>> BoardroomRequestsTest::Queries() const {
    std::vector<std::shared_ptr<CurrencyTransactionQuery>> queries;
    // Decodes the bodies posted to kQuery; the query test relies on their being in the order they
    // were sent.
    for (const std::string& body : Bodies(kQuery)) queries.push_back(test_kit::client_data::TransactionQueryIn(body));
    return queries;
}

}  // namespace client_data::facilities::test
