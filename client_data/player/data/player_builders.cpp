// The members of PlayerData that turn the cached record into the records the
// screens see. Each awaits one read after another and changes no cache.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "client_data/player/data/player_data.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"

namespace client_data::player::data {

namespace {

// T is normally deduced from the value. A caller passing nullptr has to name T, as Skills does
// with With<SkillMap>, because deduction would give std::nullptr_t.
template <class T>
std::pair<RequestStatus, T> With(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(std::move(status), std::move(value));
}

}  // namespace

// The coroutines behind the public builders. They are static and take their arguments by value, so
// the coroutine frame owns a reference to the PlayerData and to the configs across each
// suspension; a caller may let go of the entry while a read is still running. Taking `self` or a
// config by reference here would leave it dangling after the first co_await.
struct PlayerData::BuilderBodies {
    using Result = PlayerData::Result;
    using Loan = transfer::loans::PlayerLoanDataContainer;

    // The record of a read that brought a response; the caller has checked it.
    static Task<PlayerDataContainer> Record(std::shared_ptr<PlayerData> self, ContainerConfigs config,
                                            std::shared_ptr<PlayerResponse> response) {
        // Without a reservation the flag stays false and nothing is awaited.
        bool hasScoutReservation = false;
        if (const std::shared_ptr<IScoutReservation> reservation = self->ScoutReservation()) {
            Task<RequestStatus> checking = reservation->HasResponseAsync();
            const RequestStatus checked = co_await checking;
            // Just the outcome of the check is kept. A failed check means no reservation in the
            // record and does not change the status the caller gets.
            hasScoutReservation = checked.IsSuccess();
        }
        Loan loan;
        const auto& contract = response->Contract;
        // An absent contract, an absent loan id and an empty loan id are treated alike: no loan
        // read is made and the record gets the default loan.
        if (contract && contract->TransferLoan && !contract->TransferLoan->empty()) {
            Task<std::pair<RequestStatus, Loan>> loading =
                transfer::loans::PlayerLoans()->GetOrCreate(*contract->TransferLoan)->GetPlayerLoanDataContainerAsync();
            // A failed loan read leaves the loan empty.
            loan = (co_await loading).second;
        }
        // Runs after both awaits, so the energy regenerates up to the moment the record is built
        // and not just to the moment the response arrived.
        co_return CreatePlayerDataContainer(config, response, self->LastEnergyUpdate(), hasScoutReservation,
                                            std::move(loan));
    }

    static Read<PlayerDataContainer> Player(std::shared_ptr<PlayerData> self, ContainerConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        // A successful status without a response also ends here, so a caller can receive success
        // together with an empty record.
        if (status.IsFail() || !response) co_return With(status, PlayerDataContainer());
        Task<PlayerDataContainer> building = Record(self, config, response);
        PlayerDataContainer player = co_await building;
        co_return With(status, std::move(player));
    }

    static Read<PlayerAndSkillsDataContainer> PlayerAndSkills(std::shared_ptr<PlayerData> self, ContainerConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail() || !response) co_return With(status, PlayerAndSkillsDataContainer());
        Task<PlayerDataContainer> building = Record(self, config, response);
        PlayerDataContainer player = co_await building;
        // Uses the same response object as the player record above, so both halves describe one
        // state even if the cache takes a newer response during the awaits. The first two parts of
        // the container configs are what the skills need.
        SkillMap skills = GetSkills(SkillConfigs(config.Value1(), config.Value2()), *response);
        co_return With(status, PlayerAndSkillsDataContainer(std::move(player), std::move(skills)));
    }

    static Read<SkillMap> Skills(std::shared_ptr<PlayerData> self, SkillConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        // Tests the response alone: if a failed status still came with a response, its skills are
        // returned beside that status. Without a response the map is null, which differs from the
        // empty map of a player without skills.
        if (!response) co_return With<SkillMap>(status, nullptr);
        co_return With(status, GetSkills(config, *response));
    }

