// What the shipped tutorials must hold: the one the power-up picker looks up by name, one that
// starts the quests (they never start otherwise while tutorials are on), triggers of the
// enumeration, no loop in the lists of tutorials that forbid each other, and each popup a widget
// tree with the three clips, a caption from the text table and the pointing hand.
#include "src/ShippedGame.h"

#include "foundation/LocalisableText.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"
#include "ui/UIFlickLabel.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// Builds the "Global" scene once per test and hands out the tutorials found in it. GoogleTest
// makes a new fixture object for each TEST_F, so a test starts from its own freshly built roots
// and can't see changes made by another.
class TutorialContentTest : public ::testing::Test {
protected:
    // A failed build is recorded with EXPECT because ASSERT returns from the function, which a
    // constructor doesn't allow. The roots then stay empty, Tutorials() gives an empty list, and
    // the recorded failure is what marks the test as failed.
    TutorialContentTest() {
        std::string error;
        const auto built = engine::ContentStore::Instance().BuildScene("Global", error);
        EXPECT_TRUE(built.has_value()) << error;
        if (built) {
            roots = *built;
        }
    }
    // The body of a destructor runs before its members are destroyed, so the harness and its world
    // still exist while the roots are taken down here.
    ~TutorialContentTest() override {
        for (engine::Object* root : roots) {
            harness.GetWorld().DestroyImmediateInert(root);
        }
    }

    // Takes the first root that holds a database and collects the tutorials at or below the
    // database's object, not those of the whole scene. Without a database the list is empty.
    std::vector<Tutorial*> Tutorials() const {
        for (const engine::Object* root : roots) {
            if (const TutorialDatabase* database = root->GetComponentInChildren<TutorialDatabase>(true)) {
                return database->GetObject().GetComponentsInChildren<Tutorial>(true);
            }
        }
        return {};
    }

    // Declared before the roots because members are built in this order: the harness must stand
    // before the constructor's body builds a scene.
    engine::test::Harness harness{ShippedGameConfig()};
    std::vector<engine::Object*> roots;
};

TEST_F(TutorialContentTest, TheShippedTutorialsHoldWhatTheGameRelies) {
    const std::vector<Tutorial*> tutorials = Tutorials();
    std::vector<std::string> names;
    for (const Tutorial* tutorial : tutorials) {
        names.push_back(tutorial->GetObject().Name());
    }
    // Compares the whole vector, so order and count matter as well as the names: adding, removing,
    // renaming or moving a tutorial means changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"tutorial_play", "tutorial_gouge", "tutorial_flick", "tutorial_powerplay",
                                               "tutorial_shop", "tutorial_spin", "tutorial_buy"}));
    EXPECT_TRUE(std::any_of(tutorials.begin(), tutorials.end(),
                            [](const Tutorial* tutorial) { return tutorial->SideEffects.StartQuests; }));

    for (const Tutorial* tutorial : tutorials) {
        SCOPED_TRACE(tutorial->GetObject().Name());
        EXPECT_FALSE(tutorial->ShowTriggers.empty());
        EXPECT_FALSE(tutorial->HideTriggers.empty());
        // The braced list copies both trigger vectors, which must be of one type for it to
        // compile. The loops read those copies.
        for (const auto& triggers : {tutorial->ShowTriggers, tutorial->HideTriggers}) {
            for (const TutorialTigger::Type trigger : triggers) {
                EXPECT_TRUE(TutorialTigger::IsValid(trigger)) << static_cast<int>(trigger);
            }
        }
        // No tutorial reaches itself through the tutorials it forbids.
        std::vector<const Tutorial*> reached;
        // Held in a std::function so that the lambda can call itself. The start is not put in the
        // list, so finding it there proves a path back. With A -> B -> A, starting at A adds B,
        // then A, then stops because B is already listed: A is found and the check fails. A
        // tutorial that merely leads into a loop passes, while the loop's own members fail on
        // their turns.
        std::function<void(const Tutorial&)> reach = [&](const Tutorial& from) {
            for (const engine::Ref<Tutorial>& next : from.Criteria.TutorialsNotAllowedToPlay) {
                // An empty reference is skipped, and so is a tutorial already listed, which is
                // what ends the walk when there is a loop.
                if (next && std::find(reached.begin(), reached.end(), next.Get()) == reached.end()) {
                    reached.push_back(next.Get());
                    reach(*next);
                }
            }
        };
        reach(*tutorial);
        EXPECT_EQ(std::find(reached.begin(), reached.end(), tutorial), reached.end());
    }
}

