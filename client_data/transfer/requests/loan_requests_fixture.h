#pragma once
// The fixture of the loan request tests: the transfer request fixture with
// the social-league documents and the loan records the club service answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "client_data/transfer/requests/player_loan_extensions.h"
#include "client_data/transfer/requests/transfer_requests_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/social/social_document.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/loan.h"
#include "network/messages/player/player_contract.h"
#include "testing/client_data/request_answers.h"
#include "testing/routing/routing_conformance.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::transfer::test {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using test_kit::routing::StatusEnvelope;
using ::testing::HasSubstr;
using ::testing::Not;
using LoanState = loans::TransferLoanState;
using LoanPtr = std::shared_ptr<loans::PlayerTransferLoanResponse>;
using CreateCode = R::TransferCreateAuctionResponseCode;
using ContractType = ::Enum::Services::Player::PlayerContractType;
namespace Club = ::Message::Services::Club;
namespace Social = test_kit::social;

inline int chatChanges = 0;
inline void OnChatChanged() { ++chatChanges; }

class LoanRequestsTest : public TransferRequestsTest {
protected:
    LoanRequestsTest();
    ~LoanRequestsTest() override;
    void SetUp() override;
    void TearDown() override;

    // The user's membership: in group `groupId` with the chat `chatId`, or in none.
    void ServeGroupOf(std::optional<std::string> groupId, std::string chatId = "");

    // Loan `name` of player `playerId` lent by `owner`, stamped now; an
    // open offer lapses and a signed loan ends `left` from now.
    LoanPtr Loan(std::string_view name, const std::string& owner, const std::string& playerId, LoanState state,
                 TimeSpan left = TimeSpan::FromDays(1));
    static Reply SignAnswer(PlayerPtr player, LoanPtr loan);
    static Reply CreateAnswer(CreateCode code, LoanPtr loan);

    // The record a map's entry holds, none without one or after a clear; nothing is fetched.
    template <class Map>
    static auto Held(const std::shared_ptr<Map>& map, const std::string& id) {
        typename Map::EntryPtr entry;
        return map->TryGet(id, entry) && entry ? entry->Response() : nullptr;
    }
    // Reads the record of `id` into the player map through the loop.
    void CachePlayer(const PlayerPtr& player);
    // The answer's events have been delivered.
    void Deliver();

    std::tuple<RequestStatus, std::int32_t> Count(std::string_view tag, void (*request)(R::Callback<std::int32_t>));
};

}  // namespace client_data::transfer::test
