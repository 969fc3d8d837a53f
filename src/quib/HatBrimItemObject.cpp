#include "quib/HatBrimItemObject.h"

#include "quib/HatBrimItem.h"

namespace squelbo {

void HatBrimItemObject::Initialise(engine::Object& tile) { TileObject = engine::Ref<engine::Object>(&tile); }

void HatBrimItemObject::SetupForItem(const HatBrimItem&) {}

void HatBrimItemObject::Scale(bool) {}

} // namespace squelbo
