/*
 * Sets up monster tests on top of the ball fixture: an obstacle database, and models, visuals and
 * moulds registered as templates from code. The constructor prepares the shared templates,
 * MakeMould wraps visuals in a named mould, and MakeHill turns moulds into loaded pools from which
 * SpawnSeen takes instances. A test that wants its own slots calls SlotsAre before MakeHill, which
 * otherwise fills them from its templates. Effects end up in a static log that the constructor
 * empties for each test.
 */
#pragma once

#include "ball/PowerUpManager.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleParticles.h"
#include "monsters/ObstacleVisuals.h"
#include "ui/AnimatedSprite.h"
#include "src/ball/BallFixture.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace squelbo::test {

// Visuals whose flip-book has a "Bounce" one-shot.
class BouncingVisuals final : public ObstacleVisuals {
public:
    // Answers by name alone and does not look at the flip-book, so MakeVisuals must pair this
    // class with the book that has the "Bounce".
    bool HasAnimation(std::string_view name) const override { return name == "Bounce"; }
};

// Particles that log each effect by the monster's name, and may run something on a splat.
class RecordingParticles final : public ObstacleParticles {
public:
    void DoSplat(float /*normalisedSize*/) override {
        Heard().push_back("Splat " + GetObject().Name());
        // The splat is logged before the hook runs, so the hook finds its own entry in Heard(). An
        // unset hook is skipped, because calling an empty std::function throws.
        if (OnSplat()) {
            OnSplat()();
        }
    }
    void DoBling() override { Heard().push_back("Bling " + GetObject().Name()); }

    // Static, because a test has no hold on the particles of a pooled instance; all instances
    // write to this one list, in the order their effects happen.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    static std::function<void()>& OnSplat() {
        static std::function<void()> onSplat;
        return onSplat;
    }
};

// Being inline, this is one registration object for the whole program, however many test sources
// include the header.
inline const engine::TypeList monsterTestTypes("monster-tests", [](engine::Registry& registry) {
    registry.Component<BouncingVisuals>("BouncingVisuals").Base<ObstacleVisuals>();
    registry.Component<RecordingParticles>("RecordingParticles").Base<ObstacleParticles>();
});

