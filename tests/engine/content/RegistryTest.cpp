/*
 * Checks the registry that links component names to type descriptions. Each C++ type has one
 * description that registration fills in place, so the tests compare addresses as well as
 * contents. A name belongs to one type at a time, and the registry is a single shared instance.
 */
#include "engine/content/Registry.h"

#include "ContentFixture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class SwapA : public Component {};
class SwapB : public Component {};

class RegistryTest : public ContentFixture {};

TEST_F(RegistryTest, RegistrationFillsTheComponentType) {
    const ComponentType& mover = ComponentTypeOf<TestMover>();
    EXPECT_EQ(Registry::Instance().FindComponent("TestMover"), &mover);
    EXPECT_TRUE(mover.Registered);
    EXPECT_EQ(mover.Name, "TestMover");
    EXPECT_EQ(mover.Priority, -5);
    ASSERT_EQ(mover.Fields.size(), 1u);
    EXPECT_EQ(mover.Fields[0]->Name(), "_Speed");
    EXPECT_EQ(ComponentTypeOf<TestArmouredHealth>().Base, &ComponentTypeOf<TestHealth>());
    EXPECT_EQ(Registry::Instance().FindComponent("Nope"), nullptr);

    // Registering again rebuilds rather than piling up fields.
    RegisterContentTestTypes();
    // The reference taken before the second registration still sees the current description.
    EXPECT_EQ(mover.Fields.size(), 1u);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(RegistryTest, DerivedTypesBindTheirBasesFields) {
    const auto& armoured = BuildOne<TestArmouredHealth>("TestArmouredHealth", R"({"_Max": 7, "_Armour": 2})");

    // _Max is registered on the base, TestHealth, and is found through the Base link.
    EXPECT_EQ(armoured.Max, 7);
    EXPECT_EQ(armoured.Armour, 2);
    _log.ExpectNoErrors();
}

TEST_F(RegistryTest, ANameTakenByAnotherTypeIsReplacedWithAWarning) {
    Registry& registry = Registry::Instance();
    registry.Component<SwapA>("TestSwap");
    // Registering SwapA may itself warn if the name is already taken, so only what the next call
    // logs is examined.
    _log.Clear();

    registry.Component<SwapB>("TestSwap");

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Component type name 'TestSwap' registered again"));
    EXPECT_EQ(registry.FindComponent("TestSwap"), &ComponentTypeOf<SwapB>());
    EXPECT_FALSE(ComponentTypeOf<SwapA>().Registered);
}

} // namespace
} // namespace engine::test
