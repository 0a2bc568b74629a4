#pragma once
// Whole-file reads and crash-safe writes for saves, preferences and other player data.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/store_error.h"

namespace engine {

/// Replaces `file` with `bytes` so that a crash or power cut at any moment leaves either the old or the new
/// contents, never a mix: writes a temporary file in the same folder, flushes it to disk, renames it over
/// the target and flushes the folder. The folder must exist. Throws StoreError on failure, leaving the old
/// file as it was. `permissions` are the file's mode bits; 0600 keeps a secret to its owner from the start.
void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, unsigned permissions = 0644);

/// Removes the temporary files that saves killed midway (a crash, a power cut, kill -9) left in `folder` and
/// the folders below it, and gives how many went. They are told apart from real files by name: WriteFileAtomic
/// names its temporary ".<file>.<6 letters or digits>.saving", and earlier versions ".<file>.<6 letters or
/// digits>" beside the file itself. Call it where no save can be under way in the folder: a program that
/// starts on its folder and holds it (ProfileLock::Acquire does).
std::size_t RemoveUnfinishedSaves(const std::filesystem::path& folder);

/// The whole contents of `file`, or nullopt when it does not exist. Throws StoreError when it exists but
/// cannot be read, so that a caller never mistakes an unreadable file for a missing one and overwrites it.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Renames a damaged `file` to the first free name of `<file>.damaged`, `<file>.damaged.2`, ... and returns
/// it, so that a fresh start never overwrites what the player had. Throws StoreError when it cannot.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace engine
