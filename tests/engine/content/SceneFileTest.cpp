/*
 * Checks the path from scene or template JSON to objects in the world: objects and components are
 * built inert, references are resolved across the whole file, and only then may MakeLive run the
 * callbacks. Problems inside an object are logged with its path while the rest still loads; a
 * fault in the file's outer shape returns nothing. Later tests cover template instances, whose
 * overrides are applied to a copy, and cloning, which redirects references inside the tree. Two
 * generated files test deep nesting and a large number of roots.
 */
#include "engine/content/SceneFile.h"

#include "ContentFixture.h"
#include "engine/content/Template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace engine::test {
namespace {

using ::testing::ElementsAre;

// A record that contains itself through a vector, so that JSON can nest it to any depth. The
// nesting test needs this to reach the record limit.
struct TreeNode {
    int Value = 0;
    std::vector<TreeNode> Children;
};

class TestTree : public Component {
public:
    TreeNode Root;
};

class SceneFileTest : public ContentFixture {};

TEST_F(SceneFileTest, BuildsInertObjectsWithTheirSettings) {
    // Layer names are looked up while the file is built, so they must be set before Build. "Water"
    // then gives 8.
    World::Current().SetLayerNames({{0, "Default"}, {8, "Water"}});
    const std::vector<Object*> roots = Build(R"({"format": 1, "roots": [
        {"name": "Lake", "layer": "Water", "active": false,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "TestHealth", "enabled": false, "fields": {"_Max": 5}}],
         "children": [{"name": "Fish", "layer": 3, "transform": {"rotation": {"q": [0, 0, 1, 0]}}},
                      {"name": "Weed", "layer": "Sky"}]},
        {"name": "Shore"}
    ]})");

    ASSERT_EQ(roots.size(), 2u);
    Object& lake = *roots[0];
    // Build leaves objects as templates, that is inert, until MakeLive is called on them.
    EXPECT_TRUE(lake.IsTemplate());
    EXPECT_FALSE(lake.ActiveSelf());
    EXPECT_EQ(lake.Layer(), 8);
    EXPECT_EQ(lake.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(lake.GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(lake.GetTransform().LocalScale(), Vector3(2, 2, 2));
    auto* health = lake.GetComponent<TestHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_FALSE(health->Enabled());
    EXPECT_EQ(health->Max, 5);
    EXPECT_EQ(health->Current, 0); // inert: never called back
    ASSERT_EQ(lake.ChildCount(), 2);
    EXPECT_EQ(lake.Child(0)->Name(), "Fish");
    // A layer may also be a plain number, which needs no registered name.
    EXPECT_EQ(lake.Child(0)->Layer(), 3);
    EXPECT_EQ(lake.Child(0)->GetTransform().LocalRotation(), Quaternion(0, 0, 1, 0));
    // An unknown layer name falls back to layer 0 with a warning, and the object is still built.
    EXPECT_EQ(lake.Child(1)->Layer(), 0);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Test.scene.json: Lake/Weed: layer: unknown layer 'Sky'"));
    EXPECT_EQ(roots[1]->Name(), "Shore");
    _log.ExpectNoErrors();
}

// Object 2 carries a mover, an armoured health (derived) and a plain health, in that order.
constexpr const char* LinkedScene = R"({"format": 1, "roots": [
    {"id": 1, "name": "Root", "components": [{"type": "TestLinks", "fields": {
        "_Target": {"obj": 2},
        "_Health": {"obj": 2},
        "_Any": {"obj": 2, "comp": "TestHealth", "index": 1},
        "_All": [{"obj": 2, "comp": "TestArmouredHealth"}, {"obj": 3}, null]
    }}],
     "children": [{"id": 2, "name": "Other", "components": [
        {"type": "TestMover"}, {"type": "TestArmouredHealth"}, {"type": "TestHealth"}]}]},
    {"id": 3, "name": "Later", "components": [{"type": "TestHealth"}]}
]})";

