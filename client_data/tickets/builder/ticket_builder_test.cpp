// The home-ticket builder on a manual device clock with the server clock three
// hours ahead: snoozes and offers on their own, then every source through the
// real club, team, player, scout, auction and inventory caches filled from the
// loopback services, and the sorted, culled list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/tickets/builder/ticket_builder.h"
#include "client_data/tickets/records/ticket_data_container.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/transfer_values.h"
#include "network/config/economy/ticket.h"
#include "network/config/platform/client.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/contracts.h"
#include "network/messages/player/creation.h"
#include "network/messages/player/scouting.h"
#include "platform/errors/errors.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/arena_config.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/region_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/ticket_config.h"
#include "testing/rules/rule_fixtures.h"

namespace client_data::tickets::builder {
namespace {

using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::SnoozeDataContainer;
using records::ToStoredSeconds;
using test_kit::logging::LogCapture;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = records::TicketDataContainer;
using TicketType = ::Enum::Services::Inbox::TicketType;
using FacilityType = ::Enum::Services::Club::FacilityType;
using ArenaUpgradeType = ::Enum::Services::Club::ArenaUpgradeType;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using Skill = ::Enum::Services::Player::SkillType;
using Position = ::Enum::Services::Player::PlayingPosition;
using AbilityType = ::Enum::Services::Player::SpecialAbilityType;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
namespace C = ::Message::Services::Club;
namespace P = ::Message::Services::Player;
namespace kit = test_kit::player_data;

// Turns the status into a plain int, so that a failed run can be compared with the HTTP number the
// loopback route replied with, such as 503.
[[maybe_unused]] int Code(const RequestStatus& status) {
    return static_cast<int>(status.Code());
}
// Takes any enum or number, since ticket texts carry enum values as plain integers. Expected texts
// built through it stay right if an enumerator's number changes.
std::string Num(auto value) {
    return std::to_string(static_cast<int>(value));
}

// A snooze text of `ticket` ending `end`.
std::string SnoozeText(const T& ticket, DateTime end) {
    // Goes through the container's own Serialize(), so expected texts are compared in the stored
    // form: the end in seconds, '#', then the ticket's text, as in "315537897599#" followed by an
    // upgrade ticket.
    return SnoozeDataContainer(ticket, end).Serialize();
}

// Fixture that holds the three configuration documents a builder is made from and serves the
// user's data over the loopback routes. A test changes the documents or routes first, then makes a
// builder, then calls TryAdd() or Run(), and last reads the accepted tickets, the snoozes or
// Build(). Fetched data stays in the caches between builders, so a test that serves new data in a
// loop has to clear the caches after each round.
class TicketBuilderTest : public test_kit::inventory::InventoryTest {
protected:
    // The base class comes first because the routes and configuration set here rest on its service
    // and config members. The configuration answers are in place before SignIn(), and the squad is
    // served after it.
    void SetUp() override {
        InventoryTest::SetUp();
        clubConfig = kit::ClubWithArenaLevels();
        // A cycle of 24 hours lets the training test put a session 25 hours back and expect it to
        // count as belonging to the last cycle.
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        // Two active scouts are the limit the send-scout test counts up to: 0 and 1 scouts give a
        // recommendation, 2 give none.
        clubConfig->TransferFacility->Scout->MaxActiveScouts = 2;
        kit::SetFinishScoutCost(*clubConfig, 1, 0, 100);
        kit::AnswerClub(config, clubConfig);
        kit::AnswerSeasons(config, kit::DaySeasonsFromAnHourAgo());

        // Centre forwards weigh STAMINA 1, SPEED 1, FINISHING 2, POSITIONING 1, PASSING 3;
        // "strike" suits the centre midfield, "boost" the centre back.
        playerConfig = kit::SquadPlayerConfig();
        (*playerConfig->Skills->SkillWeights)[0] =
            test_kit::rules::WeightsEntry(Position::CENTER_FORWARD, {{Skill::STAMINA, 1},
                                                                     {Skill::SPEED, 1},
                                                                     {Skill::FINISHING, 2},
                                                                     {Skill::POSITIONING, 1},
                                                                     {Skill::PASSING, 3}});
        auto& definitions = *playerConfig->SpecialAbility->Definitions;
        // The (1, value) constructor makes a vector with a single position. Each of the two
        // abilities therefore suits one position, which lets the ability card test tell a wanted
        // card from an unwanted one.
        definitions.MatchAbilities->front()->Positions =
            std::make_shared<std::vector<Position>>(1, Position::CENTER_MIDFIELDER);
        definitions.SkillBonusAbilities->front()->Positions =
            std::make_shared<std::vector<Position>>(1, Position::CENTER_BACK);

        ResetTickets();
        SignIn();
        // An empty squad is the default, so tests about facilities, scouts or auctions get no
        // player tickets mixed in. Tests that need players serve the route again.
        ServeSquad({});
    }
    // Pool work is drained before anything is cleared, so that no task still reads the
    // configuration while it goes away. The club and league configurations are static state that
    // would otherwise carry over into the next test.
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        ::Config::ClubConfig::Clear();
        ::Config::LeagueConfig::Clear();
        InventoryTest::TearDown();
    }

    // Every type shown (kit::TicketsShown).
    void ResetTickets() { tickets = ::Config::TicketConfig::FromResponse(*kit::TicketsShown()); }
    ::Config::TicketValues& Values(TicketType type) {
        // Returns the first entry of the type by reference, so that a test can change it in place.
        // The reference points into the current document: don't keep it across ResetTickets(),
        // which replaces that document. After Remove() of the type this throws.
        for (const auto& values : *tickets->Tickets) {
            if (values->Type == type) return *values;
        }
        throw std::logic_error("no values");
    }
    void Remove(TicketType type) { kit::RemoveTicketValues(*tickets->Tickets, type); }

    // A builder over this test's documents; `snoozes` as the caller's list, none by default.
    std::shared_ptr<TicketBuilder> Builder(std::optional<std::vector<std::string>> snoozes = std::nullopt) {
        SnoozeTexts texts;
        // A null pointer and an empty list are different inputs. With no list, finished upgrades
        // and transfers are hidden and snoozed; with an empty list they are shown. For that reason
        // the optional must not be flattened to an empty vector here.
        if (snoozes) texts = std::make_shared<const std::vector<std::string>>(std::move(*snoozes));
        // The club document is built from clubConfig on each call, so changes to clubConfig have
        // to be made before the builder is.
        return std::make_shared<TicketBuilder>(
            TicketConfigs(nullptr, tickets), ClubConfigs(kit::ScoutTranslations(), kit::ClubDocument(clubConfig)),
            PlayerConfigs(playerConfig, kit::ScoutRegions(), kit::FortnightLeague(),
                          ::Config::ClientConfig::FromResponse(::Config::ClientConfigResponse())),
            texts);
    }
    // A builder with an empty snooze list, so that finished upgrades and transfers show.
    std::shared_ptr<TicketBuilder> Listed() { return Builder(std::vector<std::string>{}); }

