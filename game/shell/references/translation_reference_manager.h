#pragma once
// TranslationReferenceManager: the localised names of game values (a skill,
// a facility, a tactic, a card kind), one overload per enumeration and kind
// of text. A SceneSingleton of the base scene's managers.
//
// Its tables map each enumeration value to a term key; the text of the key
// is looked up through the localisation manager when asked, so a language
// change shows at the next look-up. A value the tables lack gives an empty
// text. The client's tables (TranslationTables::Client) key every member
// but DEFAULT and NONE as "<enumeration>/<member>" in lower case
// ("skilltype/work_rate"), followed by "/short", "/description", "/target"
// or "/reaction" for the other kinds of text.
//
// Main thread only, like every manager.

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "common/reflection/enum_desc.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/framework/utilities/enums/inventory_card_type.h"
#include "network/link/protocol/simulator_enums.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/inbox.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"

namespace game::shell::references {

namespace names {
namespace club = ::Enum::Services::Club;
namespace account = ::Enum::Services::GameAccount;
namespace inbox = ::Enum::Services::Inbox;
namespace items = ::Enum::Services::InventoryItem;
namespace player = ::Enum::Services::Player;
namespace team = ::Enum::Services::Team;
using ReactionType = ::KLDMatchProtocol::SimulatorShared::ReactionType;
using InventoryCardType = ::game::screens::club_views::InventoryCardType;

// A list of enumerations, and whether E is in one.
template <class... E>
struct EnumList {};
template <class E, class List>
inline constexpr bool IN_LIST = false;
template <class E, class... Listed>
inline constexpr bool IN_LIST<E, EnumList<Listed...>> = (std::same_as<E, Listed> || ...);

using Strategies = EnumList<team::StrategyMentality, team::StrategyTackle, team::StrategyPass,
                            team::StrategyPassingTempo, team::StrategyLongShoot, team::StrategyLongPass,
                            team::StrategyPressure>;
// The enumerations with a localised name.
using NamedEnums =
    EnumList<items::MatchCardType, ReactionType, player::SkillCategory, player::SkillType, club::FacilityType,
             player::SpecialFormationSlot, items::TrainingCardType, items::TrainingCardTargetType,
             items::BoosterCardType, account::GameCurrencyType, player::Role, club::ArenaUpgradeType,
             inbox::InboxMessageType, club::TransferSorting, team::StrategyMentality, team::StrategyTackle,
             team::StrategyPass, team::StrategyPassingTempo, team::StrategyLongShoot, team::StrategyLongPass,
             team::StrategyPressure>;
// The enumerations with a localised description.
using DescribedEnums = EnumList<InventoryCardType, items::MatchCardType, items::BoosterCardType>;

template <class E>
concept Strategy = IN_LIST<E, Strategies>;
template <class E>
concept Named = IN_LIST<E, NamedEnums>;
template <class E>
concept Described = IN_LIST<E, DescribedEnums>;
}  // namespace names

// Term keys by enumeration value, for one kind of text.
class TermTable {
public:
    template <common::reflection::DescribedEnum E>
    void Set(E value, std::string key) {
        keys_.insert_or_assign(Key(&Desc<E>(), static_cast<std::int32_t>(value)), std::move(key));
    }
    // Keys every member of E but DEFAULT and NONE as
    // "<enumeration>/<member><suffix>" in lower case.
    template <common::reflection::DescribedEnum E>
    void SetMembers(std::string_view suffix = {}) {
        SetMembers(Desc<E>(), suffix);
    }
    // The key of `value`; null when the table lacks it.
    template <common::reflection::DescribedEnum E>
    const std::string* Find(E value) const {
        const auto found = keys_.find(Key(&Desc<E>(), static_cast<std::int32_t>(value)));
        return found != keys_.end() ? &found->second : nullptr;
    }

private:
    using Key = std::pair<const common::reflection::EnumDesc*, std::int32_t>;

    template <class E>
    static const common::reflection::EnumDesc& Desc() {
        return common::reflection::EnumTraits<E>::Desc();
    }
    void SetMembers(const common::reflection::EnumDesc& desc, std::string_view suffix);

    std::map<Key, std::string> keys_;
};

struct TranslationTables {
    TermTable names;         // GetString
    TermTable shortNames;    // GetShortString
    TermTable descriptions;  // GetDescriptionString
    TermTable targets;       // GetTargetString
    TermTable reactions;     // GetReactionString

    // The client's tables (see above).
    static TranslationTables Client();
};

class TranslationReferenceManager final
    : public framework::core::singleton::SceneSingleton<TranslationReferenceManager> {
public:
    TranslationReferenceManager() : TranslationReferenceManager(TranslationTables::Client()) {}
    explicit TranslationReferenceManager(TranslationTables tables) : tables_(std::move(tables)) {}

    template <names::Named E>
    std::string GetString(E value) const {
        return Text(tables_.names.Find(value));
    }
    std::string GetShortString(names::player::SkillType skillType) const {
        return Text(tables_.shortNames.Find(skillType));
    }
    template <names::Described E>
    std::string GetDescriptionString(E value) const {
        return Text(tables_.descriptions.Find(value));
    }
    // What a match card acts on.
    std::string GetTargetString(names::items::MatchCardType matchCardType) const {
        return Text(tables_.targets.Find(matchCardType));
    }
    // The announcement of a tactic set to `value`.
    template <names::Strategy E>
    std::string GetReactionString(E value) const {
        return Text(tables_.reactions.Find(value));
    }

protected:
    void Initiated() override {}

private:
    // The key's text in the current language; empty without a key.
    static std::string Text(const std::string* key);

    TranslationTables tables_;
};

}  // namespace game::shell::references
