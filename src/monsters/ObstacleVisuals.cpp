/*
 * Builds a pooled monster's look from its model template and flip-books, then keeps its materials,
 * camera-facing parts and overhead markers up to date while it is in use. Initialise does the
 * cloning, loading and material copying once; each use then goes through Activate and Deactivate,
 * and spawning reuses what is there. OnFrame ends finished one-shots, writes the flip-book's
 * current tile into the materials and turns the billboard, while OnLateFrame places the
 * exclamation mark before the pointer and heart that depend on it. Materials, marker templates and
 * the exclamation animation are loaded into one shared store, and monsters take copies or
 * references from it.
 */
#include "monsters/ObstacleVisuals.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/ObstacleDefinition.h"
#include "foundation/LegacyEngine.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleMovement.h"
#include "run/CurrentGameMode.h"
#include "run/GameModeStateMonsterLove.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace squelbo {
namespace {

// The mark is held this far below the top of the screen, measured along z: with ScreenTop at 10
// the limit is 7.75, and a monster at z 9 has its mark drawn at 7.75.
constexpr float MarginBelowScreenTop = 2.25f;
// A world height rather than an offset from the monster: PlaceExclamationMark writes it straight
// into position.y.
constexpr float ExclamationHeight = 1.0f;
// Where the pointer and heart go on a monster that has no exclamation mark.
constexpr float MarkerHeightWithoutMark = 1.2f;
// A lower limit on width only, so a narrow monster can still be hit: a mesh 0.6 wide is touched as
// if it were 1 wide, while its height and depth stay as measured.
constexpr float MinTouchWidth = 1.0f;

// A shared material, loaded by the first monster and kept for all; a path that gives none is
// reported once.
struct SharedMaterial {
    std::string_view Path;
    std::shared_ptr<engine::Material> Material;
    // Limits the error to one report, not the load to one attempt: LoadSharedContent asks for a
    // missing material again for each monster set up.
    bool Tried = false;
};

// These values index the array from MakeSharedMaterials, so both lists must keep the same order.
// SharedCount stays last, because it sizes the array.
enum SharedIndex {
    MainHSV,
    MainHSVSolid,
    Main,
    MainSolid,
    MainVertCol,
    MainHSVVertCol,
    AltHSV,
    Shadow,
    ShadowSolid,
    NotSquashable,
    NotSquashableShadow,
    SharedCount,
};

// Entries are matched to SharedIndex by position alone. Swapping two rows here would compile and
// silently give meshes each other's material.
std::array<SharedMaterial, SharedCount> MakeSharedMaterials() {
    return {{{ObstacleVisuals::MainMaterialHSVPath, nullptr, false},
             {ObstacleVisuals::MainMaterialHSVSolidPath, nullptr, false},
             {ObstacleVisuals::MainMaterialPath, nullptr, false},
             {ObstacleVisuals::MainMaterialSolidPath, nullptr, false},
             {ObstacleVisuals::MainMaterialVertColPath, nullptr, false},
             {ObstacleVisuals::MainMaterialHSVVertColPath, nullptr, false},
             {ObstacleVisuals::AltMaterialHSVPath, nullptr, false},
             {ObstacleVisuals::ShadowMaterialPath, nullptr, false},
             {ObstacleVisuals::ShadowMaterialSolidPath, nullptr, false},
             {ObstacleVisuals::NotSquashableMaterialPath, nullptr, false},
             {ObstacleVisuals::NotSquashableShadowMaterialPath, nullptr, false}}};
}

// A marker's template, loaded once; missing, it is reported once and the marker is skipped.
struct SharedTemplate {
    std::string_view Path;
    std::shared_ptr<engine::Template> Template;
    // Set before the load, so a template that fails is not asked for again until the shared
    // content is reset.
    bool Tried = false;
};

struct SharedContent {
    std::array<SharedMaterial, SharedCount> Materials = MakeSharedMaterials();
    SharedTemplate SplatPointer{ObstacleVisuals::SplatPointerResourcePath, nullptr, false};
    SharedTemplate Heart{ObstacleVisuals::HeartTemplateResourcePath, nullptr, false};
    // Stays empty when the content is missing or has no animations. AddExclamationFlipBook takes
    // that as the sign to do without the mark.
    std::optional<SpriteAnimationData> Exclamation;
    bool ExclamationTried = false;
};

// Built on the first call, so the static reset registration below and any early user do not depend
// on the order in which statics are initialised.
SharedContent& Shared() {
    static SharedContent shared;
    return shared;
}

// Content belongs to one engine's store, so a test's next engine loads its own.
const engine::StaticResetFunction resetShared([] { Shared() = SharedContent{}; });

std::string PathNotFound(std::string_view path) { return engine::Format("Path not found :{0}", path); }

void LoadOnce(SharedTemplate& shared) {
    if (shared.Tried) {
        return;
    }
    shared.Tried = true;
    shared.Template = engine::ContentStore::Instance().Load<engine::Template>(shared.Path);
    // A template without a root has nothing to clone, so it counts as missing. Clearing the
    // pointer lets callers test Template alone before they dereference Root().
    if (!shared.Template || shared.Template->Root() == nullptr) {
        shared.Template = nullptr;
        engine::LogError(PathNotFound(shared.Path));
    }
}

// The first animation of the flip-book on the exclamation content.
void LoadExclamation(SharedContent& shared) {
    if (shared.ExclamationTried) {
        return;
    }
    shared.ExclamationTried = true;
    const auto content = engine::ContentStore::Instance().Load<engine::Template>(
        ObstacleVisuals::ExclamationAnimationDataResourcePath);
    const AnimatedSprite* sprite =
        content && content->Root() ? content->Root()->GetComponentInChildren<AnimatedSprite>(true) : nullptr;
    if (sprite == nullptr || sprite->Anims.empty()) {
        engine::LogError(PathNotFound(ObstacleVisuals::ExclamationAnimationDataResourcePath));
        return;
    }
    // Only the first texture and the tile layout, speed and range are copied; the copy's other
    // fields keep their defaults. The result is independent of the loaded content, and each mark
    // later gets its own copy of it.
    const SpriteAnimationData& first = sprite->Anims.front();
    SpriteAnimationData copy;
    copy.Name = first.Name;
    if (!first.Textures.empty()) {
        copy.Textures.push_back(first.Textures.front());
    }
    copy.NumTilesX = first.NumTilesX;
    copy.NumTilesY = first.NumTilesY;
    copy.Fps = first.Fps;
    copy.StartTile = first.StartTile;
    copy.EndTile = first.EndTile;
    shared.Exclamation = std::move(copy);
}

bool IsMonsterLove() { return CurrentGameMode::Type() == GameModeType::MonsterLove; }

} // namespace

