/*
 * Keeps clay amounts in a list whose position doubles as the colour, and adds, prices, spends and
 * saves them. Changes to one colour find their record through RecordFor, which checks the range,
 * and the whole-collection forms apply the single-colour ones entry by entry. GetHash and Decode
 * are a pair: the first writes each record as JSON text inside a string, and the second reads that
 * form back into a scratch list before it touches the live one.
 */
#include "content/ClayCollection.h"

#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace squelbo {
namespace {

// One stored record: its own JSON text inside a string. Any fault gives none.
std::optional<float> DecodeAmount(const std::string& text) {
    const std::optional<nlohmann::json> record = engine::Json::Parse(text);
    if (!record || !record->is_object()) {
        return std::nullopt;
    }
    const std::optional<double> amount = engine::Json::GetDouble(*record, "Amount");
    // Beyond float's range the amount cannot be held; it is as damaged as a bad text.
    if (!amount || std::abs(*amount) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    // The range check has to come first: converting a double that float cannot represent is
    // undefined behaviour.
    return static_cast<float>(*amount);
}

} // namespace

// A count of 0 or less leaves the list empty, so every colour is then out of range.
ClayCollection::ClayCollection(int numColours) {
    for (int colour = 0; colour < numColours; ++colour) {
        AllClayColours.emplace_back(colour, 0.0f);
    }
}

// Silent for an unknown colour, unlike RecordFor. CanSubtract builds on this: a price of 0 in a
// missing colour is covered, and anything above 0 is not.
float ClayCollection::Amount(int colour) const {
    if (colour < 0 || colour >= static_cast<int>(AllClayColours.size())) {
        return 0;
    }
    return AllClayColours[static_cast<std::size_t>(colour)].Amount;
}

float ClayCollection::TotalAmount() const {
    float total = 0;
    for (const ClayData& clay : AllClayColours) {
        total += clay.Amount;
    }
    return total;
}

// The pointer aims into the vector, so it must not be kept across anything that grows or replaces
// the list, such as Decode.
ClayData* ClayCollection::RecordFor(int colour) {
    if (colour < 0 || colour >= static_cast<int>(AllClayColours.size())) {
        engine::LogWarning(engine::Format("No clay of colour {0}: the collection has {1} colours", colour,
                                          AllClayColours.size()));
        return nullptr;
    }
    return &AllClayColours[static_cast<std::size_t>(colour)];
}

void ClayCollection::AddSingleColour(int colour, float amount) {
    if (ClayData* clay = RecordFor(colour)) {
        clay->Amount += amount;
    }
}

// Matches by ColourIndex. Colours that only the other collection has are dropped, with a warning
// for each.
void ClayCollection::AddCollection(const ClayCollection& other) {
    for (const ClayData& clay : other.AllClayColours) {
        AddSingleColour(clay);
    }
}

// Each entry is tested alone against the full amount held, which relies on a price listing a
// colour once. An empty price is always covered.
bool ClayCollection::CanSubtract(const ClayCollection& price) const {
    for (const ClayData& clay : price.AllClayColours) {
        if (!CanSubtract(clay)) {
            return false;
        }
    }
    return true;
}

void ClayCollection::Subtract(int colour, float amount) {
    // The clamp below cannot stand in for this test: std::max returns its first argument when that
    // is not a number, and a price of -2 would turn 3 into 5.
    if (!IsPrice(amount)) {
        engine::LogError(engine::Format("ClayCollection: refused to subtract {0} clay of colour {1}", amount, colour));
        return;
    }
    if (ClayData* clay = RecordFor(colour)) {
        // With 3 held, a cost of 5 leaves 0.
        clay->Amount = std::max(clay->Amount - amount, 0.0f);
    }
}

// With 3 held, a price of 5 leaves -2, and adding 4 later brings it to 2.
void ClayCollection::Subtract(const ClayData& price) {
    if (ClayData* clay = RecordFor(price.ColourIndex)) {
        clay->Amount -= price.Amount;
    }
}

void ClayCollection::Subtract(const ClayCollection& price) {
    for (const ClayData& clay : price.AllClayColours) {
        Subtract(clay);
    }
}

// Searches by the stored ColourIndex instead of the position, so an unknown colour matches nothing
// and gives no warning.
void ClayCollection::ClearColour(int colour) {
    for (ClayData& clay : AllClayColours) {
        if (clay.ColourIndex == colour) {
            clay.Amount = 0;
        }
    }
}

void ClayCollection::Clear() {
    for (std::size_t position = 0; position < AllClayColours.size(); ++position) {
        AllClayColours[position] = ClayData(static_cast<int>(position), 0.0f);
    }
}

std::string ClayCollection::ToString() const {
    std::string text;
    for (const ClayData& clay : AllClayColours) {
        text = engine::Format("{0}({1}:{2})", text, clay.ColourIndex, clay.Amount);
    }
    return text;
}

nlohmann::json ClayCollection::GetHash() const {
    nlohmann::json section = nlohmann::json::object();
    for (std::size_t position = 0; position < AllClayColours.size(); ++position) {
        const ClayData& clay = AllClayColours[position];
        const nlohmann::json record{{"Index", engine::Json::Number(clay.ColourIndex)},
                                    {"Amount", engine::Json::Number(clay.Amount)}};
        // The record is dumped to text and stored as a string, not nested as an object; Decode
        // rejects a value that is not a string.
        section[std::to_string(position)] = engine::Json::Dump(record);
    }
    return section;
}

// A section that is null or not an object leaves the amounts as they were, even when adding is
// false.
void ClayCollection::Decode(const nlohmann::json* section, const engine::Version& /*fileVersion*/, bool adding) {
    if (section == nullptr || !section->is_object()) {
        return;
    }
    // The position is the colour; a stored "Index" is never trusted over it.
    const int count = static_cast<int>(AllClayColours.size());
    std::vector<ClayData> decoded;
    for (int colour = 0; colour < count; ++colour) {
        decoded.emplace_back(colour, 0.0f);
    }
    for (const auto& [key, value] : section->items()) {
        const std::optional<int> colour = StoredValues::WholeNumber(key);
        if (!colour || *colour < 0 || *colour >= count) {
            engine::LogWarning(engine::Format("Ignoring saved clay entry {0}: there are {1} clay colours", key, count));
            continue;
        }
        // The text of a value that is not a string is made only for the error message; the next
        // line gives such a value no amount.
        const std::string text = value.is_string() ? value.get<std::string>() : engine::Json::Dump(value);
        const std::optional<float> amount = value.is_string() ? DecodeAmount(text) : std::nullopt;
        if (!amount) {
            engine::LogError("Failed to decode ClayData from json:\n" + text);
            continue;
        }
        decoded[static_cast<std::size_t>(*colour)].Amount = *amount;
    }
    // With 2 and 3 held and only colour 1 saved as 4, replacing gives 0 and 4, while adding gives
    // 2 and 7.
    if (!adding) {
        AllClayColours = std::move(decoded);
        return;
    }
    for (const ClayData& clay : decoded) {
        AddSingleColour(clay);
    }
}

} // namespace squelbo
