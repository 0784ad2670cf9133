/*
 * Turns a clip name into samples by drawing pitch, shape and tempo from a generator seeded with
 * that name. The length and the rendering each start their own NameRandom, so both sides must
 * agree on the order of draws: an effect's first draw is its length, a music clip's second is its
 * tempo. Adding or moving a draw changes how existing names sound. Render picks the path by the
 * clip's kind.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/core/Vec.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A stream of numbers seeded by the name: FNV-1a of the text, then splitmix64 steps.
class NameRandom {
  public:
    explicit NameRandom(const std::string& name) {
        state_ = 14695981039346656037ull;
        for (unsigned char c : name)
            state_ = (state_ ^ c) * 1099511628211ull;
    }
    // The state moves on by a fixed step and the mixing works on a copy. Unsigned overflow wraps
    // by definition, and the sequence relies on it.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

  private:
    uint64_t state_;
};

constexpr float kTwoPi = 2.f * Mathf::PI;
constexpr int kMusicBars = 4;
constexpr int kStepsPerBar = 8;

// Equal temperament: 69 gives 440 Hz and 12 notes lower halves it, so 57 gives 220 Hz.
float MidiToHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Music tempo: seconds per arpeggio step.
float MusicStep(const std::string& name) {
    NameRandom r(name);
    r.Next();
    // The remainder picks 0.15, 0.20 or 0.25 s, so the 32 steps last 4.8, 6.4 or 8 s.
    return 0.15f + 0.05f * static_cast<float>(r.Next() % 3);
}

// Short fades at both ends so a clip never starts or stops with a click.
void FadeEnds(std::vector<float>& s, int sampleRate) {
    // 5 ms, or 220 samples at 44100, but half the clip at most so that the two fades do not
    // overlap.
    const size_t fade = std::min(s.size() / 2, static_cast<size_t>(sampleRate / 200));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

} // namespace

float ClipSynth::EffectLength(const std::string& name) {
    NameRandom r(name);
    // Whole milliseconds from 0.12 s to 0.5 s.
    return std::round((0.12f + 0.38f * r.Unit()) * 1000.f) / 1000.f;
}

float ClipSynth::MusicLength(const std::string& name) {
    return MusicStep(name) * static_cast<float>(kMusicBars * kStepsPerBar);
}

std::vector<float> ClipSynth::Render(const AudioClip& clip, int sampleRate) {
    if (!clip.valid() || sampleRate <= 0) return {};
    return clip.kind() == AudioClipKind::Music ? RenderMusic(clip.name(), clip.length(), sampleRate)
                                               : RenderEffect(clip.name(), clip.length(), sampleRate);
}

std::vector<float> ClipSynth::RenderEffect(const std::string& name, float length, int sampleRate) {
    NameRandom r(name);
    r.Next(); // the length's draw
    // From 180 Hz up to about 2036 Hz, spread evenly over the octaves because the draw is in the
    // exponent.
    const float startHz = 180.f * std::pow(2.f, 3.5f * r.Unit());
    const float endHz = startHz * std::pow(2.f, 2.f * r.Unit() - 1.f); // glide up to an octave either way
    const float noiseMix = 0.9f * r.Unit() * r.Unit();                 // mostly tonal, some bursts
    const float square = r.Unit();                                     // sine to square
    const float attack = 0.002f + 0.03f * r.Unit();
    const float decay = length * (0.2f + 0.5f * r.Unit());
    const float noiseSmooth = 0.1f + 0.85f * r.Unit(); // low-pass of the noise
    // The shift generator in the loop would stay at 0 forever from a state of 0; setting the
    // lowest bit rules that out.
    uint64_t noiseState = r.Next() | 1u;

    const size_t n = static_cast<size_t>(std::lround(length * static_cast<float>(sampleRate)));
    std::vector<float> out(n);
    float phase = 0.f, noise = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float hz = startHz + (endHz - startHz) * (t / length);
        // The pitch can change at each sample, so the phase is summed up instead of computed from
        // t. Wrapping it at one turn keeps it small, where a float is still precise.
        phase = std::fmod(phase + kTwoPi * hz / static_cast<float>(sampleRate), kTwoPi);
        const float sine = std::sin(phase);
        const float tone = (1.f - square) * sine + square * (sine >= 0.f ? 0.6f : -0.6f);
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 7;
        noiseState ^= noiseState << 17;
        const float white = static_cast<float>(noiseState >> 40) / static_cast<float>(1ull << 23) - 1.f;
        noise += (white - noise) * (1.f - noiseSmooth);
        const float env = std::min(1.f, t / attack) * std::exp(-t / decay);
        out[i] = 0.5f * env * ((1.f - noiseMix) * tone + noiseMix * noise);
    }
    FadeEnds(out, sampleRate);
    return out;
}

std::vector<float> ClipSynth::RenderMusic(const std::string& name, float length, int sampleRate) {
    NameRandom r(name);
    r.Next();
    r.Next(); // the tempo's draw
    const float root = 45.f + static_cast<float>(r.Next() % 12);
    const bool minor = r.Next() % 2 == 0;
    const float third = minor ? 3.f : 4.f;
    // i - vi - iii - vii style progression in semitones from the root, then the arpeggio pattern.
    const float bars[kMusicBars] = {0.f, minor ? 8.f : 9.f, minor ? 3.f : 4.f, minor ? 10.f : 7.f};
    const float pattern[kStepsPerBar] = {0.f, third, 7.f, 12.f, 7.f + 12.f, 12.f, 7.f, third};
    const float step = MusicStep(name);

    const size_t n = static_cast<size_t>(std::lround(length * static_cast<float>(sampleRate)));
    std::vector<float> out(n, 0.f);
    // The rounded step decides where notes start; the checks against n keep the last one inside
    // the buffer if the rounding runs past its end.
    const size_t stepSamples = static_cast<size_t>(std::lround(step * static_cast<float>(sampleRate)));
    for (int bar = 0; bar < kMusicBars; ++bar) {
        // A soft bass note under each bar, silent again by the bar's end.
        const size_t barStart = static_cast<size_t>(bar * kStepsPerBar) * stepSamples;
        const size_t barLen = stepSamples * kStepsPerBar;
        const float bassHz = MidiToHz(root + bars[bar] - 12.f);
        for (size_t i = 0; i < barLen && barStart + i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float env = std::sin(Mathf::PI * static_cast<float>(i) / static_cast<float>(barLen));
            out[barStart + i] += 0.18f * env * std::sin(kTwoPi * bassHz * t);
        }
        for (int s = 0; s < kStepsPerBar; ++s) {
            const size_t start = barStart + static_cast<size_t>(s) * stepSamples;
            const float hz = MidiToHz(root + bars[bar] + pattern[s]);
            for (size_t i = 0; i < stepSamples && start + i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
                const float x = std::fmod(hz * t, 1.f);
                // x runs through one cycle: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
                const float triangle = 4.f * std::fabs(x - 0.5f) - 1.f;
                // A pluck that has died out by the next step.
                const float env = std::min(1.f, t / 0.005f) * (1.f - static_cast<float>(i) / stepSamples) *
                                  std::exp(-t / (step * 0.35f));
                // Pluck and bass together stay within 0.3 + 0.18 = 0.48, and both are close to
                // zero where the loop joins, so this path does without FadeEnds.
                out[start + i] += 0.3f * env * triangle;
            }
        }
    }
    return out;
}

} // namespace engine
