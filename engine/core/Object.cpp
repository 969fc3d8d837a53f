/*
 * Maintains the object tree, its active flags and its components, and reports changes to the
 * World. A change of parent is checked first, then made in the child lists, the parent pointer and
 * the transforms' links together, and only then reported. Components are owned by their object,
 * while children are held as plain pointers.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Object::Object(std::string name, bool inert)
    : _name(std::move(name)), _transform(std::make_unique<Transform>(*this)), _inert(inert) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    // Setting the same value again ends here, so the World hears of real changes only.
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    World::Current().OnActiveChanged(*this);
}

// Only the root's scene name counts, so an object moved under another parent reports the scene of
// its new root.
const std::string& Object::SceneName() const {
    const Object* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root->_sceneName;
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

int Object::SiblingIndex() const {
    if (_parent == nullptr) {
        // A root has no sibling list to search, so it gives 0, the same as a first child.
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    // Starts at the parent, so an object is not its own descendant; SetParent therefore tests for
    // itself separately.
    for (const Object* current = _parent; current != nullptr; current = current->_parent) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == _parent) {
        return;
    }
    // A cycle would make the walks up the parents, as in SceneName, run forever.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        LogError("Cannot parent " + _name + " under itself or one of its children");
        return;
    }
    if (parent != nullptr && parent->_inert != _inert) {
        LogError("Cannot parent " + _name + " across live and template objects");
        return;
    }
    // Read before the links change, because world values depend on the parent the object is about
    // to leave.
    const Vector3 worldPosition = _transform->Position();
    const Quaternion worldRotation = _transform->Rotation();
    const Vector3 worldScale = _transform->LossyScale();
    Object* oldParent = _parent;
    if (oldParent != nullptr) {
        oldParent->RemoveChild(*this);
    }
    _parent = parent;
    if (parent != nullptr) {
        parent->AddChild(*this);
    }
    _transform->Changed();
    if (keepWorld) {
        _transform->SetPosition(worldPosition);
        _transform->SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->_transform->LossyScale() : Vector3::One;
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Under a parent
        // scale of 0 no local value can restore it, so 6 is kept as it is.
        auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
        _transform->SetLocalScale(Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                          divide(worldScale.z, parentScale.z)));
    }
    // Comes last, so that the World sees both child lists and the transform already settled.
    World::Current().OnParentChanged(*this, oldParent);
}

Ref<Component> Object::AddComponent(const ComponentType& type) {
    if (type.Create == nullptr) {
        LogError("Cannot add component " + type.Name + " to " + _name + ": it cannot be made");
        return {};
    }
    std::unique_ptr<Component> component = type.Create();
    // These links are set before the World is told, since a component's own GetComponent goes
    // through _object.
    component->_object = this;
    component->_transform = _transform.get();
    component->_type = &type;
    Component* added = component.get();
    _components.push_back(std::move(component));
    World::Current().OnComponentAdded(*added);
    return Ref<Component>(added);
}

void Object::AddChild(Object& child) {
    _children.push_back(&child);
    _transform->SetHasChildren(true);
    child._transform->_parent = _transform.get();
}

void Object::RemoveChild(Object& child) {
    // Erasing keeps the other children in order, and the sibling index of the later ones drops by
    // one.
    _children.erase(std::remove(_children.begin(), _children.end(), &child), _children.end());
    _transform->SetHasChildren(!_children.empty());
    child._transform->_parent = nullptr;
}

Object* Object::FindDescendant(std::string_view name) {
    if (_name == name) {
        return this;
    }
    for (Object* child : _children) {
        // The search finishes one child's subtree before the next, so a deep match under the first
        // child wins over a direct second child.
        if (Object* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
