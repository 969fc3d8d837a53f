#pragma once

// Building blocks of the run screens' widget tree: widget objects on the "Widget" layer with their
// sprites, labels, buttons and anchors, and the clips that move them. Positions are widget units
// of a 720-high screen (1280 wide at 16:9), y up, the screen's middle at 0.
#include "Json.h"
#include "Output.h"

#include <string>
#include <utility>
#include <vector>

namespace artgen::runscreens {

struct Colour4 {
    double R = 1, G = 1, B = 1, A = 1;
};

// One object of the tree: a widget object unless given another layer (none for plain objects).
class Widget {
public:
    explicit Widget(std::string name) : _name(std::move(name)) {}

    Widget& Id(int id) {
        _id = id;
        return *this;
    }
    Widget& At(double x, double y) {
        _x = x;
        _y = y;
        _placed = true;
        return *this;
    }
    Widget& Turned(double degrees) {
        _turn = degrees;
        _placed = true;
        return *this;
    }
    Widget& Scaled(double scale) {
        _scale = scale;
        _placed = true;
        return *this;
    }
    Widget& Layer(std::string layer) {
        _layer = std::move(layer);
        return *this;
    }
    Widget& Inactive() {
        _active = false;
        return *this;
    }
    Widget& With(Json component) {
        _components.Push(std::move(component));
        return *this;
    }
    Widget& Child(Widget child) {
        _children.push_back(std::move(child).ToJson());
        return *this;
    }
    // A child written as it is, such as a template instance.
    Widget& ChildJson(Json child) {
        _children.push_back(std::move(child));
        return *this;
    }

    Json ToJson() const;

private:
    std::string _name;
    int _id = 0;
    double _x = 0, _y = 0, _turn = 0, _scale = 1;
    bool _placed = false;
    bool _active = true;
    std::string _layer = "Widget";
    Json _components = Json::Array();
    std::vector<Json> _children;
};

Json Component(const std::string& type, Json fields);
Json Ref(int id);
Json Ref(int id, const std::string& component);
Json Asset(const std::string& path);
Json Strings(const std::vector<std::string>& values);

Json Atlas(const std::string& spriteList, const std::string& material);
Json Sprite(int atlas, const std::string& sprite, double width, double height, int depth, Colour4 colour = {});
// A sprite stretched from one edge: `pivotX` 0 grows it rightwards from the object.
Json SpriteFrom(int atlas, const std::string& sprite, double width, double height, int depth, double pivotX, double pivotY);
// `shrink` draws a text too long for the box smaller instead of past its edge.
Json Label(const std::string& text, int fontSize, double width, double height, int depth, Colour4 colour,
           bool wrap = false, bool shrink = false);
Json Localised(const std::string& key);
Json Box(double width, double height);
Json Anchor(const std::string& side);
Json Panel();
// Press and release frames of a sprite button.
Json PressLook(const std::vector<std::string>& press, const std::vector<std::string>& release);
Json ButtonEvent(const std::string& eventType, const std::string& button);
Json ButtonEventAt(const std::string& eventType, int target);
// Clips by path; the default one (empty for none) plays on activation when `automatic`.
Json Animation(const std::vector<std::string>& clips, const std::string& defaultClip = {}, bool automatic = false);
Json Particles(const std::string& material, double size, double speed, int burst, bool playOnEnable);

// ---- Clips -----------------------------------------------------------------------------------

struct Key {
    double Time;
    double Value;
};

// Keys of one property of the object at `path` below the clip's own object.
Json Curve(const std::string& path, const std::string& property, const std::vector<Key>& keys,
           const char* interpolation = "cubic");
// Keys of a component's property ("Widget" alpha, "WidgetPanel" alpha).
Json CurveOn(const std::string& path, const std::string& component, const std::string& property,
             const std::vector<Key>& keys, const char* interpolation = "linear");
// The same keys on the x, y and z of a transform property.
void Uniform(Json& curves, const std::string& path, const std::string& property, const std::vector<Key>& keys,
             const char* interpolation = "cubic");
Json Switch(const std::string& path, const std::vector<Key>& keys);

// Writes the clip and gives its content path.
std::string WriteClip(Output& out, const std::string& folder, const std::string& name, double length, bool loop,
                      Json curves);

} // namespace artgen::runscreens
