#pragma once

namespace squelbo {

// Registers the shell's content-configured components: managers, build settings, logger, overlay.
void RegisterShellTypes();

} // namespace squelbo
