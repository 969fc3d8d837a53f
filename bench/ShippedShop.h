#pragma once

#include "ShippedMap.h"
#include "support/ShopSave.h"

#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "quib/HatBrim.h"
#include "quib/QuibController.h"

#include "engine/storage/Files.h"

#include <memory>

namespace squelbo::bench {

// The shipped game started up on a save with clay to spend (see test::ShopSavePlain), with the
// prize machine zoomed in on the world map and its wheel at rest. Ready() says whether it got there.
class ShopFromBoot {
public:
    explicit ShopFromBoot(float clay = 1000)
        : _map(std::make_unique<MapFromBoot>(1280, 720, [clay](engine::Engine&) {
              return static_cast<bool>(
                  engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(test::ShopSavePlain(clay))));
          })) {
        _ready = _map->Ready() && ZoomIn();
    }

    bool Ready() const { return _ready; }
    MapFromBoot& Map() { return *_map; }
    static QuibController& Machine() { return *QuibController::Instance(); }
    static HatBrim& Brim() { return *Machine().Brim(); }

private:
    bool ZoomIn() {
        QuibController* machine = QuibController::Instance();
        if (machine == nullptr || machine->Brim() == nullptr) {
            return false;
        }
        machine->ZoomIn();
        const bool interactive = _map->Harness().RunUntil(
            [machine] { return machine->CurrentState() == QuibController::State::Interactive; }, 200);
        // Let the wheel finish any snap, so it rests.
        _map->Harness().RunFrames(40);
        return interactive;
    }

    std::unique_ptr<MapFromBoot> _map;
    bool _ready = false;
};

} // namespace squelbo::bench
