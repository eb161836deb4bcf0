/*
 * Answers two requests about home tickets, one for the current list and one to snooze a single
 * ticket, with results going out through the callback queue. For the list, a logged-in user's id
 * starts a coroutine that fetches configurations in three batches, asks whether the tutorial
 * allows tickets, then lets a builder collect and build them. Snooze texts travel with the calls:
 * the caller passes its own in, and the updated ones go back with a flag telling whether they
 * differ. Dismissing fetches only the ticket configuration and returns one new snooze text.
 */
#include "client_data/tickets/requests/ticket_requests.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/tickets/builder/ticket_builder.h"
#include "client_data/tickets/records/snooze_data_container.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/requests/request_factory.h"
#include "platform/async/task.h"

namespace client_data::tickets::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using platform::async::Task;
using runner::steps::Check;
using R = TicketRequests;

constexpr std::string_view GET_TICKETS = "RequestGetTickets";
constexpr std::string_view DISMISS_TICKET = "RequestDismissTicket";

// Changed unless a list was given that holds exactly the updated texts'
// number and every one of its texts is among them.
bool SnoozesChanged(const R::SnoozeList& given, const std::vector<std::string>& updated) {
    // A missing list counts as changed even when nothing is snoozed. Order does not matter: given
    // "a", "b" against updated "b", "a" is unchanged.
    if (!given || given->size() != updated.size()) return true;
    return std::any_of(given->begin(), given->end(), [&updated](const std::string& text) {
        return std::find(updated.begin(), updated.end(), text) == updated.end();
    });
}

// Parameters are taken by value so that they live in the coroutine's frame; a reference could
// outlive its object once a co_await suspends.
Task<> GetTickets(R::TicketsCallback callback, R::SnoozeList snoozingTickets, std::string myId) {
    auto accountFetch =
        RequestFactory::Swizzle::Create(::Config::AccountConfig::Request(), ::Config::TicketConfig::Request());
    const auto account = co_await accountFetch;
    auto clubFetch = RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                                     ::Config::ClubConfig::Request());
    const auto club = co_await clubFetch;
    auto playerFetch = RequestFactory::Swizzle::Create(
        ::Config::PlayerConfig::Request(), ::Config::RegionConfig::Request(), ::Config::LeagueConfig::Request(),
        ::Config::ClientConfig::Request(), ::Config::RewardTrackConfig::Request());
    const auto player = co_await playerFetch;
    // The three results are judged together after all fetches have ended, so a failure in the
    // first batch does not stop the later two. The values below must not be read before this
    // check.
    const RequestStatus fetched =
        RequestStatus::Combine(std::array<RequestStatus, 3>{account.first, club.first, player.first});
    if (!Check(fetched, callback, GET_TICKETS)) co_return;

    const auto& accountConfig = account.second.Value1();
    const auto& ticketConfig = account.second.Value2();
    const auto& translations = club.second.Value1();
    // The value numbers follow the order of the requests in Create, here player, region, league,
    // client and reward track, so reordering that call means renumbering these reads and the ones
    // further down.
    const auto& playerConfig = player.second.Value1();
    const auto& leagueConfig = player.second.Value3();
    const auto& clientConfig = player.second.Value4();

    std::shared_ptr<user::UserData> me;
    // A user not found here skips the tutorial question, and the tickets are built as usual.
    if (user::UserManager::Users()->TryGet(myId, me)) {
        Task<std::pair<RequestStatus, bool>> asking = onboarding::UserTutorialLoops::ShouldShowTickets(
            me,
            onboarding::TutorialSettings(translations, accountConfig, playerConfig, player.second.Value5(),
                                         leagueConfig),
            onboarding::ClientSettings(clientConfig));
        const std::pair<RequestStatus, bool> show = co_await asking;
        if (!Check(show.first, callback, GET_TICKETS)) co_return;
        if (!show.second) {
            // Hidden tickets still count as success: the list is empty rather than null, and the
            // given snoozes go back untouched with false. Moving them is possible because the
            // coroutine ends here.
            CallbackQueue::Enqueue(callback, GET_TICKETS, RequestStatus::SUCCESS,
                                   std::make_shared<const std::vector<records::TicketDataContainer>>(),
                                   std::move(snoozingTickets), false);
            co_return;
        }
    }

    // snoozingTickets is passed without a move because it is compared again after the build.
    const auto builder = std::make_shared<builder::TicketBuilder>(
        builder::TicketConfigs(accountConfig, ticketConfig), builder::ClubConfigs(translations, club.second.Value2()),
        builder::PlayerConfigs(playerConfig, player.second.Value2(), leagueConfig, clientConfig), snoozingTickets);
    Task<RequestStatus> adding = builder->AddAllTickets(myId);
    const RequestStatus added = co_await adding;
    if (!Check(added, callback, GET_TICKETS)) co_return;

    std::vector<std::string> updated;
    auto tickets = std::make_shared<const std::vector<records::TicketDataContainer>>(builder->Build(updated));
    // Must come before the next statement, which moves the updated texts away.
    const bool changed = SnoozesChanged(snoozingTickets, updated);
    CallbackQueue::Enqueue(callback, GET_TICKETS, RequestStatus::SUCCESS, std::move(tickets),
                           std::make_shared<const std::vector<std::string>>(std::move(updated)), changed);
}

}  // namespace

void TicketRequests::RequestGetTickets(SnoozeList snoozingTickets, TicketsCallback callback) {
    std::optional<std::string> myId;
    // A true result is relied on to have filled myId, which is dereferenced below without a
    // further test.
    if (!Validator::IsLoggedIn(myId, callback, GET_TICKETS)) return;
    runner::RunRequest(callback, GET_TICKETS,
                       [callback, snoozingTickets = std::move(snoozingTickets), myId = std::move(*myId)]() {
                           // GetTickets receives copies, so the coroutine does not depend on how
                           // long this closure lives.
                           return GetTickets(callback, snoozingTickets, myId);
                       });
}

void TicketRequests::RequestDismissTicket(records::TicketDataContainer ticket, SnoozeCallback callback) {
    runner::RunRequest(callback, DISMISS_TICKET, RequestFactory::Swizzle::Create(::Config::TicketConfig::Request()),
                       [callback, ticket = std::move(ticket)](const records::TicketConfigRecord& config) {
                           records::SnoozeDataContainer snooze;
                           const RequestStatus made =
                               records::SnoozeDataContainer::TryCreateDefault(ticket, config, snooze);
                           if (!Check(made, callback, DISMISS_TICKET)) return;
                           // Reached only once TryCreateDefault has succeeded. The text goes to
                           // the callback alone; this method stores nothing.
                           CallbackQueue::Enqueue(callback, DISMISS_TICKET, RequestStatus::SUCCESS,
                                                  std::optional<std::string>(snooze.Serialize()));
                       });
}

}  // namespace client_data::tickets::requests
