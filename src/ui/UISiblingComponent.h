#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace squelbo {

// The component a label works through on its own object (the text it writes, or the panel it
// shows). It is looked up when first needed and again whenever it has gone; a missing one is
// logged only the first time, as labels look for it on every enable.
template <class T>
class UISiblingComponent {
public:
    // The holder, or none when the owner's object has no T; the message is logged once.
    T* Find(const engine::Component& owner, std::string_view message) {
        if (_holder == nullptr) {
            _holder = engine::Ref<T>(owner.GetComponent<T>());
        }
        if (_holder == nullptr && !_missingLogged) {
            _missingLogged = true;
            engine::Logger::Instance().Write(engine::LogLevel::Info, message, owner.GetObject().Name());
        }
        return _holder.Get();
    }

    // The holder found before, without looking again; none if it has gone.
    T* Get() const { return _holder.Get(); }

private:
    engine::Ref<T> _holder;
    bool _missingLogged = false;
};

} // namespace squelbo