// A reference without "comp" looks for the field's own type, and "index" counts the matches of the
// requested type, not all components. On object 2 the mover is no match, so the armoured health is
// index 0 and the plain health index 1.
TEST_F(SceneFileTest, ReferencesFindObjectsAndComponentsByTypeIndexAndDerivation) {
    const std::vector<Object*> roots = Build(LinkedScene);
    ASSERT_EQ(roots.size(), 2u);
    const auto& links = *roots[0]->GetComponent<TestLinks>();
    Object& other = *roots[0]->Child(0);
    const auto healths = other.GetComponents<TestHealth>();
    // Both healths must be found, the derived one first, because the checks below use this list as
    // the expected order.
    ASSERT_EQ(healths.size(), 2u);

    EXPECT_EQ(links.Target.Get(), &other);
    EXPECT_EQ(links.Health.Get(), healths[0]); // the derived type is a TestHealth too
    EXPECT_EQ(links.Any.Get(), healths[1]);
    ASSERT_EQ(links.All.size(), 3u);
    EXPECT_EQ(links.All[0].Get(), healths[0]);
    EXPECT_EQ(links.All[1].Get(), roots[1]->GetComponent<TestHealth>()); // a later root
    // A null reference is valid and keeps its slot in the list.
    EXPECT_EQ(links.All[2].Get(), nullptr);
    _log.ExpectNoErrors();
}

// Root holds one TestHealth and Other holds only a TestMover. That gives each lookup something to
// miss: index 1 on Root is past its single match, and Other has no match at all.
TEST_F(SceneFileTest, BrokenReferencesLogOneErrorAndStayNone) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // The messages start at the component type; the file name and object path are added in the
    // check, since the link always sits on Root.
    const Case cases[] = {
        {R"({"obj": 99})", "TestLinks._Health: no object with id 99 in the file"},
        {R"({"obj": 2})", "TestLinks._Health: object 'Root/Other' has no TestHealth"},
        {R"({"obj": 1, "index": 1})", "TestLinks._Health: object 'Root' has no TestHealth at index 1"},
        {R"({"obj": 2, "comp": "TestMover"})", "TestLinks._Health: TestMover on 'Root/Other' is not a TestHealth"},
        {R"({"obj": 2, "comp": "Nope"})", "TestLinks._Health: unknown component type 'Nope' in a reference"},
        {R"({"obj": "2"})", "TestLinks._Health: a reference needs an integer \"obj\" id"},
        {R"([2])", "TestLinks._Health: expected {\"obj\": id, \"comp\": type}, got array"},
    };
    for (const Case& c : cases) {
        _log.Clear();
        const std::vector<Object*> roots = Build(std::string(R"({"format": 1, "roots": [
            {"id": 1, "name": "Root", "components": [{"type": "TestHealth"},
                {"type": "TestLinks", "fields": {"_Health": )") + c.Json + R"(}}],
             "children": [{"id": 2, "name": "Other", "components": [{"type": "TestMover"}]}]}]})");
        ASSERT_EQ(roots.size(), 1u);
        // The component itself survives a broken link; just the link stays empty.
        EXPECT_EQ(roots[0]->GetComponent<TestLinks>()->Health.Get(), nullptr) << c.Json;
        EXPECT_EQ(_log.Count(LogLevel::Error), 1) << c.Json;
        EXPECT_TRUE(_log.Contains(LogLevel::Error, std::string("Test.scene.json: Root: ") + c.Message)) << c.Json;
    }
}

// Three faults are errors: the unknown component type, the repeated id and the root that is a
// number. The unknown key is only a warning, so the final error count is 3.
TEST_F(SceneFileTest, ObjectProblemsAreLoggedAndSkipped) {
    const std::vector<Object*> roots = Build(R"({"format": 1, "roots": [
        {"id": 1, "name": "A", "colour": "red", "components": [
            {"type": "TestGhost", "fields": {"_X": 1}}, {"type": "TestMover", "fields": {"_Speed": 2}}]},
        {"id": 1, "name": "B"},
        7
    ]})");

    // The repeated id does not cost B its place; only the 7 yields no object.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NE(roots[0]->GetComponent<TestMover>(), nullptr);
    // The unknown component is left out, and the mover listed after it is still added.
    EXPECT_EQ(roots[0]->Components().size(), 1u);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Test.scene.json: A: unknown component type 'TestGhost'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Test.scene.json: A: unknown key 'colour'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Test.scene.json: B: id: id 1 is already used by 'A'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Test.scene.json: expected an object, got number"));
    EXPECT_EQ(_log.Count(LogLevel::Error), 3);
}

