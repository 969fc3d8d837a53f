// Checks the shipped story content as the story components find it: clip names that join one
// group and no other, clips a sequence waits on that end, cues that play something, material
// animations that can animate, and a stage that shows nothing once a sequence is over.
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "foundation/FrontendComponentManager.h"
#include "quib/QuibController.h"
#include "src/ShippedGame.h"
#include "story/MaterialAnim.h"
#include "story/QuibStoryComponent.h"
#include "story/StoryAudio.h"
#include "story/StoryComponent.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {
namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::Object;

// The match is case sensitive, and the grouping relies on it: "Complete" does not contain
// "complete".
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The substrings by which a story component sorts clips into its groups: main, preamble, intro
// and completion. "Intro" stands for every hill's intro name and "IntroX".
constexpr std::string_view GroupMarks[] = {"Story", "Preamble", "Intro", "complete"};

// The groups come in the order of GroupMarks, not in the order they stand in the name.
// "MainStory01" gives "Story", "Finalcomplete01" gives "complete", and a name with none of the
// marks gives an empty list. The returned views point at the constant marks, so they stay valid
// after the clip is gone.
std::vector<std::string_view> GroupsOf(const std::string& clip) {
    std::vector<std::string_view> groups;
    for (const std::string_view mark : GroupMarks) {
        if (Contains(clip, mark)) {
            groups.push_back(mark);
        }
    }
    return groups;
}

// Parents come before their children and switched-off objects are included. Checks that compare
// lists of names rely on this fixed order.
void CollectTree(Object& object, std::vector<Object*>& into) {
    into.push_back(&object);
    for (Object* child : object.Children()) {
        CollectTree(*child, into);
    }
}

std::vector<Object*> Below(Object& root) {
    std::vector<Object*> objects;
    CollectTree(root, objects);
    return objects;
}

// Both the object itself and root must be switched on; anything above root is ignored. An object
// outside root's tree is judged by its whole chain of parents.
bool ActiveUpToRoot(const Object* object, const Object& root) {
    for (; object != nullptr; object = object->Parent()) {
        if (!object->ActiveSelf()) {
            return false;
        }
        if (object == &root) {
            return true;
        }
    }
    return true;
}

// Builds the path from the top down by recursion, so a StoryStage under Story under Frontend reads
// "Frontend/Story/StoryStage". The expected names in the tests use this form.
std::string PathOf(const Object& object) {
    return object.Parent() == nullptr ? object.Name() : PathOf(*object.Parent()) + "/" + object.Name();
}

// Empty slots are dropped, and the default clip is added only when the list does not hold it
// already, so it is not checked twice. The comparison is by pointer: two separate clips with the
// same name both stay.
std::vector<std::shared_ptr<AnimationClip>> ClipsOf(const Animation& animation) {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& clip : animation.Clips) {
        if (clip != nullptr) {
            clips.push_back(clip);
        }
    }
    if (animation.DefaultClip != nullptr && std::find(clips.begin(), clips.end(), animation.DefaultClip) == clips.end()) {
        clips.push_back(animation.DefaultClip);
    }
    return clips;
}

// A clip animation below a story component and whether the component gathers it (active objects
// only, when it is created).
struct ClipAnimation {
    Animation* Anim;
    bool Gathered;
};

// Animations on inactive objects are kept and only flagged, so that one test can report them as
// lost content while others pass them over.
std::vector<ClipAnimation> AnimationsBelow(const StoryComponent& story) {
    std::vector<ClipAnimation> found;
    for (Object* object : Below(story.GetObject())) {
        for (Animation* animation : object->GetComponents<Animation>()) {
            found.push_back({animation, ActiveUpToRoot(object, story.GetObject())});
        }
    }
    return found;
}

bool HasClip(const Animation& animation, const std::string& name) {
    for (const auto& clip : ClipsOf(animation)) {
        if (clip->ClipName() == name) {
            return true;
        }
    }
    return false;
}

