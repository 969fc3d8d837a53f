/*
 * Provides a component that logs its lifecycle callbacks as text, and a function that hands the
 * log over. All instances write to one static list, so the notes show the order across objects as
 * well as within one.
 */
#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

// Notes every callback as "<tag>:<callback>" into a shared list; hooks let a test act from
// inside a callback.
class Recorder : public Component {
public:
    static std::vector<std::string>& Notes() {
        static std::vector<std::string> notes;
        return notes;
    }

    std::string Tag;
    std::function<void(Recorder&)> OnCreateHook, OnEnableHook, OnStartHook, OnFrameHook, OnDisableHook, OnDestroyHook;

    void OnCreate() override { Run("Create", OnCreateHook); }
    void OnEnable() override { Run("Enable", OnEnableHook); }
    void OnStart() override { Run("Start", OnStartHook); }
    void OnFrame() override { Run("Frame", OnFrameHook); }
    void OnFixedStep() override { Note("Fixed"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Run("Disable", OnDisableHook); }
    void OnDestroy() override { Run("Destroy", OnDestroyHook); }
    void OnAppPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnAppQuit() override { Note("Quit"); }

    void Note(const std::string& what) { Notes().push_back(Name() + ":" + what); }

private:
    // A tag takes precedence; without one, components on the same object share its name and cannot
    // be told apart in the notes.
    std::string Name() const { return Tag.empty() ? GetObject().Name() : Tag; }
    void Run(const std::string& what, const std::function<void(Recorder&)>& hook) {
        // Noted before the hook runs, so whatever the hook sets off is listed after the callback
        // that caused it.
        Note(what);
        if (hook) {
            hook(*this);
        }
    }
};

// Records only what an object does between these calls.
inline std::vector<std::string> TakeNotes() {
    std::vector<std::string> taken;
    // The swap leaves the shared list empty, so the next call starts from here.
    taken.swap(Recorder::Notes());
    return taken;
}

} // namespace engine::test
