#pragma once

// Building blocks for the object trees (templates) and animation clips that recipes write: an
// object with its components and children, references between objects by id, and clip curves.
#include "Json.h"
#include "Rgba.h"
#include "Vec3.h"

#include <string>
#include <utility>
#include <vector>

namespace artgen::scene {

Json Component(const std::string& type, Json fields);
// An object's first keys: its id when something refers to it, its name, its layer when set and
// "active" false when it starts off.
Json ObjectHead(int id, const std::string& name, const std::string& layer, bool active);
// {"obj": id} and, when given, the component type: a field's reference to another object.
Json Reference(int id, const std::string& component = {});

struct Place {
    Vec3 Position;
    Vec3 Rotation;
    double Scale = 1;
};

// One object of the template being built, with its id when something refers to it.
class Node {
public:
    explicit Node(std::string name) : _name(std::move(name)) {}

    Node& Id(int id) {
        _id = id;
        return *this;
    }
    Node& At(const Place& place) {
        _place = place;
        _placed = true;
        return *this;
    }
    Node& Layer(std::string layer) {
        _layer = std::move(layer);
        return *this;
    }
    Node& Inactive() {
        _active = false;
        return *this;
    }
    Node& With(Json component) {
        _components.Push(std::move(component));
        return *this;
    }
    Node& Child(Node child) {
        _children.push_back(std::move(child));
        return *this;
    }
    // A mesh with its material. `shown` false starts the renderer switched off, for a piece the
    // game's code shows.
    Node& Looks(const std::string& mesh, const std::string& material, bool shown = true);
    // The mesh with its outline shell ("{mesh}Outline", drawn with `outline`) as a child on its layer.
    Node& Outlined(const std::string& mesh, const std::string& material, const std::string& outline);

    Json ToJson() const;

private:
    std::string _name;
    int _id = 0;
    Place _place;
    bool _placed = false;
    std::string _layer;
    bool _active = true;
    Json _components = Json::Array();
    std::vector<Node> _children;
};

Json ClipList(const std::vector<std::string>& paths);
Json AnimationComponent(const std::vector<std::string>& clips, bool playAutomatically);
// A centred 3-D text.
Json TextComponent(const std::string& font, const std::string& text, double characterSize, const Rgba& colour);

struct FlipBook {
    std::string Name;
    int Start;
    int End;
    int Fps;
    const char* Type;
};

Json SpriteComponent(const std::string& texture, int columns, int rows, const std::vector<FlipBook>& anims, bool scaleInCode);

struct Key {
    double Time;
    double Value;
};

Json Curve(const std::string& path, const std::string& property, const std::vector<Key>& keys, const char* interpolation);
// Eases in and out: cubic with flat tangents at both ends.
Json Eased(const std::string& path, const std::string& property, double length, double from, double to);
Json Held(const std::string& path, const std::string& property, double value);
Json Active(const std::string& path, bool active);
Json ClipFile(const std::string& name, double length, const char* wrap, Json curves);

} // namespace artgen::scene
