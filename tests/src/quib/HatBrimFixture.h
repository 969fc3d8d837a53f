#pragma once

#include "src/data/RecordsFixture.h"

#include "content/ColourDatabase.h"
#include "foundation/Localization.h"
#include "input/SquelboInput.h"
#include "quib/HatBrim.h"
#include "quib/HatBrimItem.h"
#include "quib/HatBrimItemObject.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/ScriptedInput.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {

// The texts the shop shows, each naming its key and its arguments so a test sees both.
inline constexpr const char* ShopTexts =
    "Key,English\n"
    "USE_SYSTEM_FONT,{font}\n"
    "MONSTER_Small,Small one\n"
    "MONSTER_Big,Big one\n"
    "Quib_UnlockHill,Unlock\n"
    "Quib_ExpandHill,Expand\n"
    "POWERUP_Title,Power plays\n"
    "Quib_Purchased,Owned\n"
    "Quib_NotEnoughClay,NotEnoughClay\n"
    "Quib_Blackboard_PowerPlays,PowerPlays {0} {1}\n"
    "Quib_Blackboard_PowerPlay,PowerPlay {0}\n"
    "Quib_Blackboard_MaxUpgrade,MaxUpgrade {0}\n"
    "Quib_Blackboard_ExpandHill,ExpandHill {0} {1} {2}\n"
    "Quib_Blackboard_UnlockHill,UnlockHill {0}\n"
    "Quib_Blackboard_UnlockMonster,UnlockMonster {0}\n"
    "Quib_Blackboard_MonsterOwnedNew,MonsterOwnedNew {0}\n"
    "Quib_Blackboard_Mould,Mould {0} {1}\n"
    "HILL_Title_1,Meadow\n"
    "HILL_Title_2,Brae\n";

// The items the wheel makes, one at a time.
inline HatBrimItem CastItem(const std::string& mould, int colour) {
    HatBrimItem item(HatBrimItem::ItemType::Cast);
    item.AddCastData(*SaveData::Instance()->Casts.GetCast({mould, colour}),
                     engine::ContentStore::Instance().LoadAll<engine::Texture>(HatBrimItem::MonsterIconResourcePath));
    return item;
}
inline HatBrimItem HillItem(int level) {
    HatBrimItem item(HatBrimItem::ItemType::Hill);
    item.AddHillData(level);
    return item;
}
inline HatBrimItem PackItem(int pack) {
    HatBrimItem item(HatBrimItem::ItemType::PowerPlay);
    item.AddPowerPlayData(pack, HatBrimItem::LoadPowerPlayIcon());
    return item;
}

// What a test may change in the shop's content below.
struct ShopOptions {
    // Levels of every hill: level 0 costs 0 and unlocks nothing, each next one 20 clay more
    // (halved to 10, 20, ...); level 1 unlocks Small and level 2 Big when there are that many.
    int Levels = 3;
    // Packs of every hill, pack p holding 1 + 2p plays for 10 (p + 1) clay (halved).
    int Packs = 1;
    bool Casts = true;
    bool Icons = true;
    bool FrameMaterials = true;
    bool ShadowMaterial = true;
    bool SpinObject = true;
    std::set<int> MissingTiles;
    bool SystemFont = false;
};

// The shop's records made small (hills 1 and 2 with the moulds Small, in colours costing 5 and
// 15, and Big costing 10), its icons and tile frames in memory, and a hat brim built in code:
// "HatBrimModel" with 14 tiles, each under a frame with a renderer and holding its three texts.
class HatBrimFixture : public RecordsFixture {
protected:
    using Options = ShopOptions;
    using ItemType = HatBrimItem::ItemType;

    static constexpr float FrameTime = 0.05f;