// Logs under this object's name and switches the component off. It does not unwind anything, so a
// caller that cannot go on must return by itself.
void ObstacleVisuals::SetupError(const std::string& message) {
    engine::Logger::Instance().Write(engine::LogLevel::Error, message, GetObject().Name());
    SetEnabled(false);
}

// Must run before the other calls, since they rely on the references collected here. Only a
// missing model returns false; a missing material or flip-book is reported and switches the
// component off, but the rest is still built and the result is true.
bool ObstacleVisuals::Initialise(ObstacleMould& mould) {
    _obstacleMould = &mould;
    _obstacleDefinition = mould.Definition;
    // All shared content is loaded before the model is walked: AssignMaterial copies from the
    // shared materials, and the exclamation mark needs its animation by then.
    LoadSharedContent();
    LoadOnce(Shared().SplatPointer);
    LoadOnce(Shared().Heart);
    LoadExclamation(Shared());
    if (!Model || Model->Root() == nullptr) {
        SetupError(engine::Format("Model is missing from ObstacleVisuals {0}", GetObject().Name()));
        return false;
    }
    engine::Object* model = engine::World::Current().Clone(*Model->Root(), &GetObject()).Get();
    model->SetName("Model");
    model->GetTransform().SetLocalScale(GetTransform().LocalScale());
    _modelObject = model;
    // The next steps depend on this order. AssignMaterials creates the extra mesh's material that
    // CloneFlipBooks hands to the extra flip-book, and PrepareMaterials needs both the materials
    // and a flip-book with a current frame.
    AssignMaterials(*model);
    _transformToBillBoard = model->FindDescendant(BillboardedNode);
    CloneFlipBooks();
    PrepareMaterials();
    // Gathered before the pointer and heart are cloned, so IsVisible does not count those markers
    // as part of the monster.
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        _childRenderers.emplace_back(renderer);
    }
    engine::Object& monster = mould.GetObject();
    // A monster without a definition is treated as a creature and so gets a splat pointer;
    // power-ups get none.
    const ObstacleType type = _obstacleDefinition != nullptr ? _obstacleDefinition->Type : ObstacleType::Creature;
    if (type != ObstacleType::PowerUp && Shared().SplatPointer.Template) {
        engine::Object* pointer = engine::World::Current().Clone(*Shared().SplatPointer.Template->Root(), &monster).Get();
        // Markers start hidden; ShowMarker is what switches them on, once the conditions for them
        // hold.
        LegacyEngine::SetActiveRecursively(*pointer, false);
        _splatPointerObject = pointer;
    }
    if (_obstacleDefinition != nullptr && GameModeStateMonsterLove::IsMatchable(*_obstacleDefinition) &&
        Shared().Heart.Template) {
        engine::Object* heart = engine::World::Current().Clone(*Shared().Heart.Template->Root(), &monster).Get();
        if (engine::Renderer* renderer = heart->GetComponentInChildren<engine::Renderer>(true)) {
            // The heart joins the coloured materials, so SetColour tints it together with the
            // body. PrepareMaterials has already run by now, which is why the neutral shift is
            // written here separately.
            std::shared_ptr<engine::Material> own = renderer->Material();
            HSVColour::NoShift().UseOnHSVFastMaterial(*own);
            _materialsToColour.push_back(std::move(own));
        }
        LegacyEngine::SetActiveRecursively(*heart, false);
        _heartObject = heart;
    }
    return true;
}