    // Get() waits for the whole asynchronous run, so the accepted tickets can be read as soon as
    // this returns. An error raised inside a source also surfaces here, which the test with the
    // removed entries relies on.
    RequestStatus Run(const std::shared_ptr<TicketBuilder>& builder) { return builder->AddAllTickets(Me()).Get(); }

    // Gives the texts of the accepted tickets in the order WeightedTickets() holds them, before
    // any sorting or culling by Build(). An empty `types` lets everything through; {2, 100, 306}
    // keeps just those ticket types, so a test can ignore what the other sources add.
    static std::vector<std::string> Accepted(const TicketBuilder& builder, std::vector<int> types = {}) {
        std::vector<std::string> ids;
        for (const auto& weighted : builder.WeightedTickets()) {
            const int type = static_cast<int>(weighted.Ticket().Type());
            if (types.empty() || std::find(types.begin(), types.end(), type) != types.end()) {
                ids.push_back(weighted.Ticket().Serialize());
            }
        }
        return ids;
    }
    // Lists the snoozes the builder reports so far, both the caller's own that held a ticket back
    // and new ones it made because there was no list.
    static std::vector<std::string> Snoozed(const TicketBuilder& builder) {
        std::vector<std::string> texts;
        for (const auto& snooze : builder.SnoozedTickets()) texts.push_back(snooze.Serialize());
        return texts;
    }

    // The user's club with its facilities at `levels` (transfer locked unless
    // given), stamped now on the server clock, then `shape`.
    void ServeClub(kit::FacilityLevels levels, const std::function<void(C::ClubResponse&)>& shape = {}) {
        // The shape callback runs last, on the finished record, so it can override anything the
        // levels produced. Serving again replaces the route but not a club that is already cached.
        auto club = kit::Club(Me(), levels, ServerTime::UtcNow());
        if (shape) shape(*club);
        service.Route(kit::GetClubPath({Me()}), Answer(std::vector{club}));
    }
    // Level 0 means locked. The tests treat arena 3, academy 3 and boardroom 2 as the top levels,
    // so Levels(3, 0, 0, 2, 0) is the quiet club: nothing to upgrade, no training, no juniors, no
    // scouts and no auctions. Levels(3, 0, 0, 2, 1) opens just the transfer facility.
    static kit::FacilityLevels Levels(std::uint32_t arena, std::uint32_t training, std::uint32_t academy,
                                      std::uint32_t boardroom, std::uint32_t transfer) {
        return kit::FacilityLevels{arena, training, academy, boardroom, transfer};
    }
    void ServeSquad(const std::vector<Member>& members) { kit::ServeSquad(service, Me(), members); }
    // The id of the squad member at index i, counted from 0 in the order given to ServeSquad(). It
    // has to match the ids the kit gives out.
    std::string Squad(int i) const { return Me() + "-p" + std::to_string(i); }

    // Scout `id` of the user's club ending `left` after now on the server clock.
    std::shared_ptr<P::PlayerScoutResponse> Scout(const std::string& id, TimeSpan left) const {
        auto scout = std::make_shared<P::PlayerScoutResponse>();
        scout->Identifier = Id(id);
        scout->Owner = Me();
        scout->Region = std::make_shared<P::NationalityRegionSettings>();
        scout->Region->Identifier = "fr";
        scout->Region->Level = ::Enum::Services::Player::NationalityRegionLevel::SINGLE_NATIONALITY;
        scout->ScoutedPlayers = 1;
        // Five hours back lies before the end of any scout used here, the earliest of which ended
        // two hours ago, so the start always precedes the end.
        scout->StartTime = ServerTime::UtcNow() - TimeSpan::FromHours(5);
        // A negative `left` gives a finished scout: minus two hours means it ended two hours ago
        // on the server clock.
        scout->Endtime = ServerTime::UtcNow() + left;
        scout->Timestamp = ServerTime::UtcNow();
        return scout;
    }
    void ServeScouts(const std::vector<std::shared_ptr<P::PlayerScoutResponse>>& scouts) {
        service.Route(kit::GET_SCOUTS_BY_OWNER_PATH + Me(), Answer(scouts));
    }

    // Auction `id` of a player listed by `seller`, with `bids` latest first.
    std::shared_ptr<C::PlayerTransferAuctionResponse> Auction(
        const std::string& id, const std::string& seller, bool finished,
        std::vector<std::shared_ptr<C::PlayerTransferBidResponse>> bids, AuctionType type = AuctionType::BID) const {
        auto auction = kit::Auction(Id(id), kit::Snapshot(Id("player-" + id), seller), 100, std::move(bids));
        auction->Finished = finished;
        auction->Type = type;
        // The end time agrees with the finished flag: an hour ago for a finished auction, an hour
        // ahead for a running one. Code that looks at either of them gets the same answer.
        auction->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(finished ? -1 : 1);
        auction->Timestamp = ServerTime::UtcNow();
        return auction;
    }
    std::shared_ptr<C::PlayerTransferBidResponse> BidOf(const std::string& id, const std::string& auction,
                                                        const std::string& user, std::uint32_t index) const {
        // The last argument rises with the index, so a later bid is also the higher one: index 3
        // gives 103 against 102 for index 2.
        return kit::Bid(Id(id), Id(auction), user, index, 100 + index);
    }
    void ServeAuctions(const std::vector<std::shared_ptr<C::PlayerTransferAuctionResponse>>& owned,
                       const std::vector<std::shared_ptr<C::PlayerTransferAuctionResponse>>& bidding) {
        // An open transfer facility makes the builder read both lists, first the auctions the user
        // owns and then those the user bids on, so the two routes are set together.
        service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + Me(), Answer(owned));
        service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + Me(), Answer(bidding));
    }

    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    std::shared_ptr<::Config::PlayerConfig> playerConfig;
    // Replaced as a whole by ResetTickets(). Changes made through Values() or Remove() have to
    // follow the reset, or they are lost.
    std::shared_ptr<::Config::TicketConfig> tickets;
};

