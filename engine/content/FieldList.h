#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

// A type names its content fields once, beside its members, in a static Describe:
//
//     template <engine::FieldListOf<LevelDatabase> F>
//     static void Describe(F& fields) {
//         ENGINE_FIELD(fields, ShowHorizonDistance); // content key "_ShowHorizonDistance"
//     }
//
// The registry calls it when the type is registered. The constraint keeps a derived type from
// inheriting its base's list: each level describes its own members.

namespace engine {

// A field list of the registry that describes the type T.
template <class F, class T>
concept FieldListOf = std::same_as<typename F::Owner, T>;

// The content key of a member: fields set in the editor carry a leading underscore and a
// capital ("_MaxRadius"), which C++ reserves, so the public member drops the underscore
// (MaxRadius) and a private one is written _maxRadius.
std::string ContentKey(std::string_view member);

} // namespace engine

// Binds a member to its content key (see engine::ContentKey).
#define ENGINE_FIELD(fields, member) \
    (fields).Field(::engine::ContentKey(#member), &std::remove_reference_t<decltype(fields)>::Owner::member)
// Binds a member whose content key is its own spelling, for fields content names without the
// leading underscore.
#define ENGINE_FIELD_AS_IS(fields, member) \
    (fields).Field(#member, &std::remove_reference_t<decltype(fields)>::Owner::member)
// Binds a member to a key that follows neither form.
#define ENGINE_FIELD_KEY(fields, member, key) \
    (fields).Field(key, &std::remove_reference_t<decltype(fields)>::Owner::member)
