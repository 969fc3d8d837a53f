#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/Widget.h"

namespace squelbo {

// Shows the rewarded-advert button only while an advert is ready, which never happens in a
// build without an advert network.
class RewardedAdButton final : public engine::Component {
public:
    template <engine::FieldListOf<RewardedAdButton> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, _buttonVisuals);
        ENGINE_FIELD(fields, _buttonCollider);
        ENGINE_FIELD(fields, _buttonText);
    }

    void OnEnable() override;
    void OnFrame() override;

    // The visuals, the collider and the text are all on.
    bool IsShown() const;

private:
    bool AnyPartShown() const;
    void SetShown(bool shown);

    engine::Ref<engine::Widget> _buttonVisuals;
    engine::Ref<engine::BoxCollider> _buttonCollider;
    engine::Ref<engine::Object> _buttonText;
};

} // namespace squelbo
