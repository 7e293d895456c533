#pragma once
// Building blocks of the synthesised sounds: band-limited oscillators, envelopes, filtered noise and
// a mono track to mix them on. Everything is deterministic: the same program writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

/// Linear attack, exponential fall towards `sustain` (time constant `decay`, 0 = none), linear release
/// over the last `release` seconds of the note.
struct Envelope
{
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
};

/// A note whose pitch glides from `fromHz` to `toHz` (exponentially) over its length.
struct Voice
{
    Wave wave = Wave::Sine;
    double fromHz = 440.0;
    double toHz = 440.0;
    double seconds = 0.1;
    Envelope envelope;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // in semitones
};

/// Reproducible noise (xorshift), so generated files never change between builds.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_state(seed == 0 ? 1u : seed) {}
    float next();

private:
    std::uint32_t m_state;
};

Samples render(const Voice& voice);
/// White noise through a one-pole low-pass at `cutoffHz`, shaped by the envelope.
Samples renderNoise(double seconds, double cutoffHz, const Envelope& envelope, Noise& noise);

double midiToHz(int note);
std::size_t toSamples(double seconds);

/// A mono sound under construction; mixing past its end is cut off, so a loop never overruns.
class Track
{
public:
    explicit Track(double seconds) : m_samples(toSamples(seconds), 0.0f) {}

    void mix(double atSeconds, const Samples& sound, float gain);
    /// Scales the loudest sample to `peak` (0..1).
    void normalise(float peak);
    /// Short fades at both ends, so a one-shot effect starts and stops without a click.
    void fadeEdges(double seconds);
    const Samples& samples() const { return m_samples; }

private:
    Samples m_samples;
};

} // namespace soundgen
