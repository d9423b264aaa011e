/*
 * Checks when the scene system calls a component's lifecycle methods and what happens to objects
 * as they are switched, destroyed, reparented, instantiated or carried over a scene load. Recorder
 * components append each callback to one shared journal, and the tests compare that journal with
 * an exact expected sequence. Some effects must show as soon as a call returns, while others wait
 * for the end of a frame, so the position of engine.RunFrames in a test is part of what it checks.
 */
#include "engine/app/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spanfall {
namespace {

// Global because recorders on different objects must write into a single sequence. It outlives
// each test, so the fixture has to clear it.
std::vector<std::string> journal;

// The label prefixes each entry, which lets a test tell whose callback ran.
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // googletest builds a fresh fixture for each test, so every test starts with its own engine.
    Engine engine;
};

TEST_F(SceneTest, LifecycleRunsInOrderAndStartOnlyOnce) {
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    engine.RunFrames(2);
    o->SetActive(false);
    o->SetActive(true);
    SceneObject::Destroy(o);
    // Awake and OnEnable come from AddComponent. The first frame adds Start, Update and
    // LateUpdate, the second only Update and LateUpdate. Switching off and on gives OnDisable and
    // OnEnable with no second Awake or Start, and Destroy disables before it destroys.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                 "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectAwakesOnlyWhenFirstActivatedAndHiddenParentHidesChildren) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
    // activeSelf is the object's own switch and stays on. activeInHierarchy also depends on the
    // parent, and that is what holds back Awake.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.RunFrames(1);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    // No frame runs after SetActive, so both callbacks must happen inside that call.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

// Switches its object off in the middle of that object's own activation, the moment at which a
// walk down to the children could go wrong.
struct HidesItselfOnEnable : Component {
    void OnEnable() override { gameObject().SetActive(false); }
};

TEST_F(SceneTest, ObjectSwitchedOffByItsOwnOnEnableLeavesItsChildrenOff) {
    SceneObject* panel = SceneObject::Create("panel");
    SceneObject* button = SceneObject::Create("button", &panel->transform());
    button->AddComponent<Recorder>("b");
    // The panel is off before the component is added, so its OnEnable first runs inside the
    // SetActive(true) under test. The clear that follows drops what the button logged during
    // setup.
    panel->SetActive(false);
    panel->AddComponent<HidesItselfOnEnable>();
    journal.clear();
    panel->SetActive(true);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(journal.empty()) << "the child was never enabled";
}

TEST_F(SceneTest, DisabledComponentSkipsUpdateButKeepsObjectActive) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    // Disabled before the first frame, so neither Start nor Update may appear in the journal.
    r->SetEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(SceneTest, HandleReadsNoneOnceItsObjectIsDestroyed) {
    SceneObject* o = SceneObject::Create("o");
    Handle<SceneObject> objectHandle = o;
    Handle<Recorder> componentHandle = o->AddComponent<Recorder>();
    ASSERT_TRUE(objectHandle);
    ASSERT_TRUE(componentHandle);
    SceneObject::Destroy(o);
    // Both handles must read none straight after Destroy, before a frame has run. Destroying the
    // object also ends the handle to its component.
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    engine.RunFrames(1); // memory freed at the end of the frame; handles still read none
    EXPECT_FALSE(objectHandle);
}

TEST_F(SceneTest, DestroyTakesChildrenAndDetachesFromParent) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", &root->transform());
    SceneObject* leaf = SceneObject::Create("leaf", &mid->transform());
    leaf->AddComponent<Recorder>("leaf");
    Handle<SceneObject> leafHandle = leaf;
    journal.clear();
    SceneObject::Destroy(mid);
    EXPECT_FALSE(leafHandle);
    // The detaching is immediate too: root has no child left although no frame has passed.
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf.OnDisable", "leaf.OnDestroy"}));
}

