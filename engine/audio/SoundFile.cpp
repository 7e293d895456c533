#include "engine/audio/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace engine {

namespace {

/// Moves the samples into a buffer of their size. The mixer frees a chunk's buffer with SDL_free
/// when it allocated it, so the new one comes from SDL_malloc too.
void fitBuffer(Mix_Chunk& chunk)
{
    if (chunk.allocated == 0 || chunk.alen == 0) {
        return;
    }
    auto* fitted = static_cast<Uint8*>(SDL_malloc(chunk.alen));
    if (fitted == nullptr) {
        return;
    }
    std::memcpy(fitted, chunk.abuf, chunk.alen);
    SDL_free(chunk.abuf);
    chunk.abuf = fitted;
}

} // namespace

Mix_Chunk* readSoundFile(const std::string& fullPath, std::string& error)
{
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (file == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (chunk == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    fitBuffer(*chunk);
    return chunk;
}

} // namespace engine
