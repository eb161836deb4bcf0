/*
 * Fills the squad list with one of four tabs of team player figures, sorted by a chosen column,
 * and guides two tutorials to a row in it. Changing tab or sort column runs RefreshListState,
 * which asks for the analysis and tutorial player ids and then, through LoadCurrentTab, for the
 * players that BuildList draws. BuildList empties both object pools and places headers and rows,
 * while the ordering methods turn tab and column into a sort key. Handles guard the asynchronous
 * callbacks, since an answer can arrive after the controller is gone. Rows are registered as
 * tutorial targets while they are built, and GoToPlayer waits for that registration before it
 * scrolls.
 */
#include "game/screens/squad/team_stats_data_controller.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/dropdown/dropdown_button.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/views/player/details/player_analysis.h"
#include "network/core/enums/enum_extensions.h"

namespace game::screens::squad {
namespace {

using client_data::player::containers::SkillDataContainer;
using client_data::player::requests::PlayerRequests;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using views::team::lists::StatListElement;
using views::team::lists::StatListHeader;
using AnalyzePlayer = TutorialStateIdentifiers::AnalyzePlayer;
using ClaimSpecialAbility = TutorialStateIdentifiers::ClaimSpecialAbility;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using client_data::player::containers::AnalysisState;
using PlayerStatType = PlayerRequests::PlayerStatType;
using SkillCategory = TeamStatsDataController::SkillCategory;
using PlayerStats = TeamStatsDataController::PlayerStats;
using SortKey = TeamStatsDataController::SortKey;
using StatState = TeamStatsDataController::StatState;
using SortState = TeamStatsDataController::SortState;

// Both limits rely on GOALKEEPER and GENERAL being the highest values of their enums; an
// enumerator placed after them would be missing from the dropdowns.
constexpr std::int32_t LAST_SIDED_POSITION = static_cast<std::int32_t>(SidedPlayingPosition::GOALKEEPER);
constexpr std::int32_t LAST_SKILL_CATEGORY = static_cast<std::int32_t>(SkillCategory::GENERAL);

// One goalkeeper entry among several positions is enough to count as a goalkeeper. A null position
// list counts as an outfield player, so on the stats tab such a player lands in the first group.
bool IsGoalkeeper(const PlayerStats& player) {
    const auto& positions = player.PlayingPositions();
    return positions && std::find(positions->begin(), positions->end(), SidedPlayingPosition::GOALKEEPER) != positions->end();
}

bool Plays(const PlayerStats& player, SidedPlayingPosition position) {
    const auto& positions = player.PlayingPositions();
    return positions && std::find(positions->begin(), positions->end(), position) != positions->end();
}

// Puts two kinds of contract into one sortable number: perpetual contracts use matches left plus a
// fixed offset, others their contract length. With 10 matches left the key is 10 plus
// PERPETUAL_CONTRACT_KEY_OFFSET. Widening to 64 bits comes before the addition, so the sum is not
// formed in a narrower type.
std::int64_t ContractKey(const PlayerStats& player) {
    if (player.ContractType() == ContractType::PERPETUAL) {
        return std::int64_t{player.MatchesLeft()} + TeamStatsDataController::PERPETUAL_CONTRACT_KEY_OFFSET;
    }
    return player.ContractLength();
}

std::string Term(const char* key) { return LocalizationManager::Term(key); }

// Keys of different kinds never meet (one column has one kind); a missing
// key sorts as equal so the answer order stays.
struct KeyLess {
    bool operator()(const SortKey& a, const SortKey& b) const {
        // Without this check std::get below would throw std::bad_variant_access when the two keys
        // hold different alternatives.
        if (a.index() != b.index()) return false;
        return std::visit(
            [&b](const auto& left) {
                using T = std::decay_t<decltype(left)>;
                // Strings compare by character code, not by the rules of a language, so "Zeta"
                // sorts before "alpha".
                return left < std::get<T>(b);
            },
            a);
    }
};

}  // namespace

// Both pools place their objects under the same root, which lets headers and rows form one list. A
// missing root or template leaves the pool undefined; the methods that use a pool test IsDefined
// first, so that part of the list simply stays empty.
void TeamStatsDataController::OnWake() {
    DataController::OnWake();
    engine::SceneObject* root = statListRoot.Get();
    if (root == nullptr) return;
    using toolkit::pools::ChildHierarchyModifier;
    if (engine::SceneObject* header = statListHeaderTemplate.Get()) {
        statListHeaderPool_ = toolkit::pools::ObjectPool(header, root, HEADER_POOL_SIZE, ChildHierarchyModifier::ORDERED);
    }
    if (engine::SceneObject* row = playerListElementTemplate.Get()) {
        playerListElementPool_ = toolkit::pools::ObjectPool(row, root, ROW_POOL_SIZE, ChildHierarchyModifier::ORDERED);
    }
}

// The dropdowns come first because the skills tab reads their selections when its list is built.
void TeamStatsDataController::LoadContent() {
    FillDropdowns();
    RefreshListState();
}

// Options are plain enum values, so a selection can be cast straight back to its enum. A previous
// selection is kept when the dropdown is filled again, unless it lies above the last option, in
// which case entry 0 is shown.
void TeamStatsDataController::FillDropdowns() {
    if (auto* positions = skillPositionSelection.Get()) {
        std::vector<std::int32_t> options;
        for (std::int32_t k = 0; k <= LAST_SIDED_POSITION; ++k) options.push_back(k);
        positions->displayText = [](const std::int32_t& k) {
            // Entry 0 is not treated as a position but as "all"; BuildList relies on the same
            // meaning and skips its position filter for 0.
            if (k == 0) return LocalizationManager::Term("team/all");
            // The formatter takes a shared list of positions, as players carry them, so the single
            // position is wrapped in a list of one.
            const auto single = std::make_shared<const std::vector<SidedPlayingPosition>>(
                std::vector<SidedPlayingPosition>{static_cast<SidedPlayingPosition>(k)});
            return StringUtilities::PlayingPositionsToShortString(single);
        };
        const std::int32_t shown = positions->Selection().value_or(0);
        positions->Setup(shown <= LAST_SIDED_POSITION ? shown : 0, std::move(options));
    }
    if (auto* categories = skillCategorySelection.Get()) {
        std::vector<std::int32_t> options;
        for (std::int32_t k = 0; k <= LAST_SKILL_CATEGORY; ++k) options.push_back(k);
        categories->displayText = [](const std::int32_t& k) {
            const auto translations = shell::references::TranslationReferenceManager::Instance();
            return translations ? translations->GetString(static_cast<SkillCategory>(k)) : std::string();
        };
        const std::int32_t shown = categories->Selection().value_or(0);
        categories->Setup(shown <= LAST_SKILL_CATEGORY ? shown : 0, std::move(options));
    }
}

// Returns 0 both when the dropdown is missing and when nothing is selected. For positions that
// means no filter, for skill categories it means the category with value 0.
std::int32_t TeamStatsDataController::SelectedIndex(
    const engine::Handle<toolkit::dropdown::DropdownButton<std::int32_t>>& dropdown) const {
    const auto* button = dropdown.Get();
    return button != nullptr ? button->Selection().value_or(0) : 0;
}

void TeamStatsDataController::SetListState(int state) {
    currentState = static_cast<StatState>(state);
    // The VALUE columns mean something else on each tab, for example VALUE2 is nationality on
    // GENERAL but contract on FINANCE, so a column choice cannot carry over. The sort direction is
    // left as it was.
    currentSortState = SortState::NAME;
    RefreshListState();
}

// Choosing the current column again flips the direction, and another column starts at ASCENDING.
// From NAME ascending, choosing NAME gives NAME descending, and then VALUE1 gives VALUE1
// ascending, which for a numeric column puts the largest value on top.
void TeamStatsDataController::SetSortState(int state) {
    const auto chosen = static_cast<SortState>(state);
    if (chosen == currentSortState) {
        sortOrder = sortOrder == SortOrder::ASCENDING ? SortOrder::DESCENDING : SortOrder::ASCENDING;
    } else {
        currentSortState = chosen;
        sortOrder = SortOrder::ASCENDING;
    }
    RefreshListState();
}

// Every refresh asks for the data again instead of reordering the rows on screen. The list is
// loaded only from the innermost answer, because CreateListElements needs the analysing player and
// the free analysis player to mark and register rows.
void TeamStatsDataController::RefreshListState() {
    if (engine::SceneObject* skills = skillSelectionRoot.Get()) skills->SetActive(currentState == StatState::SKILLS);
    const engine::Handle<TeamStatsDataController> self(*this);
    DataRequest(
        &PlayerRequests::RequestGetCurrentlyAnalysingPlayerDevelopment,
        [self](client_data::player::containers::PlayerAnalysisDataContainer analysis) {
            // The handle is tested again in each nested callback, since the controller can be
            // destroyed between any two answers.
            if (!self) return;
            self->analysingPlayerGUID = analysis.PlayerGUID();
            self->analysisClaimable = analysis.CurrentAnalysisState() == AnalysisState::CLAIMABLE;
            self->DataRequest(
                &PlayerRequests::RequestGetPlayerGUIDWithAvailableFreeAnalysis,
                [self](std::optional<std::string> id) {
                    if (!self) return;
                    // No available player is stored as an empty id, which also clears the id left
                    // by an earlier refresh; CreateListElements skips the comparison when it is
                    // empty.
                    self->freeAnalysisPlayerGUID = id.value_or(std::string());
                    self->LoadCurrentTab();
                },
                {RequestStatusCode::NotFound});
            self->DataRequest(
                &PlayerRequests::RequestGetAllPlayersWithClaimableSpecialAbilityInMyTeam,
                [self](std::vector<std::string> players) {
                    if (self) self->claimableSpecialAbilityPlayerGUIDs = std::move(players);
                },
                {RequestStatusCode::NotFound});
        },
        {RequestStatusCode::NotFound});
}

// The request does not carry the tab. BuildList reads currentState when the answer arrives, so if
// the tab changed in between, the players are drawn for the newer tab.
void TeamStatsDataController::LoadCurrentTab() {
    DataRequest(
        &PlayerRequests::RequestGetStatsAllPlayersInMyTeam,
        [self = engine::Handle<TeamStatsDataController>(*this)](std::vector<PlayerStats> players) {
            if (self) self->BuildList(players);
        },
        {}, PlayerStatType::SEASONAL_ALL);
}

// Used rows and headers go back to their pools first, otherwise each refresh would add to the
// previous list. Within a tab the header must be created before its rows, because both share one
// root and are placed in call order.
void TeamStatsDataController::BuildList(const std::vector<PlayerStats>& players) {
    if (statListHeaderPool_.IsDefined()) statListHeaderPool_.ResetPooledObjects();
    if (playerListElementPool_.IsDefined()) playerListElementPool_.ResetPooledObjects();
    switch (currentState) {
        case StatState::GENERAL:
            CreateListHeader(true, {Term("short/position"), Term("short/nation"), Term("short/contract"), Term("short/overall")});
            CreateListElements(players, players);
            break;
        case StatState::STATS: {
            std::vector<PlayerStats> field;
            std::vector<PlayerStats> goalkeepers;
            // The conditional picks the target vector itself, so each player is copied into
            // exactly one group and both groups keep the incoming order.
            for (const PlayerStats& player : players) (IsGoalkeeper(player) ? goalkeepers : field).push_back(player);
            CreateListHeader(false, {Term("short/games_played"), Term("short/goals"), Term("short/assists"),
                                     Term("short/total_points"), Term("short/rating")});
            // The full player list goes along with the group, so the list handed to the player
            // popup spans outfield players and goalkeepers, although the rows show them apart.
            CreateListElements(field, players);
            CreateListHeader(false, {Term("short/games_played"), Term("short/saves"), Term("short/goals_against"),
                                     Term("short/saves") + "%", Term("short/rating")});
            CreateListElements(goalkeepers, players);
            break;
        }
        case StatState::FINANCE:
            CreateListHeader(false, {Term("short/age"), Term("short/contract"), Term("short/contract_value"), Term("short/salary")});
            CreateListElements(players, players);
            break;
        case StatState::SKILLS: {
            // This must be set before the rows are made: sorting, through
            // GetSkillValueAtCategoryIndex, and the row display both read the category from this
            // field.
            currentskillCategory = static_cast<SkillCategory>(SelectedIndex(skillCategorySelection));
            // Position takes the first value column and the skills follow, so the first skill
            // belongs to VALUE2. GetOrderedPlayerList subtracts VALUE2 for this reason, and the
            // two must change together.
            std::vector<std::string> values{Term("short/position")};
            const auto translations = shell::references::TranslationReferenceManager::Instance();
            if (const auto* skills = SkillDataContainer::GetSkillsInCategory(currentskillCategory)) {
                for (const auto skill : *skills) values.push_back(translations ? translations->GetShortString(skill) : std::string());
            }
            CreateListHeader(true, values);
            const std::int32_t position = SelectedIndex(skillPositionSelection);
            std::vector<PlayerStats> kept;
            for (const PlayerStats& player : players) {
                if (position == 0 || Plays(player, static_cast<SidedPlayingPosition>(position))) kept.push_back(player);
            }
            // Here the filtered players also serve as the full list, so the popup receives only
            // players who pass the position filter.
            CreateListElements(kept, kept);
            break;
        }
    }
    TriggerHierarchyRefresh();
}

void TeamStatsDataController::CreateListHeader(bool expandFirstElement, const std::vector<std::string>& values) {
    if (!statListHeaderPool_.IsDefined()) return;
    auto* header = statListHeaderPool_.GetPooledObject<StatListHeader>();
    if (header == nullptr) return;
    header->SetupHeaders(sortOrder == SortOrder::ASCENDING, static_cast<std::int32_t>(currentSortState),
                         expandFirstElement, values);
    // The header reports a column number that SetSortState casts directly to SortState, so header
    // columns and SortState values must keep the same numbering.
    header->OnValueChanged = [self = engine::Handle<TeamStatsDataController>(*this)](std::int32_t column) {
        if (self) self->SetSortState(column);
    };
}

// Sorts twice with the same rules: once for the rows to show, once for the ids passed to the
// player popup. The second list can be longer than the first, as on the stats tab, where each
// group is shown separately.
void TeamStatsDataController::CreateListElements(const std::vector<PlayerStats>& players,
                                                 const std::vector<PlayerStats>& fullPlayerList) {
    const std::vector<PlayerStats> ordered = GetOrderedPlayerList(players);
    auto browse = std::make_shared<std::vector<std::string>>();
    for (const PlayerStats& player : GetOrderedPlayerList(fullPlayerList)) browse->push_back(player.GUID());
    const std::shared_ptr<const std::vector<std::string>> browseList = browse;
    browseList_ = browseList;
    if (!playerListElementPool_.IsDefined()) return;
    bool claimableRegistered = false;
    const engine::Handle<TeamStatsDataController> self(*this);
    for (const PlayerStats& player : ordered) {
        engine::SceneObject* row = playerListElementPool_.GetPooledObject();
        if (row == nullptr) continue;
        if (auto* button = row->GetComponent<engine::Button>()) {
            // A pooled row may still hold the listener of the player it showed before, so the
            // listener is replaced rather than added. The lambda shares ownership of browseList,
            // so a row keeps the list it was built with even after browseList_ points to a newer
            // one.
            button->OnClick().ReplaceSlotListener([self, guid = player.GUID(), browseList] {
                if (self) self->OpenPlayer(guid, browseList);
            });
        }
        if (auto* element = row->GetComponent<StatListElement>()) element->ApplyPlayerStats(currentState, player, currentskillCategory);
        if (auto* marked = row->GetComponent<views::player::PlayerListElement>()) {
            // The claimable flag is passed for every row, but only the row whose id matches is
            // marked as analysing. An empty id means no player is being analysed and matches
            // nothing.
            marked->SetCurrentlyAnalysing(!analysingPlayerGUID.empty() && player.GUID() == analysingPlayerGUID,
                                          analysisClaimable);
        }
        if (!freeAnalysisPlayerGUID.empty() && player.GUID() == freeAnalysisPlayerGUID) {
            TutorialObjectLoaded(AnalyzePlayer::Optional::GO_TO_PLAYER(), *row);
        }
        // Several players may have a claimable ability, but the tutorial needs one target, so only
        // the first match in display order is registered per call.
        if (!claimableRegistered && std::find(claimableSpecialAbilityPlayerGUIDs.begin(),
                                              claimableSpecialAbilityPlayerGUIDs.end(),
                                              player.GUID()) != claimableSpecialAbilityPlayerGUIDs.end()) {
            claimableRegistered = true;
            TutorialObjectLoaded(ClaimSpecialAbility::Optional::GO_TO_PLAYER(), *row);
        }
    }
}

// The context is created with the chosen player's id and also carries the ordered id list, so the
// popup knows both the player and the surrounding list.
void TeamStatsDataController::OpenPlayer(const std::string& playerGUID,
                                         const std::shared_ptr<const std::vector<std::string>>& browseList) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (!transitions) return;
    auto context = std::make_shared<framework::core::identifiers::DataContext>(playerGUID);
    context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), browseList);
    transitions->OpenPopup(SceneType::PLAYER, std::move(context));
}

