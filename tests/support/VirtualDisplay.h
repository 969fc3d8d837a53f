#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace squelbo::testsupport {

inline bool XvfbAvailable() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

inline bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Under Mesa's software renderer on a virtual display, rasterising on the calling thread (the
// tests run in parallel and fill the cores already); the display search starts at a number of
// this process's own, so parallel tests rarely race. D-Bus and the GL driver keep a few
// allocations until exit, which the leak checker would report. The display's authority file is
// one of our own: left to itself, xvfb-run sometimes fails to remove its temporary folder on a
// busy machine and then ends with its own status, not the command's. The command's status is
// the group's.
inline std::string OnVirtualDisplay(const std::string& command) {
    return "{ auth=$(mktemp); LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f \"$auth\" -n " +
           std::to_string(100 + ::getpid() % 20000) + " -s '-screen 0 1280x720x24' " + command +
           "; status=$?; rm -f \"$auth\" \"$auth\"-*; exit $status; }";
}

// Runs the current test again in a child process on a virtual display and expects it to pass.
inline void RunCurrentTestUnderXvfb() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = OnVirtualDisplay("/proc/" + std::to_string(::getpid()) + "/exe --gtest_filter=" +
                                                 info->test_suite_name() + "." + info->name());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Marks the current test skipped (the skip macro returns, so it stands in a function of its own).
inline void SkipForWantOfADisplay() { GTEST_SKIP() << "no display and no xvfb-run on the PATH"; }

// For a test that needs a window: without a display it runs again on a virtual one (or is
// skipped when there is none to be had) and the caller returns at once, as the answer true says.
inline bool RunsElsewhereForWantOfADisplay() {
    if (HasDisplay()) {
        return false;
    }
    if (!XvfbAvailable()) {
        SkipForWantOfADisplay();
        return true;
    }
    RunCurrentTestUnderXvfb();
    return true;
}

} // namespace squelbo::testsupport
