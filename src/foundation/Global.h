#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace squelbo {

class Global {
public:
    // One object per type, looked up by type. Entries are weak: a destroyed object reads as none.
    class Root {
    public:
        // Under the object's own dynamic type, or under the given type.
        static void RegisterSingleton(engine::RefTarget& object);
        static void RegisterSingleton(engine::RefTarget& object, const std::type_info& type);
        // The type is always named: RegisterSingleton<Base>(derived).
        template <class T>
        static void RegisterSingleton(std::type_identity_t<T>& object) {
            RegisterSingleton(object, typeid(T));
        }

        static void UnregisterSingleton(const engine::RefTarget& object);
        static void UnregisterSingleton(const std::type_info& type);
        template <class T>
        static void UnregisterSingleton() {
            UnregisterSingleton(typeid(T));
        }

        // None when nothing of that type is stored.
        template <class T>
        static T* Get() {
            return dynamic_cast<T*>(Find(typeid(T)));
        }

    private:
        static engine::RefTarget* Find(const std::type_info& type);
    };
};

} // namespace squelbo