// Picks a key function from tab and column, then leaves the sorting to OrderList. A column the tab
// does not have, such as VALUE5 on GENERAL, leaves the function empty and the players come back in
// their incoming order.
std::vector<PlayerStats> TeamStatsDataController::GetOrderedPlayerList(const std::vector<PlayerStats>& players) const {
    const SortState column = currentSortState;
    std::function<SortKey(const PlayerStats&)> key;
    const auto positions = [](const PlayerStats& p) -> SortKey {
        return StringUtilities::PlayingPositionsToShortString(p.PlayingPositions());
    };
    if (column == SortState::NAME) {
        key = [](const PlayerStats& p) -> SortKey { return p.LastName(); };
    } else {
        switch (currentState) {
            case StatState::GENERAL:
                switch (column) {
                    case SortState::VALUE1: key = positions; break;
                    case SortState::VALUE2:
                        key = [](const PlayerStats& p) -> SortKey {
                            // Nationality sorts by the name of the enum member, not by a
                            // translated text, so the order does not depend on the chosen
                            // language.
                            return ::network::core::enums::EnumExtensions::MemberName(p.GetNationality());
                        };
                        break;
                    case SortState::VALUE3: key = [](const PlayerStats& p) -> SortKey { return ContractKey(p); }; break;
                    case SortState::VALUE4:
                        key = [](const PlayerStats& p) -> SortKey { return std::int64_t{p.AverageSkillValue().AchievedSkill()}; };
                        break;
                    default: break;
                }
                break;
            case StatState::STATS:
                switch (column) {
                    case SortState::VALUE1: key = [](const PlayerStats& p) -> SortKey { return std::int64_t{p.GamesPlayed()}; }; break;
                    case SortState::VALUE2:
                        // Outfield players and goalkeepers share this column but show different
                        // figures, so the key is chosen per player. In the combined id list the
                        // two mix: under ASCENDING a goalkeeper with 30 saves comes before a
                        // striker with 12 goals.
                        key = [](const PlayerStats& p) -> SortKey { return std::int64_t{IsGoalkeeper(p) ? p.Saves() : p.Goals()}; };
                        break;
                    case SortState::VALUE3:
                        key = [](const PlayerStats& p) -> SortKey { return std::int64_t{IsGoalkeeper(p) ? p.Concedes() : p.Assists()}; };
                        break;
                    case SortState::VALUE4:
                        key = [](const PlayerStats& p) -> SortKey {
                            return std::int64_t{IsGoalkeeper(p) ? p.SavePercent() : p.TotalPoints()};
                        };
                        break;
                    case SortState::VALUE5: key = [](const PlayerStats& p) -> SortKey { return double{p.Rating()}; }; break;
                    default: break;
                }
                break;
            case StatState::FINANCE:
                switch (column) {
                    case SortState::VALUE1: key = [](const PlayerStats& p) -> SortKey { return std::int64_t{p.Age()}; }; break;
                    case SortState::VALUE2: key = [](const PlayerStats& p) -> SortKey { return ContractKey(p); }; break;
                    case SortState::VALUE3: key = [](const PlayerStats& p) -> SortKey { return p.Value(); }; break;
                    case SortState::VALUE4: key = [](const PlayerStats& p) -> SortKey { return p.Salary(); }; break;
                    default: break;
                }
                break;
            case StatState::SKILLS:
                if (column == SortState::VALUE1) {
                    key = positions;
                } else {
                    // Turns the column into a position within the skill category: VALUE2 gives 0,
                    // the first skill. The VALUE enumerators must stay consecutive for the later
                    // columns to match their headers.
                    const int index = static_cast<int>(column) - static_cast<int>(SortState::VALUE2);
                    // Capturing the raw this pointer is enough here, because the key function is
                    // used up inside OrderList before this method returns.
                    key = [this, index](const PlayerStats& p) -> SortKey {
                        return std::int64_t{GetSkillValueAtCategoryIndex(index, p.Skills())};
                    };
                }
                break;
        }
    }
    if (!key) return players;
    return OrderList(players, key);
}

