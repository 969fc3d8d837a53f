#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A dotted version such as "29.10.000". Missing trailing parts count as zero, so "1.2" == "1.2.0".
class Version {
public:
    // Version "0".
    Version();
    // An empty list means version "0".
    explicit Version(std::vector<int> parts);

    // Dotted non-negative integers with at least one part; leading zeros are fine. Empty parts,
    // signs, blanks, letters and parts beyond int give nullopt.
    static std::optional<Version> Parse(std::string_view text);

    const std::vector<int>& Parts() const { return _parts; }
    // Parts as plain integers: "29.10.000" prints as "29.10.0".
    std::string ToString() const;

    std::strong_ordering operator<=>(const Version& other) const;
    bool operator==(const Version& other) const { return (*this <=> other) == 0; }

private:
    std::vector<int> _parts;
};

} // namespace engine
