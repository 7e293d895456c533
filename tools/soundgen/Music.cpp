// The two looping tracks: the menu-and-play theme and the boss fight. Each is a whole number of bars and
// every note ends before the last beat, so the loop point is seamless.
#include "tools/soundgen/Sounds.h"

#include <array>

namespace soundgen {

namespace {

constexpr float kMusicPeak = 0.6f;
constexpr int kBeatsPerBar = 4;

// Position and length are in beats counted from zero over the whole song, so bar b (also from
// zero) starts at beat 4 * b.
struct Note
{
    double beat;
    int midi;
    double beats;
};

using Chord = std::array<int, 3>;

// Converts beats to seconds and adds each note or drum hit to one track of fixed length. Calls may
// come in any musical order because they only add up, but finish() belongs after the last of them,
// since it sets the level of the whole mix.
class Sequencer
{
public:
    // At 120 beats a minute a beat lasts 0.5 s, so 8 bars give 8 * 4 * 0.5 = 16 s. Whatever runs
    // past that end is cut off, not wrapped round to the start.
    Sequencer(double bpm, int bars) : m_secondsPerBeat(60.0 / bpm), m_track(bars * kBeatsPerBar * m_secondsPerBeat) {}

    // The envelope's release lies inside the note's length, so a note never sounds past beat +
    // beats. The vibrato runs at 5.5 Hz with its depth in semitones; zero turns it off.
    void note(Wave wave, const Note& note, const Envelope& envelope, float gain, double vibratoDepth = 0.0)
    {
        const double hz = midiToHz(note.midi);
        m_track.mix(seconds(note.beat),
                    render({wave, hz, hz, seconds(note.beats), envelope, 5.5, vibratoDepth}), gain);
    }

    void kick(double beat)
    {
        // The drum character comes from the quick slide from 130 down to 45 Hz.
        m_track.mix(seconds(beat), render({Wave::Sine, 130.0, 45.0, 0.22, {0.002, 0.07, 0.0, 0.03}}), 0.9f);
    }

    /// Snares on beats 2 and 4 and hats on every eighth, the on-beat ones louder.
    void backbeat(double barStart, float onBeatHat, float offBeatHat)
    {
        // Beats are counted from zero here, so the musician's beats 2 and 4 are offsets 1 and 3.
        snare(barStart + 1);
        snare(barStart + 3);
        for (int step = 0; step < 8; ++step) {
            hat(barStart + step * 0.5, step % 2 == 0 ? onBeatHat : offBeatHat);
        }
    }

    // Scales the whole mix to kMusicPeak, so the gains in the songs are relative. Unlike the
    // effects, the music gets no fade at its edges.
    Track finish()
    {
        m_track.normalise(kMusicPeak);
        return m_track;
    }

private:
    double seconds(double beats) const { return beats * m_secondsPerBeat; }

    void snare(double beat)
    {
        m_track.mix(seconds(beat), renderNoise(0.16, 4500.0, {0.001, 0.045, 0.0, 0.03}, m_noise), 1.1f);
        m_track.mix(seconds(beat), render({Wave::Triangle, 210.0, 170.0, 0.08, {0.001, 0.03, 0.0, 0.02}}), 0.35f);
    }

    void hat(double beat, float gain)
    {
        m_track.mix(seconds(beat), renderNoise(0.05, 11000.0, {0.001, 0.012, 0.0, 0.01}, m_noise), gain);
    }

    // Must stay declared before m_track: members are initialised in declaration order, and the
    // track's length is computed from this value.
    double m_secondsPerBeat;
    Track m_track;
    // One generator serves all snares and hats, so successive hits differ, while the fixed seed
    // keeps the whole song repeatable.
    Noise m_noise{2024};
};

} // namespace

Track makeMainTheme()
{
    // C, G, Am, F, C, G, F, G at 120 beats a minute: bright and easy to hear for a long time.
    const std::array<Chord, 8> chords = {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                                          {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}}};
    const Note melody[] = {
        {0, 76, 1},    {1, 79, 1},    {2, 81, 0.5},  {2.5, 79, 0.5}, {3, 76, 1},    {4, 74, 1.5},
        {5.5, 71, 0.5}, {6, 74, 1},   {7, 79, 1},    {8, 81, 1},     {9, 79, 0.5},  {9.5, 76, 0.5},
        {10, 72, 1},   {11, 76, 1},   {12, 77, 1},   {13, 81, 1},    {14, 79, 1.5}, {16, 76, 0.5},
        {16.5, 79, 0.5}, {17, 84, 1}, {18, 83, 0.5}, {18.5, 81, 0.5}, {19, 79, 1},  {20, 74, 1},
        {21, 79, 1},   {22, 83, 1},   {23, 81, 1},   {24, 81, 1},    {25, 79, 0.5}, {25.5, 77, 0.5},
        {26, 76, 1},   {27, 74, 1},   {28, 74, 1},   {29, 76, 0.5},  {29.5, 77, 0.5}, {30, 79, 1.5},
    };
    Sequencer song(120.0, 8);
    const Envelope bass{0.005, 0.25, 0.3, 0.05};
    const Envelope arpeggio{0.003, 0.12, 0.0, 0.03};
    const Envelope lead{0.02, 0.4, 0.6, 0.08};
    for (int bar = 0; bar < 8; ++bar) {
        const double start = bar * kBeatsPerBar;
        const Chord& chord = chords[bar];
        // Each chord lists its root first; the bass plays it an octave lower, so the opening C at
        // 60 becomes 48.
        const int root = chord[0] - 12;
        song.note(Wave::Triangle, {start, root, 0.9}, bass, 0.55f);
        song.note(Wave::Triangle, {start + 1.5, root, 0.4}, bass, 0.45f);
        song.note(Wave::Triangle, {start + 2, root + 7, 0.9}, bass, 0.5f);
        song.note(Wave::Triangle, {start + 3.5, root + 12, 0.4}, bass, 0.4f);
        // Indices into the chord, going up and back down. With the octave added below, bar 0 plays
        // 72, 76, 79, 76 twice.
        const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int step = 0; step < 8; ++step) {
            song.note(Wave::Triangle, {start + step * 0.5, chord[order[step]] + 12, 0.45}, arpeggio, 0.16f);
        }
        // The kicks take beats 1 and 3 and leave 2 and 4 to the snares of backbeat().
        song.kick(start);
        song.kick(start + 2);
        song.backbeat(start, 0.22f, 0.12f);
    }
    for (const Note& note : melody) {
        song.note(Wave::Triangle, note, lead, 0.32f, 0.15);
        // A faint sine an octave higher doubles the lead and brightens it.
        song.note(Wave::Sine, {note.beat, note.midi + 12, note.beats}, lead, 0.08f);
    }
    return song.finish();
}

