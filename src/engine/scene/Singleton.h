#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeName.h"

#include <mutex>

namespace spanfall {

/// Base of the game's controllers: `Instance()` returns the single live instance of T. It
/// reuses the cached one while it lives, else finds an active object carrying a T in the
/// loaded scenes, else creates an object named after T's full type name with a new T and
/// marks it to survive scene changes. The lock is per type and re-entrant, so creating a T
/// may ask for other singletons (or T itself) on the way.
template <class T> class Singleton : public Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(lockObj());
        if (T* live = cached().Get())
            return live;
        cached() = FindObjectOfType<T>();
        if (!cached()) {
            SceneObject* object = SceneObject::Create(TypeName<T>());
            T* created = object->AddComponent<T>();
            cached() = created;
            DontDestroyOnLoad(*object);
        }
        return cached().Get();
    }

private:
    static std::recursive_mutex& lockObj() {
        static std::recursive_mutex lock;
        return lock;
    }
    static Handle<T>& cached() {
        static Handle<T> instance;
        return instance;
    }
};

} // namespace spanfall
