// A gouge's mesh stitched from the two templates as its spline grows; the templates' faults; the
// fade; the shared staging mesh; the sun fed into the gouge material.
#include "src/ShippedGame.h"

#include "gouge/GougeLightDirection.h"
#include "gouge/GougeRender.h"
#include "gouge/GougeRenderMesh.h"
#include "gouge/GougeSpline.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float Tolerance = 1e-5f;

// What the engine mesh draws: its non-empty triangles, and the vertices up to the last one used.
struct Drawn {
    int Vertices = 0;
    int Indices = 0;
};

Drawn Count(const engine::Mesh& mesh) {
    Drawn drawn;
    const std::vector<std::uint32_t>& triangles = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (triangles[i] == 0 && triangles[i + 1] == 0 && triangles[i + 2] == 0) {
            continue;
        }
        drawn.Indices += 3;
        const std::uint32_t top = std::max({triangles[i], triangles[i + 1], triangles[i + 2]});
        drawn.Vertices = std::max(drawn.Vertices, static_cast<int>(top) + 1);
    }
    return drawn;
}

// The shipped templates: a stub is one end, one mid and one end; each later sample one mid.
Drawn Expected(int samples) { return {21 + 7 * (samples - 1) + 14, 72 + 36 * (samples - 1) + 72}; }

struct Drawing {
    std::shared_ptr<GougeSpline> Spline;
    GougeRender* Render = nullptr;
    engine::Mesh* Mesh = nullptr;
};

// A gouge's renderer as the gouge adds it, on a spline starting at the origin.
Drawing NewGouge(engine::test::Harness& harness, bool newInput = true) {
    Drawing d;
    d.Spline = std::make_shared<GougeSpline>(Vector3::Zero, newInput);
    engine::Ref<engine::Object> object = harness.Build("Gouge", [](engine::Object&) {});
    d.Render = object->AddComponent<GougeRender>().Get();
    d.Render->SetSpline(d.Spline);
    d.Mesh = object->GetComponent<engine::MeshFilter>()->Mesh().get();
    return d;
}

// Straight down the hill in steps just over the least a point may move.
void Extend(GougeSpline& spline, int points, float from = 0) {
    for (int i = 1; i <= points; ++i) {
        spline.AddPoint({0, 0, from + 0.36f * static_cast<float>(i)});
    }
}

class GougeRenderFixture : public ::testing::Test {
protected:
    Drawing NewGouge(bool newInput = true) { return test::NewGouge(harness, newInput); }

    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
};

class GougeRenderTest : public GougeRenderFixture {
protected:
    GougeRenderTest() { GougeRender::LoadMeshes(); }
};

