// A purchase killed at any moment leaves a file that holds either the purchase with its clay or
// neither, and a purchase that has returned is never lost.
#include "src/quib/QuibPurchaseFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace squelbo::test {
namespace {

class QuibPurchaseCrashTest : public QuibPurchaseFixture {};

constexpr float PackPrice = 50;
constexpr int PackPlays = 3;

// Buys pack 0 again and again, reporting each count that has returned; never returns.
[[noreturn]] void BuyForever(QuibController& machine, const HatBrimItem& pack, int reportFd) {
    for (int bought = 1;; ++bought) {
        machine.OnNewHatBrimHighlight(&pack);
        machine.TryToBuyHighlightItem();
        if (::write(reportFd, &bought, sizeof bought) != static_cast<ssize_t>(sizeof bought)) ::_exit(3);
    }
}

// The last count the child reported before it died; `last` when it reported nothing more.
int LastReported(int readFd, int last) {
    int count = 0;
    while (::read(readFd, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) last = count;
    return last;
}

TEST_F(QuibPurchaseCrashTest, KilledWhileBuyingTheFileHoldsEveryReportedPurchaseWithItsClay) {
    StartMachine();
    SetClay(100'000);
    const HatBrimItem& pack = MakePackItem(0);
    Highlight(&pack);
    ASSERT_TRUE(machine->CurrentItemData().CanPurchase());
    SaveNow();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20'000);

    int total = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const float clayAtFork = Clay();
        const int playsAtFork = Hill().PowerPlaysRemaining;
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(report[0]);
            BuyForever(*machine, pack, report[1]);
        }
        ::close(report[1]);
        // The delay runs from the first purchase done, so a slow start under a loaded machine
        // still leaves every round something to lose.
        int first = 0;
        ASSERT_EQ(::read(report[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int reported = LastReported(report[0], first);
        ::close(report[0]);

        ReadBack();
        CurrentHill::Instance()->SetID(1);
        const float spent = clayAtFork - Clay();
        const int bought = static_cast<int>(spent / PackPrice);
        EXPECT_EQ(spent, PackPrice * static_cast<float>(bought)) << "clay spent on no whole purchase";
        EXPECT_EQ(Hill().PowerPlaysRemaining, playsAtFork + PackPlays * bought) << "clay and power plays apart";
        EXPECT_TRUE(bought == reported || bought == reported + 1)
            << bought << " purchases on disk, " << reported << " reported done";
        total += bought;
    }
    EXPECT_GT(total, 0) << "no round bought anything, so none was put to the test";
}

} // namespace
} // namespace squelbo::test
