#pragma once
// The game's sounds: each file name under the sound folder with the recipe that makes it.
#include "tools/soundgen/Synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct SoundRecipe
{
    std::string fileName;
    Track (*make)();
};

/// Every sound the sound table names, effects and music alike.
const std::vector<SoundRecipe>& gameSounds();

Track makeMainTheme();
Track makeBossTheme();

} // namespace soundgen