// Also returns components of derived types such as QuibStoryComponent, which the tests tell apart
// with a dynamic_cast.
std::vector<StoryComponent*> StoryComponentsIn(const std::vector<Object*>& roots) {
    std::vector<StoryComponent*> found;
    for (Object* root : roots) {
        for (Object* object : Below(*root)) {
            for (StoryComponent* story : object->GetComponents<StoryComponent>()) {
                found.push_back(story);
            }
        }
    }
    return found;
}

// Templates without a root or without a hill definition are skipped silently. Callers that need
// hills must check that the set is not empty.
std::set<int> ShippedHillIds() {
    std::set<int> ids;
    for (const auto& hill : engine::ContentStore::Instance().LoadAll<engine::Template>(HillDatabase::Folder)) {
        if (const HillDefinition* definition = hill->Root() == nullptr ? nullptr : hill->Root()->GetComponent<HillDefinition>()) {
            ids.insert(definition->ID);
        }
    }
    return ids;
}

// True for the shared "IntroX" and for "Intro" followed directly by a shipped hill's number,
// anywhere in the name. With a hill 7, "Intro7" is one.
bool IsIntroName(const std::string& clip, const std::set<int>& hills) {
    if (Contains(clip, "IntroX")) {
        return true;
    }
    for (const int id : hills) {
        if (Contains(clip, "Intro" + std::to_string(id))) {
            return true;
        }
    }
    return false;
}

// Matches by prefix, so a name such as "Frontend_PC" counts as well.
bool IsFrontEnd(const std::string& scene) { return scene.starts_with("Frontend"); }

class StoryContentTest : public ::testing::Test {
protected:
    // Every shipped scene holding story components, with them and its name.
    void ForEachStoryScene(const std::function<void(const std::string&, const std::vector<StoryComponent*>&)>& check) {
        // Scenes without story components are passed over, which also guarantees a first root to
        // take the name from. A test that must notice a scene lacking them has to walk the scenes
        // itself, as the first test does.
        ForEachShippedScene([&check](const std::vector<Object*>& roots) {
            const std::vector<StoryComponent*> stories = StoryComponentsIn(roots);
            if (!stories.empty()) {
                check(roots.front()->Name(), stories);
            }
        });
    }

    // Must stay above hills: members are built in the order they are declared, and the harness has
    // to set up the shipped game before the hill templates are read from the content store.
    engine::test::Harness harness{ShippedGameConfig()};
    const std::set<int> hills = ShippedHillIds();
};

TEST_F(StoryContentTest, EachFrontEndAndPrizeMachineSceneHasItsStoryComponents) {
    // Named after each scene's root: every variant's world map and prize machine.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Frontend", {"Frontend/WorldMap", "Frontend/Story/StoryStage"}}, {"Quib", {"Quib/Machine"}}};
    // Lists are compared with their order, so the expected paths must stand in the order of the
    // tree walk. Several scenes share a root name, so how many there were of each is counted
    // apart.
    std::map<std::string, int> scenes;
    ForEachShippedScene([&](const std::vector<Object*>& roots) {
        std::vector<std::string> found;
        for (StoryComponent* story : StoryComponentsIn(roots)) {
            found.push_back(PathOf(story->GetObject()));
            if (dynamic_cast<QuibStoryComponent*>(story) != nullptr) {
                // Its cues drive the machine's flip-books: it belongs with the machine.
                EXPECT_NE(story->GetObject().GetComponent<QuibController>(), nullptr) << found.back();
            }
        }
        const std::string root = roots.empty() ? std::string() : roots.front()->Name();
        const auto wanted = expected.find(root);
        // A root name missing from the table means that scene must hold no story components, so
        // one added elsewhere fails here.
        EXPECT_EQ(found, wanted == expected.end() ? std::vector<std::string>() : wanted->second);
        ++scenes[root];
    });
    EXPECT_EQ(scenes["Frontend"], 2);
    EXPECT_EQ(scenes["Quib"], 3);
}

