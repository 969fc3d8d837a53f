#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace squelbo {

struct HSVColour;

// The number that floats up from a squash in the monster's colour. Part way through its clip
// it hands its amount on (to the clay counter), and when the clip ends it goes away.
class SquashedAmount final : public engine::Component {
public:
    // Called with the amount once the number has shown long enough.
    using AddAmountHandler = std::function<void(int amount)>;

    static constexpr std::string_view AnimationName = "SquashedAmount";

    void OnCreate() override;
    void OnFrame() override;

    void Begin(int amount, const HSVColour& colour, AddAmountHandler addCallback);

    int Amount() const { return _amount; }
    bool CollectionDisplayed() const { return _collectionDisplayed; }

    std::shared_ptr<engine::Material> HSVMaterial;
    engine::Ref<engine::TextMesh> NumberText;
    float NormalisedAnimTimeToUpdateHud = 0.25f;

    template <engine::FieldListOf<SquashedAmount> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, NumberText);
        ENGINE_FIELD(fields, NormalisedAnimTimeToUpdateHud);
    }

private:
    void Report();

    int _amount = 0;
    bool _collectionDisplayed = false;
    AddAmountHandler _addAmountCallback;
};

} // namespace squelbo
