/*
 * Builds materials and game objects from JSON text and checks what lands in their fields. The text
 * goes through Parsed to a JsonNode, then either straight into a record by its field table or
 * through the engine's templates into live components. Bad input is fed in alongside good, to pin
 * down which values stay at their defaults and what is reported. The component tests share a
 * fixture that registers the platform's component types before the test body runs, since the
 * templates look types up by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/json/JsonParseResult.h"
#include "platform/json/RecordFromJson.h"
#include "platform/reflect/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineEffect.h"
#include "platform/render/OutlineTrigger.h"
#include "platform/scene/ObjectTemplates.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

// A parse failure is recorded with EXPECT_TRUE, because ASSERT_TRUE works solely in functions that
// return void and this one has to hand back the root.
JsonNode Parsed(std::string_view text) {
    auto parsed = JsonNode::Parse(text);
    EXPECT_TRUE(parsed) << parsed.error().message;
    return parsed.root();
}

// A holder of looks, as the game's figures keep the materials they may wear.
struct Wardrobe {
    std::vector<Material> Looks;
    static const FieldTable& Fields() {
        // Both the array and the table are static, so the reference handed out stays valid after
        // the call.
        static constexpr Field fields[] = {MakeField<&Wardrobe::Looks>("Looks")};
        static const FieldTable table{fields};
        return table;
    }
};

TEST(MaterialTest, ListsOfMaterialsFillFromJsonRecords) {
    Wardrobe wardrobe;
    // An entry that is there beforehand tells replacing from appending: appending the four records
    // below would give five.
    wardrobe.Looks.push_back({"Old", {0, 0, 0, 1}});
    std::vector<std::string> problems;
    FillRecordFromJson(Wardrobe::Fields(), &wardrobe, Parsed(R"({"Looks": [
        {"Name": "Red", "Color": [1, 0, 0, 0.5]},
        {"Name": "Plain"},
        "not a look",
        {"Name": "Bad", "Color": [1, 2]}
    ]})"),
                       &problems);
    ASSERT_EQ(wardrobe.Looks.size(), 4u) << "the list is replaced, every element in its place";
    EXPECT_EQ(wardrobe.Looks[0], (Material{"Red", {1, 0, 0, 0.5f}}));
    EXPECT_EQ(wardrobe.Looks[1], (Material{"Plain", {1, 1, 1, 1}}));
    // The plain string is no record, yet it keeps its slot as an empty material, so "Bad" stays at
    // index 3.
    EXPECT_TRUE(wardrobe.Looks[2].empty());
    // Two numbers do not make a colour. The name is still taken, and the colour stays at the same
    // white that "Plain" gets by leaving it out.
    EXPECT_EQ(wardrobe.Looks[3], (Material{"Bad", {1, 1, 1, 1}}));
    ASSERT_FALSE(problems.empty());
    // "Bad" is the last record, so its complaint is the last in the list.
    EXPECT_NE(problems.back().find("Color"), std::string::npos) << problems.back();

    const auto looks = RecordsFromJson<Material>(Parsed(R"([{"Name": "Skin"}])"));
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].Name, "Skin");
}

class RenderComponentsTest : public testing::EngineFixture {
  protected:
    void SetUp() override { RegisterPlatformComponents(engine.components()); }
};

TEST_F(RenderComponentsTest, TemplatesFillEveryRenderAndFigureField) {
    // The values come in mixed forms on purpose: the height is a number written as text, and the
    // shape is a number rather than a name.
    auto result = engine.templates().InstantiateJson(Parsed(R"({"objects": [
      {"name": "Citizen", "components": [
        {"type": "Animator"},
        {"type": "SkinnedMeshRenderer",
         "fields": {"height": "1.6", "material": {"Name": "Coat", "Color": [0.2, 0.3, 0.4, 1]}}},
        {"type": "OutlineTrigger", "fields": {"showWithin": 0.1}},
        {"type": "OutlineEffect", "fields": {"color": [0, 1, 0, 1], "width": 3}}],
       "children": [
        {"name": "Crate", "components": [{"type": "MeshRenderer", "fields":
          {"shape": 3, "size": [2, 0.1, 2], "center": [0, 1, 0], "material": {"Name": "Wood"}}}]},
        {"name": "Scope", "components": [{"type": "Camera", "fields":
          {"fieldOfView": 12.5, "nearClipPlane": 0.1, "farClipPlane": 900, "depth": 2}}]}]}
    ]})"),
                                                     "Citizen");
    ASSERT_TRUE(result) << result.error;
    GameObject& citizen = *result.first();

    auto* figure = citizen.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->height, 1.6f);
    EXPECT_EQ(figure->material, (Material{"Coat", {0.2f, 0.3f, 0.4f, 1}}));
    // Stood up at creation with the template's height, before any frame.
    float top = 0;
    // The highest vertex of the baked mesh shows that the height reached the geometry and not just
    // the field.
    for (const auto& vertex : figure->BakeMesh().vertices) {
        top = std::max(top, vertex.y);
    }
    EXPECT_NEAR(top, 1.6f, 1e-4f);
    EXPECT_NE(citizen.GetComponent<Animator>(), nullptr);
    EXPECT_EQ(citizen.GetComponent<OutlineTrigger>()->showWithin, 0.1f);
    EXPECT_EQ(citizen.GetComponent<OutlineEffect>()->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(citizen.GetComponent<OutlineEffect>()->width, 3.0f);

    // Children keep the order of the template: the crate is index 0, the scope index 1.
    auto* crate = citizen.children()[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->shape, PrimitiveShape::Plane);
    EXPECT_EQ(crate->size, glm::vec3(2, 0.1f, 2));
    EXPECT_EQ(crate->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(crate->material.Name, "Wood");

    auto* scope = citizen.children()[1]->GetComponent<Camera>();
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->fieldOfView, 12.5f);
    EXPECT_EQ(scope->nearClipPlane, 0.1f);
    EXPECT_EQ(scope->farClipPlane, 900.0f);
    EXPECT_EQ(scope->depth, 2);
}

TEST_F(RenderComponentsTest, ShapesReadAndWriteByName) {
    auto& renderer = engine.CreateObject("Wall").AddComponent<MeshRenderer>();
    const Field* shape = MeshRenderer::Fields().Find("shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(FormatField(*shape, &renderer), "Box");
    // The rows run in order on one renderer. "Cube" is refused, so the shape is still the Capsule
    // that the row before it wrote.
    const struct {
        const char* text;
        bool ok;
        PrimitiveShape after;
    } writes[] = {
        {"Capsule", true, PrimitiveShape::Capsule},
        {"Cube", false, PrimitiveShape::Capsule},
        {"Sphere", true, PrimitiveShape::Sphere},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.text);
        EXPECT_EQ(SetFieldFromText(*shape, &renderer, write.text).ok(), write.ok);
        EXPECT_EQ(renderer.shape, write.after);
    }
    EXPECT_EQ(FormatField(*MeshRenderer::Fields().Find("material"), &renderer),
              "{Name=, Color=(1, 1, 1, 1)}");
}

}  // namespace
}  // namespace longshot