TEST_F(StoryContentTest, EveryClipJoinsOneGroupAtMostAndTheClipsASequenceWaitsOnEnd) {
    int groupClips = 0;
    ForEachStoryScene([&](const std::string&, const std::vector<StoryComponent*>& stories) {
        for (const StoryComponent* story : stories) {
            for (const ClipAnimation& found : AnimationsBelow(*story)) {
                for (const auto& clip : ClipsOf(*found.Anim)) {
                    const std::string& name = clip->ClipName();
                    SCOPED_TRACE(PathOf(found.Anim->GetObject()) + " clip " + name);
                    // The limit below does not stop the test, so a name with two marks is still
                    // checked further, under the first mark in GroupMarks order.
                    const std::vector<std::string_view> groups = GroupsOf(name);
                    // "StoryComplete..." would join the main story; "StoryIntro..." both.
                    EXPECT_LE(groups.size(), 1u);
                    // Clips outside the groups are not waited on by a sequence, so they may loop
                    // or sit on inactive objects.
                    if (groups.empty()) {
                        continue;
                    }
                    ++groupClips;
                    if (groups.front() == "Intro") {
                        EXPECT_TRUE(IsIntroName(name, hills)) << "names no hill: joins no intro";
                    }
                    // One that never ends holds its sequence for ever; one the component cannot
                    // gather, or cannot play, is lost content.
                    EXPECT_EQ(clip->Wrap(), engine::WrapMode::Once);
                    EXPECT_GT(clip->Length(), 0);
                    EXPECT_TRUE(found.Gathered) << "on an object inactive when the component gathers";
                    EXPECT_TRUE(found.Anim->Enabled()) << "on a switched-off clip animation";
                }
            }
        }
    });
    // Guards against a pass in which no clip was looked at, for example if the marks no longer
    // match the names.
    EXPECT_GT(groupClips, 0);
}

TEST_F(StoryContentTest, TheFrontEndHasEverySequenceAndEachHillItsIntroOnAnAnimationOfItsOwn) {
    ForEachStoryScene([&](const std::string& scene, const std::vector<StoryComponent*>& stories) {
        if (!IsFrontEnd(scene)) {
            // Leaves only the callback for this scene; the walk goes on with the next one. The
            // failing ASSERTs further down in this callback work the same way.
            return;
        }
        SCOPED_TRACE(scene);
        // Gathered over all the scene's story components, because the sequences may be spread over
        // several of them. A name that occurs twice keeps the length seen last.
        std::map<std::string, float> lengths;
        for (const StoryComponent* story : stories) {
            for (const ClipAnimation& found : AnimationsBelow(*story)) {
                // A clip that is not gathered must not count as present, so it stays out of the
                // lengths and is then reported as missing below.
                if (!found.Gathered) {
                    continue;
                }
                const auto clips = ClipsOf(*found.Anim);
                // Both flags are collected over the whole animation before judging: one holding
                // intros alone, or no intro at all, is fine, and only a mix of the two fails.
                bool intro = false;
                bool other = false;
                for (const auto& clip : clips) {
                    lengths[clip->ClipName()] = clip->Length();
                    (IsIntroName(clip->ClipName(), hills) ? intro : other) = true;
                }
                // The intro plays beside the preamble, and a play stops the other clips of its layer.
                EXPECT_FALSE(intro && other) << PathOf(found.Anim->GetObject()) << " holds an intro and other clips";
            }
        }
        // What the sequences are timed by: the scenario and the story's sounds count on them.
        const std::map<std::string, float> expected = {
            {"Preamble01", 2.0f}, {"MainStory01", 12.0f}, {"IntroX", 1.5f}, {"Finalcomplete01", 8.0f}};
        for (const auto& [name, length] : expected) {
            // Asked before indexing, since operator[] on a map would insert a missing name with
            // length 0 and report a wrong length instead of a missing clip.
            ASSERT_TRUE(lengths.contains(name)) << name;
            EXPECT_FLOAT_EQ(lengths[name], length) << name;
        }
        // With no hills the loop below would run zero times and prove nothing.
        ASSERT_FALSE(hills.empty());
        for (const int id : hills) {
            const std::string name = "Intro" + std::to_string(id);
            ASSERT_TRUE(lengths.contains(name)) << name;
            EXPECT_FLOAT_EQ(lengths[name], 1.0f) << name;
        }
    });
}