// Runs for each monster, but materials already held are skipped. If one is still missing, the
// first monster logs it and later ones are only switched off, so a pool of 20 gives one error line
// rather than 20.
void ObstacleVisuals::LoadSharedContent() {
    for (SharedMaterial& shared : Shared().Materials) {
        if (shared.Material) {
            continue;
        }
        const bool firstTry = !shared.Tried;
        shared.Tried = true;
        shared.Material = engine::ContentStore::Instance().Load<engine::Material>(shared.Path);
        if (shared.Material) {
            continue;
        }
        if (firstTry) {
            SetupError(PathNotFound(shared.Path));
        } else {
            SetEnabled(false);
        }
    }
}

void ObstacleVisuals::AssignMaterials(engine::Object& model) {
    // The model's hierarchy order, so the first main mesh found is the one the visuals follow.
    for (engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>(true)) {
        AssignMaterial(*renderer);
    }
}

// Chooses what to do by the object's name; a mesh with another name keeps its material and is not
// tracked. Lists filled here decide later behaviour: _materialsToColour is tinted by SetColour,
// and _animated follows the main flip-book.
void ObstacleVisuals::AssignMaterial(engine::Renderer& renderer) {
    const std::string& name = renderer.GetObject().Name();
    const ObstacleDefinition* definition = _obstacleDefinition;
    const bool colourable = definition != nullptr && definition->UsesHSVShader();
    const bool vertexColoured = definition != nullptr && definition->IsVertColoured;
    const bool cutOut = definition != nullptr && definition->IsPolyCutOut;
    auto& materials = Shared().Materials;
    // Every material the visuals write is the renderer's own copy, made here at pool time.
    const auto own = [&renderer](const std::shared_ptr<engine::Material>& shared) {
        if (shared) {
            renderer.SetSharedMaterial(shared);
        }
        return renderer.Material();
    };
    if (name == MainMeshName) {
        // Vertex colouring wins over cut-out. A definition with HSV, vertex colours and cut-out
        // gets MainHSVVertCol; HSV with cut-out alone gets MainHSVSolid; cut-out without HSV gets
        // MainSolid; with none of the three it is Main.
        const SharedIndex index = colourable ? (vertexColoured ? MainHSVVertCol : cutOut ? MainHSVSolid : MainHSV)
                                             : (vertexColoured ? MainVertCol : cutOut ? MainSolid : Main);
        std::shared_ptr<engine::Material> material = own(materials[index].Material);
        if (colourable) {
            _materialsToColour.push_back(material);
        }
        _animated.push_back(Animated{std::move(material)});
        // Further main meshes are still coloured and animated, but touch, visibility swapping and
        // CharacterTransform follow just this first one.
        if (!_mainRenderer) {
            _mainRenderer = &renderer;
        }
    } else if (name == AltMeshName) {
        if (colourable) {
            std::shared_ptr<engine::Material> material = own(materials[AltHSV].Material);
            _materialsToColour.push_back(material);
            _animated.push_back(Animated{std::move(material)});
        } else {
            // This case is logged without switching the component off: the mesh keeps a copy of
            // its present material and is animated like the others, but takes no tint.
            engine::Logger::Instance().Write(
                engine::LogLevel::Error,
                std::string(AltMeshName) +
                    " mesh for non HSV colooured obstacle is not supported.A non hsv - render below tumbix materila would be needed",
                GetObject().Name());
            _animated.push_back(Animated{renderer.Material()});
        }
        _characterTransformAlt = &renderer.GetObject();
    } else if (name == ExtraMeshName) {
        const std::string path = std::string(BaseMaterialPath) + (definition != nullptr ? definition->ExtraMaterialName : "");
        const auto extra = engine::ContentStore::Instance().Load<engine::Material>(path);
        if (!extra) {
            SetupError(PathNotFound(path));
            return;
        }
        // Kept apart from _animated because this mesh has its own flip-book, which is given the
        // material in CloneFlipBooks. ApplyFrames does not write to it.
        _animatedMaterialExtra = Animated{own(extra)};
    } else if (name == ShadowMeshName) {
        std::shared_ptr<engine::Material> material = own(materials[cutOut ? ShadowSolid : Shadow].Material);
        // The shadow must show the same tiles as the mesh that casts it. With an extra material
        // named, it follows the extra flip-book; otherwise it follows the main one.
        if (definition != nullptr && !definition->ExtraMaterialName.empty()) {
            _animatedMaterialExtraShadow = Animated{std::move(material)};
        } else {
            _animated.push_back(Animated{std::move(material)});
        }
    } else if (name == SquashableIndicatorMeshName) {
        if (materials[NotSquashable].Material) {
            renderer.SetSharedMaterial(materials[NotSquashable].Material);
        }
        // Both references are set before the flip-book is added, because AddExclamationFlipBook
        // clears them again when there is no exclamation to show.
        _notSquashableIndicator = &renderer;
        _notSquashableGO = &renderer.GetObject();
        AddExclamationFlipBook(renderer.GetObject());
    } else if (name == SquashableIndicatorShadowMeshName) {
        if (materials[NotSquashableShadow].Material) {
            renderer.SetSharedMaterial(materials[NotSquashableShadow].Material);
        }
        _notSquashableIndicatorShadow = &renderer;
    }
}