// ---------------------------------------------------------------------------
// Snoozes and offers.

TEST_F(TicketBuilderTest, TheCallersSnoozesAreParsedKeptOrDropped) {
    EXPECT_FALSE(Builder()->SnoozingTickets().has_value()) << "no list stays absent";

    const std::string live =
        SnoozeText(T::PlayerInjured("p1", DateTime::UtcNow()), DateTime::UtcNow() + TimeSpan::FromHours(1));
    const std::string expired = SnoozeText(T::FinishedScout("s1"), DateTime::UtcNow() - TimeSpan::FromHours(1));
    LogCapture::Instance().Clear();
    // The list holds one text of each kind. "abc" can't be read as seconds, so that text is logged
    // and dropped; the second ended an hour ago and is dropped; the third has an hour left and is
    // kept. One bad text doesn't cost the caller the rest of the list.
    const auto builder = Builder(std::vector<std::string>{"abc#201%p1", expired, live});
    ASSERT_TRUE(builder->SnoozingTickets().has_value());
    std::vector<std::string> kept;
    for (const auto& snooze : *builder->SnoozingTickets()) kept.push_back(snooze.Serialize());
    EXPECT_THAT(kept, ElementsAre(live));
    EXPECT_THAT(LogCapture::Instance().At(common::logging::LogLevel::ERROR),
                ElementsAre("Couldn't deserialize SnoozeDataContainer from abc#201%p1"))
        << "the expired one goes silently";
}

TEST_F(TicketBuilderTest, TypeWideSnoozesHoldBackEveryTicketOfTheirTypeOthersOnlyTheirOwnUntilTheyEnd) {
    // The same injury time goes into the snooze and into the tickets offered later, so that both
    // describe the same injury. A fresh UtcNow() after the clock has moved would describe another
    // one.
    const DateTime injured = DateTime::UtcNow() - TimeSpan::FromDays(1);
    const std::string energy = SnoozeText(T::PlayerLowEnergy("p1"), DateTime::UtcNow() + TimeSpan::FromHours(1));
    const std::string injury = SnoozeText(T::PlayerInjured("p1", injured), DateTime::UtcNow() + TimeSpan::FromHours(1));
    const auto builder = Builder(std::vector<std::string>{energy, injury});

    EXPECT_FALSE(builder->TryAdd(T::PlayerLowEnergy("p2"))) << "another player's low energy";
    EXPECT_FALSE(builder->TryAdd(T::PlayerInjured("p1", injured)));
    EXPECT_TRUE(builder->TryAdd(T::PlayerInjured("p2", injured))) << "another player's injury";
    // Both snoozes end after one hour, so two hours on both are past their end. The two checks
    // that follow show the difference: low energy is still held back by its type, while the
    // injury, held back by its own snooze, comes through.
    clock.Advance(TimeSpan::FromHours(2));
    EXPECT_FALSE(builder->TryAdd(T::PlayerLowEnergy("p3"))) << "a type-wide snooze holds, ended or not";
    EXPECT_TRUE(builder->TryAdd(T::PlayerInjured("p1", injured))) << "the injury's snooze has ended";

    // The old content shows that Build() replaces the caller's list and doesn't append to it.
    std::vector<std::string> updated{"stale"};
    const std::vector<T> shown = builder->Build(updated);
    std::vector<std::string> ids;
    for (const T& ticket : shown) ids.push_back(ticket.Serialize());
    EXPECT_THAT(ids,
                ElementsAre(T::PlayerInjured("p2", injured).Serialize(), T::PlayerInjured("p1", injured).Serialize()));
    // TryAdd() refused p2's low energy, p1's injury and p3's low energy, in that order. Each
    // refusal adds the snooze behind it, so the energy snooze is there twice, and it is reported
    // even though it had ended by the second time.
    EXPECT_THAT(updated, ElementsAre(energy, injury, energy)) << "once for every ticket held back";
}