TEST_F(StoryContentTest, CuesComeInTimeOrderAndEachPlaysSomethingThatStopsNoSequence) {
    // The flip-books the prize machine loads: its story component's cues play these.
    std::vector<const AnimatedSprite*> machineSprites;
    // The sprite pointers collected below point into these templates, so this list has to stay in
    // scope until the end of the test.
    const auto templates = engine::ContentStore::Instance().LoadAll<engine::Template>(std::string(QuibController::SpriteAnimResourcesPath));
    for (const auto& sheet : templates) {
        for (Object* object : Below(*sheet->Root())) {
            if (const AnimatedSprite* sprite = object->GetComponent<AnimatedSprite>()) {
                machineSprites.push_back(sprite);
            }
        }
    }
    ASSERT_FALSE(machineSprites.empty());
    int cues = 0;
    ForEachStoryScene([&](const std::string&, const std::vector<StoryComponent*>& stories) {
        for (const StoryComponent* story : stories) {
            // The machine's flip-books are loaded at run time and do not stand below its component
            // in the scene, so its cues are matched against the loaded sheets. Any other story
            // component is matched against the sprites in its own tree.
            const bool machine = dynamic_cast<const QuibStoryComponent*>(story) != nullptr;
            std::vector<const AnimatedSprite*> sprites = machineSprites;
            if (!machine) {
                sprites.clear();
                for (Object* object : Below(story->GetObject())) {
                    if (const AnimatedSprite* sprite = object->GetComponent<AnimatedSprite>()) {
                        sprites.push_back(sprite);
                    }
                }
            }
            const std::vector<ClipAnimation> animations = AnimationsBelow(*story);
            for (const auto* list : {&story->SpriteAnimationTimes, &story->StoryCompleteSpriteAnimationTimes}) {
                // Starts anew for each of the two lists, since they are separate timelines.
                // Starting at 0 also rejects a negative first time.
                float last = 0;
                for (const TimedSpriteAnimation& cue : *list) {
                    ++cues;
                    SCOPED_TRACE(PathOf(story->GetObject()) + " cue " + cue.Anim);
                    // The cues fire in list order: one out of order holds back those after it.
                    EXPECT_GE(cue.Time, last);
                    // Moves on even after a failure, so each cue is compared with the one just
                    // before it. Times 1, 3, 2, 2.5 give a single failure, at 2, and not a second
                    // one at 2.5.
                    last = cue.Time;
                    bool plays = false;
                    for (const AnimatedSprite* sprite : sprites) {
                        // One sprite that knows the name is enough; the cue need not match on all
                        // of them.
                        plays = plays || sprite->HasAnim(cue.Anim);
                    }
                    for (const ClipAnimation& found : animations) {
                        // A clip counts only if the cue asks for engine animations, the component
                        // has gathered that animation and the animation holds a clip of that name.
                        // Otherwise the cue has to find a sprite.
                        if (!cue.PlayMatchingEngineAnimations || !found.Gathered || !HasClip(*found.Anim, cue.Anim)) {
                            continue;
                        }
                        plays = true;
                        // The cue's own name must not mark a sequence's clip either, or the cue
                        // would start a clip that belongs to a sequence.
                        EXPECT_TRUE(GroupsOf(cue.Anim).empty());
                        // Playing it would stop a sequence's clip on the same animation.
                        for (const auto& clip : ClipsOf(*found.Anim)) {
                            EXPECT_TRUE(GroupsOf(clip->ClipName()).empty()) << "beside " << clip->ClipName();
                        }
                    }
                    EXPECT_TRUE(plays) << "plays nothing";
                }
            }
        }
    });
    // The lists may be empty on a single component, but not on all of them, or the checks above
    // never ran.
    EXPECT_GT(cues, 0);
}

