#include "engine/core/StopSignals.h"

#include <csignal>

#include <unistd.h>

namespace engine {
namespace {

constexpr std::sig_atomic_t NoExit = -1;

volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t exitStatusAtOnce = NoExit;

void OnStop(int) {
    if (exitStatusAtOnce != NoExit) {
        _exit(exitStatusAtOnce);
    }
    received = 1;
}

} // namespace

void StopSignals::Catch() {
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
}

bool StopSignals::Received() { return received != 0; }

StopSignals::ExitAtOnce::ExitAtOnce(int exitStatus) {
    exitStatusAtOnce = exitStatus;
    // Read after the status is set, so that no signal falls between the two.
    if (received != 0) {
        _exit(exitStatus);
    }
}

StopSignals::ExitAtOnce::~ExitAtOnce() { exitStatusAtOnce = NoExit; }

} // namespace engine
