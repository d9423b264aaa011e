#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spanfall {

class SceneObject;
class Component;

/// A loaded scene: the objects it owns, in creation order (which is also the order in
/// which their components are updated).
class Scene {
public:
    Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    /// Live objects, including inactive ones; destroyed objects are left out.
    std::vector<SceneObject*> Objects() const;
    std::vector<SceneObject*> RootObjects() const;

    /// Runs `visit` on every component of every object active in the hierarchy, in order.
    /// Objects created during the walk are not visited; destroyed ones are skipped.
    void ForEachActiveComponent(const std::function<void(Component&)>& visit);
    /// Destroys every object (scene unload).
    void DestroyAll();
    /// Frees the memory of objects destroyed during the frame.
    void FreeDestroyed();

private:
    friend class SceneObject;
    friend class SceneManager;
    std::string sceneName;
    int index;
    std::vector<std::unique_ptr<SceneObject>> objects;
};

} // namespace spanfall
