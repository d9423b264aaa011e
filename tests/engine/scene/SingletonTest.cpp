/*
 * Checks how Singleton::Instance finds, creates and replaces its object. A component already
 * placed in a scene is used where it is, and otherwise one is created in the persistent scene.
 * Destroying the current instance makes the next call search again.
 */
#include "engine/app/Engine.h"
#include "engine/scene/Singleton.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

struct Controller : Singleton<Controller> {};
struct Needy : Singleton<Needy> {
    Controller* other = nullptr;
    Needy* self = nullptr;
    // Runs while Needy::Instance is still creating this object. If that inner call did not find
    // the object under construction, it would create another Needy whose Awake asks again, without
    // end.
    void Awake() override {
        other = Controller::Instance();
        self = Needy::Instance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(SingletonTest, CreatesNamedSurvivorOnceAndReturnsSameInstance) {
    Controller* a = Controller::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Controller::Instance(), a);
    // The object is named after the full type name, so moving Controller to another namespace
    // changes this text.
    EXPECT_EQ(a->gameObject().name, "spanfall::(anonymous namespace)::Controller");
    EXPECT_EQ(&a->gameObject().scene(), &SceneManager::Current().PersistentScene());
}

TEST_F(SingletonTest, FindsSceneInstanceWithoutMarkingIt) {
    SceneObject* o = SceneObject::Create("scene controller");
    auto* placed = o->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), placed);
    // Being found must not move a placed object into the persistent scene.
    EXPECT_EQ(&o->scene(), &SceneManager::Current().ActiveScene());
}

TEST_F(SingletonTest, AfterDestructionFindsAnotherOrCreates) {
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<Controller>();
    SceneObject* second = SceneObject::Create("second");
    auto* backup = second->AddComponent<Controller>();
    ASSERT_EQ(&Controller::Instance()->gameObject(), first);
    SceneObject::Destroy(first);
    // No frame runs after Destroy, so a remembered instance has to be dropped at once.
    EXPECT_EQ(Controller::Instance(), backup);
    SceneObject::Destroy(second);
    Controller* created = Controller::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, backup);
}

TEST_F(SingletonTest, CreationMayAskForOtherSingletonsAndItself) {
    Needy* n = Needy::Instance();
    EXPECT_EQ(n->other, Controller::Instance());
    EXPECT_EQ(n->self, n);
}

} // namespace
} // namespace spanfall
