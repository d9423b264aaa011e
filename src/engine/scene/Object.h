#pragma once

#include <memory>

namespace spanfall {

/// Base of everything a handle can point at. Its life token expires when the object is
/// destroyed, which is how every Handle learns that its object is gone.
class Object {
public:
    Object() : lifeToken(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been destroyed (it may still be in memory until the frame ends).
    bool IsAlive() const { return lifeToken != nullptr; }

protected:
    /// Called by the scene when the object is destroyed; every handle reads none from then on.
    void ExpireHandles() { lifeToken.reset(); }

private:
    template <class T> friend class Handle;
    std::shared_ptr<char> lifeToken;
};

/// A reference that knows when its object is gone: it reads as none (null) once the object
/// has been destroyed, never dangles. Copy freely; it owns nothing.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr(object) {
        if (object)
            token = static_cast<const Object*>(object)->lifeToken;
    }
    template <class U> Handle(const Handle<U>& other) : ptr(other.Get()) {
        if (ptr)
            token = static_cast<const Object*>(ptr)->lifeToken;
    }

    T* Get() const { return token.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Handle(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> token;
};

} // namespace spanfall
