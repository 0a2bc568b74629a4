/*
 * Checks the order in which solid and see-through items are sorted for drawing, seen from the
 * origin. Items are built from a table of named placements, sorted in place, then turned back into
 * names for comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kit/mesh_kit.h"
#include "engine/render/gpu_backend.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace draw_order_test {

using namespace engine;

struct Placed {
    std::string name;
    // Not owned; points at a material local to the test.
    Material* material;
    float distance;  ///< along z from the eye at the origin
};

TEST(OrderForDrawing, SolidsNearestFirstWithinTheirQueueThenTransparentsFarToNear) {
    Material stone, wood, glass, smoke, overlay;
    glass.shader = ShaderKind::Transparent;
    smoke.shader = ShaderKind::Additive;
    overlay.renderQueue = 2500;  // a solid drawn after the other solids, whatever its distance
    auto cube = kit::Box({1, 1, 1});
    const std::vector<Placed> placed = {
        {"far stone", &stone, 40}, {"near glass", &glass, 3}, {"near wood", &wood, 2}, {"overlay", &overlay, 1},
        {"mid stone", &stone, 10}, {"far smoke", &smoke, 30}, {"mid wood", &wood, 12}, {"far glass", &glass, 50},
    };
    std::vector<DrawItem> items;
    for (const Placed& p : placed) {
        DrawItem it;
        it.mesh = cube;
        it.material = p.material;
        it.localToWorld = Matrix4x4::TRS({0, 0, p.distance}, Quaternion::Identity(), Vector3::One());
        items.push_back(it);
    }
    OrderForDrawing(items, {0, 0, 0});
    std::vector<std::string> order;
    // A sorted item carries no name, so it is found again by its material and its z translation,
    // in row 2, column 3. Each such pair occurs once in the table.
    for (const DrawItem& it : items)
        for (const Placed& p : placed)
            if (it.material == p.material && it.localToWorld(2, 3) == p.distance) order.push_back(p.name);
    // The overlay is nearest at 1 yet follows far stone at 40, so queue outranks distance; mid
    // stone at 10 precedes mid wood at 12, so distance outranks material.
    const std::vector<std::string> expected = {"near wood", "mid stone", "mid wood",  "far stone",
                                               "overlay",   "far glass", "far smoke", "near glass"};
    EXPECT_EQ(order, expected);
}

}  // namespace draw_order_test