TEST_F(TicketBuilderTest, TryAddAcceptsOnlyWhatNoSnoozeOrSettingKeepsOut) {
    const T transfer = T::FinishedTransfer("a1", true);
    const T upgrade = T::FinishedFacilityUpgrade(FacilityType::ARENA, 2, ArenaUpgradeType::FAST_FOOD, 1);
    // The manual clock stands still during this test, so an end computed here equals the one the
    // builder computes, down to the second.
    const DateTime later = DateTime::UtcNow() + TimeSpan::FromHours(24);
    // One call of TryAdd(). `tune` changes the ticket document, `list` is the caller's snooze
    // list, with nullopt for none, and `lines` is the whole log of the call, so an extra line
    // fails the row as well.
    struct Row {
        const char* name;
        std::function<void()> tune;
        std::optional<std::vector<std::string>> list;
        T ticket;
        bool accepted;
        std::vector<std::string> snoozed;
        std::vector<std::string> lines;
    };
    // The rows cover the gates a ticket can fail at: a snooze from the caller, a missing list for
    // finished transfers and upgrades, and then the type's entry and its Enabled flag. With no
    // list the ticket is refused in every case, and the snooze hours decide what is left behind:
    // 24 hours ahead by default, a fixed far end of 315537897599 seconds for -1, and no snooze but
    // a log line for 0 or a missing entry.
    const std::vector<Row> rows{
        {"snoozed",
         {},
         std::vector<std::string>{SnoozeText(T::FinishedScout("s1"), later)},
         T::FinishedScout("s1"),
         false,
         {SnoozeText(T::FinishedScout("s1"), later)},
         {}},
        {"no list: a finished transfer is snoozed instead",
         {},
         std::nullopt,
         transfer,
         false,
         {SnoozeText(transfer, later)},
         {}},
        {"no list: a finished upgrade snoozed for good",
         [this] { Values(TicketType::FINISHED_FACILITY_UPGRADE).SnoozeHours = -1; },
         std::nullopt,
         upgrade,
         false,
         {"315537897599#" + upgrade.Serialize()},
         {}},
        {"no list and 0 snooze hours: hidden without a snooze",
         [this] { Values(TicketType::FINISHED_TRANSFER).SnoozeHours = 0; },
         std::nullopt,
         transfer,
         false,
         {},
         {"Can't snooze ticket with 0 snoozeHours configed (type: FINISHED_TRANSFER)"}},
        {"no list and no entry: hidden without a snooze",
         [this] { Remove(TicketType::FINISHED_TRANSFER); },
         std::nullopt,
         transfer,
         false,
         {},
         {"Couldn't find config for ticket with type FINISHED_TRANSFER"}},
        {"a given list shows a finished transfer", {}, std::vector<std::string>{}, transfer, true, {}, {}},
        {"no entry",
         [this] { Remove(TicketType::RECOMMEND_SEND_SCOUT); },
         std::nullopt,
         T::RecommendSendScout(),
         false,
         {},
         {"Couldn't get config for ticket type RECOMMEND_SEND_SCOUT"}},
        {"disabled",
         [this] { Values(TicketType::RECOMMEND_SEND_SCOUT).Enabled = false; },
         std::nullopt,
         T::RecommendSendScout(),
         false,
         {},
         {"Not adding ticket 306 because it's disabled in config"}},
        {"accepted",
         [this] { Values(TicketType::RECOMMEND_SEND_SCOUT).Weight = 77; },
         std::nullopt,
         T::RecommendSendScout(),
         true,
         {},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows change the shared document, some by removing an entry, so each starts from a
        // fresh one.
        ResetTickets();
        // A row written with {} has an empty std::function, and calling that would throw.
        if (row.tune) row.tune();
        const auto builder = Builder(row.list);
        // Cleared after the builder is made, so that the log compared below holds just what
        // TryAdd() writes.
        LogCapture::Instance().Clear();
        EXPECT_EQ(builder->TryAdd(row.ticket), row.accepted);
        EXPECT_EQ(Snoozed(*builder), row.snoozed);
        EXPECT_EQ(LogCapture::Instance().All(), row.lines);
        if (row.accepted) {
            ASSERT_EQ(builder->WeightedTickets().size(), 1u);
            EXPECT_EQ(builder->WeightedTickets().front().Ticket().Serialize(), row.ticket.Serialize());
            // The weight is taken from the type's entry, such as the 77 set by the last row.
            EXPECT_EQ(builder->WeightedTickets().front().Weight(), Values(row.ticket.Type()).Weight);
        } else {
            EXPECT_THAT(builder->WeightedTickets(), IsEmpty());
        }
    }
}

// ---------------------------------------------------------------------------
// Build.

TEST_F(TicketBuilderTest, BuildSortsByWeightAndCullsBelowTheUnculledTickets) {
    // Weights 50, 40, 30, 20 offered lowest first.
    const std::vector<std::pair<T, std::uint32_t>> offers{{T::PlayerLowMorale("p"), 20},
                                                          {T::PlayerLowEnergy("p"), 30},
                                                          {T::RecommendSendScout(), 40},
                                                          {T::RecommendStartTeamTraining(), 50}};
    struct Row {
        std::uint32_t unculled;
        std::uint32_t maxCull;
        std::vector<std::string> shown;
        std::string line;
    };
    // The first `unculled` tickets stay whatever they weigh; after them a ticket goes if its
    // weight is at most `maxCull`. With {1, 30} the weights are 50, 40, 30, 20: 50 is protected,
    // 40 is above 30 and stays, 30 and 20 go, hence 2/4. With {2, 10} nothing after the second
    // ticket is as low as 10, so all four stay. An unculled count of 9 for four tickets must not
    // run past the end of the list.
    const std::vector<Row> rows{
        {1, 30, {"303", "306"}, "Culled 2/4 tickets"},
        {0, 50, {}, "Culled 4/4 tickets"},
        {4, 100, {"303", "306", "201%p", "202%p"}, "Culled 0/4 tickets"},
        {9, 100, {"303", "306", "201%p", "202%p"}, "Culled 0/4 tickets"},
        {2, 10, {"303", "306", "201%p", "202%p"}, "Culled 0/4 tickets"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line + " with " + std::to_string(row.unculled) + " unculled");
        tickets->Culling->UnculledTickets = row.unculled;
        tickets->Culling->MaxCullWeight = row.maxCull;
        const auto builder = Builder();
        for (const auto& [ticket, weight] : offers) {
            // Set before the ticket is offered. The offers come in rising weight, so the falling
            // order expected below has to come from the sort in Build().
            Values(ticket.Type()).Weight = weight;
            ASSERT_TRUE(builder->TryAdd(ticket));
        }
        LogCapture::Instance().Clear();
        std::vector<std::string> updated;
        std::vector<std::string> shown;
        for (const T& ticket : builder->Build(updated)) shown.push_back(ticket.Serialize());
        EXPECT_EQ(shown, row.shown);
        // Build() logs the culled count even when it is 0, and writes no other line at this level.
        EXPECT_THAT(LogCapture::Instance().At(common::logging::LogLevel::INFORMATION), ElementsAre(row.line));
    }
}

TEST_F(TicketBuilderTest, WithNoAcceptedTicketBuildGivesNothingAndTheSnoozesThatHeldBack) {
    const std::string snooze = SnoozeText(T::RecommendSendScout(), DateTime::UtcNow() + TimeSpan::FromHours(1));
    const auto builder = Builder(std::vector<std::string>{snooze});
    // The refused offer matters: Build() reports the snoozes that held something back, so without
    // this call the updated list would not contain this one.
    EXPECT_FALSE(builder->TryAdd(T::RecommendSendScout()));
    LogCapture::Instance().Clear();
    std::vector<std::string> updated;
    EXPECT_THAT(builder->Build(updated), IsEmpty());
    EXPECT_THAT(updated, ElementsAre(snooze));
    EXPECT_THAT(LogCapture::Instance().All(), ElementsAre("Culled 0/0 tickets"));
}

TEST_F(TicketBuilderTest, EqualWeightsKeepTheirOrderOfAcceptance) {
    const std::vector<T> offers{T::InProgressScout("s3"), T::InProgressScout("s1"), T::RecommendStartTeamTraining(),
                                T::InProgressScout("s2"), T::RecommendSendScout()};
    // Sorts the team training to the front although it is offered third. The scouts must keep
    // their order s3, s1, s2, which follows neither their ids nor any other key, so the sort by
    // weight has to be stable.
    Values(TicketType::RECOMMEND_START_TEAM_TRAINING).Weight = 20;
    const auto builder = Builder();
    for (const T& ticket : offers) ASSERT_TRUE(builder->TryAdd(ticket));
    std::vector<std::string> updated;
    std::vector<std::string> shown;
    for (const T& ticket : builder->Build(updated)) shown.push_back(ticket.Serialize());
    EXPECT_THAT(shown, ElementsAre("303", "2%s3", "2%s1", "2%s2", "306"));
}

// ---------------------------------------------------------------------------
// The facility source.

TEST_F(TicketBuilderTest, FinishedUpgradesOfFacilitiesAboveLevelOneThenTheRecommendations) {
    // The arena and the boardroom, both at level 2, give the two 103 tickets. The training
    // facility at level 1 gives none, and neither does the academy, whose
    // PreviousUpgradeFinishedActive flag is set. The training facility is the lowest unlocked one
    // and gets the 301 recommendation; the free academy slots give 302, and the cycle without a
    // session gives 303.
    ServeClub(Levels(2, 1, 2, 2, 0), [](C::ClubResponse& club) {
        kit::FinishSubUpgrades(*club.ArenaFacility, {0, 2});
        club.AcademyFacility->PreviousUpgradeFinishedActive = true;
    });
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    // The boardroom is at its top level; the academy (level 2, 8 slots) has none of the squad.
    EXPECT_THAT(Accepted(*builder), ElementsAre("103%1%2%0%2", "103%4%2%0%0", "301%2%1%0", "302%3%2%0", "303"));

    // Without a snooze list they are snoozed for a day instead.
    const auto unlisted = Builder();
    EXPECT_EQ(Run(unlisted), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*unlisted, {103}), IsEmpty());
    // Snooze ends are kept on the device clock, unlike the club's stamps, so DateTime is used
    // here. ServerTime would put the expected end three hours too late.
    const DateTime later = DateTime::UtcNow() + TimeSpan::FromHours(24);
    EXPECT_THAT(
        Snoozed(*unlisted),
        ElementsAre(
            SnoozeText(T::FinishedFacilityUpgrade(FacilityType::ARENA, 2, ArenaUpgradeType::FAST_FOOD, 2), later),
            SnoozeText(T::FinishedFacilityUpgrade(FacilityType::BOARDROOM, 2, ArenaUpgradeType::FAST_FOOD, 0), later)));
}