TEST_F(StoryContentTest, MaterialAnimationsHaveOrderedKeysAndAMaterialPropertyToAnimate) {
    int checked = 0;
    ForEachShippedScene([&](const std::vector<Object*>& roots) {
        // First gathers the material animations that the scene's story components can reach, those
        // on objects active up to the component. The second walk then covers the whole scene, so
        // one placed outside or on a switched-off object shows up as not driven.
        std::set<const MaterialAnim*> driven;
        for (const StoryComponent* story : StoryComponentsIn(roots)) {
            for (Object* object : Below(story->GetObject())) {
                if (ActiveUpToRoot(object, story->GetObject())) {
                    for (const MaterialAnim* animation : object->GetComponents<MaterialAnim>()) {
                        driven.insert(animation);
                    }
                }
            }
        }
        for (Object* root : roots) {
            for (Object* object : Below(*root)) {
                for (const MaterialAnim* animation : object->GetComponents<MaterialAnim>()) {
                    ++checked;
                    SCOPED_TRACE(PathOf(*object));
                    EXPECT_TRUE(driven.contains(animation)) << "no story component steps it";
                    // Needed before the key loop, which would accept an empty list without a word.
                    ASSERT_FALSE(animation->KeyFrames.empty());
                    // Compares neighbouring keys from the second on. Equal times are allowed, so a
                    // value may jump at one moment.
                    for (std::size_t i = 1; i < animation->KeyFrames.size(); ++i) {
                        EXPECT_LE(animation->KeyFrames[i - 1].Time, animation->KeyFrames[i].Time) << "key " << i;
                    }
                    const engine::Renderer* renderer = object->GetComponent<engine::Renderer>();
                    ASSERT_NE(renderer, nullptr);
                    ASSERT_FALSE(renderer->SharedMaterials().empty());
                    // Only the first material of the renderer is looked at, so on an object with
                    // several the animated property must be on that one.
                    const auto& material = renderer->SharedMaterials().front();
                    ASSERT_NE(material, nullptr);
                    // The kind is checked along with the name, because a property of the right
                    // name but the wrong kind would not do. Any type other than Color is taken as
                    // a float.
                    const engine::ShaderPropertyKind kind = animation->PropertyType == MaterialAnim::PropertyType::Color
                                                                ? engine::ShaderPropertyKind::Colour
                                                                : engine::ShaderPropertyKind::Float;
                    EXPECT_TRUE(material->HasProperty(animation->PropertyName, kind)) << animation->PropertyName;
                }
            }
        }
    });
    EXPECT_GT(checked, 0);
}

// Whether a curve switches its target on at the given time ("active" and "enabled" curves).
bool SwitchedOnAt(const engine::AnimationCurve& curve, float time) {
    // Sized for curves of up to four channels; an on or off curve is read from the first. Zeroed
    // beforehand, so a channel the curve does not write reads as off.
    float value[4] = {0, 0, 0, 0};
    curve.Evaluate(time, value);
    return value[0] > 0.5f;
}

