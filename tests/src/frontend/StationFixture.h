/*
 * Builds a hill station in code for tests of the selector and its buttons. StartRecords adds the
 * moulds, hills and icons and then starts the game data; BuildStation makes the materials and
 * clips, then the controller and the station's objects, and initialises the selector last. The
 * clips must exist before the objects, because these load them by name. StationOptions takes parts
 * away for tests of incomplete content, and the same options should go to both calls. The members
 * keep pointers to the built parts, so that a test can read what the selector did to them.
 */
#pragma once

#include "src/data/RecordsFixture.h"
#include "support/SheetAnims.h"

#include "frontend/FrontendWorldController.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "input/SquelboInput.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/ScriptedInput.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {

// What a test may leave out of the station below.
struct StationOptions {
    // Picks which hill's records the selector shows: 1 is unlocked, 2 is locked. The names of the
    // station's objects begin with Hill1 either way.
    int HillID = 1;
    // Each entry becomes one upgrade level on both hills, so a shorter list means fewer levels.
    // The moulds Blob and Lump are added regardless.
    std::vector<std::string> Moulds = {"Blob", "Lump"};
    // A name left out here has no texture at its icon path, though its mould still exists.
    std::vector<std::string> Icons = {"Blob", "Lump"};
    // Slots from 0 to 5 for which no object is made at all.
    std::set<int> MissingFigures;
    // Slots whose object exists but has no MeshRenderer. Like a missing figure, such a slot stays
    // null in figures.
    std::set<int> FiguresWithoutRenderer;
};

// One hill station made in code over small records: hill 1 unlocked, hill 2 locked, each with
// two levels unlocking the creatures Blob and Lump (three colours each), icons for both, and
// the station's buttons, texts, hill model, boss, trophy, padlock and six figures.
class StationFixture : public RecordsFixture {
protected:
    using Options = StationOptions;

    static constexpr int FigureCount = 6;

    // The tile range is inclusive, hence tiles - 1: three tiles run from 0 to 2, and one tile is a
    // still picture.
    SpriteAnimationData Flip(std::string name, int tiles, SpriteAnimationType type = SpriteAnimationType::Once) const {
        SpriteAnimationData data = SheetAnim(std::move(name), sheet, 4, 4, 0, tiles - 1);
        data.Type = type;
        return data;
    }

    // All records and icons are added before Start, which comes last. Call this once per test and
    // before BuildStation.
    void StartRecords(const Options& options = Options()) {
        std::vector<MouldEntry> moulds;
        for (const char* name : {"Blob", "Lump"}) {
            moulds.push_back({name, ObstacleType::Creature, true, {10, 20, 30}, {}});
        }
        AddMoulds(moulds);
        for (const int id : {1, 2}) {
            AddHill(id, id == 1 ? Unlocked : Locked, [&options](HillDefinition& hill) {
                // Removes any levels the hill came with, so that it has exactly those the options
                // ask for.
                hill.UpgradeLevels.clear();
                for (const std::string& mould : options.Moulds) {
                    hill.UpgradeLevels.push_back({100, 0, mould});
                }
            });
        }
        for (const std::string& icon : options.Icons) {
            // Built from the selector's own constant, so the icons stay where the selector looks
            // even if that path changes. For Blob it is the constant followed by "/Blob".
            std::string path(FrontendWorldHillSelector::CharacterSlotIconResourcePath);
            path.append("/").append(icon);
            engine::ContentStore::Instance().AddItem(path, engine::Texture::Create(path, 4, 4));
        }
        Start();
    }

