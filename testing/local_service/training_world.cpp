/*
 * Sets up an account's training state by writing its stored records directly, and answers the
 * training call with a handler of its own. ShapeTraining rewrites club, squad contracts, coins and
 * cards in one transaction and ends with a fresh read by the client. ServeTrainingRecommendations
 * only changes the served documents, so it goes before a ShapeTraining or another ReadAnew.
 * TrainingService's handler builds its sessions with the same helper as ShapeTraining and adds
 * them to the same club history, which both keep newest first.
 */
#include "testing/local_service/training_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "network/config/player/player_document.h"
#include "network/config/player/skills.h"
#include "network/messages/club/club.h"
#include "network/messages/club/facilities.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_record.h"
#include "network/messages/player/skills.h"
#include "platform/time/date_time.h"
#include "testing/local_service/local_world.h"
#include "testing/player_data/player_config.h"
#include "tools/local_service/world/message_class.h"

namespace test_kit::local_service {
namespace {

using platform::time::DateTime;
using platform::time::TimeSpan;
namespace Club = ::Message::Services::Club;
namespace Items = ::Message::Services::InventoryItem;
namespace Players = ::Message::Services::Player;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using Sessions = std::vector<std::shared_ptr<Club::TrainingSessionSnapshot>>;

// Every session is a BASIC, COMMON one, whatever card the shape or the request names. Without
// `trained` the session gets an empty list, not a null one.
std::shared_ptr<Club::TrainingSessionSnapshot> Session(Target target, DateTime at,
                                                        std::vector<std::shared_ptr<Players::PlayerDevelopResponse>> trained = {}) {
    auto session = std::make_shared<Club::TrainingSessionSnapshot>();
    session->Timestamp = at;
    session->CardType = ::Enum::Services::InventoryItem::TrainingCardType::BASIC;
    session->CardRarity = ::Enum::Services::InventoryItem::CardRarity::COMMON;
    session->TargetType = target;
    session->TrainedPlayers = std::make_shared<std::vector<std::shared_ptr<Players::PlayerDevelopResponse>>>(std::move(trained));
    return session;
}

// Searches the raw request text instead of parsing it, so the key must be in lower case with no
// space after its colon. A body that names neither team target counts as an individual training.
Target TargetOf(const std::string& body) {
    for (const Target target : {Target::TEAM_SENIORS, Target::TEAM_JUNIORS}) {
        if (body.find("\"targettype\":" + std::to_string(static_cast<int>(target))) != std::string::npos) return target;
    }
    return Target::PLAYER;
}

}  // namespace

// A failed assertion returns before the Commit and the ReadAnew, so the client isn't made to read
// a half-built shape.
void ShapeTraining(LocalWorld& world, const TrainingShape& shape, const std::vector<OwnedTrainingCard>& cards) {
    auto changes = world.Service().Store().Begin(world.Account());
    ASSERT_TRUE(changes);
    const DateTime now = DateTime::UtcNow();
    const auto clubRecord = changes->Find(Club::ClubResponse::Desc(), world.Account());
    ASSERT_TRUE(clubRecord);
    auto& club = dynamic_cast<Club::ClubResponse&>(*clubRecord);
    ASSERT_TRUE(club.TrainingFacility);
    club.TrainingFacility->FacilityLevel = shape.level;
    // Replaces the whole history, so sessions of an earlier shape or of performed trainings are
    // gone. With team 2, academy 1 and previous 1 it holds two senior sessions and a junior one
    // from a minute ago, then a senior one from 25 hours ago.
    auto history = std::make_shared<Sessions>();
    // Newest first.
    const std::pair<Target, int> today[] = {
        {Target::TEAM_SENIORS, shape.team}, {Target::TEAM_JUNIORS, shape.academy}, {Target::PLAYER, shape.individual}};
    for (const auto& [target, count] : today) {
        for (int i = 0; i < count; ++i) history->push_back(Session(target, now - TimeSpan::FromMinutes(1)));
    }
    // 25 hours is just over one day back, and the 5 days of the older sessions lie well beyond
    // that; pushing them in this order keeps the list newest first.
    for (int i = 0; i < shape.previous; ++i) history->push_back(Session(Target::TEAM_SENIORS, now - TimeSpan::FromHours(25)));
    for (int i = 0; i < shape.older; ++i) history->push_back(Session(Target::TEAM_SENIORS, now - TimeSpan::FromDays(5)));
    club.TrainingFacility->TrainingHistory = history;
    ASSERT_TRUE(club.AcademyFacility);
    club.AcademyFacility->FacilityLevel = shape.academyLevel;
    changes->Put(club);

    auto squad = changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account());
    // Keeps the index below from wrapping: it counts back from the end, so 2 academy players in a
    // squad of 20 take indexes 19 and 18.
    ASSERT_LE(shape.academyPlayers, static_cast<int>(squad.size()));
    for (int i = 0; i < shape.academyPlayers; ++i) {
        auto player = dynamic_cast<const Players::PlayerResponse&>(*squad[squad.size() - 1 - static_cast<std::size_t>(i)]);
        ASSERT_TRUE(player.Contract);
        // Copying the player copies only the pointer to his contract. The contract is cloned so
        // that the change doesn't reach the record the copy was made from.
        auto contract = std::make_shared<Players::PlayerContract>(*player.Contract);
        contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
        player.Contract = contract;
        changes->Put(player);
    }

