#pragma once

#include <memory>

namespace ds {

// A token that expires when its owner (a game object or component) is freed.
class AliveToken {
public:
    AliveToken() = default;
    AliveToken(const AliveToken&) = delete;
    AliveToken& operator=(const AliveToken&) = delete;
    std::weak_ptr<const bool> Watch() const {
        if (!alive)
            alive = std::make_shared<const bool>(true);
        return alive;
    }

private:
    mutable std::shared_ptr<const bool> alive;
};

// A pointer to an engine object that reads as null once the object has been freed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : ptr(object), alive(object ? object->Alive() : std::weak_ptr<const bool>{}) {}
    T* get() const { return alive.expired() ? nullptr : ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<const bool> alive;
};

}  // namespace ds
