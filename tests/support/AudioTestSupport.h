#pragma once
// Helpers for tests that run the real mixer on SDL's dummy driver: sound files made on the spot, and a
// meter that listens to what the mixer actually sends to the device.
#include <atomic>
#include <string>

namespace velmora_test {

/// Writes a 16-bit mono WAV file holding a sine tone; amplitude 0..1 of full scale.
void writeToneWav(const std::string& path, double seconds, double frequency = 440.0, double amplitude = 0.5);

/// Listens to the mixer's final output while it lives. Make it once the audio device is open.
class AudioOutputMeter
{
public:
    AudioOutputMeter();
    ~AudioOutputMeter();
    AudioOutputMeter(const AudioOutputMeter&) = delete;
    AudioOutputMeter& operator=(const AudioOutputMeter&) = delete;

    /// Waits until the mixer has produced `count` more buffers; false on a time-out.
    bool waitForBuffers(int count);
    /// The loudest sample (0..32767) mixed since the previous call.
    int takePeak();

private:
    static void onPostMix(void* meter, unsigned char* stream, int length);

    std::atomic<long> m_buffers{0};
    std::atomic<int> m_peak{0};
};

} // namespace velmora_test
