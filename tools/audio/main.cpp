// skipjack_render_audio: writes a sound of content/audio as a WAV file through the game's own synthesiser,
// so a song can be heard past its loop seam without starting the game. A looping song is written as many
// passes back to back as asked, sample for sample as the music source repeats it; --report prints what an
// ear checks at each seam: the jump across it against the song's usual step, and the loudness just before
// and just after it.
//
//   skipjack_render_audio world2 --loops 3 --out /tmp/world2.wav [--report]
//   skipjack_render_audio --list
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "BuildPaths.h"

namespace {

// Root mean square of samples [from, to), as a fraction of full scale.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * double(s[i]);
    return to > from ? std::sqrt(sum / double(to - from)) / 32768.0 : 0;
}

void ReportSeams(const engine::AudioClip& clip, int loops) {
    const auto& pass = clip.Samples();
    size_t n = pass.size();
    if (n < 2) return;
    // The usual step from one sample to the next, and the largest inside one pass: a seam step well above
    // the largest inner one is a click the song itself never makes.
    std::vector<int> steps;
    steps.reserve(n - 1);
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(int(pass[i]) - int(pass[i - 1])));
    int largest = *std::max_element(steps.begin(), steps.end());
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    int p99 = steps[steps.size() * 99 / 100];
    int seam = std::abs(int(pass.front()) - int(pass.back()));
    size_t window = std::min<size_t>(engine::kAudioSampleRate / 4, n / 2);  // a quarter second
    double before = Rms(pass, n - window, n), after = Rms(pass, 0, window);
    double whole = Rms(pass, 0, n);
    std::printf("%s: %.2f s a pass, %d pass(es); whole pass RMS %.3f, peak step %d, 99th percentile step %d\n",
                clip.Name().c_str(), clip.LengthSeconds(), loops, whole, largest, p99);
    std::printf("  seam: last sample %d, first %d, step %d; RMS of the last 0.25 s %.3f, of the first %.3f "
                "(%+.1f dB)\n",
                pass.back(), pass.front(), seam, before, after,
                before > 0 && after > 0 ? 20 * std::log10(after / before) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a sound of the game as a WAV file"};
    std::string name, out, content = SKIPJACK_SOURCE_CONTENT;
    int loops = 1;
    bool list = false, report = false;
    app.add_option("name", name, "The sound's name (its descriptor's file name without .json)");
    app.add_option("--out", out, "The WAV file to write (default: NAME.wav)");
    app.add_option("--loops", loops, "Passes of a looping song, back to back")->check(CLI::Range(1, 20));
    app.add_option("--content", content, "The content folder");
    app.add_flag("--list", list, "Print the names of every sound and exit");
    app.add_flag("--report", report, "Print the loop seam's step and loudness");
    CLI11_PARSE(app, argc, argv);

    engine::AudioLibrary library;
    if (library.Load(content + "/audio") > 0)
        for (const auto& e : library.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
    if (list) {
        for (const auto& n : library.Names()) std::printf("%s\n", n.c_str());
        return 0;
    }
    if (name.empty()) {
        std::fprintf(stderr, "name a sound (--list prints them)\n");
        return 2;
    }
    if (!library.Contains(name)) {
        std::fprintf(stderr, "no sound named \"%s\" in %s/audio (--list prints them)\n", name.c_str(), content.c_str());
        return 1;
    }
    const engine::AudioClip& clip = *library.Find(name);
    std::vector<int16_t> samples;
    samples.reserve(clip.SampleCount() * size_t(loops));
    for (int i = 0; i < loops; ++i) samples.insert(samples.end(), clip.Samples().begin(), clip.Samples().end());
    if (out.empty()) out = name + ".wav";
    if (!engine::WriteWavFile(engine::AudioClip(name, std::move(samples)), out)) return 1;
    if (report) ReportSeams(clip, loops);
    return 0;
}
