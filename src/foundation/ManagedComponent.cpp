/*
 * Starts a component disabled and uninitialised, then turns it on for a run and off again at
 * close-down.
 */
#include "foundation/ManagedComponent.h"

namespace squelbo {

void ManagedComponent::OnCreate() {
    _initialised = false;
    SetEnabled(false);
    OnAwake();
}

void ManagedComponent::Initialise() { _initialised = DoInitialise(); }

void ManagedComponent::Run() {
    SetEnabled(true);
    OnRunStarted();
}

void ManagedComponent::CloseDown() { SetEnabled(false); }

} // namespace squelbo
