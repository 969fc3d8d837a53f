/*
 * Builds a complete prize machine in code, so tests need no content from disk. Templates and a
 * texture go into the shared content store, and the object tree is made with plain quads,
 * colliders, text and cameras and then wired into the controller's public fields. Build stops
 * there, while Ready goes on to initialise and run the machine in that order. The options leave
 * out single parts so that tests can see how the machine copes without them. Names tie the pieces
 * together: flip-books, materials and tiles are found by the exact strings used here.
 */
#pragma once

#include "foundation/LocalisableText.h"
#include "quib/HatBrim.h"
#include "quib/QuibController.h"
#include "ui/AnimatedSprite.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {

// What a test may leave out of the machine below.
struct MachineOptions {
    // When off, no flip-books are added to the store and the machine has nothing to play.
    bool SpriteTemplates = true;
    bool ResultsCamera = true;
    // Separate from the camera, so a test can have a results camera with nowhere to send it.
    bool ResultsPoses = true;
    bool BrimObject = true;
};

// The prize machine built in code: the parts "Body", "Hat", "Mouth" and "Nose" with flip-books
// of 3 frames at 10 fps (0.3 s each, never looping), the lump with its 12 sizes, the nose and the
// shop sign, the board, the bubbles, the spat-out figures, the results camera with its four poses
// and a hat brim of 14 tiles.
class QuibMachine {
public:
    // Must agree with Flip and AddSpriteTemplates: 3 frames at 10 fps make 0.3 s. Changing either
    // of those means changing this too.
    static constexpr float AnimSeconds = 0.3f;

    // The flip-books each part takes part in; together every name the machine plays.
    static std::map<std::string, std::vector<std::string>> PartAnimations() {
        return {
            {"Body", {"HatOut", "HatIn", "VeryHappy", "Happy", "RecieveClay", "Idle1", "Idle2", "Idle3", "Idle4",
                      "OpenIdle1", "OpenIdle2", "Idle1Off", "Idle2Off", "Idle3Off", "Idle4Off"}},
            {"Hat", {"HatOut", "HatIn"}},
            {"Mouth", {"MouthOpen", "MouthClose", "OpenIdle1", "OpenIdle2", "RecieveClay"}},
            {"Nose", {"NoseSuccess", "NoseFail"}},
        };
    }

    static std::shared_ptr<engine::Texture> Sheet() {
        engine::ContentStore& store = engine::ContentStore::Instance();
        // The first load finds the sheet if an earlier call added it, so the parts share one
        // texture. After adding it, the second load returns the store's own entry.
        if (auto sheet = store.Load<engine::Texture>("Quib/Textures/TestSheet")) return sheet;
        store.AddItem("Quib/Textures/TestSheet", engine::Texture::Create("Quib/Textures/TestSheet", 16, 16));
        return store.Load<engine::Texture>("Quib/Textures/TestSheet");
    }

    // `frames` has to fit in the grid: the default 4 by 4 gives 16 tiles, and the 12 lump sizes
    // fill a grid of 4 by 3 exactly.
    static SpriteAnimationData Flip(std::string name, int frames, int tilesX = 4, int tilesY = 4) {
        SpriteAnimationData data;
        data.Name = std::move(name);
        data.Textures = {Sheet()};
        data.NumTilesX = tilesX;
        data.NumTilesY = tilesY;
        data.Fps = 10;
        data.StartTile = 0;
        // The last tile is included, so 3 frames run from tile 0 to tile 2.
        data.EndTile = frames - 1;
        // Playing once is what lets an animation finish. The machine waits for that end before it
        // starts what is queued or turns Interactive.
        data.Type = SpriteAnimationType::Once;
        return data;
    }

    static void AddSpriteTemplates() {
        engine::ContentStore& store = engine::ContentStore::Instance();
        for (const auto& entry : PartAnimations()) {
            // A copy, because the map being looped over is a temporary that is gone when the
            // function returns, while the template's builder below keeps the names and may run
            // later.
            const std::vector<std::string> names = entry.second;
            std::string path(QuibController::SpriteAnimResourcesPath);
            // Gives the part's name between the controller's folder and the suffix, as in
            // ".../BodySpriteAnim" for the body.
            path.append("/").append(entry.first).append("SpriteAnim");
            // Building a second machine in the same test comes through here again, and a path
            // already in the store is left alone.
            if (store.Contains(path)) continue;
            store.AddTemplate(path, [names](engine::Object& root) {
                                  AnimatedSprite& sprite = *root.AddComponent<AnimatedSprite>();
                                  for (const std::string& name : names) sprite.Anims.push_back(Flip(name, 3));
                              });
        }
    }

    static std::shared_ptr<engine::Template> LumpSizes() {
        engine::ContentStore& store = engine::ContentStore::Instance();
        if (!store.Contains("Quib/MouthClaySizes")) {
            store.AddTemplate("Quib/MouthClaySizes", [](engine::Object& root) {
                // One flip-book whose 12 frames are sizes and not moments: the lump picks a frame
                // by price and holds it.
                root.AddComponent<AnimatedSprite>()->Anims.push_back(Flip("Sizes", 12, 4, 3));
            });
        }
        return store.Load<engine::Template>("Quib/MouthClaySizes");
    }

