#pragma once
// Where mixed sound goes. A real device pulls from the mixer on its own thread; the silent one
// pulls on the main thread and throws the samples away (headless runs and tests).
namespace hc {

class Mixer;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Sets the mixer's sample rate to the device's, then starts pulling Mixer::Render.
    // False (with a log line) when the device cannot open.
    virtual bool Open(Mixer& mixer) = 0;
    // Stops pulling; Render is not called after this returns.
    virtual void Close() = 0;
    virtual int SampleRate() const = 0;
    // Once a frame on the main thread, with the frame's unscaled time.
    virtual void Pump(float /*seconds*/) {}
};

}  // namespace hc
