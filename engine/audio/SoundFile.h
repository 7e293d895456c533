#pragma once
// Reading a sound file into the open mixer's format.
#include <string>

struct Mix_Chunk;

namespace engine {

/// The sound of the file at `fullPath` in the mixer's format, or null with `error` saying why.
/// Its samples sit in a buffer of their own size: the converter works in a buffer several times
/// larger (floats, resampled, both channels at once), and a sound kept for the whole run should
/// not keep that too. Needs the mixer open; thread-safe.
Mix_Chunk* readSoundFile(const std::string& fullPath, std::string& error);

} // namespace engine
