#include "tools/datagen/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/datagen/DataRng.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

class Mix {
public:
    explicit Mix(double seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0) {}
    size_t size() const { return s_.size(); }
    void Add(size_t i, double v) {
        if (i < s_.size()) s_[i] += v;
    }
    // Scaled to a peak of 80 % of full scale, with a short fade at the end.
    WaveSound Finish() const {
        double peak = 1e-9;
        for (double v : s_) peak = std::max(peak, std::abs(v));
        WaveSound w;
        w.rate = kRate;
        w.channels = 1;
        const size_t fade = std::min<size_t>(s_.size(), kRate / 50);
        for (size_t i = 0; i < s_.size(); ++i) {
            double v = s_[i] / peak * 0.8;
            if (i + fade >= s_.size()) v *= static_cast<double>(s_.size() - i) / fade;
            w.samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        }
        return w;
    }

private:
    std::vector<double> s_;
};

size_t At(double t) { return static_cast<size_t>(t * kRate); }

// A bell: inharmonic partials, each dying away at its own rate.
void Bell(Mix& m, double start, double freq, double gain, double length) {
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4, 6.8};
    const double levels[] = {1.0, 0.6, 0.45, 0.25, 0.18, 0.1};
    for (size_t i = 0; i < At(length); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int p = 0; p < 6; ++p) v += levels[p] * std::exp(-t * (1.2 + p * 1.6) / length * 2) * std::sin(2 * kPi * freq * ratios[p] * t + p);
        m.Add(At(start) + i, v * gain * std::min(1.0, t * 400));
    }
}

// A plucked string (Karplus-Strong): the koto.
void Pluck(Mix& m, double start, double freq, double gain, double length, uint64_t seed, double damp = 0.996) {
    DataRng rng(seed);
    const size_t period = static_cast<size_t>(kRate / freq);
    std::vector<double> line(period);
    for (double& v : line) v = rng.Unit() * 2 - 1;
    for (size_t i = 0; i < At(length); ++i) {
        const size_t k = i % period;
        const double v = line[k];
        line[k] = damp * 0.5 * (v + line[(k + 1) % period]);
        m.Add(At(start) + i, v * gain);
    }
}

// A drum head: a falling tone and a slap of noise.
void Drum(Mix& m, double start, double freq, double gain, double length, uint64_t seed) {
    DataRng rng(seed);
    double phase = 0, noise = 0;
    for (size_t i = 0; i < At(length); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq * (1 + 1.5 * std::exp(-t * 30));
        phase += 2 * kPi * f / kRate;
        noise = noise * 0.7 + (rng.Unit() * 2 - 1) * 0.3;
        const double v = std::sin(phase) * std::exp(-t * 5 / length) + noise * 0.5 * std::exp(-t * 60);
        m.Add(At(start) + i, v * gain);
    }
}

// A hardwood clap: a short high knock.
void Knock(Mix& m, double start, double freq, double gain, uint64_t seed) {
    DataRng rng(seed);
    for (size_t i = 0; i < At(0.09); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = (std::sin(2 * kPi * freq * t) + 0.4 * std::sin(2 * kPi * freq * 2.3 * t) + 0.3 * (rng.Unit() * 2 - 1)) * std::exp(-t * 70);
        m.Add(At(start) + i, v * gain);
    }
}

// Noise through a one-pole filter: `colour` near 1 is dark, near 0 bright.
void Noise(Mix& m, double start, double length, double gain, double attack, double decay, double colour, uint64_t seed) {
    DataRng rng(seed);
    double y = 0;
    for (size_t i = 0; i < At(length); ++i) {
        const double t = static_cast<double>(i) / kRate;
        y = colour * y + (1 - colour) * (rng.Unit() * 2 - 1);
        const double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t * decay);
        m.Add(At(start) + i, y * env * gain * (colour > 0.5 ? 3 : 1));
    }
}

// The conch: a reedy tone that swells, wavers and slides up at its start.
void Conch(Mix& m, double start, double freq, double gain, double length) {
    double phase = 0, low = 0;
    for (size_t i = 0; i < At(length); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq * (1 - 0.25 * std::exp(-t * 9)) * (1 + 0.01 * std::sin(2 * kPi * 5.5 * t));
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (int h = 1; h <= 7; ++h) v += std::sin(phase * h) / (h * 0.9);
        low = 0.82 * low + 0.18 * v;
        const double env = std::min(1.0, t / 0.15) * std::min(1.0, (length - t) / 0.3);
        m.Add(At(start) + i, low * env * gain);
    }
}

// A tone of a pitch sliding from f0 to f1.
void Slide(Mix& m, double start, double f0, double f1, double gain, double length) {
    double phase = 0;
    for (size_t i = 0; i < At(length); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (f0 + (f1 - f0) * t / length) / kRate;
        m.Add(At(start) + i, (std::sin(phase) + 0.3 * std::sin(phase * 2)) * gain * std::exp(-t * 2.5) * std::min(1.0, t * 200));
    }
}

double Hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

