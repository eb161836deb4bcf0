// Identifier tags and filters on a headless scene: which objects a value
// shows, when a filter re-applies, and copies made by Instantiate.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/components/filter.h"
#include "game/shell/components/gu_object.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"

namespace game::shell::components {
namespace {

using ::engine::SceneObject;
using ::testing::ElementsAre;

enum class State { NONE, SENT, RECEIVED, PLAYING };

// A row with a filter over four objects: Send for NONE, Waiting for SENT,
// Answer in two elements (RECEIVED, SENT), Cancel in one for SENT and
// RECEIVED; nothing is listed for PLAYING.
class FilterTest : public test_kit::engine::EngineTest {
public:
    FilterTest() {
        for (const char* name : {"Send", "Waiting", "Answer", "Cancel"}) objects.push_back(&row.CreateChild(name));
        filter.elements = {{objects[0], {State::NONE}},
                           {objects[1], {State::SENT}},
                           {objects[2], {State::RECEIVED}},
                           {objects[2], {State::SENT}},
                           {objects[3], {State::SENT, State::RECEIVED}}};
    }

    // The names of the shown objects of `parent`.
    static std::vector<std::string> Shown(const SceneObject& parent) {
        std::vector<std::string> names;
        for (const SceneObject* child : parent.Children()) {
            if (child->IsActiveSelf()) names.push_back(child->Name());
        }
        return names;
    }

    SceneObject& row = scene.CreateObject("Row");
    Filter<State>& filter = *row.AddComponent<Filter<State>>();
    std::vector<SceneObject*> objects;
};

TEST_F(FilterTest, AValueShowsExactlyTheObjectsListedForIt) {
    struct Case {
        State value;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {State::SENT, {"Waiting", "Answer", "Cancel"}},
        {State::RECEIVED, {"Answer", "Cancel"}},
        {State::NONE, {"Send"}},
        {State::PLAYING, {}},
        {State::SENT, {"Waiting", "Answer", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        filter.SetType(c.value);
        EXPECT_EQ(filter.CurrentType(), c.value);
        EXPECT_EQ(Shown(row), c.shown);
    }
}

TEST_F(FilterTest, TheFirstValueAppliesEvenWhenItIsTheDefault) {
    filter.SetType(State::NONE);
    EXPECT_THAT(Shown(row), ElementsAre("Send"));
}

TEST_F(FilterTest, TheSameValueAgainChangesNothingAndAForcedUpdateAppliesAgain) {
    filter.SetType(State::NONE);
    // Something else shows an object the filter hid.
    objects[1]->SetActive(true);

    filter.SetType(State::NONE);
    filter.UpdateElements(false);
    EXPECT_THAT(Shown(row), ElementsAre("Send", "Waiting"));

    filter.UpdateElements(true);
    EXPECT_THAT(Shown(row), ElementsAre("Send"));
}

TEST_F(FilterTest, ADestroyedObjectIsSkipped) {
    ::engine::DestroyNow(*objects[1]);
    filter.SetType(State::SENT);
    EXPECT_THAT(Shown(row), ElementsAre("Answer", "Cancel"));
}

TEST_F(FilterTest, ACopyFiltersItsOwnObjectsAndKeepsItsIdentifier) {
    row.AddComponent<GUObject>()->GUID = "pack-1";
    filter.SetType(State::NONE);
    SceneObject* copy = ::engine::Instantiate(row, scene.CreateObject("List"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<GUObject>()->GUID, "pack-1");

    copy->GetComponent<Filter<State>>()->SetType(State::RECEIVED);

    EXPECT_THAT(Shown(*copy), ElementsAre("Answer", "Cancel"));
    EXPECT_THAT(Shown(row), ElementsAre("Send"));
}

}  // namespace
}  // namespace game::shell::components
