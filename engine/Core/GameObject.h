#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ds {

class Scene;
class GameObject;

// A factory that fills a new object with components and children.
using Template = std::function<void(GameObject&)>;

// An object in a scene: name, tag, layer, an active switch, a transform, children and components.
// Children are owned by their parent, root objects by their scene.
class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Creates an object under `parent` (or at the root of the active scene).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Creates an object from a template; its components wake only after the template has run,
    // so references set by the template are in place in Awake.
    static GameObject& Instantiate(const Template& factory, GameObject* parent = nullptr,
                                   std::string name = "GameObject");
    // Marks the object for destruction at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Finds an active object by name or path from the active scene's roots, or null.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view value) const { return objectTag == value; }
    int layer() const { return objectLayer; }
    void SetLayer(int value) { objectLayer = value; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroyed() const { return pendingDestroy; }
    // Expires when the object is freed; see Ref<T>.
    std::weak_ptr<const bool> Alive() const { return aliveToken.Watch(); }

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }
    Scene& scene() const { return *ownerScene; }
    GameObject* parent() const { return parentObject; }
    const std::vector<GameObject*>& children() const { return childViews; }
    GameObject* GetChild(std::size_t index) const;
    std::size_t ChildCount() const { return childViews.size(); }
    // Finds a descendant by path ("BucketRoot/PaintBottomImage"), or null.
    GameObject* FindChild(std::string_view path) const;
    // Moves the object under another parent (null: the scene root), keeping its world pose.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        if (components.size() > kMatchSlots) {
            for (const auto& c : components) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                    return t;
            }
            return nullptr;
        }
        for (std::uint64_t slots = MatchingSlots<T>(); slots != 0; slots &= slots - 1) {
            Component* c = components[static_cast<std::size_t>(std::countr_zero(slots))].get();
            if (!c->IsDestroyed())
                return CastMatched<T>(c);
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        if (components.size() > kMatchSlots) {
            for (const auto& c : components) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                    result.push_back(t);
            }
            return result;
        }
        for (std::uint64_t slots = MatchingSlots<T>(); slots != 0; slots &= slots - 1) {
            Component* c = components[static_cast<std::size_t>(std::countr_zero(slots))].get();
            if (!c->IsDestroyed())
                result.push_back(CastMatched<T>(c));
        }
        return result;
    }
    // Searches this object, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* t = GetComponent<T>())
                return t;
        }
        for (GameObject* child : childViews) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent()) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    // One tag per looked-up type: its address identifies the type without RTTI.
    template <typename T>
    struct TypeTag {
        static constexpr char id = 0;
    };
    // Which component slots a looked-up type matched, one bit per slot. Type lookups walk the
    // class hierarchy (dynamic_cast) once per object and type; the answer holds until the
    // component list changes. Lookups are main-thread only, like the rest of the object.
    struct TypeMatch {
        const void* type;
        std::uint64_t slots;
    };
    static constexpr std::size_t kMatchSlots = 64;

    template <typename T>
    std::uint64_t MatchingSlots() const {
        const void* type = &TypeTag<std::remove_cv_t<T>>::id;
        for (const TypeMatch& m : typeMatches) {
            if (m.type == type)
                return m.slots;
        }
        std::uint64_t slots = 0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (dynamic_cast<T*>(components[i].get()))
                slots |= std::uint64_t{1} << i;
        }
        typeMatches.push_back({type, slots});
        return slots;
    }
    // A component known to be a T: a static cast where the hierarchy allows one.
    template <typename T>
    static T* CastMatched(Component* c) {
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : childViews) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Re-evaluates every component's lifecycle in this subtree after an activity change.
    void RefreshHierarchy();
    void MarkDestroyed();
    // Runs OnDisable and OnDestroy down the subtree; the memory goes with the owner afterwards.
    void RunDestroyCallbacks();
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void AdoptChild(std::unique_ptr<GameObject> child);
    void RemoveDestroyedChildren();
    void RemoveDestroyedComponents();

    AliveToken aliveToken;
    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool isActiveSelf = true;
    bool pendingDestroy = false;
    bool awaitingWake = false;  // created inside a construction scope that has not ended
    Scene* ownerScene;
    GameObject* parentObject = nullptr;
    Transform objectTransform;
    std::vector<std::unique_ptr<GameObject>> ownedChildren;
    std::vector<GameObject*> childViews;
    std::vector<std::unique_ptr<Component>> components;
    mutable std::vector<TypeMatch> typeMatches;
};

}  // namespace ds