// Works out each key once per player, sorts small entries that point at the players, and copies
// the players only at the end. Equal keys keep their incoming order in both directions, thanks to
// the stable sort.
std::vector<PlayerStats> TeamStatsDataController::OrderList(const std::vector<PlayerStats>& players,
                                                            const std::function<SortKey(const PlayerStats&)>& key) const {
    struct Entry {
        SortKey key;
        // Points into the caller's vector, which must stay unchanged until the result has been
        // copied.
        const PlayerStats* player;
    };
    std::vector<Entry> entries;
    entries.reserve(players.size());
    for (const PlayerStats& player : players) entries.push_back({key(player), &player});
    const bool ascending = sortOrder == SortOrder::ASCENDING;
    std::stable_sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
        const bool text = std::holds_alternative<std::string>(a.key);
        // Numbers: ASCENDING is largest first; texts: ASCENDING is A to Z.
        const bool firstIsA = ascending == text;
        // The direction is reversed by swapping the operands, not by negating the result. A
        // negated comparison would call equal keys less than each other, which breaks the strict
        // ordering std::stable_sort requires.
        return firstIsA ? KeyLess{}(a.key, b.key) : KeyLess{}(b.key, a.key);
    });
    std::vector<PlayerStats> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) ordered.push_back(*entry.player);
    return ordered;
}