    static Read<PlayerAnalysisDataContainer> Analysis(std::shared_ptr<PlayerData> self, PlayerConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail() || !response) co_return With(status, PlayerAnalysisDataContainer());
        // The config is looked at after the read has succeeded, so a failed read returns its
        // status and does not throw, even with a null config.
        const auto document = ::Config::PlayerConfigExtensions::PlayerConfig(config);
        if (!document) throw platform::errors::MakeArgumentNullError("config");
        if (!document->Skills) throw platform::errors::InvalidOperationError("PlayerConfig has no Skills section");

        // CurrentAnalysisStep fills both of these by reference, and the duration below needs both,
        // so the call has to come first.
        std::int32_t knownSkillsProgress = 0;
        std::shared_ptr<::Config::AnalysisStep> step;
        const std::int32_t stepIndex = ::Config::PlayerExtensions::CurrentAnalysisStep(
            document->Skills->Analysis, response->Skills, response->SpecialAbilities, knownSkillsProgress, step);
        // Stays null when the player has no Analysis or no running Progress; the state and the
        // container both receive it that way.
        const std::shared_ptr<const AnalysisProgressData> progress = response->Analysis ? response->Analysis->Progress : nullptr;
        const AnalysisState state = GetAnalysisStates(config, stepIndex, progress).first;
        // A next duration exists just for a player who has not started or is still in progress.
        // Other states get MinValue, and AnalysisDurationMinutes is then not called. In the tests,
        // a player with ten known skills gets 60 minutes while not started or running, and
        // MinValue once the analysis is claimable.
        const bool pending = state == AnalysisState::NOT_STARTED || state == AnalysisState::IN_PROGRESS;
        const TimeSpan next = pending ? TimeSpan::FromMinutes(::Config::PlayerExtensions::AnalysisDurationMinutes(
                                            step, knownSkillsProgress))
                                      : TimeSpan::MinValue();
        // A missing Analysis or Special part counts as not free.
        const bool free = response->Analysis && response->Analysis->Special && response->Analysis->Special->FreeAnalysis;
        // An absent identifier becomes an empty string. For the special abilities the presence of
        // the list is what counts, so an empty list is passed as true and a null one as false.
        co_return With(status, PlayerAnalysisDataContainer(
                                   config, response->Identifier.value_or(std::string()), stepIndex, next,
                                   response->SpecialAbilities != nullptr, progress, free,
                                   ::Message::Services::Player::PlayerResponseExtensions::PotentialRoleAverageSkillRange(
                                       response, document)));
    }

    static Read<PlayerDevelopmentDataContainer> MatchDevelopment(std::shared_ptr<PlayerData> self, PlayerConfigs config,
                                                                 std::shared_ptr<const ProcessedMatchReportPlayer> snapshot) {
        // Checked before the read, so a null snapshot throws whatever state the player is in. The
        // name in the error is the public method's parameter, not this one's.
        if (!snapshot) throw platform::errors::MakeArgumentNullError("developmentSnapshot");
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail() || !response) co_return With(status, PlayerDevelopmentDataContainer());
        co_return With(status, PlayerDevelopmentDataContainer(config, response, *snapshot));
    }

    static Read<PlayerDevelopmentDataContainer> TrainingDevelopment(
        std::shared_ptr<PlayerData> self, PlayerConfigs config, std::shared_ptr<const PlayerDevelopResponse> develop,
        std::shared_ptr<const TrainingSessionSnapshot> session) {
        // Both arguments are checked before any read starts; they are dereferenced after the
        // await, when the by-value pointers still hold them.
        if (!develop) throw platform::errors::MakeArgumentNullError("develop");
        if (!session) throw platform::errors::MakeArgumentNullError("trainingSession");
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail() || !response) co_return With(status, PlayerDevelopmentDataContainer());
        // The skills and changes come from the training answer and its session. The cached
        // response supplies just the academy flag, yet a failed read still yields an empty record.
        co_return With(status, PlayerDevelopmentDataContainer(config, *develop, *session, response->IsAcademyPlayer()));
    }
};

