#pragma once

namespace engine::test {
class Harness;
}

namespace squelbo::bench {

// One headless engine frame, out of line so that a profiler can count it alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='squelbo::bench::RunProfiledFrame*'
void RunProfiledFrame(engine::test::Harness& harness);

} // namespace squelbo::bench
