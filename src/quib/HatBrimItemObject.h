#pragma once

#include "foundation/LocalisableText.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

#include <memory>
#include <string_view>

namespace squelbo {

class HatBrimItem;
class QuibController;

// One tile of the hat brim's wheel: the item's picture, title, price and count, coloured by
// whether it can be bought.
class HatBrimItemObject {
public:
    static constexpr std::string_view TitleObjectName = "NameText";
    static constexpr std::string_view CostObjectName = "CostText";
    static constexpr std::string_view NumberObjectName = "InfoNumberText";
    static constexpr std::string_view PurchaseResourceAddress = "DurIzevid/TileMaterials/DurIzevidSquare";
    static constexpr float HatItemUpScale = 1.15f;

    void Initialise(engine::Object& tile);
    void SetupForItem(const HatBrimItem& item);
    void Scale(bool up);

    engine::Ref<engine::Object> TileObject;
    std::shared_ptr<engine::Material> Material;
    engine::Ref<LocalisableText> TitleText;
    engine::Ref<engine::TextMesh> CostTextOLD;
    engine::Ref<LocalisableText> CostText;
    engine::Ref<engine::TextMesh> NumberText;
};

} // namespace squelbo