auto PlayerData::GetPlayerDataContainerAsync(ContainerConfigs config) -> Read<PlayerDataContainer> {
    return BuilderBodies::Player(Self(), std::move(config));
}

auto PlayerData::GetPlayerAndSkillsDataContainerAsync(ContainerConfigs config) -> Read<PlayerAndSkillsDataContainer> {
    return BuilderBodies::PlayerAndSkills(Self(), std::move(config));
}

// Needs no PlayerData object, so a caller may supply its own starting moment for the regeneration.
// With energy 0.5 and a regeneration of 0.4 a day, a moment 18 hours back adds 0.3 and the record
// shows 80.
PlayerDataContainer PlayerData::CreatePlayerDataContainer(const ContainerConfigs& config,
                                                          std::shared_ptr<const PlayerResponse> response,
                                                          DateTime lastEnergyEdit, bool hasScoutReservation,
                                                          transfer::loans::PlayerLoanDataContainer playerLoanDataContainer) {
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    // Has to stay ahead of the return, which moves `response` away; reading Energy afterwards
    // would dereference a null pointer.
    const float energy = CalculateEnergyBasedOnRegen(config, static_cast<float>(response->Energy), lastEnergyEdit);
    return PlayerDataContainer(config, std::move(response), energy, hasScoutReservation, std::move(playerLoanDataContainer));
}

auto PlayerData::GetSkills(SkillConfigs config) -> Read<SkillMap> { return BuilderBodies::Skills(Self(), std::move(config)); }

// The synchronous form works on a response already at hand and does not return null: a response
// without skills gives an empty map.
auto PlayerData::GetSkills(const SkillConfigs& config, const PlayerResponse& response) -> SkillMap {
    std::vector<network::rules::PlayerUtils::BonusSkillAbility> bonusAbilities;
    // The player document is needed just to resolve abilities, so a null document throws here only
    // for a player who has SpecialAbilities.
    if (response.SpecialAbilities) {
        const containers::PlayerDocument& document = config.Value2();
        if (!document) throw platform::errors::MakeArgumentNullError("config");
        bonusAbilities = network::rules::PlayerUtils::GetBonusSkillAbilities(response.SpecialAbilities, *document);
    }
    auto skills = std::make_shared<std::map<containers::SkillType, containers::SkillDataContainer>>();
    if (response.Skills) {
        for (const auto& skill : *response.Skills) {
            if (!skill) continue;
            // A later skill of one type replaces the earlier.
            skills->insert_or_assign(skill->SkillType, containers::SkillDataContainer(config, *skill, bonusAbilities));
        }
    }
    return skills;
}

auto PlayerData::GetPlayerAnalysisDataContainerAsync(PlayerConfigs config) -> Read<PlayerAnalysisDataContainer> {
    return BuilderBodies::Analysis(Self(), std::move(config));
}

auto PlayerData::GetPlayerDevelopmentDataContainerAsync(PlayerConfigs config,
                                                        std::shared_ptr<const ProcessedMatchReportPlayer> developmentSnapshot)
    -> Read<PlayerDevelopmentDataContainer> {
    return BuilderBodies::MatchDevelopment(Self(), std::move(config), std::move(developmentSnapshot));
}

auto PlayerData::GetPlayerDevelopmentDataContainerAsync(PlayerConfigs config, std::shared_ptr<const PlayerDevelopResponse> develop,
                                                        std::shared_ptr<const TrainingSessionSnapshot> trainingSession)
    -> Read<PlayerDevelopmentDataContainer> {
    return BuilderBodies::TrainingDevelopment(Self(), std::move(config), std::move(develop), std::move(trainingSession));
}

}  // namespace client_data::player::data
