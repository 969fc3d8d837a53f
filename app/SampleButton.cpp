/*
 * Loads the sample sounds at start; each click then raises the count, posts the event named in the
 * component's field and logs the new total.
 */
#include "app/SampleButton.h"

#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {

void SampleButton::Register() {
    engine::Registry::Instance().Component<SampleButton>("SampleButton");
}

void SampleButton::OnStart() { engine::Audio::LoadTemplate("Sounds/SampleSounds", "Sample"); }

void SampleButton::OnClick() {
    ++_clicks;
    engine::Audio::Post(SoundEvent);
    engine::LogInfo(engine::Format("Sample button clicked ({0})", _clicks));
}

} // namespace squelbo
