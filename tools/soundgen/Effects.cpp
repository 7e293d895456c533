// The one-shot effects. They are short, sit in the middle of the spectrum and start softly, because
// most of them fire many times a second during a run.
#include "tools/soundgen/Sounds.h"

namespace soundgen {

namespace {

constexpr float kEffectPeak = 0.7f;
constexpr double kEdgeFade = 0.004;

// Normalising brings the loudest sample to the given peak, so the gains passed to mix() only
// balance the layers of one sound against each other. The fade comes last and takes both ends to
// zero, which avoids a click at the start or the cut.
Track finish(Track track, float peak = kEffectPeak)
{
    track.normalise(peak);
    track.fadeEdges(kEdgeFade);
    return track;
}

// A 3 ms attack, then a fall towards silence with no sustain. The decay is the time to drop to
// about 37 %, not the full length: a decay of a quarter of the sound leaves about 2 % at its end.
Envelope pluck(double decay)
{
    return {0.003, decay, 0.0, 0.02};
}

// A ball bursting: a falling pop over a puff of noise; bigger balls are deeper and last longer.
Track burst(double seconds, double fromHz, double toHz, double noiseCutoff, std::uint32_t seed)
{
    // A fresh generator with a fixed seed for each call, so the same recipe gives the same samples
    // on every run.
    Noise noise(seed);
    Track track(seconds);
    track.mix(0.0, render({Wave::Triangle, fromHz, toHz, seconds, pluck(seconds / 4)}), 1.0f);
    // An octave above the main tone and half as long, so it brightens only the start.
    track.mix(0.0, render({Wave::Sine, fromHz * 2, toHz * 2, seconds * 0.5, pluck(seconds / 8)}), 0.4f);
    // The gain is above 1 because the low-pass filter in renderNoise() takes away much of the
    // noise's level.
    track.mix(0.0, renderNoise(seconds, noiseCutoff, pluck(seconds / 6), noise), 2.2f);
    return finish(track);
}

// A ball landing: a soft thud, lower for bigger balls.
Track floorHit(double seconds, double fromHz, std::uint32_t seed)
{
    Noise noise(seed);
    Track track(seconds);
    // The pitch drops to 0.4 of its start, so the big ball falls from 150 to 60 Hz.
    track.mix(0.0, render({Wave::Sine, fromHz, fromHz * 0.4, seconds, pluck(seconds / 3)}), 1.0f);
    track.mix(0.0, renderNoise(seconds * 0.4, 1800.0, pluck(0.015), noise), 1.5f);
    return finish(track);
}

Track makeTap()
{
    Track track(0.07);
    track.mix(0.0, render({Wave::Sine, 1500.0, 900.0, 0.07, pluck(0.015)}), 1.0f);
    track.mix(0.0, render({Wave::Triangle, 750.0, 600.0, 0.05, pluck(0.01)}), 0.4f);
    return finish(track);
}

Track makeCoin()
{
    Track track(0.32);
    track.mix(0.0, render({Wave::Square, midiToHz(83), midiToHz(83), 0.07, pluck(0.05)}), 0.6f);
    // The second note, a fourth higher, enters 10 ms before the first one ends, so there is no
    // gap, and 0.06 + 0.26 fills the track's 0.32 s exactly.
    track.mix(0.06, render({Wave::Square, midiToHz(88), midiToHz(88), 0.26, pluck(0.09)}), 0.6f);
    track.mix(0.06, render({Wave::Sine, midiToHz(100), midiToHz(100), 0.2, pluck(0.05)}), 0.2f);
    return finish(track);
}

Track makeVolley()
{
    Noise noise(15);
    Track track(0.12);
    track.mix(0.0, render({Wave::Triangle, 1300.0, 520.0, 0.12, pluck(0.04)}), 1.0f);
    track.mix(0.0, renderNoise(0.05, 5000.0, pluck(0.012), noise), 0.8f);
    return finish(track);
}

Track makeSplit()
{
    Track track(0.18);
    track.mix(0.0, render({Wave::Triangle, 420.0, 950.0, 0.16, pluck(0.06)}), 1.0f);
    // A near copy, 20 ms late and slightly higher, so that two voices are heard moving apart. It
    // ends at 0.18 s, the length of the track.
    track.mix(0.02, render({Wave::Triangle, 440.0, 1000.0, 0.16, pluck(0.06)}), 0.7f);
    return finish(track);
}

Track makeVehicleDown()
{
    Noise noise(13);
    Track track(0.9);
    // The last two numbers are the vibrato: 9 wobbles a second, 0.6 of a semitone either way.
    track.mix(0.0, render({Wave::Saw, 700.0, 90.0, 0.8, {0.005, 0.35, 0.0, 0.1}, 9.0, 0.6}), 0.7f);
    track.mix(0.0, renderNoise(0.9, 900.0, {0.002, 0.25, 0.0, 0.2}, noise), 2.5f);
    return finish(track);
}

// An alarm of four rising-and-falling pulses, clearly not music.
Track makeBossWarning()
{
    constexpr double pulse = 0.4;
    Track track(pulse * 4);
    for (int i = 0; i < 4; ++i) {
        // A decay of zero makes level() skip the falling part, so each pulse holds full level
        // until its 80 ms release.
        const Envelope envelope{0.02, 0.0, 1.0, 0.08};
        track.mix(i * pulse, render({Wave::Triangle, 620.0, 880.0, pulse * 0.55, envelope}), 0.8f);
        track.mix(i * pulse, render({Wave::Square, 620.0, 880.0, pulse * 0.55, envelope}), 0.15f);
        // The fall starts at 0.2 s, while the rise is still in its release until 0.22 s, and ends
        // at 0.38 s. That leaves 20 ms of silence before the next pulse.
        track.mix(i * pulse + pulse * 0.5, render({Wave::Triangle, 880.0, 620.0, pulse * 0.45, envelope}), 0.6f);
    }
    // A long, steady sound: quieter at its peak than the short ones so that it is not louder overall.
    return finish(track, 0.4f);
}

Track makeReviveOffer()
{
    Track track(0.75);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double hz = midiToHz(notes[i]);
        // Each note starts 0.1 s later and is shorter by the same amount, so the four pile up into
        // a chord and end together at 0.75 s.
        track.mix(i * 0.1, render({Wave::Triangle, hz, hz, 0.75 - i * 0.1, pluck(0.18)}), 1.0f);
        track.mix(i * 0.1, render({Wave::Sine, hz * 2, hz * 2, 0.3, pluck(0.08)}), 0.25f);
    }
    return finish(track);
}

// A falling "wah-wah" that says the run is over without being harsh.
Track makeReviveRefused()
{
    Track track(1.3);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const double hz = midiToHz(notes[i]);
        // The first three notes leave a 10 ms gap before the next quarter-second step. The last
        // runs from 0.75 s for 0.55 s, exactly to the end of the track; a longer one would be cut
        // off by mix().
        const double length = i == 3 ? 0.55 : 0.24;
        const Envelope envelope{0.03, 0.3, 0.5, 0.06};
        // Only the last note slides, down to 0.97 of its pitch, about half a semitone.
        track.mix(i * 0.25, render({Wave::Saw, hz, hz * (i == 3 ? 0.97 : 1.0), length, envelope, 5.0, 0.25}), 0.5f);
        track.mix(i * 0.25, render({Wave::Sine, hz / 2, hz / 2, length, envelope}), 0.5f);
    }
    return finish(track, 0.5f);
}

Track makeBurstBig() { return burst(0.5, 320.0, 55.0, 1200.0, 5); }
Track makeBurstMedium() { return burst(0.3, 560.0, 150.0, 2200.0, 6); }
Track makeBurstSmall() { return burst(0.2, 900.0, 300.0, 3200.0, 7); }
Track makeFloorBig() { return floorHit(0.2, 150.0, 10); }
Track makeFloorMedium() { return floorHit(0.15, 220.0, 11); }
Track makeFloorSmall() { return floorHit(0.11, 320.0, 12); }

} // namespace

const std::vector<SoundRecipe>& gameSounds()
{
    // Built once, on the first call, so the returned reference stays valid. The entries hold
    // function pointers: nothing is synthesised until a caller runs make.
    static const std::vector<SoundRecipe> sounds = {
        {"boss_fight.wav", &makeBossTheme},
        {"main_theme.wav", &makeMainTheme},
        {"burst_big.wav", &makeBurstBig},
        {"burst_medium.wav", &makeBurstMedium},
        {"burst_small.wav", &makeBurstSmall},
        {"coin.wav", &makeCoin},
        {"floor_big.wav", &makeFloorBig},
        {"floor_medium.wav", &makeFloorMedium},
        {"floor_small.wav", &makeFloorSmall},
        {"vehicle_down.wav", &makeVehicleDown},
        {"split.wav", &makeSplit},
        {"volley.wav", &makeVolley},
        {"boss_warning.wav", &makeBossWarning},
        {"revive_refused.wav", &makeReviveRefused},
        {"revive_offer.wav", &makeReviveOffer},
        {"tap.wav", &makeTap},
    };
    return sounds;
}

} // namespace soundgen
