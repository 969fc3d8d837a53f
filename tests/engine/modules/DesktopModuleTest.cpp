#include "engine/modules/DesktopModule.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The headless tests link no backend and have no module beside them: a window asked for gets
// one error naming the file, and no backend.
TEST(DesktopModuleTest, AMissingModuleGivesAnErrorNamingItAndNoBackend) {
    std::string error;
    EXPECT_EQ(DesktopModule::Create(error), nullptr);
    EXPECT_NE(error.find(std::string("/") + DesktopModule::FileName + " could not be loaded ("), std::string::npos)
        << error;
    EXPECT_NE(error.find("no window can be made"), std::string::npos) << error;
}

} // namespace
} // namespace engine