// The mark's own flip-book, one animation copied from the shared exclamation, written into the
// mark's own material from the start.
void ObstacleVisuals::AddExclamationFlipBook(engine::Object& mark) {
    const std::optional<SpriteAnimationData>& exclamation = Shared().Exclamation;
    if (!exclamation) {
        // Without the animation the mark is given up altogether. With these references empty,
        // ExclamationShown is false, PlaceExclamationMark returns at once and MarkerPosition falls
        // back to a height above the monster.
        _notSquashableGO = nullptr;
        if (engine::Renderer* indicator = _notSquashableIndicator.Get()) {
            indicator->SetEnabled(false);
        }
        _notSquashableIndicator = nullptr;
        return;
    }
    squelbo::AnimatedSprite* sprite = mark.AddComponent<squelbo::AnimatedSprite>().Get();
    _exclamationSprite = sprite;
    sprite->ScaleInCode = false;
    sprite->Anims.push_back(*exclamation);
    sprite->DoInit();
    if (const FrameData* frame = sprite->CurrentFrameData(); frame != nullptr && sprite->Material()) {
        frame->ApplyToMaterial(*sprite->Material());
    }
}

// The extra flip-book is optional and comes first, so a missing main one, which ends the method,
// does not prevent it from being set up.
void ObstacleVisuals::CloneFlipBooks() {
    if (AnimatedSpriteTemplateExtra && AnimatedSpriteTemplateExtra->Root() != nullptr) {
        if (!_animatedMaterialExtra.Material) {
            engine::Logger::Instance().Write(
                engine::LogLevel::Error,
                engine::Format("We have an animated sprite 'extra' but there was no {0} model to assign a material to",
                               ExtraMeshName),
                GetObject().Name());
        } else {
            _animatedSpriteExtra = CloneFlipBook(*AnimatedSpriteTemplateExtra, "SpriteAnimExtra");
            if (squelbo::AnimatedSprite* extra = _animatedSpriteExtra.Get()) {
                // This is the only link between the extra flip-book and its mesh, so
                // AssignMaterials must already have found that mesh. The check above logs an error
                // and makes no clone when it has not.
                extra->SetMaterial(_animatedMaterialExtra.Material);
            } else {
                SetupError(engine::Format(
                    "AnimatedSpriteTemplateExtra {0} does not have an AnimatedSpriteExtra component on object {1}",
                    AnimatedSpriteTemplateExtra->Root()->Name(), GetObject().Name()));
            }
        }
    }
    if (!AnimatedSpriteTemplate || AnimatedSpriteTemplate->Root() == nullptr) {
        SetupError(engine::Format("AnimatedSprite is missing from ObstacleVisuals {0}", GetObject().Name()));
        return;
    }
    _animatedSprite = CloneFlipBook(*AnimatedSpriteTemplate, "SpriteAnim");
    if (!_animatedSprite) {
        SetupError(engine::Format("AnimatedSpriteTemplate {0} does not have an AnimatedSprite component on object {1}",
                                  AnimatedSpriteTemplate->Root()->Name(), GetObject().Name()));
        return;
    }
    ChooseDefaultWalk();
}

// Returns an empty reference when the template holds no AnimatedSprite. The useless clone is
// destroyed first, so nothing stays behind under the monster, and the caller reports the problem.
engine::Ref<AnimatedSprite> ObstacleVisuals::CloneFlipBook(const engine::Template& flipBook, const char* name) {
    engine::Object* clone = engine::World::Current().Clone(*flipBook.Root(), &GetObject()).Get();
    squelbo::AnimatedSprite* sprite = clone->GetComponentInChildren<squelbo::AnimatedSprite>(true);
    if (sprite == nullptr) {
        engine::World::Current().Destroy(clone);
        return {};
    }
    clone->SetName(name);
    return engine::Ref<squelbo::AnimatedSprite>(sprite);
}

// The last heading the flip-book (or the model) has an animation for, so "Default" wins.
void ObstacleVisuals::ChooseDefaultWalk() {
    const squelbo::AnimatedSprite* sprite = AnimatedSprite();
    engine::Animation* animation = ModelAnimation();
    for (int h = 0; h < static_cast<int>(ObstacleMovement::Heading::NumHeadings); ++h) {
        const std::string_view name = ObstacleMovement::AnimationName(static_cast<ObstacleMovement::Heading>(h));
        if (sprite->HasAnim(name)) {
            _spriteMovementAnimation = name;
        }
        if (animation != nullptr && animation->State(name) != nullptr) {
            _modelMovementAnimation = name;
        }
    }
}