// The ball fixture's hill 1, ball and Quest rules, with the shipped monster definitions and a
// hill whose monster templates are built in code: a quad model 1 m wide under "Character".
class MonsterFixture : public BallFixture {
protected:
    MonsterFixture() {
        // The log and the hook outlive a test. A hook left from an earlier one could hold
        // references to locals that are gone.
        RecordingParticles::Heard().clear();
        RecordingParticles::OnSplat() = nullptr;
        harness.Build("ObstacleDatabase", [](engine::Object& root) { root.AddComponent<ObstacleDatabase>(); });
        engine::ContentStore& store = engine::ContentStore::Instance();
        store.AddTemplate("MonsterTests/Model", [](engine::Object& root) {
            engine::Object* character = engine::World::Current().CreateInert("Character", &root);
            engine::Object* model = engine::World::Current().CreateInert("CharacterModel", character);
            model->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("quad"));
            model->AddComponent<engine::MeshRenderer>();
        });
        // The order of these loads matters: MakeVisuals copies the model and flip-book pointers as
        // they stand, so calling it any earlier would build visuals with null ones.
        model = store.Load<engine::Template>("MonsterTests/Model");
        flipBook = MakeFlipBook("MonsterTests/FlipBook", false);
        bouncingFlipBook = MakeFlipBook("MonsterTests/BouncingFlipBook", true);
        visuals = MakeVisuals<ObstacleVisuals>("MonsterTests/Visuals");
        GameModeController::Instance()->ResetForRun();
    }

    // Hill 1 with these slots only; without a call, MakeHill slots each template's mould by its
    // type.
    void SlotsAre(std::vector<CastId> creatures, std::vector<CastId> rascals = {}) {
        Hill().CreatureSlots = std::move(creatures);
        Hill().RascalSlots = std::move(rascals);
        // Traps and natives are emptied as well, so the hill has no slots but those passed in.
        Hill().TrapSlots.clear();
        Hill().NativeSlots.clear();
        // Tells MakeHill to leave the slots alone.
        _slotsChosen = true;
    }

    // A flip-book on creature A's sheet: "Default" loops tiles 1-8 at 10 fps; with a bounce, a
    // "Bounce" plays tiles 9-14 once at 12 fps.
    static std::shared_ptr<engine::Template> MakeFlipBook(const std::string& path, bool withBounce) {
        engine::ContentStore& store = engine::ContentStore::Instance();
        const auto sheet = store.Load<engine::Texture>("Obstacles/Sheets/CreatureA");
        store.AddTemplate(path, [sheet, withBounce](engine::Object& root) {
            AnimatedSprite& sprite = *root.AddComponent<AnimatedSprite>();
            sprite.ScaleInCode = true;
            const auto anim = [&sheet](std::string name, int first, int last, int fps, SpriteAnimationType type) {
                SpriteAnimationData data;
                data.Name = std::move(name);
                data.Textures = {sheet};
                // A 4 x 4 grid holds 16 tiles, so the ranges 1-8 and 9-14 used below both fit on
                // the one sheet.
                data.NumTilesX = 4;
                data.NumTilesY = 4;
                data.Fps = fps;
                data.StartTile = first;
                data.EndTile = last;
                data.Type = type;
                return data;
            };
            // Eight tiles at 10 fps make one loop last 0.8 s.
            sprite.Anims.push_back(anim("Default", 1, 8, 10, SpriteAnimationType::Loop));
            if (withBounce) {
                // Six tiles at 12 fps, so the bounce is over after half a second.
                sprite.Anims.push_back(anim("Bounce", 9, 14, 12, SpriteAnimationType::Once));
            }
        });
        return store.Load<engine::Template>(path);
    }

    // Registers a visuals template with a component of type V. The type also picks the flip-book,
    // so that what HasAnimation says and what the book holds agree; without a model, Model stays
    // null.
    template <class V>
    std::shared_ptr<engine::Template> MakeVisuals(const std::string& path, bool withModel = true) {
        std::shared_ptr<engine::Template> shown = withModel ? model : nullptr;
        std::shared_ptr<engine::Template> book = std::is_same_v<V, BouncingVisuals> ? bouncingFlipBook : flipBook;
        engine::ContentStore::Instance().AddTemplate(path, [shown, book](engine::Object& root) {
            V& made = *root.AddComponent<V>();
            made.Model = shown;
            made.AnimatedSpriteTemplate = book;
        });
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    }

    // A mould template named after a shipped definition (or not), with the given visuals.
    template <class P = ObstacleParticles>
    std::shared_ptr<engine::Template> MakeMould(const std::string& name, std::shared_ptr<engine::Template> look) {
        // The counter keeps the paths apart when one name is moulded twice with different looks:
        // the first PowerPlay of a test is registered under PowerPlay1, a second under PowerPlay2.
        // The root itself keeps the plain name, by which the definition is looked up.
        const std::string path = "MonsterTests/Moulds/" + name + std::to_string(++_made);
        engine::ContentStore::Instance().AddTemplate(path, [name, look](engine::Object& root) {
            root.SetName(name);
            root.AddComponent<ObstacleMould>()->VisualsTemplate = look;
            root.AddComponent<P>();
        });
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    }

    // With the fixture's plain visuals, whose flip-book has no "Bounce".
    std::shared_ptr<engine::Template> MakeMould(const std::string& name) { return MakeMould(name, visuals); }

    // The hill's pools under a child of the hill root, from these templates and pool sizes,
    // loaded through every step.
    HillObstacles& MakeHill(std::vector<std::shared_ptr<engine::Template>> templates,
                            std::vector<ObstaclePoolInfo> sizes = {}) {
        if (!_slotsChosen) {
            SlotTemplates(templates);
        }
        // The pools always include a PowerPlay. It is appended after the slotting and so takes no
        // slot, and a caller who passes one of that name does not get a second.
        if (std::none_of(templates.begin(), templates.end(), [](const auto& t) { return t->Root()->Name() == "PowerPlay"; })) {
            templates.push_back(MakeMould("PowerPlay"));
        }
        HillObstacles* made = nullptr;
        harness.Build("Hill", [&](engine::Object& root) {
            engine::Object* child = engine::World::Current().CreateInert("Obstacles", &root);
            made = child->AddComponent<HillObstacles>().Get();
            made->ObstacleTemplates = templates;
            made->ObstaclePoolInfos = sizes;
        });
        // Loading is split into steps, and one call need not finish it. The reset below comes only
        // once all steps are done.
        while (!made->Initialised()) {
            made->Initialise();
        }
        made->ResetForRun();
        return *made;
    }

    // The name must be one the database knows, as the result is dereferenced at once. The
    // reference is not const, so a test can adjust the definition through it.
    static ObstacleDefinition& Definition(std::string_view name) { return *ObstacleDatabase::Instance()->GetDefitnion(name); }

    // A pooled instance spawned at the position, seen (or not) by the cameras from now on.
    ObstacleMould& SpawnSeen(HillObstacles& hill, std::string_view name, engine::Vector3 position, bool seen = true) {
        ObstacleMould* mould = hill.GetObstacleFromPool(name);
        EXPECT_NE(mould, nullptr);
        mould->SetColour(0);
        mould->Spawn(position);
        SetSeen(*mould, seen);
        return *mould;
    }

    // Can be called again after the spawn, to move the same monster in or out of sight in the
    // middle of a test.
    static void SetSeen(ObstacleMould& mould, bool seen) {
        for (engine::Renderer* renderer : mould.GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->ForceVisible(seen);
        }
    }

    void PlaceBall(engine::Vector3 position) { BallTransform().SetPosition(position); }

    std::shared_ptr<engine::Template> model;
    std::shared_ptr<engine::Template> flipBook;
    std::shared_ptr<engine::Template> bouncingFlipBook;
    std::shared_ptr<engine::Template> visuals;

private:
    // Sorts the templates into the hill's slot lists by the type in their definitions. A name
    // without a definition counts as a creature, and a power-up gets no slot.
    void SlotTemplates(const std::vector<std::shared_ptr<engine::Template>>& templates) {
        SlotsAre({});
        // SlotsAre has just set this flag, but the test made no choice of its own. Left true, it
        // would keep a second MakeHill from slotting its own templates.
        _slotsChosen = false;
        for (const auto& pooled : templates) {
            const std::string& name = pooled->Root()->Name();
            const ObstacleDefinition* definition = ObstacleDatabase::Instance()->GetDefitnion(name);
            const ObstacleType type = definition != nullptr ? definition->Type : ObstacleType::Creature;
            if (type == ObstacleType::Rascal) {
                Hill().RascalSlots.push_back({name, 0});
            } else if (type == ObstacleType::Trap) {
                Hill().TrapSlots.push_back(name);
            } else if (type == ObstacleType::Native) {
                Hill().NativeSlots.push_back(name);
            } else if (type != ObstacleType::PowerUp) {
                Hill().CreatureSlots.push_back({name, 0});
            }
        }
    }

    int _made = 0;
    // True only after a test's own call to SlotsAre.
    bool _slotsChosen = false;
};

} // namespace squelbo::test
