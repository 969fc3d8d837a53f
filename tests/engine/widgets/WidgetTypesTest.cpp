/*
 * Checks the widget components as scene content sets them up and as code then drives them. Load
 * turns scene text into a live object tree, and the tests read the component members back or count
 * the warnings logged on the way. The remaining tests build objects directly and check which
 * components Localize reaches, how the root's scale follows the screen, and which label edits
 * count as changes.
 */
#include "engine/widgets/WidgetTypes.h"

#include "WidgetFixture.h"
#include "engine/content/SceneFile.h"
#include "engine/widgets/WidgetAnchor.h"
#include "engine/widgets/WidgetImage.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetRoot.h"
#include "engine/widgets/WidgetSprite.h"
#include "engine/widgets/Widgets.h"

#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

class WidgetTypesTest : public WidgetFixture {
protected:
    // Parses, instantiates and then makes live, in that order, without running a frame. The text
    // must hold exactly one root, which is returned.
    Object& Load(const std::string& text) {
        std::string error;
        const auto file = SceneFile::Parse(text, "Widgets.scene.json", error);
        EXPECT_TRUE(file) << error;
        const auto roots = SceneFile::Instantiate(*file, "Widgets.scene.json");
        EXPECT_TRUE(roots && roots->size() == 1);
        World::Current().MakeLive(*roots->front(), "");
        return *roots->front();
    }
};

TEST_F(WidgetTypesTest, ContentConfiguresEveryWidgetComponent) {
    // Content keys carry a leading underscore that the members lack, enums are given by name, and
    // a reference such as {"obj": 1} points at the object with that id in the same file.
    Object& root = Load(R"({"format": 1, "roots": [{"name": "Ui", "layer": 13, "components": [
        {"type": "WidgetRoot", "fields": {"_VirtualHeight": 1080, "_VirtualWidth": 1920}},
        {"type": "WidgetCamera", "fields": {"_VirtualHeight": 1080, "_VirtualWidth": 1920, "_EventMask": 4294967295, "_Depth": 2}},
        {"type": "WidgetPanel", "fields": {"_Alpha": 0.5}}],
      "children": [
        {"id": 1, "name": "Sheet", "components": [{"type": "WidgetAtlas", "fields": {
            "_Material": "Widgets/Sheet", "_Sprites": [{"_Name": "Play", "_Rect": [0, 0, 64, 32]}]}}]},
        {"name": "Icon", "components": [{"type": "WidgetSprite", "fields": {
            "_Atlas": {"obj": 1}, "_SpriteName": "Play", "_Depth": 3, "_Pivot": [0, 1]}}]},
        {"name": "Title", "components": [
            {"type": "WidgetLabel", "fields": {"_Text": "Hello", "_Font": "Fonts/Main", "_Bold": true,
             "_FontSize": 32, "_Alignment": "Center", "_Colour": [1, 0, 0, 0.5], "_Width": 300}},
            {"type": "WidgetAnchor", "fields": {"_Side": "TopLeft", "_RelativeOffset": [0.1, 0],
             "_PixelOffset": [4, -4]}}]},
        {"name": "Splash", "components": [{"type": "WidgetImage", "fields": {"_Texture": "Splash/Logo"}}]}]}]})");

    EXPECT_FLOAT_EQ(root.GetComponent<WidgetRoot>()->VirtualHeight, 1080);
    EXPECT_FLOAT_EQ(root.GetComponent<WidgetRoot>()->VirtualWidth, 1920);
    const auto* camera = root.GetComponent<WidgetCamera>();
    EXPECT_FLOAT_EQ(camera->VirtualWidth, 1920);
    // The content value 4294967295 is all 32 bits set, so it has to survive parsing without being
    // squeezed through a signed 32-bit integer.
    EXPECT_EQ(camera->EventMask, 0xffffffffu);
    EXPECT_EQ(camera->Depth, 2);
    EXPECT_FLOAT_EQ(root.GetComponent<WidgetPanel>()->Alpha, 0.5f);

    const auto* sprite = root.FindDescendant("Icon")->GetComponent<WidgetSprite>();
    // The content names only the object Sheet; the reference resolves to the WidgetAtlas component
    // on it.
    EXPECT_EQ(sprite->Atlas.Get(), root.FindDescendant("Sheet")->GetComponent<WidgetAtlas>());
    // The rectangle is not in the sprite's own fields: it is found in the atlas under the name
    // Play.
    EXPECT_EQ(sprite->SpriteRect(), (Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->Depth, 3);
    EXPECT_EQ(sprite->Pivot, (Vector2{0, 1}));

    const auto* label = root.FindDescendant("Title")->GetComponent<WidgetLabel>();
    EXPECT_EQ(label->Text, "Hello");
    EXPECT_EQ(label->Font, "Fonts/Main");
    EXPECT_TRUE(label->Bold);
    EXPECT_EQ(label->FontSize, 32);
    EXPECT_EQ(label->Alignment, WidgetAlignment::Center);
    EXPECT_EQ(label->GetColour(), (Colour{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(label->Width, 300);
    const auto* anchor = root.FindDescendant("Title")->GetComponent<WidgetAnchor>();
    EXPECT_EQ(anchor->Side, WidgetSide::TopLeft);
    EXPECT_EQ(anchor->PixelOffset, (Vector2{4, -4}));

    EXPECT_EQ(root.FindDescendant("Splash")->GetComponent<WidgetImage>()->Texture, "Splash/Logo");
    _log.ExpectNoErrors();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(WidgetTypesTest, ASpriteNameTheAtlasLacksInContentWarnsAtCreation) {
    Load(R"({"format": 1, "roots": [{"name": "Ui", "children": [
        {"id": 1, "name": "Sheet", "components": [{"type": "WidgetAtlas"}]},
        {"name": "Icon", "components": [
            {"type": "WidgetSprite", "fields": {"_Atlas": {"obj": 1}, "_SpriteName": "Lost"}}]}]}]})");
    // No frame has run, so the warning comes from creation itself, and it comes once.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Atlas 'Sheet' has no sprite 'Lost'"));
}

