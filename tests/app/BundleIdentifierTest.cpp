// The package the program gives the platform is the one every build variant names for its store
// and rating page, so the two cannot drift apart.
#include "app/Program.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace squelbo {
namespace {

TEST(BundleIdentifierTest, ThePlatformAndEveryVariantNameOnePackage) {
    for (const char* variant : {"Touch", "TouchDemo", "Desktop", "DesktopDemo"}) {
        SCOPED_TRACE(variant);
        const auto file = engine::Files::ReadAll(std::string(SQUELBO_ASSETS_DIR) + "/Settings/Variants/" + variant + ".txt");
        ASSERT_TRUE(file);
        const auto settings = engine::Json::Parse(file.Bytes);
        ASSERT_TRUE(settings && settings->contains("_BundleIdentifier"));
        EXPECT_EQ((*settings)["_BundleIdentifier"].get<std::string>(), Program::BundleIdentifier);
    }
}

} // namespace
} // namespace squelbo