TEST_F(TicketBuilderTest, TheFirstUpgradingFacilityIsShownOnlyWithinItsReminderOnTheServerClock) {
    struct Row {
        const char* name;
        bool arena;
        std::int32_t subUpgrade;
        TimeSpan left;
        std::vector<std::string> tickets;
    };
    // An upgrade with one hour left is shown and one with three hours left is not, so the reminder
    // lies between the two. The first upgrading facility settles the matter: when it is beyond the
    // reminder or already past its end, neither the boardroom nor a recommendation takes its
    // place. For a sub-upgrade the arena lacks, the ticket keeps the index 5 and gives 0 as the
    // type.
    const std::vector<Row> rows{
        {"training within the reminder", false, 0, TimeSpan::FromHours(1), {"1%2%1%0%0"}},
        {"training beyond the reminder: no recommendation either", false, 0, TimeSpan::FromHours(3), {}},
        {"finished: nothing", false, 0, -TimeSpan::FromHours(1), {}},
        {"the arena names its sub-upgrade",
         true,
         2,
         TimeSpan::FromHours(1),
         {"1%1%1%" + Num(ArenaUpgradeType::SEATS) + "%2"}},
        {"an arena sub-upgrade the level lacks", true, 5, TimeSpan::FromHours(1), {"1%1%1%0%5"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The boardroom upgrades too, but comes later in the order.
        ServeClub(Levels(1, 1, 0, 1, 0), [&row](C::ClubResponse& club) {
            // The two facilities are different classes, and the conditional operator needs one
            // common type, so both are cast to the base they share.
            C::FacilityDataBase& first = row.arena ? static_cast<C::FacilityDataBase&>(*club.ArenaFacility)
                                                   : static_cast<C::FacilityDataBase&>(*club.TrainingFacility);
            // Times are on the server clock. An upgrade with one hour left there ends four hours
            // ahead of the device clock, so a builder that compared with the device clock would
            // miss the reminder and fail the first row.
            kit::StartUpgrade(first, ServerTime::UtcNow() - TimeSpan::FromHours(1), ServerTime::UtcNow() + row.left,
                              row.subUpgrade);
            // This upgrade ends much sooner than the first one. That it never shows proves that
            // the order of the facilities counts, not the time left.
            kit::StartUpgrade(*club.BoardroomFacility, ServerTime::UtcNow(),
                              ServerTime::UtcNow() + TimeSpan::FromMinutes(1));
        });
        const auto builder = Listed();
        EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
        EXPECT_EQ(Accepted(*builder, {1, 301}), row.tickets);
        // The club is cached once it has been read, so without this the next row would run against
        // the club of this one.
        club::ClubManager::MyClub()->ClearCache();
    }
}

TEST_F(TicketBuilderTest, TheRecommendationNamesTheLowestUnlockedFacilityBelowItsTop) {
    struct Row {
        const char* name;
        kit::FacilityLevels levels;
        std::vector<std::int32_t> finished;
        std::vector<std::string> tickets;
    };
    // The texts read 301, facility number, current level and arena sub-upgrade type, with 0 for
    // the last where there is none to name. Facilities that are locked or at the top are passed
    // over. In Levels(3, 2, 1, 1, 0) the arena is at its top and the transfer facility locked; of
    // training 2, academy 1 and boardroom 1 the lowest level is 1, and the academy comes first.
    const std::vector<Row> rows{
        {"arena and training tie: the arena, its first sub-upgrade",
         Levels(1, 1, 2, 2, 2),
         {},
         {"301%1%1%" + Num(ArenaUpgradeType::SCOREBOARD)}},
        {"the first unfinished sub-upgrade", Levels(1, 1, 2, 2, 2), {0}, {"301%1%1%" + Num(ArenaUpgradeType::BAR)}},
        {"every sub-upgrade finished", Levels(1, 1, 2, 2, 2), {0, 1, 2}, {"301%1%1%0"}},
        {"academy and boardroom tie: the academy", Levels(3, 2, 1, 1, 0), {}, {"301%3%1%0"}},
        {"locked and at the top: none", Levels(3, 0, 3, 2, 0), {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServeClub(row.levels,
                  [&row](C::ClubResponse& club) { kit::FinishSubUpgrades(*club.ArenaFacility, row.finished); });
        // The first three rows open the transfer facility, so the run goes on to read scouts and
        // auctions. Empty answers let it end in success.
        ServeScouts({});
        ServeAuctions({}, {});
        const auto builder = Listed();
        EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
        EXPECT_EQ(Accepted(*builder, {301}), row.tickets);
        club::ClubManager::MyClub()->ClearCache();
    }
}

TEST_F(TicketBuilderTest, AJuniorIsRecommendedWhileTheAcademyHasFreeSlots) {
    // Academy level 1 holds 5.
    for (const int juniors : {4, 5}) {
        SCOPED_TRACE(juniors);
        // Six players in both rounds, so the squad size stays the same and just the number of
        // juniors differs. Four juniors leave one of the five slots free; with five there is none,
        // although there is still a senior in the squad.
        std::vector<Member> members(6);
        for (int i = 0; i < juniors; ++i) members[static_cast<std::size_t>(i)].academy = true;
        ServeSquad(members);
        ServeClub(Levels(3, 0, 1, 2, 0));
        const auto builder = Listed();
        EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
        if (juniors < 5) {
            EXPECT_THAT(Accepted(*builder, {302}), ElementsAre("302%3%1%0"));
        } else {
            EXPECT_THAT(Accepted(*builder, {302}), IsEmpty());
        }
        // The squad changes from round to round as well as the club, so clearing the club cache
        // alone would leave the old juniors in place.
        network::cache::registry::CacheManager::ClearAllCaches();
    }
    // A locked academy recommends nothing.
    ServeClub(Levels(3, 0, 0, 2, 0));
    const auto locked = Listed();
    EXPECT_EQ(Run(locked), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*locked, {302}), IsEmpty());
}

TEST_F(TicketBuilderTest, TrainingsAreRecommendedByTheSessionsOfTheCurrentCycle) {
    // p0 develops SPEED (1), p1 PASSING (3); only a SPEED card is owned.
    const auto developing = [](Skill skill) {
        // Makes a player with room to grow in one skill. The other skills stand at 50 with a known
        // maximum of 50, so they are finished, while the chosen one has an unknown maximum. Which
        // training card helps the player then depends on that skill alone.
        return Member{.shape = [skill](P::PlayerResponse& record) {
            record.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
            record.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
            record.Skills = std::make_shared<std::vector<std::shared_ptr<P::Skill>>>();
            for (const Skill type :
                 {Skill::STAMINA, Skill::SPEED, Skill::FINISHING, Skill::POSITIONING, Skill::PASSING}) {
                auto entry = std::make_shared<P::Skill>();
                entry->SkillType = type;
                entry->Value = 50;
                entry->MaximumKnown = type != skill;
                entry->Maximum = type == skill ? 0 : 50;
                record.Skills->push_back(std::move(entry));
            }
        }};
    };
    ServeSquad({developing(Skill::SPEED), developing(Skill::PASSING)});
    // PASSING weighs 3 and SPEED just 1, so p1 would gain more, but there is no PASSING card to
    // train p1 with. The individual training therefore has to name p0 and the SPEED card.
    ServeOwnedCards(
        {Owned(test_kit::inventory::TrainingCard(Id("speed"), static_cast<CardRarity>(1), TrainingCardType::SPEED))});
    struct Row {
        const char* name;
        std::vector<Target> sessions;
        std::vector<std::string> tickets;
        // Defaults to a session held right now, so that just the row about the last cycle has to
        // give an age.
        TimeSpan age = TimeSpan::Zero();
    };
    // A cycle without a team session asks for one first (303), whether or not an individual
    // session was held. Once the team has trained, an individual session is recommended (304), and
    // after both there is nothing left to recommend. In the last row the sessions are 25 hours old
    // in a cycle of 24, so they don't count and 303 is back.
    const std::vector<Row> rows{
        {"no session", {}, {"303"}},
        {"an individual session only", {Target::PLAYER}, {"303"}},
        {"a team session: the best player with a card",
         {Target::TEAM_SENIORS},
         {"304%" + Squad(0) + "%" + Num(TrainingCardType::SPEED)}},
        {"sessions of both kinds", {Target::TEAM_SENIORS, Target::PLAYER}, {}},
        {"sessions of the last cycle", {Target::TEAM_SENIORS, Target::PLAYER}, {"303"}, TimeSpan::FromHours(25)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServeClub(Levels(3, 1, 0, 2, 0), [&row](C::ClubResponse& club) {
            club.TrainingFacility->TrainingHistory =
                std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>();
            for (const Target target : row.sessions) {
                club.TrainingFacility->TrainingHistory->push_back(
                    kit::TrainingSession(target, {}, ServerTime::UtcNow() - row.age));
            }
        });
        const auto builder = Listed();
        EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
        EXPECT_EQ(Accepted(*builder, {303, 304}), row.tickets);
        // The rows change nothing but the club, so the squad and the cards may stay cached.
        club::ClubManager::MyClub()->ClearCache();
    }
}

// ---------------------------------------------------------------------------
// The scout and auction sources.

TEST_F(TicketBuilderTest, ScoutsInProgressAndFinishedWithOneFinishedScoutPerBuild) {
    ServeClub(Levels(3, 0, 0, 2, 1));
    ServeAuctions({}, {});
    // The scouts are taken in list order. s1 is finished and is shown, s2 has one hour left and is
    // within the reminder, s3 is finished too but the build already has a finished scout, and s4
    // with five hours left is too far off. The tickets come out as s1, s2 and not grouped by type.
    ServeScouts({Scout("s1", -TimeSpan::FromHours(2)), Scout("s2", TimeSpan::FromHours(1)),
                 Scout("s3", -TimeSpan::FromHours(1)), Scout("s4", TimeSpan::FromHours(5))});
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    // Four scouts, two allowed: no send-scout recommendation.
    EXPECT_THAT(Accepted(*builder, {2, 100, 306}), ElementsAre("100%" + Id("s1"), "2%" + Id("s2")));

    // The first finished one snoozed: the second is accepted.
    const auto snoozed = Builder(
        std::vector<std::string>{SnoozeText(T::FinishedScout(Id("s1")), DateTime::UtcNow() + TimeSpan::FromHours(1))});
    // s1 is refused by its snooze and so doesn't use up the one finished scout of this build. The
    // walk goes on past s2 to s3, which explains why the finished ticket now comes after the one
    // in progress.
    EXPECT_EQ(Run(snoozed), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*snoozed, {2, 100, 306}), ElementsAre("2%" + Id("s2"), "100%" + Id("s3")));
}

TEST_F(TicketBuilderTest, ASendScoutRecommendationBelowMaxActiveScouts) {
    for (const std::size_t count : {0u, 1u, 2u}) {
        SCOPED_TRACE(count);
        std::vector<std::shared_ptr<P::PlayerScoutResponse>> scouts;
        for (std::size_t i = 0; i < count; ++i)
            scouts.push_back(Scout("s" + std::to_string(i), TimeSpan::FromHours(5)));
        ServeClub(Levels(3, 0, 0, 2, 1));
        ServeAuctions({}, {});
        ServeScouts(scouts);
        const auto builder = Listed();
        EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
        // The limit is the MaxActiveScouts of 2 from SetUp(); reaching it is enough to stop the
        // recommendation.
        if (count < 2) {
            EXPECT_THAT(Accepted(*builder, {306}), ElementsAre("306"));
        } else {
            EXPECT_THAT(Accepted(*builder, {306}), IsEmpty());
        }
        // The scout list is cached too and differs in the next round.
        network::cache::registry::CacheManager::ClearAllCaches();
    }
}

TEST_F(TicketBuilderTest, FinishedAndOutbidAuctionsButNoBuyNow) {
    const std::string me = Me();
    const std::string other = Id("other");
    ServeClub(Levels(3, 0, 0, 2, 1));
    ServeScouts({Scout("s1", TimeSpan::FromHours(5)), Scout("s2", TimeSpan::FromHours(5))});
    // Of the user's own auctions just "sold" counts: "unsold" ended without a bid and "running" is
    // still open. Of the auctions bid on, "won" has the user's bid as the latest and is finished,
    // while "outbid" is open with another user's bid on top. "lost" and "leading" give nothing,
    // and the two BUY_NOW auctions are left out although their bids would otherwise make a won and
    // an outbid ticket.
    ServeAuctions({Auction("sold", me, true, {BidOf("b1", "sold", other, 1)}), Auction("unsold", me, true, {}),
                   Auction("running", me, false, {BidOf("b2", "running", other, 1)})},
                  {Auction("won", other, true, {BidOf("b3", "won", me, 2), BidOf("b4", "won", other, 1)}),
                   Auction("lost", other, true, {BidOf("b5", "lost", other, 2), BidOf("b6", "lost", me, 1)}),
                   Auction("outbid", other, false, {BidOf("b7", "outbid", other, 3), BidOf("b8", "outbid", me, 2)}),
                   Auction("leading", other, false, {BidOf("b9", "leading", me, 2), BidOf("b10", "leading", other, 1)}),
                   Auction("bought", other, true, {BidOf("b11", "bought", me, 1)}, AuctionType::BUY_NOW),
                   Auction("buynow", other, false, {BidOf("b12", "buynow", other, 2), BidOf("b13", "buynow", me, 1)},
                           AuctionType::BUY_NOW)});
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    // The 101 texts end in True for the user's own sale and False for an auction won as a bidder.
    // The 204 text names b8, the user's own latest bid, and not b7, which beat it.
    EXPECT_THAT(Accepted(*builder, {101, 204}),
                ElementsAre("101%" + Id("sold") + "%True", "101%" + Id("won") + "%False",
                            "204%" + Id("outbid") + "%False%" + Id("b8")));
}

TEST_F(TicketBuilderTest, ALockedTransferFacilityGivesNoScoutOrAuctionTicket) {
    ServeClub(Levels(3, 0, 0, 2, 0));
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*builder, {2, 100, 101, 204, 306}), IsEmpty());
    // An empty ticket list could also come from empty answers. The call counts show that the reads
    // are skipped altogether while the facility is locked.
    EXPECT_EQ(Calls(kit::GET_SCOUTS_BY_OWNER_PATH + Me()), 0u);
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + Me()), 0u);
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + Me()), 0u);
}

