// The player screen's action area, loan box and smaller buttons over a
// signed-in account's local world, opened through the shell's transitions;
// taps through the pointer, the popups it opens checked by scene type and
// context. The central status policy is a recording one.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/squad/player_data_controller.h"
#include "game/screens/squad/player_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/player/details/player_abilities.h"
#include "game/views/player/details/player_details_window.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "network/messages/club/loan.h"
#include "network/messages/club/transfer.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/scouting.h"
#include "platform/text/case.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"
#include "testing/local_service/stored_records.h"
#include "testing/logging/log_capture.h"
#include "testing/local_service/seeded_players.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using Analysis = client_data::player::containers::PlayerAnalysisDataContainer;
using AnalysisState = client_data::player::containers::AnalysisState;
using AuctionRecord = ::Message::Services::Club::PlayerTransferAuctionResponse;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using Currency = ::Enum::Services::GameAccount::GameCurrencyType;
using LoanState = ::Enum::Services::Club::TransferLoanState;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using Window = views::player::PlayerDetailsWindow;
namespace Items = ::Message::Services::InventoryItem;
namespace Players = ::Message::Services::Player;

// Ends in a slash because ContentShown and Area append a child path to it, as in
// "TransferContent/UpperText". AreaShown asks for the parent node itself and therefore spells its
// path without the slash.
constexpr const char* kArea = "PLAYER:Root/ActionArea/";
constexpr const char* kButton = "PLAYER:Root/ActionArea/ActionButton";

// A bare status 500 without headers or body. Tests install it on one route with Service().Replace,
// so that a single request fails while the rest of the local world keeps answering normally.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }
// Expected texts are looked up by the same localization keys the screen uses, so the assertions
// compare wording without repeating a language's literal text.
std::string Term(const char* key) { return LocalizationManager::Term(key); }
// Some labels show a term in capitals. The expected text is raised with the culture-invariant
// conversion, so it does not depend on the locale of the machine running the tests.
std::string Upper(const char* key) { return platform::text::ToUpperInvariant(Term(key)); }

