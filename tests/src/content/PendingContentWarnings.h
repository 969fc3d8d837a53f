#pragma once

#include "engine/core/Log.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace squelbo::test {

// Warnings the shipped content gives today because something it needs is still to be made;
// each goes when that work lands. Anything else warned about is a fault in the content.
struct PendingWarning {
    const char* Message;
    const char* Reason;
};

inline constexpr PendingWarning PendingContentWarnings[] = {
    {"Gouge mesh template 'GougeModels/GougeMid2' is missing",
     "the start-up looks for the gouge's middle mesh, which comes with the gouge models"},
    {"Gouge mesh template 'GougeModels/GougeEnd' is missing",
     "the start-up looks for the gouge's end mesh, which comes with the gouge models"},
};

inline bool IsPendingWarning(const engine::LogEntry& entry) {
    return entry.Level == engine::LogLevel::Warning &&
           std::any_of(std::begin(PendingContentWarnings), std::end(PendingContentWarnings),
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
