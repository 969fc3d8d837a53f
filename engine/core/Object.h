#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A named scene object: a transform, an active flag, a layer, children and components.
class Object final : public RefTarget {
public:
    ~Object() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Synchronous: components of objects leaving (or entering) the active hierarchy get their
    // OnDisable (or OnCreate/OnEnable) before this returns.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) {
        _layer = layer;
        ++_layerChanges;
    }
    // Counts layer changes of every object, so a cache by layer can tell at a glance that none moved.
    static std::uint64_t LayerChanges() { return _layerChanges; }

    bool Persistent() const { return _persistent; }
    void SetPersistent(bool persistent) { _persistent = persistent; }

    // Template objects are inert content: fields bound, never called back; clones are live.
    bool IsTemplate() const { return _inert; }
    // Name of the scene the object's root was loaded into ("" for objects made in code).
    const std::string& SceneName() const;

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Object* Parent() const { return _parent; }
    const std::vector<Object*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object* Child(int index) const;
    // keepWorld keeps the world position and rotation (and the world scale as far as it can).
    void SetParent(Object* parent, bool keepWorld = true);
    // Room for `more` children beyond those it has, so that taking them in later allocates nothing.
    void ReserveChildren(int more) { _children.reserve(_children.size() + static_cast<std::size_t>(more)); }
    int SiblingIndex() const;
    bool IsDescendantOf(const Object& ancestor) const;

    Ref<Object> Self() { return Ref<Object>(this); }

    template <class T>
    Ref<T> AddComponent();
    Ref<Component> AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Self first, then descendants depth first; includes inactive objects.
    Object* FindDescendant(std::string_view name);

private:
    friend class World;
    Object(std::string name, bool inert);

    template <class T, class F>
    bool VisitInChildren(bool includeInactive, F&& visit) const;
    // The only ways the children change, so that the transforms' links stay right.
    void AddChild(Object& child);
    void RemoveChild(Object& child);
    // The only way the flag changes, so that the transform knows it too.
    void SetActiveInHierarchy(bool active) {
        _activeInHierarchy = active;
        _transform->SetActiveInHierarchy(active);
    }

    static inline std::uint64_t _layerChanges = 0;

    std::string _name;
    const std::unique_ptr<Transform> _transform;
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _sceneName;
    std::uint64_t _sequence = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _inert = false;
    bool _persistent = false;
    bool _destroyDone = false;
    bool _freeing = false; // in the world's free pass, so its lists drop it without a lookup
};

template <class T>
Ref<T> Object::AddComponent() {
    return Ref<T>(static_cast<T*>(AddComponent(ComponentTypeOf<T>()).Get()));
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            matches.push_back(match);
        }
    }
    return matches;
}

template <class T, class F>
bool Object::VisitInChildren(bool includeInactive, F&& visit) const {
    // Template objects are never active in the hierarchy, so for them the active flags decide.
    const bool active = _inert ? _activeSelf : _activeInHierarchy;
    if (!includeInactive && !active) {
        return true;
    }
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            if (!visit(match)) {
                return false;
            }
        }
    }
    for (const Object* child : _children) {
        if (!child->VisitInChildren<T>(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitInChildren<T>(includeInactive, [&found](T* match) {
        found = match;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> matches;
    VisitInChildren<T>(includeInactive, [&matches](T* match) {
        matches.push_back(match);
        return true;
    });
    return matches;
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

} // namespace engine