Track makeBossTheme()
{
    // Am, F, G, E, Am, F, Dm, E at 140 beats a minute, with a driving bass: the stakes have risen.
    const std::array<Chord, 8> chords = {{{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59},
                                          {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}}};
    const Note melody[] = {
        {0, 69, 0.5},   {0.5, 72, 0.5},  {1, 76, 1},     {2, 74, 0.5},   {2.5, 72, 0.5}, {3, 71, 1},
        {4, 69, 0.5},   {4.5, 72, 0.5},  {5, 77, 1},     {6, 76, 1},     {7, 72, 1},     {8, 71, 0.5},
        {8.5, 74, 0.5}, {9, 79, 1},      {10, 77, 0.5},  {10.5, 76, 0.5}, {11, 74, 1},   {12, 76, 1.5},
        {13.5, 80, 0.5}, {14, 83, 1.5},  {16, 81, 0.5},  {16.5, 79, 0.5}, {17, 76, 1},   {18, 81, 0.5},
        {18.5, 79, 0.5}, {19, 76, 1},    {20, 77, 1},    {21, 76, 0.5},  {21.5, 74, 0.5}, {22, 72, 1},
        {23, 69, 1},    {24, 74, 0.5},   {24.5, 77, 0.5}, {25, 81, 1},   {26, 79, 0.5},  {26.5, 77, 0.5},
        {27, 76, 1},    {28, 76, 1},     {29, 74, 0.5},  {29.5, 72, 0.5}, {30, 71, 0.5}, {30.5, 68, 1},
    };
    // The bar count has to agree with the chord table and the loop below. At 140 beats a minute,
    // 32 beats last about 13.7 s.
    Sequencer song(140.0, 8);
    const Envelope bass{0.003, 0.1, 0.2, 0.03};
    const Envelope arpeggio{0.002, 0.05, 0.0, 0.02};
    const Envelope lead{0.01, 0.3, 0.5, 0.06};
    for (int bar = 0; bar < 8; ++bar) {
        const double start = bar * kBeatsPerBar;
        const Chord& chord = chords[bar];
        const int root = chord[0] - 12;
        for (int step = 0; step < 8; ++step) {
            // The bass jumps between the root and its octave on every eighth, 45 and 57 in bar 0.
            // Each note lasts 0.45 of a 0.5 beat step, which leaves a small gap so that the
            // repeats stay distinct.
            song.note(Wave::Square, {start + step * 0.5, step % 2 == 0 ? root : root + 12, 0.45}, bass, 0.3f);
        }
        const int order[] = {0, 1, 2, 1};
        for (int step = 0; step < 16; ++step) {
            // Sixteenth notes two octaves above the chord; the four-step pattern repeats on every
            // beat, so bar 0 cycles through 81, 84, 88, 84.
            song.note(Wave::Triangle, {start + step * 0.25, chord[order[step % 4]] + 24, 0.22}, arpeggio, 0.1f);
        }
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            song.kick(start + beat);
        }
        // An extra kick on the last off-beat leads into the next bar.
        song.kick(start + 3.5);
        song.backbeat(start, 0.2f, 0.1f);
    }
    for (const Note& note : melody) {
        song.note(Wave::Saw, note, lead, 0.22f, 0.2);
        // Here the doubling voice is an octave below the lead, which gives it weight.
        song.note(Wave::Triangle, {note.beat, note.midi - 12, note.beats}, lead, 0.12f);
    }
    return song.finish();
}

} // namespace soundgen
