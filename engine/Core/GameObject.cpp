/*
 * Keeps objects in a tree where parents own their children and scenes own their roots, with raw
 * child views beside the owning list for walking. A move passes the owning pointer from
 * DetachChild or DetachRoot to AdoptChild or AddRoot. Destruction comes in stages: Destroy marks
 * and queues, RunDestroyCallbacks notifies the subtree, and the Remove functions free what was
 * marked. Changes to the tree tick HierarchyClock, and changes to the component list also drop the
 * cached type matches.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/Engine.h"
#include "engine/Core/HierarchyClock.h"
#include "engine/Core/Scene.h"

#include <algorithm>

namespace ds {

GameObject::GameObject(std::string name, Scene& scene)
    : objectName(std::move(name)), ownerScene(&scene), objectTransform(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Instance();
    Scene& scene = parent ? parent->scene() : engine.ActiveScene();
    auto object = std::make_unique<GameObject>(std::move(name), scene);
    GameObject* raw = object.get();
    if (parent) {
        parent->AdoptChild(std::move(object));
    } else {
        scene.AddRoot(std::move(object));
    }
    engine.NoteCreated(*raw);
    return *raw;
}

GameObject& GameObject::Instantiate(const Template& factory, GameObject* parent, std::string name) {
    Engine& engine = Engine::Instance();
    // Opened before Create so the new object already falls inside the scope, which closes on
    // return, once the factory has filled it.
    Engine::ConstructionScope scope(engine);
    GameObject& object = Create(std::move(name), parent);
    if (factory)
        factory(object);
    return object;
}

// The whole subtree is marked at once, but only its top is queued. A child of an object already
// destroyed is marked too, so destroying it again does nothing.
void GameObject::Destroy(GameObject& object) {
    if (object.pendingDestroy)
        return;
    object.MarkDestroyed();
    Engine::Instance().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component.markedDestroyed)
        return;
    component.markedDestroyed = true;
    HierarchyClock::Tick();
    component.StopAllRoutines();
    Engine::Instance().QueueDestroy(component);
}

GameObject* GameObject::Find(std::string_view path) {
    Engine& engine = Engine::Instance();
    // The active scene is searched to the end before the persistent one, so its match wins when
    // both hold the name.
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        if (path.find('/') != std::string_view::npos) {
            if (GameObject* found = scene->Find(path); found && found->activeInHierarchy()) {
                return found;
            }
            continue;
        }
        // A plain name matches any active object in the tree, breadth first.
        std::vector<GameObject*> level = scene->RootObjects();
        while (!level.empty()) {
            std::vector<GameObject*> next;
            for (GameObject* o : level) {
                // Skipping an object also skips its subtree, since nothing below an inactive
                // object is active in the hierarchy.
                if (!o->activeInHierarchy() || o->IsDestroyed())
                    continue;
                if (o->name() == path)
                    return o;
                next.insert(next.end(), o->children().begin(), o->children().end());
            }
            level.swap(next);
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine& engine = Engine::Instance();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        std::vector<GameObject*> stack = scene->RootObjects();
        while (!stack.empty()) {
            // Taking from the back visits later siblings first: with roots A and B, all of B's
            // subtree is searched before A.
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || o->IsDestroyed())
                continue;
            if (o->CompareTag(tag))
                return o;
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject) {
        if (!o->isActiveSelf)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value)
        return;
    // The flag must change before the refresh, because activeInHierarchy reads it for this object
    // and everything below.
    isActiveSelf = value;
    HierarchyClock::Tick();
    RefreshHierarchy();
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < childViews.size() ? childViews[index] : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = objectTransform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject)
        return;
    // Starts at newParent itself, so making an object its own parent is refused as well.
    for (GameObject* p = newParent; p; p = p->parentObject) {
        if (p == this)
            return;  // would make a cycle
    }
    // The world pose is read while the old parent is still linked; after the detach it could no
    // longer be derived from that chain.
    const glm::vec3 worldPos = objectTransform.position();
    const glm::quat worldRot = objectTransform.rotation();
    const glm::vec3 worldScale = objectTransform.lossyScale();

    std::unique_ptr<GameObject> self =
        parentObject ? parentObject->DetachChild(*this) : ownerScene->DetachRoot(*this);
    if (newParent) {
        Scene* scene = newParent->ownerScene;
        // A subtree moved under an object of another scene now lives and ends with that scene.
        std::vector<GameObject*> stack;
        // Compared before AdoptChild, which overwrites this object's ownerScene; afterwards the
        // two would be equal and the descendants would keep the old scene.
        if (scene != ownerScene)
            stack.push_back(this);
        newParent->AdoptChild(std::move(self));
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->ownerScene = scene;
            stack.insert(stack.end(), o->childViews.begin(), o->childViews.end());
        }
    } else {
        parentObject = nullptr;
        ownerScene->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        objectTransform.SetPosition(worldPos);
        objectTransform.SetRotation(worldRot);
        // Local scale is the world scale divided per axis by the parent's: world 2 under a parent
        // of 4 gives 0.5. The lower bound keeps a zero parent axis from dividing by zero.
        const glm::vec3 parentScale =
            newParent ? newParent->transform().lossyScale() : glm::vec3(1);
        objectTransform.SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    RefreshHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->ownerObject = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    // Cached matches hold one bit per slot and know nothing of the new slot, so a lookup would
    // miss this component.
    typeMatches.clear();
    HierarchyClock::Tick();
    ref.Refresh();
}

void GameObject::RefreshHierarchy() {
    // Indexes stay usable if a refresh appends to the list, where iterators could be invalidated.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
    for (std::size_t i = 0; i < childViews.size(); ++i) childViews[i]->RefreshHierarchy();
}

void GameObject::MarkDestroyed() {
    pendingDestroy = true;
    HierarchyClock::Tick();
    for (auto& c : components) {
        c->markedDestroyed = true;
        c->StopAllRoutines();
    }
    for (GameObject* child : childViews) child->MarkDestroyed();
}

// Notifies a parent's components before its children's and frees nothing, so the subtree is still
// whole during the callbacks.
void GameObject::RunDestroyCallbacks() {
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->RunDestroy();
    for (std::size_t i = 0; i < childViews.size(); ++i) childViews[i]->RunDestroyCallbacks();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(ownedChildren.begin(), ownedChildren.end(),
                           [&](auto& c) { return c.get() == &child; });
    if (it == ownedChildren.end())
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise free the child.
    auto owned = std::move(*it);
    ownedChildren.erase(it);
    std::erase(childViews, &child);
    HierarchyClock::Tick();
    owned->parentObject = nullptr;
    return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parentObject = this;
    child->ownerScene = ownerScene;
    HierarchyClock::Tick();
    childViews.push_back(child.get());
    ownedChildren.push_back(std::move(child));
}

void GameObject::RemoveDestroyedChildren() {
    RemoveDestroyedComponents();
    // The views go first because the test reads through raw pointers, which would dangle once the
    // owning list had freed the children.
    if (std::erase_if(childViews, [](GameObject* c) { return c->pendingDestroy; }) > 0)
        HierarchyClock::Tick();
    std::erase_if(ownedChildren, [](const auto& c) { return c->pendingDestroy; });
    // Only survivors are left to visit; a destroyed child took its own subtree with it.
    for (auto& c : ownedChildren) c->RemoveDestroyedChildren();
}

void GameObject::RemoveDestroyedComponents() {
    if (std::erase_if(components, [](const auto& c) { return c->markedDestroyed; }) > 0) {
        // Erasing shifts later components down, so a cached bit for slot 2 would point past its
        // component once slot 0 is gone.
        typeMatches.clear();
        HierarchyClock::Tick();
    }
}

}  // namespace ds
