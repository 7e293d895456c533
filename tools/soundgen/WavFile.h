#pragma once
#include "tools/soundgen/Synth.h"

#include <string>

namespace soundgen {

/// Writes 16-bit mono PCM at kSampleRate; samples are clipped to -1..1. False when the file cannot be written.
[[nodiscard]] bool writeWav(const std::string& path, const Samples& samples);

} // namespace soundgen
