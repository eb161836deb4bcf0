// The club-creation requests of RegistrationRequests: the local requests on
// the creation data, the nationalities on offer and the three saves.

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/onboarding/requests/team_creation_data.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/team/data/team_data.h"
#include "client_data/team/data/my_team.h"
#include "common/random/seeded_random_source.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/public.h"
#include "network/config/platform/public_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace client_data::onboarding {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = RegistrationRequests;
using RequestStatus = R::RequestStatus;
using JerseyPattern = ::Enum::Services::Team::JerseyPattern;
using EmblemShape = ::Enum::Services::Team::EmblemShape;
using EmblemSymbol = ::Enum::Services::Team::EmblemSymbol;
using PublicSettings = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PublicConfig>>;

// Answers the requests a client makes while a new club is put together, on one creation data that
// OnboardingManager holds. The local requests take a copy through Current or change the data
// through Store, and put their answer on the CallbackQueue, so a caller hears back at a later
// pump. The nationality list comes from the public document instead and goes through RunRequest.
// The three saves also go through RunRequest, whose coroutine body reads the creation data when it
// runs and sends it to the signed-in user's team. The names below tag each answer with its
// request.
constexpr std::string_view RESET_CREATION = "RequestResetCreationData";
constexpr std::string_view TEAM_NAME = "RequestTeamName";
constexpr std::string_view SET_TEAM_NAME = "RequestSetTeamName";
constexpr std::string_view GET_COLORS = "RequestGetColors";
constexpr std::string_view GET_COLOR = "RequestGetColor";
constexpr std::string_view SET_COLOR = "RequestSetColor";
constexpr std::string_view SELECTABLE_COLORS = "RequestGetSelectableColors";
constexpr std::string_view SET_JERSEY_PATTERN = "RequestSetJerseyPattern";
constexpr std::string_view GET_JERSEY = "RequestGetJersey";
constexpr std::string_view SELECTABLE_JERSEYS = "RequestGetSelectableJerseys";
constexpr std::string_view SET_EMBLEM_SHAPE = "RequestSetEmblemShape";
constexpr std::string_view SET_EMBLEM_SYMBOL = "RequestSetEmblemSymbol";
constexpr std::string_view GET_EMBLEM = "RequestGetEmblem";
constexpr std::string_view SELECTABLE_SHAPES = "RequestGetSelectableEmblemShapes";
constexpr std::string_view SELECTABLE_SYMBOLS = "RequestGetSelectableEmblemSymbols";
constexpr std::string_view GET_NATIONALITY = "RequestGetNationality";
constexpr std::string_view SET_NATIONALITY = "RequestSetNationality";
constexpr std::string_view AVAILABLE_NATIONALITIES = "RequestGetConfigAvailableNationalities";
constexpr std::string_view SAVE_TEAM_NAME = "RequestSaveTeamName";
constexpr std::string_view SAVE_JERSEY_AND_EMBLEM = "RequestSaveJerseyColorsAndEmblem";
constexpr std::string_view SAVE_NATIONALITY = "RequestSaveNationality";

// Returns a copy by value, so callers may move strings out of it without emptying the stored data.
TeamCreationData Current() { return OnboardingManager::TeamCreationData(); }

// A Set request: the change at once, SUCCESS at the next pump.
void Store(const R::StatusCallback& callback, std::string_view name,
           const std::function<void(TeamCreationData&)>& change) {
    // The change has to run before Change returns: the callers' lambdas hold their parameters by
    // reference, and some move out of them. A later Get or save therefore already sees the new
    // value, even before the SUCCESS answer is pumped.
    OnboardingManager::Change(change);
    CallbackQueue::Enqueue(callback, name, RequestStatus::SUCCESS);
}

// Takes shape and symbol as arguments so that the lists of choices can vary one of them while the
// colours stay the stored ones. The tertiary colour has no place in an emblem; it goes to the
// jersey only.
R::Emblem EmblemOf(const TeamCreationData& data, EmblemShape shape, EmblemSymbol symbol) {
    return R::Emblem(shape, symbol, data.PrimaryColor, data.SecondaryColor);
}

// ---- the save bodies; each reads the creation data when it runs ----

Task<> SaveTeamName(R::StatusCallback callback) {
    // With nobody signed in the body ends here, before anything is sent, and the run answers the
    // callback with 800.
    const std::shared_ptr<team::data::TeamData> team = team::data::RequireMyTeam();
    // Stays empty when no name was set; the save is then still sent, without a name.
    std::optional<std::string> name = Current().TeamName;
    // Must be read before the send. Read after the co_await, it would already include a clear made
    // by a logout during the save, and the refetch below would no longer be held back.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto saving = team->SetTeamNameAsync(std::move(name));
    const RequestStatus status = co_await saving;
    // On a refusal such as 409, Check has already given the status to the callback, so the body
    // leaves at once: a second Enqueue would answer twice, and the team did not change, so there
    // is nothing to refetch.
    if (!runner::steps::Check(status, callback, SAVE_TEAM_NAME)) co_return;
    // The refetch would bring the old user's team back after a logout.
    CacheManager::StoreUnlessClearedSince(generation, [&team] { team->RefreshCache(); });
    // Reached also when the refetch was skipped because of a clear: the save itself succeeded, and
    // the caller is told so.
    CallbackQueue::Enqueue(callback, SAVE_TEAM_NAME, status);
}

// Unlike the name save, this one passes each status on as it is, success or refusal, and starts no
// refetch of the team.
Task<> SaveJerseyAndEmblem(R::StatusCallback callback) {
    const std::shared_ptr<team::data::TeamData> team = team::data::RequireMyTeam();
    // One copy for all six values, so the colours, pattern, shape and symbol sent belong to the
    // same state even if a Set request comes in while the save is under way.
    TeamCreationData data = Current();
    auto saving = team->SetJerseyColorsAndEmblemAsync(std::move(data.PrimaryColor), std::move(data.SecondaryColor),
                                                      std::move(data.TertiaryColor), data.JerseyPattern, data.Shape,
                                                      data.Symbol);
    const RequestStatus status = co_await saving;
    CallbackQueue::Enqueue(callback, SAVE_JERSEY_AND_EMBLEM, status);
}

// Same form as the jersey save: the status goes straight to the callback and the team is not
// refetched.
Task<> SaveNationality(R::StatusCallback callback) {
    const std::shared_ptr<team::data::TeamData> team = team::data::RequireMyTeam();
    auto saving = team->SetNationalityAsync(Current().Nation);
    const RequestStatus status = co_await saving;
    CallbackQueue::Enqueue(callback, SAVE_NATIONALITY, status);
}

}  // namespace

// Fixes the seed at its first use and keeps it until the process ends, as a function-local static
// is initialised once. A first call at 07:08:23 UTC gives 23, and a call ten minutes later still
// gives 23. The result lies between 0 and 59.
std::int32_t RegistrationRequests::jerseyOrderSeed() {
    static const std::int32_t seed = platform::time::CurrentClock().UtcNow().Second();
    return seed;
}

// Puts a fresh creation data in place of the current one. The colours return to the default
// combination of this run, not to a newly drawn one.
void RegistrationRequests::RequestResetCreationData(StatusCallback callback) {
    OnboardingManager::Reset();
    CallbackQueue::Enqueue(callback, RESET_CREATION, RequestStatus::SUCCESS);
}

// The name is optional: before any name is set the answer is SUCCESS with an empty optional, so a
// caller has to look at the value and not just at the status.
void RegistrationRequests::RequestTeamName(NameCallback callback) {
    CallbackQueue::Enqueue(callback, TEAM_NAME, RequestStatus::SUCCESS, Current().TeamName);
}

void RegistrationRequests::RequestSetTeamName(std::string teamName, StatusCallback callback) {
    // Capturing by reference and moving is fine here because Store applies the change before this
    // function returns.
    Store(callback, SET_TEAM_NAME, [&teamName](TeamCreationData& data) { data.TeamName = std::move(teamName); });
}

void RegistrationRequests::RequestGetColors(ColorsCallback callback) {
    TeamCreationData data = Current();
    // The order is fixed as primary, secondary, tertiary; callers rely on the index, for example 2
    // for the tertiary colour.
    auto colors = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        std::move(data.PrimaryColor), std::move(data.SecondaryColor), std::move(data.TertiaryColor)});
    CallbackQueue::Enqueue(callback, GET_COLORS, RequestStatus::SUCCESS, std::move(colors));
}

void RegistrationRequests::RequestGetColor(ColorSelectionMode colorSelectionMode, ColorCallback callback) {
    // A mode outside the three slots still answers SUCCESS, with an empty text.
    CallbackQueue::Enqueue(callback, GET_COLOR, RequestStatus::SUCCESS, Current().GetColor(colorSelectionMode));
}