TEST_F(GougeRenderTest, TheShippedTemplatesDrawTheStubEverySampleAndAWholeGouge) {
    ASSERT_TRUE(GougeRender::MeshesLoaded());
    const Drawing gouge = NewGouge();
    harness.RunFrames(1);
    const Drawn stub = Count(*gouge.Mesh);
    EXPECT_EQ(stub.Vertices, 42);
    EXPECT_EQ(stub.Indices, 180);
    // The first end's cap behind the start, the mirrored last end's cap beyond the 0.25 m stub.
    float nearest = 0;
    float farthest = 0;
    for (int i = 0; i < stub.Vertices; ++i) {
        nearest = std::min(nearest, gouge.Mesh->Vertices()[i].z);
        farthest = std::max(farthest, gouge.Mesh->Vertices()[i].z);
    }
    EXPECT_NEAR(nearest, -0.25f, Tolerance);
    EXPECT_NEAR(farthest, 0.5f, Tolerance);

    int lastSamples = gouge.Spline->NumSamples();
    for (int point = 1; gouge.Spline->NumSamples() < GougeSpline::MaxSamplesPerMesh; ++point) {
        gouge.Spline->AddPoint({0, 0, 0.36f * static_cast<float>(point)});
        harness.RunFrames(1);
        const int samples = gouge.Spline->NumSamples();
        const Drawn drawn = Count(*gouge.Mesh);
        EXPECT_EQ(drawn.Vertices, Expected(samples).Vertices) << samples << " samples";
        EXPECT_EQ(drawn.Indices, Expected(samples).Indices) << samples << " samples";
        EXPECT_GE(samples, lastSamples);
        lastSamples = samples;
    }
    const Drawn whole = Count(*gouge.Mesh);
    EXPECT_EQ(whole.Vertices, 308);
    EXPECT_EQ(whole.Indices, 1548);

    // Every triangle faces up, the mirrored end's included; a clockwise front in the engine's
    // frame has (b - a) x (c - a) pointing out of it.
    const std::vector<Vector3>& v = gouge.Mesh->Vertices();
    const std::vector<std::uint32_t>& t = gouge.Mesh->Triangles();
    for (int i = 0; i < whole.Indices; i += 3) {
        const Vector3 facing = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(facing.y, 0) << "triangle " << i / 3;
    }
    EXPECT_EQ(gouge.Mesh->VertexCount(), GougeRenderMesh::MaxVerts) << "the same whole arrays every frame";
    EXPECT_EQ(gouge.Mesh->Triangles().size(), static_cast<std::size_t>(GougeRenderMesh::MaxTrinagles));
    EXPECT_EQ(gouge.Mesh->GetBounds(), engine::Bounds(Vector3::Zero, Vector3(50, 50, 50)));

    const auto* renderer = gouge.Render->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial(), engine::ContentStore::Instance().Load<engine::Material>("GougeMaterials/Gouge"));
    EXPECT_FALSE(renderer->HasOwnMaterial()) << "every gouge shares the one the sun is fed into";
    log.ExpectNoErrors();
}

// The first real point remakes every sample in its direction; the mesh follows once there is a
// sample it has not drawn, and then holds nothing of the stub pointing straight downhill.
TEST_F(GougeRenderTest, ReplacingTheProvisionalPointRebuildsFromTheFirstSample) {
    const Drawing drawnFirst = NewGouge();
    harness.RunFrames(1);
    const Drawing drawnAfter = NewGouge();
    for (const Drawing* d : {&drawnFirst, &drawnAfter}) {
        d->Spline->AddPoint({0.5f, 0, 0.5f});
        d->Spline->AddPoint({0.8f, 0, 0.8f});
    }
    ASSERT_GT(drawnFirst.Spline->NumSamples(), 2);
    harness.RunFrames(1);
    EXPECT_EQ(drawnFirst.Mesh->Vertices(), drawnAfter.Mesh->Vertices());
    EXPECT_EQ(drawnFirst.Mesh->Normals(), drawnAfter.Mesh->Normals());
    EXPECT_EQ(drawnFirst.Mesh->Triangles(), drawnAfter.Mesh->Triangles());
    EXPECT_EQ(Count(*drawnFirst.Mesh).Vertices, Expected(drawnFirst.Spline->NumSamples()).Vertices);
}

// A follow-on gouge starts flattened so it joins the last one without a cap: its first end's cap
// points straight up, where a new stroke's is shaded.
TEST_F(GougeRenderTest, AFlattenedSampleHasUpwardNormals) {
    const Drawing followOn = NewGouge(false);
    const Drawing newStroke = NewGouge(true);
    harness.RunFrames(1);
    int capVertices = 0;
    bool newStrokeShaded = false;
    for (int i = 0; i < 21; ++i) {
        if (followOn.Mesh->Vertices()[i].z >= 0) {
            continue;
        }
        ++capVertices;
        EXPECT_EQ(followOn.Mesh->Normals()[i], Vector3::Up) << "vertex " << i;
        newStrokeShaded |= newStroke.Mesh->Normals()[i] != Vector3::Up;
    }
    EXPECT_EQ(capVertices, 14);
    EXPECT_TRUE(newStrokeShaded);
}