    void StartShop(const Options& options = Options()) {
        UseTexts(options.SystemFont);
        if (options.Casts) AddMoulds(StandardMoulds());
        for (const int id : {1, 2}) {
            AddHill(id, id == 1 ? Unlocked : Locked, [options, id](HillDefinition& hill) {
                hill.UpgradeLevels.clear();
                const char* unlocks[] = {"", "Small", "Big"};
                for (int level = 0; level < options.Levels; ++level) {
                    hill.UpgradeLevels.push_back({100, 20.0f * static_cast<float>(level), level < 3 ? unlocks[level] : ""});
                }
                hill.PowerPlayPacks.clear();
                for (int pack = 0; pack < options.Packs; ++pack) {
                    hill.PowerPlayPacks.push_back({10.0f * static_cast<float>(pack + 1), 1 + 2 * pack});
                }
                // Hill 2 leaves Small's second colour out.
                hill.CreatureSlots = id == 1 ? std::vector<CastId>{{"Small", 0}, {"Small", 1}, {"Big", 0}}
                                             : std::vector<CastId>{{"Small", 0}, {"Big", 0}};
                if (!options.Casts) hill.CreatureSlots.clear();
            });
        }
        AddShopContent(options);
        harness.Build("Input", [](engine::Object& root) { root.AddComponent<SquelboInput>(); });
        harness.Build("Colours", [](engine::Object& root) {
            auto colours = root.AddComponent<ColourDatabase>();
            colours->LockedIconColour = {0, 0.5f, 0.25f};
            colours->CollectableColours = {HSVColour::NoShift()};
        });
        Start();
    }

    static void UseTexts(bool systemFont) {
        std::string table = ShopTexts;
        table.replace(table.find("{font}"), 6, systemFont ? "YES" : "NO");
        Localization::SetLoadFunction([table](const std::string& name) -> std::optional<std::string> {
            return name == Localization::TableName ? std::optional<std::string>(table) : std::nullopt;
        });
        Localization::Init();
    }

    static void AddShopContent(const Options& options) {
        engine::ContentStore& store = engine::ContentStore::Instance();
        if (options.Icons) {
            for (const char* mould : {"Small", "Big"}) {
                const std::string path = std::string(HatBrimItem::MonsterIconResourcePath) + "/" + mould;
                store.AddItem(path, engine::Texture::Create(path, 4, 4));
            }
            for (int level = 0; level < options.Levels; ++level) {
                const std::string path = "DurIzevid/HillIcons/HillUpgrade" + std::to_string(level);
                store.AddItem(path, engine::Texture::Create(path, 4, 4));
            }
            store.AddItem("DurIzevid/PowerPlayIcons/PowerPlayQuib",
                          engine::Texture::Create("DurIzevid/PowerPlayIcons/PowerPlayQuib", 4, 4));
        }
        if (options.FrameMaterials) {
            for (int frame = 0; frame < 3; ++frame) {
                const std::string path = std::string(HatBrimItemObject::PurchaseResourceAddress) + std::to_string(frame);
                store.AddItem(path, std::make_shared<engine::Material>(path));
            }
        }
        if (options.ShadowMaterial) {
            store.AddItem(std::string(HatBrim::ShadowMaterialResourcePath),
                          std::make_shared<engine::Material>(std::string(HatBrim::ShadowMaterialResourcePath)));
        }
    }

    engine::Object* Child(engine::Object& parent, const std::string& name) {
        return engine::World::Current().CreateInert(name, &parent);
    }

