/*
 * Feeds the widget system a scripted pointer and scripted hit boxes through callbacks, and logs
 * the messages that widgets receive. Each fake shares its state with its installed callback, so a
 * change made through the fake is seen at the callback's next call. The destructors reset the
 * source to null, so fakes of one kind should not overlap in lifetime.
 */
#include "engine/test/WidgetFakes.h"

#include "engine/core/Object.h"
#include "engine/widgets/WidgetHits.h"

#include <utility>

namespace engine::test {

FakeWidgetPointer::FakeWidgetPointer() : _state(std::make_shared<WidgetPointer>()) {
    WidgetInput::SetPointerSource([state = _state] {
        // Copied before the flags are cleared: after a Press, the first read sees Down and Held,
        // the second only Held.
        const WidgetPointer read = *state;
        // Down and Up last for one frame's read.
        state->Down = false;
        state->Up = false;
        return read;
    });
}

FakeWidgetPointer::~FakeWidgetPointer() { WidgetInput::SetPointerSource(nullptr); }

void FakeWidgetPointer::Press(Vector2 position) {
    _state->Position = position;
    _state->Down = true;
    _state->Held = true;
}

void FakeWidgetPointer::Release(Vector2 position) {
    // Down is left alone, so a Press and Release with no read between them arrive together as Down
    // and Up with Held false.
    _state->Position = position;
    _state->Held = false;
    _state->Up = true;
}

void FakeWidgetPointer::Move(Vector2 position) { _state->Position = position; }

FakeWidgetHits::FakeWidgetHits() : _boxes(std::make_shared<std::vector<Box>>()) {
    WidgetHits::SetBoxSource([boxes = _boxes] {
        std::vector<WidgetHitCandidate> candidates;
        for (const Box& box : *boxes) {
            // A box whose object is gone is skipped but stays in the list, so the indices given
            // out by Add remain valid.
            if (Object* target = box.Target.Get()) {
                candidates.push_back({target, target->GetTransform().Position() + box.Offset, box.Size, box.Enabled});
            }
        }
        return candidates;
    });
}

FakeWidgetHits::~FakeWidgetHits() { WidgetHits::SetBoxSource(nullptr); }

int FakeWidgetHits::Add(Object& object, Vector3 size, Vector3 offset) {
    _boxes->push_back({Ref<Object>(&object), size, offset, true});
    return static_cast<int>(_boxes->size()) - 1;
}

void FakeWidgetHits::SetEnabled(int index, bool enabled) {
    // An index that Add never returned, negative ones included, throws std::out_of_range.
    _boxes->at(static_cast<std::size_t>(index)).Enabled = enabled;
}

std::vector<std::string>& WidgetMessageRecorder::Notes() {
    // One list for all recorders, so notes from different objects keep their relative order.
    static std::vector<std::string> notes;
    return notes;
}

std::vector<std::string> WidgetMessageRecorder::TakeNotes() { return std::exchange(Notes(), {}); }

void WidgetMessageRecorder::OnPress(bool pressed) { Note(pressed ? "Press(1)" : "Press(0)"); }

void WidgetMessageRecorder::OnClick() { Note("Click"); }

void WidgetMessageRecorder::OnMessage(std::string_view name) { Note(std::string(name)); }

void WidgetMessageRecorder::Note(const std::string& what) {
    Notes().push_back(GetObject().Name() + ":" + Tag + ":" + what);
}

} // namespace engine::test
