#include "CueSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kalvora::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Partial {
  double ratio;  // to the note's frequency
  double level;
  double decayRate;  // per second, exponential
};

// A struck tone: quick attack, partials dying away at their own rates.
Samples Tone(double frequency, double seconds, double level, const std::vector<Partial>& partials,
             double attack = 0.004) {
  const size_t n = static_cast<size_t>(seconds * kSoundRate);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    double v = 0;
    for (const Partial& p : partials) {
      v += p.level * std::exp(-p.decayRate * t) * std::sin(2 * kPi * frequency * p.ratio * t);
    }
    const double rise = std::min(1.0, t / attack);
    const double fall = std::min(1.0, (seconds - t) / 0.01);  // no click at the end
    out[i] = static_cast<float>(level * v * rise * fall);
  }
  return out;
}

// A soft beep that holds its level: the start signal.
Samples Beep(double frequency, double seconds, double level) {
  return Tone(frequency, seconds, level, {{1, 1, 2.0}, {2, 0.18, 6.0}, {3, 0.06, 10.0}}, 0.008);
}

// A bell: the inharmonic partials of a small chime.
Samples Bell(double frequency, double seconds, double level) {
  return Tone(frequency, seconds, level,
              {{1, 1, 5.0}, {2.76, 0.35, 9.0}, {5.4, 0.15, 16.0}, {0.5, 0.12, 4.0}});
}

// Brass-like note for the fanfare: many harmonics, slow attack.
Samples Horn(double frequency, double seconds, double level) {
  return Tone(frequency, seconds, level,
              {{1, 1, 1.2}, {2, 0.5, 1.6}, {3, 0.32, 2.2}, {4, 0.18, 3.0}, {5, 0.1, 4.0}}, 0.03);
}

void MixAt(Samples& into, const Samples& s, double at) {
  const size_t start = static_cast<size_t>(at * kSoundRate);
  if (into.size() < start + s.size()) into.resize(start + s.size());
  for (size_t i = 0; i < s.size(); ++i) into[start + i] += s[i];
}

// The tick under each flashed number: short and bright, never tiring.
Samples NumberTick() {
  return Tone(1568, 0.06, 0.45, {{1, 1, 70.0}, {2, 0.25, 110.0}}, 0.002);
}

// Three short beeps and a long high one; over well before the 1704 ms pause.
Samples StartSignal() {
  Samples s;
  for (int i = 0; i < 3; ++i) MixAt(s, Beep(880, 0.12, 0.4), 0.4 * i);
  MixAt(s, Beep(1760, 0.42, 0.4), 1.2);
  return s;
}

// Two rising bell notes: now type the answer.
Samples AnswerChime() {
  Samples s;
  MixAt(s, Bell(1318.5, 0.5, 0.35), 0);
  MixAt(s, Bell(1760, 0.7, 0.35), 0.16);
  return s;
}

// The wooden click of a bead meeting the beam.
Samples BeadClick() {
  Samples s =
      Tone(2300, 0.045, 0.5, {{1, 1, 140.0}, {1.47, 0.6, 170.0}, {0.41, 0.5, 90.0}}, 0.0008);
  uint32_t noise = 12345;
  for (size_t i = 0; i < s.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double t = static_cast<double>(i) / kSoundRate;
    s[i] += static_cast<float>(0.18 * std::exp(-t * 400.0) * ((noise >> 9) / 4194304.0 - 1.0));
  }
  return s;
}

}  // namespace

Samples PassFanfare() {
  Samples s;
  const double notes[] = {523.25, 659.25, 783.99};  // C E G
  for (int i = 0; i < 3; ++i) MixAt(s, Horn(notes[i], 0.22, 0.22), 0.15 * i);
  // The closing chord, held.
  for (double f : {523.25, 659.25, 783.99, 1046.5}) MixAt(s, Horn(f, 1.0, 0.14), 0.5);
  return s;
}

Samples FailChime() {
  Samples s;
  MixAt(s, Bell(659.25, 0.8, 0.3), 0);
  MixAt(s, Bell(523.25, 1.0, 0.3), 0.3);
  return s;
}

void Append(Samples& a, const Samples& b, double gapSeconds) {
  a.resize(a.size() + static_cast<size_t>(gapSeconds * kSoundRate), 0.0f);
  a.insert(a.end(), b.begin(), b.end());
}

std::vector<std::pair<std::string, Samples>> CueSounds() {
  return {{"数字表示.wav", NumberTick()},
          {"スタート01.wav", StartSignal()},
          {"答え入力.wav", AnswerChime()},
          {"答え記入.wav", AnswerChime()},
          {"イメージ2.wav", BeadClick()}};
}

std::string WavBytes(const Samples& samples, int rate) {
  auto le = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  le(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // PCM
  le(out, 1, 2);  // mono
  le(out, rate, 4);
  le(out, rate * 2, 4);
  le(out, 2, 2);
  le(out, 16, 2);
  out += "data";
  le(out, dataBytes, 4);
  for (float v : samples) {
    const int s = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    le(out, static_cast<uint16_t>(static_cast<int16_t>(s)), 2);
  }
  return out;
}

}  // namespace kalvora::art
