#pragma once
// Clipping: everything below a Mask or RectMask2D is cut to that rectangle's screen bounds (the
// renderer applies the batch's clip rectangle), and the pointer hits nothing outside it.

#include "engine/scene/object.h"

namespace engine {

/// Clips children to its graphic's rectangle; the graphic itself shows when showMaskGraphic.
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

/// Clips children to its rectangle; needs no graphic.
class RectMask2D : public Behaviour {};

}  // namespace engine
