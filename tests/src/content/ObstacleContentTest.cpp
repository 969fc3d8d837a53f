/*
 * Validates the shipped obstacle roster and its links to hills, the shop and icons. Each test runs
 * on a harness set up with the shipped configuration, and SetUp loads the obstacle database that
 * the Get helper searches by name. The tests first pin down which moulds exist, then the rules for
 * each kind, and last the references that hills and casts make to them. Log counts are checked as
 * well, so content that loads with complaints fails even if its values look right.
 */
#include "content/HillDatabase.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "data/CastCollection.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

constexpr int NumHills = 5;
// Indexed by level, so valid levels are 0 to 4; Creature(2, 0) gives Creature2A.
constexpr const char* CreatureLevels = "ABCDE";

// The shipped roster, checked against the rules the hills, pools and save records rely on.
class ObstacleContentTest : public ::testing::Test {
protected:
    static EngineConfig Config() { return squelbo::ShippedGameConfig(); }

    void SetUp() override {
        harness.Build("ObstacleDatabase", [&](Object& root) { database = root.AddComponent<ObstacleDatabase>().Get(); });
        harness.Build("Missing", [&](Object& root) { missing = root.AddComponent<ObstacleDefinition>().Get(); });
    }

    // Reports a failure without stopping, because gtest's fatal assertions need a function
    // returning void. Callers can use the reference at once, without a null check.
    const ObstacleDefinition& Get(const std::string& name) {
        const ObstacleDefinition* definition = database->GetDefitnion(name);
        if (definition == nullptr) {
            ADD_FAILURE() << "no definition " << name;
            return *missing;
        }
        return *definition;
    }

    static std::string Creature(int hill, int level) {
        return "Creature" + std::to_string(hill) + CreatureLevels[level];
    }

    // Must stay above the harness: members are constructed in this order, so messages from
    // starting the harness and loading content are captured as well.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
    ObstacleDatabase* database = nullptr;
    // Stands in for a missing mould so one gap fails its checks without crashing the rest.
    ObstacleDefinition* missing = nullptr;
};

TEST_F(ObstacleContentTest, LoadsCleanlyWithEveryMouldTheHillsName) {
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Three moulds belong to no single hill. With five creatures, a rascal, a trap and a native
    // per hill the list holds 3 + 5 * 8 = 43 names.
    std::vector<std::string> names{"LittleChap", "LoveBug", "PowerPlay"};
    for (int hill = 1; hill <= NumHills; ++hill) {
        for (int level = 0; level < 5; ++level) {
            names.push_back(Creature(hill, level));
        }
        for (const char* kind : {"Rascal", "Trap", "Native"}) {
            names.push_back(kind + std::to_string(hill));
        }
    }
    for (const std::string& name : names) {
        EXPECT_NE(database->GetDefitnion(name), nullptr) << name;
    }
    EXPECT_EQ(Get("PowerPlay").Type, ObstacleType::PowerUp);
    // With all the names present, an equal count means that nothing else is in the database. A new
    // mould has to be added to the list above.
    EXPECT_EQ(database->ObstacleDefinitions().size(), names.size()) << "unexpected extra moulds";
}

TEST_F(ObstacleContentTest, CreaturesAreShopMouldsGrowingPerLevelFromSizeOne) {
    for (int hill = 1; hill <= NumHills; ++hill) {
        // Starts again for each hill, so sizes must rise strictly within a hill but are not
        // compared between hills.
        float previous = 0;
        for (int level = 0; level < 5; ++level) {
            const ObstacleDefinition& creature = Get(Creature(hill, level));
            SCOPED_TRACE(Creature(hill, level));
            EXPECT_EQ(creature.Type, ObstacleType::Creature);
            EXPECT_TRUE(creature.CanBePurchased);
            EXPECT_TRUE(creature.Squashable);
            EXPECT_EQ(creature.HillOrder, hill);
            // Upgrade figures show casts in colours 0, 1 and 2, each with a price.
            EXPECT_EQ(creature.Colours.size(), 3u);
            // Costs are looked up by colour index, so there must be at least as many as colours;
            // extra entries are allowed but must still be above zero.
            EXPECT_GE(creature.ColourCosts.size(), creature.Colours.size());
            for (float cost : creature.ColourCosts) {
                EXPECT_GT(cost, 0);
            }
            EXPECT_GT(creature.Size, previous);
            previous = creature.Size;
        }
        EXPECT_EQ(Get(Creature(hill, 0)).Size, 1) << "a run starts at size 1";
    }
    // A new save must have something to spawn on the first hill.
    EXPECT_EQ(Get("Creature1A").InitialState[0], LockState::Purchased);
}

TEST_F(ObstacleContentTest, RascalsTrapsAndNativesSuitTheirRoles) {
    for (const char* name : {"LittleChap", "LoveBug"}) {
        const ObstacleDefinition& chap = Get(name);
        EXPECT_EQ(chap.Type, ObstacleType::Rascal) << name;
        EXPECT_EQ(chap.Size, 1) << name;
    }
    // Goes through the whole database, not the name list, so the rules cover whatever is loaded.
    for (const auto& handle : database->ObstacleDefinitions()) {
        const ObstacleDefinition& definition = *handle;
        SCOPED_TRACE(definition.GetObject().Name());
        if (definition.IsAMonster()) {
            EXPECT_LE(definition.Colours.size(), 3u);
            EXPECT_GE(definition.HillOrder, 1);
            // Six is allowed although there are five hills. ObstacleDefinitionTest shows the heart
            // table still answering for order 6 and falling back to 1 heart at 7.
            EXPECT_LE(definition.HillOrder, 6);
        }
        if (definition.Type == ObstacleType::Rascal) {
            // A single saved cast, yet Monster Love needs it in all three rascal colours.
            EXPECT_FALSE(definition.CanBePurchased);
            EXPECT_EQ(definition.Colours.size(), 3u);
        }
        if (definition.Type == ObstacleType::Trap) {
            EXPECT_TRUE(definition.BounceLosesClay);
            EXPECT_TRUE(definition.Squashable);
        }
        if (definition.Type == ObstacleType::Native) {
            EXPECT_FALSE(definition.Squashable);
            EXPECT_GT(definition.CollisionRadius, 0);
        }
        // Prices on a mould that can't be bought would have no use, so the list must be empty.
        if (!definition.CanBePurchased) {
            EXPECT_TRUE(definition.ColourCosts.empty());
        }
    }
}

