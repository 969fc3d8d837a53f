#include "hill/HeightMapArea.h"

namespace squelbo {
namespace {

// One axis of Extend: start and size grow to take in cell.
void ExtendAxis(int cell, int& start, int& size) {
    if (cell < start) {
        size += start - cell;
        start = cell;
    } else if (cell >= start + size) {
        size = cell - start + 1;
    }
}

} // namespace

void HeightMapArea::Extend(int x, int y) {
    if (*this == Empty) {
        *this = HeightMapArea(x, y, 1, 1);
        return;
    }
    ExtendAxis(x, _x, _width);
    ExtendAxis(y, _y, _length);
}

} // namespace squelbo