TEST_F(StoryContentTest, TheStageShowsNothingBeforeASequenceNorAfterOne) {
    for (const char* scene : {"Frontend", "Frontend_PC"}) {
        SCOPED_TRACE(scene);
        std::string error;
        // Built directly and not loaded through the harness, so the stage is seen as it is stored,
        // and the test has to destroy the roots itself when done.
        const auto roots = engine::ContentStore::Instance().BuildScene(scene, error);
        ASSERT_TRUE(roots.has_value() && !roots->empty()) << error;
        Object* stage = roots->front()->FindDescendant("StoryStage");
        ASSERT_NE(stage, nullptr);
        int curves = 0;
        for (Object* object : Below(*stage)) {
            SCOPED_TRACE(PathOf(*object));
            // Judged from the stage down, with the stage included, so objects above it that happen
            // to be switched off cannot hide a mistake.
            const bool active = ActiveUpToRoot(object, *stage);
            for (const engine::Renderer* renderer : object->GetComponents<engine::Renderer>()) {
                // Either is enough to hide a renderer: an inactive object or the renderer itself
                // switched off. For a particle effect, the check below accepts only an inactive
                // object.
                EXPECT_FALSE(active && renderer->Enabled()) << "shows before a sequence";
            }
            if (object->GetComponent<engine::ParticleEffect>() != nullptr) {
                EXPECT_FALSE(active) << "emits before a sequence";
            }
            for (const Animation* animation : object->GetComponents<Animation>()) {
                for (const auto& clip : ClipsOf(*animation)) {
                    for (const engine::AnimationCurve& curve : clip->Curves()) {
                        // Curves that move or tint something are left alone, since they cannot
                        // leave a hidden object showing.
                        if (curve.Property != "active" && curve.Property != "enabled") {
                            continue;
                        }
                        ++curves;
                        // A skip puts the clip at its end too: what it shows must be gone there.
                        EXPECT_FALSE(SwitchedOnAt(curve, clip->Length()))
                            << clip->ClipName() << " leaves '" << curve.Path << "' " << curve.Property << " on";
                    }
                }
            }
        }
        // If no clip switched anything, the check at the clips' ends would have passed without
        // testing a thing.
        EXPECT_GT(curves, 0);
        for (Object* root : *roots) {
            harness.GetWorld().DestroyImmediateInert(root);
        }
    }
}

TEST_F(StoryContentTest, TheStoryAudioFollowsTheControllerAndTimesOnlyEventsOfTheStoryBank) {
    // The front end comes last, after the global and prize machine scenes, and each load must be
    // complete before the next begins.
    for (const char* scene : {"Global", "Quib", "Frontend"}) {
        const engine::AsyncOp<engine::Scene> load = harness.LoadScene(scene);
        ASSERT_TRUE(load.IsDone() && !load.Failed()) << scene;
    }
    const FrontendComponentManager* manager = FrontendComponentManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> managed;
    // A component that has been destroyed leaves an empty handle; it is named "(gone)" so that the
    // comparison fails with a readable list and not with a crash.
    for (const auto& component : manager->Components()) {
        managed.push_back(component.Get() == nullptr ? "(gone)" : component.Get()->Type().Name);
    }
    // The manager drives one component per object, in the order it finds them.
    EXPECT_EQ(managed, (std::vector<std::string>{"FrontendWidgetUI", "FrontendWorldController", "StoryController", "StoryAudio"}));

    // Loads the bank by the path constant that StoryAudio itself declares, so the test follows if
    // that path changes. The bank stays held here because the table pointer refers into it.
    const auto bank = engine::ContentStore::Instance().Load<engine::Template>(std::string(StoryAudio::ResourcePathSFX));
    ASSERT_TRUE(bank != nullptr && bank->Root() != nullptr);
    const engine::AudioEventTable* table = bank->Root()->GetComponent<engine::AudioEventTable>();
    ASSERT_NE(table, nullptr);
    int effects = 0;
    ForEachShippedScene([&](const std::vector<Object*>& roots) {
        for (Object* root : roots) {
            for (const StoryAudio* audio : root->GetComponentsInChildren<StoryAudio>(true)) {
                for (const StorySFX& effect : audio->SFX) {
                    ++effects;
                    SCOPED_TRACE(effect.Event);
                    // Names are looked up in the story bank alone, so an event that exists only in
                    // another bank still fails.
                    const engine::AudioEventDefinition* event = table->Find(effect.Event);
                    ASSERT_NE(event, nullptr) << "not in " << StoryAudio::ResourcePathSFX;
                    EXPECT_EQ(event->Bus, engine::AudioBus::SFX);
                    EXPECT_GE(effect.StartTime, 0);
                    // A loop with no stop of its own sounds until the sequence is over.
                    if (event->Loop) {
                        // Requiring a stop after the start also rules out a stop time left at 0,
                        // since the start is not negative. Events that do not loop end by
                        // themselves and need none.
                        EXPECT_GT(effect.StopTime, effect.StartTime);
                    }
                }
            }
        }
    });
    // Fails if no scene holds any timed effect, in which case nothing above was checked.
    EXPECT_GT(effects, 0);
}

} // namespace
} // namespace squelbo
