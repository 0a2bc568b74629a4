#pragma once
// A secret of the player's own, kept in a file of the profile that only its owner can read: the
// password that seals the saves when the game sets none.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/storage/store_error.h"

namespace engine {

/// The secret held in `file`, as lower-case hex text. When the file is missing, `bytes` random bytes
/// are drawn and written to it first, readable and writable by the owner only. A file that does not
/// hold such a secret is moved aside (see MoveAside) and replaced by a new one; one that others may
/// read is made private again. The folder must exist. Throws StoreError when the file cannot be
/// read or written. Never log the result.
std::string ReadOrCreateSecret(const std::filesystem::path& file, std::size_t bytes = 32);

}  // namespace engine