// Accepts a colour only if its text equals a palette entry character for character. "6C4BB2" is
// stored, while "6c4bb2" and "#6C4BB2" are refused with 403.
void RegistrationRequests::RequestSetColor(ColorSelectionMode colorSelectionMode, std::string hexColor,
                                           StatusCallback callback) {
    const auto& palette = TeamCreationData::SelectableColors;
    const bool inPalette = std::find(palette.begin(), palette.end(), hexColor) != palette.end();
    // Validate answers the callback itself when the check fails, so the return both keeps the
    // stored colour and avoids a second answer.
    if (!Validator::Validate(inPalette, callback, RequestStatusCode::HttpForbidden, SET_COLOR)) return;
    // A mode outside the three slots changes no colour, yet the answer is still SUCCESS.
    Store(callback, SET_COLOR, [colorSelectionMode, &hexColor](TeamCreationData& data) {
        data.SetColor(colorSelectionMode, std::move(hexColor));
    });
}

void RegistrationRequests::RequestGetSelectableColors(ColorsCallback callback) {
    const auto& palette = TeamCreationData::SelectableColors;
    // Each call makes its own list in palette order, so a caller may change the list it gets
    // without touching the palette.
    auto colors = std::make_shared<std::vector<std::string>>(palette.begin(), palette.end());
    CallbackQueue::Enqueue(callback, SELECTABLE_COLORS, RequestStatus::SUCCESS, std::move(colors));
}

void RegistrationRequests::RequestSetJerseyPattern(JerseyPattern jerseyPattern, StatusCallback callback) {
    Store(callback, SET_JERSEY_PATTERN, [jerseyPattern](TeamCreationData& data) { data.JerseyPattern = jerseyPattern; });
}

void RegistrationRequests::RequestGetJersey(JerseyCallback callback) {
    TeamCreationData data = Current();
    Jersey jersey(data.JerseyPattern, std::move(data.PrimaryColor), std::move(data.SecondaryColor),
                  std::move(data.TertiaryColor));
    CallbackQueue::Enqueue(callback, GET_JERSEY, RequestStatus::SUCCESS, std::move(jersey));
}

// Offers one jersey per pattern in the current colours, in a shuffled order: each pattern draws a
// key from the seeded source and the jerseys are sorted by key.
void RegistrationRequests::RequestGetSelectableJerseys(JerseysCallback callback) {
    const TeamCreationData data = Current();
    // A new generator of the run's seed on every call: the same order all run.
    common::random::SeededRandomSource source(jerseyOrderSeed());
    std::vector<std::pair<std::int64_t, Jersey>> keyed;
    for (const JerseyPattern pattern : ::Enum::Services::Team::JerseyPatternExtensions::Values) {
        // Skipped before a key is drawn. Drawing one for DEFAULT as well would shift the keys of
        // the patterns after it and so change the order.
        if (pattern == JerseyPattern::DEFAULT) continue;
        const std::int64_t key = source.NextInRange(0, std::numeric_limits<std::int32_t>::max());
        // The colours are copied, not moved, since every jersey in the list needs them.
        keyed.emplace_back(key, Jersey(pattern, data.PrimaryColor, data.SecondaryColor, data.TertiaryColor));
    }
    // Compares keys only, and equal keys keep the enum order. Keys 900, 20, 500, 20 for PATTERN_1
    // to PATTERN_4 give the order 2, 4, 3, 1.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto jerseys = std::make_shared<std::vector<Jersey>>();
    for (auto& entry : keyed) jerseys->push_back(std::move(entry.second));
    CallbackQueue::Enqueue(callback, SELECTABLE_JERSEYS, RequestStatus::SUCCESS, std::move(jerseys));
}

void RegistrationRequests::RequestSetEmblemShape(EmblemShape shape, StatusCallback callback) {
    Store(callback, SET_EMBLEM_SHAPE, [shape](TeamCreationData& data) { data.Shape = shape; });
}

void RegistrationRequests::RequestSetEmblemSymbol(EmblemSymbol symbol, StatusCallback callback) {
    Store(callback, SET_EMBLEM_SYMBOL, [symbol](TeamCreationData& data) { data.Symbol = symbol; });
}

void RegistrationRequests::RequestGetEmblem(EmblemCallback callback) {
    const TeamCreationData data = Current();
    CallbackQueue::Enqueue(callback, GET_EMBLEM, RequestStatus::SUCCESS, EmblemOf(data, data.Shape, data.Symbol));
}

