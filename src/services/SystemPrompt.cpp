/*
 * Writes the rating prompt's localised texts and the RatingURL result to the log.
 */
#include "services/SystemPrompt.h"

#include "foundation/BuildDetails.h"
#include "foundation/Localization.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {

void SystemPrompt::AskForReview() {
    engine::LogInfo(engine::Format("asking for review :\n{0}\n{1}\n{2}", Localization::Get("PROMPT_05"),
                                   Localization::Get("PROMPT_04"), RatingURL()));
}

std::string SystemPrompt::RatingURL() {
    const BuildDetails* build = BuildDetails::Instance();
    // This is the bundle identifier as it stands, not a web address; it is empty without build
    // details.
    return build != nullptr ? build->BundleIdentifier : std::string();
}

} // namespace squelbo
