/*
 * Keeps the process-wide table of record types and binds, copies, remaps and upcasts records
 * through their run-time descriptions. A record travels as a void pointer beside its RecordType;
 * the walks climb the Base chain and pass the pointer through ToBase at each step, so that it fits
 * the fields of that level. MakeRecord picks a type, creates it, checks it against the wanted base
 * and then hands it to BindRecord. CopyRecord makes a plain copy first and then finishes it with
 * CopyRecordDeep. A type must be registered before content can bind to it.
 */
#include "engine/content/RecordType.h"

#include "engine/content/BindContext.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace engine {
namespace {

struct RecordTable {
    StringMap<RecordType*> ByName;
    // Entries stay here when a type loses its name to another, so lookups by C++ type must also
    // check Registered.
    std::unordered_map<std::type_index, RecordType*> ByType;
};

RecordTable& Records() {
    static RecordTable table;
    return table;
}

// The field of that name on the type or its nearest base, with the record adjusted to match.
const RecordField* FindField(const RecordType& type, void*& record, std::string_view name) {
    // `record` moves along with `level`, so after a hit it points to the subobject that declares
    // the field. The search starts at the most derived type, so a derived field hides a base field
    // of the same name.
    for (const RecordType* level = &type; level != nullptr; level = level->Base) {
        const auto found = level->ByName.find(name);
        if (found != level->ByName.end()) {
            return found->second;
        }
        if (level->Base != nullptr) {
            record = level->ToBase(record);
        }
    }
    return nullptr;
}

template <class F>
void ForEachLevel(const RecordType& type, void* record, F&& visit) {
    for (const RecordType* level = &type; level != nullptr; level = level->Base) {
        visit(*level, record);
        if (level->Base != nullptr) {
            record = level->ToBase(record);
        }
    }
}

} // namespace

void RegisterRecordType(RecordType& type, std::string name) {
    RecordTable& table = Records();
    // A type displaced by another has Registered false: the entry under its old name then belongs
    // to the newer type and must not be erased here.
    if (type.Registered && type.Name != name) {
        table.ByName.erase(type.Name);
    }
    const auto taken = table.ByName.find(name);
    if (taken != table.ByName.end() && taken->second != &type) {
        LogWarning("Record type name '" + name + "' registered again; the newer type replaces the older");
        taken->second->Registered = false;
    }
    type.Name = std::move(name);
    type.Registered = true;
    // The Base and Field calls that follow a registration add to this state, so leftovers from an
    // earlier one have to go first.
    type.Base = nullptr;
    type.ToBase = nullptr;
    type.Fields.clear();
    type.ByName.clear();
    table.ByName[type.Name] = &type;
    table.ByType[type.Type] = &type;
}

const RecordType* FindRecordType(std::string_view name) {
    const RecordTable& table = Records();
    const auto found = table.ByName.find(name);
    return found == table.ByName.end() ? nullptr : found->second;
}

const RecordType* FindRecordType(std::type_index type) {
    const RecordTable& table = Records();
    const auto found = table.ByType.find(type);
    return found == table.ByType.end() || !found->second->Registered ? nullptr : found->second;
}

bool BindRecord(const RecordType& type, void* record, const nlohmann::json& value, BindContext& context) {
    if (!value.is_object()) {
        return context.Mismatch("an object for " + type.Name, value);
    }
    if (!type.Registered) {
        context.Error(type.Name + " is not a registered record type");
        return false;
    }
    if (context.Depth() > BindContext::MaxDepth) {
        context.Error("records nested deeper than " + std::to_string(BindContext::MaxDepth));
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (key == "$type") {
            continue;
        }
        // FindField shifts the pointer it is given, so each key starts again from a fresh copy of
        // `record`.
        void* target = record;
        const RecordField* field = FindField(type, target, key);
        if (field == nullptr) {
            context.Warning("unknown field '" + key + "' of " + type.Name);
            continue;
        }
        auto scope = context.Field(field->Name());
        // A field that fails to bind does not stop the others, and the function still returns
        // true.
        field->Bind(target, it.value(), context);
    }
    return true;
}

// `target` must already be a plain copy of `source`: fields with shallow traits are skipped and
// keep what that copy gave them.
void CopyRecordDeep(const RecordType& type, void* target, const void* source) {
    // Both pointers go through the same adjustments, so the source can ride along unconst.
    void* from = const_cast<void*>(source);
    for (const RecordType* level = &type; level != nullptr; level = level->Base) {
        for (const auto& field : level->Fields) {
            field->CopyDeep(target, from);
        }
        if (level->Base != nullptr) {
            target = level->ToBase(target);
            from = level->ToBase(from);
        }
    }
}

void RemapRecord(const RecordType& type, void* record, const RemapTable& remap) {
    ForEachLevel(type, record, [&remap](const RecordType& level, void* at) {
        for (const auto& field : level.Fields) {
            field->Remap(at, remap);
        }
    });
}

void* UpcastRecord(const RecordType& from, void* record, std::type_index to) {
    for (const RecordType* level = &from; level != nullptr; level = level->Base) {
        if (level->Type == to) {
            return record;
        }
        if (level->Base == nullptr) {
            break;
        }
        record = level->ToBase(record);
    }
    return nullptr;
}

void* MakeRecord(const nlohmann::json& value, const RecordType& base, BindContext& context,
                 std::shared_ptr<void>& owner) {
    if (!value.is_object()) {
        context.Mismatch("an object with \"$type\"", value);
        return nullptr;
    }
    const RecordType* type = &base;
    const auto named = value.find("$type");
    if (named != value.end()) {
        if (!named->is_string()) {
            context.Mismatch("a record type name for \"$type\"", *named);
            return nullptr;
        }
        type = FindRecordType(named->get_ref<const std::string&>());
        if (type == nullptr) {
            context.Error("unknown record type '" + named->get<std::string>() + "'");
            return nullptr;
        }
    }
    // Create is null for abstract types and those without a default constructor, so an abstract
    // `base` needs a "$type" that names a concrete class.
    if (type->Create == nullptr || !type->Registered) {
        context.Error(type == &base ? "\"$type\" is needed to make a " + base.Name
                                    : type->Name + " cannot be made from content");
        return nullptr;
    }
    std::shared_ptr<void> made = type->Create();
    // Checked before binding, so a record of the wrong type is dropped without reading its fields.
    // `seen` can differ from made.get() when the base sits at an offset, which is why the owner is
    // handed out separately.
    void* seen = UpcastRecord(*type, made.get(), base.Type);
    if (seen == nullptr) {
        context.Error(type->Name + " is not a " + base.Name);
        return nullptr;
    }
    BindRecord(*type, made.get(), value, context);
    owner = std::move(made);
    return seen;
}

void* CopyRecord(const RecordType& type, const void* record, std::type_index base, std::shared_ptr<void>& owner) {
    if (type.CopyOf == nullptr) {
        return nullptr;
    }
    std::shared_ptr<void> copy = type.CopyOf(record);
    CopyRecordDeep(type, copy.get(), record);
    void* seen = UpcastRecord(type, copy.get(), base);
    // The caller's owner changes only on success; otherwise `copy` frees the new record on return.
    if (seen != nullptr) {
        owner = std::move(copy);
    }
    return seen;
}

} // namespace engine
