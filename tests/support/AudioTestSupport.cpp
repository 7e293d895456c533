/*
 * Writes sine tones as WAV files byte by byte, and measures what SDL_mixer sends out. The mixer
 * calls the meter's hook for each finished buffer, on the audio thread; the test thread reads the
 * peak and the buffer count through atomics.
 */
#include "tests/support/AudioTestSupport.h"

#include "tests/support/WaitUntil.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace velmora_test {

namespace {

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void writeToneWav(const std::string& path, double seconds, double frequency, double amplitude)
{
    constexpr std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus 2 bytes per
    // frame. One second gives 36 + 44100 = 44136.
    putLittleEndian(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out.write("data", 4);
    putLittleEndian(out, frames * 2, 4);
    const double twoPi = 2.0 * std::acos(-1.0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double sample = amplitude * 32767.0 * std::sin(twoPi * frequency * i / rate);
        putLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
    }
}

// SDL_mixer holds a single post-mix hook, so a second meter would replace this one.
AudioOutputMeter::AudioOutputMeter()
{
    Mix_SetPostMix(&AudioOutputMeter::onPostMix, this);
}

AudioOutputMeter::~AudioOutputMeter()
{
    Mix_SetPostMix(nullptr, nullptr);
}

void AudioOutputMeter::onPostMix(void* meter, unsigned char* stream, int length)
{
    auto* self = static_cast<AudioOutputMeter*>(meter);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    int peak = 0;
    for (int i = 0; i < length / 2; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    int seen = self->m_peak.load();
    // A failed exchange reloads `seen`, so a larger peak is never overwritten.
    while (peak > seen && !self->m_peak.compare_exchange_weak(seen, peak)) {
    }
    // Counted last, so a waiter that sees the count also sees that buffer's peak.
    ++self->m_buffers;
}

bool AudioOutputMeter::waitForBuffers(int count)
{
    const long target = m_buffers.load() + count;
    return waitUntil([&] { return m_buffers.load() >= target; });
}

int AudioOutputMeter::takePeak()
{
    return m_peak.exchange(0);
}

} // namespace velmora_test