// ---------------------------------------------------------------------------
// The player source, through each player's own rule.

TEST_F(TicketBuilderTest, TheTeamWideCandidatesNameOnePlayerEach) {
    ServeClub(Levels(3, 0, 0, 2, 0));
    // p1 and p2 tie for the lowest energy at 0.1 and for the lowest morale at 0.2, and the first
    // of them is named. p0 at 0.2 energy and p3 at 0.35 morale are low too but get no ticket,
    // since each kind names one player.
    ServeSquad({Member{.energy = 0.2, .morale = 0.9}, Member{.energy = 0.1, .morale = 0.2},
                Member{.energy = 0.1, .morale = 0.2}, Member{.energy = 0.5, .morale = 0.35}});
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    // Nobody analyses and every step is the first: the analysis names the first player.
    EXPECT_THAT(Accepted(*builder, {201, 202, 305}),
                ElementsAre("305%" + Squad(0), "201%" + Squad(1), "202%" + Squad(1)));
}

TEST_F(TicketBuilderTest, NoAnalysisIsRecommendedWhileAPlayerAnalyses) {
    ServeClub(Levels(3, 0, 0, 2, 0));
    ServeSquad({Member{}, Member{.shape = [](P::PlayerResponse& record) {
                    // An analysis under way, with its end ten hours ahead. The first player has
                    // none and would be named by the recommendation if this check looked at each
                    // player alone and not at the whole squad.
                    record.Analysis = std::make_shared<P::AnalysisData>();
                    record.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
                    record.Analysis->Progress->TargetStage = 1;
                    record.Analysis->Progress->End = ServerTime::UtcNow() + TimeSpan::FromHours(10);
                }}});
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*builder, {0, 305}), IsEmpty());
}

