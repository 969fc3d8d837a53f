#include "frontend/FrontendWorldHillSelector.h"

namespace squelbo {

// The stations' displays come with their art; until then a station shows nothing.
void FrontendWorldHillSelector::Initialise(FrontendWorldController& controller) { Controller = &controller; }
void FrontendWorldHillSelector::UpdateButtons(std::string_view) {}
void FrontendWorldHillSelector::Refresh(bool) {}
void FrontendWorldHillSelector::SetPlayButtonState() {}
void FrontendWorldHillSelector::DisplayBoss(bool) {}
void FrontendWorldHillSelector::HideBoss() {}
void FrontendWorldHillSelector::SetupForStory() {}
void FrontendWorldHillSelector::TurnOffPowerPlays() {}

} // namespace squelbo
