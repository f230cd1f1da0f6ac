/*
 * Builds the whole WAV image in one byte vector, a 44-byte header and then the samples, and writes
 * that same image to disk on request.
 */
#include "engine/audio/WavEncoder.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

// Shifting puts the low byte first, as RIFF needs, whatever the machine's own byte order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));  // one byte at a time: g++ 12 misreads insert()
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const auto& pcm = clip.Samples();
    uint32_t dataBytes = uint32_t(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kAudioSampleRate);
    Put32(out, kAudioSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm) Put16(out, uint16_t(s));
    return out;
}

bool WriteWavFile(const AudioClip& clip, const std::string& path) {
    std::vector<uint8_t> bytes = EncodeWav(clip);
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here after
    // fwrite succeeded.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) Log::Error("cannot write sound file {}", Log::Escape(path));
    return ok;
}

}  // namespace engine
