/*
 * Turns short squad descriptions into the configuration documents and service replies that team
 * figures are computed from. MemberRecord makes one player out of a Member. ServeSquad does so for
 * a whole team and routes the players and the team record, while ServeClubWithTrainings routes the
 * club separately. Records are serialized as they are routed, so every adjustment has to come
 * before the Answer call. Times are read from the server clock while the records are built, so a
 * test that sets that clock must do it first.
 */
#include "testing/player_data/squad.h"

namespace test_kit::player_data {

std::vector<FormationSlot> SlotsAt(::Enum::Services::Player::PlayingPosition position,
                                   std::size_t count) {
    std::vector<FormationSlot> slots;
    // Candidates are tried by number from 0 to 255, which gives the ascending order. The search
    // stops once `count` slots are found; if fewer match, the result is shorter than `count`, so
    // callers should check its size before indexing.
    for (std::int32_t v = 0; v < 256 && slots.size() < count; ++v) {
        const auto slot = static_cast<FormationSlot>(v);
        if (network::rules::PlayerUtils::ToPlayingPosition(slot) == position)
            slots.push_back(slot);
    }
    return slots;
}

std::shared_ptr<::Config::PlayerConfig> SquadPlayerConfig() {
    auto config = ContainerPlayerConfig();
    // Resources are created only when missing, so other resource values already in the document
    // survive.
    if (!config->Resources)
        config->Resources = std::make_shared<::Config::ResourceValues>();
    config->Resources->EnergyRegenPerDay = 1;
    return config;
}

std::shared_ptr<const ::Config::SimulatorConfig> IdentityEnergySimulator() {
    auto simulator = std::make_shared<::Config::SimulatorConfig>();
    simulator->Player = std::make_shared<::Config::SimulatorPlayer>();
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    // A single segment rising 1 over a width of 1 has slope 1, so a gain of 0.2 in energy is a
    // gain of 0.2 in effect.
    auto segment = std::make_shared<::Config::ConfigLinearSegment>();
    segment->DeltaX = 1;
    segment->DeltaY = 1;
    curve->Segments =
        std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
    simulator->Player->EnergyEffect = curve;
    return simulator;
}

std::shared_ptr<::Config::ClientConfigResponse> ClientWithPreparation(
    const PreparationShares& shares) {
    auto client = std::make_shared<::Config::ClientConfigResponse>();
    client->Preparation = std::make_shared<::Config::ClientPreparationValues>();
    client->Preparation->EnergyPercent = shares.energy;
    client->Preparation->MoralePercent = shares.morale;
    client->Preparation->FreeTrainingPercent = shares.freeTraining;
    client->Preparation->ExtraTrainingPercent = shares.extraTraining;
    client->Preparation->InjuryPercent = shares.injury;
    return client;
}

std::shared_ptr<::Message::Services::Player::PlayerResponse> MemberRecord(const std::string& id,
                                                                          const std::string& owner,
                                                                          const Member& member) {
    namespace P = ::Message::Services::Player;
    auto player = Player(id, owner, "John", "Smith");
    player->Timestamp = network::core::time::ServerTime::UtcNow();
    player->FormationSlot = member.slot;
    player->Energy = member.energy;
    player->Morale = member.morale;
    const auto position = ::Enum::Services::Player::PlayingPosition::CENTER_FORWARD;
    player->MainPlayingPosition = position;
    // The one skill set is the profile skill of the same position that was made the main one
    // above; the two must change together for `skill` to remain the average.
    player->Skills = rules::Skills({{rules::ProfileSkill(position), member.skill}});
    // Presence decides, not length: a zero span still adds an injury, one that ends at the moment
    // the record is made.
    if (member.injuryLeft) {
        auto injury = std::make_shared<P::StatusEffectData>();
        injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        injury->EndTime = network::core::time::ServerTime::UtcNow() + *member.injuryLeft;
        player->StatusEffects =
            std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>(1, injury);
    }
    // Only academy members have their contract replaced; the others keep whatever Player gave
    // them.
    if (member.academy) {
        player->Contract = std::make_shared<P::PlayerContract>();
        player->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    }
    // Runs last so that it can override any value set above. The check is needed because calling
    // an empty std::function throws.
    if (member.shape)
        member.shape(*player);
    return player;
}

void ServeSquad(http::ServiceDouble& service, const std::string& team,
                const std::vector<Member>& members, bool bot,
                const std::vector<::Enum::Services::Match::MatchOutcome>& streak,
                const std::function<void(::Message::Services::Team::TeamResponse&)>& shape) {
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> players;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Ids follow the position in `members`: team "t1" with two members gets "t1-p0" and
        // "t1-p1".
        ids.push_back(team + "-p" + std::to_string(i));
        players.push_back(MemberRecord(ids.back(), team, members[i]));
    }
    // Routed for an empty squad too, where the reply is an empty list.
    service.Route(GetPlayerByOwnerPath(team), Answer(players));
    // With no ids the path would be just the bare prefix, so no route is made. Otherwise it names
    // the ids in squad order.
    if (!ids.empty())
        service.Route(GetPlayerPath(ids), Answer(players));
    auto record = Team(team, "Team " + team);
    record->Timestamp = network::core::time::ServerTime::UtcNow();
    if (bot)
        record->Bot = std::make_shared<::Message::Services::Team::BotTeamData>();
    // The list is created even for an empty `streak`, so the record then carries an empty history
    // and not a null one.
    record->MatchStreak = std::make_shared<
        std::vector<std::shared_ptr<::Message::Services::Team::TeamMatchSummary>>>();
    for (const auto outcome : streak) {
        auto match = std::make_shared<::Message::Services::Team::TeamMatchSummary>();
        match->Outcome = outcome;
        record->MatchStreak->push_back(std::move(match));
    }
    // Comes after the bot and streak values, so it can replace them, and before the record is
    // serialized below, after which changes would not reach the reply.
    if (shape)
        shape(*record);
    service.Route(GetTeamPath({team}), Answer(std::vector{record}));
}

void ServeClubWithTrainings(
    http::ServiceDouble& service, const std::string& id,
    const std::vector<::Enum::Services::InventoryItem::TrainingCardTargetType>& targets,
    bool withTraining) {
    namespace C = ::Message::Services::Club;
    auto club = Club(id, {}, network::core::time::ServerTime::UtcNow());
    if (!withTraining)
        club->TrainingFacility = nullptr;
    // Tests the facility itself and not the flag, so `targets` is ignored whenever the club has
    // none.
    if (club->TrainingFacility) {
        club->TrainingFacility->TrainingHistory =
            std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>();
        // Repeated targets each add their own session, in the given order.
        for (const auto target : targets) {
            auto session = std::make_shared<C::TrainingSessionSnapshot>();
            session->Timestamp = network::core::time::ServerTime::UtcNow();
            session->TargetType = target;
            club->TrainingFacility->TrainingHistory->push_back(std::move(session));
        }
    }
    service.Route(GetClubPath({id}), Answer(std::vector{club}));
}

}  // namespace test_kit::player_data
