/*
 * Provides the typed front end through which C++ classes declare what content can set.
 * Registry::Component and Registry::Record reset the type's shared description, run its Describe
 * function if it has one, and return a registration object whose chained Field and Base calls add
 * to that description. Field wraps a member pointer in ComponentField or RecordFieldOf, which turn
 * the untyped target back into the concrete class and leave the value to FieldTraits. Component
 * fields are looked up through a versioned index, so later changes show up at the next FieldsOf
 * call.
 */
#pragma once

#include "engine/content/EnumNames.h"
#include "engine/content/FieldList.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/RecordType.h"
#include "engine/content/StringMap.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldBinding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A component field bound to a member of T.
template <class T, class M>
class ComponentField final : public FieldBinding {
public:
    ComponentField(std::string name, M T::*member) : FieldBinding(std::move(name)), _member(member) {}

    bool Bind(Component& target, const nlohmann::json& value, BindContext& context) const override {
        // The cast is unchecked: the target must really be a T. That holds when the binding was
        // found through FieldsOf for the component's own type.
        return FieldTraits<M>::Bind(static_cast<T&>(target).*_member, value, context);
    }
    void Copy(Component& target, const Component& source) const override {
        FieldTraits<M>::Copy(static_cast<T&>(target).*_member, static_cast<const T&>(source).*_member);
    }
    void Remap(Component& target, const RemapTable& remap) const override {
        FieldTraits<M>::Remap(static_cast<T&>(target).*_member, remap);
    }

private:
    M T::*_member;
};

// A record field bound to a member of R.
template <class R, class M>
class RecordFieldOf final : public RecordField {
public:
    RecordFieldOf(std::string name, M R::*member) : RecordField(std::move(name)), _member(member) {}

    bool Bind(void* record, const nlohmann::json& value, BindContext& context) const override {
        // `record` must be the address of the R itself. A void pointer carries no type to adjust
        // from, so for a derived record the caller has to apply ToBase first.
        return FieldTraits<M>::Bind(static_cast<R*>(record)->*_member, value, context);
    }
    void CopyDeep(void* target, const void* source) const override {
        // Members with shallow traits are left as the plain copy made them.
        if constexpr (!FieldTraits<M>::Shallow) {
            FieldTraits<M>::Copy(static_cast<R*>(target)->*_member, static_cast<const R*>(source)->*_member);
        }
    }
    void Remap(void* record, const RemapTable& remap) const override {
        FieldTraits<M>::Remap(static_cast<R*>(record)->*_member, remap);
    }

private:
    M R::*_member;
};

template <class T>
class ComponentRegistration;
template <class R>
class RecordRegistration;

// The content names of component types, record types and enums, and the fields content can set.
// Registrations are process-wide; registering a type again rebuilds it from scratch, so doing
// it twice is harmless.
class Registry {
public:
    static Registry& Instance();

    template <class T>
    ComponentRegistration<T> Component(std::string name);
    template <class R>
    RecordRegistration<R> Record(std::string name);
    template <class E>
    void Enumeration(std::vector<std::pair<std::string, E>> names) {
        EnumNames<E>::Register(std::move(names));
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const RecordType* FindRecord(std::string_view name) const { return FindRecordType(name); }
    // Every bound field of the type by name, its bases' fields included (the nearest wins).
    const StringMap<const FieldBinding*>& FieldsOf(const ComponentType& type);

    // Used by the registrations.
    void AddComponentType(ComponentType& type, std::string name);
    void AddField(ComponentType& type, std::shared_ptr<const FieldBinding> field);
    void SetBase(ComponentType& type, const ComponentType* base);

private:
    Registry() = default;

    // ByName points into the Fields lists of the type and its bases, so an index with an old
    // version may hold pointers to freed bindings and must be rebuilt before use.
    struct FieldIndex {
        std::uint64_t Version = 0;
        StringMap<const FieldBinding*> ByName;
    };

    StringMap<ComponentType*> _components;
    std::unordered_map<const ComponentType*, FieldIndex> _indexes;
    std::uint64_t _version = 1; // bumped by every change that can alter a field index
};

template <class T>
class ComponentRegistration {
public:
    using Owner = T;

    explicit ComponentRegistration(ComponentType& type) : _type(type) {}

    template <class B>
    ComponentRegistration& Base() {
        static_assert(std::is_base_of_v<engine::Component, B> && std::is_base_of_v<B, T>,
                      "the base is a component type T derives from");
        Registry::Instance().SetBase(_type, &ComponentTypeOf<B>());
        return *this;
    }
    ComponentRegistration& Priority(int priority) {
        _type.Priority = priority;
        return *this;
    }
    // The member may be declared in a base class of T.
    template <class C, class M>
    ComponentRegistration& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field is a member of the component");
        Registry::Instance().AddField(_type,
                                      std::make_shared<ComponentField<T, M>>(std::move(name), static_cast<M T::*>(member)));
        return *this;
    }

private:
    ComponentType& _type;
};

template <class R>
class RecordRegistration {
public:
    using Owner = R;

    explicit RecordRegistration(RecordType& type) : _type(type) {}

    template <class B>
    RecordRegistration& Base() {
        // Excluding R itself matters: a type that was its own base would make the walks up the
        // chain endless.
        static_assert(std::is_base_of_v<B, R> && !std::is_same_v<B, R>, "the base is a class R derives from");
        // Takes the address of B's static description, so B may be registered before or after R;
        // its fields are read only when a record is walked.
        _type.Base = &RecordTypeOf<B>();
        // Goes through R before B, since the B part may sit at an offset inside R and a cast from
        // void straight to B would miss the adjustment.
        _type.ToBase = [](void* record) -> void* { return static_cast<B*>(static_cast<R*>(record)); };
        return *this;
    }
    template <class C, class M>
    RecordRegistration& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, R>, "the field is a member of the record");
        auto field = std::make_unique<RecordFieldOf<R, M>>(std::move(name), static_cast<M R::*>(member));
        // The name entry is overwritten before the old field is erased, so ByName does not keep a
        // pointer to a freed field. The raw pointer stays valid when Fields grows, because only
        // the unique_ptr moves and not the field.
        _type.ByName[field->Name()] = field.get();
        std::erase_if(_type.Fields, [&field](const auto& old) { return old->Name() == field->Name(); });
        _type.Fields.push_back(std::move(field));
        return *this;
    }

private:
    RecordType& _type;
};

template <class T>
ComponentRegistration<T> Registry::Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T>, "components derive from engine::Component");
    ComponentType& type = ComponentTypeOf<T>();
    // Must come before Describe, because it clears the fields and the base that Describe sets.
    AddComponentType(type, std::move(name));
    ComponentRegistration<T> registration(type);
    if constexpr (requires { T::Describe(registration); }) {
        T::Describe(registration);
    }
    return registration;
}

template <class R>
RecordRegistration<R> Registry::Record(std::string name) {
    static_assert(std::is_class_v<R> && std::is_copy_constructible_v<R>, "records are copyable classes");
    RecordType& type = RecordTypeOf<R>();
    RegisterRecordType(type, std::move(name));
    RecordRegistration<R> registration(type);
    // This also finds a static Describe inherited from a base class, provided it accepts this
    // registration; it then fills in R's description and not the base's.
    if constexpr (requires { R::Describe(registration); }) {
        R::Describe(registration);
    }
    return registration;
}

} // namespace engine