TEST_F(GougeRenderTest, FadingAtHalfItsDeathMovesEveryNormalAQuarterOfTheWayUpAndSendsOnlyNormals) {
    const Drawing gouge = NewGouge();
    Extend(*gouge.Spline, 4);
    harness.RunFrames(1);
    const std::vector<Vector3> before = gouge.Mesh->Normals();
    const std::uint64_t version = gouge.Mesh->Version();
    const std::uint64_t normalsVersion = gouge.Mesh->NormalsVersion();

    gouge.Render->Fade(0.5f);
    bool anyTilted = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Vector3 expected = before[i] + (Vector3::Up - before[i]) * 0.25f;
        EXPECT_NEAR(gouge.Mesh->Normals()[i].x, expected.x, Tolerance) << i;
        EXPECT_NEAR(gouge.Mesh->Normals()[i].y, expected.y, Tolerance) << i;
        EXPECT_NEAR(gouge.Mesh->Normals()[i].z, expected.z, Tolerance) << i;
        anyTilted |= before[i].x != 0;
    }
    EXPECT_TRUE(anyTilted);
    EXPECT_EQ(gouge.Mesh->Version(), version);
    EXPECT_GT(gouge.Mesh->NormalsVersion(), normalsVersion);

    // The next frame's fade builds on this one's.
    const std::vector<Vector3> once = gouge.Mesh->Normals();
    gouge.Render->Fade(0.5f);
    EXPECT_NEAR(gouge.Mesh->Normals()[1].x, once[1].x * 0.75f, Tolerance);
}

// One staging mesh serves every gouge. A gouge that ends with samples still to draw and its
// follow-on, which starts that frame, may update in either order and come out the same.
TEST_F(GougeRenderTest, TwoGougesUpdatingInEitherOrderGiveTheSameMeshes) {
    struct Result {
        std::vector<Vector3> Vertices;
        std::vector<Vector3> Normals;
        std::vector<std::uint32_t> Triangles;
    };
    const auto take = [](const Drawing& d) {
        return Result{d.Mesh->Vertices(), d.Mesh->Normals(), d.Mesh->Triangles()};
    };
    const auto play = [&](bool endingFirst) {
        const Drawing ending = NewGouge();
        const Drawing followOn = NewGouge(false);
        // Driven here, one order or the other, rather than in the engine's.
        ending.Render->SetEnabled(false);
        followOn.Render->SetEnabled(false);
        Extend(*ending.Spline, 6);
        ending.Render->OnFrame();
        Extend(*ending.Spline, 3, 6 * 0.36f);
        if (endingFirst) {
            ending.Render->OnFrame();
            followOn.Render->OnFrame();
        } else {
            followOn.Render->OnFrame();
            ending.Render->OnFrame();
        }
        EXPECT_EQ(Count(*ending.Mesh).Vertices, Expected(ending.Spline->NumSamples()).Vertices);
        return std::pair{take(ending), take(followOn)};
    };
    const auto [endingA, followOnA] = play(true);
    const auto [endingB, followOnB] = play(false);
    EXPECT_EQ(endingA.Vertices, endingB.Vertices);
    EXPECT_EQ(endingA.Normals, endingB.Normals);
    EXPECT_EQ(endingA.Triangles, endingB.Triangles);
    EXPECT_EQ(followOnA.Vertices, followOnB.Vertices);
    EXPECT_EQ(followOnA.Triangles, followOnB.Triangles);
    log.ExpectNoErrors();
}

// Small templates built in code in place of the shipped ones: a grid of columns across x
// -0.5..0.5 and rows at the given z, with up normals, and UVs unless left out.
struct Piece {
    int Columns = 2;
    std::vector<float> RowZ;
    bool Uvs = true;
};

std::shared_ptr<engine::Mesh> Grid(const Piece& piece) {
    std::vector<Vector3> vertices;
    for (const float z : piece.RowZ) {
        for (int c = 0; c < piece.Columns; ++c) {
            vertices.emplace_back(-0.5f + static_cast<float>(c) / static_cast<float>(piece.Columns - 1), 0.0f, z);
        }
    }
    std::vector<std::uint32_t> triangles;
    const auto columns = static_cast<std::uint32_t>(piece.Columns);
    for (std::uint32_t r = 0; r + 1 < piece.RowZ.size(); ++r) {
        for (std::uint32_t c = 0; c + 1 < columns; ++c) {
            const std::uint32_t a = r * columns + c;
            const std::uint32_t b = a + columns;
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::Up));
    if (piece.Uvs) {
        mesh->SetUvs(std::vector<Vector2>(vertices.size(), Vector2::Zero));
    }
    mesh->SetTriangles(triangles);
    return mesh;
}

