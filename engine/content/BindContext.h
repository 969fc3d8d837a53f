#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Asset;
class Component;
class Object;
class RefTarget;
struct ComponentType;

// A reference read from content. Kept until every object of the file exists, then resolved.
struct PendingReference {
    void* Slot = nullptr;                                   // the Ref<T> to fill
    void (*Assign)(void* slot, RefTarget* target) = nullptr; // stores target as a Ref<T>
    // Null for references to objects; otherwise whether a component fits the field's type.
    bool (*Accepts)(const Component& component) = nullptr;
    const ComponentType* FieldType = nullptr; // the field's component type, for messages
    const ComponentType* Named = nullptr;     // the "comp" type, when the content names one
    std::int64_t ObjectId = 0;
    int Index = 0;
    std::string Where; // location of the field, for messages
};

// State of one file being read: where the reader is (for messages), the file's objects by id,
// and the references waiting for them.
class BindContext {
public:
    explicit BindContext(std::string fileName);
    BindContext(const BindContext&) = delete;
    BindContext& operator=(const BindContext&) = delete;

    const std::string& FileName() const { return _fileName; }
    const std::string& ObjectPath() const { return _objectPath; }

    // Appends an object to the path ("Root/Child"); the result restores the parent's path.
    std::size_t EnterObject(std::string_view name);
    void LeaveObject(std::size_t pathLength);
    // The component being read; "" while reading the object itself.
    void SetComponent(std::string_view name) { _component = name; }

    // Names the value being read while it lives; nesting builds "Field.Inner[2]". The names
    // must outlive the scope.
    class FieldScope {
    public:
        explicit FieldScope(BindContext& context) : _context(context) {}
        ~FieldScope() { _context._steps.pop_back(); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        BindContext& _context;
    };
    [[nodiscard]] FieldScope Field(std::string_view name);
    [[nodiscard]] FieldScope Element(std::size_t index);
    // Nesting of the value being read; recursive records stop at MaxDepth rather than
    // exhausting the stack on a hostile file.
    std::size_t Depth() const { return _steps.size(); }
    static constexpr std::size_t MaxDepth = 64;

    // "file: Root/Child: Component.Field[2]", as far as known.
    std::string Location() const;
    void Warning(std::string_view message) const;
    void Error(std::string_view message) const;
    // Logs "expected <what>, got <type>" and returns false, for type mismatches.
    bool Mismatch(std::string_view expected, const nlohmann::json& got) const;

    // False (after logging) when another object of the file already has the id.
    bool AddObject(std::int64_t id, Object& object);
    Object* FindObject(std::int64_t id) const;

    // Reads {"obj": id} (and for components "comp" and "index") and queues the reference;
    // false after logging when the value is malformed.
    bool QueueReference(const nlohmann::json& value, PendingReference reference);
    std::size_t PendingCount() const { return _references.size(); }
    // Fills every queued reference; a dangling one logs an error and stays none.
    void ResolveReferences();

    // The item of an {"asset": path} value; logs naming the path when it is missing or not of
    // the field's type. Null for JSON null without logging.
    std::shared_ptr<Asset> LoadAsset(const nlohmann::json& value, bool (*isType)(const Asset& item),
                                     std::string_view typeName);
    // The item at the path, logging as LoadAsset does when there is none of the type.
    std::shared_ptr<Asset> LoadItem(const std::string& itemPath, bool (*isType)(const Asset& item),
                                    std::string_view typeName);

private:
    struct Step {
        std::string_view Name;
        std::size_t Index = 0;
        bool IsIndex = false;
    };

    void Resolve(const PendingReference& reference) const;

    std::string _fileName;
    std::string _objectPath;
    std::string_view _component;
    std::vector<Step> _steps;
    std::unordered_map<std::int64_t, Object*> _objects;
    std::vector<PendingReference> _references;
};

} // namespace engine
