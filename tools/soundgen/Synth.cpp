/*
 * Turns descriptions of tones and noise into sample buffers and mixes them into tracks of fixed
 * length. render() and renderNoise() each build a buffer and shape it with level(); Track::mix()
 * then adds such buffers at a given time. Levels may go beyond 1 while mixing, so normalise() is
 * meant to run once all layers are in, with fadeEdges() after it where the ends must reach zero.
 * Noise keeps its state between calls, so the order of renderNoise() calls on a shared generator
 * affects the result.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

const double kTwoPi = 2.0 * std::acos(-1.0);

// Sums harmonics below the Nyquist frequency only, so high notes stay clean instead of aliasing.
double oscillate(Wave wave, double phase, double hz)
{
    if (wave == Wave::Sine) {
        return std::sin(phase);
    }
    // At least one harmonic is kept, so a very high note still sounds; the loop below stops at 24
    // to limit the work for low ones. The frequency must be above zero.
    const int harmonics = std::max(1, static_cast<int>((kSampleRate / 2.0) / hz));
    double sum = 0.0;
    for (int k = 1; k <= std::min(harmonics, 24); ++k) {
        switch (wave) {
        case Wave::Triangle:
            if (k % 2 == 1) {
                // Odd harmonics with alternating signs: 1, -1/9, 1/25 and so on.
                sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(k * phase) / (k * k);
            }
            break;
        case Wave::Square:
            if (k % 2 == 1) {
                sum += std::sin(k * phase) / k;
            }
            break;
        case Wave::Saw:
            sum += std::sin(k * phase) / k;
            break;
        case Wave::Sine:
            break;
        }
    }
    // The triangle factor, 8 over pi squared, brings its peak to about 1. The extra 0.8 on the
    // square and saw leaves room for the overshoot that a cut-off series has at its jumps.
    constexpr double triangleScale = 8.0 / 9.8696044;
    constexpr double squareScale = 4.0 / 3.14159265 * 0.8;
    constexpr double sawScale = 2.0 / 3.14159265 * 0.8;
    switch (wave) {
    case Wave::Triangle:
        return sum * triangleScale;
    case Wave::Square:
        return sum * squareScale;
    default:
        return sum * sawScale;
    }
}

double level(const Envelope& envelope, double t, double length)
{
    double value = envelope.attack > 0.0 && t < envelope.attack ? t / envelope.attack : 1.0;
    // Falls from 1 towards the sustain level, starting when the attack ends. With attack 0.003,
    // decay 0.05 and sustain 0, the value at 0.053 s is about 0.37. A decay of zero ignores
    // sustain and holds full level.
    if (envelope.decay > 0.0) {
        const double falling = std::exp(-std::max(0.0, t - envelope.attack) / envelope.decay);
        value *= envelope.sustain + (1.0 - envelope.sustain) * falling;
    }
    // The release is counted back from the end and multiplies the value reached so far, so the
    // sound gets to zero at its length instead of ringing on after it.
    const double untilEnd = length - t;
    if (envelope.release > 0.0 && untilEnd < envelope.release) {
        value *= std::max(0.0, untilEnd / envelope.release);
    }
    return value;
}

} // namespace

// A xorshift step, scaled to the range -1 to 1. A state of zero would stay zero and give -1 for
// ever, so the state must not be zero.
float Noise::next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

double midiToHz(int note)
{
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::size_t toSamples(double seconds)
{
    // Negative times count as zero; converted to the unsigned type they would become huge sizes.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

Samples render(const Voice& voice)
{
    Samples out(toSamples(voice.seconds));
    // The pitch slides by equal ratios in equal times, as the ear hears it: from 1300 to 520 Hz
    // the halfway point is about 822, not 910. Both frequencies must be above zero.
    const double glide = std::log(voice.toHz / voice.fromHz);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = voice.fromHz * std::exp(glide * t / voice.seconds);
        if (voice.vibratoDepth > 0.0) {
            hz *= std::pow(2.0, voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t) / 12.0);
        }
        out[i] = static_cast<float>(oscillate(voice.wave, phase, hz) * level(voice.envelope, t, voice.seconds));
        // The phase is added up sample by sample, so a changing pitch causes no jumps in the wave.
        // Taking off whole turns is harmless because the harmonics are whole multiples of the
        // phase.
        phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
    }
    return out;
}

Samples renderNoise(double seconds, double cutoffHz, const Envelope& envelope, Noise& noise)
{
    Samples out(toSamples(seconds));
    // Coefficient of a one-pole low-pass filter: the lower the cutoff, the smaller the step
    // towards each new noise value, and the duller and quieter the result.
    const double smoothing = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    double filtered = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        filtered += smoothing * (noise.next() - filtered);
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = static_cast<float>(filtered * level(envelope, t, seconds));
    }
    return out;
}

void Track::mix(double atSeconds, const Samples& sound, float gain)
{
    const std::size_t start = toSamples(atSeconds);
    // The track never grows: the part of a sound past its end is dropped, and one that starts
    // after the end adds nothing.
    for (std::size_t i = 0; i < sound.size() && start + i < m_samples.size(); ++i) {
        m_samples[start + i] += sound[i] * gain;
    }
}

void Track::normalise(float peak)
{
    float loudest = 0.0f;
    for (float sample : m_samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent or empty track is left alone, which avoids dividing by zero below.
    if (loudest <= 0.0f) {
        return;
    }
    for (float& sample : m_samples) {
        sample *= peak / loudest;
    }
}

void Track::fadeEdges(double seconds)
{
    // Limited to half the track so that the two ramps cannot overlap on a very short sound. The
    // first and last samples get a gain of exactly zero.
    const std::size_t length = std::min(toSamples(seconds), m_samples.size() / 2);
    for (std::size_t i = 0; i < length; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(length);
        m_samples[i] *= gain;
        m_samples[m_samples.size() - 1 - i] *= gain;
    }
}

} // namespace soundgen
