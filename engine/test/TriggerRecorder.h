/*
 * Component that appends one entry per trigger callback, stamped with the current frame, and keeps
 * the entries in order of arrival until a test clears them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace engine::test {

// Records every trigger entry its object hears: the frame and the other side.
class TriggerRecorder : public Component {
public:
    struct Entry {
        int Frame = 0;
        Ref<Collider> Other;
        // Copied when the trigger fires, so OtherNames() never has to follow Other.
        std::string OtherObject;
    };

    void OnTriggerEnter(Collider& other) override {
        _entries.push_back({Time::FrameCount(), Ref<Collider>(&other), other.GetObject().Name()});
    }

    // This is the live list, not a snapshot: later entries and Clear() show through the reference.
    const std::vector<Entry>& Entries() const { return _entries; }
    int Count() const { return static_cast<int>(_entries.size()); }
    std::vector<std::string> OtherNames() const {
        std::vector<std::string> names;
        for (const Entry& entry : _entries) {
            names.push_back(entry.OtherObject);
        }
        return names;
    }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

} // namespace engine::test
