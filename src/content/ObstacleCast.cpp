/*
 * Resolves a cast's mould name to its definition and builds its size, text and ordering on the
 * result. Defintion fills a cache that SetName empties, so the methods that go through it are not
 * const.
 */
#include "content/ObstacleCast.h"

#include "content/ObstacleDatabase.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {

void ObstacleCast::SetName(std::string name) {
    // Writing Id.MouldName directly would skip this reset and leave the old mould's definition in
    // use.
    if (name != Id.MouldName) {
        _defintion.Reset();
    }
    Id.MouldName = std::move(name);
}

ObstacleDefinition* ObstacleCast::Defintion() {
    if (_defintion) {
        return _defintion.Get();
    }
    ObstacleDatabase* database = ObstacleDatabase::Instance();
    ObstacleDefinition* found = database != nullptr ? database->GetDefitnion(Name()) : nullptr;
    // A failure is not cached, so each later call searches and logs again.
    if (found == nullptr) {
        engine::LogError(engine::Format("Mould {0} does not exist", Name()));
        return nullptr;
    }
    _defintion = engine::Ref<ObstacleDefinition>(found);
    return found;
}

float ObstacleCast::Size() {
    const ObstacleDefinition* definition = Defintion();
    // An unknown mould counts as size 0 in CompareTo.
    return definition != nullptr ? definition->Size : 0.0f;
}

std::string ObstacleCast::ToString() {
    return engine::Format("{0}:size {1}", Name(), Size());
}

int ObstacleCast::CompareTo(ObstacleCast& other) {
    const float mine = Size();
    const float theirs = other.Size();
    if (mine < theirs) {
        return -1;
    }
    return mine > theirs ? 1 : 0;
}

} // namespace squelbo
