/*
 * Holds one replaceable function that supplies the pointer; Read calls it each time and stores
 * nothing between calls.
 */
#include "engine/widgets/WidgetInput.h"

#include "engine/core/StaticReset.h"

#include <utility>

namespace engine {
namespace {

std::function<WidgetPointer()>& Source() {
    static std::function<WidgetPointer()> source;
    static StaticResetFunction reset([] { source = nullptr; });
    return source;
}

} // namespace

void WidgetInput::SetPointerSource(std::function<WidgetPointer()> source) { Source() = std::move(source); }

// An empty std::function converts to false, so passing one to SetPointerSource unplugs the source.
bool WidgetInput::HasPointerSource() { return static_cast<bool>(Source()); }

WidgetPointer WidgetInput::Read() {
    const auto& source = Source();
    return source ? source() : WidgetPointer{};
}

} // namespace engine
