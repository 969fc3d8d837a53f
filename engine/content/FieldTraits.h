#pragma once

#include "engine/content/Asset.h"
#include "engine/content/BindContext.h"
#include "engine/content/EnumNames.h"
#include "engine/content/RecordType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Colour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// How one kind of field is read from content, copied into clones and remapped after a copy.
//
// Bind returns false, after logging, when the value has the wrong shape; then nothing was written
// or queued, so the field keeps its default. Inside containers and records a bad element or field
// is logged and keeps its own default, while the rest binds. Shallow says whether plain
// assignment is a correct copy.
//
// The primary template covers nested records: registered plain structs read from a JSON object.
template <class T>
struct FieldTraits {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "unsupported field type");
    static constexpr bool Shallow = false;

    static bool Bind(T& value, const nlohmann::json& json, BindContext& context) {
        return BindRecord(RecordTypeOf<T>(), &value, json, context);
    }
    static void Copy(T& target, const T& source) {
        target = source;
        CopyRecordDeep(RecordTypeOf<T>(), &target, &source);
    }
    static void Remap(T& value, const RemapTable& remap) { RemapRecord(RecordTypeOf<T>(), &value, remap); }
};

// Values copied as they are, with nothing to remap.
template <class T>
struct ValueFieldTraits {
    static constexpr bool Shallow = true;
    static void Copy(T& target, const T& source) { target = source; }
    static void Remap(T& /*value*/, const RemapTable& /*remap*/) {}
};

namespace detail {
std::optional<std::int64_t> ReadSigned(const nlohmann::json& json, BindContext& context, std::int64_t min,
                                       std::int64_t max);
std::optional<std::uint64_t> ReadUnsigned(const nlohmann::json& json, BindContext& context, std::uint64_t max);
std::optional<double> ReadNumber(const nlohmann::json& json, BindContext& context);
// Exactly `count` numbers from a JSON array; false (without logging) otherwise.
bool ReadFloats(const nlohmann::json& json, float* out, std::size_t count);
void WarnLength(BindContext& context, std::size_t expected, std::size_t got);

template <class T>
void AssignRef(void* slot, RefTarget* target) {
    *static_cast<Ref<T>*>(slot) = Ref<T>(dynamic_cast<T*>(target));
}

template <class T>
bool AcceptsComponent(const Component& component) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
}

template <class A>
bool IsAsset(const Asset& item) {
    return dynamic_cast<const A*>(&item) != nullptr;
}

// The record's dynamic type and most-derived address, as far as C++ can tell.
template <class B>
const RecordType* DynamicRecordType(const B& record) {
    if constexpr (std::is_polymorphic_v<B>) {
        return FindRecordType(std::type_index(typeid(record)));
    } else {
        return &RecordTypeOf<B>();
    }
}

template <class B>
void* MostDerived(B* record) {
    if constexpr (std::is_polymorphic_v<B>) {
        return dynamic_cast<void*>(record);
    } else {
        return record;
    }
}
} // namespace detail

