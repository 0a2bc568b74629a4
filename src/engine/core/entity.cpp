#include <atomic>

#include "engine/core/census.h"
#include "engine/core/ref.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> gNextId{1};
std::atomic<std::int64_t> gLive{0};
thread_local RemapScope* gRemap = nullptr;
}  // namespace

RemapScope::RemapScope() : outer_(gRemap) { gRemap = this; }
RemapScope::~RemapScope() {
    gRemap = outer_;
    // Cells made for copies that never adopted them (a failed copy) are released here.
    for (auto& [from, to] : map_) {
        if (!to->entity) to->Release();
    }
}

RefCell* RemapScope::Remap(RefCell* cell) {
    if (!cell || !gRemap) return cell;
    auto it = gRemap->map_.find(cell);
    return it == gRemap->map_.end() ? cell : it->second;
}

Entity::Entity() : cell_(new RefCell{this, 1}), id_(gNextId++) { gLive.fetch_add(1, std::memory_order_relaxed); }

Entity::Entity(const Entity& o) : id_(gNextId++) {
    gLive.fetch_add(1, std::memory_order_relaxed);
    RefCell* mapped = RemapScope::Remap(o.cell_);
    if (mapped && mapped != o.cell_ && !mapped->entity) {
        cell_ = mapped;  // made ahead by the copy so that references into the tree can point here
        cell_->entity = this;
    } else {
        cell_ = new RefCell{this, 1};
    }
}

Entity::~Entity() {
    KillRefs();
    gLive.fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t LiveEntities() { return gLive.load(std::memory_order_relaxed); }

void Entity::KillRefs() {
    if (!cell_) return;
    cell_->entity = nullptr;
    cell_->Release();
    cell_ = nullptr;
}

}  // namespace engine