    // A tile as the scene holds it: its frame (the parent with a renderer), the icon quad and
    // the three texts.
    engine::Object& MakeTile(engine::Object& parent, const std::string& name, bool localisableCost = true) {
        engine::Object* frame = Child(parent, "Frame" + name);
        frame->AddComponent<engine::MeshRenderer>();
        engine::Object* tile = Child(*frame, name);
        tile->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<engine::Material>("Quib/Materials/QuibTileIcon", "Hsv/FastCutout"));
        for (const std::string text : {"NameText", "CostText"}) {
            engine::Object* label = Child(*tile, text);
            label->AddComponent<engine::TextMesh>();
            if (text == "NameText" || localisableCost) label->AddComponent<LocalisableText>();
        }
        Child(*tile, "InfoNumberText")->AddComponent<engine::TextMesh>();
        return *tile;
    }

    // The brim; its wheel starts on the next frame.
    HatBrim& BuildBrim(const Options& options = Options()) {
        harness.Build("HatBrim", [&](engine::Object& root) {
            engine::Object* model = Child(root, options.SpinObject ? "HatBrimModel" : "Model");
            for (int slot = 0; slot < HatBrim::NumItemSlots; ++slot) {
                if (options.MissingTiles.contains(slot)) continue;
                MakeTile(*model, std::string("Character_") + (slot < 9 ? "0" : "") + std::to_string(slot + 1));
            }
            brim = root.AddComponent<HatBrim>().Get();
        });
        return *brim;
    }

    // The shop as the machine shows it: started, then the hat shown with the front tile in front.
    HatBrim& ShowBrim(const Options& options = Options()) {
        StartShop(options);
        BuildBrim(options);
        Step();
        brim->DisplayHat(true);
        Step();
        return *brim;
    }

    void Step(float seconds = FrameTime) {
        harness.SetNextDelta(seconds);
        harness.RunFrames(1);
    }

    // The front item's display index and the item there, checked against the window's rule:
    // the seven slots from the front show consecutive items, the seven behind it those before.
    void ExpectWindow(int frontIndex) const {
        const int count = static_cast<int>(brim->DisplayItems().size());
        const int front = brim->HighlightSlot();
        for (int step = -HatBrim::HalfNumSlots; step < HatBrim::HalfNumSlots; ++step) {
            const int slot = ((front + step) % 14 + 14) % 14;
            EXPECT_EQ(brim->ItemIndexAtSlot(slot), ((frontIndex + step) % count + count) % count)
                << "slot " << slot << " (" << step << " from the front)";
        }
        EXPECT_EQ(brim->FarthestForwardSlot(), (front + 6) % 14);
        EXPECT_EQ(brim->FarthestBackSlot(), (front + 7) % 14);
    }

    // A point on the brim `degrees` round from its front (positive to the right), 1 m out.
    engine::Vector3 BrimPoint(float degrees) const {
        const engine::Vector3 centre = brim->GetTransform().Position();
        return centre + engine::Vector3(engine::SinDeg(degrees), 0, engine::CosDeg(degrees));
    }

    static float ScreenWidth() { return static_cast<float>(engine::Screen::Width()); }

    // One frame of the machine's input step with the cursor at x: the input polls during the
    // frame and the wheel hears the machine after it.
    void InputFrame(float x, bool overBrim, engine::Vector3 hit) {
        script->MouseMove(x, 100);
        Step();
        brim->UpdateSpinInput(overBrim, hit);
    }

    void Press(float x, engine::Vector3 hit) {
        script->MouseMove(x, 100);
        script->Press();
        Step();
        brim->UpdateSpinInput(true, hit);
    }

    void Release(float x, engine::Vector3 hit) {
        script->MouseMove(x, 100);
        script->Release();
        Step();
        brim->UpdateSpinInput(true, hit);
    }

    // A tap on the brim `degrees` from its front, on the right or the left half of the screen.
    void Tap(float degrees, bool rightHalf) {
        const float x = rightHalf ? ScreenWidth() * 0.75f : ScreenWidth() * 0.25f;
        Press(x, BrimPoint(degrees));
        Release(x, BrimPoint(degrees));
    }

    // Taps the tile in that slot to the front and lets the snap finish.
    void TapToSlot(int slot) {
        const float turn = brim->WheelAngle() - brim->SlotRotations[static_cast<std::size_t>(slot)];
        const float shorter = engine::Repeat(turn + 180.0f, 360.0f) - 180.0f;
        Tap(engine::Abs(shorter), shorter > 0);
        for (int frame = 0; frame < 25; ++frame) Step();
    }

    static HillDefinition& Definition(int id) { return *HillDatabase::Instance()->GetDefinitionFromID(id); }

    int PostsOf(std::string_view event) const { return static_cast<int>(audio->Posts(event).size()); }

    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    std::shared_ptr<engine::test::ScriptedInput> script = engine::test::ScriptedInput::Attach(harness.GetEngine());
    HatBrim* brim = nullptr;
};

} // namespace squelbo::test
