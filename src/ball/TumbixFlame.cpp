/*
 * Starts and stops the flame's sounds as it is switched on and off, and each frame places, turns
 * and scales the flame to match the ball. The offset is read at creation because the per-frame
 * update overwrites the position it comes from. The ball is looked up once at start, and a frame
 * without it leaves the flame where it was.
 */
#include "ball/TumbixFlame.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace squelbo {
namespace {

void PostSfx(std::string_view event, engine::AudioAction action) {
    InGameAudio::PostAudioEvent(event, action, {}, nullptr, InGameAudio::AudioType::SFX);
}

} // namespace

// The template's own position is the flame's offset from the ball.
void TumbixFlame::OnCreate() { _offset = GetTransform().Position(); }

void TumbixFlame::OnStart() { _tumbix = Tumbix::Instance(); }

void TumbixFlame::OnEnable() {
    PostSfx(AudioEventFlameOn, engine::AudioAction::Play);
    PostSfx(AudioEventFlameLoop, engine::AudioAction::Play);
}

// At teardown the audio may already be gone, and a post then would reach nothing.
void TumbixFlame::OnDisable() {
    if (!engine::Audio::Alive()) {
        return;
    }
    PostSfx(AudioEventFlameLoop, engine::AudioAction::Stop);
    PostSfx(AudioEventFlameFade, engine::AudioAction::Play);
}

void TumbixFlame::OnFrame() {
    const Tumbix* ball = _tumbix.Get();
    if (ball == nullptr) {
        return;
    }
    // Only the power-up's flame goes out at launch; a flick's flame keeps following through the
    // flight.
    if (!FlickEffect && ball->Launched()) {
        GetObject().SetActive(false);
        return;
    }
    const engine::Vector3 position = ball->GetTransform().Position();
    // A flick's flame sits at the ball's underside, so a centre at 5 with radius 2 gives 3. The
    // power-up's ignores the ball's height.
    const float y = FlickEffect ? position.y - ball->RadiusMeters() : PowerUpFlameHeight;
    engine::Transform& transform = GetTransform();
    transform.SetRotation(engine::Quaternion::LookRotation(ball->Direction(), engine::Vector3::Up));
    // The offset is added along world axes, so turning the flame does not swing it round the ball.
    transform.SetPosition({position.x + _offset.x, y + _offset.y, position.z + _offset.z});
    transform.SetLocalScale(ball->GetTransform().LocalScale());
}

} // namespace squelbo