TEST_F(TicketBuilderTest, TheAbilityCardGoesToTheHighestSkilledPlayerWhoWantsOneWithTheCardsReadOnce) {
    ServeClub(Levels(3, 0, 0, 2, 0));
    // Makes a player with a single empty ability slot, who can therefore take a card. The argument
    // sets one of the skill averages, by which the candidates are ranked.
    const auto wanting = [](double skill) {
        return Member{.shape = [skill](P::PlayerResponse& record) {
            std::array<double, 10> averages{};
            averages[3] = skill;
            kit::GiveSkills(record, averages);
            for (const auto& entry : *record.Skills) entry->MaximumKnown = true;
            record.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>(
                1, kit::ClaimedSlot(AbilityType::EMPTY_SLOT, "", 0));
        }};
    };
    // The skills are 50, 40, 70 and 60, so the best candidate is the third player, index 2. Being
    // neither first nor last, that player can't be chosen by position in the list.
    ServeSquad({wanting(50), wanting(40), wanting(70), wanting(60)});
    ServeOwnedCards({Owned(test_kit::inventory::AssignCard(Id("c1"), AbilityType::SKILL_BONUS, "boost")),
                     Owned(test_kit::inventory::AssignCard(Id("c2"), AbilityType::MATCH_ABILITY, "strike"))});
    const auto builder = Listed();
    EXPECT_EQ(Run(builder), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*builder, {307}), ElementsAre("307%" + Squad(2)));
    ASSERT_TRUE(builder->PlayerTickets().cachedAbilityAssignCards.has_value());
    // Both cards are kept, the unsuitable "boost" card included, because the cache holds what was
    // read and the match with a player is made afterwards.
    EXPECT_EQ(builder->PlayerTickets().cachedAbilityAssignCards->size(), 2u);
    // Four players want a card and each needs the list, yet it is fetched once: the first read is
    // kept in cachedAbilityAssignCards for the rest of the build.
    EXPECT_EQ(OwnedCardReads(), 1u);

    // Nobody wants a "boost" card: no ticket.
    network::cache::registry::CacheManager::ClearAllCaches();
    // The squad route is still in place, so the same four players are read again and the missing
    // "strike" card is the one difference. An empty slot alone is not enough; an owned card has to
    // suit the player.
    ServeOwnedCards({Owned(test_kit::inventory::AssignCard(Id("c1"), AbilityType::SKILL_BONUS, "boost"))});
    const auto unwanted = Listed();
    EXPECT_EQ(Run(unwanted), RequestStatus::SUCCESS);
    EXPECT_THAT(Accepted(*unwanted, {307}), IsEmpty());
}