    static engine::Object* Child(engine::Object& parent, const std::string& name) {
        return engine::World::Current().CreateInert(name, &parent);
    }

    // The material's name matters as much as the object's, since the controller picks the
    // materials to recolour by name. The default shader is the one that takes those colours.
    static engine::Object* Quad(engine::Object& parent, const std::string& name, const std::string& material,
                                const char* shader = "Hsv/FastCutout") {
        engine::Object* object = Child(parent, name);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(material, shader));
        return object;
    }

    static engine::Ref<engine::Camera> MakeCamera(engine::Object& parent, const std::string& name, engine::Vector3 position,
                                                  float size) {
        engine::Object* object = Child(parent, name);
        object->GetTransform().SetLocalPosition(position);
        // Every camera looks at the machine along -z, from its +z side.
        object->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
        engine::Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = size;
        // A mask with the single bit 14 set, so the camera draws objects on layer 14 and no
        // others.
        camera->CullingMask = 1u << 14;
        // Starts off. The pose cameras serve as a position and a size to move to, and the results
        // camera is switched on by the controller when it is needed.
        camera->SetEnabled(false);
        return camera;
    }

    static void MakeTiles(engine::Object& model) {
        // Slots count from 1 and are padded to two digits, giving Character_01 to Character_09 and
        // then Character_10 onwards. The frame around each tile adds "Frame" in front, as in
        // FrameCharacter_01.
        for (int slot = 1; slot <= HatBrim::NumItemSlots; ++slot) {
            const std::string name = std::string("Character_") + (slot < 10 ? "0" : "") + std::to_string(slot);
            engine::Object* frame = Child(model, "Frame" + name);
            frame->AddComponent<engine::MeshRenderer>();
            engine::Object* tile = Quad(*frame, name, "Quib/Materials/TileIcon");
            // The name and the cost are localised texts; the info number added after the loop is a
            // bare text mesh.
            for (const char* text : {"NameText", "CostText"}) {
                engine::Object* label = Child(*tile, text);
                label->AddComponent<engine::TextMesh>();
                label->AddComponent<LocalisableText>();
            }
            Child(*tile, "InfoNumberText")->AddComponent<engine::TextMesh>();
        }
    }

    // The machine, not yet initialised (its manager does that); `Ready` initialises and runs it.
    static QuibController& Build(engine::test::Harness& harness, const MachineOptions& options = MachineOptions()) {
        if (options.SpriteTemplates) AddSpriteTemplates();
        // Held here until the controller has taken it. The builder captures by reference, which
        // works because it has run by the time harness.Build returns: `built` is read straight
        // after.
        const std::shared_ptr<engine::Template> sizes = LumpSizes();
        QuibController* built = nullptr;
        harness.Build("Quib", [&](engine::Object& root) {
            Quad(root, "Body", "Quib/Materials/QuibBody");
            Quad(root, "Hat", "Quib/Materials/QuibFeatureHat");
            // Neither the name nor the shader fits the recoloured materials, so the mouth keeps
            // its own colour whatever the hill.
            Quad(root, "Mouth", "Quib/Materials/QuibMouth", "Unlit/Transparent Cutout");
            Quad(root, "Nose", "Quib/Materials/QuibFeatureNose");
            // The nose in front, the sign below, the brim above: a ray along -z meets one each.
            engine::Object* nose = Quad(root, "NoseButton", "Quib/Materials/NoseButton");
            nose->GetTransform().SetLocalPosition({0, 0, 0.5f});
            nose->AddComponent<engine::BoxCollider>();
            engine::Object* sign = Quad(root, "ShopSign", "Quib/Materials/ShopSign");
            sign->GetTransform().SetLocalPosition({0, -1.5f, 0});
            sign->AddComponent<engine::BoxCollider>();
            engine::Object* lump = Quad(root, "MouthClay", "Quib/Materials/MouthClay");
            engine::Object* highlight = Quad(root, "Highlight", "Quib/Materials/Highlight");
            engine::Object* board = Quad(root, "BlackBoard", "Quib/Materials/BlackBoard");
            engine::Object* infoText = Child(*board, "InfoText");
            infoText->AddComponent<engine::TextMesh>();
            engine::Ref<LocalisableText> info = infoText->AddComponent<LocalisableText>();
            engine::Object* arrow = Quad(root, "Arrow", "Quib/Materials/Arrow");
            // The order of the names fixes the indices used in the wiring below: 0 creature, 1
            // unlock, 2 upgrade, 3 power play.
            engine::Object* figures[4];
            const char* figureNames[] = {"NewCreature", "NewUnlock", "NewUpgrade", "NewPowerPlay"};
            for (int i = 0; i < 4; ++i) figures[i] = Quad(root, figureNames[i], std::string("Quib/Materials/") + figureNames[i]);
            engine::Object* bubbles[2];
            engine::Ref<engine::TextMesh> numbers[2];
            const char* bubbleNames[] = {"BubbleFrontend", "BubbleInGame"};
            for (int i = 0; i < 2; ++i) {
                bubbles[i] = Quad(root, bubbleNames[i], "Quib/Materials/SpeechBubble");
                numbers[i] = Child(*bubbles[i], "Number")->AddComponent<engine::TextMesh>();
            }
            engine::Object* particles = Child(root, "ClayStream");
            engine::Ref<engine::ParticleEffect> stream = particles->AddComponent<engine::ParticleEffect>();

            // Stays null when the brim is left out, and the controller then gets an empty
            // reference, as if the field had not been set.
            engine::Object* brimObject = nullptr;
            if (options.BrimObject) {
                brimObject = Child(root, "HatBrim");
                brimObject->GetTransform().SetLocalPosition({0, 1.5f, 0});
                brimObject->AddComponent<engine::BoxCollider>();
                MakeTiles(*Child(*brimObject, "HatBrimModel"));
            }

            // Added after the parts exist. The fields are filled before Build returns, and so
            // before Initialise, which must find them set.
            QuibController& machine = *root.AddComponent<QuibController>();
            machine.MaterialNamesForHSVShift = {"QuibBody"};
            // A shared beginning, not a full name: it covers the hat's and the nose's materials,
            // QuibFeatureHat and QuibFeatureNose.
            machine.FeatureMaterialNamesForHSVShift = {"QuibFeature"};
            machine.MouthClay.MainObject = engine::Ref<engine::Object>(lump);
            machine.MouthClay.ClaySizeAnimTemplate = sizes;
            machine.HatBrimObject = engine::Ref<engine::Object>(brimObject);
            machine.HighlightObject = engine::Ref<engine::Object>(highlight);
            machine.NoseButton.ButtonObject = engine::Ref<engine::Object>(nose);
            machine.ShopButton.ButtonObject = engine::Ref<engine::Object>(sign);
            machine.InfoBoard.Text = info;
            machine.BlackBoard = engine::Ref<engine::Object>(board);
            machine.MakeArrowObject = engine::Ref<engine::Object>(arrow);
            machine.NewCreatureObject = engine::Ref<engine::Object>(figures[0]);
            machine.NewUnlockObject = engine::Ref<engine::Object>(figures[1]);
            machine.NewUpgrade = engine::Ref<engine::Object>(figures[2]);
            machine.NewPowerPlay = engine::Ref<engine::Object>(figures[3]);
            machine.NumberSpeechBubbleFrontend = engine::Ref<engine::Object>(bubbles[0]);
            machine.NumberSpeechBubbleFrontendNumber = numbers[0];
            machine.NumberSpeechBubbleInGame = engine::Ref<engine::Object>(bubbles[1]);
            machine.NumberSpeechBubbleInGameNumber = numbers[1];
            machine.CollectingClayParticles = {stream};
            if (options.ResultsCamera) machine.ResultsCamera = MakeCamera(root, "ResultsCamera", {0, 0, 10}, 3);
            if (options.ResultsPoses) {
                // The four poses stand in different places, so a test can tell from the position
                // alone which one the camera reached. Size would not do: the assessment and ready
                // poses both use 2.5.
                machine.ResultsCameraStartPosition = MakeCamera(root, "ResultsStart", {8, 0, 10}, 3);
                machine.ResultsCameraAssessmentPosition = MakeCamera(root, "ResultsAssessment", {4, 1, 10}, 2.5f);
                machine.ResultsCameraReadyPosition = MakeCamera(root, "ResultsReady", {2, 0, 10}, 2.5f);
                machine.ResultsCameraShopPosition = MakeCamera(root, "ResultsShop", {0, 0.5f, 10}, 2);
            }
            built = &machine;
        });
        return *built;
    }

    // The world map's camera, looking at the machine as the Quib preset does.
    static engine::Camera& MapCamera(engine::test::Harness& harness) {
        engine::Camera* made = nullptr;
        harness.Build("MapCamera", [&made](engine::Object& root) {
            root.GetTransform().SetPosition({0, 0, 10});
            root.GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
            engine::Camera& camera = *root.AddComponent<engine::Camera>();
            camera.Orthographic = true;
            camera.OrthographicSize = 3;
            // Made the main camera, so that clicks on the map can be aimed through it. Tests that
            // do not click can leave it unbuilt.
            camera.SetMain(true);
            made = &camera;
        });
        return *made;
    }

    // As the machine's manager does it: initialised, then run.
    static QuibController& Ready(engine::test::Harness& harness, const MachineOptions& options = MachineOptions()) {
        // Initialise comes after Build has filled every field, and Run after Initialise. A test
        // that wants the machine before either step calls Build itself.
        QuibController& machine = Build(harness, options);
        machine.Initialise();
        machine.Run();
        return machine;
    }
};

} // namespace squelbo::test
