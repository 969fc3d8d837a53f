/*
 * Tests the ways a Mesh comes to be: read from a JSON file, read from the binary twin beside it,
 * or made as a named primitive. A last test covers how MeshFilter hands meshes out. Bad input
 * shows in both the returned mesh and the log, so the tests look at both. The twin test damages
 * copies of one shipped JSON and binary pair, case by case, and compares what MeshFile::Load gives
 * with what MeshFile::Parse makes of the undamaged JSON. The byte helpers before it read, write
 * and edit those copies.
 */
#include "engine/render/MeshFile.h"
#include "engine/render/MeshPrimitives.h"

#include "RenderFixture.h"
#include "engine/content/ContentStore.h"
#include "engine/storage/TempFolder.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::test {
namespace {

class MeshContentTest : public RenderFixture {};

TEST_F(MeshContentTest, LoadsMeshFiles) {
    const auto mesh = ContentStore::Instance().Load<Mesh>("Meshes/Tri");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(mesh->TriangleCount(), 1);
    EXPECT_EQ(mesh->Normals()[1], Vector3(0, 0, -1));
    EXPECT_EQ(mesh->Uvs()[2], Vector2(1, 0));
    EXPECT_EQ(mesh->Colours()[0], Colour(1, 0, 0, 1)); // alpha left out: opaque
    EXPECT_EQ(mesh->Colours()[1], Colour(0, 1, 0, 0.5f));
    EXPECT_EQ(mesh->GetBounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->GetBounds().Max(), Vector3(1, 1, 0));
    _log.ExpectNoErrors();
}

// The mesh survives both faults in its file: an index with no vertex takes its whole triangle with
// it, and a uv list without one entry per vertex is dropped whole.
TEST_F(MeshContentTest, OutOfRangeIndicesAreSkippedWithOneError) {
    const auto mesh = ContentStore::Instance().Load<Mesh>("Meshes/BadIndex");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(mesh->TriangleCount(), 0);
    EXPECT_TRUE(mesh->Uvs().empty());
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(4, 4, 4)); // as authored
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Meshes/BadIndex.mesh.json: triangles[2] = 7 is out of range (3 vertices)"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Meshes/BadIndex.mesh.json: uvs has 1 entries for 3 vertices"));
    // One error for the triangles and one for the uvs; a repeat of either would fail here.
    EXPECT_EQ(_log.Count(LogLevel::Error), 2);
}

// The texts in the table cost the whole mesh, while a triangle list of the wrong length, tried
// last, costs just the triangles.
TEST_F(MeshContentTest, MalformedFilesAreRejected) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"[1, 2]", "Bad.mesh.json: not a JSON object"},
        {R"({"vertices": [[0, 0]]})", "Bad.mesh.json: vertices[0] needs 3 numbers"},
        {R"({"vertices": 3})", "Bad.mesh.json: \"vertices\" is not a list"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(MeshFile::Parse(c.Text, "Bad", "Bad.mesh.json"), nullptr) << c.Text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error)) << c.Text;
    }
    LogCapture log;
    // A triangle takes three indices, so two make none. The vertex is still good and the mesh is
    // returned.
    const auto partial = MeshFile::Parse(R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "Odd", "Odd.mesh.json");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->TriangleCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Odd.mesh.json: triangles: 2 indices is not a whole number of triangles"));
}

// Gives an empty string when the file can't be opened, so callers have to check for that. Binary
// mode keeps the byte count true to the file, which matters because the twin is matched against
// the length of its JSON.
std::string ReadMeshFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller loads the file.
void WriteMeshFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Puts a word into the binary and sets its checksum again, so only the reader's own checks can
// catch what the word says.
void SetMeshBinaryWord(std::string& bytes, std::size_t word, std::uint32_t value) {
    // Words are counted from the start of the file, header included: word 1 is at byte 4 and word
    // 5 at byte 20. memcpy is used because a string's bytes need not be aligned for a uint32_t.
    std::memcpy(bytes.data() + word * 4, &value, 4);
    std::uint32_t hash = 2166136261u;
    // The checksum covers the words from byte 28 on, which leaves out the header and the
    // checksum's own place at byte 24. The new value must be in before this loop, or the sum would
    // be taken over the old one.
    for (std::size_t at = 28; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t w = 0;
        std::memcpy(&w, bytes.data() + at, 4);
        hash = (hash ^ w) * 16777619u;
    }
    std::memcpy(bytes.data() + 24, &hash, 4);
}