TEST_F(SceneTest, ComponentDestroyedThisFrameIsNeverEnabledOrFoundAgain) {
    SceneObject* o = SceneObject::Create("o");
    auto* doomed = o->AddComponent<Recorder>("d");
    o->DestroyComponent(doomed);
    // Drops the callbacks of adding and destroying, so later entries could only come from the
    // doomed component being revived.
    journal.clear();
    // Still in memory until the frame ends; a re-activation must not bring it back.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o->GetComponents<Recorder>().empty());
    engine.RunFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, TemplateBuildsWholeTreeBeforeAnyAwake) {
    struct SeesChild : Component {
        // -1 marks an Awake that never ran, which keeps that case apart from an Awake that saw no
        // children.
        int childrenSeen = -1;
        void Awake() override { childrenSeen = transform().childCount(); }
    };
    Template recipe;
    recipe.name = "beam";
    recipe.layer = 8;
    recipe.position = {1, 2, 3};
    recipe.With([](SceneObject& o) { o.AddComponent<SeesChild>(); });
    Template hiddenChild;
    hiddenChild.name = "end";
    hiddenChild.active = false;
    recipe.Child(hiddenChild).Child(Template{});
    SceneObject* parent = SceneObject::Create("pool");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* copy = Instantiate(recipe, &parent->transform());
    // Seeing 2 in Awake means both children were attached before it ran, the inactive one
    // included.
    EXPECT_EQ(copy->GetComponent<SeesChild>()->childrenSeen, 2);
    EXPECT_EQ(copy->layer(), 8);
    // The recipe's position is local to the parent: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
    EXPECT_EQ(copy->transform().position(), (Vector3{11, 2, 3}));
    EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(copy->transform().GetChild(1)->gameObject().activeInHierarchy());
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjects) {
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    SceneObject* shown = SceneObject::Create("shown");
    auto* r = shown->AddComponent<Recorder>("s");
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    // Passing true includes inactive objects, so the hidden recorder counts as well.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(SceneTest, LayerOutsideRangeIsRefused) {
    SceneObject* o = SceneObject::Create("o");
    // A valid layer other than the refused values, so the later check shows that a refusal keeps
    // the old layer and does not clamp or reset it.
    o->SetLayer(11);
    LogCapture log;
    o->SetLayer(32);
    o->SetLayer(-1);
    EXPECT_EQ(o->layer(), 11);
    EXPECT_TRUE(log.Contains("outside 0..31"));
}

TEST_F(SceneTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    auto& scenes = SceneManager::Current();
    int builds = 0;
    scenes.RegisterScene(1, "Main", [&](Scene&) {
        ++builds;
        SceneObject::Create("fresh");
    });
    SceneObject* doomed = SceneObject::Create("doomed");
    SceneObject* survivor = SceneObject::Create("survivor");
    SceneObject::Create("child", &survivor->transform());
    DontDestroyOnLoad(*survivor);
    Handle<SceneObject> doomedHandle = doomed;
    scenes.LoadScene(1);
    EXPECT_TRUE(doomedHandle); // the load waits for the end of the frame
    engine.RunFrames(1);
    EXPECT_FALSE(doomedHandle);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scenes.ActiveScene().buildIndex(), 1);
    // Only "fresh" is left in the active scene. The persistent scene holds two objects because the
    // survivor's child moved along with it.
    ASSERT_EQ(scenes.ActiveScene().Objects().size(), 1u);
    EXPECT_EQ(scenes.PersistentScene().Objects().size(), 2u);
}

TEST_F(SceneTest, ParentingKeepsWorldPoseAndRefusesCycles) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // b lies 3 units along world z from a. Seen from a, which is turned 90 degrees about y, that
    // offset lies along negative x, so the local x becomes -3 while the world position stays put.
    b->transform().SetPosition({5, 0, 3});
    b->transform().SetParent(&a->transform());
    EXPECT_NEAR(b->transform().position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(b->transform().localPosition().x, -3.0f, 1e-5f);
    LogCapture log;
    // b is already a child of a, so this would close a loop. The call must leave a without a
    // parent and log the reason.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

} // namespace
} // namespace spanfall