// Each hint goes with the screen it is about (the run past the cliff, the sign, the shop, the map
// left for a run or the options) and clears the screen of any other when it comes.
TEST_F(TutorialContentTest, EachHintGoesWithItsScreenAndComesAlone) {
    using Trigger = TutorialTigger::Type;
    // Required triggers, not the full lists: a tutorial may hide on others as well. One without a
    // row, such as "tutorial_gouge", is checked just for hiding the other tutorials.
    const std::map<std::string, std::vector<Trigger>> leaving{
        {"tutorial_play", {Trigger::PressPlay, Trigger::PlayButtonHidden}},
        {"tutorial_flick", {Trigger::FlickZoneLeft}},
        {"tutorial_shop", {Trigger::ShopButtonHidden, Trigger::QuibActivated, Trigger::PressPlay, Trigger::PlayButtonHidden}},
        {"tutorial_spin", {Trigger::QuibDeactivated}},
        {"tutorial_buy", {Trigger::QuibDeactivated}},
    };
    for (const Tutorial* tutorial : Tutorials()) {
        const std::string& name = tutorial->GetObject().Name();
        SCOPED_TRACE(name);
        EXPECT_TRUE(tutorial->SideEffects.HideOtherTutorials);
        const auto row = leaving.find(name);
        // Both branches of the conditional give a temporary vector, which the range-for keeps
        // alive until the loop ends. A missing row gives an empty one, so the body is skipped.
        for (const Trigger trigger : row != leaving.end() ? row->second : std::vector<Trigger>{}) {
            EXPECT_NE(std::find(tutorial->HideTriggers.begin(), tutorial->HideTriggers.end(), trigger),
                      tutorial->HideTriggers.end())
                << static_cast<int>(trigger);
        }
    }
}

TEST_F(TutorialContentTest, EachPopupIsAWidgetTreeWithItsClipsCaptionAndHand) {
    const std::set<std::string> keys = ShippedTextKeys();
    for (const Tutorial* tutorial : Tutorials()) {
        const std::string& name = tutorial->GetObject().Name();
        SCOPED_TRACE(name);
        engine::Object* popup = tutorial->PopupObject.Get();
        // The ASSERTs in this loop end the whole test, not just this round, so after such a
        // failure the remaining tutorials go unchecked. They guard the pointers and the front()
        // calls that follow.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Name(), name + "_Popup");
        ASSERT_NE(popup->Parent(), nullptr);
        EXPECT_EQ(popup->Parent()->Name(), "GlobalWidgets");
        EXPECT_FALSE(popup->ActiveSelf()) << "shown only by its tutorial";

        const std::vector<engine::Animation*> animations = popup->GetComponentsInChildren<engine::Animation>(true);
        ASSERT_EQ(animations.size(), 1u);
        engine::Animation& animation = *animations.front();
        EXPECT_FALSE(animation.PlayAutomatically);
        std::vector<std::string> clips;
        for (const auto& clip : animation.Clips) {
            ASSERT_NE(clip, nullptr);
            clips.push_back(clip->ClipName());
            // Waited on while closing, so it must end; the idle loops while the popup is up.
            EXPECT_EQ(clip->Wrap() == engine::WrapMode::Loop, clip->ClipName() == "Idle") << clip->ClipName();
        }
        // The order in the component's list counts too: the same three clips in another order
        // fail.
        EXPECT_EQ(clips, (std::vector<std::string>{"In", "Idle", "Out"}));

        const std::vector<LocalisableText*> captions = popup->GetComponentsInChildren<LocalisableText>(true);
        ASSERT_EQ(captions.size(), 1u);
        const std::string& key = captions.front()->LocalisationKey;
        EXPECT_TRUE(key.starts_with("TUT_")) << key;
        EXPECT_TRUE(keys.contains(key)) << key;
        const bool flick = captions.front()->GetObject().GetComponent<UIFlickLabel>() != nullptr;
        // Compared both ways: "tutorial_flick" must have the flick label on its caption's object,
        // and no other tutorial may.
        EXPECT_EQ(flick, name == "tutorial_flick");
        if (flick) {
            EXPECT_EQ(key, "TUT_Flick");
        }

        const engine::Object* hand = popup->FindDescendant("Hand");
        ASSERT_NE(hand, nullptr);
        const engine::WidgetSprite* sprite = hand->GetComponent<engine::WidgetSprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->SpriteName, "PointingHand");
        ASSERT_NE(sprite->Atlas.Get(), nullptr);
        EXPECT_EQ(sprite->Atlas->SpriteList, "GUI/Atlases/RunScreens");
        // The path above shows which atlas is referenced; this shows that the atlas really holds
        // the sprite, so a renamed or dropped sprite is noticed.
        EXPECT_TRUE(sprite->Atlas->Has("PointingHand"));
    }
}

