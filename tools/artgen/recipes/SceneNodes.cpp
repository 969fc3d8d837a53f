/*
 * Turns object trees and animation clips into Json values that the caller places in its own
 * output. Component wraps a type name and its fields, and the more specific builders fill in those
 * fields and pass them to it. A Node gathers components and children through chained calls, and
 * ToJson then walks the tree from parent to child. Curves are built separately, and ClipFile puts
 * them under one clip name. Nothing here checks ids, paths or ranges, so values go out as given.
 */
#include "SceneNodes.h"

#include "RecipeKit.h"

namespace artgen::scene {

Json Component(const std::string& type, Json fields) {
    Json component = Json::Object();
    component.Set("type", Json::String(type)).Set("fields", std::move(fields));
    return component;
}

// The id is written as it stands, so the target node must be given the same one through Id.
Json Reference(int id, const std::string& component) {
    Json ref = Json::Object();
    ref.Set("obj", Json::Number(id));
    if (!component.empty()) {
        ref.Set("comp", Json::String(component));
    }
    return ref;
}

// Adds to the component list and replaces nothing, so a second call on the same node leaves it
// with two filters and two renderers.
Node& Node::Looks(const std::string& mesh, const std::string& material, bool shown) {
    Json filter = Json::Object();
    filter.Set("_Mesh", AssetRef(mesh));
    Json materials = Json::Array();
    materials.Push(AssetRef(material));
    Json renderer = Json::Object();
    renderer.Set("_Materials", std::move(materials));
    With(Component("MeshFilter", std::move(filter)));
    Json component = Component("MeshRenderer", std::move(renderer));
    // The switch sits beside "type" and "fields", not among the fields, so it is set on the
    // finished component. It is written only when false.
    if (!shown) {
        component.Set("enabled", Json::Bool(false));
    }
    return With(std::move(component));
}

Node& Node::Outlined(const std::string& mesh, const std::string& material, const std::string& outline) {
    Looks(mesh, material);
    // The child takes the layer as it is now, so Layer must be called before Outlined; a later
    // change would leave the outline on the old layer.
    return Child(Node("Outline").Layer(_layer).Looks(mesh + "Outline", outline));
}

Json ObjectHead(int id, const std::string& name, const std::string& layer, bool active) {
    Json object = Json::Object();
    // Zero, a node's default, means that nothing refers to the object, so ids must start at 1 to
    // be written.
    if (id > 0) {
        object.Set("id", Json::Number(id));
    }
    object.Set("name", Json::String(name));
    if (!layer.empty()) {
        object.Set("layer", Json::String(layer));
    }
    if (!active) {
        object.Set("active", Json::Bool(false));
    }
    return object;
}

Json Node::ToJson() const {
    Json object = ObjectHead(_id, _name, _layer, _active);
    // A node that never had At called gets no transform at all, while At with a default Place
    // writes zeros for position and rotation.
    if (_placed) {
        Json transform = Json::Object();
        transform.Set("position", Json::Numbers({_place.Position.x, _place.Position.y, _place.Position.z}));
        transform.Set("rotation", Json::Numbers({_place.Rotation.x, _place.Rotation.y, _place.Rotation.z}));
        // One number scales all three axes: 2 becomes 2, 2, 2, and exactly 1 is left out.
        if (_place.Scale != 1) {
            transform.Set("scale", Json::Numbers({_place.Scale, _place.Scale, _place.Scale}));
        }
        object.Set("transform", std::move(transform));
    }
    // Copied rather than moved, as ToJson is const and the node can be written again. An empty
    // list is still written.
    object.Set("components", _components);
    Json children = Json::Array();
    for (const Node& child : _children) {
        children.Push(child.ToJson());
    }
    object.Set("children", std::move(children));
    return object;
}

Json ClipList(const std::vector<std::string>& paths) {
    Json list = Json::Array();
    for (const std::string& path : paths) {
        list.Push(AssetRef(path));
    }
    return list;
}

Json AnimationComponent(const std::vector<std::string>& clips, bool playAutomatically) {
    Json fields = Json::Object();
    fields.Set("_Clips", ClipList(clips)).Set("_PlayAutomatically", Json::Bool(playAutomatically));
    return Component("Animation", std::move(fields));
}

// The font size is fixed at 32, so callers size the text through characterSize alone.
Json TextComponent(const std::string& font, const std::string& text, double characterSize, const Rgba& colour) {
    Json fields = Json::Object();
    fields.Set("_Text", Json::String(text))
        .Set("_Font", AssetRef(font))
        .Set("_FontSize", Json::Number(32))
        .Set("_CharacterSize", Json::Number(characterSize))
        .Set("_Colour", Json::Numbers({colour.r, colour.g, colour.b, colour.a}))
        .Set("_Anchor", Json::String("MiddleCenter"))
        .Set("_Alignment", Json::String("Center"));
    return Component("TextMesh", std::move(fields));
}

// All the flip books share one texture and one grid; they differ only in name, speed, type and
// tile range.
Json SpriteComponent(const std::string& texture, int columns, int rows, const std::vector<FlipBook>& anims, bool scaleInCode) {
    Json list = Json::Array();
    for (const FlipBook& anim : anims) {
        Json textures = Json::Array();
        textures.Push(AssetRef(texture));
        Json entry = Json::Object();
        entry.Set("_Name", Json::String(anim.Name))
            .Set("_Textures", std::move(textures))
            .Set("_NumTilesX", Json::Number(columns))
            .Set("_NumTilesY", Json::Number(rows))
            .Set("_Fps", Json::Number(anim.Fps))
            .Set("_Type", Json::String(anim.Type))
            .Set("_StartTile", Json::Number(anim.Start))
            .Set("_EndTile", Json::Number(anim.End));
        list.Push(std::move(entry));
    }
    Json fields = Json::Object();
    fields.Set("_ScaleInCode", Json::Bool(scaleInCode)).Set("_FirstAnimation", Json::Number(0)).Set("_Anims", std::move(list));
    return Component("AnimatedSprite", std::move(fields));
}

// Keys go out as time and value pairs in the order given, without sorting.
Json Curve(const std::string& path, const std::string& property, const std::vector<Key>& keys, const char* interpolation) {
    Json list = Json::Array();
    for (const Key& key : keys) {
        list.Push(Json::Numbers({key.Time, key.Value}));
    }
    Json curve = Json::Object();
    curve.Set("path", Json::String(path)).Set("property", Json::String(property)).Set("keys", std::move(list));
    curve.Set("interpolation", Json::String(interpolation));
    return curve;
}

Json Eased(const std::string& path, const std::string& property, double length, double from, double to) {
    Json list = Json::Array();
    // Each key is time, value and two zero tangents: length 0.5 from 1 to 3 gives 0, 1, 0, 0 and
    // 0.5, 3, 0, 0.
    list.Push(Json::Numbers({0, from, 0, 0})).Push(Json::Numbers({length, to, 0, 0}));
    Json curve = Json::Object();
    curve.Set("path", Json::String(path)).Set("property", Json::String(property)).Set("keys", std::move(list));
    curve.Set("interpolation", Json::String("cubic"));
    return curve;
}

// A single key at time 0 is enough for a value that doesn't change.
Json Held(const std::string& path, const std::string& property, double value) {
    return Curve(path, property, {{0, value}}, "step");
}

Json Active(const std::string& path, bool active) { return Held(path, "active", active ? 1 : 0); }

// The length is not worked out from the curves, so the caller must keep it in step with their last
// keys.
Json ClipFile(const std::string& name, double length, const char* wrap, Json curves) {
    Json clip = Json::Object();
    clip.Set("name", Json::String(name)).Set("length", Json::Number(length)).Set("wrap", Json::String(wrap)).Set("curves", std::move(curves));
    return clip;
}

} // namespace artgen::scene
