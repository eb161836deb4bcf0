/*
 * Builds message records by creating a default one, filling the fields its arguments cover and
 * returning a shared pointer that the test may go on editing. Optional strings are moved in as
 * they are, so an absent id stays absent and does not become empty text. Some makers feed others:
 * a Snapshot and Bids go into an Auction, TrainedPlayers into a TrainingSession, and
 * StrengthTactics is built through Tactics. StartUpgrade and FinishSubUpgrades instead change a
 * facility that already exists, such as one made by Club.
 */
#include "testing/player_data/record_makers.h"

namespace test_kit::player_data {

// Sets only the ids, the names and the nationality. Skills, traits and positions keep their
// defaults, so a test that reads them has to fill them afterwards, for instance with GiveSkills.
std::shared_ptr<::Message::Services::Player::PlayerResponse> Player(
    std::optional<std::string> id, std::optional<std::string> owner,
    std::optional<std::string> firstName, std::optional<std::string> lastName,
    Nationality nationality) {
    auto player = std::make_shared<::Message::Services::Player::PlayerResponse>();
    player->Identifier = std::move(id);
    player->Owner = std::move(owner);
    player->FirstName = std::move(firstName);
    player->LastName = std::move(lastName);
    player->Nationality = nationality;
    return player;
}

std::shared_ptr<::Message::Services::Team::TeamResponse> Team(std::optional<std::string> id,
                                                              std::optional<std::string> name,
                                                              Nationality nationality) {
    auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
    team->Identifier = std::move(id);
    team->TeamName = std::move(name);
    team->Nationality = nationality;
    return team;
}

std::shared_ptr<::Message::Services::Team::TacticsData> Tactics(
    const std::vector<TacticsEntry>& entries) {
    namespace T = ::Message::Services::Team;
    auto tactics = std::make_shared<T::TacticsData>();
    // Created before the loop, so that no entries give an empty list and not a missing one.
    tactics->GenericTactics =
        std::make_shared<std::vector<std::shared_ptr<T::GenericTacticsData>>>();
    // Entries are not merged by type: two entries of type TACKLE give two records, in the order
    // given.
    for (const TacticsEntry& entry : entries) {
        auto generic = std::make_shared<T::GenericTacticsData>();
        generic->Type = entry.type;
        generic->Current = entry.current;
        // An entry that names no unlocked values gets an empty vector here, not a null pointer.
        generic->Unlocked = std::make_shared<std::vector<std::uint32_t>>(entry.unlocked);
        tactics->GenericTactics->push_back(std::move(generic));
    }
    return tactics;
}

std::shared_ptr<::Message::Services::Team::TacticsData> StrengthTactics(
    ::Enum::Services::Team::StrategyMentality mentality, std::uint32_t tackle,
    std::uint32_t passingTempo, std::uint32_t pressure) {
    using Type = ::Enum::Services::Team::TacticsType;
    // The mentality is cast because an entry holds its current value as an unsigned number,
    // whatever the type. A call with BALANCED and tackle 2 gives tackle 2 and leaves passing tempo
    // and pressure at 1. None of the four entries lists unlocked values.
    return Tactics({{Type::MENTALITY, static_cast<std::uint32_t>(mentality)},
                    {Type::TACKLE, tackle},
                    {Type::PASSING_TEMPO, passingTempo},
                    {Type::PRESSURE, pressure}});
}

std::shared_ptr<::Message::Services::Player::RecruitableAcademyPlayerListResponse> RecruitList(
    std::optional<std::string> owner, std::uint32_t listIndex,
    std::optional<std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>>
        players) {
    auto list =
        std::make_shared<::Message::Services::Player::RecruitableAcademyPlayerListResponse>();
    list->Identifier = std::move(owner);
    list->ListIndex = listIndex;
    // An absent list and an empty one differ: nullopt leaves Players unset, while an empty vector
    // gives a Players array with no entries.
    if (players) {
        list->Players = std::make_shared<
            std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>>(
            std::move(*players));
    }
    return list;
}

std::shared_ptr<::Message::Services::Match::MatchResponse> Match(std::optional<std::string> id,
                                                                 std::optional<std::string> home,
                                                                 std::optional<std::string> away) {
    auto match = std::make_shared<::Message::Services::Match::MatchResponse>();
    match->Identifier = std::move(id);
    // The state is fixed here; a test that needs another one changes it on the returned record.
    match->State = ::Enum::Services::Match::MatchState::RECEIVED_RESULT;
    // Both team infos are created even when home or away is absent, so code can follow the two
    // pointers and finds just the Identifier without a value.
    match->TeamHome = std::make_shared<::Message::Services::Match::TeamInfo>();
    match->TeamHome->Identifier = std::move(home);
    match->TeamAway = std::make_shared<::Message::Services::Match::TeamInfo>();
    match->TeamAway->Identifier = std::move(away);
    return match;
}

// The three ids are independent, and nothing checks that playerId or owner belongs to a record the
// test has built, so the test must keep them matching.
std::shared_ptr<::Message::Services::Club::PlayerTransferLoanResponse> Loan(
    std::optional<std::string> id, std::optional<std::string> owner,
    std::optional<std::string> playerId, ::Enum::Services::Club::TransferLoanState state) {
    auto loan = std::make_shared<::Message::Services::Club::PlayerTransferLoanResponse>();
    loan->Identifier = std::move(id);
    loan->Owner = std::move(owner);
    loan->PlayerId = std::move(playerId);
    loan->State = state;
    return loan;
}

std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> Snapshot(
    std::optional<std::string> id, std::optional<std::string> owner,
    const std::vector<double>& skills, double averageSkill, double potentialMin,
    double potentialMax) {
    auto snapshot = std::make_shared<::Message::Services::Player::PlayerAuctionValues>();
    snapshot->Identifier = std::move(id);
    snapshot->Owner = std::move(owner);
    snapshot->Skills =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    // The index becomes the skill type, so values count by position: {40, 55} gives type 0 the
    // value 40 and type 1 the value 55. To set a later skill, the ones before it need values too,
    // and there should be no more values than skill types.
    for (std::size_t i = 0; i < skills.size(); ++i) {
        auto skill = std::make_shared<::Message::Services::Player::Skill>();
        skill->SkillType = static_cast<::Enum::Services::Player::SkillType>(i);
        skill->Value = skills[i];
        snapshot->Skills->push_back(std::move(skill));
    }
    // Stored as given and not worked out from the skills: skills {40, 60} with an average of 10
    // record 10.
    snapshot->AverageSkill = averageSkill;
    // The range exists even with the default arguments, then running from 0 to 0. Min and Max are
    // neither swapped nor clamped, so the caller gives them in order.
    snapshot->PotentialSkill = std::make_shared<::Message::Shared::RangeFloat>();
    snapshot->PotentialSkill->Min = potentialMin;
    snapshot->PotentialSkill->Max = potentialMax;
    return snapshot;
}

std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse> Bid(
    std::optional<std::string> id, std::optional<std::string> auction,
    std::optional<std::string> userId, std::uint32_t bidIndex, std::uint32_t amount,
    platform::time::DateTime time) {
    auto bid = std::make_shared<::Message::Services::Club::PlayerTransferBidResponse>();
    bid->Identifier = std::move(id);
    // A bid's Owner is the auction it was placed on; the bidding team goes into UserId.
    bid->Owner = std::move(auction);
    bid->UserId = std::move(userId);
    // The index comes from the caller and is not derived from the bid's place in an auction's
    // history.
    bid->BidIndex = bidIndex;
    bid->BidAmount = amount;
    bid->Time = time;
    return bid;
}

std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse> Auction(
    std::optional<std::string> id,
    std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> player,
    std::uint32_t startingPrice,
    std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse>> bids) {
    auto auction = std::make_shared<::Message::Services::Club::PlayerTransferAuctionResponse>();
    auction->Identifier = std::move(id);
    // The snapshot is shared, not copied, so a later change through the test's own pointer shows
    // in the auction too.
    auction->Player = std::move(player);
    auction->StartingPrice = startingPrice;
    // Bids keep the caller's order and are not sorted by index, amount or time. For a bid of 100
    // that was topped by 120, pass the 120 bid first. Without bids the history is an empty list,
    // not a null one.
    auction->BidHistory = std::make_shared<
        std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse>>>(
        std::move(bids));
    return auction;
}

// Flags and values are set independently, so a test can build mixed cases that the shorter
// overload can't, such as a name that is present while its flag is off.
std::shared_ptr<::Message::Services::Team::TeamAlias> Alias(std::optional<std::string> teamId,
                                                            bool teamNameAlias,
                                                            std::optional<std::string> teamName,
                                                            bool nationalityAlias,
                                                            Nationality nationality) {
    auto alias = std::make_shared<::Message::Services::Team::TeamAlias>();
    alias->TeamId = std::move(teamId);
    alias->TeamNameAlias = teamNameAlias;
    alias->TeamName = std::move(teamName);
    alias->NationalityAlias = nationalityAlias;
    alias->Nationality = nationality;
    return alias;
}

std::shared_ptr<::Message::Services::Team::TeamAlias> Alias(
    std::optional<std::string> teamId, std::optional<std::string> teamName,
    std::optional<Nationality> nationality) {
    // Taken before teamName is moved, so the flag does not hang on the order in which the call's
    // arguments are evaluated. A name that is present but empty still sets it.
    const bool name = teamName.has_value();
    // The field needs some nationality even when none is given, so ENGLAND fills it with the flag
    // off. Passing ENGLAND explicitly stores the same value with the flag on, so only the flag
    // tells the two apart.
    return Alias(std::move(teamId), name, std::move(teamName), nationality.has_value(),
                 nationality.value_or(Nationality::ENGLAND));
}

std::shared_ptr<::Message::Services::Club::ClubResponse> Club(std::optional<std::string> id,
                                                              FacilityLevels levels,
                                                              platform::time::DateTime timestamp) {
    namespace C = ::Message::Services::Club;
    auto club = std::make_shared<C::ClubResponse>();
    club->Identifier = std::move(id);
    club->Timestamp = timestamp;
    // All five facilities are created whatever their levels, so code can follow each pointer. Only
    // the level is written to each; setting just training to 3 in FacilityLevels leaves the other
    // four at 1.
    club->ArenaFacility = std::make_shared<C::ArenaFacilityData>();
    club->ArenaFacility->FacilityLevel = levels.arena;
    club->TrainingFacility = std::make_shared<C::TrainingFacilityData>();
    club->TrainingFacility->FacilityLevel = levels.training;
    club->AcademyFacility = std::make_shared<C::AcademyFacilityData>();
    club->AcademyFacility->FacilityLevel = levels.academy;
    club->BoardroomFacility = std::make_shared<C::BoardroomFacilityData>();
    club->BoardroomFacility->FacilityLevel = levels.boardroom;
    club->TransferFacility = std::make_shared<C::TransferFacilityData>();
    club->TransferFacility->FacilityLevel = levels.transfer;
    return club;
}

std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> TrainedPlayers(
    const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> trained;
    // Repeated ids are kept: {"p1", "p1"} gives two separate records with the same Identifier. No
    // ids give an empty vector.
    for (const std::string& id : ids) {
        auto player = std::make_shared<::Message::Services::Player::PlayerDevelopResponse>();
        player->Identifier = id;
        trained.push_back(std::move(player));
    }
    return trained;
}

std::shared_ptr<::Message::Services::Club::TrainingSessionSnapshot> TrainingSession(
    ::Enum::Services::InventoryItem::TrainingCardTargetType target,
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> trained,
    platform::time::DateTime timestamp) {
    auto session = std::make_shared<::Message::Services::Club::TrainingSessionSnapshot>();
    session->Timestamp = timestamp;
    session->TargetType = target;
    // The vector moves into the session, but its elements are shared pointers: if a test passes
    // copies of one vector to two sessions, both refer to the same player records. With no trained
    // players the session holds an empty list.
    session->TrainedPlayers = std::make_shared<
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>>(
        std::move(trained));
    return session;
}

void StartUpgrade(::Message::Services::Club::FacilityDataBase& facility,
                  platform::time::DateTime start, platform::time::DateTime end,
                  std::int32_t subUpgradeIndex) {
    // The flag is stored and not derived from the times, so it stays true for an upgrade whose end
    // has passed until something clears it. The facility level and the finished sub-upgrades are
    // left as they were.
    facility.ActiveUpgrade = true;
    facility.ActiveSubUpgradeIndex = subUpgradeIndex;
    facility.ActiveUpgradeStart = start;
    facility.ActiveUpgradeEnd = end;
}

void FinishSubUpgrades(::Message::Services::Club::FacilityDataBase& facility,
                       std::vector<std::int32_t> indices) {
    // Replaces the list and does not add to it: a call with {0} followed by one with {1} leaves
    // only 1 finished, so pass {0, 1} for both. An active upgrade is not ended by this.
    facility.FinishedSubUpgradeIndices =
        std::make_shared<std::vector<std::int32_t>>(std::move(indices));
}

}  // namespace test_kit::player_data
