/*
 * Steps one float or colour property of a renderer's material through a list of timed keys.
 * OnCreate checks the keys and the material and only then sets _ready; until that is done
 * UpdateAnim and SetToEnd return without touching _material. Each UpdateAnim call finds its keys
 * from the given time alone, so the time may jump or run backwards.
 */
#include "story/MaterialAnim.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace squelbo {

void MaterialAnim::OnCreate() {
    _ready = false;
    engine::Logger& log = engine::Logger::Instance();
    if (KeyFrames.empty()) {
        log.Write(engine::LogLevel::Error, "No keyframes set for material animation", GetObject().Name());
        return;
    }
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    const std::shared_ptr<engine::Material> shared = renderer == nullptr ? nullptr : renderer->SharedMaterial();
    if (shared == nullptr || !shared->HasProperty(PropertyName)) {
        log.Write(engine::LogLevel::Error,
                  "MaterialAnim needs to be on an object with a renderer and material using " + PropertyName + " property",
                  GetObject().Name());
        return;
    }
    for (std::size_t i = 1; i < KeyFrames.size(); ++i) {
        if (KeyFrames[i].Time < KeyFrames[i - 1].Time) {
            // Played as authored all the same: the author sees the fault and the scene still runs.
            log.Write(engine::LogLevel::Error, "MaterialAnim key frames are not in time order", GetObject().Name());
            break;
        }
    }
    // The renderer's own copy, so a shared material elsewhere keeps its colour.
    _material = renderer->Material();
    // Set last: _ready vouches for a material that was fetched and for at least one key, which
    // KeyFrames.back() and count - 1 rely on.
    _ready = true;
}

void MaterialAnim::UpdateAnim(float animTime) {
    if (!_ready) {
        return;
    }
    const std::size_t count = KeyFrames.size();
    if (count == 1) {
        Apply(KeyFrames[0], KeyFrames[0], 0);
        return;
    }
    // The first key at or after animTime wins, with the last key as fallback. Keys at 0, 2 and 4
    // with animTime 3 give found 2, and the blend runs from key 1 at (3 - 2) / 2 = 0.5.
    std::size_t found = count - 1;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (KeyFrames[i].Time >= animTime) {
            found = i;
            break;
        }
    }
    const KeyFrame& key = KeyFrames[found];
    // Before the first key or after the last there is no pair to blend, so the nearest key's value
    // holds.
    if (found == 0 || animTime > key.Time) {
        Apply(key, key, 0);
        return;
    }
    const KeyFrame& previous = KeyFrames[found - 1];
    const float span = key.Time - previous.Time;
    Apply(previous, key, span > 0 ? (animTime - previous.Time) / span : 1.0f);
}

void MaterialAnim::SetToEnd() {
    if (!_ready) {
        return;
    }
    Apply(KeyFrames.back(), KeyFrames.back(), 0);
}

void MaterialAnim::Apply(const KeyFrame& from, const KeyFrame& to, float fraction) {
    const float t = engine::Clamp01(fraction);
    if (PropertyType == MaterialAnim::PropertyType::Float) {
        _material->SetFloat(PropertyName, engine::LerpUnclamped(from.FloatValue, to.FloatValue, t));
        return;
    }
    _material->SetColour(PropertyName, engine::Colour::LerpUnclamped(from.ColourValue, to.ColourValue, t));
}

} // namespace squelbo