// Unlike problems inside an object, these leave nothing to load, so the result is none and not an
// empty list.
TEST_F(SceneFileTest, WholeFileProblemsFailWithOneError) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "T.scene.json: expected an object at the top, got array"},
        {R"({"roots": []})", "T.scene.json: no \"format\""},
        {R"({"format": 2, "roots": []})", "T.scene.json: format 2 is not supported (expected 1)"},
        {R"({"format": 1})", "T.scene.json: no \"roots\" array"},
        {R"({"format": 1, "roots": {}})", "T.scene.json: no \"roots\" array"},
    };
    for (const auto& [text, message] : cases) {
        _log.Clear();
        // These texts must all be well-formed JSON, because nlohmann's parse throws on bad syntax.
        // Malformed text is tested below through SceneFile::Parse.
        EXPECT_EQ(SceneFile::Instantiate(nlohmann::json::parse(text), "T.scene.json"), std::nullopt) << text;
        EXPECT_EQ(_log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(_log.Contains(LogLevel::Error, message)) << text;
    }
    // A refused file must not leave half-built objects behind in the world.
    EXPECT_EQ(World::Current().ObjectCount(), 0u);

    std::string error;
    // Syntax errors come back through the string argument, so the caller decides how to report
    // them.
    EXPECT_EQ(SceneFile::Parse(R"({"format": 1,)", "T.scene.json", error), std::nullopt);
    EXPECT_THAT(error, ::testing::StartsWith("T.scene.json is not valid JSON: "));
}

// Builds objects and records nested 300 deep around a centre, past the limits of 256 and 64.
// Loading must cut off the excess with an error and keep the outer levels, so that the recursion
// stays bounded.
TEST_F(SceneFileTest, HostileNestingIsCutOffWithAnError) {
    Registry::Instance().Record<TreeNode>("TestTreeNode").Field("Value", &TreeNode::Value).Field("Children",
                                                                                             &TreeNode::Children);
    Registry::Instance().Component<TestTree>("TestTree").Field("_Root", &TestTree::Root);
    nlohmann::json object = {{"name", "Leaf"}};
    nlohmann::json node = {{"Value", 1}};
    for (int i = 0; i < 300; ++i) { // just past the limits
        // Each pass wraps the previous value one level deeper. The inner braces around object and
        // node make a JSON array with one element.
        object = {{"name", "Level"}, {"children", {object}}};
        node = {{"Value", 1}, {"Children", {node}}};
    }
    // The component goes on the outermost object, after the loop. On the innermost one it would be
    // cut off with its object, and the record limit would never be reached.
    object["components"] = {{{"type", "TestTree"}, {"fields", {{"_Root", node}}}}};
    const nlohmann::json file = {{"format", 1}, {"roots", {object}}};

    const auto roots = SceneFile::Instantiate(file, "Deep.scene.json");

    ASSERT_TRUE(roots);
    ASSERT_EQ(roots->size(), 1u);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "objects nested deeper than 256"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "records nested deeper than 64"));
    // The outermost record is still bound although its depths were cut.
    EXPECT_EQ((*roots)[0]->GetComponent<TestTree>()->Root.Value, 1);
}

// A template file either wraps its object in "format" and "root" or is the object itself. Both
// forms return the inert root, or null on failure.
TEST_F(SceneFileTest, TemplatesComeWrappedOrBare) {
    Object* wrapped = SceneFile::InstantiateTemplate(
        nlohmann::json::parse(R"({"format": 1, "root": {"name": "Crate", "components": [{"type": "TestMover"}]}})"),
        "Crate.template.json");
    Object* bare = SceneFile::InstantiateTemplate(nlohmann::json::parse(R"({"name": "Barrel"})"), "Barrel.template.json");

    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->Name(), "Crate");
    EXPECT_NE(wrapped->GetComponent<TestMover>(), nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Name(), "Barrel");
    Object* unnamed = SceneFile::InstantiateTemplate(nlohmann::json::parse(R"({"layer": 2})"), "Props/Keg.template.json");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Name(), "Keg"); // named after its file
    // With "format" present the file counts as wrapped, so a missing "root" is an error and not an
    // unnamed bare object.
    EXPECT_EQ(SceneFile::InstantiateTemplate(nlohmann::json::parse(R"({"format": 1})"), "X.template.json"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "X.template.json: no \"root\" object"));
}

// A crate whose links point into its own tree; the second health of the lid and the hinge's
// pin are what instances override.
constexpr const char* CrateTemplate = R"({"id": 1, "name": "Crate", "layer": 2,
    "components": [{"type": "TestLinks", "fields": {"_Health": {"obj": 2}}}, {"type": "TestMover", "fields": {"_Speed": 1}}],
    "children": [
        {"id": 2, "name": "Lid", "components": [{"type": "TestHealth", "fields": {"_Max": 10}},
                                                {"type": "TestHealth", "fields": {"_Max": 20}}]},
        {"name": "Hinge", "active": false, "children": [{"name": "Pin", "components": [{"type": "TestEverything",
            "fields": {"_Home": {"Label": "home", "Position": [1, 2, 3]}, "_Tags": ["a", "b"]}}]}]}]})";

// Adds a crate template and a text item to the content store, so that scenes can name either one
// in "template".
class SceneFileInstanceTest : public SceneFileTest {
protected:
    void SetUp() override {
        // Overriding SetUp hides the base version, which must therefore be called by hand, and
        // first, before anything is built.
        SceneFileTest::SetUp();
        Object* root = SceneFile::InstantiateTemplate(nlohmann::json::parse(CrateTemplate), "Props/Crate.template.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // crate.
        ASSERT_NE(root, nullptr);
        _crate = std::make_shared<Template>("Props/Crate", root);
        ContentStore::Instance().AddItem("Props/Crate", _crate);
        // An item that exists but is not a Template, for the case of a path that leads to the
        // wrong kind of content.
        ContentStore::Instance().AddText("Notes/Crate", "heavy");
    }

    // Kept next to the content store's entry so that tests can inspect the template's own tree
    // after instances were made from it.
    std::shared_ptr<Template> _crate;
};

// Ids in the template and in the scene file are separate sets. Inside the template, id 2 is the
// Lid; in this file it is BigCrate. The template's {"obj": 2} must still reach the copied Lid,
// while {"obj": 3} in an override or an added component means the file's Spare.
TEST_F(SceneFileInstanceTest, InstancesCopyTheTemplateAndApplyTheirOwnValuesOnTop) {
    // An override without "object" addresses the instance root; otherwise "object" is a path below
    // it, such as Hinge/Pin. "index" picks among several components of the same type.
    std::vector<Object*> roots = Build(R"({"format": 1, "roots": [
        {"template": "Props/Crate"},
        {"id": 2, "name": "BigCrate", "template": "Props/Crate", "layer": 5, "transform": {"position": [1, 0, 0]},
         "components": [{"type": "TestReader", "fields": {"_Health": {"obj": 3}}}],
         "children": [{"name": "Label"}],
         "overrides": [
            {"object": "Lid", "component": "TestHealth", "index": 1, "fields": {"_Max": 99}},
            {"component": "TestMover", "enabled": false},
            {"component": "TestLinks", "fields": {"_Any": {"obj": 3, "comp": "TestHealth"}}},
            {"object": "Hinge", "active": true},
            {"object": "Hinge/Pin", "component": "TestEverything", "fields": {"_Home": {"Label": "away"}, "_Tags": ["c"]}}
         ]},
        {"id": 3, "name": "Spare", "components": [{"type": "TestHealth", "fields": {"_Max": 7}}]}
    ]})");
    ASSERT_EQ(roots.size(), 3u);
    _log.ExpectNoErrors();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);

    const Object& plain = *roots[0];
    EXPECT_EQ(plain.Name(), "Crate");
    EXPECT_TRUE(plain.IsTemplate());
    // With no layer of its own the instance keeps the template's 2; BigCrate replaces it with 5.
    EXPECT_EQ(plain.Layer(), 2);
    ASSERT_EQ(plain.ChildCount(), 2);
    // The link leads to this instance's own Lid, not to the template's.
    EXPECT_EQ(plain.GetComponent<TestLinks>()->Health.Get(), plain.Child(0)->GetComponent<TestHealth>());
    EXPECT_FALSE(plain.Child(1)->ActiveSelf());

    Object& big = *roots[1];
    EXPECT_EQ(big.Name(), "BigCrate");
    EXPECT_EQ(big.Layer(), 5);
    EXPECT_EQ(big.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    ASSERT_EQ(big.ChildCount(), 3);
    // Children given by the instance are added after the template's own: Lid is 0, Hinge 1 and
    // Label 2.
    EXPECT_EQ(big.Child(2)->Name(), "Label");
    const Object& lid = *big.Child(0);
    const auto healths = lid.GetComponents<TestHealth>();
    ASSERT_EQ(healths.size(), 2u);
    // Index 1 names the second health, so the first keeps the template's 10.
    EXPECT_EQ(healths[0]->Max, 10);
    EXPECT_EQ(healths[1]->Max, 99);
    EXPECT_FALSE(big.GetComponent<TestMover>()->Enabled());
    // An override that sets only "enabled" leaves the component's fields as the template had them.
    EXPECT_EQ(big.GetComponent<TestMover>()->Speed, 1);
    const auto& links = *big.GetComponent<TestLinks>();
    EXPECT_EQ(links.Health.Get(), healths[0]) << "the template's own reference points into the copy";
    EXPECT_EQ(links.Any.Get(), roots[2]->GetComponent<TestHealth>()) << "an override's reference is the file's";
    EXPECT_EQ(big.GetComponent<TestReader>()->Health.Get(), roots[2]->GetComponent<TestHealth>());
    EXPECT_TRUE(big.Child(1)->ActiveSelf());
    const auto& pin = *big.Child(1)->Child(0)->GetComponent<TestEverything>();
    EXPECT_EQ(pin.Home.Label, "away");
    EXPECT_EQ(pin.Home.Position, Vector3(1, 2, 3)) << "a record keeps the members the override leaves out";
    // Lists are replaced as a whole: ["a", "b"] becomes ["c"], unlike the record above, which is
    // merged member by member.
    EXPECT_EQ(pin.Tags, (std::vector<std::string>{"c"}));

    // The template itself is untouched, and instances come alive like any scene object.
    EXPECT_EQ(_crate->Root()->Child(0)->GetComponents<TestHealth>()[1]->Max, 20);
    EXPECT_EQ(_crate->Root()->Child(1)->Child(0)->GetComponent<TestEverything>()->Home.Label, "home");
    // The built objects themselves come alive, not copies of them, so the pointers in healths stay
    // usable. Current is 0 while inert and becomes 99 here, which shows that the override was in
    // place before the callback.
    World::Current().MakeLive(roots, "Test");
    EXPECT_EQ(healths[1]->Current, 99);
    EXPECT_TRUE(_crate->Root()->IsTemplate());
    // Bringing an instance to life must not run callbacks on the template, so its Current stays 0.
    EXPECT_EQ(_crate->Root()->Child(0)->GetComponents<TestHealth>()[1]->Current, 0);
}

