#include "quib/QuibController.h"

namespace squelbo {

// No shop items exist until the prize machine is built, so none can be afforded.
int QuibController::NumAffordableItems() { return 0; }

} // namespace squelbo