// ---------------------------------------------------------------------------
// Failures.

TEST_F(TicketBuilderTest, TheFirstFailingReadOfASourceEndsTheBuild) {
    const test_kit::http::Reply failed{.status = 503};
    struct Row {
        const char* name;
        std::function<void()> arrange;
        // Paths of later reads that must not be asked.
        std::vector<std::string> unread;
    };
    const std::string scouts = kit::GET_SCOUTS_BY_OWNER_PATH + Me();
    const std::string owned = kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + Me();
    const std::string bidding = kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + Me();
    // The rows follow the order of the reads: club, squad, scouts, owned auctions, bid auctions.
    // Each row breaks one read and names what comes after it, so a build that carried on past the
    // failure would raise one of those counts.
    const std::vector<Row> rows{
        {"the club",
         [&] { service.Route(kit::GetClubPath({Me()}), failed); },
         {kit::GetPlayerByOwnerPath(Me()), scouts}},
        {"the squad", [&] { service.Route(kit::GetPlayerByOwnerPath(Me()), failed); }, {scouts}},
        {"the scouts", [&] { service.Route(scouts, failed); }, {owned}},
        {"the owned auctions", [&] { service.Route(owned, failed); }, {bidding}},
        {"the bid auctions", [&] { service.Route(bidding, failed); }, {}},
        {"the ability cards",
         [&] {
             // The squad served by default is empty, and without a player who has an empty slot
             // there is no reason to read the ability cards.
             ServeSquad({Member{.shape = [](P::PlayerResponse& record) {
                 record.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>(
                     1, kit::ClaimedSlot(AbilityType::EMPTY_SLOT, "", 0));
             }}});
             service.Route(test_kit::inventory::GET_CARD_BY_OWNER_PATH + Me(), failed);
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Working routes are set again before each row breaks one, otherwise the failure of the
        // row before would still be in place and end the build earlier.
        ServeSquad({});
        ServeClub(Levels(3, 0, 0, 2, 1));
        ServeScouts({});
        ServeAuctions({}, {});
        row.arrange();
        // The counts add up over the rows, so they are compared with their value just before the
        // run and not with 0.
        std::vector<std::size_t> before;
        for (const std::string& path : row.unread) before.push_back(Calls(path));
        const auto builder = Listed();
        EXPECT_EQ(Code(Run(builder)), 503);
        for (std::size_t i = 0; i < row.unread.size(); ++i) EXPECT_EQ(Calls(row.unread[i]), before[i]) << row.unread[i];
        // Rows before this one have read some of the lists with success. Left in the caches, those
        // answers would hide the failing route of the next row.
        network::cache::registry::CacheManager::ClearAllCaches();
    }
}

TEST_F(TicketBuilderTest, AMissingEntryOfATypeTheSourcesLookUpRaises) {
    struct Row {
        TicketType type;
        std::function<void()> arrange;
    };
    // Each row sets up the situation in which a source looks the type's entry up by itself, such
    // as an upgrade under way or a contract that ends in ten days. Unlike TryAdd(), which logs a
    // missing entry and refuses the ticket, such a lookup raises an error.
    const std::vector<Row> rows{
        {TicketType::IN_PROGRESS_FACILITY_UPGRADE,
         [this] {
             ServeClub(Levels(3, 0, 0, 2, 0), [](C::ClubResponse& club) {
                 kit::StartUpgrade(*club.BoardroomFacility, ServerTime::UtcNow(),
                                   ServerTime::UtcNow() + TimeSpan::FromHours(1));
             });
         }},
        {TicketType::IN_PROGRESS_SCOUT,
         [this] {
             // The club served before the row has its transfer facility locked, and the scouts
             // would never be read. This one opens it.
             ServeClub(Levels(3, 0, 0, 2, 1));
             ServeScouts({Scout("s1", TimeSpan::FromHours(1))});
         }},
        {TicketType::PLAYER_CONTRACT_ENDING,
         [this] {
             ServeSquad({Member{.shape = [](P::PlayerResponse& record) {
                 record.Contract = std::make_shared<P::PlayerContract>();
                 record.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::PAID;
                 record.Contract->EndTime = ServerTime::UtcNow() + TimeSpan::FromDays(10);
             }}});
         }},
        {TicketType::IN_PROGRESS_PLAYER_ANALYSIS,
         [this] {
             ServeSquad({Member{.shape = [](P::PlayerResponse& record) {
                 record.Analysis = std::make_shared<P::AnalysisData>();
                 record.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
                 record.Analysis->Progress->TargetStage = 1;
                 record.Analysis->Progress->End = ServerTime::UtcNow() + TimeSpan::FromHours(10);
             }}});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Num(row.type));
        ResetTickets();
        // Has to come after ResetTickets(), which would bring the entry back, and before Listed(),
        // which hands the document to the builder.
        Remove(row.type);
        ServeSquad({});
        ServeClub(Levels(3, 0, 0, 2, 0));
        ServeAuctions({}, {});
        // Runs after the quiet defaults, so that whatever a row serves replaces them.
        row.arrange();
        const auto builder = Listed();
        // The error passes through Get() in Run() to the caller; it is not turned into a failed
        // status as an unsuccessful read is.
        EXPECT_THROW(Run(builder), platform::errors::InvalidOperationError);
        network::cache::registry::CacheManager::ClearAllCaches();
    }
}

}  // namespace
}  // namespace client_data::tickets::builder
