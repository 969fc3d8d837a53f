#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace engine {
class Material;
}

namespace squelbo {

struct HSVColour;

// The number that floats up from a squash in the monster's colour. Part way through its clip
// it hands its amount on (to the clay counter), and when the clip ends it goes away: back to
// its owner's pool when it has one, else destroyed.
class SquashedAmount final : public engine::Component {
public:
    // Called with the amount once the number has shown long enough.
    using AddAmountHandler = std::function<void(int amount)>;
    // Takes back a number whose clip has ended, for the next squash.
    using FinishedHandler = std::function<void(SquashedAmount& number)>;

    static constexpr std::string_view AnimationName = "SquashedAmount";

    void OnCreate() override;
    void OnFrame() override;

    void Begin(int amount, const HSVColour& colour, AddAmountHandler addCallback);

    // Set by a pool that reuses its numbers; replaces the destruction.
    void SetFinishedHandler(FinishedHandler finished) { _finished = std::move(finished); }

    // Hands the amount on now if it has not gone yet, as a number cut short for reuse does.
    void HandOnAmount();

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
    FinishedHandler _finished;
};

} // namespace squelbo