TEST_F(WidgetTypesTest, LocalizeReachesEveryComponentOfTheActiveTree) {
    Object& root = Make("Ui");
    auto widgetRoot = root.AddComponent<WidgetRoot>();
    root.AddComponent<WidgetMessageRecorder>();
    Object& shown = Make("Shown", &root);
    // A disabled component on an active object still hears Localize; below, an inactive object
    // does not.
    shown.AddComponent<WidgetMessageRecorder>()->SetEnabled(false);
    Make("Hidden", &root).AddComponent<WidgetMessageRecorder>()->GetObject().SetActive(false);
    // Discards anything noted during set-up, so that only the Localize messages remain to compare.
    WidgetMessageRecorder::TakeNotes();

    widgetRoot->Localize();
    EXPECT_EQ(WidgetMessageRecorder::TakeNotes(), (std::vector<std::string>{"Ui:R:OnLocalize", "Shown:R:OnLocalize"}));

    Application::SetScreen(1920, 1080, 96);
    // 1080 pixels at a scale of 1.5 make 720 virtual units of height.
    EXPECT_FLOAT_EQ(widgetRoot->Scale(), 1.5f);
    // A 4:3 screen keeps a virtual width of 1280 across.
    widgetRoot->VirtualWidth = 1280;
    Application::SetScreen(1440, 1080, 96);
    // The width decides here: 1440 / 1280 = 1.125, less than the 1.5 the height alone gave, so the
    // full 1280 units fit across and 1080 / 1.125 = 960 units show vertically.
    EXPECT_FLOAT_EQ(widgetRoot->Scale(), 1.125f);
}

TEST_F(WidgetTypesTest, LabelChangesAreCountedAndTheSoundVolumeIsOnlyStored) {
    auto label = Make("Label").AddComponent<WidgetLabel>();
    // Creation may already have counted changes, so the test measures from here.
    const auto start = label->ChangeCount();
    label->SetText("A");
    label->SetText("A"); // unchanged text needs no rebuild
    label->Text = "B";
    // Assigning Text directly needs this call to be counted. The two counted changes are the first
    // SetText and this one.
    label->MarkAsChanged();
    EXPECT_EQ(label->ChangeCount(), start + 2);

    EXPECT_FLOAT_EQ(Widgets::SoundVolume(), 1);
    Widgets::SetSoundVolume(0);
    EXPECT_FLOAT_EQ(Widgets::SoundVolume(), 0);
}

} // namespace
} // namespace engine::test
