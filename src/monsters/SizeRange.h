#pragma once

namespace squelbo {

// The span of sizes seen so far; empty (contains nothing) until the first Add.
class SizeRange {
public:
    SizeRange();

    void Clear();
    void Add(float size);
    bool Contains(float size) const { return Min <= size && size <= Max; }

    float Min;
    float Max;
};

} // namespace squelbo
