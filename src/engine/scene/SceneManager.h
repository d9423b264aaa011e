#pragma once

#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace spanfall {

class SceneObject;

/// Scenes by build index, the active scene and the scene of objects that survive scene
/// changes. Loading happens at the end of the frame in which it was asked for.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    static SceneManager& Current();

    /// Registers the code that builds scene `buildIndex` (its objects and components).
    void RegisterScene(int buildIndex, std::string name, Builder builder);
    /// Asks for scene `buildIndex` to replace the active scene at the end of this frame.
    /// An unregistered index is refused with a log line.
    void LoadScene(int buildIndex);
    /// Replaces the active scene now (engine start-up and tests).
    void LoadSceneNow(int buildIndex);
    /// Performs a pending load; called by the frame loop after end-of-frame waits.
    void ProcessPendingLoad();

    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }
    /// Moves a root object (with its children) to the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);
    int sceneLoadCount() const { return loads; }

    /// Walks the persistent scene's objects, then the active scene's.
    template <class F> void ForEachScene(F&& f) {
        f(*persistent);
        f(*active);
    }

    /// First component of type T on an object active in the hierarchy, or null.
    template <class T> T* FindObjectOfType();
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    void FreeDestroyed();
    void DestroyEverything();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    int pendingLoad = -1;
    int loads = 0;
};

template <class T> T* FindObjectOfType() { return SceneManager::Current().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::Current().FindObjectsOfType<T>(includeInactive);
}
inline void DontDestroyOnLoad(SceneObject& object) { SceneManager::Current().DontDestroyOnLoad(object); }

} // namespace spanfall

#include "engine/scene/SceneObject.h"

namespace spanfall {

template <class T> T* SceneManager::FindObjectOfType() {
    for (Scene* s : {active.get(), persistent.get()})
        for (SceneObject* o : s->Objects())
            if (o->activeInHierarchy())
                if (T* t = o->GetComponent<T>())
                    return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : {active.get(), persistent.get()})
        for (SceneObject* o : s->Objects())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
    return out;
}

} // namespace spanfall
