// SPDX-License-Identifier: MIT
#include "encoding.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace quillow::photos::sound {

namespace {

// Writes the low `size` bytes of value, least significant first, as RIFF stores integers; any
// higher bytes are dropped.
void appendLittleEndian(QByteArray& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::int16_t pcm16(double sample)
{
    // Clamping first keeps the scale symmetric: -1 gives -32767, never -32768, and 0.5 gives
    // 16383.5, which lround takes away from zero to 16384.
    const double scaled = std::clamp(sample, -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

QByteArray waveFile(const std::vector<double>& samples, int sampleRate)
{
    constexpr int Channels = 1;
    constexpr int BytesPerSample = 2;
    // Two bytes per mono sample, so 1000 samples give a 2000-byte data chunk.
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * Channels * BytesPerSample);

    QByteArray bytes;
    // The header is 44 bytes: 12 for RIFF/WAVE, 24 for the format chunk and 8 for the data chunk's
    // header.
    bytes.reserve(static_cast<qsizetype>(44 + dataSize));
    bytes.append("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4), the format chunk (24) and the
    // data header (8) make the 36.
    appendLittleEndian(bytes, 36 + dataSize, 4);
    bytes.append("WAVE", 4);
    bytes.append("fmt ", 4);
    appendLittleEndian(bytes, 16, 4);  // the size of a plain PCM format chunk
    appendLittleEndian(bytes, 1, 2);   // WAVE_FORMAT_PCM
    appendLittleEndian(bytes, Channels, 2);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    // Byte rate is sample rate times block align, e.g. 44100 Hz mono 16-bit gives 88200.
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate * Channels * BytesPerSample), 4);
    appendLittleEndian(bytes, Channels * BytesPerSample, 2);
    appendLittleEndian(bytes, 8 * BytesPerSample, 2);
    bytes.append("data", 4);
    appendLittleEndian(bytes, dataSize, 4);
    // The cast to uint16 keeps a negative sample's two's-complement bits for appendLittleEndian.
    for (const double sample : samples) appendLittleEndian(bytes, static_cast<std::uint16_t>(pcm16(sample)), 2);
    return bytes;
}

QByteArray mp3File(const std::vector<float>& left, const std::vector<float>& right, int sampleRate,
                   int kilobitsPerSecond)
{
    if (left.size() != right.size()) throw std::invalid_argument("the channels differ in length");

    // The deleter closes the encoder on every throw below as well as on return.
    const std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_global_flags* const flags = lame.get();
    lame_set_in_samplerate(flags, sampleRate);
    lame_set_out_samplerate(flags, sampleRate);
    lame_set_num_channels(flags, 2);
    lame_set_mode(flags, JOINT_STEREO);
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, kilobitsPerSecond);
    lame_set_quality(flags, 3);
    // No ID3 tag (it would carry nothing of use, and must not carry a date);
    // the Info frame holds the encoder delay and padding for gapless loops.
    lame_set_write_id3tag_automatic(flags, 0);
    lame_set_bWriteVbrTag(flags, 1);
    if (lame_init_params(flags) < 0) throw std::runtime_error("LAME refused the encoding parameters");

    constexpr std::size_t ChunkFrames = 1 << 16;
    // LAME's worst case for what one call writes: 1.25 bytes a frame, and 7200 more.
    std::vector<unsigned char> encoded(ChunkFrames * 5 / 4 + 7200);
    QByteArray bytes;
    // A guess at the final size: seconds (frames / sampleRate) times kbps times 125 bytes per
    // kilobit; 96 s at 160 kbps is 1,920,000 bytes, plus slack.
    bytes.reserve(static_cast<qsizetype>(left.size() * static_cast<std::size_t>(kilobitsPerSecond) * 125 /
                                         static_cast<std::size_t>(sampleRate)) + 8192);
    // Each call takes at most ChunkFrames frames, the most the `encoded` buffer was sized for; the
    // last chunk may be shorter.
    for (std::size_t first = 0; first < left.size(); first += ChunkFrames) {
        const std::size_t frames = std::min(ChunkFrames, left.size() - first);
        const int written = lame_encode_buffer_ieee_float(flags, left.data() + first, right.data() + first,
                                                          static_cast<int>(frames), encoded.data(),
                                                          static_cast<int>(encoded.size()));
        if (written < 0) throw std::runtime_error("LAME failed to encode");
        bytes.append(reinterpret_cast<const char*>(encoded.data()), written);
    }
    // Flushing must follow every encode call and precede the tag request, which describes the
    // finished stream.
    const int flushed = lame_encode_flush(flags, encoded.data(), static_cast<int>(encoded.size()));
    if (flushed < 0) throw std::runtime_error("LAME failed to flush");
    bytes.append(reinterpret_cast<const char*>(encoded.data()), flushed);

    // LAME left an empty frame at the start for the Info tag; fill it in.
    const std::size_t tagSize = lame_get_lametag_frame(flags, encoded.data(), encoded.size());
    // The tag must fit both the scratch buffer it was written to and the stream it overwrites.
    if (tagSize == 0 || tagSize > encoded.size() || static_cast<qsizetype>(tagSize) > bytes.size()) {
        throw std::runtime_error("LAME gave no Info frame");
    }
    // The tag replaces the stream's first bytes in place, so the stream keeps its length.
    std::copy_n(encoded.data(), tagSize, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

}  // namespace quillow::photos::sound
