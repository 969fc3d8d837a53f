#include "engine/services/Platform.h"

#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(PlatformTest, DesktopDefaultsComeBackAfterTeardown) {
    {
        Harness harness;
        EXPECT_EQ(Platform::GetPlatform(), PlatformKind::Desktop);
        EXPECT_FALSE(Platform::BundleIdentifier().empty());
        EXPECT_EQ(Platform::PersistentDataPath(), harness.DataFolder());
        Platform::SetPlatform(PlatformKind::Mobile);
        Platform::SetBundleIdentifier("com.example.other");
        EXPECT_TRUE(Platform::IsMobile());
    }
    Harness next;
    EXPECT_EQ(Platform::GetPlatform(), PlatformKind::Desktop);
    EXPECT_EQ(Platform::BundleIdentifier(), "com.squelbo.game");
}

} // namespace
} // namespace engine::test
