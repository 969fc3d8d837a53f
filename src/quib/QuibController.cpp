#include "quib/QuibController.h"

#include "foundation/BuildDetails.h"
#include "quib/HatBrim.h"

namespace squelbo {

int QuibController::NumAffordableItems() {
    if (BuildDetails::DemoBuild()) return 0;
    const QuibController* machine = Instance();
    const HatBrim* brim = machine != nullptr ? machine->Brim() : nullptr;
    return brim != nullptr ? brim->GetNumAffordableItems() : 0;
}

void QuibController::OnAwake() { _instance.Register(*this); }

bool QuibController::DoInitialise() { return true; }

void QuibController::OnFrame() {}

void QuibController::OnDestroy() {
    _subscriptions.clear();
    _instance.Clear(*this);
}

void QuibController::ResetForRun() {}

void QuibController::SetState(State state) {
    _currentState = state;
    StateChangeEvent.Raise(state);
}

bool QuibController::ShopButtonAvailable() const { return false; }

void QuibController::ZoomIn() {}
void QuibController::SetActive() {}
void QuibController::ShowForFrontend() {}
void QuibController::HideFromFrontend() {}
void QuibController::PlayMainAnim(bool) {}
void QuibController::PositionJustOffResultsScreen() {}
void QuibController::PositionForClayCounting() {}
void QuibController::PositionReadyOnResultsScreen() {}
void QuibController::ZoomOutToResultsScreen() {}
void QuibController::ZoomInFromResultsScreen() {}
void QuibController::HideFromResultsScreen() {}
void QuibController::EnableCollectingClayParticles(bool) {}
void QuibController::ForcePlayAnim(std::string_view) {}
void QuibController::FreezeSpinner() {}
void QuibController::UnFreezeSpinner() {}
void QuibController::Deactivate() {}
void QuibController::ChangeStateToZoomedOut() {}
void QuibController::DisplayHat(bool) {}
void QuibController::ChooseColour() {}
void QuibController::OnResultsCameraReady() {}
void QuibController::TryToBuyHighlightItem() {}
void QuibController::OnNewHatBrimHighlight(const HatBrimItem*) {}
void QuibController::OnNewHatBrimItemChosen() {}

} // namespace squelbo
