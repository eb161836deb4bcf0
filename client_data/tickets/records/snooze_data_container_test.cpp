// Snoozes: the stored text form, which tickets a snooze holds back on a
// manual clock, default snoozes from the ticket configuration, and weighted
// tickets.

#include "client_data/tickets/records/snooze_data_container.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/config/economy/ticket.h"
#include "network/config/economy/ticket_document.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/time/civil_time.h"

namespace client_data::tickets::records {
namespace {

using ::Enum::Services::Club::ArenaUpgradeType;
using ::Enum::Services::Club::FacilityType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::time::Utc;
using T = TicketDataContainer;
using Type = T::TicketType;

// The end of a snooze for good as held in memory, including the last fraction of a second that the
// stored text drops.
const DateTime kLatest = DateTime::MaxValue();

// Compares ticket and end with those of a default-built snooze; name labels a failure with the
// case at hand.
void ExpectEmpty(const SnoozeDataContainer& snooze, const std::string& name) {
    EXPECT_EQ(snooze.Ticket().Type(), Type{}) << name;
    EXPECT_EQ(snooze.Ticket().InternalIdentifier(), "") << name;
    EXPECT_EQ(snooze.SnoozeEnd(), DateTime::MinValue()) << name;
}

TEST(SnoozeTextTest, RoundTripsToTheWholeSecond) {
    // readBack stands apart from end because the text drops the fraction: 1.5 seconds past
    // midnight is written as 63871286401 and comes back as exactly 1 second past.
    struct Case {
        DateTime end;
        std::string text;
        DateTime readBack;
    };
    // An end one tick short of the next second still gives 63871286400, so seconds are cut, not
    // rounded. The last two rows are the two ends of the accepted range, 315537897599 and 0.
    const std::vector<Case> cases = {
        {Utc(2025, 1, 1), "63871286400#201%p1", Utc(2025, 1, 1)},
        {Utc(2025, 1, 1) + TimeSpan(9'999'999), "63871286400#201%p1", Utc(2025, 1, 1)},
        {Utc(2025, 1, 1, 0, 0, 1, 500), "63871286401#201%p1", Utc(2025, 1, 1, 0, 0, 1)},
        {kLatest, "315537897599#201%p1", Utc(9999, 12, 31, 23, 59, 59)},
        {DateTime::MinValue(), "0#201%p1", DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        const SnoozeDataContainer snooze(T::PlayerLowEnergy("p1"), c.end);
        EXPECT_EQ(snooze.Serialize(), c.text);
        // Reads the expected text rather than the output of Serialize, so reading and writing are
        // each checked on their own.
        SnoozeDataContainer read;
        ASSERT_TRUE(SnoozeDataContainer::TryDeserialize(c.text, read)) << c.text;
        EXPECT_EQ(read.Ticket().Type(), Type::PLAYER_LOW_ENERGY) << c.text;
        EXPECT_EQ(read.Ticket().InternalIdentifier(), "201%p1") << c.text;
        EXPECT_EQ(read.SnoozeEnd(), c.readBack) << c.text;
        EXPECT_EQ(read.SnoozeEnd().Kind(), platform::time::DateTimeKind::Utc) << c.text;
        // Writing again gives the same text: the fraction is lost once, and further round trips
        // change nothing.
        EXPECT_EQ(read.Serialize(), c.text);
    }
    // The number reads as elsewhere: white space around it and a sign.
    SnoozeDataContainer read;
    // The ticket part has no "%" and is still read, with 999 as its type; the cast lets the type
    // be compared as a plain number.
    ASSERT_TRUE(SnoozeDataContainer::TryDeserialize(" +63871286400 #999", read));
    EXPECT_EQ(read.SnoozeEnd(), Utc(2025, 1, 1));
    EXPECT_EQ(static_cast<std::int32_t>(read.Ticket().Type()), 999);
}

TEST(SnoozeTextTest, RefusedTexts) {
    // Each step of the reading has its rows: separator count, number, range, ticket. The ticket
    // rows use a valid 5 in front, so only the ticket can cause the refusal. 315537897600 is just
    // one past the latest second.
    const std::vector<std::string> refused = {
        "",                        // no "#"
        "63871286400",             // no "#"
        "1#2#3",                   // two "#"
        "5#201%p1#",               // two "#"
        "abc#201%p1",              // not a number
        "1.5#201%p1",              // not an integer
        "-5#201%p1",               // below 0
        "315537897600#201%p1",     // after the latest second
        "99999999999999999999#1",  // beyond 64 bits
        "#201%p1",                 // no number
        "5#",                      // no ticket
        "5#%x",                    // a ticket without a type number
        "5#abc",                   // a ticket type that does not parse
    };
    for (const std::string& text : refused) {
        // Starts filled, so a refusal that returned false but left the old contents in place would
        // fail the check below.
        SnoozeDataContainer read(T::PlayerLowEnergy("stale"), Utc(2025, 1, 1));
        EXPECT_FALSE(SnoozeDataContainer::TryDeserialize(text, read)) << text;
        ExpectEmpty(read, text);
    }
}

TEST(SnoozesTest, TypeWideAndIdentifiedTicketsOnAClock) {
    // Expiry reads DateTime::UtcNow(), so a fixed noon makes the ends one hour either side exact
    // and the results independent of when the test runs.
    platform::time::ManualClock clock(Utc(2025, 3, 1, 12));
    const platform::time::ScopedClockOverride useClock(clock);
    const DateTime later = clock.UtcNow() + TimeSpan::FromHours(1);
    const DateTime earlier = clock.UtcNow() - TimeSpan::FromHours(1);
    const DateTime injuredAt = Utc(2025, 2, 1);
    // snoozes and expired are separate expectations because both can be true: an ended low-energy
    // snooze for p1 still holds back the ticket for p2.
    struct Case {
        const char* name;
        T snoozed;
        DateTime end;
        T candidate;
        bool snoozes;
        bool expired;
    };
    // Injuries 100 seconds apart are different tickets, since the time is part of the identifier.
    // The "x" row gives two types the same identifier, which shows that the type is compared as
    // well. The row ending now fixes the boundary: equal times count as live.
    const std::vector<Case> cases = {
        {"low energy of another player", T::PlayerLowEnergy("p1"), later, T::PlayerLowEnergy("p2"), true, false},
        {"low energy, ended", T::PlayerLowEnergy("p1"), earlier, T::PlayerLowEnergy("p2"), true, true},
        {"low morale of another player, ended", T::PlayerLowMorale("p1"), earlier, T::PlayerLowMorale("p9"), true,
         true},
        {"another facility to upgrade",
         T::RecommendFacilityUpgrade(FacilityType::ARENA, 1, ArenaUpgradeType::BAR), later,
         T::RecommendFacilityUpgrade(FacilityType::TRAINING, 5, ArenaUpgradeType::FAST_FOOD), true, false},
        {"a junior player at another level, ended", T::RecommendGetAcademyPlayer(1), earlier,
         T::RecommendGetAcademyPlayer(2), true, true},
        {"a type-wide snooze of another type", T::PlayerLowEnergy("p1"), later, T::PlayerLowMorale("p1"), false,
         false},
        {"the same injury", T::PlayerInjured("p1", injuredAt), later, T::PlayerInjured("p1", injuredAt), true, false},
        {"another injury of the player", T::PlayerInjured("p1", injuredAt), later,
         T::PlayerInjured("p1", injuredAt + TimeSpan::FromSeconds(100)), false, false},
        {"the same injury, ended", T::PlayerInjured("p1", injuredAt), earlier, T::PlayerInjured("p1", injuredAt), false,
         true},
        {"ending now is not yet ended", T::FinishedScout("s1"), clock.UtcNow(), T::FinishedScout("s1"), true, false},
        {"the same identifier of another type", T(Type::FINISHED_SCOUT, "x"), later, T(Type::IN_PROGRESS_SCOUT, "x"),
         false, false},
    };
    for (const Case& c : cases) {
        const SnoozeDataContainer snooze(c.snoozed, c.end);
        // Cleared after the snooze is built, so the empty log expected below speaks for Snoozes
        // and SnoozeExpired alone.
        LogCapture::Instance().Clear();
        EXPECT_EQ(snooze.Snoozes(c.candidate), c.snoozes) << c.name;
        EXPECT_EQ(snooze.SnoozeExpired(), c.expired) << c.name;
        EXPECT_TRUE(LogCapture::Instance().All().empty()) << c.name;
    }
    // The clock decides: a live snooze expires once it passes.
    const SnoozeDataContainer snooze(T::FinishedScout("s1"), later);
    // The extra tick is needed: at exactly 13:00 the end equals now and the snooze would still
    // hold.
    clock.Advance(TimeSpan::FromHours(1) + TimeSpan(1));
    EXPECT_TRUE(snooze.SnoozeExpired());
    EXPECT_FALSE(snooze.Snoozes(T::FinishedScout("s1")));
}

// Weight may be left out because default snoozes depend on the type and the hours only.
std::shared_ptr<::Config::TicketValues> Values(Type type, std::int32_t snoozeHours, std::uint32_t weight = 0) {
    auto values = std::make_shared<::Config::TicketValues>();
    values->Type = type;
    values->SnoozeHours = snoozeHours;
    values->Weight = weight;
    return values;
}

// The entries are shared pointers, so one taken out by index is the same object that a lookup in
// the array finds.
TicketValuesArray Tickets(std::vector<std::shared_ptr<::Config::TicketValues>> values) {
    return std::make_shared<std::vector<std::shared_ptr<::Config::TicketValues>>>(std::move(values));
}

// Runs each case through the document and through the bare array, which must agree on status,
// snooze and log.
TEST(DefaultSnoozeTest, BothFormsBySnoozeHours) {
    // The 250 milliseconds show that a new snooze keeps its fraction: 24 hours later is
    // 12:30:15.250 on the next day. Only the text form cuts to whole seconds.
    platform::time::ManualClock clock(Utc(2025, 3, 1, 12, 30, 15, 250));
    const platform::time::ScopedClockOverride useClock(clock);
    // The first entry of a type counts.
    const TicketValuesArray tickets =
        Tickets({nullptr, Values(Type::PLAYER_LOW_ENERGY, 24), Values(Type::PLAYER_LOW_ENERGY, 1),
                 Values(Type::FINISHED_SCOUT, 0), Values(Type::PLAYER_INJURED, -1),
                 Values(Type::AUCTION_OUTBID, std::numeric_limits<std::int32_t>::max())});
    auto document = std::make_shared<::Config::TicketConfig>();
    // The document holds the same array that is passed directly, so the two forms cannot differ in
    // their data.
    document->Tickets = tickets;
    // An empty line stands for success with a silent log; level is then not looked at.
    struct Case {
        T ticket;
        RequestStatusCode code;
        DateTime end;
        LogLevel level;
        std::string line;
    };
    // Both -1 and the largest 32-bit value end at the latest time, by different paths: the first
    // by its sign, the second because some 245,000 years do not fit. Zero hours is a warning, a
    // type with no entry an error.
    const std::vector<Case> cases = {
        {T::PlayerLowEnergy("p1"), RequestStatusCode::OK, clock.UtcNow() + TimeSpan::FromHours(24), LogLevel::DEBUG,
         ""},
        {T::PlayerInjured("p1", Utc(2025, 2, 1)), RequestStatusCode::OK, kLatest, LogLevel::DEBUG, ""},
        // Hours beyond the last representable time end there.
        {T::AuctionOutbid("a1", true, "b1"), RequestStatusCode::OK, kLatest, LogLevel::DEBUG, ""},
        {T::FinishedScout("s1"), RequestStatusCode::InvalidData, DateTime::MinValue(), LogLevel::WARNING,
         "Can't snooze ticket with 0 snoozeHours configed (type: FINISHED_SCOUT)"},
        {T::RecommendSendScout(), RequestStatusCode::InvalidData, DateTime::MinValue(), LogLevel::ERROR,
         "Couldn't find config for ticket with type RECOMMEND_SEND_SCOUT"},
    };
    for (const Case& c : cases) {
        for (const bool byDocument : {true, false}) {
            const std::string name = c.ticket.InternalIdentifier() + (byDocument ? " by document" : " by array");
            LogCapture::Instance().Clear();
            // Filled beforehand, so the refused cases also prove that the old snooze is cleared.
            SnoozeDataContainer snooze(T::PlayerLowMorale("stale"), Utc(2025, 1, 1));
            // The cast to a pointer to const gives the exact type that the configuration record
            // wraps.
            const RequestStatus status =
                byDocument ? SnoozeDataContainer::TryCreateDefault(c.ticket, std::shared_ptr<const ::Config::TicketConfig>(document), snooze)
                           : SnoozeDataContainer::TryCreateDefault(c.ticket, tickets, snooze);
            EXPECT_EQ(status.Code(), c.code) << name;
            EXPECT_EQ(snooze.SnoozeEnd(), c.end) << name;
            if (c.line.empty()) {
                EXPECT_EQ(snooze.Ticket().InternalIdentifier(), c.ticket.InternalIdentifier()) << name;
                EXPECT_TRUE(LogCapture::Instance().All().empty()) << name;
            } else {
                ExpectEmpty(snooze, name);
                // The line must be the whole log and also the whole of its level, so the right
                // text at the wrong level fails too.
                EXPECT_EQ(LogCapture::Instance().All(), std::vector<std::string>{c.line}) << name;
                EXPECT_EQ(LogCapture::Instance().At(c.level), std::vector<std::string>{c.line}) << name;
            }
        }
    }

    // Absent ticket values count as none; an absent document is a misuse.
    SnoozeDataContainer none;
    // The last loop pass leaves one error line behind; without this the count below would be 2.
    LogCapture::Instance().Clear();
    EXPECT_EQ(SnoozeDataContainer::TryCreateDefault(T::PlayerLowEnergy("p1"), TicketValuesArray(), none).Code(),
              RequestStatusCode::InvalidData);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR).size(), 1u);
    // The document form throws before it reaches the array form, so none is not touched by this
    // call.
    EXPECT_THROW(SnoozeDataContainer::TryCreateDefault(T::PlayerLowEnergy("p1"),
                                                       std::shared_ptr<const ::Config::TicketConfig>(), none),
                 platform::errors::ArgumentNullError);

