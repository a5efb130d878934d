/*
 * Synthesises the game's sounds as lists of doubles and encodes them as WAVE files. Each sound
 * function starts from Silence, which fixes the clip's length, and mixes in tones and noise by
 * adding to the samples. Levels within a clip matter only relative to each other, since Wave
 * scales the loudest sample to a fixed peak before writing 16-bit values.
 */
#include "tools/pictures/Sounds.h"

#include "tools/pictures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<size_t>(seconds * kSampleRate), 0.0);
}

// Adds a decaying sine partial starting at `at` seconds.
void Partial(std::vector<double>& out, double at, double freq, double amp, double decay,
             double attack = 0.002) {
    const size_t start = static_cast<size_t>(at * kSampleRate);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / kSampleRate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        // The envelope starts at zero, so without the test on t the loop would stop at its first
        // sample. After the attack it falls below the limit at about 11.5 decay times.
        if (env < 1e-5 && t > attack)
            break;
        out[i] += amp * env * std::sin(2 * kPi * freq * t);
    }
}

// Adds a burst of noise through a two-pole resonator around freq.
void NoiseBurst(std::vector<double>& out, double at, double freq, double q, double amp,
                double decay, uint64_t seed) {
    Noise noise(seed);
    const double w = 2 * kPi * freq / kSampleRate;
    // The pole radius: a higher q brings it closer to 1, for a narrower band and longer ringing.
    // With positive freq and q it stays below 1, so the output dies away. Tap at pitch 1 gives
    // about 0.80.
    const double r = std::exp(-w / (2 * q));
    const double a1 = 2 * r * std::cos(w), a2 = -r * r;
    double y1 = 0, y2 = 0;
    const size_t start = static_cast<size_t>(at * kSampleRate);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / kSampleRate;
        const double x = noise.Signed() * std::exp(-t / decay);
        const double y = x * (1 - r) + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        out[i] += amp * y;
        if (t > decay * 12)
            break;
    }
}

// The partials are not whole multiples of one pitch, and the higher ones die sooner, which makes a
// knock rather than a note. pitch moves the noise band along with them.
void Tap(std::vector<double>& out, double at, double pitch, double amp, uint64_t seed) {
    NoiseBurst(out, at, 2400 * pitch, 1.5, amp * 1.6, 0.004, seed);
    Partial(out, at, 820 * pitch, amp * 0.55, 0.022, 0.0008);
    Partial(out, at, 1630 * pitch, amp * 0.30, 0.012, 0.0008);
    Partial(out, at, 2950 * pitch, amp * 0.15, 0.006, 0.0008);
}

// Low byte first: 22050 is 0x5622 and becomes 22 56 00 00 in four bytes. bytes must not exceed 4,
// the width of value.
void WriteLe(QByteArray& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray Wave(const std::vector<double>& samples) {
    // Starts just above zero so that a silent clip does not divide by zero.
    double peak = 1e-9;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    const double gain = 0.70 / peak;
    // 88 samples at the end; the fade-in takes a quarter of that, 22 samples or about 1 ms.
    const size_t fade = static_cast<size_t>(0.004 * kSampleRate);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);

    QByteArray out;
    out.reserve(static_cast<int>(44 + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    WriteLe(out, 36 + dataBytes, 4);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    WriteLe(out, 16, 4); // format chunk size
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, kSampleRate, 4);
    WriteLe(out, kSampleRate * 2, 4); // bytes per second
    WriteLe(out, 2, 2);               // block align
    WriteLe(out, 16, 2);              // bits per sample
    out.append("data", 4);
    WriteLe(out, dataBytes, 4);
    for (size_t i = 0; i < samples.size(); ++i) {
        double env = 1.0;
        if (i < fade / 4)
            env = double(i) / (fade / 4); // the attacks are short
        if (samples.size() - i < fade)
            env = double(samples.size() - i) / fade;
        const long v = std::lround(std::clamp(samples[i] * gain * env, -1.0, 1.0) * 32767.0);
        // The cast through int16_t keeps the two's complement bits of negative samples: -1 is
        // written as FF FF.
        WriteLe(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
    }
    return out;
}

std::vector<double> MoveSound() {
    std::vector<double> s = Silence(0.13);
    NoiseBurst(s, 0.0, 3200, 1.2, 1.4, 0.003, 101);
    Partial(s, 0.0, 1180, 0.45, 0.014, 0.0006);
    Partial(s, 0.0, 2300, 0.20, 0.007, 0.0006);
    // The low tone decays slowest and so outlasts the clack.
    Partial(s, 0.0, 180, 0.50, 0.035, 0.0015);
    return s;
}

std::vector<double> NullMoveSound() {
    std::vector<double> s = Silence(0.26);
    for (auto [at, freq] : {std::pair{0.0, 660.0}, std::pair{0.10, 440.0}}) {
        Partial(s, at, freq, 0.6, 0.045, 0.006);
        Partial(s, at, freq * 2, 0.12, 0.025, 0.006);
    }
    return s;
}

std::vector<double> SimpleMoveSound() {
    std::vector<double> s = Silence(0.10);
    Tap(s, 0.0, 1.0, 1.0, 201);
    return s;
}

std::vector<double> AttackMoveSound() {
    std::vector<double> s = Silence(0.19);
    Tap(s, 0.0, 1.05, 0.75, 301);
    // The second knock is lower and louder than the first.
    Tap(s, 0.075, 0.82, 1.0, 302);
    return s;
}

std::vector<double> PromoteSound() {
    std::vector<double> s = Silence(0.62);
    const double notes[] = {523.25, 659.26, 783.99}; // C5, E5, G5
    for (int i = 0; i < 3; ++i) {
        // Notes start 70 ms apart but decay over 160 ms, so they ring together as a chord. The
        // last is still at about 5 percent when the clip ends, which Wave's fade-out brings down.
        const double at = i * 0.07;
        Partial(s, at, notes[i], 0.45, 0.16, 0.003);
        Partial(s, at, notes[i] * 2.0, 0.12, 0.08, 0.003);
        Partial(s, at, notes[i] * 3.01, 0.05, 0.04, 0.003);
    }
    return s;
}

} // namespace pictures