void RegistrationRequests::RequestGetSelectableEmblemShapes(EmblemsCallback callback) {
    const TeamCreationData data = Current();
    auto emblems = std::make_shared<std::vector<Emblem>>();
    for (const EmblemShape shape : ::Enum::Services::Team::EmblemShapeExtensions::Values) {
        // The symbol stays DEFAULT even when one is already chosen, so the entries differ in their
        // shape alone.
        if (shape != EmblemShape::DEFAULT) emblems->push_back(EmblemOf(data, shape, EmblemSymbol::DEFAULT));
    }
    CallbackQueue::Enqueue(callback, SELECTABLE_SHAPES, RequestStatus::SUCCESS, std::move(emblems));
}

void RegistrationRequests::RequestGetSelectableEmblemSymbols(EmblemsCallback callback) {
    const TeamCreationData data = Current();
    auto emblems = std::make_shared<std::vector<Emblem>>();
    for (const EmblemSymbol symbol : ::Enum::Services::Team::EmblemSymbolExtensions::Values) {
        // Here the chosen shape is kept, so a list fetched before a change of shape or colour
        // shows the old one and has to be requested again.
        if (symbol != EmblemSymbol::DEFAULT) emblems->push_back(EmblemOf(data, data.Shape, symbol));
    }
    CallbackQueue::Enqueue(callback, SELECTABLE_SYMBOLS, RequestStatus::SUCCESS, std::move(emblems));
}

void RegistrationRequests::RequestGetNationality(NationalityCallback callback) {
    CallbackQueue::Enqueue(callback, GET_NATIONALITY, RequestStatus::SUCCESS, Current().Nation);
}

void RegistrationRequests::RequestSetNationality(Nationality nationality, StatusCallback callback) {
    Store(callback, SET_NATIONALITY, [nationality](TeamCreationData& data) { data.Nation = nationality; });
}

// Fetches the public document and answers its list. If the fetch fails, the body does not run and
// the callback gets the code of the fetch, such as 503, with no list.
void RegistrationRequests::RequestGetConfigAvailableNationalities(NationalitiesCallback callback) {
    // Holds a copy of the callback because the original is moved into RunRequest below, which
    // answers with it when the fetch or the body fails.
    auto body = [callback](const PublicSettings& settings) {
        const auto& document = settings.Value1();
        if (!document || !document->AccountCreation) {
            // The run turns this error into an answer with code 800 and a null list.
            throw platform::errors::InvalidOperationError("The public document has no account-creation section");
        }
        // Made before the check for a list, so a section without one answers SUCCESS with an empty
        // list and never with null.
        auto nationalities = std::make_shared<std::vector<Nationality>>();
        if (const auto& offered = document->AccountCreation->SelectableTeamNationalities) {
            nationalities->assign(offered->begin(), offered->end());
        }
        CallbackQueue::Enqueue(callback, AVAILABLE_NATIONALITIES, RequestStatus::SUCCESS, std::move(nationalities));
    };
    runner::RunRequest(std::move(callback), AVAILABLE_NATIONALITIES,
                       network::core::requests::RequestFactory::Swizzle::Create(::Config::PublicConfig::Request()),
                       std::move(body));
}

void RegistrationRequests::RequestSaveTeamName(StatusCallback callback) {
    // SaveTeamName takes the callback by value, so the coroutine frame owns its copy and does not
    // depend on this lambda while it is suspended.
    auto body = [callback] { return SaveTeamName(callback); };
    // The body answers the outcomes it reaches itself; the callback given here serves the failures
    // that end it early, such as nobody being signed in.
    runner::RunRequest(std::move(callback), SAVE_TEAM_NAME, std::move(body));
}

void RegistrationRequests::RequestSaveJerseyColorsAndEmblem(StatusCallback callback) {
    // Nothing of the creation data is captured here: what is sent is what is stored when the body
    // runs, not when this request was made.
    auto body = [callback] { return SaveJerseyAndEmblem(callback); };
    runner::RunRequest(std::move(callback), SAVE_JERSEY_AND_EMBLEM, std::move(body));
}

void RegistrationRequests::RequestSaveNationality(StatusCallback callback) {
    // As with the other saves, the nation is read inside the body, so one set shortly after this
    // call can still be the one sent.
    auto body = [callback] { return SaveNationality(callback); };
    runner::RunRequest(std::move(callback), SAVE_NATIONALITY, std::move(body));
}

}  // namespace client_data::onboarding
