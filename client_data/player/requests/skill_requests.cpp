/*
 * Answers skill questions through the request runner: each public method wraps its work in a body
 * and hands it to Run with a tag and settings. The three player reads share one path:
 * RunWithSkills starts WithSkills, which finds the cached player, awaits the skill map and passes
 * it to the method's own answer lambda. The three config lookups need no player and compute from
 * the PlayerConfig alone. Results are queued on CallbackQueue, so the caller gets them when that
 * queue is run, not inside the body.
 */
#include "client_data/player/requests/skill_requests.h"

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/translation/translation_manager.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/rules/skill/player_utils.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::player::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using data::PlayerData;
using data::PlayerManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using RequestStatus = SkillRequests::RequestStatus;
using SkillConfigs = containers::PlayerConfigs;
using SkillMap = PlayerData::SkillMap;
using PlayerOnly = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// One tag serves every step of its request, from the run to the queued callback. The literals live
// for the whole program, so a string_view of them can be captured by bodies that run later.
constexpr std::string_view PLAYER_SKILL = "RequestPlayerSkill";
constexpr std::string_view CATEGORY_SKILLS = "RequestCategoryPlayerSkills";
constexpr std::string_view ALL_SKILLS = "RequestAllPlayerSkills";
constexpr std::string_view POSITION_SKILLS = "RequestGetConfigSkillTypesRelatedToPlayingPosition";
constexpr std::string_view ROLE_SKILLS = "RequestGetConfigSkillTypesRelatedToRole";
constexpr std::string_view SKILL_ROLES = "RequestGetConfigRolesRelatedToSkillType";

// The player reads need the translation as well as the player config; both reach the body together
// as SkillConfigs and go on to GetSkills.
auto SkillRequestSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request());
}
// The config lookups use no translation, so they request the player config alone, which arrives as
// Value1 of PlayerOnly.
auto PlayerRequestSettings() { return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()); }

template <class Callback, class Settings, class Body>
void Run(Callback callback, std::string_view tag, Settings settings, Body body) {
    runner::RunRequest(std::move(callback), tag, std::move(settings), std::move(body));
}

// Raises on an absent config instead of dereferencing null. The lookups call it before Enqueue is
// entered, so a raise leaves no result queued by that body. The reference is valid only while
// config holds its shared pointer.
const ::Config::PlayerConfig& PlayerOf(const PlayerOnly& config) {
    if (!config.Value1()) throw platform::errors::MakeArgumentNullError("PlayerConfig");
    return *config.Value1();
}

// The cached player's skills, then `answer` with the read's status and map;
// 704 for a player who is not cached, FAIL (by raising) without a map.
template <class Callback, class Answer>
Task<> WithSkills(Callback callback, std::string_view tag, SkillConfigs config, SkillRequests::Id playerGUID, Answer answer) {
    // This is a coroutine, so its parameters are taken by value: the frame must own them once the
    // caller's references are gone. The shared pointer likewise keeps the player's record alive
    // across the co_await.
    std::shared_ptr<PlayerData> player;
    const bool cached = PlayerManager::Players()->TryGet(playerGUID, player);
    // The return must follow a failed check, because there is no player to read below and the
    // request has already had its answer.
    if (!Validator::Validate(cached, callback, RequestStatusCode::NotFound, tag)) co_return;
    Task<std::pair<RequestStatus, SkillMap>> reading = player->GetSkills(config);
    const std::pair<RequestStatus, SkillMap> skills = co_await reading;
    // Only the map is tested here: a status other than SUCCESS that comes with a map still reaches
    // answer, which decides what to do with it.
    if (!skills.second) throw platform::errors::InvalidOperationError("The player's skills could not be read");
    // The map is passed by reference and lives in this frame, so an answer must copy the skills it
    // queues.
    answer(skills.first, *skills.second);
}

template <class Callback, class Answer>
void RunWithSkills(Callback callback, std::string_view tag, SkillRequests::Id playerGUID, Answer answer) {
    auto body = [callback, tag, playerGUID = std::move(playerGUID), answer](const SkillConfigs& config) {
        return WithSkills(callback, tag, config, playerGUID, answer);
    };
    // The move comes after body has copied callback; in the other order the body would capture an
    // emptied function.
    Run(std::move(callback), tag, SkillRequestSettings(), std::move(body));
}

}  // namespace

