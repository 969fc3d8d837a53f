/*
 * Builds clips from JSON or from code. LoadFile reads and parses the bytes, and FromJson takes the
 * clip's own fields and hands each curve to ReadCurve, which goes through ReadKey and
 * ReadChannels. Problems travel up as text, with an empty string for success, so FromJson can log
 * them with the file and curve index. A bad curve costs only itself; a root that is not an object
 * or a "curves" that is not an array costs the whole clip.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Matches exact, case-sensitive names. The caller decides what no match means: FromJson falls back
// to Once.
std::optional<WrapMode> ParseWrap(std::string_view text) {
    if (text == "Once") {
        return WrapMode::Once;
    }
    if (text == "Loop") {
        return WrapMode::Loop;
    }
    if (text == "PingPong") {
        return WrapMode::PingPong;
    }
    if (text == "ClampForever") {
        return WrapMode::ClampForever;
    }
    return std::nullopt;
}

// These names are lower case, unlike the wrap names. An unknown one makes ReadCurve reject the
// curve.
std::optional<Interpolation> ParseInterpolation(std::string_view text) {
    if (text == "step") {
        return Interpolation::Step;
    }
    if (text == "linear") {
        return Interpolation::Linear;
    }
    if (text == "cubic") {
        return Interpolation::Cubic;
    }
    return std::nullopt;
}

// Reads a number or an array of up to four numbers; the channel count, or 0 when malformed.
int ReadChannels(const nlohmann::json& json, std::array<float, 4>& out) {
    if (json.is_number()) {
        out[0] = json.get<float>();
        return 1;
    }
    if (!json.is_array() || json.empty() || json.size() > 4) {
        return 0;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) {
            return 0;
        }
        // Channels beyond the array's size keep what `out` held: [1, 2] read into a new Keyframe
        // leaves the last two at 0. A failure midway leaves earlier channels written, so the
        // result must be checked before `out` is used.
        out[i] = json[i].get<float>();
    }
    return static_cast<int>(json.size());
}

// Why the key is unusable, or "" when it was read.
std::string ReadKey(const nlohmann::json& json, Keyframe& key, int& dimension) {
    if (!json.is_array() || json.size() < 2 || json.size() > 4 || !json[0].is_number()) {
        return "a key must be [time, value, inTangent?, outTangent?]";
    }
    key.Time = json[0].get<float>();
    const int channels = ReadChannels(json[1], key.Value);
    if (channels == 0) {
        return "a key value must be a number or an array of 1 to 4 numbers";
    }
    // 0 means no key has been read yet, so the first key sets the count for the curve. A 3-channel
    // key followed by a plain number is refused as mixing 3 and 1 channels.
    if (dimension != 0 && channels != dimension) {
        return "keys mix values of " + std::to_string(dimension) + " and " + std::to_string(channels) + " channels";
    }
    dimension = channels;
    // Since `channels` is at least 1 here, this also catches a malformed tangent, for which
    // ReadChannels gives 0. A tangent left out stays at zero slope.
    if (json.size() > 2 && ReadChannels(json[2], key.InTangent) != channels) {
        return "the in-tangent does not match the value";
    }
    if (json.size() > 3 && ReadChannels(json[3], key.OutTangent) != channels) {
        return "the out-tangent does not match the value";
    }
    return {};
}

std::string ReadCurve(const nlohmann::json& json, AnimationCurve& curve) {
    if (!json.is_object()) {
        return "a curve must be an object";
    }
    // Path and component are read before anything can fail, so the message for a skipped curve can
    // show its path.
    curve.Path = Json::GetString(json, "path").value_or("");
    curve.Component = Json::GetString(json, "component").value_or("");
    const std::optional<std::string> property = Json::GetString(json, "property");
    if (!property || property->empty()) {
        return "the curve has no property";
    }
    curve.Property = *property;
    // Without "interpolation" the curve keeps its initial Linear mode.
    if (const std::optional<std::string> mode = Json::GetString(json, "interpolation")) {
        const std::optional<Interpolation> parsed = ParseInterpolation(*mode);
        if (!parsed) {
            return "unknown interpolation '" + *mode + "' (step, linear or cubic)";
        }
        curve.Mode = *parsed;
    }
    const nlohmann::json* keys = Json::Find(json, "keys");
    if (keys == nullptr || !keys->is_array() || keys->empty()) {
        return "the curve has no keys";
    }
    int dimension = 0;
    for (const nlohmann::json& item : *keys) {
        Keyframe key;
        std::string problem = ReadKey(item, key, dimension);
        if (!problem.empty()) {
            return problem;
        }
        curve.Keys.push_back(key);
    }
    curve.Dimension = dimension;
    // FromJson reads Keys.back().Time as the curve's end before it calls AddCurve, so the keys
    // must be in order already.
    curve.SortKeys();
    return {};
}

} // namespace

// A negative length becomes 0. The body must not use `path`, which has been moved into Asset by
// then.
AnimationClip::AnimationClip(std::string path, std::string name, float length, WrapMode wrap)
    : Asset(std::move(path)), _name(std::move(name)), _length(length < 0 ? 0 : length), _wrap(wrap) {
    if (_name.empty()) {
        _name = Name();
    }
}

// The reference points into _curves, so a later AddCurve may invalidate it when the vector grows.
AnimationCurve& AnimationClip::AddCurve(AnimationCurve curve) {
    curve.SortKeys();
    _curves.push_back(std::move(curve));
    return _curves.back();
}

// Dimension stays 1 and tangents stay 0, so Cubic eases in and out of each key: with keys {0, 0}
// and {1, 5}, time 0.25 gives about 0.78 where Linear gives 1.25.
AnimationCurve& AnimationClip::AddCurve(std::string path, std::string component, std::string property,
                                        std::vector<std::pair<float, float>> keys, Interpolation mode) {
    AnimationCurve curve;
    curve.Path = std::move(path);
    curve.Component = std::move(component);
    curve.Property = std::move(property);
    curve.Mode = mode;
    for (const auto& [time, value] : keys) {
        Keyframe key;
        key.Time = time;
        key.Value[0] = value;
        curve.Keys.push_back(key);
    }
    return AddCurve(std::move(curve));
}

// `curve` is an index into Curves(). The flags are mutable and grow on demand, so a const clip
// shared by many objects can record reports: a first call with 3 makes four flags and sets the
// last.
bool AnimationClip::FirstReport(std::size_t curve) const {
    if (_reported.size() <= curve) {
        _reported.resize(curve + 1, false);
    }
    if (_reported[curve]) {
        return false;
    }
    _reported[curve] = true;
    return true;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& itemPath,
                                                       std::string_view fileName) {
    const std::string file(fileName);
    if (!json.is_object()) {
        LogError(file + ": a clip file must hold an object");
        return nullptr;
    }
    WrapMode wrap = WrapMode::Once;
    if (const std::optional<std::string> text = Json::GetString(json, "wrap")) {
        const std::optional<WrapMode> parsed = ParseWrap(*text);
        if (!parsed) {
            LogError(file + ": unknown wrap '" + *text + "' (Once, Loop, PingPong or ClampForever); using Once");
        } else {
            wrap = *parsed;
        }
    }
    const std::optional<double> length = Json::GetDouble(json, "length");
    auto clip = std::make_shared<AnimationClip>(itemPath, Json::GetString(json, "name").value_or(""),
                                                static_cast<float>(length.value_or(0)), wrap);
    float lastKey = 0;
    if (const nlohmann::json* curves = Json::Find(json, "curves")) {
        if (!curves->is_array()) {
            LogError(file + ": \"curves\" must be an array");
            return nullptr;
        }
        for (std::size_t i = 0; i < curves->size(); ++i) {
            AnimationCurve curve;
            const std::string problem = ReadCurve((*curves)[i], curve);
            if (!problem.empty()) {
                LogError(file + ": curve " + std::to_string(i) + " ('" + curve.Path + "' " + curve.Property +
                         ") skipped: " + problem);
                continue;
            }
            // Must come before the move below, which takes the keys away.
            lastKey = std::max(lastKey, curve.Keys.back().Time);
            clip->AddCurve(std::move(curve));
        }
    }
    // Curves ending at 1.5 and 2 give a length of 2. A "length" in the file wins even when keys
    // run past it, and skipped curves do not count.
    if (!length) {
        clip->SetLength(lastKey);
    }
    return clip;
}

// `filePath` is what is read and named in messages; `itemPath` becomes the asset's path.
std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& filePath, const std::string& itemPath) {
    const ReadResult read = Files::ReadAll(filePath);
    if (!read) {
        LogError(filePath + ": cannot read the clip file: " + read.Error);
        return nullptr;
    }
    const std::optional<nlohmann::json> json = Json::Parse(read.Bytes);
    if (!json) {
        LogError(filePath + ": not valid JSON");
        return nullptr;
    }
    return FromJson(*json, itemPath, filePath);
}

} // namespace engine
