#pragma once

#include "content/HSVColour.h"
#include "content/LockState.h"
#include "foundation/LocalisableText.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

#include <array>
#include <memory>
#include <string_view>

namespace squelbo {

class HatBrimItem;

// One tile of the hat brim's wheel: the item's picture, title, price and count, coloured by
// whether it can be bought.
class HatBrimItemObject {
public:
    static constexpr std::string_view TitleObjectName = "NameText";
    static constexpr std::string_view CostObjectName = "CostText";
    static constexpr std::string_view NumberObjectName = "InfoNumberText";
    static constexpr std::string_view PurchaseResourceAddress = "DurIzevid/TileMaterials/DurIzevidSquare";
    static constexpr float HatItemUpScale = 1.15f;

    // The frames by what the item is to the player: locked or unaffordable, affordable, owned.
    enum class Frame { Unavailable = 0, Affordable = 1, Owned = 2 };
    using FrameMaterials = std::array<std::shared_ptr<engine::Material>, 3>;
    // The wheel loads the three frames once for all its tiles; a missing one is logged.
    static FrameMaterials LoadFrameMaterials();

    void Initialise(engine::Object& tile, const FrameMaterials& frames);
    void SetupForItem(const HatBrimItem& item);
    // What a tile shows when there is nothing to sell.
    void SetupBlank();
    void Scale(bool up);
    bool Initialised() const { return TileObject != nullptr; }

    engine::Ref<engine::Object> TileObject;
    std::shared_ptr<engine::Material> Material;
    engine::Ref<LocalisableText> TitleText;
    engine::Ref<engine::TextMesh> CostTextOLD;
    engine::Ref<LocalisableText> CostText;
    engine::Ref<engine::TextMesh> NumberText;

private:
    enum class TextStyle { CanAfford, CantAfford, Purchased };

    void SetFrame(Frame frame);
    void SetLockStateColours(HSVColour colour, LockState state, bool affordable);
    void SetTextStyle(TextStyle style);
    void SetCostText(const std::string& text);
    void SetNumberText(const std::string& text);

    engine::Ref<engine::Renderer> _frameRenderer;
    FrameMaterials _frames;
};

} // namespace squelbo
