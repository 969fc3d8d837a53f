/*
 * Exercises ContentStore against a folder of sample files, in-memory items and temporary folders
 * with links. SetUp points the store at the sample folder, and the tests then load items by path
 * and type and check what comes back, what is logged and what stays cached. The store is one
 * shared instance, so each test starts from a fresh SetRoot and relies on the base fixture's
 * TearDown to clear what it added. Lifetime tests compare weak pointers and object counts before
 * and after a release.
 */
#include "engine/content/ContentStore.h"

#include "ContentFixture.h"
#include "engine/content/SceneBuilder.h"
#include "engine/storage/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Has no trailing slash: the tests append "/Missing" and their own slash variants, and the probe
// test compares a full file path built from it.
const std::string DataFolder = std::string(SQUELBO_TEST_DATA_DIR) + "/content";

// Keeps the file path its loader was given, so the test can check both paths. The constructor
// takes the item path first, the reverse of the loader's parameters.
class ProbeAsset final : public Asset {
public:
    ProbeAsset(std::string path, std::string filePath) : Asset(std::move(path)), FilePath(std::move(filePath)) {}
    std::string FilePath;
};

class ContentStoreTest : public ContentFixture {
protected:
    // The base goes first so that the test types are registered before a template naming them is
    // loaded. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_TRUE(_store.SetRoot(DataFolder));
    }

    // Keeps the order of the items, since the LoadAll tests check order as well as content.
    template <class T>
    static std::vector<std::string> PathsOf(const std::vector<std::shared_ptr<T>>& items) {
        std::vector<std::string> paths;
        for (const auto& item : items) {
            paths.push_back(item->Path());
        }
        return paths;
    }

    ContentStore& _store = ContentStore::Instance();
};

TEST_F(ContentStoreTest, ItemsGoByTheirPathWithoutExtension) {
    const auto hill = _store.Load<Template>("Hills/AllHills/Hill2");
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->Path(), "Hills/AllHills/Hill2");
    EXPECT_EQ(hill->Name(), "Hill2");
    ASSERT_NE(hill->Root(), nullptr);
    EXPECT_TRUE(hill->Root()->IsTemplate());
    // The default is 0, so 2 can only come from the file's own fields.
    EXPECT_EQ(hill->Root()->GetComponent<TestMover>()->Speed, 2);

    const auto table = _store.Load<TextAsset>("Data/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(), "Key,Value\nA,1\n");
    EXPECT_FALSE(_store.Contains("Readme")); // no loader for .md
    _log.ExpectNoErrors();
}

// The requested type is part of the lookup: one path gives the text to one caller and the template
// to another, and loading the first must not hide the second.
TEST_F(ContentStoreTest, FilesSharingAPathAreToldApartByType) {
    const auto text = _store.Load<TextAsset>("Shared/Thing");
    const auto thing = _store.Load<Template>("Shared/Thing");

    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "shared text\n");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Root()->Name(), "Thing");
}

// Covers a path that does not exist and two that exist only as another type. Callers can therefore
// probe for an item without filling the log.
TEST_F(ContentStoreTest, MissingItemsAndOtherTypesAreNoneWithoutLogging) {
    EXPECT_EQ(_store.Load<Template>("Hills/Nope"), nullptr);
    EXPECT_EQ(_store.Load<Template>("Data/Table"), nullptr);
    EXPECT_EQ(_store.Load<TextAsset>("Hills/AllHills/Hill1"), nullptr);
    EXPECT_EQ(_log.Entries().size(), 0u);
}

// The failure is remembered after the first attempt: the second load gives null again without
// another message.
TEST_F(ContentStoreTest, BrokenFileLogsOneErrorHoweverOftenItIsAskedFor) {
    EXPECT_EQ(_store.Load<Template>("Broken/Bad"), nullptr);
    EXPECT_EQ(_store.Load<Template>("Broken/Bad"), nullptr);

    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Broken/Bad.template.json is not valid JSON"));
}

