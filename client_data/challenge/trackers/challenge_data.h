#pragma once
// ChallengeData: the tracker entry of every cup and blitz, fetched from the
// challenge match-maker. How long a stored tracker holds follows its state:
// until its next planned time, a cup in progress until its round ends (and
// every 10 seconds while the user is an entrant), a finished one for good.
//
// Each new tracker keeps the blitz board in step with the blitz's
// leaderboard id, refreshes the user's inventory in the background when the
// user has just won a cup round, and takes a cup in progress that does not
// list the user out of the challenge map.
//
// The cup's bracket: the lobby before the first round, then the matchups of
// each round (a decided one with the goals of its match report) and the
// countdown to the user's next match or the next round. A bracket holds
// three rounds: more, a cup missing from the challenge document or one
// without rewards fail the call.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/challenge/trackers/challenge_data_base.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/messages/challenge_match_maker/cup_records.h"

namespace client_data::challenge::trackers {

class ChallengeData final : public ChallengeDataBase {
public:
    using ConfigTriple = common::swizzle::Swizzle<::Config::ChallengeExtensions::ChallengeDocument,
                                                  ::Config::ChallengeExtensions::MatchDocument,
                                                  ::Config::ChallengeExtensions::SimulatorSharedDocument>;
    using CupMatch = ::Message::Services::ChallengeMatchMaker::CupMatch;

    ChallengeData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> trackerId);

    // Whether the user's latest cup match was decided between the two
    // trackers; `won` when the user won it. `roundIndex` is that match's round.
    static bool FinishedCup(const std::optional<std::string>& userId, const ResponsePtr& oldTracker,
                            const ResponsePtr& newTracker, std::int32_t& roundIndex, bool& won);
    // The user's match in the last round the user plays in; none (round 0)
    // without one.
    static std::shared_ptr<CupMatch> GetMyLatestMatch(const std::optional<std::string>& userId,
                                                      const ResponsePtr& tracker, std::int32_t& roundIndex);
    // The end of the running cup round, else of the activation window in
    // progress (or the next one); false when there is none.
    static bool TryGetEndTime(const ConfigTriple& config, const ChallengeTrackerResponse& tracker, DateTime& endTime);

    Task<StatusAnd<records::ChallengeInfoDataContainer>> GetChallengeInfoDataContainerAsync(
        InfoConfigs config) override;
    Task<StatusAnd<records::ChallengeBracketDataContainer>> GetChallengeBracket(ChallengeRecord config) override;
    // The blitz's rewards; cups are not looked up.
    std::shared_ptr<const ::Config::ChallengeRewards> GetChallengeRewards(
        const ChallengeRecord& config, const std::optional<std::string>& challengeId) const override;
    // NotFound (704) when the tracker has no end.
    Task<StatusAnd<DateTime>> GetEndTime(ChallengeRecord config) override;
    // SUCCESS at once: the services hand out cup and blitz rewards.
    Task<RequestStatus> HasGivenRewards(ChallengeRecord config) override;

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

private:
    std::shared_ptr<ChallengeData> ChallengeSelf();

    static Task<ConditionData> Condition(std::shared_ptr<ChallengeData> self, ResponsePtr response);
    static Task<StatusAnd<DateTime>> EndTime(std::shared_ptr<ChallengeData> self, ChallengeRecord config);
    static Task<StatusAnd<records::ChallengeBracketDataContainer>> Bracket(std::shared_ptr<ChallengeData> self,
                                                                         ChallengeRecord config);
    static Task<StatusAnd<records::ChallengeInfoDataContainer>> Info(std::shared_ptr<ChallengeData> self,
                                                                     InfoConfigs config);
    void KeepBlitzBoard(const ChallengeTrackerResponse& tracker);
};

}  // namespace client_data::challenge::trackers
