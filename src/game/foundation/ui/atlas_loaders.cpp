/*
 * Enabling a loader takes atlas references from AtlasManager and puts sprites on its images;
 * disabling it gives those references back. The base loader and the loop release what they took
 * themselves, while the two Extended forms first look for a linked loader to borrow from and load
 * their own atlases only when it has none to lend. Borrowing takes no reference, so a borrower
 * relies on the references held elsewhere.
 */
#include "game/foundation/ui/atlas_loaders.h"

#include "game/foundation/ui/sprite_manager.h"

namespace foundation {

namespace {
/// Releases through the manager; with none left there is nothing to give back.
void Release(const std::string& path) {
    if (AtlasManager* manager = AtlasManager::Instance.Get().Get()) manager->RemoveAtlas(path);
}
}  // namespace

void UIAtlasLoader::OnEnable() {
    if (!_isLoaded && !dontLoadOnEnable) LoadAtlas();
}

void UIAtlasLoader::OnDisable() {
    if (_isLoaded && !dontUnloadOnDisable) UnloadAtlas();
}

void UIAtlasLoader::LoadAtlas() {
    panelAtlas = AtlasManager::Instance->LoadAtlasAtPath(atlasPath);
    AssignImages();
    // The flag is set before the event goes out, so a handler that asks IsLoaded gets true.
    _isLoaded = true;
    atlasLoadedAction();
}

void UIAtlasLoader::AssignImages() {
    if (!panelAtlas) return;
    for (const ImageContainer& c : images) panelAtlas->AssignSprite(*c.image, c.imageName);
    for (const ImageListContainer& list : imagesList)
        for (const auto& image : list.imageList) panelAtlas->AssignSprite(*image, list.imagesName);
}

void UIAtlasLoader::UnloadAtlas() {
    if (!panelAtlas) return;
    Release(atlasPath);
    panelAtlas = nullptr;
    _isLoaded = false;
}

void UIAtlasLoaderExtended::LoadAtlas() {
    UIAtlasLoader* linked = AtlasLoader.Get();
    // Borrowing does not set _isLoaded, so a loader that has only borrowed skips UnloadAtlas in
    // OnDisable and the lender's reference is not released twice. This path raises no
    // atlasLoadedAction either.
    if (linked && linked->Object().ActiveInHierarchy() && linked->panelAtlas) {
        panelAtlas = linked->panelAtlas;
        atlasPath = linked->atlasPath;
        AssignImages();
        return;
    }
    UIAtlasLoader::LoadAtlas();
}

void UIAtlasLoaderExtended::UnloadAtlas() {
    if (unloadOnDisable) UIAtlasLoader::UnloadAtlas();
}

// The loop keeps no loaded flag: an enable takes one reference per entry, and the matching disable
// returns one for each entry that got an atlas.
void UIAtlasLoaderLoop::OnEnable() { LoadAtlas(); }
void UIAtlasLoaderLoop::OnDisable() { UnloadAtlas(); }

void UIAtlasLoaderLoop::LoadAtlas() {
    for (AtlasContainer& entry : atlases) entry.panelAtlas = AtlasManager::Instance->LoadAtlasAtPath(entry.atlasPath);
    AssignImages(atlases);
}

void UIAtlasLoaderLoop::UnloadAtlas() {
    for (AtlasContainer& entry : atlases) {
        if (!entry.panelAtlas) continue;
        Release(entry.atlasPath);
        entry.panelAtlas = nullptr;
    }
}

namespace {
// Both ends count and the first match wins. With ranges 0 to 3 and 4 to 7, child 5 gives entry 1,
// while child 9 fits neither and falls back to entry 0.
int AtlasIndexIn(const std::vector<UIAtlasLoaderLoop::AtlasContainer>& list, int childIndex) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].minIndex <= childIndex && childIndex <= list[i].maxIndex) return static_cast<int>(i);
    return 0;
}
Atlas& AtlasAt(const std::vector<UIAtlasLoaderLoop::AtlasContainer>& list, int index) {
    return *engine::At(list, static_cast<std::size_t>(index)).panelAtlas;
}
engine::Image& ImageOf(engine::Transform& t) { return engine::Deref(t.Object().GetComponent<engine::Image>()); }
}  // namespace

int UIAtlasLoaderLoop::GetAtlasIndex(int childIndex) const { return AtlasIndexIn(atlases, childIndex); }

void UIAtlasLoaderLoop::AssignImages(const std::vector<AtlasContainer>& source) {
    if (source.empty()) return;
    const ImageIndexHierarchyContainer& h = imageindexHierarchy;
    const int count = h.parent->ChildCount();
    for (int i = 0; i < count; ++i) {
        engine::Transform& child = h.parent->GetChild(i);
        AtlasAt(source, h.panelAtlasIndex).AssignSprite(ImageOf(child), h.childImageName);
        for (const IndexImagenamePair& pair : h.IndexImagenamePairs) {
            // The number appended is the child's place under the parent, not pair.index: for child
            // 5, "icon" becomes "icon5" and comes from the entry whose range holds 5.
            std::string name = pair.appendIndexToName ? pair.imageName + std::to_string(i) : pair.imageName;
            int atlas = pair.appendIndexToName ? AtlasIndexIn(source, i) : pair.panelAtlasIndex;
            AtlasAt(source, atlas).AssignSprite(ImageOf(child.GetChild(pair.index)), name);
        }
    }
}

void UIAtlasLoaderLoopExtended::LoadAtlas() {
    UIAtlasLoaderLoop* linked = UiAtlasLoaderLoop.Get();
    // The linked entries are read in place and this loop's own panelAtlas fields stay unset, so
    // the inherited UnloadAtlas has nothing to release after a borrow.
    if (linked && linked->Object().ActiveInHierarchy() && !linked->atlases.empty()) {
        AssignImages(linked->atlases);
        return;
    }
    UIAtlasLoaderLoop::LoadAtlas();
}

void UIBorderSpriteLoad::OnEnable() { ShowMenuSprite(*image, path); }

void UIBorderSpriteLoad::OnDisable() { ReleaseMenuSprite(image.Get()); }

}  // namespace foundation
