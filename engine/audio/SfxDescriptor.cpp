/*
 * Reads a sound effect's JSON into SfxParams, checking keys and ranges on the way. One
 * DescriptorReader is passed through the whole parse and gathers the error state, so the fields
 * are read straight through and the outcome is decided once at the end. Top-level fields start
 * from the SfxParams defaults, while the nested envelope, vibrato and arpeggio objects fall back
 * to 0 for keys they omit.
 */
#include "engine/audio/SfxDescriptor.h"

#include "engine/audio/DescriptorReader.h"

namespace engine {

Result<SfxParams> ParseSfxDescriptor(const nlohmann::json& json, const std::string& file) {
    synth::DescriptorReader r(file);
    SfxParams p;
    if (r.ExpectObject(json, "")) {
        r.CheckKeys(json, "", {"comment", "wave", "duty", "dutySweep", "envelope", "frequency", "minFrequency",
                               "slide", "deltaSlide", "vibrato", "arpeggio", "lowPass", "highPass", "repeat",
                               "volume", "seed"});
        // The chosen index is cast straight to synth::Wave, so these names must stay in the enum's
        // order.
        p.wave = synth::Wave(r.Choice(json, "", "wave", int(p.wave),
                                      {"square", "sawtooth", "sine", "triangle", "noise"}));
        // The limits stop short of 0 and 1, where a square wave would be constant and make no
        // tone.
        p.duty = r.Number(json, "", "duty", p.duty, 0.01f, 0.99f);
        p.dutySweep = r.Number(json, "", "dutySweep", p.dutySweep, -10, 10);
        if (auto it = json.find("envelope"); it != json.end() && r.ExpectObject(*it, "/envelope")) {
            r.CheckKeys(*it, "/envelope", {"attack", "sustain", "punch", "decay"});
            // Giving an envelope replaces the default one as a whole. With only "attack": 0.1 the
            // effect lasts 0.1 s, as sustain and decay become 0, whereas leaving out the envelope
            // gives 0 + 0.1 + 0.2 = 0.3 s.
            p.attack = r.Number(*it, "/envelope", "attack", 0, 0, kMaxSfxSeconds);
            p.sustain = r.Number(*it, "/envelope", "sustain", 0, 0, kMaxSfxSeconds);
            p.punch = r.Number(*it, "/envelope", "punch", 0, 0, 1);
            p.decay = r.Number(*it, "/envelope", "decay", 0, 0, kMaxSfxSeconds);
            // Each part may be within its own limit and the sum still too long: 2 + 2 + 2 is 6 s
            // against a limit of 5. The Ok() test keeps the sum from being judged after an earlier
            // error.
            if (r.Ok() && p.LengthSeconds() > kMaxSfxSeconds)
                r.Fail("/envelope", fmt::format("attack + sustain + decay is longer than {} s", kMaxSfxSeconds));
            // This also refuses an empty envelope object, whose length is 0.
            if (r.Ok() && p.LengthSeconds() < 0.005f) r.Fail("/envelope", "the effect is shorter than 5 ms");
        }
        p.frequency = r.Number(json, "", "frequency", p.frequency, 20, 20000);
        p.minFrequency = r.Number(json, "", "minFrequency", p.minFrequency, 0, 20000);
        p.slide = r.Number(json, "", "slide", p.slide, -100, 100);
        p.deltaSlide = r.Number(json, "", "deltaSlide", p.deltaSlide, -1000, 1000);
        if (auto it = json.find("vibrato"); it != json.end() && r.ExpectObject(*it, "/vibrato")) {
            r.CheckKeys(*it, "/vibrato", {"depth", "speed"});
            p.vibratoDepth = r.Number(*it, "/vibrato", "depth", 0, 0, 1);
            p.vibratoSpeed = r.Number(*it, "/vibrato", "speed", 0, 0, 100);
        }
        if (auto it = json.find("arpeggio"); it != json.end() && r.ExpectObject(*it, "/arpeggio")) {
            r.CheckKeys(*it, "/arpeggio", {"semitones", "time"});
            p.arpeggioSemitones = r.Number(*it, "/arpeggio", "semitones", 0, -48, 48);
            p.arpeggioTime = r.Number(*it, "/arpeggio", "time", 0, 0, kMaxSfxSeconds);
        }
        p.lowPass = r.Number(json, "", "lowPass", p.lowPass, 0, 20000);
        p.highPass = r.Number(json, "", "highPass", p.highPass, 0, 20000);
        p.repeat = r.Number(json, "", "repeat", p.repeat, 0, kMaxSfxSeconds);
        p.volume = r.Number(json, "", "volume", p.volume, 0, 1);
        // The seed passes through a float, which holds every whole number up to 65535 exactly; a
        // fraction is cut off by the cast.
        p.seed = uint32_t(r.Number(json, "", "seed", float(p.seed), 0, 65535));
    }
    // On any error the partly filled parameters are dropped and only the message is returned.
    if (!r.Ok()) return Failure{r.Error()};
    return p;
}

}  // namespace engine