TEST_F(ContentStoreTest, LoadAllGivesTheFolderAndBelowInOrdinalOrder) {
    // Ordinal order compares character codes. Hill10 comes before Hill2 because '1' is below '2',
    // and Zebra before apple because capitals come before small letters.
    EXPECT_THAT(PathsOf(_store.LoadAll<Template>("Hills")),
                ElementsAre("Hills/AllHills/Hill1", "Hills/AllHills/Hill10", "Hills/AllHills/Hill2", "Hills/Zebra",
                            "Hills/apple"));
    // A trailing slash makes no difference, and an empty folder name means the whole root.
    EXPECT_THAT(PathsOf(_store.LoadAll<TextAsset>("Hills/")), ElementsAre("Hills/Notes"));
    EXPECT_THAT(PathsOf(_store.LoadAll<TextAsset>("")), ElementsAre("Data/Table", "Hills/Notes", "Shared/Thing"));
}

TEST_F(ContentStoreTest, LoadsAreCachedUntilNothingElseHoldsThem) {
    const std::size_t cachedBefore = _store.CachedCount();
    auto first = _store.Load<Template>("Hills/AllHills/Hill1");
    auto kept = _store.Load<Template>("Hills/AllHills/Hill2");
    EXPECT_EQ(_store.Load<Template>("Hills/AllHills/Hill1"), first);
    EXPECT_EQ(_store.CachedCount(), cachedBefore + 2);
    // Watches the template without counting as a holder, so it does not keep the release from
    // dropping it.
    const std::weak_ptr<Template> watch = first;
    const std::size_t objects = World::Current().ObjectCount();

    first.reset();
    // Only Hill1 goes: the store has the last reference to it, while kept still holds Hill2.
    _store.ReleaseUnreferenced();

    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(_store.CachedCount(), cachedBefore + 1);
    EXPECT_EQ(World::Current().ObjectCount(), objects - 1); // the template's inert tree is freed
    EXPECT_EQ(_store.Load<Template>("Hills/AllHills/Hill2"), kept);
    // A released item is not lost; the next load builds it anew from its file.
    const auto again = _store.Load<Template>("Hills/AllHills/Hill1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Root()->Name(), "Hill1");
}

// A release walks only what was loaded; paths the index loses on the way (re-indexed, forgotten,
// removed) are neither walked afterwards nor lose what stays releasable.
TEST_F(ContentStoreTest, AReleaseAfterTheIndexChangedDropsWhatNothingHolds) {
    _store.AddTemplate("Props/Crate", [](Object&) {});
    _store.AddTemplate("Props/Barrel", [](Object&) {});
    auto crate = _store.Load<Template>("Props/Crate");
    const std::weak_ptr<Template> crateWatch = crate;
    // The result is a temporary, so from here on only the store holds the barrel.
    ASSERT_NE(_store.Load<Template>("Props/Barrel"), nullptr);
    const auto forgotten = _store.Load<Template>("Hills/AllHills/Hill2");
    // Counted while the crate, the barrel and Hill2 are loaded. Hill1 is loaded later and released
    // again, so it cancels out, and Hill2 survives in forgotten. That leaves a difference of 2.
    const std::size_t objects = World::Current().ObjectCount();

    _store.RemoveItem("Props/Barrel");
    _store.Forget("Hills/AllHills/Hill2");
    // Indexes the folder a second time; the crate, loaded before this, must still be found by the
    // release.
    ASSERT_TRUE(_store.SetRoot(DataFolder));
    auto hill = _store.Load<Template>("Hills/AllHills/Hill1");
    const std::weak_ptr<Template> hillWatch = hill;
    crate.reset();
    hill.reset();
    _store.ReleaseUnreferenced();

    EXPECT_TRUE(crateWatch.expired()) << "an in-memory item loaded before the re-index";
    EXPECT_TRUE(hillWatch.expired()) << "a file item loaded after it";
    EXPECT_EQ(World::Current().ObjectCount(), objects - 2); // the barrel and the crate
    ASSERT_NE(forgotten, nullptr);
    EXPECT_NE(forgotten->Root(), nullptr);
}

TEST_F(ContentStoreTest, ScenesReferToTheCachedItems) {
    EXPECT_TRUE(_store.HasScene("Meadow"));
    std::string error;
    const auto roots = _store.BuildScene("Meadow", error);
    ASSERT_TRUE(roots) << error;

    const auto& links = *(*roots)[0]->GetComponent<TestLinks>();
    // Compares pointers, not contents: the scene's fields must share the cached items instead of
    // loading copies.
    EXPECT_EQ(links.Spawn, _store.Load<Template>("Hills/AllHills/Hill1"));
    EXPECT_EQ(links.Notes, _store.Load<TextAsset>("Shared/Thing"));
    EXPECT_EQ(links.Health.Get(), (*roots)[1]->GetComponent<TestHealth>());

    // Scene failures come back through the error string and not the log, which is why the log must
    // still be free of errors at the end.
    EXPECT_FALSE(_store.BuildScene("Nowhere", error));
    EXPECT_FALSE(_store.BuildScene("Broken", error));
    EXPECT_THAT(error, ::testing::HasSubstr("Levels/Broken.scene.json is not valid JSON"));
    _log.ExpectNoErrors();
}

TEST_F(ContentStoreTest, AssetFieldsNameThePathOfWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hills/Nope", "TestLinks._Spawn: no content item 'Hills/Nope'"},
        {"Data/Table", "TestLinks._Spawn: content item 'Data/Table' is not a Template"},
    };
    for (const auto& [path, message] : cases) {
        // Each case expects exactly one error, so the entries of the case before it have to go.
        _log.Clear();
        const auto& links = BuildOne<TestLinks>("TestLinks", std::string(R"({"_Spawn": {"asset": ")") + path + "\"}}");
        EXPECT_EQ(links.Spawn, nullptr);
        EXPECT_EQ(_log.Count(LogLevel::Error), 1) << path;
        EXPECT_TRUE(_log.Contains(LogLevel::Error, message)) << path;
    }

    _log.Clear();
    // The template asks for itself while it is still being loaded. The load must notice this, or
    // it would never end; the template itself still comes out, with the field left null.
    const auto loop = _store.Load<Template>("Cycle/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Root()->GetComponent<TestLinks>()->Spawn, nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "content item 'Cycle/Loop' refers to itself"));
}

TEST_F(ContentStoreTest, TemplateFilesInstanceOtherTemplatesButNotThemselves) {
    const auto nest = _store.Load<Template>("Cycle/Nest");

    ASSERT_NE(nest, nullptr);
    ASSERT_EQ(nest->Root()->ChildCount(), 2);
    const Object& hill = *nest->Root()->Child(0);
    EXPECT_EQ(hill.Name(), "Hill1");
    // The instance overrides the speed with 4, while the template it came from keeps 1, so the
    // override was applied to a copy.
    EXPECT_EQ(hill.GetComponent<TestMover>()->Speed, 4);
    EXPECT_EQ(_store.Load<Template>("Hills/AllHills/Hill1")->Root()->GetComponent<TestMover>()->Speed, 1);
    EXPECT_EQ(nest->Root()->Child(1)->ChildCount(), 0); // an empty stand-in for the instance
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    // The message names the file, then the object's path within it, then the cause.
    EXPECT_TRUE(_log.Contains(LogLevel::Error,
                              "Cycle/Nest.template.json: Nest/Nest: template: content item 'Cycle/Nest' refers to itself"));
}

TEST_F(ContentStoreTest, InMemoryItemsHideFilesAndClearDropsEverything) {
    int builds = 0;
    // The builder captures a local by reference and runs only at the first load, so the counter
    // has to outlive that load.
    _store.AddTemplate("Props/Crate", [&builds](Object& root) {
        ++builds;
        root.AddComponent<TestMover>()->Speed = 9;
    });
    // The sample folder has a file at this path too; the in-memory text wins until it is removed.
    _store.AddText("Data/Table", "in memory");
    auto pinned = std::make_shared<TextAsset>("Words/Hello", "hello");
    _store.AddItem("Words/Hello", pinned);

    EXPECT_EQ(builds, 0); // built on first use
    const auto crate = _store.Load<Template>("Props/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(crate->Root()->Name(), "Crate");
    EXPECT_EQ(crate->Root()->GetComponent<TestMover>()->Speed, 9);
    EXPECT_EQ(_store.Load<TextAsset>("Data/Table")->Text(), "in memory");
    // An item handed over ready-made has no file or builder to make it again, so a release must
    // keep it even when nobody else holds it.
    pinned.reset();
    _store.ReleaseUnreferenced();
    ASSERT_NE(_store.Load<TextAsset>("Words/Hello"), nullptr);
    EXPECT_EQ(_store.Load<TextAsset>("Words/Hello")->Text(), "hello");

    // Removing an in-memory item shows the file it hid; where there is none, nothing is left.
    _store.RemoveItem("Data/Table");
    ASSERT_NE(_store.Load<TextAsset>("Data/Table"), nullptr);
    EXPECT_NE(_store.Load<TextAsset>("Data/Table")->Text(), "in memory");
    _store.RemoveItem("Words/Hello");
    EXPECT_EQ(_store.Load<TextAsset>("Words/Hello"), nullptr);
    // Forgetting hides the file too; what was loaded stays with its holder.
    const auto table = _store.Load<TextAsset>("Data/Table");
    // Unlike RemoveItem, this leaves the path empty although the file is still on disk.
    _store.Forget("Data/Table");
    EXPECT_EQ(_store.Load<TextAsset>("Data/Table"), nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->Text().empty());
    // Put back so that Clear has an in-memory item to drop as well as files.
    _store.AddItem("Words/Hello", std::make_shared<TextAsset>("Words/Hello", "hello"));

    // Drops the folder's index too, so file items and scenes are gone until the next SetRoot.
    _store.Clear();

    EXPECT_EQ(_store.Load<TextAsset>("Words/Hello"), nullptr);
    EXPECT_EQ(_store.Load<Template>("Hills/AllHills/Hill1"), nullptr);
    EXPECT_FALSE(_store.HasScene("Meadow"));
    EXPECT_NE(crate->Root(), nullptr); // still held here
}

TEST_F(ContentStoreTest, RegisteredLoadersTakeTheirExtension) {
    // Registered after SetUp has already indexed the folder, so files with a newly known extension
    // must still be picked up. The whole ".probe.json" is cut from the item path, leaving
    // Probes/One and not Probes/One.probe.
    _store.RegisterLoader(".probe.json", [](const std::string& filePath, const std::string& itemPath) {
        return std::make_shared<ProbeAsset>(itemPath, filePath);
    });

    const auto probe = _store.Load<ProbeAsset>("Probes/One");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Path(), "Probes/One");
    EXPECT_EQ(probe->FilePath, DataFolder + "/Probes/One.probe.json");
}

// However the folder is written, its items keep the paths below it.
TEST_F(ContentStoreTest, ARootWrittenWithATrailingSlashOrADotIndexesTheSamePaths) {
    // Each spelling adds characters after the folder's name. Cutting item paths at the length of
    // the plain name would leave a stray slash or dot at their front.
    for (const std::string& root : {DataFolder + "/", DataFolder + "//", DataFolder + "/./"}) {
        SCOPED_TRACE(root);
        ASSERT_TRUE(_store.SetRoot(root));
        const auto hill = _store.Load<Template>("Hills/AllHills/Hill2");
        ASSERT_NE(hill, nullptr);
        EXPECT_EQ(hill->Path(), "Hills/AllHills/Hill2");
    }
}

// A link to a file is that file; a link to a folder is not walked, so a loop of links cannot
// make the index endless.
TEST_F(ContentStoreTest, LinksToFilesAreIndexedAndLinksToFoldersAreNotWalked) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Sub/Deeper");
    std::ofstream(folder / "Sub/Deeper/Note.txt") << "deep";
    std::ofstream(folder / "Top.txt") << "top";
    std::filesystem::create_symlink(folder / "Top.txt", folder / "Linked.txt");
    // Points back at a folder above itself. Following it would find Sub/Deeper/Loop/Deeper/Note,
    // then the same again one level deeper, and so on.
    std::filesystem::create_directory_symlink(folder / "Sub", folder / "Sub/Deeper/Loop");
    ASSERT_TRUE(_store.SetRoot(folder.Path()));
    // The linked file appears under the link's own name, next to the file it points to.
    EXPECT_THAT(PathsOf(_store.LoadAll<TextAsset>("")), ::testing::ElementsAre("Linked", "Sub/Deeper/Note", "Top"));
    _log.ExpectNoErrors();
}

TEST_F(ContentStoreTest, ARootThatIsNoFolderIsRejected) {
    EXPECT_FALSE(_store.SetRoot(DataFolder + "/Missing"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "is not a folder"));
    // SetUp had indexed a valid folder with this item, so a rejected root also drops the files of
    // the previous one.
    EXPECT_EQ(_store.Load<Template>("Hills/AllHills/Hill1"), nullptr);
}

} // namespace
} // namespace engine::test