// Every property the spawn's tint and the flip-book write is set now, at pool time, since the
// first set of a property on a fresh copy allocates.
void ObstacleVisuals::PrepareMaterials() {
    for (const std::shared_ptr<engine::Material>& material : _materialsToColour) {
        HSVColour::NoShift().UseOnHSVFastMaterial(*material);
    }
    if (const squelbo::AnimatedSprite* sprite = AnimatedSprite(); sprite != nullptr && sprite->CurrentFrameData()) {
        for (Animated& animated : _animated) {
            // The scale is written here whatever ScaleInCode says. ApplyFrames then leaves it
            // alone for flip-books that do not scale in code.
            Apply(animated, *sprite->CurrentFrameData(), true);
        }
    }
    if (const squelbo::AnimatedSprite* extra = AnimatedSpriteExtra(); extra != nullptr && extra->CurrentFrameData()) {
        if (_animatedMaterialExtra.Material) {
            Apply(_animatedMaterialExtra, *extra->CurrentFrameData(), true);
        }
        if (_animatedMaterialExtraShadow.Material) {
            Apply(_animatedMaterialExtraShadow, *extra->CurrentFrameData(), true);
        }
    }
}

// Puts a set-up monster into use. The walk is restarted after the flip-books are enabled, and that
// also clears the one-shot flag, so a reused monster does not carry on with its previous
// animation.
void ObstacleVisuals::Activate() {
    if (engine::Animation* animation = ModelAnimation()) {
        animation->CullingType = engine::CullingType::Always;
    }
    EnableFlipBooks(true);
    // A fresh showing: a one-shot left from an earlier spawn is dropped with its callback.
    _animCallBack = nullptr;
    RestartWalking();
    IsActive = true;
    if (const engine::Renderer* renderer = MainRenderer()) {
        // Measured once per showing, so the touch box keeps its size while the animation changes
        // the mesh's bounds; only its centre is followed later.
        _touchExtents = renderer->Bounds().Size();
        _touchExtents.x = std::max(_touchExtents.x, MinTouchWidth);
    }
    // Lets PlaceExclamationMark put the mark in place at least once in this showing, even when the
    // monster is already below the screen limit.
    _squashPosIsForcedOnScreenOnce = false;
}

// Leaves the one-shot flag and its callback as they are. OnFrame returns early while inactive, so
// the callback cannot fire from there, and Activate drops it.
void ObstacleVisuals::Deactivate() {
    if (engine::Animation* animation = ModelAnimation()) {
        animation->Stop();
        animation->CullingType = engine::CullingType::BasedOnRenderers;
    }
    EnableFlipBooks(false);
    IsActive = false;
}

void ObstacleVisuals::EnableFlipBooks(bool enabled) {
    if (squelbo::AnimatedSprite* sprite = AnimatedSprite()) {
        sprite->SetEnabled(enabled);
    }
    if (squelbo::AnimatedSprite* extra = AnimatedSpriteExtra()) {
        extra->SetEnabled(enabled);
    }
}

void ObstacleVisuals::OnSpawn() {
    engine::Object* billboard = _transformToBillBoard.Get();
    const CameraDirector* camera = CameraDirector::Instance();
    if (billboard != nullptr && camera != nullptr) {
        billboard->GetTransform().SetRotation(camera->FixedBillboardRotation());
    }
    engine::Object* heart = _heartObject.Get();
    // Outside this mode OnLateFrame does not touch the heart, so one left showing from an earlier
    // spawn has to be hidden here.
    if (heart != nullptr && !IsMonsterLove()) {
        LegacyEngine::SetActiveRecursively(*heart, false);
    }
}

bool ObstacleVisuals::IsVisible() const {
    // One visible renderer is enough. References to renderers that no longer exist are skipped,
    // and with none left the answer is false.
    return std::any_of(_childRenderers.begin(), _childRenderers.end(), [](const engine::Ref<engine::Renderer>& renderer) {
        const engine::Renderer* live = renderer.Get();
        return live != nullptr && live->IsVisible();
    });
}

void ObstacleVisuals::SetMovementAnimation(std::string_view name) {
    // The flip-book's name is stored unchecked, and RestartWalking tests it before playing. The
    // model's name changes only if it has that clip, so otherwise it keeps its previous walk.
    _spriteMovementAnimation = name;
    if (engine::Animation* animation = ModelAnimation(); animation != nullptr && animation->State(name) != nullptr) {
        _modelMovementAnimation = name;
    }
    // During a one-shot the new walk is only remembered; OneShotFinished starts it when the
    // one-shot ends.
    if (!_playingOneShot) {
        RestartWalking();
    }
}

void ObstacleVisuals::RestartWalking() {
    _playingOneShot = false;
    if (engine::Animation* animation = ModelAnimation(); animation != nullptr && !_modelMovementAnimation.empty()) {
        // Rewound first, so the walk starts from its beginning even if the same clip was already
        // playing.
        animation->Rewind(_modelMovementAnimation);
        animation->Play(_modelMovementAnimation);
    }
    for (squelbo::AnimatedSprite* sprite : {AnimatedSprite(), AnimatedSpriteExtra()}) {
        if (sprite != nullptr && sprite->HasAnim(_spriteMovementAnimation)) {
            sprite->ForcePlay(_spriteMovementAnimation);
        }
    }
}

