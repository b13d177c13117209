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

void appendLittleEndian(QByteArray& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::int16_t pcm16(double sample)
{
    const double scaled = std::clamp(sample, -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

QByteArray waveFile(const std::vector<double>& samples, int sampleRate)
{
    constexpr int Channels = 1;
    constexpr int BytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * Channels * BytesPerSample);

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(44 + dataSize));
    bytes.append("RIFF", 4);
    appendLittleEndian(bytes, 36 + dataSize, 4);
    bytes.append("WAVE", 4);
    bytes.append("fmt ", 4);
    appendLittleEndian(bytes, 16, 4);  // the size of a plain PCM format chunk
    appendLittleEndian(bytes, 1, 2);   // WAVE_FORMAT_PCM
    appendLittleEndian(bytes, Channels, 2);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate * Channels * BytesPerSample), 4);
    appendLittleEndian(bytes, Channels * BytesPerSample, 2);
    appendLittleEndian(bytes, 8 * BytesPerSample, 2);
    bytes.append("data", 4);
    appendLittleEndian(bytes, dataSize, 4);
    for (const double sample : samples) appendLittleEndian(bytes, static_cast<std::uint16_t>(pcm16(sample)), 2);
    return bytes;
}

QByteArray mp3File(const std::vector<float>& left, const std::vector<float>& right, int sampleRate,
                   int kilobitsPerSecond)
{
    if (left.size() != right.size()) throw std::invalid_argument("the channels differ in length");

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

    constexpr std::size_t Chunk = 1 << 16;
    std::vector<unsigned char> out(Chunk * 5 / 4 + 7200);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(left.size() * static_cast<std::size_t>(kilobitsPerSecond) * 125 /
                                         static_cast<std::size_t>(sampleRate)) + 8192);
    for (std::size_t at = 0; at < left.size(); at += Chunk) {
        const std::size_t count = std::min(Chunk, left.size() - at);
        const int written = lame_encode_buffer_ieee_float(flags, left.data() + at, right.data() + at,
                                                          static_cast<int>(count), out.data(),
                                                          static_cast<int>(out.size()));
        if (written < 0) throw std::runtime_error("LAME failed to encode");
        bytes.append(reinterpret_cast<const char*>(out.data()), written);
    }
    const int flushed = lame_encode_flush(flags, out.data(), static_cast<int>(out.size()));
    if (flushed < 0) throw std::runtime_error("LAME failed to flush");
    bytes.append(reinterpret_cast<const char*>(out.data()), flushed);

    // LAME left an empty frame at the start for the Info tag; fill it in.
    const std::size_t tagSize = lame_get_lametag_frame(flags, out.data(), out.size());
    if (tagSize == 0 || tagSize > out.size() || static_cast<qsizetype>(tagSize) > bytes.size())
        throw std::runtime_error("LAME gave no Info frame");
    std::copy_n(out.data(), tagSize, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

}  // namespace quillow::photos::sound
