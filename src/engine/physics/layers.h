#pragma once
// The 32 object layers and their names. Names are per device: the engine names the built-in
// layers, content names the game's own. A mask has bit `1 << layer` set for each layer it takes.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int Count = 32;
    static constexpr int Everything = -1;

    /// The layer named `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The layer's name; empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    /// Names a layer (0..31); an empty name clears it. Throws on a bad index.
    static void SetLayerName(int layer, std::string name);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... N>
    static int GetMask(N&&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace engine
