#include "app/CommandLine.h"
#include "app/Program.h"

#include "engine/core/StopSignals.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/modules/DesktopModule.h"
#include "engine/text/Format.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The built-in content: beside the executable when installed, else the source tree's.
std::string DefaultContentDir() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = executable.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) {
            return beside.string();
        }
    }
    return SQUELBO_ASSETS_DIR;
}

constexpr std::uintptr_t LargePage = 2 << 20;

// The stretch of the heap's free top below the first large page would fault in small pages; a
// block held for good fills it, untouched, so that what loading allocates lands in large pages.
void FillBelow(std::uintptr_t from, std::uintptr_t top) {
    constexpr std::uintptr_t Headers = 64;
    if (top + Headers >= from) {
        return;
    }
    static void* volatile filler = nullptr; // volatile: kept, though nothing reads it
    filler = malloc(from - top - Headers);
    if (reinterpret_cast<std::uintptr_t>(filler) < top) {
        free(filler); // a freed block lower down was big enough, so it fills nothing
        filler = nullptr;
    }
}

// A start fills megabytes of heap with small blocks, and each 4 KiB page of it that is touched
// first is a fault of its own, thousands in all. So the heap is grown by a reserve at once, which
// costs no memory until it is touched, and the reserve is offered 2 MiB pages, where the kernel
// has them to lend (without them the advice is refused and the heap keeps small pages).
void ReserveHeapInLargePages() {
    constexpr int Reserve = 16 << 20;
    constexpr int UsualPad = 128 << 10;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, Reserve);
    // A block just larger than the heap's free top grows the heap by the reserve, and its end, the
    // one place the heap writes to, stays below the first large page, which a page touched before
    // the advice would keep small. Volatile, so that the compiler does not drop the pair as unused.
    void* volatile block = malloc(mallinfo2().keepcost + 1);
    free(block);
    mallopt(M_TOP_PAD, UsualPad);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (before + LargePage - 1) & ~(LargePage - 1);
    const std::uintptr_t to = after & ~(LargePage - 1);
    if (to <= from) {
        return; // the heap is not grown by brk (a sanitizer's allocator)
    }
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    FillBelow(from, after - mallinfo2().keepcost); // the free top ends at the break
}

} // namespace

int main(int argc, char** argv) {
    // Loading reads content files and their values in blocks of hundreds of kilobytes that come
    // and go; kept in the heap they are reused, where mapped afresh each one's pages fault in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ReserveHeapInLargePages();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const squelbo::ParseOutcome parsed = squelbo::ParseCommandLine(arguments);
    if (!parsed.Options) {
        std::fprintf(stderr, "squelbo: %s\n", parsed.Error.c_str());
        return 2;
    }
    squelbo::LaunchOptions options = *parsed.Options;
    if (options.Help) {
        std::fputs(squelbo::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("squelbo %s\n", SQUELBO_VERSION);
        return 0;
    }
    // A script that cannot be replayed is a bad argument, found before any window opens.
    std::optional<engine::InputScript> script;
    if (!options.InputScript.empty()) {
        engine::InputScript::Outcome loaded = engine::InputScript::Load(options.InputScript);
        if (!loaded.Script) {
            std::fprintf(stderr, "squelbo: %s\n", loaded.Error.c_str());
            return 2;
        }
        script = std::move(loaded.Script);
    }
    // The window needs a display; without one the game runs headless with a one-line notice.
    // The desktop backend is opened only for a window, so a headless run maps none of its
    // libraries. A build without it cannot make the window asked for.
    std::unique_ptr<engine::DesktopHost> desktop;
    if (!options.Headless) {
        std::string error;
        desktop = engine::DesktopModule::Create(error);
        if (desktop == nullptr) {
            std::fprintf(stderr, "squelbo: %s\n", error.c_str());
            return 1;
        }
        std::string reason;
        if (!desktop->DisplayAvailable(reason)) {
            std::fprintf(stderr, "squelbo: %s; running headless\n", reason.c_str());
            desktop.reset();
        }
    }
    if (options.ContentDir.empty()) {
        options.ContentDir = DefaultContentDir();
    }

    engine::StopSignals::Catch();

    squelbo::Program program(options, std::move(desktop));
    if (script) {
        program.ReplayInput(std::move(*script));
    }
    if (!program.Start()) {
        return 1;
    }
    // A signal ends the run like a quit: the game still hears that it is quitting.
    while (!engine::StopSignals::Received() && program.RunFrame()) {
    }
    const double simulated = engine::Time::Current().Time;
    const double wall = program.GetEngine().WallSeconds();
    const int status = program.Finish();
    std::printf("%s\n", engine::Format("Ran {0} frames, {1:0.000} simulated seconds, {2:0.000} wall seconds",
                                       program.Frames(), simulated, wall)
                            .c_str());
    return status;
}
