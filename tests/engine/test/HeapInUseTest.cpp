#include "engine/test/HeapInUse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

// Small blocks come from the arena and large ones are mapped on their own: both are counted,
// and both stop counting once freed.
TEST(HeapInUseTest, CountsLiveSmallAndLargeBlocksUntilTheyAreFreed) {
    for (const std::size_t blockSize : {std::size_t{256}, std::size_t{8} << 20}) {
        SCOPED_TRACE(blockSize);
        constexpr std::size_t total = std::size_t{16} << 20;
        const std::size_t before = HeapInUse();
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t held = 0; held < total; held += blockSize) {
            blocks.push_back(std::make_unique<char[]>(blockSize));
            blocks.back()[blockSize - 1] = 1;
        }
        const std::size_t during = HeapInUse();
        EXPECT_GE(during, before + total);
        EXPECT_LT(during, before + total * 3 / 2) << "close to what is held";
        blocks.clear();
        blocks.shrink_to_fit();
        EXPECT_LT(HeapInUse(), before + total / 16);
    }
}

} // namespace
} // namespace engine::test
