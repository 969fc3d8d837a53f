/*
 * Checks the shipped obstacle templates against each other as JSON text, without the engine. Both
 * tests walk the definitions in the database folder and follow asset paths from there: definition
 * to mould of the same name, mould to visuals, visuals to model and flip-book. The first test
 * checks that the links hold, the second that each flip-book and model has what the mould's
 * movement, bounce and definition ask for. What a mould should do comes from the ShippedRoles
 * table, so a change to a mould's movement or bounce has to be made there too.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

namespace fs = std::filesystem;

const fs::path Assets = SQUELBO_ASSETS_DIR;
constexpr std::string_view Suffix = ".template.json";

// Returns the whole document and not its "root", because generated templates have no such wrapper;
// callers index "root" where they expect one.
nlohmann::json Read(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

std::string StemOf(const fs::path& path) {
    const std::string name = path.filename().string();
    // Cuts the suffix by length, since path::stem would drop only ".json" and leave
    // "Rascal1.template". "Rascal1.template.json" has 21 characters and the suffix 14, which
    // leaves the 7 of "Rascal1". The file name must end in the suffix; this is not checked.
    return name.substr(0, name.size() - Suffix.size());
}

// The one component of that type on the template's root; null when there is none.
nlohmann::json FieldsOf(const nlohmann::json& root, std::string_view type) {
    for (const auto& component : root.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) {
            // A component without fields gives an empty object, so null means only that the
            // component itself is absent.
            return component.value("fields", nlohmann::json::object());
        }
    }
    return nullptr;
}

// Gives an empty string when the key is missing or the fields are null, so a broken link shows up
// in the caller's check of the path and not as an exception here.
std::string AssetPath(const nlohmann::json& fields, const char* key) {
    return fields.contains(key) ? fields[key].value("asset", "") : "";
}

// Checked as text: the models come from the art generator and are checked once they exist.
TEST(MonsterTemplateContentTest, EveryMouldHasATemplateNamedAfterItWhoseVisualsNameAModel) {
    int moulds = 0;
    for (const auto& entry : fs::directory_iterator(Assets / "Obstacles/Database")) {
        const std::string mould = StemOf(entry.path());
        SCOPED_TRACE(mould);
        ++moulds;
        ASSERT_EQ(Read(entry.path())["root"]["name"], mould);
        const fs::path mouldFile = Assets / "Obstacles/Moulds" / (mould + std::string(Suffix));
        ASSERT_TRUE(fs::exists(mouldFile));
        const nlohmann::json root = Read(mouldFile)["root"];
        EXPECT_EQ(root["name"], mould);
        const nlohmann::json mouldFields = FieldsOf(root, "ObstacleMould");
        ASSERT_FALSE(mouldFields.is_null());
        const std::string visualsPath = AssetPath(mouldFields, "VisualsTemplate");
        // The assertions that guard a path are fatal, because the next step opens the file it
        // names.
        ASSERT_TRUE(visualsPath.starts_with("Obstacles/Visuals/")) << visualsPath;
        const fs::path visualsFile = Assets / (visualsPath + std::string(Suffix));
        ASSERT_TRUE(fs::exists(visualsFile)) << visualsPath;

        const nlohmann::json visuals = FieldsOf(Read(visualsFile)["root"], "ObstacleVisuals");
        ASSERT_FALSE(visuals.is_null());
        // Visuals and model share a file name: Obstacles/Visuals/X must name Obstacles/Models/X.
        const std::string sheet = StemOf(visualsFile);
        EXPECT_EQ(AssetPath(visuals, "_Model"), "Obstacles/Models/" + sheet);
        if (fs::exists(Assets / "Obstacles/Models")) {
            EXPECT_TRUE(fs::exists(Assets / "Obstacles/Models" / (sheet + std::string(Suffix))));
        }
    }
    // Catches a definition that was lost or added unnoticed, so this number changes with the cast.
    // The loop starts from definitions; a mould file without one is not seen here.
    EXPECT_EQ(moulds, 43);
}

// What the shipped moulds do, so their flip-books can be checked before and after the movements
// and bounces that read them are on the templates: a template that carries one must agree.
struct Role {
    // Null stands for no such component. A mould missing from the table counts as having neither.
    const char* Movement = nullptr;
    const char* Behaviour = nullptr;
};

const std::map<std::string, Role>& ShippedRoles() {
    static const std::map<std::string, Role> roles{
        {"Rascal1", {"ObstacleMovement3Directions"}},
        {"Rascal2", {"ObstacleMovementEastWest"}},
        {"Rascal3", {"ObstacleMovementFSM"}},
        {"Rascal4", {"ObstacleMovementSlinky"}},
        {"Rascal5", {"ObstacleMovement8Directions"}},
        {"Creature2C", {"ObstacleMovement8Directions"}},
        {"Creature5B", {"ObstacleMovement3Directions"}},
        {"Native1", {nullptr, "ObstacleBouncePuddle"}},
        {"Native2", {nullptr, "ObstacleBounceRainbow"}},
        {"Native3", {nullptr, "ObstacleBounceGroundMouth"}},
        {"Native4", {nullptr, "ObstacleBouncePoopie"}},
        {"Native5", {nullptr, "ObstacleBouncePuffer"}},
        {"Trap2", {nullptr, "ObstacleBounceBear"}},
        {"Trap3", {nullptr, "ObstacleBounceSkarvo"}},
        {"Trap4", {nullptr, "ObstacleBounceWorm"}},
    };
    return roles;
}

// The component on the root whose type starts with the prefix; its type and fields.
std::pair<std::string, nlohmann::json> ComponentLike(const nlohmann::json& root, std::string_view prefix) {
    for (const auto& component : root.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        if (type.starts_with(prefix)) {
            return {type, component.value("fields", nlohmann::json::object())};
        }
    }
    // No match gives an empty type and null fields. AnimationsFor and HeadingIndex accept the null
    // and fall back to their defaults.
    return {"", nullptr};
}

// Clockwise in steps of 45 degrees. The index arithmetic in AnimationsFor relies on this order:
// the neighbours of a heading are its index plus and minus 1, modulo 8.
const char* const HeadingNames[] = {"North", "NorthEast", "East", "SouthEast", "South", "SouthWest", "West", "NorthWest"};

int HeadingIndex(const nlohmann::json& fields, const char* key) {
    const std::string name = fields.is_object() ? fields.value(key, "North") : "North";
    const auto* found = std::find(std::begin(HeadingNames), std::end(HeadingNames), name);
    // A name that is not in the list gives index 8, which the remainder turns into 0, so it counts
    // as North.
    return static_cast<int>(found - std::begin(HeadingNames)) % 8;
}

// The animations a movement plays: one per heading it can face, "Default" when it stands.
std::set<std::string> AnimationsFor(const std::string& movement, const nlohmann::json& fields) {
    if (movement == "ObstacleMovement3Directions") {
        const int start = HeadingIndex(fields, "_StartDirection");
        // The start heading and its two neighbours; adding 7 is stepping back by 1 without going
        // negative. From West, index 6, that is 7 for NorthWest and 13 % 8 = 5 for SouthWest.
        return {HeadingNames[start], HeadingNames[(start + 1) % 8], HeadingNames[(start + 7) % 8]};
    }
    if (movement == "ObstacleMovement8Directions") {
        return {std::begin(HeadingNames), std::end(HeadingNames)};
    }
    if (movement == "ObstacleMovementEastWest") {
        return {"East", "West"};
    }
    if (movement == "ObstacleMovementFSM") {
        // A flag that is not in the file counts as true, so only an explicit false removes a side.
        // With both removed the monster stands, and needs "Default".
        const bool east = !fields.is_object() || fields.value("_HasEastMovement", true);
        const bool west = !fields.is_object() || fields.value("_HasWestMovement", true);
        std::set<std::string> names;
        if (east) {
            names.insert("East");
        }
        if (west) {
            names.insert("West");
        }
        if (names.empty()) {
            names.insert("Default");
        }
        return names;
    }
    // Reached by moulds without a movement, and by any movement not named above, such as
    // ObstacleMovementSlinky.
    return {"Default"};
}

struct FlipBook {
    std::map<std::string, nlohmann::json> Anims;

    bool Has(const std::string& name) const { return Anims.contains(name); }
    // The 0-based tiles an animation shows.
    std::pair<int, int> Tiles(const std::string& name) const {
        const nlohmann::json& anim = Anims.at(name);
        // The file counts tiles from 1 and both ends are included: 9 to 14 becomes 8 to 13. With
        // both keys missing the result is -1 to -2, an empty range that no tile falls into.
        return {anim.value("_StartTile", 0) - 1, anim.value("_EndTile", -1) - 1};
    }
};

FlipBook ReadFlipBook(const std::string& path) {
    FlipBook book;
    const fs::path file = Assets / (path + std::string(Suffix));
    if (!fs::exists(file)) {
        // Reports without stopping, since a function that returns a value cannot use the fatal
        // assertions. The empty book then fails the caller's check for "Default" as well.
        ADD_FAILURE() << path << " does not exist";
        return book;
    }
    // Generated templates are the object itself, hand-written ones wrap it.
    nlohmann::json root = Read(file);
    // Assigning a part of root to root itself works because nlohmann's assignment takes its
    // argument by value, so the part is copied before the old content goes.
    root = root.contains("root") ? root["root"] : root;
    const nlohmann::json sprite = FieldsOf(root, "AnimatedSprite");
    if (sprite.is_null()) {
        ADD_FAILURE() << path << " has no AnimatedSprite";
        return book;
    }
    for (const auto& anim : sprite.value("_Anims", nlohmann::json::array())) {
        // When two animations share a name, emplace keeps the first.
        book.Anims.emplace(anim.value("_Name", ""), anim);
    }
    return book;
}

// Searches the whole tree below the node, depth first; the node's own name is not compared.
bool ModelHasChild(const nlohmann::json& node, const std::string& name) {
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        if (child.value("name", "") == name || ModelHasChild(child, name)) {
            return true;
        }
    }
    return false;
}

// Every mould's visuals play a flip-book with a "Default", a "Bounce" for the knock (but the
// puddle's: while it plays the monster is not Active and the slowing would end at once), a row
// for every heading its movement can face, and the frames its behaviour reads.
TEST(MonsterTemplateContentTest, EveryMouldsFlipBookHasWhatItsMovementAndBounceNeed) {
    const std::map<std::string, Role>& roles = ShippedRoles();
    std::set<std::string> movements;
    std::set<std::string> behaviours;
    for (const auto& entry : fs::directory_iterator(Assets / "Obstacles/Database")) {
        const std::string mould = StemOf(entry.path());
        SCOPED_TRACE(mould);
        const nlohmann::json definition = FieldsOf(Read(entry.path())["root"], "ObstacleDefinition");
        const nlohmann::json mouldRoot = Read(Assets / "Obstacles/Moulds" / (mould + std::string(Suffix)))["root"];
        const std::string visualsPath = AssetPath(FieldsOf(mouldRoot, "ObstacleMould"), "VisualsTemplate");
        const nlohmann::json visuals = FieldsOf(Read(Assets / (visualsPath + std::string(Suffix)))["root"], "ObstacleVisuals");
        const std::string bookPath = AssetPath(visuals, "_AnimatedSpriteTemplate");
        ASSERT_TRUE(bookPath.starts_with("Obstacles/Animations/")) << bookPath;
        const FlipBook book = ReadFlipBook(bookPath);
        EXPECT_TRUE(book.Has("Default"));

        const auto role = roles.find(mould);
        const Role shipped = role != roles.end() ? role->second : Role{};
        const auto [movement, movementFields] = ComponentLike(mouldRoot, "ObstacleMovement");
        const auto [behaviour, behaviourFields] = ComponentLike(mouldRoot, "ObstacleBounce");
        if (!movement.empty()) {
            // A movement on a mould that the table gives none is compared with an empty string and
            // fails, so the table cannot fall behind the templates.
            EXPECT_EQ(movement, shipped.Movement ? shipped.Movement : "");
        }
        if (!behaviour.empty()) {
            EXPECT_EQ(behaviour, shipped.Behaviour ? shipped.Behaviour : "");
        }
        const std::string walks = shipped.Movement ? shipped.Movement : "";
        const std::string bounces = shipped.Behaviour ? shipped.Behaviour : "";
        movements.insert(walks);
        behaviours.insert(bounces);
        // Goes by the table's movement, not the template's, so the book is checked even while the
        // template carries none. The fields are then null, and a three-way walker is taken to
        // start at North.
        for (const std::string& name : AnimationsFor(walks, movementFields)) {
            EXPECT_TRUE(book.Has(name)) << name;
        }
        // An equality, so it works both ways: the puddle fails if its book does have a "Bounce".
        EXPECT_EQ(book.Has("Bounce"), bounces != "ObstacleBouncePuddle");
        if (bounces == "ObstacleBounceWorm" && behaviourFields.is_object()) {
            const auto [first, last] = book.Tiles("Default");
            for (const int frame : behaviourFields.value("_BigBounceFrames", std::vector<int>{})) {
                // Big bounce frames count from the start of the loop, not from the start of the
                // sheet. With a "Default" of 5 to 12, first is 4 and last is 11, so frames up to 7
                // are allowed.
                EXPECT_LE(frame, last - first) << "big bounce frame " << frame;
            }
        }

        // Tiles on which the monster cannot be touched are tiles of its loop, shown on a mesh
        // of their own.
        const nlohmann::json model = Read(Assets / (AssetPath(visuals, "_Model") + std::string(Suffix)));
        const std::vector<int> ducked = definition.value("_NonCollideableAnimTiles", std::vector<int>{});
        // The second mesh and the list of tiles must come together; either one without the other
        // fails.
        EXPECT_EQ(ModelHasChild(model, "CharacterModelAlt"), !ducked.empty());
        if (!ducked.empty()) {
            const auto [first, last] = book.Tiles("Default");
            for (const int tile : ducked) {
                // Unlike the big bounce frames, these are 0-based tiles of the sheet: a "Default"
                // of 5 to 12 allows 4 to 11.
                EXPECT_TRUE(tile >= first && tile <= last) << "tile " << tile;
            }
        }
        // An extra mesh has its material and its own flip-book.
        const std::string extra = definition.value("ExtraMaterialName", "");
        EXPECT_EQ(ModelHasChild(model, "CharacterModelExtra"), !extra.empty());
        // The extra mesh, its flip-book and the material name in the definition are either all
        // there or all absent.
        EXPECT_EQ(visuals.contains("_AnimatedSpriteTemplateExtra"), !extra.empty());
        if (!extra.empty()) {
            EXPECT_TRUE(fs::exists(Assets / ("Obstacles/Materials/" + extra + ".mat.json")));
            EXPECT_TRUE(ReadFlipBook(AssetPath(visuals, "_AnimatedSpriteTemplateExtra")).Has("Default"));
        }
    }
    // Every movement and every behaviour is shipped on some mould.
    EXPECT_EQ(movements.size(), 6u);
    // Both sets also hold the empty string, from moulds without a movement or without a behaviour.
    // So 6 is five movements and the empty one, and 9 is eight behaviours and the empty one; a new
    // kind in the table raises its number by 1.
    EXPECT_EQ(behaviours.size(), 9u);
}

} // namespace
} // namespace squelbo::test