// Opens the player screen over the local world and offers the steps the tests combine. A test
// first shapes stored records (Auctioned, Lend, Injure, Analyse), then calls Open, then Tap, and
// at last compares the area's texts, the top of the transition stack, the policy's recorded calls
// and the analytics events. Records have to be shaped before Open, because the screen chooses its
// content while it loads.
class PlayerActionTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    test_kit::engine::Pointer pointer{engine};
    // Only a reference is kept here; the component belongs to managers. Like pointer above, this
    // initialiser uses a member of the base class, which works because the base is constructed
    // before the fields of this class.
    shell::generic_requests::GenericRequestManager& requests =
        *managers.AddComponent<shell::generic_requests::GenericRequestManager>();
    services::analytics::AnalyticsRecorder analytics;
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    // Identifiers of the account's own players, in the order in which the store lists them. Tests
    // take squad[0] and squad[1] directly, so the seeded account needs at least two players; the
    // test that switches between players needs three.
    std::vector<std::string> squad;

    PlayerActionTest()
        : LocalWorldScreensTest({SceneType::PLAYER_DETAILS, SceneType::REWARD, SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW,
                                 SceneType::TEAM},
                                {{SceneType::PLAYER, +[](engine::Scene& scene) {
                                      // Replaces the PLAYER builder with one whose claim delay is
                                      // two seconds. ClaimingAnEarlierStepReloadsAfterTheDelay
                                      // steps its frames around that number, so the two must
                                      // change together. The unary plus turns the captureless
                                      // lambda into a plain function pointer.
                                      BuildPlayerSceneWith(scene, PlayerSceneSettings{.analysisClaimDelay = 2.0F});
                                  }}}) {
        LoadScenes();
        // The records are requested by the descriptor of PlayerResponse, which is why a static
        // cast is enough to get the concrete type back. The transaction is used for reading only.
        for (auto& record :
             world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            squad.push_back(*std::static_pointer_cast<PlayerResponse>(record)->Identifier);
        }
        // The log capture is one instance shared by the whole process. Clearing it last leaves out
        // the messages of the set-up, so a later AnyContains can only match what the test itself
        // caused.
        log.Clear();
    }

    // Looks the controller up again on each call, since several tests close the popup and open a
    // new one. It dereferences the result, so the PLAYER scene has to be open when it is called.
    PlayerDataController& Screen() {
        return *test_kit::engine::FindComponent<PlayerDataController>(engine.Engine(), "PLAYER:Root");
    }
    // The identifier becomes the ID of the data context, which is how the screen learns whom to
    // show. Settling before returning lets callers assert on the loaded screen straight away.
    void Open(const std::string& guid) {
        screens.transitions.OpenPopup(SceneType::PLAYER, std::make_shared<DataContext>(guid));
        Settle();
    }
    // Presses the large button at its place in the scene through the pointer instead of calling
    // its handler, so the button's own state takes part in the test. What the tap does depends on
    // the content the area shows at that moment.
    void Tap() {
        pointer.Tap(kButton);
        Settle();
    }
    bool AreaShown() { return Shown("PLAYER:Root/ActionArea"); }
    // Asks for one child of the action area, whereas AreaShown asks for the whole area. The table
    // test below uses both: first whether there is an area, then which of its contents is visible.
    bool ContentShown(const char* content) { return Shown(std::string(kArea) + content); }
    std::string Area(const char* part) { return TextAt(std::string(kArea) + part); }
    bool ButtonEnabled() { return Screen().largeButton->IsInteractable(); }
    // The last entry is the uppermost scene. Generic popups are on this stack too, so
    // GENERIC_POPUP here means that a question or an error lies over the player screen.
    SceneType TopScene() const { return screens.transitions.Stack().back().sceneType; }
    std::shared_ptr<DataContext> TopContext() const { return screens.transitions.Stack().back().dataContext; }
    // Gets the name through the client's own request. If there is none, the result is an empty
    // string after the status check, so the caller's text comparison fails visibly and no empty
    // optional is read.
    std::string TeamName(const std::string& team) {
        auto [status, name] = world.Answer<RequestStatus, std::optional<std::string>>([team](auto callback) {
            client_data::team::requests::TeamInfoRequests::RequestGetTeamNameInTeam(team, callback);
        });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return name.value_or(std::string());
    }
    // Reads the development through the client request, so steps, state and costs come from the
    // client's container class and not from raw record fields. Tests that check an event or a
    // price take this reading before the tap, because the tap changes the analysis.
    Analysis Development(const std::string& guid) {
        auto [status, analysis] = world.Answer<RequestStatus, Analysis>(
            [guid](auto callback) { PlayerRequests::RequestGetPlayerDevelopment(guid, callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return analysis;
    }
    // Counts events by exact name over everything recorded since the fixture was built. count_if
    // returns a signed difference, hence the cast to match the unsigned literals in the
    // assertions.
    std::size_t Logged(const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(analytics.Events().begin(), analytics.Events().end(),
                                                      [&](const auto& event) { return event.name == name; }));
    }

    // The player of `auction`, his contract naming it; `change` shapes the
    // auction first.
    std::string Auctioned(const std::string& auction, const std::function<void(AuctionRecord&)>& change = {}) {
        // The change is stored before the auction is read back below, so the player's identifier
        // comes from the auction as the test wants it.
        if (change) {
            EXPECT_TRUE(test_kit::local_service::Reshape<AuctionRecord>(world, auction, change));
        }
        const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, auction);
        // Each link of the chain may be null or unset, so all are checked in order before the
        // identifier is read. The function returns a string and so cannot use the ASSERT macros,
        // which need a void function; it records a failure and hands back an empty identifier.
        if (!stored || !stored->Player || !stored->Player->Identifier) {
            ADD_FAILURE() << "no player in " << auction;
            return {};
        }
        const std::string player = *stored->Player->Identifier;
        // The auction already names its player, but the player's contract must also name the
        // auction. A player without a contract gets a new one first, so that the assignment has
        // something to write to.
        EXPECT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, player, [&](PlayerResponse& record) {
            if (!record.Contract) record.Contract = std::make_shared<Players::PlayerContract>();
            record.Contract->TransferAuction = auction;
        }));
        return player;
    }
    // Another club's player neither listed nor lent.
    std::string Stranger() {
        // The transaction is opened for the account, but the owner asked for is another club, so
        // none of the squad can be returned. The first suitable player wins.
        for (auto& record :
             world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), "bot-team-04")) {
            const auto player = std::static_pointer_cast<PlayerResponse>(record);
            // A player without a contract can be neither listed nor lent, so he qualifies at once.
            // With a contract, both the auction and the loan link must be unset.
            if (!player->Contract || (!player->Contract->TransferAuction && !player->Contract->TransferLoan)) {
                return *player->Identifier;
            }
        }
        ADD_FAILURE() << "no stranger";
        return {};
    }
    // An own player in a loan of `state` lent by `lender` (the account, or
    // another club that lent him to the account).
    void Lend(const std::string& guid, LoanState state, const std::string& lender) {
        // One reading of the platform clock serves all times of the loan, so their distances from
        // one another are exact.
        const DateTime now = platform::time::CurrentClock().UtcNow();
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            auto player = std::dynamic_pointer_cast<PlayerResponse>(transaction.Find(PlayerResponse::Desc(), guid));
            // An ASSERT inside the lambda leaves the lambda, not Lend: nothing is stored in that
            // case, but ReadAnew below still runs and the test goes on with the failure recorded.
            ASSERT_TRUE(player && player->Contract) << guid;
            ::Message::Services::Club::PlayerTransferLoanResponse loan;
            loan.Identifier = "loan-" + guid;
            loan.Owner = lender;
            loan.PlayerId = guid;
            // Created two hours ago and expiring in twenty, so the present lies well inside the
            // loan's 22 hours on offer, however long the test takes.
            loan.CreationTime = now - TimeSpan::FromHours(2);
            loan.ExpireTime = now + TimeSpan::FromHours(20);
            loan.State = state;
            loan.Price = 500;
            // Only a signed loan has a borrower, a signing time and an end. For any other state
            // these fields stay unset.
            if (state == LoanState::SIGNED) {
                // The borrower is the other side of the deal. If the account lends, it is
                // bot-team-02; if another club lends, it is the account. The loan box tests rely
                // on the first case when they expect the name of bot-team-02.
                loan.LoanUserId = lender == world.Account() ? std::string("bot-team-02") : world.Account();
                // The signing falls between the creation two hours ago and now, and the loan runs
                // for another 240 hours, that is ten days, so it is in force when the screen
                // opens.
                loan.SignTime = now - TimeSpan::FromHours(1);
                loan.EndTime = now + TimeSpan::FromHours(240);
            }
            // The contract refers to the loan by identifier, so both records have to be put: the
            // loan itself and the player who now points to it. The player's own Owner field is
            // left as it was.
            player->Contract->TransferLoan = *loan.Identifier;
            transaction.Put(loan);
            transaction.Put(*player);
        });
        // The change went straight into the store and not through a client request, so the client
        // has to read its records again before the screen opens.
        world.ReadAnew();
    }
    // Injured until `left` from now, with `boosters` healing cards stored.
    void Injure(const std::string& guid, TimeSpan left, int boosters) {
        const DateTime now = platform::time::CurrentClock().UtcNow();
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            auto player = std::dynamic_pointer_cast<PlayerResponse>(transaction.Find(PlayerResponse::Desc(), guid));
            ASSERT_TRUE(player);
            // A fresh list replaces the old effects, which makes the injury the only one. An
            // effect left from an earlier step could otherwise decide what the screen shows.
            player->StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>();
            auto injury = std::make_shared<Players::StatusEffectData>();
            injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
            // Started yesterday and ending `left` from now, so the injury is current for any
            // positive `left`.
            injury->StartTime = now - TimeSpan::FromDays(1);
            injury->EndTime = now + left;
            player->StatusEffects->push_back(std::move(injury));
            transaction.Put(*player);
            // All booster cards of the account are removed first, whatever their booster type.
            // After this the stored number is exactly `boosters`, and HealingCards can be compared
            // with a fixed count.
            for (const auto& record : transaction.OwnedBy(Items::CardResponse::Desc(), world.Account())) {
                const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
                if (card.CardType == ::Enum::Services::InventoryItem::CardType::BOOSTER) {
                    transaction.Remove(Items::CardResponse::Desc(), *card.Identifier);
                }
            }
            // Zero adds no card, which is the state that sends the user to the shop. With two, the
            // cards are healing-0 and healing-1; the index keeps their identifiers distinct, so
            // neither replaces the other.
            for (int i = 0; i < boosters; ++i) {
                Items::CardResponse card;
                card.Identifier = "healing-" + std::to_string(i);
                card.Owner = world.Account();
                card.CardType = ::Enum::Services::InventoryItem::CardType::BOOSTER;
                card.Rarity = ::Enum::Services::InventoryItem::CardRarity::COMMON;
                card.Booster = std::make_shared<Items::BoosterCard>();
                card.Booster->BoosterType = ::Enum::Services::InventoryItem::BoosterCardType::HEALING;
                card.Booster->TargetType = ::Enum::Services::InventoryItem::BoosterCardTargetType::PLAYER;
                card.Booster->Value = 1.0;
                transaction.Put(card);
            }
        });
        world.ReadAnew();
    }
    // No player of the account under analysis.
    void ClearAnalyses() {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& transaction) {
            for (auto& record : transaction.OwnedBy(PlayerResponse::Desc(), world.Account())) {
                auto player = std::static_pointer_cast<PlayerResponse>(record);
                // Only the running step is dropped. The steps already claimed stay, so a player
                // keeps his analysis level, and players without a running step are not written
                // again.
                if (player->Analysis && player->Analysis->Progress) {
                    player->Analysis->Progress.reset();
                    transaction.Put(*player);
                }
            }
        });
        world.ReadAnew();
    }
    // Starts `guid`'s next analysis step on the service (the only one
    // running), ending in three hours, or with `claimable` already over.
    void Analyse(const std::string& guid, bool claimable) {
        // Clears whatever runs already, so that the player started next is the only one under
        // analysis. A test that needs a second player idle can therefore count on it.
        ClearAnalyses();
        // Starting goes through the real request, so the service creates the progress record
        // itself. Only its times are rewritten afterwards.
        auto [status] = world.Answer<RequestStatus>(
            [guid](auto callback) { PlayerRequests::RequestStartAnalysis(guid, callback); });
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        const DateTime now = platform::time::CurrentClock().UtcNow();
        ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, guid, [&](PlayerResponse& player) {
            ASSERT_TRUE(player.Analysis && player.Analysis->Progress);
            player.Analysis->Progress->Start = now - TimeSpan::FromMinutes(10);
            // Both cases keep the end after the start set above. A claimable step ran from ten
            // minutes ago to one minute ago; a running one has three hours left, far more than a
            // test takes.
            player.Analysis->Progress->End = claimable ? now - TimeSpan::FromMinutes(1) : now + TimeSpan::FromHours(3);
        }));
    }
    // Every analysis step of `guid` claimed.
    void AnalyseFully(const std::string& guid) {
        // A step takes two rounds, one to make it claimable and one to claim it, and one more
        // round notices the end. One step thus needs three rounds, and twenty are enough for up to
        // nine steps. The limit turns an analysis that never advances into a failure instead of an
        // endless loop.
        for (int round = 0; round < 20; ++round) {
            const Analysis analysis = Development(guid);
            if (analysis.CompletedAnalysisSteps() >= analysis.MaxAnalysisSteps()) return;
            // Asks for the state anew in each round. A step that is claimable when the method is
            // called is claimed directly, without being started again.
            if (analysis.CurrentAnalysisState() != AnalysisState::CLAIMABLE) {
                Analyse(guid, true);
            } else {
                auto [status] = world.Answer<RequestStatus>(
                    [guid](auto callback) { PlayerRequests::RequestClaimAnalysisProgress(guid, callback); });
                ASSERT_TRUE(status.IsSuccess()) << status.ToString();
            }
        }
        ADD_FAILURE() << "the analysis of " << guid << " never ended";
    }
    // An own, healthy player whose analysis has not started.
    std::string Unanalysed() {
        for (const std::string& guid : squad) {
            const Analysis analysis = Development(guid);
            // The count is checked beside the state, so that a player with no step left to start
            // is not returned even if no analysis of his is running.
            if (analysis.CurrentAnalysisState() == AnalysisState::NOT_STARTED &&
                analysis.CompletedAnalysisSteps() < analysis.MaxAnalysisSteps()) {
                const auto stored = test_kit::local_service::Stored<PlayerResponse>(world, guid);
                // An injured own player gets the injury content instead of the analysis, so anyone
                // with a status effect is passed over. This also keeps players prepared by Injure
                // out of later cases in the same test.
                if (stored && (!stored->StatusEffects || stored->StatusEffects->empty())) return guid;
            }
        }
        ADD_FAILURE() << "no unanalysed player";
        return {};
    }
    std::size_t RefusedCalls() const { return Refusals(); }
    // Counts in the store and not in the client's data, so it shows what the service really
    // removed.
    int HealingCards() {
        int count = 0;
        for (const auto& record :
             world.Service().Store().Begin(world.Account())->OwnedBy(Items::CardResponse::Desc(), world.Account())) {
            const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
            // The pointer is tested first because other kinds of card have no booster part. The
            // whole condition is a bool and adds one or nothing to the count.
            count += card.Booster && card.Booster->BoosterType == ::Enum::Services::InventoryItem::BoosterCardType::HEALING;
        }
        return count;
    }
};

