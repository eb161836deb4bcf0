/*
 * Holds the process-wide state of the challenge trackers: the map of entries, the signed-in user's
 * list, and an optional replacement for the function that makes the entries. The list and the
 * replacement share one mutex, held just long enough to copy or swap them. The map asks
 * DataCreator for each entry it makes, so a replacement takes effect for entries made after it is
 * set, and entries already in the map stay as they are.
 */
#include "client_data/challenge/trackers/challenge_manager.h"

#include <mutex>
#include <utility>

#include "client_data/challenge/trackers/challenge_data.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "network/cache/entry/cache_entry.h"

namespace client_data::challenge::trackers {

namespace {

struct Mine {
    std::mutex lock;  // a leaf: held only to copy the handles
    std::shared_ptr<OwnedChallengeData> challenges;
    ChallengeManager::Creator creator;
};

Mine& MineHolder() {
    // Never destroyed: request bodies may read it while the process ends.
    static Mine* const mine = new Mine();
    return *mine;
}

}  // namespace

// Several threads may make the first call together: a local static is initialised once, so all of
// them get the same map.
const std::shared_ptr<ChallengeManager::ChallengeMap>& ChallengeManager::Challenges() {
    // Never destroyed: entries and the user's list refer to the map for the life of the process.
    static const auto* const challenges = new std::shared_ptr<ChallengeMap>(std::make_shared<ChallengeMap>(
        [](const std::optional<std::string>& trackerId) { return DataCreator(trackerId); }));
    return *challenges;
}

std::shared_ptr<OwnedChallengeData> ChallengeManager::MyChallenges() {
    Mine& mine = MineHolder();
    std::lock_guard guard(mine.lock);
    return mine.challenges;
}

void ChallengeManager::SetMyChallenges(std::shared_ptr<OwnedChallengeData> challenges) {
    Mine& mine = MineHolder();
    {
        std::lock_guard guard(mine.lock);
        std::swap(mine.challenges, challenges);
    }
    // The previous list is released outside the lock.
}

platform::async::Task<std::pair<ChallengeDataBase::RequestStatus, std::shared_ptr<ChallengeDataBase>>>
ChallengeManager::GetCurrentSocialChallengeAsync(const ChallengeDataBase::ChallengeRecord& config) {
    const std::shared_ptr<OwnedChallengeData> mine = MyChallenges();
    if (!mine) {
        return platform::async::Task<OwnedChallengeData::Found>::FromResult(
            {ChallengeDataBase::RequestStatus::FAIL, nullptr});
    }
    // A missing section or identifier becomes an empty string, and the search is still left to the
    // user's list. The config must hold a document.
    const auto& section = config.Value1()->SocialLeagueChallenge;
    return mine->GetFirstChallenge(section ? section->Identifier.value_or(std::string()) : std::string());
}

std::shared_ptr<ChallengeDataBase> ChallengeManager::DataCreator(const std::optional<std::string>& trackerId) {
    // The function is copied under the lock and called outside it, since a creator that used this
    // class again would otherwise wait for the mutex its own thread holds.
    Creator creator;
    {
        Mine& mine = MineHolder();
        std::lock_guard guard(mine.lock);
        creator = mine.creator;
    }
    if (creator) return creator(trackerId);
    return network::cache::entry::MakeEntry<ChallengeData>(trackerId);
}

void ChallengeManager::SetDataCreator(Creator creator) {
    Mine& mine = MineHolder();
    {
        std::lock_guard guard(mine.lock);
        // The swap leaves the old function in the parameter, which is destroyed after the lock is
        // released.
        std::swap(mine.creator, creator);
    }
}

}  // namespace client_data::challenge::trackers

// Stands outside the namespace, hence the fully qualified names. The header carries the matching
// extern declaration.
KLD_CACHE_ID_MAP(, ::client_data::challenge::trackers::ChallengeDataBase, ::client_data::challenge::trackers::ChallengeTrackerResponse);
