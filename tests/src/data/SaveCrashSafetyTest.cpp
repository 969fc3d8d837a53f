// A save killed at any moment must leave a file that loads with either the old or the new
// progress: a player never loses everything to a crash or a flat battery mid-write.
#include "SaveFixture.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace squelbo {
namespace {

class SaveCrashSafetyTest : public test::SaveFixture {};

// Saves an ever-growing amount of clay until killed; never returns.
[[noreturn]] void SaveForever(SaveData& save, float from) {
    for (float amount = from + 1;; amount += 1) {
        save.ClayCollected.AllClayColours[0].Amount = amount;
        save.Save();
    }
}

TEST_F(SaveCrashSafetyTest, KilledWhileSavingTheFileAlwaysLoads) {
    SaveData& save = Start();
    save.Save();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20'000);

    float onDisk = save.ClayCollected.Amount(0);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SaveForever(save, onDisk);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        save.CreateDefaults();
        ASSERT_TRUE(save.Load(SaveData::SavePath(), false, "")) << "round " << round;
        const float loaded = save.ClayCollected.Amount(0);
        EXPECT_GE(loaded, onDisk) << "round " << round << ": an older save came back";
        EXPECT_EQ(loaded, std::floor(loaded)) << "round " << round << ": a value never written";
        onDisk = loaded;
    }
    log.ExpectNoErrors();
}

// A crash mid-write leaves the write's temporary file in the data folder. The next start (the
// preferences opened, the save started) and a run's save remove those of every file the game
// writes there, and nothing else.
TEST_F(SaveCrashSafetyTest, StartingAgainRemovesWhatInterruptedWritesLeft) {
    struct Leftover {
        const char* Name;
        bool Removed;
    };
    const Leftover leftovers[] = {
        {"hills.tmp-1-1", true},   {"Clay.tmp-1-1", true},        {"preferences.json.tmp-1-1", true},
        {"hills.tmp-777-12", true}, {"other.tmp-1-1", false},      {"hills.unreadable-1", false},
    };
    for (const Leftover& leftover : leftovers) {
        ASSERT_TRUE(engine::Files::WriteAll(DataPath(leftover.Name), "half written"));
    }

    engine::Preferences::UseFile(DataPath("preferences.json"));
    SaveData& save = Start();
    save.ClayCollected.AddSingleColour(0, 5);
    save.Save();
    engine::Preferences::UseMemory();

    for (const Leftover& leftover : leftovers) {
        EXPECT_NE(engine::Files::Exists(DataPath(leftover.Name)), leftover.Removed) << leftover.Name;
    }
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
