/*
 * Holds one replaceable function that supplies hit boxes. Candidates calls it afresh each time and
 * keeps no result, so the cost of gathering boxes is paid on every call.
 */
#include "engine/widgets/WidgetHits.h"

#include "engine/core/StaticReset.h"

#include <utility>

namespace engine {
namespace {

std::function<std::vector<WidgetHitCandidate>()>& Source() {
    static std::function<std::vector<WidgetHitCandidate>()> source;
    // Registered once, on the first call to Source.
    static StaticResetFunction reset([] { source = nullptr; });
    return source;
}

} // namespace

void WidgetHits::SetBoxSource(std::function<std::vector<WidgetHitCandidate>()> source) {
    Source() = std::move(source);
}

std::vector<WidgetHitCandidate> WidgetHits::Candidates() {
    const auto& source = Source();
    return source ? source() : std::vector<WidgetHitCandidate>{};
}

} // namespace engine
