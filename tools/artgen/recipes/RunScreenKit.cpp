/*
 * Builds the Json that describes widget screens: objects with their components, and the animation
 * clips that move them. A component helper fills a fields object and passes it through Component,
 * and Widget::ToJson sets the finished components and children into one object. Links between
 * objects go by number through Ref, while Asset wraps a path. For a clip, the caller gathers
 * curves from Curve, Uniform or Switch into an array and gives it to WriteClip, the one function
 * here that writes to Output. Its returned path can then be named in Animation.
 */
#include "RunScreenKit.h"

#include "SceneNodes.h"

#include <string>

namespace artgen::runscreens {

// Children are held as finished Json rather than as widgets, so nothing recurses here. Components
// and children are copied, not moved, which leaves the widget unchanged and lets it be written
// again.
Json Widget::ToJson() const {
    Json object = scene::ObjectHead(_id, _name, _layer, _active);
    // Without _placed the whole transform is left out, and a turn or scale goes with it.
    if (_placed) {
        Json transform = Json::Object();
        transform.Set("position", Json::Numbers({_x, _y, 0}));
        // The turn is about z alone, and a turn of exactly 0 is left out.
        if (_turn != 0) {
            transform.Set("rotation", Json::Numbers({0, 0, _turn}));
        }
        // One number scales all three axes, z included; 1 is left out.
        if (_scale != 1) {
            transform.Set("scale", Json::Numbers({_scale, _scale, _scale}));
        }
        object.Set("transform", std::move(transform));
    }
    object.Set("components", _components);
    Json children = Json::Array();
    for (const Json& child : _children) {
        children.Push(child);
    }
    object.Set("children", std::move(children));
    return object;
}

// The type and fields pair that the component helpers end in. The fields are moved in, so optional
// ones have to be set before this call.
Json Component(const std::string& type, Json fields) {
    Json component = Json::Object();
    component.Set("type", Json::String(type)).Set("fields", std::move(fields));
    return component;
}

// Points at an object as a whole. The id is written as given, with no check that an object has it.
Json Ref(int id) {
    Json ref = Json::Object();
    ref.Set("obj", Json::Number(id));
    return ref;
}

// Points at one component on an object: Ref(7, "WidgetAtlas") gives obj 7 with comp "WidgetAtlas".
Json Ref(int id, const std::string& component) {
    Json ref = Ref(id);
    ref.Set("comp", Json::String(component));
    return ref;
}

Json Asset(const std::string& path) {
    Json ref = Json::Object();
    ref.Set("asset", Json::String(path));
    return ref;
}

// Keeps the order given; an empty vector becomes an empty array, not a missing field.
Json Strings(const std::vector<std::string>& values) {
    Json list = Json::Array();
    for (const std::string& value : values) {
        list.Push(Json::String(value));
    }
    return list;
}

// Both names are written as plain strings, unlike the material in Particles, which goes through
// Asset.
Json Atlas(const std::string& spriteList, const std::string& material) {
    Json fields = Json::Object();
    fields.Set("_SpriteList", Json::String(spriteList)).Set("_Material", Json::String(material));
    return Component("WidgetAtlas", std::move(fields));
}

namespace {

Json ColourJson(const Colour4& colour) { return Json::Numbers({colour.R, colour.G, colour.B, colour.A}); }

// Returns bare fields, not a component, so that Sprite and SpriteFrom can each add their own
// before wrapping. The atlas is the id of the object that carries the WidgetAtlas.
Json SpriteFields(int atlas, const std::string& sprite, double width, double height, int depth) {
    Json fields = Json::Object();
    fields.Set("_Atlas", Ref(atlas, "WidgetAtlas"))
        .Set("_SpriteName", Json::String(sprite))
        .Set("_Width", Json::Number(width))
        .Set("_Height", Json::Number(height))
        .Set("_Depth", Json::Number(depth));
    return fields;
}

// At 30 frames a second, six frames last 0.2 seconds.
Json Look(const std::vector<std::string>& frames) {
    Json look = Json::Object();
    look.Set("_Frames", Strings(frames)).Set("_FPS", Json::Number(30));
    return look;
}

} // namespace

Json Sprite(int atlas, const std::string& sprite, double width, double height, int depth, Colour4 colour) {
    Json fields = SpriteFields(atlas, sprite, width, height, depth);
    // Opaque white is left out. One differing channel is enough to write all four, so white at
    // half alpha is kept.
    if (colour.R != 1 || colour.G != 1 || colour.B != 1 || colour.A != 1) {
        fields.Set("_Colour", ColourJson(colour));
    }
    return Component("WidgetSprite", std::move(fields));
}

// The pivot is written every time, and there is no tint.
Json SpriteFrom(int atlas, const std::string& sprite, double width, double height, int depth, double pivotX, double pivotY) {
    Json fields = SpriteFields(atlas, sprite, width, height, depth);
    fields.Set("_Pivot", Json::Numbers({pivotX, pivotY}));
    return Component("WidgetSprite", std::move(fields));
}

Json Label(const std::string& text, int fontSize, double width, double height, int depth, Colour4 colour, bool wrap,
           bool shrink) {
    Json fields = Json::Object();
    fields.Set("_Text", Json::String(text))
        .Set("_FontSize", Json::Number(fontSize))
        .Set("_Width", Json::Number(width))
        .Set("_Height", Json::Number(height))
        .Set("_Depth", Json::Number(depth))
        .Set("_Alignment", Json::String("Center"))
        .Set("_Bold", Json::Bool(true))
        .Set("_Colour", ColourJson(colour));
    // Wrap and shrink appear only when true; false leaves the field out rather than writing it as
    // false.
    if (wrap) {
        fields.Set("_Wrap", Json::Bool(true));
    }
    if (shrink) {
        fields.Set("_ShrinkToFit", Json::Bool(true));
    }
    return Component("WidgetLabel", std::move(fields));
}

Json Localised(const std::string& key) {
    Json fields = Json::Object();
    // An empty key still yields the component, just without its key field.
    if (!key.empty()) {
        fields.Set("LocalisationKey", Json::String(key));
    }
    return Component("LocalisableText", std::move(fields));
}

Json Box(double width, double height) {
    Json fields = Json::Object();
    fields.Set("_Size", Json::Numbers({width, height, 1}));
    return Component("BoxCollider", std::move(fields));
}

Json Anchor(const std::string& side) {
    Json fields = Json::Object();
    fields.Set("_Side", Json::String(side));
    return Component("WidgetAnchor", std::move(fields));
}

Json Panel() { return Component("WidgetPanel", Json::Object()); }

Json PressLook(const std::vector<std::string>& press, const std::vector<std::string>& release) {
    Json fields = Json::Object();
    fields.Set("_OnPress", Look(press)).Set("_OnRelease", Look(release));
    return Component("UISpriteAnimationOnEvent", std::move(fields));
}

Json ButtonEvent(const std::string& eventType, const std::string& button) {
    Json fields = Json::Object();
    fields.Set("_EventType", Json::String(eventType));
    if (!button.empty()) {
        fields.Set("_GameButtonType", Json::String(button));
    }
    return Component("UIButtonEvent", std::move(fields));
}

// The target is a whole object, so the reference names no component.
Json ButtonEventAt(const std::string& eventType, int target) {
    Json fields = Json::Object();
    fields.Set("_Target", Ref(target)).Set("_EventType", Json::String(eventType));
    return Component("UIButtonEvent", std::move(fields));
}

Json Animation(const std::vector<std::string>& clips, const std::string& defaultClip, bool automatic) {
    Json list = Json::Array();
    for (const std::string& clip : clips) {
        list.Push(Asset(clip));
    }
    Json fields = Json::Object();
    fields.Set("_Clips", std::move(list));
    // The default clip is a path too, and is not added to the list above.
    if (!defaultClip.empty()) {
        fields.Set("_DefaultClip", Asset(defaultClip));
    }
    fields.Set("_PlayAutomatically", Json::Bool(automatic));
    return Component("Animation", std::move(fields));
}

// A single burst: with no rate and no loop, the burst is the only source of particles. The maximum
// equals it, so a burst of 12 fits whole.
Json Particles(const std::string& material, double size, double speed, int burst, bool playOnEnable) {
    Json fields = Json::Object();
    fields.Set("_Duration", Json::Number(0.6))
        .Set("_Loop", Json::Bool(false))
        .Set("_Rate", Json::Number(0))
        .Set("_Burst", Json::Number(burst))
        .Set("_Lifetime", Json::Number(0.7))
        .Set("_LifetimeVariation", Json::Number(0.3))
        .Set("_Speed", Json::Number(speed))
        .Set("_Size", Json::Number(size))
        .Set("_SimulationSpace", Json::String("Local"))
        .Set("_MaxParticles", Json::Number(burst))
        .Set("_PlayOnEnable", Json::Bool(playOnEnable))
        .Set("_Material", Asset(material));
    return Component("ParticleEffect", std::move(fields));
}

// The empty component makes CurveOn leave that field out.
Json Curve(const std::string& path, const std::string& property, const std::vector<Key>& keys, const char* interpolation) {
    return CurveOn(path, "", property, keys, interpolation);
}

// Keys become time and value pairs in the order given; nothing sorts them.
Json CurveOn(const std::string& path, const std::string& component, const std::string& property,
             const std::vector<Key>& keys, const char* interpolation) {
    Json list = Json::Array();
    for (const Key& key : keys) {
        list.Push(Json::Numbers({key.Time, key.Value}));
    }
    Json curve = Json::Object();
    curve.Set("path", Json::String(path));
    if (!component.empty()) {
        curve.Set("component", Json::String(component));
    }
    curve.Set("property", Json::String(property)).Set("keys", std::move(list)).Set("interpolation", Json::String(interpolation));
    return curve;
}

// Takes the property without its axis and pushes three curves with the same keys: "scale" becomes
// "scale.x", "scale.y" and "scale.z". The curves must already be an array.
void Uniform(Json& curves, const std::string& path, const std::string& property, const std::vector<Key>& keys,
             const char* interpolation) {
    for (const char* axis : {".x", ".y", ".z"}) {
        curves.Push(Curve(path, property + axis, keys, interpolation));
    }
}

// Stepped, so the state jumps at a key instead of passing through values between.
Json Switch(const std::string& path, const std::vector<Key>& keys) { return Curve(path, "active", keys, "step"); }

// The folder is joined as it stands, so it needs its closing slash.
std::string WriteClip(Output& out, const std::string& folder, const std::string& name, double length, bool loop,
                      Json curves) {
    Json clip = Json::Object();
    clip.Set("name", Json::String(name))
        .Set("length", Json::Number(length))
        .Set("wrap", Json::String(loop ? "Loop" : "Once"))
        .Set("curves", std::move(curves));
    // A clip name may hold a space ("ClayCollectedIn 1"); its file name does not.
    std::string file = name;
    // Every space goes, so names that differ only in spaces share one path. The name inside the
    // clip keeps its spaces.
    std::erase(file, ' ');
    const std::string path = folder + file;
    out.Clip(path, clip);
    return path;
}

} // namespace artgen::runscreens