// Starts a one-shot over the walk; OnFrame returns to walking when the main flip-book reports that
// it has finished. The length is therefore set by that flip-book, not by the model's clip. A
// callback still waiting is kept, and fires at the end of this one-shot.
void ObstacleVisuals::PlayAnimation(std::string_view name) {
    _oneShotAnimation = name;
    if (engine::Animation* animation = ModelAnimation(); animation != nullptr && animation->State(name) != nullptr) {
        animation->Play(name);
    }
    if (squelbo::AnimatedSprite* sprite = AnimatedSprite()) {
        sprite->Stop();
        sprite->Play(name);
    }
    // The extra mesh's flip-book joins in when it has the animation, and otherwise goes on.
    if (squelbo::AnimatedSprite* extra = AnimatedSpriteExtra(); extra != nullptr && extra->HasAnim(name)) {
        extra->Stop();
        extra->Play(name);
    }
    _playingOneShot = true;
}

void ObstacleVisuals::PlayAnimationWithCallBack(std::string_view name, std::function<void()> callback) {
    // Replaces a callback that is still waiting without calling it, so only the latest request is
    // told when its animation ends.
    _animCallBack = std::move(callback);
    PlayAnimation(name);
}

void ObstacleVisuals::PlayAnimationIfAvailable(std::string_view name) {
    // Asks only the main flip-book. A name that exists just as a clip on the model is not played
    // through here.
    if (HasAnimation(name)) {
        PlayAnimation(name);
    }
}

// Stops the model and both flip-books but leaves the one-shot flag, the callback and the walk
// names in place.
void ObstacleVisuals::PauseAnimation() {
    if (engine::Animation* animation = ModelAnimation(); animation != nullptr && animation->ClipCount() > 0) {
        animation->Stop();
    }
    for (squelbo::AnimatedSprite* sprite : {AnimatedSprite(), AnimatedSpriteExtra()}) {
        if (sprite != nullptr) {
            sprite->Stop();
        }
    }
}

AnimatedSprite* ObstacleVisuals::AnimatedSprite() const { return _animatedSprite.Get(); }
AnimatedSprite* ObstacleVisuals::AnimatedSpriteExtra() const { return _animatedSpriteExtra.Get(); }

bool ObstacleVisuals::HasAnimation(std::string_view name) const {
    const squelbo::AnimatedSprite* sprite = AnimatedSprite();
    return sprite != nullptr && sprite->HasAnim(name);
}

void ObstacleVisuals::OneShotFinished() {
    // Walking resumes before the callback runs. The other way round, a one-shot started by the
    // callback would be replaced by the walk at once.
    RestartWalking();
    // Taken out first: the callback may start the next one-shot.
    std::function<void()> callback = std::exchange(_animCallBack, {});
    if (callback) {
        callback();
    }
}

void ObstacleVisuals::MarkSquashable(bool squashable) {
    _squashable = squashable;
    // Either renderer may be absent, as on a model without the mark or its shadow, so each is
    // handled separately.
    for (engine::Renderer* renderer : {_notSquashableIndicator.Get(), _notSquashableIndicatorShadow.Get()}) {
        if (renderer != nullptr) {
            renderer->SetEnabled(!squashable);
        }
    }
    // The mark's flip-book runs only while the mark shows.
    if (squelbo::AnimatedSprite* sprite = _exclamationSprite.Get()) {
        sprite->SetEnabled(!squashable);
    }
}

bool ObstacleVisuals::ExclamationShown() const {
    const engine::Renderer* indicator = _notSquashableIndicator.Get();
    return indicator != nullptr && indicator->Enabled();
}

void ObstacleVisuals::SetColour(const HSVColour& colour) {
    // Returns before storing the colour, so _colour still holds the last one that was really
    // applied.
    if (_materialsToColour.empty()) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, "Trying to set colour on an obstacle without an HSV material",
                                         GetObject().Name());
        return;
    }
    _colour = colour;
    for (const std::shared_ptr<engine::Material>& material : _materialsToColour) {
        _colour.UseOnHSVFastMaterial(*material);
    }
}

bool ObstacleVisuals::TouchedByRay(const engine::Ray& ray) const {
    const engine::Renderer* renderer = MainRenderer();
    // Without a main mesh the monster is still touched, through a metre's box around it.
    const engine::Bounds box = renderer != nullptr ? engine::Bounds(renderer->Bounds().Center, _touchExtents)
                                                   : engine::Bounds(GetTransform().Position(), {1, 1, 1});
    float distance = 0;
    return box.IntersectRay(ray, distance);
}

// Null when the model has no main mesh, so callers have to check the result.
engine::Transform* ObstacleVisuals::CharacterTransform() const {
    const engine::Renderer* renderer = MainRenderer();
    return renderer != nullptr ? &renderer->GetTransform() : nullptr;
}

engine::Object* ObstacleVisuals::ExclamationMark() const { return _notSquashableGO.Get(); }
engine::Object* ObstacleVisuals::SplatPointer() const { return _splatPointerObject.Get(); }
engine::Object* ObstacleVisuals::Heart() const { return _heartObject.Get(); }

engine::Renderer* ObstacleVisuals::MainRenderer() const { return _mainRenderer.Get(); }

engine::Animation* ObstacleVisuals::ModelAnimation() const {
    const engine::Object* model = _modelObject.Get();
    return model != nullptr ? model->GetComponent<engine::Animation>() : nullptr;
}

