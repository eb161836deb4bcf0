/*
 * Builds small object trees in a headless engine's scene and checks sibling order, look-ups,
 * active state, thread refusal, structure version and services. Where hooks matter, components
 * write texts into a shared recorder and the whole list is compared, so a missing, extra or
 * misplaced hook fails alike. The service test makes its own engine instead of using the
 * fixture's, because it must see what happens when the engine is torn down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/headless_engine.h"

namespace engine {
namespace {

using test_kit::engine::RecordingComponent;
using Texts = std::vector<std::string>;

class TreeTest : public test_kit::engine::EngineTest {
public:
    // Names in sibling order, so one comparison covers order, count and identity.
    Texts ChildNames(const SceneObject& parent) const {
        Texts names;
        for (SceneObject* child : parent.Children()) names.push_back(child->Name());
        return names;
    }
};

// One move among four children: `from` is a valid index, `to` may lie beyond the end, and
// `expected` is the full order afterwards.
struct IndexCase {
    const char* name;
    std::size_t from;
    std::size_t to;
    Texts expected;
};

class SiblingIndexTest : public TreeTest, public ::testing::WithParamInterface<IndexCase> {};

// The target index counts positions after the object was taken out. For "Forward", removing B from
// A B C D leaves A C D, and putting it in at 2 gives A C B D. With four children the last index is
// 3, so a request for 99 must read back as 3.
TEST_P(SiblingIndexTest, SetIndexInParentMovesAmongTheSiblings) {
    SceneObject& parent = scene.CreateObject("Parent");
    for (const char* name : {"A", "B", "C", "D"}) parent.CreateChild(name);
    SceneObject& moving = parent.Child(GetParam().from);
    moving.SetIndexInParent(GetParam().to);
    EXPECT_EQ(ChildNames(parent), GetParam().expected);
    EXPECT_EQ(moving.IndexInParent(), std::min<std::size_t>(GetParam().to, 3));
}

// The case name becomes the test's suffix; googletest needs it unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SiblingIndexTest,
                         ::testing::Values(IndexCase{"FirstToLast", 0, 3, {"B", "C", "D", "A"}},
                                           IndexCase{"LastToFirst", 3, 0, {"D", "A", "B", "C"}},
                                           IndexCase{"Forward", 1, 2, {"A", "C", "B", "D"}},
                                           IndexCase{"InPlace", 2, 2, {"A", "B", "C", "D"}},
                                           IndexCase{"BeyondTheEndIsLast", 1, 99, {"A", "C", "D", "B"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A root has no parent to hold its position, so both calls must work on the scene's own root list.
TEST_F(TreeTest, RootsHaveTheirIndexAmongTheScenesRoots) {
    scene.CreateObject("First");
    SceneObject& second = scene.CreateObject("Second");
    second.SetIndexInParent(0);
    EXPECT_EQ(second.IndexInParent(), 0U);
    EXPECT_EQ(scene.Roots().front(), &second);
}

TEST_F(TreeTest, PathLookUpAndSceneName) {
    SceneObject& label = scene.CreateObject("Panel").CreateChild("Row").CreateChild("Label");
    EXPECT_EQ(scene.Find("Panel/Row/Label"), &label);
    EXPECT_EQ(scene.Find("Panel")->Find("Row/Label"), &label);
    EXPECT_EQ(label.Path(), "Panel/Row/Label");
    EXPECT_EQ(label.SceneName(), "Base");
    // Empty segments are not skipped, so doubled, leading and trailing slashes all miss. "Row"
    // misses because the search starts at the roots and not at any depth.
    for (const char* miss : {"Panel/Row/Nope", "Panel//Label", "", "Panel/", "/Panel", "Row"}) {
        EXPECT_EQ(scene.Find(miss), nullptr) << miss;
    }
}

// Opacity multiplies down the tree while either flag, once false on a group, is false for
// everything below it.
TEST_F(TreeTest, GroupVisibilityCombinesThroughThreeLevels) {
    SceneObject& top = scene.CreateObject("Top");
    SceneObject& middle = top.CreateChild("Middle");
    SceneObject& bottom = middle.CreateChild("Bottom");
    auto* a = top.AddComponent<GroupVisibility>();
    auto* b = middle.AddComponent<GroupVisibility>();
    auto* c = bottom.AddComponent<GroupVisibility>();
    a->SetOpacity(0.5F);
    b->SetOpacity(0.5F);
    c->SetOpacity(0.8F);
    b->SetInteractable(false);
    c->SetBlocksInput(false);

    // 0.5 x 0.5 x 0.8 = 0.2; the middle group turns off interaction and the bottom one input
    // blocking.
    GroupState state = GroupVisibility::Effective(bottom);
    EXPECT_FLOAT_EQ(state.opacity, 0.2F);
    EXPECT_FALSE(state.interactable);
    EXPECT_FALSE(state.blocksInput);
    // From the middle only it and the top count, 0.5 x 0.5 = 0.25, and the flag cleared on the
    // bottom group does not reach upwards.
    state = GroupVisibility::Effective(middle);
    EXPECT_FLOAT_EQ(state.opacity, 0.25F);
    EXPECT_FALSE(state.interactable);
    EXPECT_TRUE(state.blocksInput);

    // A disabled group counts for nothing; opacity stays within 0 to 1.
    b->SetEnabled(false);
    // With the middle group out, 7 is held to 1 and the result is 1 x 0.8; a negative value is
    // held to 0 in the same way.
    a->SetOpacity(7.0F);
    state = GroupVisibility::Effective(bottom);
    EXPECT_FLOAT_EQ(state.opacity, 0.8F);
    EXPECT_TRUE(state.interactable);
    a->SetOpacity(-1.0F);
    EXPECT_FLOAT_EQ(GroupVisibility::Effective(bottom).opacity, 0.0F);
}

TEST_F(TreeTest, ReparentingFollowsTheNewParentsActiveState) {
    SceneObject& shown = scene.CreateObject("Shown");
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& item = shown.CreateChild("Item");
    Record(item, "I");
    item.SetParent(&hidden);
    EXPECT_EQ(hidden.Child(0).Name(), "Item");
    item.SetParent(nullptr);
    EXPECT_EQ(scene.Roots().back(), &item);
    // One wake only: coming back under an active place enables the component again but does not
    // wake it a second time.
    EXPECT_EQ(recorder->Texts(), (Texts{"I.Wake", "I.Enable", "I.Disable", "I.Enable"}));
    // Never under itself.
    SceneObject& below = item.CreateChild("Below");
    // Either move would close a loop in the tree, and walks up to the root would not end.
    EXPECT_THROW(item.SetParent(&below), platform::errors::ArgumentError);
    EXPECT_THROW(item.SetParent(&item), platform::errors::ArgumentError);
}

// The upward search begins at the object itself and passes over Middle, which carries nothing. Two
// components of one type on Leaf show that the single look-up takes the first one added and the
// list keeps adding order.
TEST_F(TreeTest, ComponentLookUps) {
    SceneObject& top = scene.CreateObject("Top");
    SceneObject& leaf = top.CreateChild("Middle").CreateChild("Leaf");
    auto* group = top.AddComponent<GroupVisibility>();
    RecordingComponent* first = Record(leaf);
    RecordingComponent* second = Record(leaf);
    EXPECT_EQ(leaf.GetComponentInParent<GroupVisibility>(), group);
    EXPECT_EQ(first->GetComponentInParent<RecordingComponent>(), first);
    EXPECT_EQ(leaf.GetComponents<RecordingComponent>(), (std::vector<RecordingComponent*>{first, second}));
    EXPECT_EQ(leaf.GetComponent<GroupVisibility>(), nullptr);
    EXPECT_EQ(first->GetComponent<RecordingComponent>(), first);
}

TEST_F(TreeTest, MainThreadCallsAreRefusedOffTheEngineThread) {
    if (!KLD_ENGINE_THREAD_CHECKS) GTEST_SKIP() << "thread checks are off in this build";
    SceneObject& object = scene.CreateObject("Obj");
    RecordingComponent* component = Record(object);
    int refused = 0;
    // The counter needs no lock, as it is read only after join. An exception of another type would
    // leave the thread's function and end the whole test program.
    std::thread other([&] {
        const std::vector<std::function<void()>> calls = {
            [&] { object.SetActive(false); },
            [&] { object.CreateChild("Child"); },
            [&] { component->SetEnabled(false); },
            [&] { Destroy(object); },
            [&] { scene.CreateObject("Other"); },
            [&] { engine.Engine().LoadSceneAdditive("Any"); },
        };
        for (const auto& call : calls) {
            try {
                call();
            } catch (const platform::errors::InvalidOperationError&) {
                ++refused;
            }
        }
    });
    other.join();
    EXPECT_EQ(refused, 6);
    // A refused call must also leave the tree untouched, so the check has to come before any
    // change.
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_EQ(object.ChildCount(), 0U);
}


// Prefixes each text with the object's name, so lines of a parent and its child can be told apart
// in one recorder. Waking is not noted.
struct PlaceNote final : Component {
    explicit PlaceNote(std::shared_ptr<test_kit::engine::HookRecorder> recorder) : recorder(std::move(recorder)) {}
    void OnEnabled() override { recorder->Record(Object().Name() + ".Enable"); }
    void OnDisabled() override { recorder->Record(Object().Name() + ".Disable"); }
    void OnTreePlaceChanged() override { recorder->Record(Object().Name() + ".Moved"); }
    std::shared_ptr<test_kit::engine::HookRecorder> recorder;
};

TEST_F(TreeTest, MovedObjectsComponentsAreToldAfterTheActiveChangeAndTheirChildrenAreNot) {
    SceneObject& shown = scene.CreateObject("Shown");
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& item = shown.CreateChild("Item");
    item.AddComponent<PlaceNote>(recorder);
    item.CreateChild("Below").AddComponent<PlaceNote>(recorder);
    // Gives Item somewhere to move: on its return it lands behind Sibling at index 1, which makes
    // the later move to 0 a real one.
    shown.CreateChild("Sibling");
    // Drops the enable texts written while the tree was built.
    recorder->Clear();

    item.SetParent(&hidden);
    item.SetParent(&hidden);  // no move
    item.SetParent(&shown);
    item.SetIndexInParent(0);  // from last to first
    item.SetIndexInParent(0);  // in place
    // Seven texts for three real moves: out gives two disables and a move, back gives two enables
    // and a move, and the change of index gives a move alone. Below is never told of a move.
    EXPECT_EQ(recorder->Texts(), (Texts{"Item.Disable", "Below.Disable", "Item.Moved", "Item.Enable", "Below.Enable",
                                        "Item.Moved", "Item.Moved"}));
}

TEST_F(TreeTest, StructureVersionChangesWithTheTreeNotWithActiveStates) {
    // Tells only whether the version differs after the step, not by how much, so one step may
    // raise it several times.
    const auto changes = [this](const std::function<void()>& step) {
        const std::uint64_t before = engine.Engine().StructureVersion();
        step();
        return engine.Engine().StructureVersion() != before;
    };
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    RecordingComponent* component = nullptr;
    EXPECT_TRUE(changes([&] { parent = &scene.CreateObject("Parent"); }));
    EXPECT_TRUE(changes([&] { child = &parent->CreateChild("Child"); }));
    EXPECT_TRUE(changes([&] { component = Record(*child); }));
    EXPECT_FALSE(changes([&] { child->SetActive(false); }));
    EXPECT_FALSE(changes([&] { component->SetEnabled(false); }));
    EXPECT_FALSE(changes([&] { child->SetName("Renamed"); }));
    EXPECT_TRUE(changes([&] { child->SetParent(nullptr); }));
    // Child became the last root, behind Parent, so index 0 is a move here; repeating the call
    // changes nothing and must keep the version.
    EXPECT_TRUE(changes([&] { child->SetIndexInParent(0); }));
    EXPECT_FALSE(changes([&] { child->SetIndexInParent(0); }));
    EXPECT_TRUE(changes([&] { Instantiate(*child, *parent); }));
    // The component goes before its object, since destroying the object first would leave this
    // pointer dangling.
    EXPECT_TRUE(changes([&] { DestroyNow(*component); }));
    EXPECT_TRUE(changes([&] { DestroyNow(*child); }));
}

// The counters are static so that they can be read after the engine and its service are gone; the
// test resets them because they outlive any single run.
struct CountingService {
    explicit CountingService(Engine& engine) : engine(engine) { ++made; }
    ~CountingService() { ++gone; }
    Engine& engine;
    static inline int made = 0;
    static inline int gone = 0;
};

struct ServiceUser final : Component {
    // Asks for the service during teardown. Were it already gone and made afresh here, `made`
    // would end at 2 and not 1.
    void OnDestroyed() override { seenInDestroy = &GetEngine().Service<CountingService>(); }
    CountingService* seenInDestroy = nullptr;
};

TEST(EngineServiceTest, OneServicePerEngineMadeOnFirstUseAndGoneAfterTheScenes) {
    CountingService::made = 0;
    CountingService::gone = 0;
    {
        test_kit::engine::HeadlessEngine engine;
        EXPECT_EQ(CountingService::made, 0);
        CountingService& service = engine.Engine().Service<CountingService>();
        EXPECT_EQ(&service.engine, &engine.Engine());
        EXPECT_EQ(&engine.Engine().Service<CountingService>(), &service);
        engine.BaseScene().CreateObject("User").AddComponent<ServiceUser>();
    }
    EXPECT_EQ(CountingService::made, 1);
    EXPECT_EQ(CountingService::gone, 1);
}

}  // namespace
}  // namespace engine
