/*
 * Holds the settings of one build variant and derives scene names and prices from them. On
 * creation the instance is registered, then the variant's settings file is loaded as text, parsed
 * and bound key by key over the values the scene gave. A missing or malformed file is logged and
 * leaves those values standing. The scene names and prices are worked out from the fields on each
 * call, so they follow whatever was applied last.
 */
#include "foundation/BuildDetails.h"

#include "engine/content/BindContext.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/Json.h"

#include <cmath>

namespace squelbo {
namespace {

// The build option (src/CMakeLists.txt) names the variant this build was made for.
constexpr const char* BuiltVariant = SQUELBO_BUILD_VARIANT;

// Unset and empty differ here: unset falls back to the built variant, while an empty string is
// itself the answer and makes ApplyVariantFile return early.
std::optional<std::string> variantOverride;
engine::StaticResetFunction resetVariantOverride([] { variantOverride.reset(); });

} // namespace

std::string BuildDetails::Variant() { return variantOverride.value_or(BuiltVariant); }

void BuildDetails::SetVariantOverride(std::optional<std::string> variant) { variantOverride = std::move(variant); }

void BuildDetails::OnCreate() {
    _instance.Register(*this);
    ApplyVariantFile();
}

void BuildDetails::OnDestroy() { _instance.Clear(*this); }

void BuildDetails::ApplyVariantFile() {
    const std::string variant = Variant();
    if (variant.empty()) {
        return;
    }
    const std::string path = SettingsPath(variant);
    const auto file = engine::ContentStore::Instance().Load<engine::TextAsset>(path);
    if (!file) {
        engine::LogError("Build settings file '" + path + "' is missing; keeping the scene's values");
        return;
    }
    ApplySettings(file->Text(), path);
}

bool BuildDetails::ApplySettings(const std::string& text, const std::string& fileName) {
    const std::optional<nlohmann::json> settings = engine::Json::Parse(text);
    if (!settings || !settings->is_object()) {
        engine::LogError("Build settings file '" + fileName + "' is not a JSON object; keeping the scene's values");
        return false;
    }
    // Keys are matched against the fields registered for this type, so a new setting has to be
    // listed in Describe before a file can set it.
    const auto& fields = engine::Registry::Instance().FieldsOf(Type());
    engine::BindContext context(fileName);
    context.SetComponent("BuildDetails");
    for (const auto& [key, value] : settings->items()) {
        const auto field = fields.find(key);
        if (field == fields.end()) {
            // An unknown key is skipped and the rest still apply, so the result is true even when
            // some keys had no effect.
            context.Warning("unknown setting '" + key + "'");
            continue;
        }
        auto scope = context.Field(field->first);
        field->second->Bind(*this, value, context);
    }
    return true;
}

std::string BuildDetails::GlobalSceneName() const { return UsingPCAssets ? "Global_PC" : "Global"; }

// DemoMode counts only together with UsingPCAssets: with DemoMode alone the name is still "Quib",
// with both it is "Quib_PC_Demo".
std::string BuildDetails::QuibSceneName() const {
    if (!UsingPCAssets) {
        return "Quib";
    }
    return DemoMode ? "Quib_PC_Demo" : "Quib_PC";
}

std::string BuildDetails::FrontendSceneName() const { return UsingPCAssets ? "Frontend_PC" : "Frontend"; }

std::string BuildDetails::HillGenericSceneName() const {
    if (!UsingPCAssets) {
        return "hillgeneric";
    }
    return DemoMode ? "hillgeneric_PC_Demo" : "hillgeneric_PC";
}

int BuildDetails::Price(int fullPrice) const {
    if (F2PEconomy) {
        return fullPrice;
    }
    // Dividing by 2.0 keeps the half for floor to drop: 5 gives 2.5 and then 2, and a price of 1
    // becomes 0.
    return static_cast<int>(std::floor(fullPrice / 2.0));
}

} // namespace squelbo