// Whatever is wrong with the compact twin, the mesh still comes whole from its JSON, with one
// message naming the twin and why.
TEST_F(MeshContentTest, ABadOrMissingBinaryTwinFallsBackToTheJsonWithOneMessage) {
    const std::string shipped = SQUELBO_ASSETS_DIR "/Flight/Meshes/Sky.mesh";
    const std::string json = ReadMeshFileBytes(shipped + ".json");
    const std::string binary = ReadMeshFileBytes(shipped + ".bin");
    // An unreadable twin comes back empty; stopping here keeps the cases below from indexing into
    // nothing.
    ASSERT_FALSE(binary.empty());
    // Parsed from the text alone, so no twin plays a part in the mesh that the cases are compared
    // with.
    const auto expected = MeshFile::Parse(json, "Sky", "Sky.mesh.json");
    ASSERT_NE(expected, nullptr);

    struct Case {
        const char* Name;
        // Changes this case's own copies of the two files in place. A binary left empty means that
        // no twin is written.
        std::function<void(std::string& json, std::string& binary)> Damage;
        LogLevel Level;
        std::string Message; // empty: the twin is read, and nothing is said
    };
    const std::string twin = "Meshes/Sky.mesh.bin: ";
    const std::string fallback = "; the mesh is read from its JSON";
    // The messages also pin the order of the reader's checks. Cutting off four bytes spoils the
    // checksum too, yet the length is what must be reported.
    const Case cases[] = {
        {"intact", [](std::string&, std::string&) {}, LogLevel::Error, ""},
        // A twin from before the generator wrote bounds: they are grown over its vertices.
        {"older, without bounds",
         [](std::string&, std::string& b) {
             std::uint32_t parts = 0;
             // The flags are read first so that just the bounds bit is cleared below and the
             // others stay as they were.
             std::memcpy(&parts, b.data() + 20, 4);
             // The bounds are six 4-byte words at the end, hence 24 bytes. They go before the
             // flags are set, so that the new checksum is taken over the shortened data.
             b.resize(b.size() - 24);
             SetMeshBinaryWord(b, 5, parts & ~8u);
         },
         LogLevel::Error, ""},
        {"missing", [](std::string&, std::string& b) { b.clear(); }, LogLevel::Warning,
         twin + "missing, so the mesh is read from its JSON"},
        {"empty", [](std::string&, std::string& b) { b = "x"; }, LogLevel::Error, twin + "too short for a mesh binary" + fallback},
        {"another form", [](std::string&, std::string& b) { b[0] = 'X'; }, LogLevel::Error, twin + "not a mesh binary" + fallback},
        {"newer version", [](std::string&, std::string& b) { SetMeshBinaryWord(b, 1, 2); }, LogLevel::Error,
         twin + "version 2, this game reads 1" + fallback},
        {"JSON edited since", [](std::string& j, std::string&) { j += "\n"; }, LogLevel::Error,
         twin + "made from a JSON of " + std::to_string(json.size()) + " bytes, which now has " +
             std::to_string(json.size() + 1) + fallback},
        {"cut short", [](std::string&, std::string& b) { b.resize(b.size() - 4); }, LogLevel::Error,
         twin + std::to_string(binary.size() - 4) + " bytes where its header needs " + std::to_string(binary.size()) + fallback},
        {"a flipped bit", [](std::string&, std::string& b) { b[40] ^= 1; }, LogLevel::Error,
         twin + "damaged (its checksum does not match)" + fallback},
        // The last triangle's last index comes just before the bounds' six words.
        {"an index past the vertices", [](std::string&, std::string& b) { SetMeshBinaryWord(b, b.size() / 4 - 7, 4); },
         LogLevel::Error, twin + "triangle index 4 is out of range (4 vertices)" + fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, so that a case without a twin can't find the one written
        // before it.
        TempFolder folder;
        std::string caseJson = json;
        std::string caseBinary = binary;
        c.Damage(caseJson, caseBinary);
        WriteMeshFileBytes(folder / "Sky.mesh.json", caseJson);
        // A zero-length file would not be a missing one, so nothing is written. The case named
        // "empty" keeps one byte for the same reason.
        if (!caseBinary.empty()) {
            WriteMeshFileBytes(folder / "Sky.mesh.bin", caseBinary);
        }
        LogCapture log;
        // Messages name the twin by the content name given here, not by its path in the temporary
        // folder.
        const auto mesh = std::dynamic_pointer_cast<Mesh>(MeshFile::Load(folder / "Sky.mesh.json", "Meshes/Sky"));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Vertices(), expected->Vertices());
        EXPECT_EQ(mesh->Normals(), expected->Normals());
        EXPECT_EQ(mesh->Uvs(), expected->Uvs());
        EXPECT_EQ(mesh->Triangles(), expected->Triangles());
        EXPECT_EQ(mesh->GetBounds().Min(), expected->GetBounds().Min());
        EXPECT_EQ(mesh->GetBounds().Max(), expected->GetBounds().Max());
        // Errors and warnings are added up, so a second message at either level fails the case.
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), c.Message.empty() ? 0 : 1);
        if (!c.Message.empty()) {
            EXPECT_TRUE(log.Contains(c.Level, c.Message)) << c.Message;
        }
    }
}