template <>
struct FieldTraits<bool> : ValueFieldTraits<bool> {
    static bool Bind(bool& value, const nlohmann::json& json, BindContext& context);
};

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct FieldTraits<T> : ValueFieldTraits<T> {
    static bool Bind(T& value, const nlohmann::json& json, BindContext& context) {
        if constexpr (std::is_signed_v<T>) {
            const auto read = detail::ReadSigned(json, context, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
            if (read) {
                value = static_cast<T>(*read);
            }
            return read.has_value();
        } else {
            const auto read = detail::ReadUnsigned(json, context, std::numeric_limits<T>::max());
            if (read) {
                value = static_cast<T>(*read);
            }
            return read.has_value();
        }
    }
};

template <std::floating_point T>
struct FieldTraits<T> : ValueFieldTraits<T> {
    static bool Bind(T& value, const nlohmann::json& json, BindContext& context) {
        const auto read = detail::ReadNumber(json, context);
        if (read) {
            value = static_cast<T>(*read);
        }
        return read.has_value();
    }
};

// By registered name; a number is taken as the value itself.
template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> : ValueFieldTraits<E> {
    static bool Bind(E& value, const nlohmann::json& json, BindContext& context) {
        if (json.is_string()) {
            const std::string& name = json.get_ref<const std::string&>();
            if (const std::optional<E> parsed = EnumNames<E>::Parse(name)) {
                value = *parsed;
                return true;
            }
            context.Error("unknown " + DemangledName(typeid(E)) + " '" + name + "'");
            return false;
        }
        if (!json.is_number_integer()) {
            return context.Mismatch("a name or a number", json);
        }
        std::underlying_type_t<E> raw{};
        if (!FieldTraits<std::underlying_type_t<E>>::Bind(raw, json, context)) {
            return false;
        }
        value = static_cast<E>(raw);
        return true;
    }
};

template <>
struct FieldTraits<std::string> : ValueFieldTraits<std::string> {
    static bool Bind(std::string& value, const nlohmann::json& json, BindContext& context);
};

// JSON null is none; anything else binds the value.
template <class T>
struct FieldTraits<std::optional<T>> {
    static constexpr bool Shallow = FieldTraits<T>::Shallow;

    static bool Bind(std::optional<T>& value, const nlohmann::json& json, BindContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        const bool had = value.has_value();
        if (!had) {
            value.emplace();
        }
        // In place, so references queued inside it stay valid.
        const bool bound = FieldTraits<T>::Bind(*value, json, context);
        if (!bound && !had) {
            value.reset();
        }
        return bound;
    }
    static void Copy(std::optional<T>& target, const std::optional<T>& source) {
        if constexpr (Shallow) {
            target = source;
        } else if (!source) {
            target.reset();
        } else {
            if (!target) {
                target.emplace();
            }
            FieldTraits<T>::Copy(*target, *source);
        }
    }
    static void Remap(std::optional<T>& value, const RemapTable& remap) {
        if (value) {
            FieldTraits<T>::Remap(*value, remap);
        }
    }
};

template <>
struct FieldTraits<Vector2> : ValueFieldTraits<Vector2> {
    static bool Bind(Vector2& value, const nlohmann::json& json, BindContext& context);
};

template <>
struct FieldTraits<Vector3> : ValueFieldTraits<Vector3> {
    static bool Bind(Vector3& value, const nlohmann::json& json, BindContext& context);
};

template <>
struct FieldTraits<Vector4> : ValueFieldTraits<Vector4> {
    static bool Bind(Vector4& value, const nlohmann::json& json, BindContext& context);
};

// [x, y, width, height].
template <>
struct FieldTraits<Rect> : ValueFieldTraits<Rect> {
    static bool Bind(Rect& value, const nlohmann::json& json, BindContext& context);
};

// Euler angles in degrees [x, y, z], or the quaternion itself as {"q": [x, y, z, w]}.
template <>
struct FieldTraits<Quaternion> : ValueFieldTraits<Quaternion> {
    static bool Bind(Quaternion& value, const nlohmann::json& json, BindContext& context);
};

// [r, g, b] or [r, g, b, a] in [0, 1], or "#RRGGBB[AA]".
template <>
struct FieldTraits<Colour> : ValueFieldTraits<Colour> {
    static bool Bind(Colour& value, const nlohmann::json& json, BindContext& context);
};

// A length other than N warns and binds what fits; the other elements keep their defaults.
template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr bool Shallow = FieldTraits<T>::Shallow;

    static bool Bind(std::array<T, N>& value, const nlohmann::json& json, BindContext& context) {
        if (!json.is_array()) {
            return context.Mismatch("an array", json);
        }
        if (json.size() != N) {
            detail::WarnLength(context, N, json.size());
        }
        const std::size_t count = json.size() < N ? json.size() : N;
        for (std::size_t i = 0; i < count; ++i) {
            auto scope = context.Element(i);
            FieldTraits<T>::Bind(value[i], json[i], context);
        }
        return true;
    }
    static void Copy(std::array<T, N>& target, const std::array<T, N>& source) {
        for (std::size_t i = 0; i < N; ++i) {
            FieldTraits<T>::Copy(target[i], source[i]);
        }
    }
    static void Remap(std::array<T, N>& value, const RemapTable& remap) {
        for (T& element : value) {
            FieldTraits<T>::Remap(element, remap);
        }
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool Shallow = FieldTraits<T>::Shallow;

    static bool Bind(std::vector<T>& value, const nlohmann::json& json, BindContext& context) {
        if (!json.is_array()) {
            return context.Mismatch("an array", json);
        }
        // Sized once and bound in place: queued references point into the elements.
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = context.Element(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool element = false;
                FieldTraits<bool>::Bind(element, json[i], context);
                value[i] = element;
            } else {
                FieldTraits<T>::Bind(value[i], json[i], context);
            }
        }
        return true;
    }
    static void Copy(std::vector<T>& target, const std::vector<T>& source) {
        if constexpr (Shallow) {
            target = source;
        } else {
            target.resize(source.size());
            for (std::size_t i = 0; i < source.size(); ++i) {
                FieldTraits<T>::Copy(target[i], source[i]);
            }
        }
    }
    static void Remap(std::vector<T>& value, const RemapTable& remap) {
        if constexpr (!std::is_same_v<T, bool>) {
            for (T& element : value) {
                FieldTraits<T>::Remap(element, remap);
            }
        }
    }
};

