/*
 * Keeps a registry of scene builders and two live scenes, an active one replaced by each load and
 * a persistent one that outlasts them. LoadScene only records an index; ProcessPendingLoad later
 * hands it to LoadSceneNow, which tears down the old scene and builds the new one.
 */
#include "engine/scene/SceneManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace spanfall {

SceneManager::SceneManager()
    : active(std::make_unique<Scene>("Empty", -1)), persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Runtime::Current().scenes; }

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    registry[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!registry.count(buildIndex)) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // A later request overwrites an earlier one: asking for 2 and then 3 in one frame loads only
    // 3.
    pendingLoad = buildIndex;
}

void SceneManager::ProcessPendingLoad() {
    if (pendingLoad < 0)
        return;
    int index = pendingLoad;
    // Cleared before loading, so a LoadScene call from a builder or an OnDestroy hook stays
    // pending for the next pass.
    pendingLoad = -1;
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    auto it = registry.find(buildIndex);
    if (it == registry.end()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Systems are told while the old scene's objects still exist.
    Runtime::Current().ForEachSystem([](EngineSystem& s) { s.OnSceneUnloading(); });
    active->DestroyAll();
    active->FreeDestroyed();
    // Must be in place before the builder runs, because SceneObject::Create puts parentless
    // objects into the active scene.
    active = std::make_unique<Scene>(it->second.name, buildIndex);
    ++loads;
    it->second.builder(*active);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    Transform* rootTransform = object.transform().root();
    if (rootTransform != &object.transform())
        Log::Warning("DontDestroyOnLoad on a child object " + object.name + "; its root is kept instead");
    SceneObject& root = rootTransform->gameObject();
    if (&root.scene() == persistent.get())
        return;
    Scene& from = root.scene();
    // Move the whole subtree, keeping creation order within each scene.
    std::vector<SceneObject*> subtree;
    std::vector<Transform*> stack{rootTransform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (Transform* c : t->children())
            stack.push_back(c);
    }
    // Moving the unique_ptr leaves each object at its address, so pointers and handles stay valid.
    // The walk follows the old scene's list because the stack yields another order: from root,
    // other, child it moves root and child and leaves other.
    for (auto it = from.objects.begin(); it != from.objects.end();) {
        if (std::find(subtree.begin(), subtree.end(), it->get()) != subtree.end()) {
            (*it)->owningScene = persistent.get();
            persistent->objects.push_back(std::move(*it));
            it = from.objects.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneManager::FreeDestroyed() {
    persistent->FreeDestroyed();
    active->FreeDestroyed();
}

// Both scenes are destroyed before either is freed, so OnDestroy hooks run while the objects of
// both are still in memory.
void SceneManager::DestroyEverything() {
    active->DestroyAll();
    persistent->DestroyAll();
    FreeDestroyed();
}

} // namespace spanfall
