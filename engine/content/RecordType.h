#pragma once

#include "engine/content/StringMap.h"
#include "engine/core/ComponentType.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class BindContext;
class RemapTable;

// One content-set field of a record type, reached through a pointer to the declaring type.
class RecordField {
public:
    explicit RecordField(std::string name) : _name(std::move(name)) {}
    virtual ~RecordField() = default;

    const std::string& Name() const { return _name; }
    virtual bool Bind(void* record, const nlohmann::json& value, BindContext& context) const = 0;
    // Redoes what a plain assignment would share with the source (polymorphic records).
    virtual void CopyDeep(void* target, const void* source) const = 0;
    virtual void Remap(void* record, const RemapTable& remap) const = 0;

private:
    std::string _name;
};

// Run-time description of a plain struct or class read from content: its fields, its registered
// base and how to make and copy it (for polymorphic records).
struct RecordType {
    std::string Name;
    std::type_index Type;
    const RecordType* Base = nullptr;
    void* (*ToBase)(void* record) = nullptr; // adjusts a pointer to this type into one to Base
    std::shared_ptr<void> (*Create)() = nullptr;
    std::shared_ptr<void> (*CopyOf)(const void* record) = nullptr;
    std::vector<std::unique_ptr<RecordField>> Fields;
    StringMap<const RecordField*> ByName;
    bool Registered = false;

    explicit RecordType(std::type_index type) : Type(type) {}
};

template <class R>
RecordType& RecordTypeOf() {
    static RecordType type = [] {
        RecordType made{std::type_index(typeid(R))};
        made.Name = DemangledName(typeid(R));
        if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) {
            made.Create = []() -> std::shared_ptr<void> { return std::make_shared<R>(); };
        }
        if constexpr (std::is_copy_constructible_v<R> && !std::is_abstract_v<R>) {
            made.CopyOf = [](const void* record) -> std::shared_ptr<void> {
                return std::make_shared<R>(*static_cast<const R*>(record));
            };
        }
        return made;
    }();
    return type;
}

// Lookup of registered record types, by content name and by C++ type.
void RegisterRecordType(RecordType& type, std::string name);
const RecordType* FindRecordType(std::string_view name);
const RecordType* FindRecordType(std::type_index type);

// Binds a JSON object's keys to the record's fields and its bases' fields; unknown keys warn.
// False (after logging) when the value is not an object or the type is not registered.
bool BindRecord(const RecordType& type, void* record, const nlohmann::json& value, BindContext& context);
void CopyRecordDeep(const RecordType& type, void* target, const void* source);
void RemapRecord(const RecordType& type, void* record, const RemapTable& remap);
// The record seen as its registered base `to`; null when `to` is not among its bases.
void* UpcastRecord(const RecordType& from, void* record, std::type_index to);
// Makes and binds the record named by "$type" (or `base` itself when there is none), which must
// derive from `base`. Returns the new record seen as `base`, with `owner` keeping it alive; null
// after logging.
void* MakeRecord(const nlohmann::json& value, const RecordType& base, BindContext& context,
                 std::shared_ptr<void>& owner);
// Deep copy of a record of dynamic type `type`, seen as `base`; null when it cannot be copied.
void* CopyRecord(const RecordType& type, const void* record, std::type_index base, std::shared_ptr<void>& owner);

} // namespace engine
