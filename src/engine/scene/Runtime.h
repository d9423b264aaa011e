#pragma once

#include "engine/scene/EngineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace spanfall {

/// Everything one running engine owns: the clock, the scheduler of delayed calls and
/// routines, the scenes and the engine systems. One exists at a time; game code reaches it
/// through the static facades (Time, SceneObject::Create, Singleton) rather than directly.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    Clock clock;
    Scheduler scheduler{clock};
    SceneManager scenes;
    /// Set by the frame loop while it runs headless (null devices, fixed frame time).
    bool headless = true;

    /// The system of type T, created on first use; systems are called in creation order.
    template <class T> T& System() {
        for (auto& entry : systems)
            if (entry.type == std::type_index(typeid(T)))
                return static_cast<T&>(*entry.system);
        systems.push_back({std::type_index(typeid(T)), std::make_unique<T>()});
        return static_cast<T&>(*systems.back().system);
    }
    template <class T> T* FindSystem() {
        for (auto& entry : systems)
            if (entry.type == std::type_index(typeid(T)))
                return static_cast<T*>(entry.system.get());
        return nullptr;
    }
    /// Installs a ready-made system (a null renderer, a recording audio device).
    template <class T> T& InstallSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <class F> void ForEachSystem(F&& f) {
        for (size_t i = 0; i < systems.size(); ++i)
            f(*systems[i].system);
    }

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    std::vector<Entry> systems;
};

} // namespace spanfall