// ---- the chosen area -------------------------------------------------------------

TEST_F(PlayerActionTest, AnotherClubsPlayerNeitherOnTheMarketNorRecruitableHasNoActionArea) {
    Open(Stranger());
    // Not having an area must be the choice made for such a player, not the result of a failed
    // request, which is why the count of refused calls is checked as well.
    EXPECT_FALSE(AreaShown());
    EXPECT_FALSE(Shown("PLAYER:Root/LoanBox"));
    EXPECT_EQ(RefusedCalls(), 0U);
}

// Runs all cases in one world, one after the other, so a change made by an earlier case is still
// stored in the later ones. Every case prepares and names its own player; the order matters when
// adding one, for instance because squad[1] stays injured.
TEST_F(PlayerActionTest, TheAreaFollowsThePlayersPlaceOnTheMarketInTheSquadOrInTheAcademy) {
    const std::string account = world.Account();
    // `player` shapes the world and returns the identifier to open, so it has to run before Open.
    // `check` may be empty, and `enabled` is looked at only if a content is expected.
    struct Case {
        const char* name;
        std::function<std::string(PlayerActionTest&)> player;
        // The content shown; none: no action area.
        const char* content;
        bool enabled;
        std::function<void(PlayerActionTest&)> check;
    };
    const Case cases[] = {
        {"a scout result", [](PlayerActionTest&) { return test_kit::local_service::SeededPlayer("scouted", 1); }, "TransferContent", true,
         [](PlayerActionTest& t) {
             EXPECT_EQ(t.Area("TransferContent/UpperText"), Term(PlayerDataController::SIGN_PLAYER_TERM));
             EXPECT_EQ(t.Area("TransferContent/PriceText"),
                       shell::text::StringUtilities::GetCurrencyString(Currency::COIN, 5));
             EXPECT_TRUE(t.Shown(std::string(kArea) + "TransferContent/LowerText"));
         }},
        {"an auction of the account's own",
         [account](PlayerActionTest& t) {
             // Changes the owner of the player inside the auction record, which makes the listing
             // the account's own. Nobody can bid on his own listing, so the area shows but its
             // button is disabled.
             return t.Auctioned("auction-06", [account](AuctionRecord& a) { a.Player->Owner = account; });
         },
         "TransferContent", false,
         [](PlayerActionTest& t) { EXPECT_FALSE(t.Shown(std::string(kArea) + "TransferContent/LowerText")); }},
        {"an auction the account bids highest on", [](PlayerActionTest& t) { return t.Auctioned("auction-01"); },
         "TransferContent", false,
         [](PlayerActionTest& t) { EXPECT_TRUE(t.Shown(std::string(kArea) + "TransferContent/LowerText")); }},
        {"an auction with another club's bid", [](PlayerActionTest& t) { return t.Auctioned("auction-02"); },
         "TransferContent", true,
         [](PlayerActionTest& t) {
             // This auction holds one bid, so the number put into the term is 1. The line below
             // names the highest bidder, with a rich-text style around the label and only the
             // club's name in capitals.
             EXPECT_EQ(t.Area("TransferContent/UpperText"),
                       StringExtensions::InsertParameters(Term(PlayerDataController::BID_AMOUNT_TERM), 1));
             EXPECT_EQ(t.Area("TransferContent/LowerText"),
                       std::string("<style=\"Demi-Bold (600)\">") + Term(PlayerDataController::HIGHEST_BID_TERM) +
                           "</style> " + platform::text::ToUpperInvariant(t.TeamName("bot-team-05")));
         }},
        {"an auction without bids", [](PlayerActionTest& t) { return t.Auctioned("auction-03"); }, "TransferContent",
         true,
         [](PlayerActionTest& t) {
             // Without a bid there is no bidder to name, so the upper text speaks of the starting
             // price and the lower one invites a bid.
             EXPECT_EQ(t.Area("TransferContent/UpperText"), Term(PlayerDataController::BID_START_TERM));
             EXPECT_EQ(t.Area("TransferContent/LowerText"), Upper(PlayerDataController::PLACE_BID_TERM));
         }},
        {"a buy-now auction",
         [](PlayerActionTest& t) {
             // Only the type of a stored auction is changed. The type alone is enough to switch
             // both texts from bidding to buying at once.
             return t.Auctioned("auction-04", [](AuctionRecord& a) { a.Type = AuctionType::BUY_NOW; });
         },
         "TransferContent", true,
         [](PlayerActionTest& t) {
             EXPECT_EQ(t.Area("TransferContent/UpperText"), Term(PlayerDataController::EXPRESS_BUY_TERM));
             EXPECT_EQ(t.Area("TransferContent/LowerText"), Upper(PlayerDataController::BUY_NOW_TERM));
         }},
        {"lent out by the account",
         [account](PlayerActionTest& t) {
             // The account is the lender, so Lend makes bot-team-02 the borrower. The player is
             // away: there is no action area, and the loan box says to whom he went.
             t.Lend(t.squad[0], LoanState::SIGNED, account);
             return t.squad[0];
         },
         nullptr, true,
         [](PlayerActionTest& t) {
             EXPECT_TRUE(t.Shown("PLAYER:Root/LoanBox"));
             EXPECT_EQ(t.TextAt("PLAYER:Root/LoanBox/Text"),
                       StringExtensions::InsertParameters(Term(PlayerDataController::ON_LOAN_TO_TERM),
                                                          t.TeamName("bot-team-02")));
         }},
        {"borrowed from another club",
         [](PlayerActionTest& t) {
             // A borrowed player can still be analysed, so he gets both the loan box, now with the
             // lender's name, and the analysis content.
             const std::string guid = t.Unanalysed();
             t.Lend(guid, LoanState::SIGNED, "bot-team-03");
             return guid;
         },
         "AnalyseContent", true,
         [](PlayerActionTest& t) {
             EXPECT_TRUE(t.Shown("PLAYER:Root/LoanBox"));
             EXPECT_EQ(t.TextAt("PLAYER:Root/LoanBox/Text"),
                       StringExtensions::InsertParameters(Term(PlayerDataController::ON_LOAN_FROM_TERM),
                                                          t.TeamName("bot-team-03")));
         }},
        {"an own injured player",
         [](PlayerActionTest& t) {
             // Three days of injury and no healing card. The button stays enabled even so, because
             // without cards it leads to the shop.
             t.Injure(t.squad[1], TimeSpan::FromDays(3), 0);
             return t.squad[1];
         },
         "InjuryContent", true, {}},
        {"an own player not analysed", [](PlayerActionTest& t) { return t.Unanalysed(); }, "AnalyseContent", true,
         {}},
        {"an own player under analysis",
         [](PlayerActionTest& t) {
             const std::string guid = t.Unanalysed();
             t.Analyse(guid, false);
             return guid;
         },
         "AnalysingContent", true, {}},
        {"an own player whose analysis step is done",
         [](PlayerActionTest& t) {
             const std::string guid = t.Unanalysed();
             t.Analyse(guid, true);
             return guid;
         },
         "FinishedContent", true, {}},
        {"a fully analysed own player",
         [](PlayerActionTest& t) {
             const std::string guid = t.Unanalysed();
             t.AnalyseFully(guid);
             return guid;
         },
         "TrainingTipContent", true, {}},
        {"a recruitable academy player", [](PlayerActionTest&) { return test_kit::local_service::SeededPlayer("academy", 1); },
         "TransferContent", true,
         [](PlayerActionTest& t) {
             EXPECT_EQ(t.Area("TransferContent/UpperText"), Term(PlayerDataController::ACADEMY_TERM));
             EXPECT_EQ(t.Area("TransferContent/LowerText"), Term(PlayerDataController::SIGN_PLAYER_TERM));
         }},
    };
    // The full set of contents, so that the loop can require the expected one to be visible and
    // all others hidden. TrainingResults is expected by no case here and must stay hidden
    // throughout.
    const char* contents[] = {"TransferContent", "InjuryContent", "AnalyseContent", "AnalysingContent",
                              "FinishedContent", "TrainingTipContent", "TrainingResults"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string guid = c.player(*this);
        Open(guid);
        EXPECT_EQ(RefusedCalls(), 0U);
        EXPECT_EQ(AreaShown(), c.content != nullptr);
        if (c.content != nullptr) {
            for (const char* content : contents) EXPECT_EQ(ContentShown(content), std::string(content) == c.content) << content;
            EXPECT_EQ(ButtonEnabled(), c.enabled);
        }
        if (c.check) c.check(*this);
        // Closes the player popup so that the next case starts from the same stack and Screen()
        // finds the controller of the newly opened scene.
        screens.transitions.ClosePopup();
        Settle();
    }
}

