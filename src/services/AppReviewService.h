#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The in-app review prompt. No scene carries one yet, so callers ask for it only when it
// exists; readying and launching the platform's review flow come later.
class AppReviewService final : public engine::Component {
public:
    static AppReviewService* Instance() { return _instance.Get(); }

    void OnCreate() override { _instance.Register(*this); }
    void OnDestroy() override { _instance.Clear(*this); }

    void ShowReviewPrompt() {}

private:
    static inline engine::InstanceSlot<AppReviewService> _instance{
        {engine::SecondInstance::DestroyObject, engine::LogLevel::Error, "More than one AppReviewService instance"}};
};

} // namespace squelbo
