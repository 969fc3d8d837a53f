/*
 * Gathers debug segments in one shared list: Line appends only while recording is on, stamping the
 * frame count, and turning recording off keeps what was gathered until Clear.
 */
#include "engine/render/DebugLines.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    bool Recording = false;
    std::vector<DebugLines::Segment> Lines;
};

State& Current() {
    static State state;
    // Running this also turns recording off, whereas Clear drops the lines and leaves the flag
    // alone.
    static StaticResetFunction reset([] { Current() = State(); });
    return state;
}

} // namespace

void DebugLines::Line(Vector3 from, Vector3 to, Colour colour, float seconds) {
    State& state = Current();
    if (state.Recording) {
        state.Lines.push_back({from, to, colour, seconds, Time::FrameCount()});
    }
}

void DebugLines::SetRecording(bool recording) { Current().Recording = recording; }
bool DebugLines::Recording() { return Current().Recording; }
const std::vector<DebugLines::Segment>& DebugLines::Recorded() { return Current().Lines; }
void DebugLines::Clear() { Current().Lines.clear(); }

} // namespace engine
