#pragma once

#include <string>

namespace squelbo {

// The platform's rating request. No store dialogue is wired in, so asking only leaves the texts
// the player would have read in the log.
class SystemPrompt {
public:
    SystemPrompt() = delete;

    static void AskForReview();
    static std::string RatingURL();
};

} // namespace squelbo
