#pragma once
// The home-ticket carousel over the data layer's own requests against the
// loopback services.

#include "game/screens/account/home_tickets/home_tickets_fixture.h"

namespace game::screens::account::home_tickets::test {

// The carousel over the data layer's own requests against the loopback
// services: the club, squad and team from the service double, the documents
// from the configuration double, no last league match. The club has only
// its arena and boardroom, at their top levels and their last upgrades seen,
// so the squad alone makes tickets: p0 is tired (201) and has not started an
// analysis (305), listed analysis first.
class HomeTicketsServiceTest : public CarouselTest<pd::FacilityTest> {
protected:
    void SetUp() override {
        CarouselTest::SetUp();
        quietFrames = 10;
        ClearDocuments();
        SignIn();
        ServeDocuments();
        ServeClub(Club(me, pd::FacilityLevels{3, 0, 0, 2, 0}, [](ClubResponse& club) {
            club.ArenaFacility->PreviousUpgradeFinishedActive = true;
            club.BoardroomFacility->PreviousUpgradeFinishedActive = true;
        }));
        ServeSquad({pd::Member{.energy = 0.1}, pd::Member{}});
        client_data::match::cache::LastFinishedLeagueMatchData::Setup(me);
        md::ServeLatestFinishedLeagueMatch(service, me, nullptr);
    }
    void TearDown() override {
        DropScene();
        loop.RunWorkers();
        test_kit::client_data::ForgetUsers();
        ClearDocuments();
        client_data::inventory::InventoryManager::MyInventory(nullptr);
        FacilityTest::TearDown();
        pd::EmptyMap(client_data::inventory::InventoryManager::Cards());
    }
    void ServeDocuments() {
        pd::AnswerClub(config, clubConfig);
        ::Config::ClubConfig::Clear();
        config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
        ServeTickets();
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(pd::SquadPlayerConfig()));
        config.Answer<::Config::RegionConfig>(::Config::RegionConfig::GetResponseFromValue(
            std::const_pointer_cast<::Config::RegionConfig>(pd::ScoutRegions())));
        pd::AnswerSeasons(config, pd::DaySeasonsFromAnHourAgo());
        auto client = std::make_shared<::Config::ClientConfigResponse>();
        client->Tickets = std::make_shared<::Config::ClientTicketValues>();
        client->Tickets->OnboardingMatchesPlayedRequired = false;
        config.Answer<::Config::ClientConfig>(client);
        config.Answer<::Config::RewardTrackConfig>(std::make_shared<::Config::RewardTrackConfigResponse>());
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::AccountConfig::Clear();
        ::Config::TicketConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::RegionConfig::Clear();
        ::Config::ClientConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
    }
    // Every type shown for a day (pd::TicketsShown); `shape` changes the document first.
    void ServeTickets(const std::function<void(::Config::TicketConfigResponse&)>& shape = {}) {
        auto document = pd::TicketsShown();
        if (shape) shape(*document);
        config.Answer<::Config::TicketConfig>(document);
        ::Config::TicketConfig::Clear();
    }
    // The user's squad and team, as complete records as the services send them.
    void ServeSquad(std::vector<pd::Member> members) {
        namespace P = ::Message::Services::Player;
        for (pd::Member& member : members) {
            member.shape = [more = std::move(member.shape)](P::PlayerResponse& player) {
                player.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
                if (!player.StatusEffects) {
                    player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
                }
                player.Records = std::make_shared<P::PlayerRecords>();
                player.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<P::PlayerRecordsGroup>>>();
                player.Analysis = std::make_shared<P::AnalysisData>();
                if (more) more(player);
            };
        }
        pd::ServeSquad(service, me, members, false, {}, &CompleteTeam);
    }
    static void CompleteTeam(::Message::Services::Team::TeamResponse& team) {
        namespace T = ::Message::Services::Team;
        team.Tactics = pd::Tactics({});
        team.Records = std::make_shared<T::TeamRecords>();
        team.DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<T::MatchCardDescription>>>();
        team.Trophies = std::make_shared<std::vector<std::shared_ptr<T::TrophyData>>>();
        team.Jersey = std::make_shared<T::JerseyData>();
        team.Jersey->PrimaryColor = "#112233";
        team.Jersey->SecondaryColor = "#445566";
        team.Jersey->TertiaryColor = "#778899";
        team.Emblem = std::make_shared<T::EmblemData>();
        team.Emblem->MainColor = "#aa0000";
        team.Emblem->BorderColor = "#00bb00";
    }
    // The user's team as its read answers it.
    test_kit::http::Reply TeamAnswer() const {
        auto team = pd::Team(me, "Team " + me);
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        CompleteTeam(*team);
        return pd::Answer(std::vector{team});
    }
    // The world as the services hold it now, read anew.
    void ReadAnew() { network::cache::registry::CacheManager::ClearAllCaches(); }

    std::string Player(int i) const { return me + "-p" + std::to_string(i); }
    // The text of a snooze of `ticket` ending `left` from now.
    static std::string SnoozeText(const Ticket& ticket, TimeSpan left) {
        return client_data::tickets::records::SnoozeDataContainer(ticket, DateTime::UtcNow() + left).Serialize();
    }
    // The text widget `name` anywhere under page `index`.
    std::string TextUnder(int index, const std::string& name) {
        views::tickets::HomeTicketBase* view = Page(index);
        if (view == nullptr) return "<no page>";
        const std::function<const engine::TextLabel*(const engine::SceneObject&)> find =
            [&](const engine::SceneObject& object) -> const engine::TextLabel* {
            for (const engine::SceneObject* child : object.Children()) {
                if (child->Name() == name) {
                    if (const auto* text = child->GetComponent<engine::TextLabel>()) return text;
                }
                if (const engine::TextLabel* found = find(*child)) return found;
            }
            return nullptr;
        };
        const engine::TextLabel* text = find(view->Object());
        return text != nullptr ? text->Text() : "<none>";
    }
    // Every call of the status policy a success.
    void ExpectNothingFailed() {
        for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess()) << static_cast<int>(call.status.Code());
    }
    int LastCode() const {
        return policy.Calls().empty() ? 0 : static_cast<int>(policy.Calls().back().status.Code());
    }
};

}  // namespace game::screens::account::home_tickets::test