// Three vertices at its lowest z, two at its highest.
std::shared_ptr<engine::Mesh> UnevenMid() {
    auto mesh = std::make_shared<engine::Mesh>();
    const std::vector<Vector3> vertices = {{-0.5f, 0, -0.5f}, {0, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::Up));
    mesh->SetUvs(std::vector<Vector2>(vertices.size(), Vector2::Zero));
    const std::vector<std::uint32_t> triangles = {0, 3, 1, 1, 3, 4, 1, 4, 2};
    mesh->SetTriangles(triangles);
    return mesh;
}

const Piece ThreeWideMid{3, {-0.5f, 0.5f}};
const Piece ThreeWideEnd{3, {0, -0.25f}};

void AddTemplate(const char* path, std::shared_ptr<engine::Mesh> mesh) {
    engine::ContentStore::Instance().AddTemplate(path, [mesh = std::move(mesh)](engine::Object& root) {
        root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    });
}

// In-memory templates hide the shipped files at the same paths.
void LoadTemplates(std::shared_ptr<engine::Mesh> mid, std::shared_ptr<engine::Mesh> end) {
    AddTemplate(GougeRender::_gougeMidResourceName, std::move(mid));
    AddTemplate(GougeRender::_gougeEndResourceName, std::move(end));
    GougeRender::LoadMeshes();
}

void AddMaterial() {
    engine::ContentStore::Instance().AddItem(GougeRender::_gougeMaterialName,
                                             std::make_shared<engine::Material>(GougeRender::_gougeMaterialName));
}

// Stitching would read the edge lists past their ends, and a copy would read past the normals
// or UVs: such templates, like a missing one, leave every gouge without a mesh, after one error.
// The content here is only what each case puts in.
TEST(GougeTemplateFaultTest, TemplatesThatCannotBeStitchedDrawNoGougeAfterOneError) {
    struct Case {
        const char* Name;
        std::function<void()> Install;
        const char* Error;
    };
    const auto load = [](std::function<std::shared_ptr<engine::Mesh>()> mid) {
        return [mid] { LoadTemplates(mid(), Grid(ThreeWideEnd)); };
    };
    const Case cases[] = {
        {"mid edges differ", load(UnevenMid),
         "Bad mid section gouge mesh. Must have matching vertex counts along edges to be stitched"},
        {"end edge differs from mid", load([] { return Grid({2, {-0.5f, 0.5f}}); }),
         "Bad end section gouge mesh. Must have matching edge vertex count with mid section (end:3 != mid:2)"},
        {"mid without UVs", load([] { return Grid({3, {-0.5f, 0.5f}, false}); }),
         "Gouge mesh template 'GougeModels/GougeMid2' lacks a normal or a UV for some vertex"},
        {"no end template",
         [] {
             AddTemplate(GougeRender::_gougeMidResourceName, Grid(ThreeWideMid));
             GougeRender::LoadMeshes();
         },
         "Gouge mesh template 'GougeModels/GougeEnd' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::test::LogCapture log;
        engine::test::Harness harness;
        AddMaterial();
        c.Install();
        EXPECT_FALSE(GougeRender::MeshesLoaded());
        const Drawing gouge = NewGouge(harness);
        Extend(*gouge.Spline, 4);
        harness.RunFrames(2);
        EXPECT_EQ(gouge.Mesh->VertexCount(), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Error));
    }
}

// The renderer then has no material (the desktop draws its fallback); the mesh is still made.
TEST(GougeTemplateFaultTest, AMissingMaterialIsOneErrorAndTheGougeIsStillBuilt) {
    engine::test::LogCapture log;
    engine::test::Harness harness;
    LoadTemplates(Grid(ThreeWideMid), Grid(ThreeWideEnd));
    const Drawing first = NewGouge(harness);
    const Drawing second = NewGouge(harness);
    harness.RunFrames(1);
    EXPECT_EQ(first.Render->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nullptr);
    EXPECT_EQ(Count(*second.Mesh).Vertices, 6 + 3 + 3) << "a stub of the small templates";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gouge material 'GougeMaterials/Gouge' is missing"));
}