TEST_F(PlayerActionTest, AFailedMarketAnswerIsReportedAndTheAreaIsChosenAsOffTheMarket) {
    const std::string guid = Unanalysed();
    // Only the scout results are refused. They are part of finding the player's place on the
    // market, so one failed answer is enough to make that question fail while the player himself
    // still loads.
    world.Service().Replace("GET", "/api/player/getscoutresultsbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Without this an earlier answer could be served from the cache and the replaced route would
    // never be asked.
    network::cache::registry::CacheManager::ClearAllCaches();
    Open(guid);
    // The failure reaches the policy, yet the screen does not stop there. The player is treated as
    // not on the market, and as an own player without a started analysis he gets the analysis
    // content.
    EXPECT_GT(RefusedCalls(), 0U);
    EXPECT_TRUE(AreaShown());
    EXPECT_TRUE(ContentShown("AnalyseContent"));
}

// ---- injury ----------------------------------------------------------------------

TEST_F(PlayerActionTest, TheInjuryDaysRoundAPartDayUp) {
    struct Case {
        TimeSpan left;
        int days;
    };
    // 36 hours are one and a half days and show as 2, ten minutes show as 1, and 48 hours stay 2.
    // Time passing between Injure and the drawing only shortens the rest a little, which rounds up
    // to the same number.
    const Case cases[] = {{TimeSpan::FromHours(36), 2}, {TimeSpan::FromMinutes(10), 1}, {TimeSpan::FromHours(48), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Injure(squad[0], c.left, 0);
        Open(squad[0]);
        EXPECT_EQ(Area("InjuryContent/DaysText"),
                  std::to_string(c.days) + " " + Term(PlayerDataController::DAYS_INJURY_TERM));
        EXPECT_EQ(Screen().backgroundGradient->Gradient(), toolkit::color::ColorDefinitions::InjuryGradient);
        screens.transitions.ClosePopup();
        Settle();
    }
    // The function is also called directly with one fixed `now`, which allows the exact boundary
    // to be tested: a full day left gives 1, not 2.
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(PlayerDataController::InjuryDaysLeft(now + TimeSpan::FromHours(36), now), 2);
    EXPECT_EQ(PlayerDataController::InjuryDaysLeft(now + TimeSpan::FromMinutes(10), now), 1);
    EXPECT_EQ(PlayerDataController::InjuryDaysLeft(now + TimeSpan::FromDays(1), now), 1);
}

TEST_F(PlayerActionTest, WithoutBoostersTheCardFadesAndTheButtonLeadsToTheShop) {
    Injure(squad[0], TimeSpan::FromDays(3), 0);
    Open(squad[0]);
    // The card is faded, not hidden, to show that no healing card is there. The button still
    // works, but leaves for the shop instead of healing.
    EXPECT_FLOAT_EQ(Screen().healingCardGroup->Opacity(), PlayerDataController::healingCardFadedAlpha);
    Tap();
    EXPECT_EQ(screens.Stack().back(), "SHOP");
}

// Two cards are stored and not one, so that the single card left at the end proves both that a
// card was used and that no more than one was.
TEST_F(PlayerActionTest, ABoosterHealsRaisesTheEventLogsItAndReloads) {
    Injure(squad[0], TimeSpan::FromDays(3), 2);
    int raised = 0;
    const auto token = events.OnSuccessfulBooster.Subscribe([&raised] { ++raised; });
    Open(squad[0]);
    EXPECT_FLOAT_EQ(Screen().healingCardGroup->Opacity(), 1.0F);
    // Taken after loading and before the tap, so it leaves out the calls of the opening. Using the
    // booster accounts for one more call; anything beyond that comes from the reload, hence the
    // comparison with before + 1.
    const std::size_t before = policy.Calls().size();
    Tap();
    // The handler captures a local variable by reference, so it is removed before the test
    // function can return, including through a failed assertion.
    events.OnSuccessfulBooster.Unsubscribe(token);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Logged("booster_useBooster"), 1U);
    EXPECT_EQ(RefusedCalls(), 0U);
    EXPECT_EQ(HealingCards(), 1) << "one card used";
    EXPECT_GT(policy.Calls().size(), before + 1) << "reloaded";
}

TEST_F(PlayerActionTest, AFailedBoosterUseShowsTheDefaultErrorPopupAndLogsIt) {
    Injure(squad[0], TimeSpan::FromDays(3), 2);
    Open(squad[0]);
    // Replaced only after the screen is open, so the loading succeeds and nothing but the use of
    // the card is refused.
    world.Service().Replace("POST", "/api/inventoryitem/useboostercard",
                            [](const tools::local_service::Request&) { return Refusal(); });
    Tap();
    EXPECT_GT(RefusedCalls(), 0U);
    EXPECT_EQ(TopScene(), SceneType::GENERIC_POPUP);
    EXPECT_EQ(screens.TopSettings().Top.Title, shell::popups::GenericPopupDialogManager::DEFAULT_ERROR_TITLE);
    EXPECT_TRUE(log.AnyContains(PlayerDataController::USE_BOOSTER_FAILED_LOG));
    // The event stands for a successful use, so a refused one must leave none behind even though
    // the tap took place.
    EXPECT_EQ(Logged("booster_useBooster"), 0U);
}

// ---- analysis --------------------------------------------------------------------

TEST(PlayerAnalysisTextTest, BelowAnHourInMinutesElseInUnroundedHours) {
    struct Case {
        TimeSpan duration;
        const char* text;
    };
    // The change of unit lies at 60 minutes: 59 still reads "59min". From there the hours keep
    // their fraction, so 90 minutes read "1.5h" and are not rounded to two hours, while three full
    // hours have no decimal.
    const Case cases[] = {{TimeSpan::FromMinutes(45), "45min"},
                          {TimeSpan::FromHours(3), "3h"},
                          {TimeSpan::FromMinutes(90), "1.5h"},
                          {TimeSpan::FromMinutes(59), "59min"}};
    for (const Case& c : cases) EXPECT_EQ(PlayerDataController::AnalysisDurationText(c.duration), c.text);
}

TEST_F(PlayerActionTest, StartingAnAnalysisLogsItsLevelAndReloads) {
    const std::string guid = Unanalysed();
    // Kept from before the tap, since both the expected duration in the button text and the
    // expected level refer to the step about to start.
    const Analysis before = Development(guid);
    Open(guid);
    EXPECT_EQ(Area("AnalyseContent/PreviewText"), Term(PlayerDataController::ANALYSE_TERM) + " " +
                                                      PlayerDataController::AnalysisDurationText(
                                                          before.NextAnalysisLevelTime()));
    Tap();
    const auto stored = test_kit::local_service::Stored<PlayerResponse>(world, guid);
    ASSERT_TRUE(stored && stored->Analysis && stored->Analysis->Progress) << "started on the service";
    ASSERT_FALSE(analytics.Events().empty());
    const auto& event = analytics.Events().back();
    EXPECT_EQ(event.name, "potentialAnalyze");
    ASSERT_EQ(event.parameters.size(), 1U);
    EXPECT_EQ(event.parameters[0].first, "level");
    // The level in the event is the step being started, counted from one. With no step completed
    // it is "1", with two completed "3".
    EXPECT_EQ(event.parameters[0].second, std::to_string(before.CompletedAnalysisSteps() + 1));
    // The samples' step ends at once: the reload shows it finished.
    EXPECT_FALSE(ContentShown("AnalyseContent"));
    EXPECT_TRUE(ContentShown("AnalysingContent") || ContentShown("FinishedContent"));
}

TEST_F(PlayerActionTest, AnotherPlayerUnderAnalysisIsOfferedAndYesSwitchesToHim) {
    const std::string busy = Unanalysed();
    // Three hours remain for this step, so the player is surely still busy when the other one is
    // opened.
    Analyse(busy, false);
    std::string other;
    for (const std::string& guid : squad) {
        if (guid != busy && Development(guid).CurrentAnalysisState() == AnalysisState::NOT_STARTED) other = guid;
    }
    ASSERT_FALSE(other.empty());
    const auto stored = test_kit::local_service::Stored<PlayerResponse>(world, busy);
    ASSERT_TRUE(stored);
    // Browsing a list without the analysed player.
    std::string second;
    // A third player is needed to make the browsed list two entries long. A list with just one
    // player would have nothing to move on to, and the check of the next button would say nothing.
    for (const std::string& guid : squad) {
        if (guid != other && guid != busy) second = guid;
    }
    const std::vector<std::string> list{other, second};
    auto context = std::make_shared<DataContext>(other);
    context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), std::make_shared<const std::vector<std::string>>(list));
    screens.transitions.OpenPopup(SceneType::PLAYER, std::move(context));
    Settle();
    ASSERT_TRUE(Shown("PLAYER:Root/Header/NextButton"));
    // The tap asks to start an analysis while another one is running. The screen answers with a
    // question naming the busy player and starts nothing, which the missing event below confirms.
    Tap();
    ASSERT_EQ(TopScene(), SceneType::GENERIC_POPUP);
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, PlayerDataController::ANALYSIS_IN_PROGRESS_TITLE);
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings),
              std::vector<std::string>{StringExtensions::InsertParameters(
                  Term(PlayerDataController::COMPLETE_ANALYSIS_TEXT),
                  shell::text::StringUtilities::ShortName(stored->FirstName.value_or(""), stored->LastName.value_or("")))});
    EXPECT_EQ(shell::popups::PopupScreens::ButtonsOf(settings),
              (std::vector<std::string>{"general/no", "general/yes"}));
    EXPECT_EQ(Logged("potentialAnalyze"), 0U);
    // Index 1 is the second button, "general/yes", in the order compared above.
    screens.Press(1);
    Settle();
    EXPECT_EQ(TopScene(), SceneType::PLAYER);
    EXPECT_EQ(Screen().CurrentPlayerGUID(), busy);
    // The busy player was not in the browsed list. After the switch the screen shows him on his
    // own, so there is no next player to offer.
    EXPECT_FALSE(Shown("PLAYER:Root/Header/NextButton"));
    EXPECT_TRUE(ContentShown("AnalysingContent"));
}