    const auto accountRecord = changes->Find(::Message::Services::GameAccount::GameAccountResponse::Desc(), world.Account());
    ASSERT_TRUE(accountRecord);
    auto& account = dynamic_cast<::Message::Services::GameAccount::GameAccountResponse&>(*accountRecord);
    account.Coins = shape.coins;
    changes->Put(account);

    // Only training cards go; the account's other cards stay. This runs before the new cards are
    // put, as it would otherwise remove those too, and an id used by an earlier shape can be used
    // again.
    for (const auto& record : changes->OwnedBy(Items::CardResponse::Desc(), world.Account())) {
        const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
        if (card.CardType == ::Enum::Services::InventoryItem::CardType::TRAINING) {
            changes->Remove(Items::CardResponse::Desc(), *card.Identifier);
        }
    }
    for (const OwnedTrainingCard& owned : cards) {
        Items::CardResponse card;
        card.Identifier = owned.id;
        card.Owner = world.Account();
        card.CardType = ::Enum::Services::InventoryItem::CardType::TRAINING;
        card.Rarity = owned.rarity;
        card.Training = std::make_shared<Items::TrainingCard>();
        card.Training->TrainingCardType = owned.type;
        changes->Put(card);
    }
    changes->Commit(now);
    // The transaction is let go before the client reads anew, because the service answers those
    // requests from the same store.
    changes.reset();
    world.ReadAnew();
}

// Works by text replacement on the samples' documents, after checking through the parsed
// configuration that they have the shape it relies on.
void ServeTrainingRecommendations(LocalWorld& world) {
    const auto& document = world.SampleDocument("PlayerConfig");
    const auto* response = dynamic_cast<const ::Config::PlayerConfigResponse*>(document.content.get());
    ASSERT_TRUE(response);
    const auto config = ::Config::PlayerConfig::FromResponse(*response);
    ASSERT_TRUE(config && config->Skills && config->Skills->SkillWeights);
    // Entries put first win: a position's first entry is the one read.
    std::string weighted;
    // Rebuilds each position's entry with its own weights first and then a 0 for each skill it
    // doesn't list. A position that weighs two skills thus keeps those two values and gains an
    // entry for every other skill type.
    for (const auto& entry : *config->Skills->SkillWeights) {
        ASSERT_TRUE(entry && entry->Weights);
        std::string weights;
        const auto add = [&weights](::Enum::Services::Player::SkillType skill, std::int64_t weight) {
            weights += (weights.empty() ? "" : ",") + std::string("{\"skill\":") + std::to_string(static_cast<int>(skill)) +
                       ",\"weight\":" + std::to_string(weight) + "}";
        };
        for (const auto& weight : *entry->Weights) add(weight->Skill, weight->Weight);
        for (const auto skill : ::Enum::Services::Player::SkillTypeExtensions::Values) {
            const bool listed = std::any_of(entry->Weights->begin(), entry->Weights->end(),
                                            [skill](const auto& weight) { return weight->Skill == skill; });
            if (!listed) add(skill, 0);
        }
        // Each entry ends in a comma because the samples' own first entry follows it directly.
        weighted += "{\"position\":" + std::to_string(static_cast<int>(entry->Position)) + ",\"weights\":[" + weights + "]},";
    }
    // The samples' threshold is 0, which the document leaves out.
    ASSERT_EQ(config->Skills->RelevantSkillWeightThreshold, 0u);
    world.ServeDocument("PlayerConfig", "\"skillweights\":[",
                        "\"relevantskillweightthreshold\":1,\"skillweights\":[" + weighted);
    // The replaced text is an empty training object, so the samples' client document must hold
    // exactly that.
    world.ServeDocument("ClientConfig", "\"training\":{}",
                        "\"training\":{\"individualskillrecommendthreshold\":5,\"individualrecommendbestplayeramount\":2,"
                        "\"individualrecommenddevelopingplayeramount\":2}");
}

