#pragma once
// TicketBuilder: the home screen's tickets for one request. It gathers the
// tickets of the user's club (facilities, scouts, auctions) and team
// (players, through AddHomescreenTickets), drops those a snooze holds back or
// the configuration disables, and Build sorts them by weight (equal weights
// keep their order of acceptance) and culls the list.
//
// - Snoozes: the caller's list is parsed at construction; a text that does
//   not parse is logged and dropped, an expired snooze dropped silently.
//   Every snooze that holds a ticket back joins the updated list, once per
//   ticket held back, and so does the default snooze that stands in for a
//   finished transfer or facility upgrade when the caller gave no list.
// - Failures: the first failing read of a source ends the build with its
//   status. Config for a type without ticket values raises
//   InvalidOperationError; TryAdd only logs and rejects such a ticket.
// - Times the services recorded are compared on the server clock
//   (TicketUtils::ProgressTickets); snoozes on the device's UTC clock.
//
// Make it with std::make_shared: the player source is handed the builder
// itself. One builder serves one request: construct, AddAllTickets once,
// Build once. Its steps are awaited one after another; it holds no lock and
// is never shared between requests.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/extensions/player_ticket_target.h"
#include "client_data/tickets/records/snooze_data_container.h"
#include "client_data/tickets/records/ticket_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::tickets::builder {

using network::core::status::RequestStatus;
using platform::async::Task;

using TicketConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>,
                                               std::shared_ptr<const ::Config::TicketConfig>>;
using ClubConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                             std::shared_ptr<const ::Config::ClubConfig>>;
using PlayerConfigs = common::swizzle::Swizzle<
    std::shared_ptr<const ::Config::PlayerConfig>, std::shared_ptr<const ::Config::RegionConfig>,
    std::shared_ptr<const ::Config::LeagueConfig>, std::shared_ptr<const ::Config::ClientConfig>>;
// The caller's snooze texts; none when the caller has no list.
using SnoozeTexts = std::shared_ptr<const std::vector<std::string>>;

class TicketBuilder final : public player::extensions::IPlayerTicketTarget,
                            public std::enable_shared_from_this<TicketBuilder> {
public:
    using Snooze = records::SnoozeDataContainer;
    using WeightedTicket = records::WeightedTicketDataContainer;
    using Ability = std::shared_ptr<const ::Message::Services::Player::SpecialAbility>;

    // The best candidate so far of each team-wide player ticket.
    class PlayerTicketData {
    public:
        // A ticket factory and the value it was chosen by.
        template <class T>
        struct Candidate {
            TicketFactory ticket;
            T value{};
        };
        // An ability-assign card: its identifier and the ability it assigns.
        using AbilityCard = std::pair<std::optional<std::string>, Ability>;

        // The lowest step, energy, morale; ties keep the earlier offer.
        void UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket);
        void UpdateLowEnergy(double energy, TicketFactory ticket);
        void UpdateLowMorale(double morale, TicketFactory ticket);
        // The highest skill among players who want one of the user's
        // ability-assign cards, read the first time a player passes the skill
        // test; the last wanted card is kept. A failing card read answers its
        // status. Raises InvalidOperationError without the user's inventory.
        Task<RequestStatus> UpdateAssignAbility(AbilityWish playerWantsAbility, double skill, CardTicketFactory ticket);

        std::optional<Candidate<std::int32_t>> recommendedAnalysis;
        std::optional<Candidate<double>> lowEnergy;
        std::optional<Candidate<double>> lowMorale;
        std::optional<Candidate<double>> assignAbility;
        std::optional<std::vector<AbilityCard>> cachedAbilityAssignCards;
    };

    // Empty lists and candidates, no configuration; not for a request.
    TicketBuilder() = default;
    TicketBuilder(TicketConfigs ticketConfig, ClubConfigs clubConfig, PlayerConfigs playerConfig,
                  const SnoozeTexts& snoozingTickets);

    // ---- IPlayerTicketTarget ----
    std::shared_ptr<const ::Config::TicketValues> Config(TicketType type) override;
    bool TryAdd(Ticket ticket) override;
    void UpdateLowEnergy(double energy, TicketFactory ticket) override;
    void UpdateLowMorale(double morale, TicketFactory ticket) override;
    void UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket) override;
    Task<RequestStatus> UpdateAssignAbility(AbilityWish wish, float skill, CardTicketFactory ticket) override;

    // The facility source (with the scout and auction sources inside it),
    // then the player source. `myId` is the signed-in user's identifier.
    Task<RequestStatus> AddAllTickets(std::string myId);
    Task<RequestStatus> AddFacilityTickets(std::string myId);
    Task<RequestStatus> AddPlayerTickets();
    Task<RequestStatus> AddScoutTickets();
    Task<RequestStatus> AddAuctionTickets(std::string myId);

    // The tickets to show, most important first; `snoozingTickets` receives
    // the updated snooze texts.
    std::vector<Ticket> Build(std::vector<std::string>& snoozingTickets);

    const std::optional<std::vector<Snooze>>& SnoozingTickets() const noexcept { return snoozingTickets_; }
    const std::vector<Snooze>& SnoozedTickets() const noexcept { return snoozedTickets_; }
    const std::vector<WeightedTicket>& WeightedTickets() const noexcept { return weightedTickets_; }
    const PlayerTicketData& PlayerTickets() const noexcept { return playerTicketData_; }

private:
    std::shared_ptr<const ::Config::TicketConfig> TicketDocument() const;

    PlayerTicketData playerTicketData_;
    TicketConfigs ticketConfig_;
    ClubConfigs clubConfig_;
    PlayerConfigs playerConfig_;
    std::optional<std::vector<Snooze>> snoozingTickets_;
    std::vector<Snooze> snoozedTickets_;
    std::vector<WeightedTicket> weightedTickets_;
    bool finishedScoutAccepted_ = false;
};

}  // namespace client_data::tickets::builder