// Returns 0 for an unknown category, an index outside it, a missing skill map or a skill the
// player lacks. If the category has fewer skills than the chosen column needs, every key is 0 and
// the order stays unchanged.
std::int32_t TeamStatsDataController::GetSkillValueAtCategoryIndex(int index, const SkillMap& skills) const {
    const auto* category = SkillDataContainer::GetSkillsInCategory(currentskillCategory);
    if (category == nullptr || index < 0 || static_cast<std::size_t>(index) >= category->size() || !skills) return 0;
    const auto found = skills->find((*category)[static_cast<std::size_t>(index)]);
    return found != skills->end() ? static_cast<std::int32_t>(found->second.Value()) : 0;
}

// The returned pointers are not owned; they belong to pooled objects that the next BuildList
// resets, so they should not be kept across a refresh.
std::vector<StatListHeader*> TeamStatsDataController::Headers() const {
    std::vector<StatListHeader*> shown;
    if (!statListHeaderPool_.IsDefined()) return shown;
    for (const auto& header : statListHeaderPool_.UsedPooledObjects()) {
        if (engine::SceneObject* object = header.Get()) shown.push_back(object->GetComponent<StatListHeader>());
    }
    return shown;
}

std::vector<StatListElement*> TeamStatsDataController::Rows() const {
    std::vector<StatListElement*> shown;
    if (!playerListElementPool_.IsDefined()) return shown;
    for (const auto& row : playerListElementPool_.UsedPooledObjects()) {
        if (engine::SceneObject* object = row.Get()) shown.push_back(object->GetComponent<StatListElement>());
    }
    return shown;
}