    // A snooze for good is written with the latest second and never expires.
    SnoozeDataContainer forGood;
    ASSERT_TRUE(SnoozeDataContainer::TryCreateDefault(T::PlayerInjured("p1", Utc(2025, 2, 1)), tickets, forGood)
                    .IsSuccess());
    // The number at the end is the injury's own time: 63873964800 is 31 days of 86400 seconds
    // after 63871286400, the start of 2025.
    EXPECT_EQ(forGood.Serialize(), "315537897599#203%p1%63873964800");
    // The last whole second, while the end in memory lies a fraction of a second later. An end
    // equal to this time would count as live as well.
    clock.SetUtcNow(Utc(9999, 12, 31, 23, 59, 59));
    EXPECT_FALSE(forGood.SnoozeExpired());
}

TEST(WeightedTicketTest, ThreeSourcesOfTheWeight) {
    // Positions matter: the null takes index 0, so index 3, used below, is the FINISHED_SCOUT
    // entry with weight 9.
    const TicketValuesArray tickets = Tickets({nullptr, Values(Type::PLAYER_LOW_ENERGY, 1, 40),
                                               Values(Type::PLAYER_LOW_ENERGY, 1, 7), Values(Type::FINISHED_SCOUT, 1, 9)});
    // Passes over the null and takes 40, not the later 7.
    const WeightedTicketDataContainer byArray(T::PlayerLowEnergy("p1"), tickets);
    EXPECT_EQ(byArray.Weight(), 40u);
    EXPECT_EQ(byArray.Ticket().InternalIdentifier(), "201%p1");
    // Takes the weight straight from the given entry, with no search by type.
    EXPECT_EQ(WeightedTicketDataContainer(T::FinishedScout("s1"), std::shared_ptr<const ::Config::TicketValues>(
                                                                       (*tickets)[3]))
                  .Weight(),
              9u);
    EXPECT_EQ(WeightedTicketDataContainer(T::FinishedScout("s1"), 12).Weight(), 12u);
    // Neither failure falls back to weight 0: a type without an entry and a null entry each raise
    // their own error.
    EXPECT_THROW(WeightedTicketDataContainer(T::RecommendSendScout(), tickets), platform::errors::InvalidOperationError);
    EXPECT_THROW(WeightedTicketDataContainer(T::RecommendSendScout(), std::shared_ptr<const ::Config::TicketValues>()),
                 platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::tickets::records
