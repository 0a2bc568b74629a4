#pragma once
// Resources by path. Code registers what it builds (templates, sprites, sounds) under a path;
// designer data is read from files under the asset root. Paths are case-sensitive; a missing
// path or one of another type gives null, silently. Nothing outside the asset root can be read.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

/// Anything loadable by path.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

/// An inert object tree that Instantiate copies.
class Template : public Asset {
public:
    explicit Template(std::unique_ptr<SceneObject> root);
    ~Template() override;
    SceneObject& Root() const { return *root_; }

private:
    std::unique_ptr<SceneObject> root_;
};

/// A load that finishes on a later frame; `asset` is null when the path was missing.
struct ResourceRequest {
    bool isDone = false;
    std::shared_ptr<Asset> asset;
    std::function<void(ResourceRequest&)> completed;
};

class Resources {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;

    explicit Resources(std::filesystem::path root);

    /// Registers a builder; it runs at the first load and its result is kept.
    void Register(std::string path, Factory make);
    /// Registers a template built by `build` at the first load.
    void RegisterTemplate(std::string path, std::function<std::unique_ptr<SceneObject>()> build);
    bool Exists(std::string_view path) const;

    std::shared_ptr<Asset> LoadAsset(std::string_view path);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    /// Loads at the next frame start (the game goes on meanwhile), then calls `completed`.
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    /// The template's root, or null.
    SceneObject* LoadTemplate(std::string_view path);
    /// Registered paths directly or deeper under `folder` ("GUI" or "GUI/" lists "GUI/a" and
    /// "GUI/b/c", not "GUIOld/a"); the empty folder is the whole root.
    std::vector<std::string> List(std::string_view folder) const;
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : List(folder))
            if (auto a = Load<T>(p)) out.push_back(std::move(a));
        return out;
    }
    /// Drops the kept copy; the next load builds it again.
    void Unload(std::string_view path);
    /// Drops every kept copy that nothing outside the cache holds any more (a sprite first, then the
    /// texture it alone held); templates stay, since their roots are handed out as plain pointers.
    /// Returns how many went.
    int UnloadUnusedAssets();

    /// A designer file under the asset root ("weapons.json"), or nothing when it is missing or
    /// the path is not a plain relative path inside the root.
    std::optional<std::string> ReadText(std::string_view path) const;
    /// Full path of a file under the root, or nothing for a path that would leave it.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
};

}  // namespace engine
