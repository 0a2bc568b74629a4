#pragma once

#include <stdexcept>

namespace engine {

/// Any failure to read or write the player's stored data: a file that cannot be written, a save that is
/// missing, damaged, cut short, of another type or sealed with another password. The message names the
/// file or key, never a password or a key's bytes.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