// A template object by name, depth first, and where it sits in its parent.
const nlohmann::json* Named(const nlohmann::json& node, std::string_view name) {
    // value() throws on anything but an object, so is_object() has to be asked first.
    if (node.is_object() && node.value("name", "") == name) {
        return &node;
    }
    if (node.is_object() || node.is_array()) {
        // Iterating a JSON object visits its values, so the search goes down under whatever key
        // the children sit. The first match wins, and the pointer returned points into the
        // caller's document, which must outlive it.
        for (const nlohmann::json& child : node) {
            if (const nlohmann::json* found = Named(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Gives x and y relative to the parent and drops z. A node without a transform or a position
// counts as sitting at (0, 0).
std::array<float, 2> Placed(const nlohmann::json& node) {
    const nlohmann::json position = node.value("transform", nlohmann::json::object()).value("position", nlohmann::json::array({0, 0, 0}));
    return {position[0].get<float>(), position[1].get<float>()};
}

// Takes the first WidgetSprite. A missing width or height counts as 0, and so does a node without
// such a component, but a node with no "components" key at all makes at() throw.
std::array<float, 2> SpriteSize(const nlohmann::json& node) {
    for (const nlohmann::json& component : node.at("components")) {
        if (component.value("type", "") == "WidgetSprite") {
            return {component.at("fields").value("_Width", 0.0f), component.at("fields").value("_Height", 0.0f)};
        }
    }
    return {0, 0};
}

// A file that can't be opened reads as empty input, on which parse() throws, and GoogleTest
// reports the exception as a failure of the test.
nlohmann::json Template(const std::string& path) {
    std::ifstream in(std::string(SQUELBO_ASSETS_DIR) + "/" + path);
    return nlohmann::json::parse(in);
}

// The shop sign's hint also points at the machine's nose beside the results, whose buttons run
// along the bottom: its bubble keeps right of them, so the hint and "World map" both read whole.
TEST_F(TutorialContentTest, TheShopHintsBubbleKeepsClearOfTheResultsButtons) {
    const nlohmann::json global = Template("Scenes/Shared/Global.template.json");
    const nlohmann::json run = Template("Scenes/Shared/Run/RunScreens.template.json");
    const nlohmann::json* popup = Named(global, "tutorial_shop_Popup");
    ASSERT_NE(popup, nullptr);
    const nlohmann::json* bubble = Named(*popup, "Bubble");
    const nlohmann::json* buttons = Named(run, "ButtonsPanel");
    ASSERT_TRUE(bubble != nullptr && buttons != nullptr);
    const std::array<float, 2> bubbleSize = SpriteSize(*bubble);
    // Adds up two levels of offsets, so it holds while the bubble sits directly under the popup.
    // The buttons below are summed the same way from their panel, and comparing the two assumes
    // that popup and panel are placed from the same origin.
    const float bubbleX = Placed(*popup)[0] + Placed(*bubble)[0];
    const float bubbleY = Placed(*popup)[1] + Placed(*bubble)[1];
    for (const char* name : {"RestartButton", "ShopButton", "QuitButton"}) {
        SCOPED_TRACE(name);
        const nlohmann::json* button = Named(*buttons, name);
        ASSERT_NE(button, nullptr);
        const std::array<float, 2> size = SpriteSize(*button);
        const float x = Placed(*buttons)[0] + Placed(*button)[0];
        const float y = Placed(*buttons)[1] + Placed(*button)[1];
        // Treats each position as the centre of its box: two boxes are clear of each other if they
        // are apart on one axis. With widths of 200 and 400 the centres must be at least (200 +
        // 400) / 2 = 300 apart; at exactly 300 the edges touch, which still passes.
        const bool apart = std::abs(x - bubbleX) >= (size[0] + bubbleSize[0]) / 2 ||
                           std::abs(y - bubbleY) >= (size[1] + bubbleSize[1]) / 2;
        EXPECT_TRUE(apart) << "the button at (" << x << ", " << y << ") under the bubble at (" << bubbleX << ", " << bubbleY << ")";
    }
}

} // namespace
} // namespace squelbo