void ObstacleVisuals::OnFrame() {
    if (!IsActive) {
        return;
    }
    const squelbo::AnimatedSprite* sprite = AnimatedSprite();
    // Checked before ApplyFrames, so the materials receive a frame of the animation now in force
    // rather than the last one of the finished one-shot. Without a main flip-book a one-shot never
    // ends here.
    if (_playingOneShot && sprite != nullptr && sprite->Finished()) {
        OneShotFinished();
    }
    ApplyFrames();
    ShowAltMeshOnListedTiles();
    TurnToCamera();
    if (engine::DebugLines::Recording()) {
        DrawDebug();
    }
}

// Turned again only when the camera's turn or the billboard's own transform changed since.
void ObstacleVisuals::TurnToCamera() {
    engine::Object* billboard = _transformToBillBoard.Get();
    const CameraDirector* camera = CameraDirector::Instance();
    if (billboard == nullptr || camera == nullptr) {
        return;
    }
    engine::Transform& transform = billboard->GetTransform();
    const engine::Quaternion& rotation = camera->FixedBillboardRotation();
    if (transform.ChangeStamp() == _billboardStamp && rotation == _billboardRotation) {
        return;
    }
    transform.SetRotation(rotation);
    _billboardRotation = rotation;
    // Read after the rotation is set, because setting it can change the stamp. A stamp taken
    // earlier would make the next frame look like an outside change and turn the billboard again.
    _billboardStamp = transform.ChangeStamp();
}

// Writes to the material only when the texture or offset differs from what was last written. The
// scale is not compared, so a frame that differs in scale alone is not applied.
void ObstacleVisuals::Apply(Animated& animated, const FrameData& frame, bool withScale) {
    if (frame.Texture.get() == animated.Texture && frame.Offset == animated.Offset) {
        return;
    }
    animated.Texture = frame.Texture.get();
    animated.Offset = frame.Offset;
    animated.Material->SetMainTexture(frame.Texture);
    animated.Material->SetMainTextureOffset(frame.Offset);
    if (withScale) {
        animated.Material->SetMainTextureScale(frame.Scale);
    }
}

void ObstacleVisuals::ApplyFrames() {
    if (const squelbo::AnimatedSprite* sprite = AnimatedSprite()) {
        if (const FrameData* frame = sprite->CurrentFrameData()) {
            // Main mesh, alternative mesh and ordinary shadow share this one frame, which keeps
            // them on the same tile.
            for (Animated& animated : _animated) {
                Apply(animated, *frame, sprite->ScaleInCode);
            }
        }
    }
    const squelbo::AnimatedSprite* extra = AnimatedSpriteExtra();
    if (extra != nullptr && _animatedMaterialExtraShadow.Material && extra->CurrentFrameData() != nullptr) {
        Apply(_animatedMaterialExtraShadow, *extra->CurrentFrameData(), extra->ScaleInCode);
    }
}

// Swaps between the two meshes by tile. With tiles 5 and 6 listed, tile 5 activates the
// alternative mesh and disables the main renderer, and tile 7 reverses both. An empty list leaves
// the meshes as they are.
void ObstacleVisuals::ShowAltMeshOnListedTiles() {
    const ObstacleDefinition* definition = _obstacleDefinition;
    const squelbo::AnimatedSprite* sprite = AnimatedSprite();
    if (definition == nullptr || definition->NonCollideableAnimTiles.empty() || sprite == nullptr) {
        return;
    }
    const auto& tiles = definition->NonCollideableAnimTiles;
    const bool listed = std::find(tiles.begin(), tiles.end(), sprite->CurrentTileIndex()) != tiles.end();
    // Compared first, so the object is switched only on the frame where the tile enters or leaves
    // the list.
    if (engine::Object* alt = _characterTransformAlt.Get(); alt != nullptr && alt->ActiveSelf() != listed) {
        alt->SetActive(listed);
    }
    if (engine::Renderer* main = MainRenderer(); main != nullptr && main->Enabled() == listed) {
        main->SetEnabled(!listed);
    }
}

// The splat finger's touch box, outlined where the debug overlay records lines.
void ObstacleVisuals::DrawDebug() const {
    const engine::Renderer* renderer = MainRenderer();
    if (renderer == nullptr) {
        return;
    }
    const engine::Vector3 c = renderer->Bounds().Center;
    // The extents hold full sizes, so they are halved to reach the corners from the centre: a box
    // 1 wide runs from 0.5 left to 0.5 right.
    const engine::Vector3 e = _touchExtents * 0.5f;
    const engine::Vector3 corners[] = {{c.x - e.x, c.y - e.y, c.z}, {c.x + e.x, c.y - e.y, c.z},
                                       {c.x + e.x, c.y + e.y, c.z}, {c.x - e.x, c.y + e.y, c.z}};
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the outline, joining corner 3 back to corner 0.
        engine::DebugLines::Line(corners[i], corners[(i + 1) % 4], engine::Colour::Green);
    }
}