void SkillRequests::RequestPlayerSkill(Id playerGUID, SkillType skillType, SkillCallback callback) {
    // callback is copied here, not moved, because the lambda in the same call captures it too and
    // the order in which arguments are evaluated is unspecified.
    RunWithSkills(callback, PLAYER_SKILL, std::move(playerGUID),
                  [callback, skillType](const RequestStatus& status, const SkillMap::element_type& skills) {
                      const auto found = skills.find(skillType);
                      // A missing type overrides the read's status: a SUCCESS read whose map lacks
                      // skillType still answers FAIL.
                      if (found == skills.end()) {
                          CallbackQueue::Enqueue(callback, PLAYER_SKILL, RequestStatus::FAIL, SkillDataContainer());
                      } else {
                          CallbackQueue::Enqueue(callback, PLAYER_SKILL, status, found->second);
                      }
                  });
}

void SkillRequests::RequestCategoryPlayerSkills(Id playerGUID, SkillCategory skillCategory, SkillsCallback callback) {
    RunWithSkills(callback, CATEGORY_SKILLS, std::move(playerGUID),
                  [callback, skillCategory](const RequestStatus& status, const SkillMap::element_type& skills) {
                      // A category without skills is no failure: the caller gets the read's status
                      // with an empty vector.
                      std::vector<SkillDataContainer> inCategory;
                      for (const auto& entry : skills) {
                          if (entry.second.Category() == skillCategory) inCategory.push_back(entry.second);
                      }
                      CallbackQueue::Enqueue(callback, CATEGORY_SKILLS, status, std::move(inCategory));
                  });
}

void SkillRequests::RequestAllPlayerSkills(Id playerGUID, SkillsCallback callback) {
    RunWithSkills(callback, ALL_SKILLS, std::move(playerGUID),
                  [callback](const RequestStatus&, const SkillMap::element_type& skills) {
                      std::vector<SkillDataContainer> all;
                      all.reserve(skills.size());
                      for (const auto& entry : skills) all.push_back(entry.second);
                      CallbackQueue::Enqueue(callback, ALL_SKILLS, RequestStatus::SUCCESS, std::move(all));
                  });
}

void SkillRequests::RequestGetConfigSkillTypesRelatedToPlayingPosition(PlayingPosition position, SkillTypesCallback callback) {
    // position is captured by value because the body can outlive this call.
    auto body = [callback, position](const PlayerOnly& config) {
        CallbackQueue::Enqueue(callback, POSITION_SKILLS, RequestStatus::SUCCESS,
                               network::rules::PlayerUtils::GetRelevantSkills(position, PlayerOf(config)));
    };
    Run(std::move(callback), POSITION_SKILLS, PlayerRequestSettings(), std::move(body));
}

void SkillRequests::RequestGetConfigSkillTypesRelatedToRole(Role role, SkillTypesCallback callback) {
    auto body = [callback, role](const PlayerOnly& config) {
        CallbackQueue::Enqueue(callback, ROLE_SKILLS, RequestStatus::SUCCESS,
                               network::rules::PlayerUtils::GetRelevantSkills(role, PlayerOf(config)));
    };
    Run(std::move(callback), ROLE_SKILLS, PlayerRequestSettings(), std::move(body));
}

void SkillRequests::RequestGetConfigRolesRelatedToSkillType(SkillType skillType, RolesCallback callback) {
    auto body = [callback, skillType](const PlayerOnly& config) {
        std::vector<Role> roles = network::rules::PlayerUtils::GetRelevantRoles(skillType, PlayerOf(config));
        // An empty result is answered here with InvalidData, and the return keeps a second answer
        // from being queued.
        if (!Validator::Validate(!roles.empty(), callback, RequestStatusCode::InvalidData, SKILL_ROLES)) return;
        CallbackQueue::Enqueue(callback, SKILL_ROLES, RequestStatus::SUCCESS, std::move(roles));
    };
    Run(std::move(callback), SKILL_ROLES, PlayerRequestSettings(), std::move(body));
}

}  // namespace client_data::player::requests
