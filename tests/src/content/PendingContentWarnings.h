#pragma once

#include "engine/core/Log.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace squelbo::test {

// Warnings the shipped content gives today because something it needs is still to be made;
// each goes when that work lands. Anything else warned about is a fault in the content.
struct PendingWarning {
    const char* Message;
    const char* Reason;
};

// None today; a warning that coming work will end is listed here with that work.
inline constexpr std::array<PendingWarning, 0> PendingContentWarnings{};

inline bool IsPendingWarning(const engine::LogEntry& entry) {
    return entry.Level == engine::LogLevel::Warning &&
           std::any_of(PendingContentWarnings.begin(), PendingContentWarnings.end(),
                       [&entry](const PendingWarning& pending) { return entry.Message == pending.Message; });
}

// Fails the running test with every error and warning logged but the pending ones.
inline void ExpectNoComplaintsButPendingOnes(const engine::test::LogCapture& log) {
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.Level != engine::LogLevel::Info && !IsPendingWarning(entry)) {
            ADD_FAILURE() << engine::Logger::FormatLine(entry);
        }
    }
}

} // namespace squelbo::test
