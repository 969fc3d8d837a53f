/*
 * Steps the harness one frame per call.
 */
#include "ProfiledFrame.h"

#include "engine/test/Harness.h"

namespace squelbo::bench {

// Without noinline, link-time optimisation could merge this into its caller.
[[gnu::noinline]] void RunProfiledFrame(engine::test::Harness& harness) { harness.RunFrames(1); }

} // namespace squelbo::bench
