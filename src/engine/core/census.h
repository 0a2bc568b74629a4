#pragma once
// How many engine entities (scene objects, their components and inert templates) are alive in the
// process: a leak shows as a count that keeps rising while the player returns to the same screen.
// One relaxed counter kept by Entity's constructors and destructor.

#include <cstdint>

namespace engine {

std::int64_t LiveEntities();

}  // namespace engine