// Each faulty root is followed by a sound one named After. Both must come out of every case, so a
// bad template path still yields an object in its place and does not stop the file.
TEST_F(SceneFileInstanceTest, InstanceProblemsAreLoggedOnceAndTheRestLoads) {
    struct Case {
        const char* Root;
        LogLevel Level;
        const char* Message;
    };
    // Without a "name", messages use the last part of the template path, so Notes/Crate gives
    // Crate; a path that is not a string leaves just Object. Problems with an override's shape or
    // target are located by its index in the list, problems with its field values by the target
    // object and component, as in Crate/Lid.
    const Case cases[] = {
        {R"({"name": "Box", "template": "Props/Nope"})", LogLevel::Error,
         "Test.scene.json: Box: template: no content item 'Props/Nope'"},
        {R"({"template": "Notes/Crate"})", LogLevel::Error,
         "Test.scene.json: Crate: template: content item 'Notes/Crate' is not a Template"},
        {R"({"template": 5})", LogLevel::Error, "Test.scene.json: Object: template: expected a template path, got number"},
        {R"({"name": "Plain", "overrides": []})", LogLevel::Warning,
         "Test.scene.json: Plain: \"overrides\" apply to a template instance only"},
        {R"({"template": "Props/Crate", "overrides": {}})", LogLevel::Error,
         "Test.scene.json: Crate: overrides: expected an array, got object"},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid/Nope", "active": false}]})", LogLevel::Error,
         "Test.scene.json: Crate: overrides[0]: no object 'Lid/Nope' in the instance"},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid", "component": "TestMover"}]})", LogLevel::Error,
         "Test.scene.json: Crate: overrides[0]: 'Lid' has no TestMover"},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid", "component": "TestHealth", "index": 2}]})",
         LogLevel::Error, "Test.scene.json: Crate: overrides[0]: 'Lid' has no TestHealth at index 2"},
        {R"({"template": "Props/Crate", "overrides": [{"component": "TestGhost"}]})", LogLevel::Error,
         "Test.scene.json: Crate: overrides[0].component: unknown component type 'TestGhost'"},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid", "fields": {"_Max": 1}}]})", LogLevel::Error,
         "Test.scene.json: Crate: overrides[0]: \"enabled\" and \"fields\" need a \"component\""},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid", "colour": "red", "active": false}]})",
         LogLevel::Warning, "Test.scene.json: Crate: overrides[0].colour: unknown key"},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid", "component": "TestHealth", "fields": {"_Nope": 1}}]})",
         LogLevel::Warning, "Test.scene.json: Crate/Lid: TestHealth: unknown field '_Nope'"},
        {R"({"template": "Props/Crate", "overrides": [{"object": "Lid", "component": "TestHealth", "fields": {"_Max": "x"}}]})",
         LogLevel::Error, "Test.scene.json: Crate/Lid: TestHealth._Max: expected"},
    };
    for (const Case& c : cases) {
        _log.Clear();
        const std::vector<Object*> roots =
            Build(std::string(R"({"format": 1, "roots": [)") + c.Root + R"(, {"name": "After"}]})");
        ASSERT_EQ(roots.size(), 2u) << c.Root;
        EXPECT_EQ(roots[1]->Name(), "After") << c.Root;
        // Errors and warnings are added together, so a case that expects a warning also fails if
        // an error comes with it.
        EXPECT_EQ(_log.Count(LogLevel::Error) + _log.Count(LogLevel::Warning), 1) << c.Root;
        EXPECT_TRUE(_log.Contains(c.Level, c.Message)) << c.Root;
    }
}