// The handler keeps `this` and a reference to the world, so both must outlive the last training
// call the service receives. It neither takes coins nor removes a card: the club is the only
// record it puts back.
TrainingService::TrainingService(LocalWorld& world, int trainedPlayers) {
    world.Service().Replace("POST", "/api/club/performtraining", [this, &world, trainedPlayers](
                                                                     const tools::local_service::Request& request) {
        // Counted and recorded before the status is looked at, so refused calls show in Calls and
        // Bodies as well.
        ++calls_;
        {
            const std::lock_guard lock(mutex_);
            bodies_.push_back(request.body);
        }
        // Any status but 200 is answered with an empty body and leaves the store unchanged.
        if (status_.load() != 200) return tools::local_service::Answer{.status = status_.load(), .headers = {}, .body = {}};
        const DateTime now = DateTime::UtcNow();
        auto changes = world.Service().Store().Begin(world.Account());
        std::vector<std::shared_ptr<Players::PlayerDevelopResponse>> trained;
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            // Takes players in the order the store lists them; a squad smaller than
            // `trainedPlayers` trains whole, and 0 trains nobody.
            if (static_cast<int>(trained.size()) == trainedPlayers) break;
            const auto& player = dynamic_cast<const Players::PlayerResponse&>(*record);
            auto develop = std::make_shared<Players::PlayerDevelopResponse>();
            develop->Identifier = player.Identifier;
            develop->Skills = player.Skills;
            develop->MainPlayingPosition = player.MainPlayingPosition;
            // The gain is only reported: `Skills` carries the player's present values and his
            // stored record isn't written, so repeated trainings don't make him stronger.
            develop->SkillChanges = test_kit::player_data::SkillChanges({{::Enum::Services::Player::SkillType::FINISHING, 1.0}});
            trained.push_back(std::move(develop));
        }
        const auto session = Session(TargetOf(request.body), now, std::move(trained));
        const auto clubRecord = changes->Find(Club::ClubResponse::Desc(), world.Account());
        auto& club = dynamic_cast<Club::ClubResponse&>(*clubRecord);
        // A club that has never trained may have no history list, and the insert below needs one.
        if (!club.TrainingFacility->TrainingHistory) club.TrainingFacility->TrainingHistory = std::make_shared<Sessions>();
        club.TrainingFacility->TrainingHistory->insert(club.TrainingFacility->TrainingHistory->begin(), session);
        changes->Put(club);
        // Committed before the answer is built, so a client that reads the club after the answer
        // finds the session there.
        changes->Commit(now);
        auto answer = std::make_shared<Club::TrainResponse>();
        answer->Identifier = world.Account();
        answer->Timestamp = now;
        // The answer carries the very session that was stored, so its time and trained players
        // match the history.
        answer->TrainingSessions = std::make_shared<Sessions>(1, session);
        const tools::local_service::world::RecordPtr records[] = {answer};
        return tools::local_service::Answer{
            .status = 200, .headers = {}, .body = tools::local_service::world::WriteEnvelopeOf<Club::TrainResponse>(records)};
    });
}

// Returns a copy made under the lock, so a test can go through it while further calls are
// recorded.
std::vector<std::string> TrainingService::Bodies() const {
    const std::lock_guard lock(mutex_);
    return bodies_;
}

}  // namespace test_kit::local_service
