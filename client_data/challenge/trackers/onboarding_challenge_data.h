#pragma once
// OnboardingChallengeData: the onboarding challenge as a tracker entry. The
// challenge match-maker never sees it: its timetable and results live in
// the user's game account, its board is simulated from bot teams. Its id is
// the configured "identifier", which also serves as challenge and
// leaderboard id.
//
// The fetch sends nothing: it builds a BLITZ tracker from the account's
// onboarding record and the challenge document, JOINABLE until the end of
// the challenge's duration on the server clock, FINISHED from then on. Each
// new tracker brings a new onboarding board that reads this entry's
// expiration time and rewards.
//
// Claiming the reward and starting the clock store the game account the
// service answers in the user's entry, unless a logout has cleared the
// caches since the call started; the caller gets the call's status either way.
//
// User is set by the constructor; a later change happens under the cache
// lock, and readers copy it out.

#include <memory>
#include <optional>
#include <string>

#include "client_data/challenge/trackers/challenge_data_base.h"
#include "client_data/user/data/user_data.h"
#include "network/config/challenge/challenge_document.h"
#include "network/messages/game_account/onboarding_data.h"

namespace client_data::challenge::trackers {

class OnboardingChallengeData final : public ChallengeDataBase {
public:
    using UserPtr = std::shared_ptr<user::UserData>;
    using AccountRecord = ::Message::Services::GameAccount::OnboardingChallengeData;

    OnboardingChallengeData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id,
                            UserPtr user);

    UserPtr User() const;
    void SetUser(UserPtr user);

    // ---- the timetable, on the server clock ----

    // "starttime" once the challenge has one; before the first match, now
    // (so the full duration stays ahead); else "lastmatchreporttime".
    static DateTime GetChallengeStartTimeServer(const AccountRecord& account);
    static DateTime GetChallengeEndTimeServer(const ::Config::OnboardingChallenge& config, DateTime start);
    static DateTime GetHistoryEndTimeServer(const ::Config::OnboardingChallenge& config, DateTime start);

    Task<StatusAnd<records::ChallengeInfoDataContainer>> GetChallengeInfoDataContainerAsync(
        InfoConfigs config) override;
    // HttpBadRequest (400): this challenge has no bracket.
    Task<StatusAnd<records::ChallengeBracketDataContainer>> GetChallengeBracket(ChallengeRecord config) override;
    // The onboarding challenge's rewards, whatever the id.
    std::shared_ptr<const ::Config::ChallengeRewards> GetChallengeRewards(
        const ChallengeRecord& config, const std::optional<std::string>& challengeId) const override;
    Task<StatusAnd<DateTime>> GetEndTime(ChallengeRecord config) override;
    // Claims the board reward once: NotFound (704) without a user; SUCCESS
    // when claimed before or when the user is not on the board.
    Task<RequestStatus> HasGivenRewards(ChallengeRecord config) override;
    // Starts the challenge's clock on a view of an active challenge without
    // a start time, when the document asks for it.
    Task<RequestStatus> SetupForViewing(ChallengeRecord config) override;

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

private:
    std::shared_ptr<OnboardingChallengeData> OnboardingSelf();

    static Task<StatusAnd<records::ChallengeInfoDataContainer>> Info(std::shared_ptr<OnboardingChallengeData> self,
                                                                     InfoConfigs config);
    static Task<StatusAnd<DateTime>> EndTime(std::shared_ptr<OnboardingChallengeData> self);
    static Task<RequestStatus> ClaimReward(std::shared_ptr<OnboardingChallengeData> self, ChallengeRecord config);
    static Task<RequestStatus> StartClock(std::shared_ptr<OnboardingChallengeData> self, ChallengeRecord config);

    UserPtr user_;  // guarded by the cache lock
};

}  // namespace client_data::challenge::trackers
