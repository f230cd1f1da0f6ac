/*
 * Reads the first 24 bytes of a file and takes the size from them once the signature and the IHDR
 * tag match. A shorter file fails at the read, and nothing after those bytes is looked at.
 */
#include "engine/render/PngHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<PngSize> ReadPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    // PNG stores numbers with the highest byte first, so shifting works on any machine: bytes 0,
    // 0, 1, 64 give 320.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return std::nullopt;
    return PngSize{int(w), int(h)};
}

}  // namespace engine
