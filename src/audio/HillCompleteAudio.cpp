/*
 * Posts one jingle as a sound effect for either of two cast purchase events, through a shared
 * handler. The two connections last from OnCreate to OnDestroy, so purchases outside that span are
 * silent.
 */
#include "audio/HillCompleteAudio.h"

#include "audio/InGameAudio.h"
#include "data/CastData.h"

namespace squelbo {
namespace {

void PlayJingle() { InGameAudio::PostAudioEvent(HillCompleteAudio::EventName, InGameAudio::AudioType::SFX); }

} // namespace

void HillCompleteAudio::OnCreate() {
    _hillCompleted = CastData::CastPurchaseCompletesHillEvent.SubscribeScoped(PlayJingle);
    _allHillsCompleted = CastData::CastPurchaseCompletesAllHillsEvent.SubscribeScoped(PlayJingle);
}

void HillCompleteAudio::OnDestroy() {
    _hillCompleted.Disconnect();
    _allHillsCompleted.Disconnect();
}

} // namespace squelbo
