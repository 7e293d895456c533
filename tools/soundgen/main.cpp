// Synthesises the game's sound files into the folder given as the only argument.
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/WavFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Exits with 2 on wrong usage and 1 at the first failure, leaving sounds already written in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A folder that already exists is no error, and this overload reports failure through error
    // instead of throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const soundgen::SoundRecipe& sound : soundgen::gameSounds()) {
        const std::filesystem::path path = folder / sound.fileName;
        // samples() returns a reference into the track, so keep this as one expression: a
        // temporary track lives until writeWav has returned.
        if (!soundgen::writeWav(path.string(), sound.make().samples())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
