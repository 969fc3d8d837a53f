#include "data/HillCollection.h"

namespace squelbo {

HillData* HillCollection::GetHillByID(int id) {
    for (HillData& hill : Hills) {
        if (hill._ID == id) {
            return &hill;
        }
    }
    return nullptr;
}

} // namespace squelbo