TEST_F(ObstacleContentTest, EveryHillSlotNamesAMouldThatCanSpawnThere) {
    engine::TypeList::RegisterAll();
    HillDatabase* hills = nullptr;
    harness.Build("HillDatabase", [&](Object& root) { hills = root.AddComponent<HillDatabase>().Get(); });
    // Fatal, because the end of the test reads the front of this list.
    ASSERT_EQ(hills->Definitions.size(), static_cast<std::size_t>(NumHills));

    for (const auto& handle : hills->Definitions) {
        const HillDefinition& hill = *handle;
        SCOPED_TRACE("hill " + std::to_string(hill.ID));
        for (const HillDefinition::UpgradeData& level : hill.UpgradeLevels) {
            EXPECT_EQ(Get(level.CreatureUnlock).Type, ObstacleType::Creature) << level.CreatureUnlock;
        }
        for (const CastId& slot : hill.CreatureSlots) {
            // The cast to an unsigned type also catches negative colours: -1 becomes a huge number
            // and fails the comparison.
            EXPECT_LT(static_cast<std::size_t>(slot.ColourIndex), Get(slot.MouldName).Colours.size()) << slot.ToString();
        }
        bool sizeOneWithoutPurchase = false;
        for (const CastId& slot : hill.RascalSlots) {
            const ObstacleDefinition& rascal = Get(slot.MouldName);
            EXPECT_EQ(rascal.Type, ObstacleType::Rascal) << slot.ToString();
            // Non-shop moulds have a single saved cast, of colour 0.
            EXPECT_EQ(slot.ColourIndex, 0) << slot.ToString();
            // One rascal of size 1 or less is enough for the hill, so the result is gathered over
            // the slots and checked after the loop.
            sizeOneWithoutPurchase = sizeOneWithoutPurchase || rascal.Size <= 1;
        }
        EXPECT_TRUE(sizeOneWithoutPurchase) << "a run starts at size 1 before anything is bought";
        for (const std::string& trap : hill.TrapSlots) {
            EXPECT_EQ(Get(trap).Type, ObstacleType::Trap) << trap;
        }
        for (const std::string& native : hill.NativeSlots) {
            EXPECT_EQ(Get(native).Type, ObstacleType::Native) << native;
        }
    }
    const HillDefinition& first = *hills->Definitions.front();
    ASSERT_FALSE(first.UpgradeLevels.empty());
    // The creature unlocked by the first level of the first hill has to be owned from the start.
    EXPECT_EQ(Get(first.UpgradeLevels.front().CreatureUnlock).InitialState[0], LockState::Purchased);
}

// The world map's figures and the shop find a cast's icon by name among every texture of the
// icon folder, so each colour of every creature a hill unlocks needs one there.
TEST_F(ObstacleContentTest, EveryCreatureAHillUnlocksHasItsIconForEachColour) {
    HillDatabase* hills = nullptr;
    harness.Build("HillDatabase", [&](Object& root) { hills = root.AddComponent<HillDatabase>().Get(); });
    CastCollection casts;
    casts.CreateCollectionData();
    // Keyed by texture name, the same string a cast gives as its icon name. If two textures shared
    // a name, the later one would replace the earlier.
    std::map<std::string, std::shared_ptr<Texture>> icons;
    for (const auto& texture :
         ContentStore::Instance().LoadAll<Texture>(FrontendWorldHillSelector::CharacterSlotIconResourcePath)) {
        icons[texture->Name()] = texture;
    }

    std::set<std::string> unlocked;
    for (const auto& handle : hills->Definitions) {
        for (const HillDefinition::UpgradeData& level : handle->UpgradeLevels) {
            unlocked.insert(level.CreatureUnlock);
            for (int colour = 0; colour < 3; ++colour) {
                const CastData* cast = casts.GetCast({level.CreatureUnlock, colour});
                // Fatal, as is the icon check below, since the next lines dereference what was
                // found.
                ASSERT_NE(cast, nullptr) << level.CreatureUnlock << " colour " << colour;
                const auto icon = icons.find(cast->IconName());
                ASSERT_NE(icon, icons.end()) << "no icon " << cast->IconName() << " for " << cast->ToString();
                EXPECT_EQ(icon->second->Width(), 128) << icon->first;
                EXPECT_EQ(icon->second->Height(), 128) << icon->first;
            }
        }
    }
    // Five hills with five creatures each. A creature unlocked twice would collapse in the set and
    // lower the count.
    EXPECT_EQ(unlocked.size(), 25u);
    // The shop offers the same creatures, so its tiles find their icons too.
    std::set<std::string> purchasable;
    for (const CastData* cast : casts.PurchasableList()) {
        purchasable.insert(cast->MouldName());
    }
    // Comparing the sets works both ways: a creature that is unlocked but not sold fails, and so
    // does one that is sold but never unlocked. Several casts of one mould count once.
    EXPECT_EQ(purchasable, unlocked);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo
