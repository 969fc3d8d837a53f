#pragma once

#include <string>

namespace engine {

// A content item: something loaded from the content folder (or added in memory) and shared by
// everything that refers to it. Its path is relative to the content root, without extension.
class Asset {
public:
    explicit Asset(std::string path) : _path(std::move(path)) {}
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Path() const { return _path; }
    // The last part of the path.
    std::string Name() const;

private:
    std::string _path;
};

// The text of a .txt or .csv file.
class TextAsset final : public Asset {
public:
    TextAsset(std::string path, std::string text) : Asset(std::move(path)), _text(std::move(text)) {}

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

} // namespace engine
