#include "content/ColourDatabase.h"

#include "engine/core/Log.h"

namespace squelbo {

// The save data asks at start-up, before or without the database (tools, tests); one colour
// keeps the clay records holding colour 0, and that is normal enough not to log.
int ColourDatabase::NumCollectableColours() {
    const ColourDatabase* database = Instance();
    return database != nullptr ? static_cast<int>(database->CollectableColours.size()) : 1;
}

void ColourDatabase::OnCreate() {
    _instance.Register(*this);
    if (CollectableColours.empty()) {
        engine::LogError("ColourDatabase has no collectable colours; clay colour 0 will have no record");
    }
}

void ColourDatabase::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