// Every triangle must face outwards (clockwise front faces: the cross product of its edges
// points at the viewer) and agree with the vertex normals.
TEST_F(MeshContentTest, PrimitivesFaceOutwards) {
    for (const std::string_view name : MeshPrimitives::Names()) {
        SCOPED_TRACE(name);
        const auto mesh = MeshPrimitives::Create(name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->TriangleCount(), 0);
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        ASSERT_EQ(mesh->Normals().size(), v.size());
        ASSERT_EQ(mesh->Uvs().size(), v.size());
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // For the corners (0,0,0), (0,1,0), (1,0,0) the edges are (0,1,0) and (1,0,0), and
            // their cross product is (0,0,-1): the triangle faces -z.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle without area has a zero cross product and so no direction for the checks
            // below to test.
            ASSERT_GT(face.Length(), 0) << "degenerate triangle " << i / 3;
            const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3;
            // The direction from the origin to the triangle's centre counts as outwards, which
            // works for solids around the origin. For a flat shape through the origin the dot
            // product would be 0.
            if (name != "quad" && name != "plane") {
                ASSERT_GT(Vector3::Dot(face, centre), 0) << "triangle " << i / 3 << " faces inwards";
            }
            // Above 0 rather than equal, since the normals of a rounded shape lean away from the
            // flat face.
            ASSERT_GT(Vector3::Dot(face, mesh->Normals()[t[i]]), 0) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(MeshPrimitives::Create("quad")->Normals()[0], Vector3::Forward);
    EXPECT_EQ(MeshPrimitives::Create("plane")->Normals()[0], Vector3::Up);
}

TEST_F(MeshContentTest, PrimitiveSizes) {
    struct Case {
        const char* Name;
        Vector3 Size;
    };
    // The names are in mixed case on purpose: Get finds a primitive whatever the case of its name.
    const Case cases[] = {{"Quad", {1, 1, 0}}, {"plane", {10, 0, 10}}, {"BOX", {1, 1, 1}}, {"sphere", {1, 1, 1}}, {"capsule", {1, 2, 1}}};
    for (const Case& c : cases) {
        const auto mesh = MeshPrimitives::Get(c.Name);
        ASSERT_NE(mesh, nullptr) << c.Name;
        const Vector3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.Size.x, 1e-5f) << c.Name;
        EXPECT_NEAR(size.y, c.Size.y, 1e-5f) << c.Name;
        EXPECT_NEAR(size.z, c.Size.z, 1e-5f) << c.Name;
    }
    // Pointers are compared here: both spellings, and the content path below, must give the same
    // shared mesh and not equal copies.
    EXPECT_EQ(MeshPrimitives::Get("box"), MeshPrimitives::Get("Box"));
    EXPECT_EQ(ContentStore::Instance().Load<Mesh>("Primitives/Capsule"), MeshPrimitives::Get("capsule"));
    EXPECT_EQ(MeshPrimitives::Get("torus"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "No mesh primitive named 'torus'"));
}

TEST_F(MeshContentTest, MeshFilterGivesAnOwnCopyOnDemand) {
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    MeshFilter& filter = *box.GetComponent<MeshFilter>();
    const auto shared = filter.SharedMesh();
    // The first call makes the copy and later calls return that same one, so edits through it stay
    // with this filter.
    const auto own = filter.Mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter.Mesh(), own);
    const std::vector<Vector3> flat(static_cast<std::size_t>(own->VertexCount()), Vector3::Up);
    own->SetNormals(flat);
    // The box primitive is shared by whatever else uses it, so the edit must not reach it.
    EXPECT_NE(shared->Normals()[0], Vector3::Up);

    // Added at run time, with no mesh yet: an empty one to fill.
    Ref<Object> made = _harness.Build("Made", [](Object&) {});
    Ref<MeshFilter> added = made->AddComponent<MeshFilter>();
    made->AddComponent<MeshRenderer>();
    EXPECT_EQ(added->Mesh()->VertexCount(), 0);
}

} // namespace
} // namespace engine::test