TEST_F(PlayerActionTest, FinishingTheRunningStepGoesThroughTheCurrencyConfirmation) {
    const std::string guid = Unanalysed();
    Analyse(guid, false);
    // Read while the step is running, because the price belongs to a running step. The same
    // reading gives the button text, the branch below and the event's amount.
    const Analysis running = Development(guid);
    Open(guid);
    EXPECT_EQ(Area("AnalysingContent/FinishCostText"),
              Term(PlayerDataController::FINISH_TERM) + " " +
                  shell::text::StringUtilities::GetCurrencyString(Currency::COIN, running.CurrentAnalysisFinishCoinCost()));
    Tap();
    // Up to ten coins are spent without asking; above that a confirmation comes first. Whether it
    // appears depends on the seeded cost, so the test follows whichever way applies and expects
    // the same result from both.
    if (running.CurrentAnalysisFinishCoinCost() > 10) {
        ASSERT_EQ(TopScene(), SceneType::GENERIC_POPUP);
        screens.Press(1);
        Settle();
    }
    EXPECT_EQ(RefusedCalls(), 0U);
    EXPECT_TRUE(ContentShown("FinishedContent"));
    ASSERT_EQ(Logged("user_currencySpentCustom"), 1U);
    const auto& event = analytics.Events().back();
    ASSERT_EQ(event.parameters.size(), 3U);
    // The parameters are compared by position: the currency, the amount, then the purpose. The
    // purpose ends with the number of the step, so finishing the first one gives
    // FINISH_PLAYER_ANALYSIS_1.
    EXPECT_EQ(event.parameters[0].second, "COIN");
    EXPECT_EQ(event.parameters[1].second, std::to_string(running.CurrentAnalysisFinishCoinCost()));
    EXPECT_EQ(event.parameters[2].second, "FINISH_PLAYER_ANALYSIS_" + std::to_string(running.CompletedAnalysisSteps() + 1));
}

TEST_F(PlayerActionTest, ClaimingAnEarlierStepReloadsAfterTheDelay) {
    // Three steps, so that the first claimed is not the last.
    world.ServeDocument("PlayerConfig", R"("steps":[{"durationminutes":60,"skillsanalyzed":1}])",
                        R"("steps":[{"durationminutes":60,"skillsanalyzed":1},{"durationminutes":60,"skillsanalyzed":1},)"
                        R"({"durationminutes":60,"skillsanalyzed":1}])");
    world.ReadAnew();
    const std::string guid = Unanalysed();
    ASSERT_GE(Development(guid).MaxAnalysisSteps(), 2);
    Analyse(guid, true);
    Open(guid);
    ASSERT_TRUE(ContentShown("FinishedContent"));
    Tap();
    EXPECT_EQ(TopScene(), SceneType::PLAYER) << "an earlier step reveals on the reload";
    // Counted after the tap, so the claim's own call is already included and any increase from
    // here on is the reload.
    const std::size_t claimed = policy.Calls().size();
    // The delay is two seconds. After 1.5 seconds nothing may have happened; the further second
    // below brings the total to 2.5 and passes it.
    engine.Frame(TimeSpan::FromSeconds(1.5));
    Settle();
    EXPECT_EQ(policy.Calls().size(), claimed) << "no reload before the delay";
    engine.Frame(TimeSpan::FromSeconds(1.0));
    Settle();
    EXPECT_GT(policy.Calls().size(), claimed) << "reloaded after the delay";
    EXPECT_FALSE(ContentShown("FinishedContent"));

}

TEST_F(PlayerActionTest, ClaimingTheLastStepOpensTheReveal) {
    // The samples' analysis has one step.
    const std::string guid = Unanalysed();
    // The premise of the test: with one step, the first claim is also the last. If the seeded
    // configuration gains steps, this stops the test here instead of failing later for an unclear
    // reason.
    ASSERT_EQ(Development(guid).MaxAnalysisSteps(), 1);
    Analyse(guid, true);
    Open(guid);
    ASSERT_TRUE(ContentShown("FinishedContent"));
    const std::size_t before = policy.Calls().size();
    Tap();
    ASSERT_EQ(TopScene(), SceneType::PLAYER_DETAILS);
    Window window{};
    ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
    EXPECT_EQ(window, Window::SPECIAL_ABILITY_AMOUNT_REVEAL);
    EXPECT_EQ(TopContext()->ID(), guid);
    // Three seconds are longer than the claim delay of two, so a planned reload would have run by
    // now. The count has grown by just one, for the claim itself.
    engine.Frame(TimeSpan::FromSeconds(3.0));
    Settle();
    EXPECT_EQ(policy.Calls().size(), before + 1) << "the claim, and no reload";
}

// ---- training tip ----------------------------------------------------------------

TEST_F(PlayerActionTest, AFullyAnalysedPlayerIsOfferedTheRecommendedTrainingAndSeesItGrow) {
    const std::string guid = Unanalysed();
    AnalyseFully(guid);
    Open(guid);
    ASSERT_TRUE(ContentShown("TrainingTipContent"));
    EXPECT_FALSE(Shown(std::string(kArea) + "TrainingTipContent/LockImage"));
    auto [read, slots] = world.Answer<RequestStatus, client_data::facilities::TrainingRequests::Slots>([](auto callback) {
        client_data::facilities::TrainingRequests::RequestGetTrainingSlots(
            ::Enum::Services::InventoryItem::TrainingCardTargetType::PLAYER, callback);
    });
    ASSERT_TRUE(read.IsSuccess()) << read.ToString();
    int unlocked = 0;
    int free = 0;
    // Occupied slots count as unlocked but not as free. With three slots, one locked and one
    // occupied, the text gets 1 free of 2 unlocked, in that order.
    for (const auto& slot : slots) {
        unlocked += slot.IsLocked() ? 0 : 1;
        free += !slot.IsLocked() && !slot.IsOccupied() ? 1 : 0;
    }
    ASSERT_GT(free, 0);
    EXPECT_EQ(Area("TrainingTipContent/SlotsText"),
              StringExtensions::InsertParameters(Term(PlayerDataController::SLOTS_AVAILABLE_TERM),
                                                 std::vector<std::string>{std::to_string(free), std::to_string(unlocked)}));
    Tap();
    ASSERT_EQ(TopScene(), SceneType::GENERIC_POPUP);
    const auto settings = screens.TopSettings();
    EXPECT_EQ(shell::popups::PopupScreens::ButtonsOf(settings),
              (std::vector<std::string>{PlayerDataController::CANCEL_TERM, PlayerDataController::OK_TERM}));
    // The count is asserted before the buttons are indexed. Cancel comes first and OK second, so
    // Press(1) below confirms.
    ASSERT_EQ(settings.Buttons.size(), 2U);
    EXPECT_EQ(settings.Buttons[0].Gradient, PlayerDataController::CancelGradient);
    EXPECT_EQ(settings.Buttons[1].Gradient, toolkit::color::ColorDefinitions::GenericPopupConfirmGradient);
    EXPECT_EQ(settings.Top.Title, PlayerDataController::INDIVIDUAL_TRAINING_TITLE);
    ASSERT_EQ(settings.Content.size(), 4U);
    // get_if returns null when the entry holds another kind of content, so all three are asserted
    // before they are read. The card at index 2 sits between two spacers, 56 above and 80 below.
    const auto* top = std::get_if<shell::popups::GenericPopupSettings::SpacerContent>(&settings.Content[1]);
    const auto* card = std::get_if<shell::popups::GenericPopupSettings::TemplateContent>(&settings.Content[2]);
    const auto* bottom = std::get_if<shell::popups::GenericPopupSettings::SpacerContent>(&settings.Content[3]);
    ASSERT_TRUE(top && card && bottom);
    EXPECT_FLOAT_EQ(top->Size, 56.0F);
    EXPECT_FLOAT_EQ(bottom->Size, 80.0F);
    // Compares the object itself, not its look: the popup has to be given the very template held
    // by the screen.
    EXPECT_EQ(card->Template.Get(), Screen().trainingCardTemplate.Get());
    screens.Press(1);
    Settle();
    EXPECT_EQ(RefusedCalls(), 0U);
    EXPECT_EQ(Logged("player_IndividualTraining"), 1U);
    EXPECT_NE(TopScene(), SceneType::GENERIC_POPUP);
}

// A player with his slot assigned has no card to recommend (NotFound):
// the tip's requests fail, which hides the area without the policy.
TEST_F(PlayerActionTest, AFailedTrainingTipRequestHidesTheAreaWithoutAPopup) {
    using client_data::facilities::TrainingRequests;
    const std::string guid = Unanalysed();
    AnalyseFully(guid);
    // The recommended card is read first because the assignment needs it. Once it is assigned, the
    // same request fails, and the second reading proves that before the screen is opened.
    auto [cardRead, card] = world.Answer<RequestStatus, client_data::inventory::TrainingCardDataContainer>(
        [guid](auto callback) { PlayerRequests::RequestGetRecommendedTrainingCardForPlayer(guid, callback); });
    ASSERT_TRUE(cardRead.IsSuccess()) << cardRead.ToString();
    auto [assigned] = world.Answer<RequestStatus>([&](auto callback) {
        TrainingRequests::RequestAddAssignedIndividualTraining(
            card, guid, ::Enum::Services::InventoryItem::TrainingCardTargetType::PLAYER, callback);
    });
    ASSERT_TRUE(assigned.IsSuccess()) << assigned.ToString();
    auto [again, unused] = world.Answer<RequestStatus, client_data::inventory::TrainingCardDataContainer>(
        [guid](auto callback) { PlayerRequests::RequestGetRecommendedTrainingCardForPlayer(guid, callback); });
    ASSERT_FALSE(again.IsSuccess());
    Open(guid);
    EXPECT_FALSE(AreaShown());
    EXPECT_EQ(RefusedCalls(), 0U);
    // The failure must not reach the policy under any status, so besides the count of refusals
    // each recorded call is searched for the name of the request.
    for (const auto& call : policy.Calls()) {
        EXPECT_EQ(call.status.ToString().find("RequestGetRecommendedTrainingCardForPlayer"), std::string::npos);
    }
    EXPECT_EQ(TopScene(), SceneType::PLAYER);
}

TEST_F(PlayerActionTest, AnActiveTutorialHidesTheTrainingTip) {
    using guided_content::tutorial::TutorialLoopState;
    using guided_content::tutorial::TutorialLoopType;
    const std::string guid = Unanalysed();
    AnalyseFully(guid);
    auto& tutorials = *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    // Setting the state up is not enough: the loop is fetched and activated as well, and all of it
    // before Open, since the area is chosen while the screen loads. TryGetTutorialState fills the
    // pointer, so its result is asserted first.
    tutorials.SetupState(TutorialLoopType::ANALYZE_PLAYER, TutorialLoopState::FORCED_ACTIVE, false, 0);
    guided_content::tutorial::TutorialState* loop = nullptr;
    ASSERT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::ANALYZE_PLAYER, loop));
    loop->Activate();
    Open(guid);
    EXPECT_FALSE(AreaShown());
    EXPECT_EQ(RefusedCalls(), 0U);
}

TEST_F(PlayerActionTest, TrainingResultsWithoutADevelopmentReloadAtOnce) {
    const std::string guid = Unanalysed();
    Open(guid);
    const std::size_t before = policy.Calls().size();
    // Handed over directly, as no tap leads here for this player. The default container carries no
    // development to show, so the screen reads the player again and ends at his usual content, the
    // start of an analysis.
    Screen().SetupButtonTrainingResults(client_data::facilities::TeamDevelopmentDataContainer());
    std::cerr << "DEBUG inc=" << Screen().trainingIncreaseText->Text() << " total=" << Screen().trainingTotalText->Text() << " tip=" << ContentShown("TrainingTipContent") << " area=" << AreaShown() << "\n";
    Settle();
    EXPECT_GT(policy.Calls().size(), before) << "reloaded";
    EXPECT_TRUE(ContentShown("AnalyseContent"));
}

// ---- contract and the smaller buttons --------------------------------------------

TEST_F(PlayerActionTest, TheContractButtonOpensTheContractOrAlwaysAsksForMoreMatches) {
    Open(squad[0]);
    Screen().ContractPressed();
    Settle();
    ASSERT_EQ(TopScene(), SceneType::PLAYER_DETAILS);
    Window window{};
    ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
    EXPECT_EQ(window, Window::CONTRACT);
    screens.transitions.ClosePopup();
    Settle();

    // The second half needs a player who is asked to buy matches instead of seeing his contract:
    // one with an external identifier, three matches left and a perpetual contract. The change is
    // made while the screen is closed, so the next Open loads it.
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, squad[0], [](PlayerResponse& player) {
        player.ExternalId = "outside-7";
        player.MatchesLeft = 3;
        player.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::PERPETUAL;
    }));
    // The price is asked from the same request the client offers, so the button's expected text
    // follows the configured cost. Only that a question appears is fixed, not its price.
    auto [read, cost] = world.Answer<RequestStatus, std::int64_t>(
        [](auto callback) { PlayerRequests::RequestGetAddMatchesCost(callback); });
    ASSERT_TRUE(read.IsSuccess());
    Open(squad[0]);
    Screen().ContractPressed();
    Settle();
    ASSERT_EQ(TopScene(), SceneType::GENERIC_POPUP) << "asked whatever the cost";
    EXPECT_EQ(shell::popups::PopupScreens::ButtonsOf(screens.TopSettings()).back(),
              shell::text::StringUtilities::GetCurrencyString(Currency::COIN, cost));
    // Counted with the question already open. Adding the matches is one call, so more than before
    // + 1 shows that the player was read again.
    const std::size_t before = policy.Calls().size();
    screens.Press(1);
    Settle();
    EXPECT_EQ(RefusedCalls(), 0U);
    EXPECT_GT(policy.Calls().size(), before + 1) << "added, then reloaded";
}