WaveSound Make(const std::string& name) {
    if (name == "ERROR") {  // two dull knocks
        Mix m(0.32);
        Knock(m, 0, 420, 1.0, 1);
        Knock(m, 0.13, 360, 0.9, 2);
        return m.Finish();
    }
    if (name == "HIKINUKI") {  // a scheme succeeds: the koto rises
        Mix m(1.0);
        const int keys[] = {74, 79, 81, 86};
        for (int i = 0; i < 4; ++i) Pluck(m, i * 0.09, Hz(keys[i]), 0.8, 1.0 - i * 0.09, 10 + i);
        return m.Finish();
    }
    if (name == "FAIL") {  // a scheme fails: two low, damped plucks falling
        Mix m(0.8);
        Pluck(m, 0, Hz(57), 1.0, 0.8, 20, 0.985);
        Pluck(m, 0.18, Hz(53), 1.0, 0.62, 21, 0.98);
        return m.Finish();
    }
    if (name == "KOUGEKI") {  // attack: steel on steel
        Mix m(0.6);
        Noise(m, 0, 0.25, 0.8, 0.001, 25, 0.2, 30);
        Bell(m, 0.005, 1830, 0.5, 0.55);
        Bell(m, 0.03, 2410, 0.35, 0.4);
        return m.Finish();
    }
    if (name == "TOTSU") {  // charge: drums and the thunder of hooves
        Mix m(1.3);
        Noise(m, 0, 1.3, 0.9, 0.2, 1.5, 0.93, 40);
        for (int i = 0; i < 6; ++i) Drum(m, i * 0.16, 70, 0.9 - i * 0.05, 0.35, 41 + i);
        return m.Finish();
    }
    if (name == "TEPPOU") {  // guns: a crack, a boom and its echo
        Mix m(1.0);
        Noise(m, 0, 0.15, 1.0, 0.0005, 40, 0.05, 50);
        Drum(m, 0, 55, 1.0, 0.6, 51);
        Noise(m, 0.22, 0.5, 0.3, 0.01, 8, 0.85, 52);
        return m.Finish();
    }
    if (name == "ZENSHIN") {  // advance or fall back: the marching drum
        Mix m(1.0);
        for (int i = 0; i < 3; ++i) Drum(m, i * 0.3, 90, i == 0 ? 1.0 : 0.8, 0.35, 60 + i);
        return m.Finish();
    }
    if (name == "KOUTAI") {  // exchange: the clappers twice
        Mix m(0.45);
        Knock(m, 0, 1250, 1.0, 70);
        Knock(m, 0.18, 1250, 0.9, 71);
        return m.Finish();
    }
    if (name == "KYOUSHU") {  // assault on the walls: a swelling roll, then a great stroke
        Mix m(1.8);
        for (int i = 0; i < 10; ++i) Drum(m, i * 0.1, 100, 0.3 + 0.05 * i, 0.2, 80 + i);
        Drum(m, 1.05, 60, 1.2, 0.75, 90);
        Noise(m, 1.05, 0.6, 0.3, 0.002, 6, 0.9, 91);
        return m.Finish();
    }
    if (name == "HOUI") {  // encirclement: the conch
        Mix m(1.7);
        Conch(m, 0, 220, 1.0, 1.7);
        return m.Finish();
    }
    if (name == "SEIKOU") {  // betrayal from within succeeds: a temple bell
        Mix m(2.2);
        Bell(m, 0, 330, 1.0, 2.2);
        return m.Finish();
    }
    if (name == "SHIPPAI") {  // betrayal fails: a thud and a falling tone
        Mix m(0.9);
        Drum(m, 0, 60, 1.0, 0.5, 110);
        Slide(m, 0.05, 330, 180, 0.5, 0.8);
        return m.Finish();
    }
    if (name == "KOUSHIN") {  // a new general: clappers and a strummed koto
        Mix m(1.1);
        Knock(m, 0, 1300, 0.9, 120);
        const int keys[] = {62, 67, 69, 74, 79};
        for (int i = 0; i < 5; ++i) Pluck(m, 0.12 + i * 0.03, Hz(keys[i]), 0.6, 0.95, 121 + i);
        return m.Finish();
    }
    if (name == "TAIKOU") {  // the court's highest honour: a great bell and chimes
        Mix m(3.0);
        Bell(m, 0, 165, 1.0, 3.0);
        for (int i = 0; i < 3; ++i) Bell(m, 0.6 + i * 0.45, 660 * (1 + 0.25 * i), 0.35, 1.6);
        return m.Finish();
    }
    throw std::invalid_argument("no effect " + name);
}

}  // namespace

std::vector<std::string> EffectNames() {
    return {"ERROR", "HIKINUKI", "FAIL", "KOUGEKI", "TOTSU", "TEPPOU", "ZENSHIN", "KOUTAI", "KYOUSHU", "HOUI", "SEIKOU", "SHIPPAI", "KOUSHIN", "TAIKOU"};
}

WaveSound SynthesiseEffect(const std::string& name) { return Make(name); }