// The reader comes before its target in the file, so its link can only be filled once all the
// roots exist.
TEST_F(SceneFileTest, ReferencesAreInPlaceBeforeCreationCallbacks) {
    const std::vector<Object*> roots = Build(R"({"format": 1, "roots": [
        {"name": "Reader", "components": [{"type": "TestReader", "fields": {"_Health": {"obj": 5}}}]},
        {"id": 5, "name": "Target", "components": [{"type": "TestHealth", "fields": {"_Max": 42}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);

    // Only the reader is made live. Its target is still inert, yet its bound _Max of 42 can
    // already be read through the link.
    World::Current().MakeLive(*roots[0], "Test");

    EXPECT_EQ(roots[0]->GetComponent<TestReader>()->SeenMax, 42);
    _log.ExpectNoErrors();
}

// Cloning treats a reference by where it points: into the cloned tree it moves to the matching
// part of the copy, elsewhere it stays as it was. Records held by pointer are copied, while
// content assets are shared.
TEST_F(SceneFileTest, ClonesRemapInternalReferencesKeepExternalOnesAndCopyRecords) {
    ContentStore::Instance().AddText("Notes/Crate", "heavy");
    Object* source = SceneFile::InstantiateTemplate(nlohmann::json::parse(R"({"id": 1, "name": "Crate",
        "components": [
            {"type": "TestLinks", "fields": {"_Target": {"obj": 2}, "_Health": {"obj": 2},
                                             "_All": [{"obj": 2}], "_Notes": {"asset": "Notes/Crate"}}},
            {"type": "TestEverything", "fields": {"_Home": {"Marker": {"obj": 2}},
                                                  "_Effect": {"$type": "TestBurn", "Ticks": 2, "Source": {"obj": 1}}}}],
        "children": [{"id": 2, "name": "Lid", "components": [{"type": "TestHealth"}]}]})"),
                                                      "Crate.template.json");
    ASSERT_NE(source, nullptr);
    Ref<Object> outside = World::Current().Create("Outside");
    TestMover* outsideMover = outside->AddComponent<TestMover>().Get();
    // Set in code because a file id can only name objects of the same file, and this link has to
    // leave the tree.
    source->GetComponent<TestLinks>()->Any = outsideMover;

    Ref<Object> clone = World::Current().Clone(*source);

    ASSERT_TRUE(clone);
    Object& lid = *clone->Child(0);
    const auto& links = *clone->GetComponent<TestLinks>();
    // The same rule is checked for a plain field, a component link and a list element.
    EXPECT_EQ(links.Target.Get(), &lid);
    EXPECT_EQ(links.Health.Get(), lid.GetComponent<TestHealth>());
    ASSERT_EQ(links.All.size(), 1u);
    EXPECT_EQ(links.All[0].Get(), lid.GetComponent<TestHealth>());
    // The mover lies outside the cloned tree, so the clone keeps the very same pointer.
    EXPECT_EQ(links.Any.Get(), outsideMover);
    EXPECT_EQ(links.Notes, source->GetComponent<TestLinks>()->Notes); // assets are shared
    ASSERT_NE(links.Notes, nullptr);
    EXPECT_EQ(links.Notes->Text(), "heavy");

    const auto& everything = *clone->GetComponent<TestEverything>();
    const auto& original = *source->GetComponent<TestEverything>();
    // Remapping also reaches references inside a record value and, below, inside a record held by
    // pointer.
    EXPECT_EQ(everything.Home.Marker.Get(), &lid);
    ASSERT_NE(everything.Effect, nullptr);
    EXPECT_NE(everything.Effect, original.Effect); // never shared with the template
    // A cast to a reference throws if the type does not match, so a copy that lost its derived
    // type fails here.
    const auto& burn = dynamic_cast<const Burn&>(*everything.Effect);
    EXPECT_EQ(burn.Ticks, 2);
    EXPECT_EQ(burn.Source.Get(), clone.Get());
    // The source's own link must still lead to the source: remapping may write to the copy only.
    EXPECT_EQ(dynamic_cast<const Burn&>(*original.Effect).Source.Get(), source);
    _log.ExpectNoErrors();
}

// The links form a ring: object i targets (i + 1) % 1000. All but the last point to a later root,
// and 999 wraps round to 0, which also shows that 0 is a usable id.
TEST_F(SceneFileTest, ManyRootsResolveReferencesAcrossTheFile) {
    nlohmann::json roots = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        roots.push_back({{"id", i},
                         {"name", "Object" + std::to_string(i)},
                         {"transform", {{"position", {i, 0, 0}}}},
                         {"components",
                          {{{"type", "TestMover"}, {"fields", {{"_Speed", i}}}},
                           {{"type", "TestHealth"}, {"fields", {{"_Max", i}}}},
                           {{"type", "TestLinks"}, {"fields", {{"_Target", {{"obj", (i + 1) % 1000}}}}}}}}});
    }
    const nlohmann::json file = {{"format", 1}, {"roots", roots}};

    const auto built = SceneFile::Instantiate(file, "Many.scene.json");
    ASSERT_TRUE(built);
    // The indexing below relies on all the roots being present and in file order.
    ASSERT_EQ(built->size(), 1000u);
    EXPECT_EQ((*built)[999]->GetComponent<TestHealth>()->Max, 999);
    EXPECT_EQ((*built)[999]->GetComponent<TestLinks>()->Target.Get(), (*built)[0]);
    _log.ExpectNoErrors();
}

} // namespace
} // namespace engine::test
