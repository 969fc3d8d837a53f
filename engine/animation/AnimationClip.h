#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/content/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// A clip: named curves over a length of time. Loaded from *.anim.json or built in code.
class AnimationClip final : public Asset {
public:
    AnimationClip(std::string path, std::string name, float length, WrapMode wrap);

    const std::string& ClipName() const { return _name; }
    float Length() const { return _length; }
    void SetLength(float length) { _length = length < 0 ? 0 : length; }
    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode wrap) { _wrap = wrap; }

    const std::vector<AnimationCurve>& Curves() const { return _curves; }
    AnimationCurve& AddCurve(AnimationCurve curve);
    // Convenience for code-built clips: a one-channel curve from [time, value] pairs.
    AnimationCurve& AddCurve(std::string path, std::string component, std::string property,
                             std::vector<std::pair<float, float>> keys, Interpolation mode = Interpolation::Linear);

    // True the first time only, so a broken curve is reported once however many objects play it.
    bool FirstReport(std::size_t curve) const;

    // Null after logging (naming the file) when the file as a whole is unusable; bad curves are
    // logged and left out. Without "length" the last key's time is the length.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& itemPath,
                                                   std::string_view fileName);
    // The content loader for *.anim.json.
    static std::shared_ptr<AnimationClip> LoadFile(const std::string& filePath, const std::string& itemPath);

private:
    std::string _name;
    float _length;
    WrapMode _wrap;
    std::vector<AnimationCurve> _curves;
    mutable std::vector<bool> _reported;
};

} // namespace engine