void ObstacleVisuals::OnLateFrame() {
    // Has to come first: it decides whether the mark is being held on screen, which hides the
    // markers, and it moves the mark whose position they take.
    PlaceExclamationMark();
    const Tumbix* ball = Tumbix::Instance();
    const PowerUpManager* powerUps = ball != nullptr ? ball->PowerUps() : nullptr;
    ShowMarker(_splatPointerObject.Get(), powerUps != nullptr && powerUps->SplatFingerIsOn);
    if (_heartObject && IsMonsterLove()) {
        const GameModeStateMonsterLove* mode = GameModeStateMonsterLove::Instance();
        const ObstacleMould* mould = _obstacleMould.Get();
        const bool wanted = mode != nullptr && mould != nullptr && mode->HasAHeart(*mould);
        // The exclamation mark and the heart would stand in the same place, so the mark wins.
        ShowMarker(_heartObject.Get(), wanted && !ExclamationShown());
    }
}

// Keeps the mark of a monster beyond the top of the screen in view. With a limit of 7.75, a
// monster at z 9 has its mark at 7.75 and its pointer and heart hidden; once it is at z 7 the mark
// is no longer placed here and the markers may show.
void ObstacleVisuals::PlaceExclamationMark() {
    engine::Object* mark = _notSquashableGO.Get();
    if (mark == nullptr) {
        return;
    }
    _squashPosIsForcedOnScreen = false;
    const float margin = CameraDirector::ScreenTop() - MarginBelowScreenTop;
    const float z = MonsterZ();
    // The second test allows one placement per showing for a monster that starts below the limit.
    // First seen at z 7, it has its mark put at min(7.75, 7) = 7, and from the next frame on this
    // returns early.
    if (z <= margin && _squashPosIsForcedOnScreenOnce) {
        return;
    }
    // Set even when the mark turns out to be hidden, so the pointer and heart also stay off while
    // a squashable monster is beyond the limit.
    _squashPosIsForcedOnScreen = true;
    _squashPosIsForcedOnScreenOnce = true;
    // A hidden mark is not moved: nothing on screen would change.
    if (!ExclamationShown()) {
        return;
    }
    engine::Transform& transform = mark->GetTransform();
    // Unmoved since it was last put there, it still has that x.
    if (transform.ChangeStamp() == _markStamp) {
        // The target changes when the monster or the screen limit moves, even if the mark itself
        // has not, so an unchanged stamp alone is not enough to skip the work.
        const engine::Vector3 target{_markPlaced.x, ExclamationHeight, std::min(margin, z)};
        if (target == _markPlaced) {
            return;
        }
    }
    engine::Vector3 position = transform.Position();
    position.y = ExclamationHeight;
    position.z = std::min(margin, z);
    transform.SetPosition(position);
    _markPlaced = position;
    // Taken after the move, so the mark's own placement is not mistaken for an outside change next
    // time.
    _markStamp = transform.ChangeStamp();
}

// Worked out again only when the monster's transform changed: most monsters stand still.
float ObstacleVisuals::MonsterZ() {
    const ObstacleMould* mould = _obstacleMould.Get();
    const engine::Transform& transform = mould != nullptr ? mould->GetTransform() : GetTransform();
    if (transform.ChangeStamp() != _monsterStamp) {
        _monsterZ = transform.Position().z;
        _monsterStamp = transform.ChangeStamp();
    }
    return _monsterZ;
}

engine::Vector3 ObstacleVisuals::MarkerPosition() const {
    if (const engine::Object* mark = _notSquashableGO.Get()) {
        return mark->GetTransform().Position();
    }
    const ObstacleMould* mould = _obstacleMould.Get();
    const engine::Vector3 base = mould != nullptr ? mould->GetTransform().Position() : GetTransform().Position();
    return base + engine::Vector3{0, MarkerHeightWithoutMark, 0};
}

// Called each late frame, so the active state is tested before it is switched. A marker held back
// by the screen limit is hidden and can return by itself once the monster is below it.
void ObstacleVisuals::ShowMarker(engine::Object* marker, bool shown) {
    if (marker == nullptr) {
        return;
    }
    if (!shown || _squashPosIsForcedOnScreen) {
        if (marker->ActiveSelf()) {
            LegacyEngine::SetActiveRecursively(*marker, false);
        }
        return;
    }
    if (!marker->ActiveSelf()) {
        LegacyEngine::SetActiveRecursively(*marker, true);
    }
    const ObstacleMould* mould = _obstacleMould.Get();
    const engine::Vector3 scale = mould != nullptr ? mould->GetTransform().LocalScale() : engine::Vector3{1, 1, 1};
    // Cancels the monster's scale so markers look equally big on all sizes: a monster scaled to 2
    // gives its marker 0.5. A zero scale has no inverse, so 1 is used instead of dividing by zero.
    const auto inverse = [](float s) { return s != 0 ? 1 / s : 1.0f; };
    marker->GetTransform().SetLocalScale({inverse(scale.x), inverse(scale.y), inverse(scale.z)});
    if (const CameraDirector* camera = CameraDirector::Instance()) {
        marker->GetTransform().SetRotation(camera->FixedBillboardRotation());
    }
    marker->GetTransform().SetPosition(MarkerPosition());
}

} // namespace squelbo
