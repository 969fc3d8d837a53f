/*
 * Keeps the process-wide platform kind and bundle identifier in one state object that the static
 * accessors read and write. The data path is not kept here but comes from Files.
 */
#include "engine/services/Platform.h"

#include "engine/core/StaticReset.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct PlatformState {
    PlatformKind Kind = PlatformKind::Desktop;
    // The program sets its own; until then none.
    std::string BundleIdentifier;
};

// Built on first use, so calls made during static initialisation find it ready.
PlatformState& State() {
    static PlatformState state;
    return state;
}

const StaticResetFunction platformReset([] { Platform::Reset(); });

} // namespace

PlatformKind Platform::GetPlatform() { return State().Kind; }

void Platform::SetPlatform(PlatformKind kind) { State().Kind = kind; }

const std::string& Platform::BundleIdentifier() { return State().BundleIdentifier; }

void Platform::SetBundleIdentifier(std::string identifier) { State().BundleIdentifier = std::move(identifier); }

const std::string& Platform::PersistentDataPath() { return Files::PersistentDataPath(); }

// Assigns in place, so references from BundleIdentifier stay valid.
void Platform::Reset() { State() = PlatformState{}; }

} // namespace engine