// {"obj": id} for an object of the same file; for a component type also "comp" (a type name; the
// n-th component of that type or a derived one, "index" n, default 0), or without "comp" the
// first component of the field's type. Resolved once the whole file exists; null is none.
template <class T>
struct FieldTraits<Ref<T>> {
    static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>,
                  "references are to objects or components");
    static constexpr bool Shallow = true;

    static bool Bind(Ref<T>& value, const nlohmann::json& json, BindContext& context) {
        if (json.is_null()) {
            value.Reset();
            return true;
        }
        PendingReference reference;
        reference.Slot = &value;
        reference.Assign = &detail::AssignRef<T>;
        if constexpr (!std::is_same_v<T, Object>) {
            reference.Accepts = &detail::AcceptsComponent<T>;
            reference.FieldType = &ComponentTypeOf<T>();
        }
        return context.QueueReference(json, std::move(reference));
    }
    static void Copy(Ref<T>& target, const Ref<T>& source) { target = source; }
    static void Remap(Ref<T>& value, const RemapTable& remap) {
        if (RefTarget* copy = remap.Find(value.Get())) {
            value = Ref<T>(dynamic_cast<T*>(copy));
        }
    }
};

// {"asset": "path"}: the content item, loaded through the store and shared by clones.
template <class A>
    requires std::derived_from<A, Asset>
struct FieldTraits<std::shared_ptr<A>> : ValueFieldTraits<std::shared_ptr<A>> {
    static bool Bind(std::shared_ptr<A>& value, const nlohmann::json& json, BindContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        std::shared_ptr<Asset> item = context.LoadAsset(json, &detail::IsAsset<A>, DemangledName(typeid(A)));
        if (item == nullptr) {
            return false;
        }
        value = std::dynamic_pointer_cast<A>(std::move(item));
        return true;
    }
};

// Polymorphic records: {"$type": "Name", ...fields} makes the registered type Name, which must
// derive from B. Clones get deep copies, so they never share a record with their template.
template <class B>
    requires(!std::derived_from<B, Asset>)
struct FieldTraits<std::shared_ptr<B>> {
    static constexpr bool Shallow = false;

    static bool Bind(std::shared_ptr<B>& value, const nlohmann::json& json, BindContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        std::shared_ptr<void> owner;
        void* made = MakeRecord(json, RecordTypeOf<B>(), context, owner);
        if (made == nullptr) {
            return false;
        }
        value = std::shared_ptr<B>(std::move(owner), static_cast<B*>(made));
        return true;
    }
    static void Copy(std::shared_ptr<B>& target, const std::shared_ptr<B>& source) {
        if (source == nullptr) {
            target.reset();
            return;
        }
        const RecordType* type = detail::DynamicRecordType(*source);
        std::shared_ptr<void> owner;
        void* copy = type == nullptr ? nullptr
                                     : CopyRecord(*type, detail::MostDerived(source.get()), typeid(B), owner);
        if (copy == nullptr) {
            LogWarning("A clone shares a " + DemangledName(typeid(*source)) +
                       " record with its source, since that type is not a registered copyable record");
            target = source;
            return;
        }
        target = std::shared_ptr<B>(std::move(owner), static_cast<B*>(copy));
    }
    static void Remap(std::shared_ptr<B>& value, const RemapTable& remap) {
        if (value == nullptr) {
            return;
        }
        if (const RecordType* type = detail::DynamicRecordType(*value)) {
            RemapRecord(*type, detail::MostDerived(value.get()), remap);
        }
    }
};

} // namespace engine
