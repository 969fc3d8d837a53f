#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace squelbo {

// Reads the values of one stored object of the save, where every value is a JSON string. A
// value that is missing (where it is required), is not a string, does not read as its kind or
// lies out of range gives none after one warning, worded the same for every record:
//   Ignoring saved [<noun> ]<key> <stored JSON> of <owner>: <what is wrong>
// The record then keeps its own value and the rest of it still loads.
class StoredValues {
public:
    enum class Need { Required, Optional };

    // `owner` names the record in warnings ("hill 2"); `noun`, when given, stands before each
    // key ("prize" gives "saved prize PrizeIndex").
    explicit StoredValues(const nlohmann::json& object, std::string owner, std::string noun = {});

    std::optional<std::string> Text(std::string_view key, Need need = Need::Required) const;
    // "True" or "False" in any case, blanks around allowed.
    std::optional<bool> Bool(std::string_view key, Need need = Need::Required) const;
    // Exactly "1" or "0".
    std::optional<bool> Flag(std::string_view key, Need need = Need::Required) const;
    std::optional<int> Int(std::string_view key, Need need = Need::Required) const;
    // From `lowest` to `highest`, both included.
    std::optional<int> Int(std::string_view key, int lowest, int highest, Need need = Need::Required) const;
    // 100 ns ticks since 0001-01-01, within the dates a UTC time can hold.
    std::optional<std::int64_t> Ticks(std::string_view key, Need need = Need::Required) const;
    // Invariant decimal text; "," reads as ".", since some writers used the device's decimal comma.
    std::optional<float> Decimal(std::string_view key, Need need = Need::Required) const;

    // The whole-number rule of Int, for number texts that are not values of their own: an
    // object's keys, the parts of a value that packs several. Silent: the caller says what it skips.
    static std::optional<int> WholeNumber(std::string_view text);

private:
    template <class T, class Parse>
    std::optional<T> Read(std::string_view key, Need need, Parse parse) const;
    void Warn(std::string_view key, const nlohmann::json* value, std::string_view problem) const;

    const nlohmann::json& _object;
    std::string _owner;
    std::string _noun;
};

} // namespace squelbo