TEST_F(PlayerActionTest, TheSmallerButtonsOpenTheirWindows) {
    struct Case {
        const char* name;
        void (PlayerDataController::*press)();
        Window window;
    };
    // The handlers are called through member pointers and not by tapping. Each one opens the same
    // scene, PLAYER_DETAILS, and differs only in the window named in the context, which is why the
    // window is what gets compared.
    const Case cases[] = {{"ratings", &PlayerDataController::RatingPressed, Window::RECENT_RATINGS},
                          {"listing", &PlayerDataController::ListPlayerPressed, Window::LIST_PLAYER},
                          {"conversion", &PlayerDataController::ConvertPlayerPressed, Window::CONVERT_PLAYER}};
    Open(squad[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Screen().*c.press)();
        Settle();
        ASSERT_EQ(TopScene(), SceneType::PLAYER_DETAILS);
        Window window{};
        ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(TopContext()->ID(), squad[0]);
        screens.transitions.ClosePopup();
        Settle();
    }
    // Unlike the others this button leaves for another screen, so the shell's stack of screen
    // names is checked and no context is read. It comes last because the player screen is no
    // longer on top afterwards.
    Screen().HealPressed();
    Settle();
    EXPECT_EQ(screens.Stack().back(), "TEAM");
}

TEST_F(PlayerActionTest, TheLargeButtonOpensTheRecruitWindowAndTheBidWindow) {
    struct Case {
        const char* name;
        std::function<std::string(PlayerActionTest&)> player;
        SceneType opened;
    };
    const Case cases[] = {
        {"an academy recruit",
         [](PlayerActionTest& t) {
             // As from the academy screen, which has read the recruits.
             auto [read, recruits] =
                 t.world.Answer<RequestStatus, std::vector<client_data::facilities::AcademyRecruitDataContainer>>(
                     [](auto callback) {
                         client_data::facilities::AcademyRequests::RequestGetHighestRecruitableAcademyPlayersList(callback);
                     });
             EXPECT_TRUE(read.IsSuccess()) << read.ToString();
             return test_kit::local_service::SeededPlayer("academy", 1);
         },
         SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW},
        {"a bid auction", [](PlayerActionTest& t) { return t.Auctioned("auction-03"); }, SceneType::PLAYER_DETAILS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string guid = c.player(*this);
        Open(guid);
        ASSERT_TRUE(AreaShown());
        Tap();
        ASSERT_EQ(TopScene(), c.opened);
        // The two windows receive the player in different ways. The recruit window gets him under
        // the PLAYER_GUID key and not as the context's ID; the bid window gets him as the ID,
        // together with the kind of window to show.
        if (c.opened == SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW) {
            EXPECT_EQ(TopContext()->ID(), "");
            std::string recruit;
            ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::Player::PLAYER_GUID(), recruit));
            EXPECT_EQ(recruit, guid);
        } else {
            EXPECT_EQ(TopContext()->ID(), guid);
            Window window{};
            ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window));
            EXPECT_EQ(window, Window::PLACE_BID);
        }
        // Two scenes lie on the stack, the opened window and the player screen under it, so
        // closing takes two steps before the next case can open its own player.
        screens.transitions.ClosePopup();
        Settle();
        screens.transitions.ClosePopup();
        Settle();
    }
}

// Before the academy is read the recruit has no record: his jersey's read
// must answer without one rather than crash.
TEST_F(PlayerActionTest, ARecruitOpenedBeforeTheAcademyIsReadLeavesTheScreenStanding) {
    Open(test_kit::local_service::SeededPlayer("academy", 1));
    EXPECT_EQ(TopScene(), SceneType::PLAYER);
}

TEST_F(PlayerActionTest, AClaimedAbilityOpensItsRewardPageWithoutAReload) {
    const std::string guid = squad[0];
    // Replaces the abilities with a single slot that requires a skill of 0, so any player can
    // claim it. As the only slot its index is 0, which is the value expected in the reward's
    // context.
    ASSERT_TRUE(test_kit::local_service::Reshape<PlayerResponse>(world, guid, [](PlayerResponse& player) {
        player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Players::SpecialAbilityData>>>();
        auto slot = std::make_shared<Players::SpecialAbilityData>();
        slot->PlayerSkillRequiredToClaim = 0;
        player.SpecialAbilities->push_back(std::move(slot));
    }));
    Open(guid);
    const auto player = test_kit::local_service::Stored<PlayerResponse>(world, guid);
    ASSERT_TRUE(player && player->SpecialAbilities && !player->SpecialAbilities->empty());
    // Raises the button's callback directly instead of tapping. The first ability object belongs
    // to the first slot, so this claims the ability prepared above.
    Screen().specialAbilityObjects[0]->specialAbilityButton->buttonCallback.Raise();
    Settle();
    EXPECT_EQ(RefusedCalls(), 0U);
    ASSERT_EQ(TopScene(), SceneType::REWARD);
    EXPECT_EQ(TopContext()->ID(), guid);
    rewards::RewardType type{};
    ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), type));
    EXPECT_EQ(type, rewards::RewardType::SPECIAL_ABILITY_CLAIM);
    int slot = -1;
    ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), slot));
    EXPECT_EQ(slot, 0);
}

// ---- signing ---------------------------------------------------------------------

TEST_F(PlayerActionTest, AScoutedPlayerIsSignedAtOnceUpToTheThresholdAndAskedAbove) {
    struct Case {
        int player;  // the scout's find
        std::uint32_t cost;
        bool asks;
    };
    // Ten coins is the highest cost signed without a question; fifty is above it and asks. Each
    // case uses another scouted player, because one who has been signed belongs to the account and
    // cannot be signed again.
    const Case cases[] = {{1, 10, false}, {2, 8, false}, {3, 50, true}};
    for (const Case& c : cases) {
        const std::string player = test_kit::local_service::SeededPlayer("scouted", c.player);
        SCOPED_TRACE(player);
        ASSERT_TRUE(test_kit::local_service::Reshape<Players::ScoutablePlayerResponse>(
            world, player, [&](Players::ScoutablePlayerResponse& scouted) {
                // The price lies in the reservation of the scouted record. It is set before Open,
                // so that both the button and the decision to ask use the new cost.
                scouted.Reservation->ContractCostCoins = c.cost;
            }));
        Open(player);
        Tap();
        if (c.asks) {
            ASSERT_EQ(TopScene(), SceneType::GENERIC_POPUP);
            screens.Press(1);
            Settle();
        }
        // Both ways, with and without the question, have to end on the same reward page, so the
        // checks from here on are shared by all cases.
        ASSERT_EQ(TopScene(), SceneType::REWARD);
        EXPECT_EQ(TopContext()->ID(), player);
        rewards::RewardType type{};
        ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), type));
        EXPECT_EQ(type, rewards::RewardType::TRANSFER_COMPLETED);
        client_data::transfer::TransferPlayerType kind{};
        ASSERT_TRUE(TopContext()->TryGet(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), kind));
        EXPECT_EQ(kind, client_data::transfer::TransferPlayerType::SCOUT_RESULT);
        // Read as an ordinary player record, to show that the signing reached the service and the
        // player now belongs to the account, not merely that a reward page opened.
        const auto stored = test_kit::local_service::Stored<PlayerResponse>(world, player);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Owner, world.Account());
        // First the reward page, then the player screen beneath it, so the next scouted player
        // opens on a clean stack.
        screens.transitions.ClosePopup();
        Settle();
        screens.transitions.ClosePopup();
        Settle();
    }
}

}  // namespace
}  // namespace game::screens::squad
