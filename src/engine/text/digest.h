#pragma once
// Digests of text: MD5, as lower-case hexadecimal, for the web backend's request signatures.

#include <string>
#include <string_view>

namespace engine {

/// The MD5 digest of the bytes of `text` (UTF-8 as it stands), 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);

}  // namespace engine
