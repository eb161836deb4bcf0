// Each ticket of the ticket builder's worlds, made from the served club,
// squad and documents: its page shows its filled view and its button opens
// its screen.

#include <gtest/gtest.h>

#include "game/screens/account/home_tickets/home_tickets_service_fixture.h"

namespace game::screens::account::home_tickets::test {
namespace {

// What a ticket's page is: its view, the screen its button opens and the
// widget its data fills.
struct PageOf {
    const char* view;
    SceneType scene;
    // The ID the opened scene's data context must carry. For a scene other than REWARD an empty
    // string means the context's ID must itself be empty; for REWARD an empty string means the ID
    // is not compared.
    std::string contextId;
    // Compared exactly with the page the scene was opened on, so a scene opened without one is
    // written as NO_PAGE rather than 0, which is a real page.
    int page;
    // None: the view shows its template's content.
    const char* filled;
    // What it shows, when the test knows.
    const char* text = nullptr;
};

// The table the test holds the screen against, one row per ticket type. It depends on the ticket
// alone, so the test can call it once to list the views in order and again for each ticket's own
// checks. A type with several looks picks its row by the facility, the arena part or who owned the
// auction.
PageOf ExpectedPage(const Ticket& ticket) {
    const int none = framework::core::controllers::SceneRoot::NO_PAGE;
    Id id;
    // Asked of every ticket, whatever its type, and the result is not looked at: an id without a
    // value becomes the empty string in item, which the rows that need no item leave out.
    ticket.TryGetItemIdentifier(id);
    const std::string item = id.value_or("");
    FacilityType facility{};
    std::int32_t level = 0;
    ArenaUpgradeType part{};
    // The facility is compared after the call has filled it, and a ticket without facility data
    // stops at the call, so arena is true just for tickets about the arena.
    const bool arena = ticket.TryGetFacilityData(facility, level, part) && facility == FacilityType::ARENA;
    switch (ticket.Type()) {
        case TicketType::IN_PROGRESS_PLAYER_ANALYSIS:
            return {"playerAnalysisInProgressTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::FINISHED_PLAYER_ANALYSIS:
            return {"playerAnalysisFinishedTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::IN_PROGRESS_FACILITY_UPGRADE:
            if (arena) return {"arenaUpgradeInProgressTicket", SceneType::ARENA, "", none, "arenaLevelText"};
            return {"facilityUpgradeInProgressTicket", SceneType::FACILITY_UPGRADE, "", none, "facilityLevelText"};
        // The context here is the auction, so id is filled again from the auction data; item was
        // copied earlier and is not affected. An auction the user listed, such as "sold", gives
        // the sold view, and one he won by bidding, such as "won", gives the won view.
        case TicketType::FINISHED_TRANSFER: {
            bool owned = false;
            ticket.TryGetAuctionData(id, owned);
            return {owned ? "auctionPlayerSoldTicket" : "auctionPlayerWonTicket", SceneType::REWARD, id.value_or(""), 0,
                    "nameText", "Ann Lee"};
        }
        case TicketType::AUCTION_OUTBID:
            // The button opens the player, not the auction, so the auction's ID gets the prefix
            // the test's auction lambda gives its player: the auction Id("outbid") has the player
            // "player-" + Id("outbid").
            return {"auctionPlayerOutbidTicket", SceneType::PLAYER, "player-" + item, none, "nameText", "Ann Lee"};
        case TicketType::IN_PROGRESS_SCOUT:
            return {"scoutInProgressTicket", SceneType::TRANSFER_FACILITY, "", 1, "scoutAvailableText"};
        case TicketType::FINISHED_SCOUT:
            return {"scoutFinishedTicket", SceneType::TRANSFER_FACILITY, "", 1, "scoutAvailableText"};
        case TicketType::PLAYER_CONTRACT_ENDING:
            return {"playerContractExpiringTicket", SceneType::PLAYER, item, none, "playerContractText"};
        case TicketType::PLAYER_LOW_ENERGY: return {"playerLowEnergyTicket", SceneType::TEAM, "", 0, "nameText"};
        case TicketType::PLAYER_LOW_MORALE: return {"playerLowMoraleTicket", SceneType::TEAM, "", 0, "nameText"};
        case TicketType::PLAYER_INJURED: return {"playerInjuredTicket", SceneType::TEAM, "", 0, "nameText"};
        case TicketType::RECOMMEND_START_PLAYER_ANALYSIS:
            return {"playerAnalysisPromptTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::FINISHED_FACILITY_UPGRADE:
            // A finished arena upgrade has two targets: a part other than zero opens the arena
            // itself, part zero opens the reward scene as the other facilities do. Both open on
            // page 0.
            if (arena) {
                return {"arenaUpgradeCompleteTicket", static_cast<int>(part) != 0 ? SceneType::ARENA : SceneType::REWARD,
                        "", 0, "arenaTypeText"};
            }
            return {"facilityUpgradeCompleteTicket", SceneType::REWARD, "", 0, "headerText"};
        case TicketType::RECOMMEND_FACILITY_UPGRADE:
            if (arena) return {"arenaUpgradePromptTicket", SceneType::ARENA, "", none, "upgradeText"};
            return {"facilityUpgradePromptTicket", SceneType::FACILITY_UPGRADE, "", none, "facilityLevelText"};
        case TicketType::RECOMMEND_GET_JUNIOR_PLAYER:
            return {"academyEmptySlotsTicket", SceneType::ACADEMY_FACILITY, "", 1, "emptySlotsText"};
        case TicketType::RECOMMEND_START_TEAM_TRAINING:
            // This view has no widget filled from records, and the null pointer makes the test
            // skip its text checks.
            return {"teamTrainingPromptTicket", SceneType::TRAINING_FACILITY, "", none, nullptr};
        case TicketType::RECOMMEND_SEND_SCOUT:
            return {"scoutPromptTicket", SceneType::TRANSFER_FACILITY, "", 1, "scoutsAvailableText"};
        case TicketType::CLAIMABLE_SPECIAL_ABILITY:
            return {"playerSpecialAbilityClaimableTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD:
            return {"playerSpecialAbilityAssignPromptTicket", SceneType::PLAYER, item, none, "nameText"};
        case TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING:
            return {"individualTrainingPromptTicket", SceneType::TRAINING_FACILITY, item, none, "nameText"};
        // A type without a row gets a view name that no page has, so the comparison of the pages
        // fails and prints this text instead of passing unnoticed.
        default: return {"<not in these worlds>", SceneType::TEMPLATE, "", none, nullptr};
    }
}

// For each world the club's answers are served and the data layer is asked for its tickets with
// the same snooze list the screen will send. The scene is then opened once per ticket to compare
// the pages and follow that ticket's button, and a last time to snooze all tickets one after
// another.
TEST_F(HomeTicketsServiceTest, EachTicketOfTheBuildersWorldsShowsItsFilledViewAndOpensItsScreen) {
    namespace P = ::Message::Services::Player;
    // A positive span gives an analysis still running and a negative one a finished analysis: one
    // hour ahead against one hour past. The span is captured by value because the returned
    // function runs after this call has ended, and the clock is read at that later point. The
    // player must already have an Analysis record, since just its progress is created here.
    const auto analysis = [](TimeSpan endFromNow) {
        return [endFromNow](P::PlayerResponse& player) {
            player.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
            player.Analysis->Progress->TargetStage = 1;
            player.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() + endFromNow;
        };
    };
    namespace C = ::Message::Services::Club;
    using AuctionPtr = std::shared_ptr<C::PlayerTransferAuctionResponse>;
    // Auction `id` of a player listed by `seller`, bids latest first.
    const auto auction = [&](const char* id, const std::string& seller, bool finished,
                             std::vector<std::shared_ptr<C::PlayerTransferBidResponse>> bids) {
        // The player's ID is derived from the auction's so that ExpectedPage can rebuild it, and
        // the name Ann Lee is the text it expects on the won, sold and outbid pages. A change here
        // has to be made there too.
        auto player = pd::Snapshot("player-" + Id(id), seller);
        player->FirstName = "Ann";
        player->LastName = "Lee";
        auto record = pd::Auction(Id(id), player, 100, std::move(bids));
        record->Finished = finished;
        record->Type = ::Enum::Services::Club::TransferAuctionType::BID;
        // The end time agrees with the flag: a finished auction ended an hour ago, a running one
        // has an hour left.
        record->EndTime = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(finished ? -1 : 1);
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return record;
    };
    // The last argument rises with the index, so a later bid is also the higher one: in "outbid"
    // the other user's index 3 gives 103 and the user's own index 2 gives 102.
    const auto bid = [&](const char* id, const char* auctionId, const std::string& user, std::uint32_t index) {
        return pd::Bid(Id(id), Id(auctionId), user, index, 100 + index);
    };
    const std::string other = Id("other");
    // A negative span is a scout who is back, a positive one a scout still away. The start lies
    // five hours in the past so that a scout who returned two hours ago still ends after he
    // started.
    const auto scout = [&](const char* id, TimeSpan left) {
        auto record = std::make_shared<P::PlayerScoutResponse>();
        record->Identifier = Id(id);
        record->Owner = me;
        record->Region = std::make_shared<P::NationalityRegionSettings>();
        record->Region->Identifier = "fr";
        record->Region->Level = ::Enum::Services::Player::NationalityRegionLevel::SINGLE_NATIONALITY;
        record->ScoutedPlayers = 1;
        record->StartTime = network::core::time::ServerTime::UtcNow() - TimeSpan::FromHours(5);
        record->Endtime = network::core::time::ServerTime::UtcNow() + left;
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return record;
    };
    struct World {
        const char* name;
        std::vector<pd::Member> squad;
        pd::FacilityLevels levels;
        // Handed to Club together with the levels to shape the club before it is served. A row
        // that needs nothing beyond its levels gives an empty lambda.
        std::function<void(ClubResponse&)> club;
        std::vector<std::shared_ptr<P::PlayerScoutResponse>> scouts;
        // Auctions the user listed, served under the owner path; those he has bid on go in the
        // next list, under the bidder path. "sold" belongs here, "won" and "outbid" there.
        std::vector<AuctionPtr> owned{};
        std::vector<AuctionPtr> bidding{};
        std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>> cards{};
        // Types the world must produce, when the test names them.
        std::vector<TicketType> shows{};
    };
    using Skill = ::Enum::Services::Player::SkillType;
    using AbilityType = ::Enum::Services::Player::SpecialAbilityType;
    namespace inv = test_kit::inventory;
    // A player whose SPEED maximum is still unknown: a SPEED card trains him.
    const auto developingSpeed = [](P::PlayerResponse& player) {
        // The whole skill list is replaced. The other four skills stand at 50 of a known maximum
        // of 50, which leaves SPEED as the one skill still open for training.
        player.Skills = std::make_shared<std::vector<std::shared_ptr<P::Skill>>>();
        for (const Skill type : {Skill::STAMINA, Skill::SPEED, Skill::FINISHING, Skill::POSITIONING, Skill::PASSING}) {
            auto entry = std::make_shared<P::Skill>();
            entry->SkillType = type;
            entry->Value = 50;
            entry->MaximumKnown = type != Skill::SPEED;
            entry->Maximum = type == Skill::SPEED ? 0 : 50;
            player.Skills->push_back(std::move(entry));
        }
    };
    // Gives a player a list of exactly one ability slot. The function holds a shared pointer, so
    // the slot made while the worlds are built is still there when the squad is served.
    const auto slot = [](std::shared_ptr<P::SpecialAbilityData> ability) {
        return [ability](P::PlayerResponse& player) {
            player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>(1, ability);
        };
    };
    // Makes the card the user's own, to match the owner path it is served under, and hands back
    // the same record so that it can be wrapped in place within a row.
    const auto owned = [&](std::shared_ptr<::Message::Services::InventoryItem::CardResponse> card) {
        card->Owner = me;
        card->Timestamp = network::core::time::ServerTime::UtcNow();
        return card;
    };
    // Used by the worlds that are about the squad and the auctions. The world with three finished
    // upgrades leaves these flags as they are.
    const auto seen = [](ClubResponse& club) {
        club.ArenaFacility->PreviousUpgradeFinishedActive = true;
        club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
    };
    // Scouts and auctions take their times once, while this list is built; the squad's and club's
    // functions read the clock when they run. The margins are an hour or more, so a run of
    // ordinary length does not carry a record over from running to finished.
    const std::vector<World> worlds{
        {"the squad's tickets",
         {pd::Member{.energy = 0.1},
          pd::Member{.morale = 0.1},
          pd::Member{.injuryLeft = TimeSpan::FromDays(2)},
          pd::Member{.shape = analysis(TimeSpan::FromHours(1))},
          pd::Member{.shape = analysis(-TimeSpan::FromHours(1))},
          pd::Member{.shape =
                         [](P::PlayerResponse& player) {
                             player.Contract = std::make_shared<P::PlayerContract>();
                             player.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::PAID;
                             player.Contract->EndTime = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(1);
                         }}},
         pd::FacilityLevels{3, 0, 0, 2, 0},
         seen,
         {}},
        {"the club's tickets",
         {pd::Member{}},
         pd::FacilityLevels{2, 1, 2, 2, 1},
         [](ClubResponse& club) {
             pd::FinishSubUpgrades(*club.ArenaFacility, {0, 2});
             club.AcademyFacility->PreviousUpgradeFinishedActive = true;
         },
         {}},
        {"an upgrade and scouts under way",
         {pd::Member{}},
         pd::FacilityLevels{1, 1, 0, 1, 1},
         [](ClubResponse& club) {
             // One reading of the clock serves both ends: the upgrade began an hour ago and has an
             // hour left, so it is under way when the tickets are built.
             const DateTime now = network::core::time::ServerTime::UtcNow();
             pd::StartUpgrade(*club.ArenaFacility, now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1), 2);
         },
         {scout("s1", -TimeSpan::FromHours(2)), scout("s2", TimeSpan::FromHours(1))}},
        {"auctions",
         {pd::Member{}},
         pd::FacilityLevels{3, 0, 0, 2, 1},
         seen,
         {scout("s1", TimeSpan::FromHours(5)), scout("s2", TimeSpan::FromHours(5))},
         {auction("sold", me, true, {bid("b1", "sold", other, 1)})},
         {auction("won", other, true, {bid("b3", "won", me, 2), bid("b4", "won", other, 1)}),
          auction("outbid", other, false, {bid("b7", "outbid", other, 3), bid("b8", "outbid", me, 2)})}},
        {"the arena recommended, three upgrades finished",
         {pd::Member{}},
         pd::FacilityLevels{1, 1, 2, 2, 2},
         // Three finished upgrades: three pages of one kind.
         [](ClubResponse&) {},
         {}},
        {"special abilities and an individual training",
         {pd::Member{.shape = developingSpeed}, pd::Member{.shape = slot(pd::UnclaimedSlot(0))},
          pd::Member{.shape = slot(pd::ClaimedSlot(AbilityType::EMPTY_SLOT, "", 0))}},
         pd::FacilityLevels{3, 1, 0, 2, 0},
         [](ClubResponse& club) {
             // The same two flags that seen sets. They are repeated because a world takes a single
             // club function and this one has the training history to fill as well.
             club.ArenaFacility->PreviousUpgradeFinishedActive = true;
             club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
             // The team trained in this cycle: an individual training is next.
             club.TrainingFacility->TrainingHistory =
                 std::make_shared<std::vector<std::shared_ptr<::Message::Services::Club::TrainingSessionSnapshot>>>(
                     1, pd::TrainingSession(::Enum::Services::InventoryItem::TrainingCardTargetType::TEAM_SENIORS, {},
                                            network::core::time::ServerTime::UtcNow()));
         },
         {},
         {},
         {},
         {owned(inv::TrainingCard(Id("speed"), static_cast<::Enum::Services::InventoryItem::CardRarity>(1),
                                  ::Enum::Services::InventoryItem::TrainingCardType::SPEED)),
          owned(inv::AssignCard(Id("strike"), AbilityType::MATCH_ABILITY, "strike"))},
         {TicketType::CLAIMABLE_SPECIAL_ABILITY, TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD,
          TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING}},
        {"the training facility upgrading",
         {pd::Member{}},
         pd::FacilityLevels{1, 1, 0, 1, 0},
         [](ClubResponse& club) {
             // An upgrade of a facility other than the arena, which leads ExpectedPage to its
             // facilityUpgradeInProgressTicket row, whose button opens FACILITY_UPGRADE with the
             // facility's type in the context.
             const DateTime now = network::core::time::ServerTime::UtcNow();
             pd::StartUpgrade(*club.TrainingFacility, now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1));
         },
         {}},
    };
    // A training cycle and scouting, for the club's recommendations.
    clubConfig->TrainingFacility->CycleLengthHours = 24;
    // Two places: the auctions world's two running scouts take both, while a world without scouts
    // leaves both free.
    clubConfig->TransferFacility->Scout->MaxActiveScouts = 2;
    pd::SetFinishScoutCost(*clubConfig, 1, 0, 100);
    // The document is changed first, answered next and the held config cleared last, so that the
    // following read gets the changed one. The player config below keeps the same order.
    pd::AnswerClub(config, clubConfig);
    ::Config::ClubConfig::Clear();
    // "strike" suits the squad's centre forwards, so the empty slot wants its card.
    auto players = pd::SquadPlayerConfig();
    // front() needs at least one match ability in the document, and its first must be the "strike"
    // that the assign card names, or the card would not fit the empty slot's player.
    players->SpecialAbility->Definitions->MatchAbilities->front()->Positions =
        std::make_shared<std::vector<::Enum::Services::Player::PlayingPosition>>(
            1, ::Enum::Services::Player::PlayingPosition::CENTER_FORWARD);
    config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(players));
    ::Config::PlayerConfig::Clear();
    client_data::inventory::InventoryManager::MyInventory(std::make_shared<client_data::inventory::InventoryManager>(me));
    // Finished upgrades show only to a caller with a snooze list.
    const PreferenceUtilities::TextList given{SnoozeText(Ticket::InProgressScout(R::Id{"gone"}), TimeSpan::FromHours(5))};
    for (const World& world : worlds) {
        SCOPED_TRACE(world.name);
        ServeClub(Club(me, world.levels, world.club));
        ServeSquad(world.squad);
        // The routes by owner and bidder are set anew for every world, empty lists included;
        // otherwise the scouts, auctions or cards of the world before would still be answered.
        service.Route(pd::GET_SCOUTS_BY_OWNER_PATH + me, pd::Answer(world.scouts));
        service.Route(pd::GET_PLAYER_AUCTION_BY_OWNER_PATH + me, pd::Answer(world.owned));
        service.Route(pd::GET_PLAYER_AUCTION_BY_BIDDER_PATH + me, pd::Answer(world.bidding));
        service.Route(inv::GET_CARD_BY_OWNER_PATH + me, pd::Answer(world.cards));
        std::vector<std::string> cardIds;
        for (const auto& card : world.cards) cardIds.push_back(*card->Identifier);
        // Cards are also answered by their IDs, under a path built from all of them in the world's
        // order. Without cards there are no IDs to build a path from.
        if (!cardIds.empty()) service.Route(inv::GetCardPath(cardIds), pd::Answer(world.cards));
        // Has to follow the routes, so that what is read from here on comes from this world's
        // answers and not from records read for the one before.
        ReadAnew();
        // The expected order comes from the builder itself rather than from a list in the test. It
        // holds for the screen because both work from the same records and the same snooze list.
        const auto [status, tickets, updated, changed] = Ask<R::Tickets::Tickets, R::Tickets::SnoozeList, bool>(
            "RequestGetTickets", [&given](auto callback) {
                client_data::tickets::requests::TicketRequests::RequestGetTickets(
                    std::make_shared<const std::vector<std::string>>(given), callback);
            });
        // Fatal checks, because the list is dereferenced below. A failure here ends the whole
        // test, not just this world.
        ASSERT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
        ASSERT_TRUE(tickets);
        std::vector<std::string> expected;
        for (const Ticket& ticket : *tickets) expected.push_back(ExpectedPage(ticket).view);
        // Keeps a world from passing on nothing: with an empty list the loops below would not run
        // a single check.
        ASSERT_GE(expected.size(), 2U);
        // Asks for presence alone, so other tickets may stand beside the named ones in any order.
        // A world that names no types skips this.
        for (const TicketType type : world.shows) {
            EXPECT_TRUE(std::any_of(tickets->begin(), tickets->end(), [type](const Ticket& t) { return t.Type() == type; }))
                << "no ticket of type " << static_cast<int>(type);
        }
        for (std::size_t i = 0; i < tickets->size(); ++i) {
            const Ticket& ticket = (*tickets)[i];
            const PageOf row = ExpectedPage(ticket);
            SCOPED_TRACE(ticket.Serialize());
            // Page 0 is not a ticket's page, so the ticket at index 0 stands on page 1.
            const int page = static_cast<int>(i) + 1;
            // Put back before each opening, because tapping a finished ticket stores a snooze for
            // it. Left in place, that snooze would hold the ticket back in the next round and the
            // pages would be one short of the expected list.
            PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), given);
            Open();
            ASSERT_EQ(Pages(), expected) << "the pages stand in the ticket order";
            if (row.filled != nullptr) {
                // An empty text is what the template shows before its data arrives, so an unfilled
                // view fails here even where the exact text is not known.
                EXPECT_NE(TextUnder(page, row.filled), "") << "filled from the records";
                EXPECT_NE(TextUnder(page, row.filled), "<none>");
                if (row.text != nullptr) {
                    EXPECT_EQ(TextUnder(page, row.filled), row.text);
                }
            }
            // Counted after the opening, not before: the refresh drops stored texts that hold
            // nothing back, as the one for the scout "gone" does. The count thus goes from one to
            // zero on opening, and to one when a finished ticket is tapped.
            const std::size_t snoozes = Snoozes().size();
            TapOnPage(page, "ticketButton");
            EXPECT_EQ(Top().sceneType, row.scene);
            EXPECT_EQ(Top().page, row.page);
            // A reward scene without an expected ID is passed over here; its facility is checked
            // through the context's values below. For the other scenes an empty expected ID is
            // still compared.
            if (Top().dataContext != nullptr && (row.scene != SceneType::REWARD || !row.contextId.empty())) {
                EXPECT_EQ(Top().dataContext->ID(), row.contextId);
            }
            FacilityType facility{};
            std::int32_t level = 0;
            ArenaUpgradeType part{};
            // The facility's type is looked for in these two scenes only. A ticket that opens the
            // arena, such as its upgrade in progress, is settled by the scene and page above.
            const bool facilityContext = row.scene == SceneType::REWARD || row.scene == SceneType::FACILITY_UPGRADE;
            if (facilityContext && ticket.TryGetFacilityData(facility, level, part)) {
                ASSERT_NE(Top().dataContext, nullptr);
                FacilityType opened{};
                // The two scenes keep the facility's type under different keys, so the key follows
                // the scene the button opened.
                const auto& key = row.scene == SceneType::REWARD ? DataContextIdentifiers::Reward::FACILITY_TYPE()
                                                                 : DataContextIdentifiers::FacilityUpgrade::FACILITY_TYPE();
                EXPECT_TRUE(Top().dataContext->TryGet(key, opened));
                EXPECT_EQ(opened, facility);
            }
            // Sold and won auctions open the reward scene with the same two values; what tells
            // them apart is the view, compared with the pages above.
            if (ticket.Type() == TicketType::FINISHED_TRANSFER) {
                ASSERT_NE(Top().dataContext, nullptr);
                rewards::RewardType reward{};
                client_data::transfer::TransferPlayerType kind{};
                EXPECT_TRUE(Top().dataContext->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), reward));
                EXPECT_EQ(reward, rewards::RewardType::TRANSFER_COMPLETED);
                EXPECT_TRUE(Top().dataContext->TryGet(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), kind));
                EXPECT_EQ(kind, client_data::transfer::TransferPlayerType::AUCTION);
            }
            if (ticket.Type() == TicketType::FINISHED_FACILITY_UPGRADE || ticket.Type() == TicketType::FINISHED_TRANSFER) {
                EXPECT_EQ(Snoozes().size(), snoozes + 1) << "opening a finished ticket snoozes it";
            }
        }
        // Every snooze button is bound: each takes its page out.
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), given);
        // One opening serves the whole loop below, since snoozing stays on the screen and
        // refreshes its pages in place.
        Open();
        for (std::size_t i = 0; i < tickets->size(); ++i) {
            const std::size_t snoozes = Snoozes().size();
            // Page 1 each time, because the pages behind a snoozed one move up: with three
            // tickets, three taps here reach the first, the second and the third.
            TapOnPage(1, "snoozeButton");
            EXPECT_EQ(Snoozes().size(), snoozes + 1);
        }
        // With the last ticket snoozed the carousel has no page left to show, so it must have
        // collapsed.
        EXPECT_FALSE(Expanded());
        ExpectNothingFailed();
    }
}

}  // namespace
}  // namespace game::screens::account::home_tickets::test
