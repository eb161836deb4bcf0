#pragma once
// OnboardingChallengeLeaderboardData: the board of the onboarding challenge,
// which the leaderboard service does not keep. Its fetch asks the challenge
// match-maker for bot teams of the configured skill range together with the
// user's game account and team, simulates the bot rows from the account's
// stored seed (OnboardingBotRows) and inserts the user's own row from the
// account's onboarding statistics, so every fetch gives the same bots. The
// answer has the form of a service top list: this board's id, at most
// TopEntriesCount rows placed from 1, and the count of all rows.
//
// A group that succeeds without the account, or with an account that has no
// onboarding challenge record, ends the fetch with BadResponse (705).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"
#include "client_data/challenge/leaderboards/onboarding_bot_rows.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/team/team_response.h"

namespace client_data::challenge::leaderboards {

class OnboardingChallengeLeaderboardData final : public ChallengeLeaderboardData {
public:
    OnboardingChallengeLeaderboardData(const network::cache::entry::EntryConstruction& c,
                                       std::optional<std::string> userId,
                                       std::optional<std::string> challengeId,
                                       std::optional<std::string> leaderboardId,
                                       TrackerState state);

    const std::optional<std::string>& UserId() const noexcept { return userId_; }

    // The board from what the group answered: the bot rows, then the user's
    // row (when the account's statistics count a played game) before the
    // first row it ranks strictly ahead of, then the cut. Null when the
    // account or its onboarding challenge record is missing.
    static TopListPtr MakeBoard(
        const OnboardingBotRows::ChallengeRecord& config, const OnboardingBotRows::BotTeams& bots,
        const std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse>& account,
        const std::shared_ptr<::Message::Services::Team::TeamResponse>& team,
        std::optional<std::string> leaderboardId);

protected:
    // The requests' contents are not read: the one board answers them.
    GetResponseByRequestData DefaultComm() const override;

private:
    const std::optional<std::string> userId_;
};

}  // namespace client_data::challenge::leaderboards