// Waits until CreateListElements has registered a row for this state, scrolls to it, and
// highlights it once the scroll animation has finished.
void TeamStatsDataController::GoToPlayer(const framework::core::identifiers::UniqueIdentifier<>& subState) {
    const engine::Handle<TeamStatsDataController> self(*this);
    CheckTutorialObjectLoaded(subState, [self, &subState](TutorialObject object) {
        engine::SceneObject* row = object.Get();
        toolkit::scroll::VKDTargetScroll* scroll = self ? self->playersTargetScroll.Get() : nullptr;
        if (row == nullptr || scroll == nullptr) return;
        // The listener is attached before the scroll starts so that the end of the animation
        // cannot be missed. The row is looked up again inside it, because it may have disappeared
        // during the animation.
        scroll->OnSegmentAnimationFinished().ReplaceSlotListener([object, &subState] {
            engine::SceneObject* target = object.Get();
            const auto highlighter = Highlighter::Instance();
            if (target == nullptr || !highlighter) return;
            highlighter->HighlightTutorial(*target, LocalizationManager::Term(GO_TO_PLAYER_TERM), subState);
        });
        scroll->GoToTargetEndOfFrame(&engine::LayoutRect::On(*row), toolkit::scroll::VKDTargetScroll::TargetType::TOP);
    });
}

