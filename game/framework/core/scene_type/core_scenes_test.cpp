/*
 * Checks the scene type table and the functions built on it against fixed expectations. The
 * reflected description of SceneType supplies the names and values, which then go through
 * TryGetSceneType and SceneName and must come back unchanged. IsCoreScene is checked separately
 * against rows of expected answers.
 */
#include "game/framework/core/scene_type/core_scenes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/reflection/enum_desc.h"

namespace game::framework::core::scene_type {
namespace {

TEST(SceneTypeTest, ValuesRunFromTemplateToTheRecruitWindowLeavingSevenUnnamed) {
    const auto& members = common::reflection::EnumTraits<SceneType>::Desc().members;
    // Values 0 to 61 make 62 slots; minus the seven unnamed ones checked below, 55 members remain.
    ASSERT_EQ(members.size(), 55u);
    EXPECT_EQ(members.front().name, "TEMPLATE");
    EXPECT_EQ(members.front().value, 0);
    EXPECT_EQ(members.back().name, "ACADEMY_PLAYER_RECRUIT_WINDOW");
    EXPECT_EQ(members.back().value, 61);
    for (const std::int32_t unnamed : {13, 22, 25, 27, 30, 37, 45}) {
        EXPECT_EQ(common::reflection::EnumTraits<SceneType>::Desc().FindByValue(unnamed), nullptr)
            << unnamed;
    }
}

TEST(SceneTypeTest, EveryMemberNameReadsBackAsItsType) {
    for (const auto& member : common::reflection::EnumTraits<SceneType>::Desc().members) {
        // TEMPLATE is also what a failed lookup writes, so for the TEMPLATE member itself the
        // returned true is what tells a hit from a miss.
        SceneType type = SceneType::TEMPLATE;
        EXPECT_TRUE(TryGetSceneType(member.name, type)) << member.name;
        EXPECT_EQ(static_cast<std::int32_t>(type), member.value) << member.name;
        EXPECT_EQ(SceneName(type), member.name);
    }
    EXPECT_EQ(SceneName(static_cast<SceneType>(13)), "?");
}

TEST(SceneTypeTest, NamesOfNoMemberGiveFalseAndTemplate) {
    for (const std::string name : {"", "Base", "home", "HOME ", "13"}) {
        // Starts at HOME so that the TEMPLATE found afterwards must have been written by the
        // failed lookup.
        SceneType type = SceneType::HOME;
        EXPECT_FALSE(TryGetSceneType(name, type)) << '"' << name << '"';
        EXPECT_EQ(type, SceneType::TEMPLATE);
    }
}

TEST(SceneTypeTest, CoreScenesAreThoseOpenedByTransitionsAndNotTheBarsOrPopupsOnly) {
    struct Case {
        SceneType type;
        bool core;
    };
    // A sample of the core list, not a copy: ARENA and REWARD, for instance, are core too but have
    // no row here. SceneType(13) is a value without a member and must simply be false.
    const Case cases[] = {
        {SceneType::LOADER, true},        {SceneType::LOGIN, true},
        {SceneType::REGISTRATION, true},  {SceneType::HOME, true},
        {SceneType::SOCIAL, true},        {SceneType::TEAM, true},
        {SceneType::CLUB, true},          {SceneType::SHOP, true},
        {SceneType::MATCH, true},         {SceneType::UPCOMING_MATCH, true},
        {SceneType::MATCH_SUMMARY, true}, {SceneType::MANAGER_LEVEL, true},
        {SceneType::TEMPLATE, false},     {SceneType::TOP_BAR, false},
        {SceneType::BOTTOM_BAR, false},   {SceneType::GENERIC_POPUP, false},
        {SceneType::MATCH_RESULT, false}, {SceneType::PLAYER_DETAILS, false},
        {SceneType::PACK_OPENING, false}, {SceneType(13), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCoreScene(c.type), c.core) << static_cast<std::int32_t>(c.type);
    }
}

}  // namespace
}  // namespace game::framework::core::scene_type