// Three across, seven rows: 18 new vertices and 72 indices a mid piece, so a whole gouge needs
// 6 + 39 x 18 + 3 = 711 vertices and 2 x 12 + 39 x 72 = 2832 indices.
TEST_F(GougeRenderFixture, AGougeOverTheBudgetIsCutAndKeepsOnlyTrianglesAmongTheVerticesItKeeps) {
    LoadTemplates(Grid({3, {-0.5f, -1 / 3.0f, -1 / 6.0f, 0, 1 / 6.0f, 1 / 3.0f, 0.5f}}), Grid(ThreeWideEnd));
    ASSERT_TRUE(GougeRender::MeshesLoaded());
    for (int gouges = 1; gouges <= 2; ++gouges) {
        const Drawing gouge = NewGouge();
        for (int point = 1; gouge.Spline->NumSamples() < GougeSpline::MaxSamplesPerMesh; ++point) {
            gouge.Spline->AddPoint({0, 0, 0.36f * static_cast<float>(point)});
            harness.RunFrames(1);
        }
        // The first 376 vertices hold the first end and 20 mid pieces whole, and three of the 21st
        // piece's six rows: 12 + 20 x 72 + 36 indices.
        EXPECT_EQ(Count(*gouge.Mesh).Indices, 1488);
        EXPECT_LT(Count(*gouge.Mesh).Vertices, GougeRenderMesh::MaxVerts + 1);
    }
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "once each, on the first gouge that outgrows them";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Incomplete Gouge due to not enough verts"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Incomplete Gouge due to not enough tris"));
}


struct SunAndMaterial {
    bool Light = true;
    bool Material = true;
};

// The sun at the hill's angle and the feed; the material holds a marker until written.
std::shared_ptr<engine::Material> FeedTheSun(engine::test::Harness& harness, SunAndMaterial with, Vector3& forward) {
    auto material = std::make_shared<engine::Material>();
    material->SetVector("_LightDir", {9, 9, 9, 9});
    engine::Ref<engine::Object> sun = harness.Build("Sun", [](engine::Object& root) {
        root.GetTransform().SetEulerAngles({50, 30, 0});
        root.AddComponent<engine::Light>();
    });
    forward = sun->GetComponent<engine::Light>()->Direction();
    harness.Build("GougeLightDirection", [&](engine::Object& root) {
        GougeLightDirection& feed = *root.AddComponent<GougeLightDirection>();
        feed.DirectionalLight = with.Light ? sun->GetComponent<engine::Light>() : nullptr;
        feed.GougeMaterial = with.Material ? material : nullptr;
    });
    return material;
}

TEST(GougeLightDirectionTest, WritesTheWayTowardsTheSunEveryFrame) {
    engine::test::LogCapture log;
    engine::test::Harness harness;
    Vector3 forward;
    const std::shared_ptr<engine::Material> material = FeedTheSun(harness, {}, forward);
    const engine::Vector4 towardSun(-forward.x, -forward.y, -forward.z, 0);
    harness.RunFrames(1);
    EXPECT_EQ(material->GetVector("_LightDir"), towardSun);
    material->SetVector("_LightDir", {9, 9, 9, 9});
    harness.RunFrames(1);
    EXPECT_EQ(material->GetVector("_LightDir"), towardSun) << "also when the sun has not moved";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(GougeLightDirectionTest, WithoutALightOrAMaterialWarnsOnceAndWritesNothing) {
    for (const SunAndMaterial with : {SunAndMaterial{false, true}, SunAndMaterial{true, false}}) {
        SCOPED_TRACE(with.Light ? "no material" : "no light");
        engine::test::LogCapture log;
        engine::test::Harness harness;
        Vector3 forward;
        const std::shared_ptr<engine::Material> material = FeedTheSun(harness, with, forward);
        harness.RunFrames(3);
        EXPECT_EQ(material->GetVector("_LightDir"), engine::Vector4(9, 9, 9, 9));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

} // namespace
} // namespace squelbo::test