// Offers four tutorial steps, two for each of the two tutorials: one leads to the squad page, the
// other to a player row. The squad step is finished here right after the page change, while the
// player step is handed to the highlighter.
void TeamStatsDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const engine::Handle<TeamStatsDataController> self(*this);
    const auto goToSquad = [self](const framework::core::identifiers::UniqueIdentifier<>& subState) {
        // The page change needs the controller and both page references, but the step is finished
        // even when one of them is missing, so the tutorial does not stall here.
        if (self && self->teamContentPageRoot && self->squadContentPage) {
            self->teamContentPageRoot->GoToPage(*self->squadContentPage);
        }
        if (const auto manager = TutorialManager::Instance()) manager->TryFinishTutorialState(subState);
    };
    tutorials->TryTriggerTutorialState(AnalyzePlayer::Optional::GO_TO_SQUAD(),
                                       [goToSquad] { goToSquad(AnalyzePlayer::Optional::GO_TO_SQUAD()); });
    tutorials->TryTriggerTutorialState(AnalyzePlayer::Optional::GO_TO_PLAYER(), [self] {
        if (self) self->GoToPlayer(AnalyzePlayer::Optional::GO_TO_PLAYER());
    });
    tutorials->TryTriggerTutorialState(ClaimSpecialAbility::Optional::GO_TO_SQUAD(),
                                       [goToSquad] { goToSquad(ClaimSpecialAbility::Optional::GO_TO_SQUAD()); });
    tutorials->TryTriggerTutorialState(ClaimSpecialAbility::Optional::GO_TO_PLAYER(), [self] {
        if (self) self->GoToPlayer(ClaimSpecialAbility::Optional::GO_TO_PLAYER());
    });
}

}  // namespace game::screens::squad
