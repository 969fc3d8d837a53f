#pragma once

#include <string>

namespace engine {

enum class PlatformKind { Desktop, Mobile };

// What the running build is and where it may keep files; the rest of the application's
// information (URLs, quitting, language) is in engine/core/Application.h.
class Platform {
public:
    static PlatformKind GetPlatform();
    static bool IsMobile() { return GetPlatform() == PlatformKind::Mobile; }
    static void SetPlatform(PlatformKind kind);

    // The application's package identifier, which store pages and the review flow are keyed by.
    static const std::string& BundleIdentifier();
    static void SetBundleIdentifier(std::string identifier);

    static const std::string& PersistentDataPath();

    static void Reset();
};

} // namespace engine