    // The station's objects, the controller it calls back and the selector over them.
    void BuildStation(const Options& options = Options()) {
        // The two boss materials share a shader and differ in _Grey, 0 for normal and 1 for
        // defeated, so a test can tell them apart by value as well as by pointer.
        normal = std::make_shared<engine::Material>("Boss/Normal", "Hsv/Fast");
        normal->SetFloat("_Grey", 0);
        defeated = std::make_shared<engine::Material>("Boss/Defeated", "Hsv/Fast");
        defeated->SetFloat("_Grey", 1);
        figureMaterial = std::make_shared<engine::Material>("Figures", "Hsv/FastCutout");
        // Every name that AddClips asks for in MakeStation must be in this list.
        for (const char* clip : {"Section1", "Section2", "Section3", "AddSection2", "AddSection3", "BossAppear",
                                 "BossHidden", "PadlockOpen", "Default"}) {
            clips.push_back(engine::test::AddClip(clip, 1));
        }
        harness.Build("WorldMap", [&](engine::Object& root) { controller = root.AddComponent<FrontendWorldController>().Get(); });
        harness.Build("Station", [&](engine::Object& root) { MakeStation(root, options); });
        // Comes last because the selector's fields are filled by MakeStation, and it needs the
        // controller built above.
        selector.Initialise(*controller);
    }

    // The world owns the new object, so the returned pointer must not be deleted.
    engine::Object* Child(engine::Object& parent, const std::string& name) {
        return engine::World::Current().CreateInert(name, &parent);
    }

    void AddClips(engine::Animation& animation, const std::vector<std::string>& names) {
        // Off, so that a clip found playing was started by the code under test and not by the
        // component itself.
        animation.PlayAutomatically = false;
        for (const std::string& name : names) {
            animation.Clips.push_back(engine::ContentStore::Instance().Load<engine::AnimationClip>(name));
        }
    }

    // Names the text after its parent, so Trophy gets a child called TrophyText.
    engine::TextMesh& TextBelow(engine::Object& parent) {
        return *Child(parent, parent.Name() + "Text")->AddComponent<engine::TextMesh>();
    }

    // The result is returned by value and not yet initialised. The copy kept in the selector still
    // points to the object made here.
    ObjectAsButtonButton Button(engine::Object& parent, const std::string& name) {
        engine::Object* object = Child(parent, name);
        object->AddComponent<engine::BoxCollider>();
        ObjectAsButtonButton button;
        button.ButtonObject = object;
        return button;
    }

    void MakeStation(engine::Object& root, const Options& options) {
        selector.HillID = options.HillID;
        // Fixed at 1 to match the Hill1 names below, even when HillID is 2.
        selector.HillHierarchyPrefix = 1;
        selector.LeftArrow = Button(root, "Hill1LeftArrow");
        selector.RightArrow = Button(root, "Hill1RightArrow");
        selector.PlayButton = Button(root, "Hill1PlayButton");

        engine::Object* best = Child(root, "BestBean");
        selector.BestBeanObject = best;
        selector.BestBeanText = &TextBelow(*best);
        selector.BestMonsterLoveText = &TextBelow(*Child(root, "BestMonsterLove"));
        engine::Object* powerPlays = Child(root, "PowerPlays");
        selector.PowerPlaysObject = powerPlays;
        selector.PowerPlaysText = &TextBelow(*powerPlays);

        hillModel = Child(root, "HillModel")->AddComponent<engine::Animation>().Get();
        // The AddSection clips are given to the boss as well, so a test must ask the right
        // animation which of them is playing.
        AddClips(*hillModel, {"Section1", "Section2", "Section3", "AddSection2", "AddSection3"});
        selector.UpgradeAnimation = hillModel;

        engine::Object* boss = Child(root, "Boss");
        bossRenderer = boss->AddComponent<engine::MeshRenderer>().Get();
        bossSprite = boss->AddComponent<AnimatedSprite>().Get();
        // Loops, unlike the padlock's flip-books, which play once.
        bossSprite->Anims = {Flip("Walk", 4, SpriteAnimationType::Loop)};
        bossAnimation = boss->AddComponent<engine::Animation>().Get();
        AddClips(*bossAnimation, {"BossAppear", "BossHidden", "AddSection2", "AddSection3"});
        selector.Boss = bossRenderer;
        selector.BossAnimation = bossAnimation;
        selector.BossAnimatedSprite = bossSprite;
        selector.BossMaterialNormal = normal;
        selector.BossMaterialDefeated = defeated;

        engine::Object* trophy = Child(root, "Trophy");
        selector.Trophy = trophy;
        selector.TrophyText = &TextBelow(*trophy);

        padlock = Child(root, "Padlock");
        padlockModel = padlock->AddComponent<engine::Animation>().Get();
        AddClips(*padlockModel, {"PadlockOpen", "Default"});
        padlockFace = padlock->AddComponent<AnimatedSprite>().Get();
        // PadlockOpen names both this flip-book of eight tiles and a clip on the model, so the two
        // have to be checked separately, with FlipBook and with Playing.
        padlockFace->Anims = {Flip("PadlockClosed", 1), Flip("PadlockOpen", 8)};
        selector.Padlock.ModelAnimation = padlockModel;
        selector.Padlock.SpriteAnimation = padlockFace;

        // The animator sits on the heart below the badge, not on the badge itself.
        engine::Object* heart = Child(*Child(root, "MonsterLoveBadge"), "Heart");
        heartAnimator = heart->AddComponent<engine::Animator>().Get();
        selector.MonsterLoveIconAnimator = heartAnimator;

        // Filled with nulls first, so that an index always equals its slot. With slot 2 missing,
        // figures[2] is null and figures[3] is still the figure of slot 3; tests that leave
        // figures out must check for null.
        figures.assign(FigureCount, nullptr);
        for (int slot = 0; slot < FigureCount; ++slot) {
            if (options.MissingFigures.contains(slot)) {
                continue;
            }
            engine::Object* figure = Child(root, "Hill1Slot" + std::to_string(slot));
            if (options.FiguresWithoutRenderer.contains(slot)) {
                continue;
            }
            figures[static_cast<std::size_t>(slot)] = figure->AddComponent<engine::MeshRenderer>().Get();
            // One material serves all the figures, so changing it through any of them would change
            // them all.
            figures[static_cast<std::size_t>(slot)]->SetSharedMaterial(figureMaterial);
        }
    }

    // The clip of that animation that plays now, "" when none does.
    static std::string Playing(engine::Animation& animation) {
        // If several clips play at once, the first in the order of the states is returned.
        for (const auto& state : animation.States()) {
            if (animation.IsPlaying(state->Name())) {
                return state->Name();
            }
        }
        return "";
    }

    // The empty string covers a sprite that has no current flip-book, so tests can compare names
    // without a null check.
    static std::string FlipBook(const AnimatedSprite& sprite) {
        return sprite.CurrentAnim() != nullptr ? sprite.CurrentAnim()->Name : "";
    }

    // Converted to int so that tests can compare it with plain literals without a signed and
    // unsigned mismatch.
    int PostsOf(std::string_view event) const { return static_cast<int>(audio->Posts(event).size()); }

    // Installed while the fixture is constructed, so sounds from starting and building are
    // recorded too. Clear it before counting those of a single step.
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    std::shared_ptr<engine::Texture> sheet = engine::Texture::Create("Sheet", 16, 16);
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    std::shared_ptr<engine::Material> normal;
    std::shared_ptr<engine::Material> defeated;
    std::shared_ptr<engine::Material> figureMaterial;

    // This pointer and the other raw ones below stay null until BuildStation has run, and do not
    // own what they point to.
    FrontendWorldController* controller = nullptr;
    // A plain member and not a component, so it is there from the start but usable only after
    // BuildStation has filled and initialised it.
    FrontendWorldHillSelector selector;
    engine::Animation* hillModel = nullptr;
    engine::MeshRenderer* bossRenderer = nullptr;
    AnimatedSprite* bossSprite = nullptr;
    engine::Animation* bossAnimation = nullptr;
    engine::Object* padlock = nullptr;
    engine::Animation* padlockModel = nullptr;
    AnimatedSprite* padlockFace = nullptr;
    engine::Animator* heartAnimator = nullptr;
    std::vector<engine::MeshRenderer*> figures;
};

} // namespace squelbo::test
