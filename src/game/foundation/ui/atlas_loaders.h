#pragma once
// Components that tie atlas and sprite loading to a UI object's life: enabled, they load and fill
// their images; disabled, they release. Most screens need no code of their own for their art.
//
// UIAtlasLoader fills single images and groups of images from one atlas. Its Extended form can
// borrow the atlas of a linked loader that is showing (taking no reference). UIAtlasLoaderLoop
// fills the children of a parent (and chosen grandchildren) from several atlases by index range;
// its Extended form borrows a linked loop's atlases. UIBorderSpriteLoad shows one sprite by path.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "game/foundation/ui/atlas.h"

namespace foundation {

class UIAtlasLoader : public engine::Behaviour {
public:
    struct ImageContainer {
        engine::Ref<engine::Image> image;
        std::string imageName;  ///< sprite name in the atlas
    };
    struct ImageListContainer {
        std::vector<engine::Ref<engine::Image>> imageList;
        std::string imagesName;  ///< one sprite for every image of the list
    };

    bool dontUnloadOnDisable = false;  ///< keep the atlas while the object is hidden
    bool dontLoadOnEnable = false;     ///< load only when LoadAtlas is called
    std::vector<ImageContainer> images;
    std::vector<ImageListContainer> imagesList;
    /// Raised after each load.
    engine::Event<void()> atlasLoadedAction;
    engine::Ref<Atlas> panelAtlas;  ///< the atlas in use
    std::string atlasPath;          ///< resources path of the atlas

    void OnEnable() override;
    void OnDisable() override;

    /// Takes a reference on the atlas (every call takes one more) and fills the images.
    virtual void LoadAtlas();
    /// Gives back the atlas, when one is held.
    virtual void UnloadAtlas();

    /// The loader holds a reference that it took itself.
    bool IsLoaded() const { return _isLoaded; }

protected:
    void AssignImages();
    bool _isLoaded = false;
};

class UIAtlasLoaderExtended : public UIAtlasLoader {
public:
    /// Lends its atlas while it is showing and holds one.
    engine::Ref<UIAtlasLoader> AtlasLoader;
    bool unloadOnDisable = true;

    void LoadAtlas() override;
    void UnloadAtlas() override;
};

class UIAtlasLoaderLoop : public engine::Behaviour {
public:
    struct AtlasContainer {
        std::string atlasPath;
        engine::Ref<Atlas> panelAtlas;  ///< set at load
        int minIndex = 0;               ///< first child index served, inclusive
        int maxIndex = 0;               ///< last child index served, inclusive
    };
    struct IndexImagenamePair {
        int panelAtlasIndex = 0;  ///< entry of `atlases`, unless the name takes the child's index
        int index = 0;            ///< which child of each child
        std::string imageName;
        bool appendIndexToName = false;  ///< name + child index, atlas by the index's range
    };
    struct ImageIndexHierarchyContainer {
        engine::Ref<engine::Transform> parent;  ///< whose children are filled
        int panelAtlasIndex = 0;                ///< entry of `atlases` for the children's own images
        std::string childImageName;             ///< sprite of every child's own image
        std::vector<IndexImagenamePair> IndexImagenamePairs;
    };

    std::vector<AtlasContainer> atlases;
    ImageIndexHierarchyContainer imageindexHierarchy;

    void OnEnable() override;
    void OnDisable() override;

    virtual void LoadAtlas();
    virtual void UnloadAtlas();
    /// The first entry whose range holds the child index; 0 when none does.
    int GetAtlasIndex(int childIndex) const;

protected:
    /// Fills the children from the atlases of `source` (this loop's own, or a linked one's).
    void AssignImages(const std::vector<AtlasContainer>& source);
};

class UIAtlasLoaderLoopExtended : public UIAtlasLoaderLoop {
public:
    /// Lends its atlases while it is showing and has entries.
    engine::Ref<UIAtlasLoaderLoop> UiAtlasLoaderLoop;

    void LoadAtlas() override;
};

/// Shows one sprite by path on an image while the object is enabled (a separator by default).
class UIBorderSpriteLoad : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    std::string path = "UI/seperator";

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace foundation
