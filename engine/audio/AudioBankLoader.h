#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// One audio template to load: its content path and the group it is loaded into.
struct AudioBank {
    std::string Path;
    std::string Group;

    template <engine::FieldListOf<AudioBank> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Path);
        ENGINE_FIELD(fields, Group);
    }
};

// Holds sound banks for as long as its object lives: for sounds that no other loader owns, such
// as the ones posted outside a run. Its loads are counted with everyone else's, so a bank that a
// run also loads stays until both have let go.
class AudioBankLoader : public Component {
public:
    std::vector<AudioBank> Banks;

    template <engine::FieldListOf<AudioBankLoader> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Banks);
    }

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Item names of the loads that succeeded, so a missing bank is not unloaded again.
    std::vector<std::string> _loaded;
};

} // namespace engine
