#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/widgets/WidgetInput.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace engine::test {

// Drives the widget pointer. Press and Release take effect in the next frame's dispatch; the
// pointer then stays held (or up) where it is, as a real one would.
class FakeWidgetPointer {
public:
    FakeWidgetPointer();
    ~FakeWidgetPointer();
    FakeWidgetPointer(const FakeWidgetPointer&) = delete;
    FakeWidgetPointer& operator=(const FakeWidgetPointer&) = delete;

    void Press(Vector2 position);
    void Release(Vector2 position);
    void Move(Vector2 position);

private:
    std::shared_ptr<WidgetPointer> _state;
};

// Hit boxes that follow their objects, as box colliders would: the centre is the object's world
// position plus an offset. Boxes of destroyed objects drop out.
class FakeWidgetHits {
public:
    FakeWidgetHits();
    ~FakeWidgetHits();
    FakeWidgetHits(const FakeWidgetHits&) = delete;
    FakeWidgetHits& operator=(const FakeWidgetHits&) = delete;

    // Returns the box's index.
    int Add(Object& object, Vector3 size, Vector3 offset = {});
    void SetEnabled(int index, bool enabled);

private:
    struct Box {
        Ref<Object> Target;
        Vector3 Size;
        Vector3 Offset;
        bool Enabled = true;
    };
    std::shared_ptr<std::vector<Box>> _boxes;
};

// Notes each press and click as "<object>:<component tag>:Press(1)" and so on.
class WidgetMessageRecorder : public Component {
public:
    static std::vector<std::string>& Notes();
    static std::vector<std::string> TakeNotes();

    std::string Tag = "R";

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnMessage(std::string_view name) override;

private:
    void Note(const std::string& what);
};

} // namespace engine::test
