#pragma once
// The training facility of a local world's account: its level and the
// sessions it performed, the account's training cards, and the training call
// served by the kit in place of the local service's rule (which refuses an
// academy training to a squad without junior players, as the world's is):
// each call stores one session of the call's target in the club's history,
// with the first squad players trained, and answers it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "network/core/enums/inventory_item.h"

namespace test_kit::local_service {

class LocalWorld;

struct TrainingShape {
    std::uint32_t level = 1;
    // Sessions of the current cycle per kind.
    int team = 0;
    int academy = 0;
    int individual = 0;
    // Team sessions of the previous cycle and older ones.
    int previous = 0;
    int older = 0;
    // The account's coins, which paid trainings take.
    std::int64_t coins = 100000;
    // The academy's level (0: locked) and how many of the squad's last
    // players are made academy (junior) players; 0 changes none.
    std::uint32_t academyLevel = 1;
    int academyPlayers = 0;
};

struct OwnedTrainingCard {
    std::string id;
    ::Enum::Services::InventoryItem::TrainingCardType type = ::Enum::Services::InventoryItem::TrainingCardType::BASIC;
    ::Enum::Services::InventoryItem::CardRarity rarity = ::Enum::Services::InventoryItem::CardRarity::COMMON;
};

// Stores the shape and the cards (juniors stay juniors in later shapes) (replacing the account's training cards) and has the client read anew.
void ShapeTraining(LocalWorld& world, const TrainingShape& shape, const std::vector<OwnedTrainingCard>& cards = {});

// Serves what the ranking of the squad for individual training reads: a
// weight for every skill at every position (the samples weigh only each
// position's relevant skills, and the ranking knows no fallback weight; the
// added ones weigh 0, below the relevance threshold raised to 1) and how
// many best and developing players it recommends (none in the samples).
// The client takes it at its next read (ShapeTraining).
void ServeTrainingRecommendations(LocalWorld& world);

class TrainingService {
public:
    // `trainedPlayers` players of the squad develop in each session.
    explicit TrainingService(LocalWorld& world, int trainedPlayers = 1);

    std::size_t Calls() const { return calls_.load(); }
    std::vector<std::string> Bodies() const;
    // The service's answer status from now on (200 performs).
    void Answer(int status) { status_ = status; }

private:
    std::atomic<std::size_t> calls_{0};
    std::atomic<int> status_{200};
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;  // guarded by mutex_
};

}  // namespace test_kit::local_service
