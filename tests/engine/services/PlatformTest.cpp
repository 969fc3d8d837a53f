/*
 * Checks the desktop defaults of the platform settings under a Harness, and that changes made in
 * one harness do not reach the next.
 */
#include "engine/services/Platform.h"

#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(PlatformTest, DesktopDefaultsComeBackAfterTeardown) {
    {
        // The inner scope destroys this harness before the next is built, so the last checks see
        // the state after a full teardown.
        Harness harness;
        EXPECT_EQ(Platform::GetPlatform(), PlatformKind::Desktop);
        EXPECT_EQ(Platform::BundleIdentifier(), "") << "a program sets its own";
        EXPECT_EQ(Platform::PersistentDataPath(), harness.DataFolder());
        Platform::SetPlatform(PlatformKind::Mobile);
        Platform::SetBundleIdentifier("com.example.other");
        EXPECT_TRUE(Platform::IsMobile());
    }
    Harness next;
    EXPECT_EQ(Platform::GetPlatform(), PlatformKind::Desktop);
    EXPECT_EQ(Platform::BundleIdentifier(), "");
}

} // namespace
} // namespace engine::test
