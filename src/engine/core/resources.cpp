/*
 * Keeps a table of builders and a cache of built assets, both keyed by path. A load looks in the
 * cache first, then runs the builder and keeps what it made; the typed, template and asynchronous
 * loads go through that same step. Text files take a separate road: the path is checked against
 * the asset root before the file is opened, and nothing is cached.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/device.h"
#include "engine/scene/object.h"

namespace engine {

Template::Template(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {}
Template::~Template() = default;

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

void Resources::Register(std::string path, Factory make) {
    // Drops what an earlier builder made, so the next load runs the new one; holders of the old
    // asset keep it.
    cache_.erase(path);
    factories_[std::move(path)] = std::move(make);
}

void Resources::RegisterTemplate(std::string path, std::function<std::unique_ptr<SceneObject>()> build) {
    Register(std::move(path),
             [build = std::move(build)]() -> std::shared_ptr<Asset> { return std::make_shared<Template>(build()); });
}

bool Resources::Exists(std::string_view path) const { return factories_.count(std::string(path)) != 0; }

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path) {
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto f = factories_.find(key);
    if (f == factories_.end()) return nullptr;
    // A null result is not cached, so each later load runs the builder again.
    std::shared_ptr<Asset> a = f->second();
    if (!a) return nullptr;
    a->path_ = key;
    cache_[key] = a;
    return a;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    Device* device = Device::CurrentOrNull();
    std::string key(path);
    // Holds the request by shared pointer and a copy of the key, since posted work runs after this
    // call has returned.
    auto finish = [this, request, key] {
        request->asset = LoadAsset(key);
        request->isDone = true;
        if (request->completed) request->completed(*request);
    };
    if (device) {
        device->Post(finish);
    } else {
        finish();
    }
    return request;
}

// The pointer outlives `t` because the cache still holds the template. After Unload or a new
// Register for this path, it lasts only as long as someone else holds the template.
SceneObject* Resources::LoadTemplate(std::string_view path) {
    auto t = Load<Template>(path);
    return t ? &t->Root() : nullptr;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    // "Guns" and "Guns/" are the same folder, and neither holds "GunsOld/ak".
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [p, f] : factories_) {
        if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0) out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::Unload(std::string_view path) { cache_.erase(std::string(path)); }

int Resources::UnloadUnusedAssets() {
    int dropped = 0;
    for (std::size_t before = 0; before != cache_.size();) {
        // One pass can free what the next removes. If a texture is visited before the only sprite
        // holding it, its count is 2 and it stays; the sprite goes, the next pass drops the
        // texture, and a last pass finds nothing.
        before = cache_.size();
        dropped += static_cast<int>(std::erase_if(cache_, [](const auto& entry) {
            return entry.second.use_count() == 1 && !dynamic_cast<const Template*>(entry.second.get());
        }));
    }
    return dropped;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
    // Only plain relative paths: no root, no "..", no empty or dot parts, no backslashes or NULs.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path rel(path);
    for (auto& part : rel) {
        // A trailing slash yields an empty last part, so "maps/" is refused.
        if (part == ".." || part == "." || part.empty()) return std::nullopt;
    }
    std::filesystem::path full = root_ / rel;
    // A link inside the root must not lead out of it either.
    std::error_code ec;
    auto canonRoot = std::filesystem::weakly_canonical(root_, ec);
    auto canonFull = std::filesystem::weakly_canonical(full, ec);
    if (ec) return std::nullopt;
    auto r = canonRoot.native(), f = canonFull.native();
    // The character after the prefix must be a separator: with root /data/assets,
    // /data/assets2/a.json shares the prefix but has '2' there and is refused.
    if (f.compare(0, r.size(), r) != 0 || (f.size() > r.size() && f[r.size()] != '/')) return std::nullopt;
    return full;
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    auto full = Resolve(path);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, which differs from the nothing returned for a file that
    // cannot be opened.
    return ss.str();
}

}  // namespace engine
