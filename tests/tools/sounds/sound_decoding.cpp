// SPDX-License-Identifier: MIT
#include "sound_decoding.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <numbers>

namespace quillow::photos::decoding {

namespace {

// Reads `size` bytes from `at` onward, least significant first, so the bytes 0x2C 0x01 with size 2
// give 0x012C = 300; callers check first that those bytes exist.
std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

// Samples are interleaved, so stepping by `channels` from `index` picks one channel: in stereo,
// index 1 takes samples 1, 3, 5 and so on. Dividing by 32768 maps -32768 to exactly -1.0 and 32767
// to just under 1.0.
std::vector<float> Wave::channel(int index) const
{
    std::vector<float> out;
    out.reserve(frames());
    const auto step = static_cast<std::size_t>(channels);
    for (auto at = static_cast<std::size_t>(index); at < samples.size(); at += step)
        out.push_back(static_cast<float>(samples[at]) / 32768.0f);
    return out;
}

// Each check returns at once with `fault` set and the fields read so far, so callers test `fault`
// before trusting anything else. Chunks other than "fmt " and "data" are stepped over unread.
Wave readWave(const QByteArray& bytes)
{
    Wave wave;
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE") {
        wave.fault = "no RIFF/WAVE header";
        return wave;
    }
    // The RIFF size counts everything after its own eight bytes, so a 44-byte file must declare
    // 36.
    if (littleEndian(bytes, 4, 4) != static_cast<std::uint32_t>(bytes.size() - 8)) {
        wave.fault = "the RIFF size is not the file's size less 8";
        return wave;
    }
    bool haveFormat = false;
    bool haveData = false;
    for (qsizetype at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) {
            wave.fault = "a chunk header is cut short";
            return wave;
        }
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = littleEndian(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        // Compared with the bytes left rather than summed with `body`, so a huge declared size
        // cannot wrap around.
        if (size > bytes.size() - body) {
            wave.fault = "chunk " + id.toStdString() + " runs past the end";
            return wave;
        }
        if (id == "fmt ") {
            if (size < 16) {
                wave.fault = "the format chunk is too short";
                return wave;
            }
            wave.formatTag = static_cast<int>(littleEndian(bytes, body, 2));
            wave.channels = static_cast<int>(littleEndian(bytes, body + 2, 2));
            wave.sampleRate = static_cast<int>(littleEndian(bytes, body + 4, 4));
            wave.byteRate = static_cast<int>(littleEndian(bytes, body + 8, 4));
            wave.blockAlign = static_cast<int>(littleEndian(bytes, body + 12, 2));
            wave.bitsPerSample = static_cast<int>(littleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            // Samples are read two bytes at a time, so the format chunk must come first and must
            // say 16-bit PCM.
            if (!haveFormat || wave.formatTag != 1 || wave.bitsPerSample != 16 || wave.channels < 1) {
                wave.fault = "data before a 16-bit PCM format chunk";
                return wave;
            }
            // In 16-bit stereo, blockAlign is 4, so a data size of 10 is rejected here.
            if (size % wave.blockAlign != 0) {
                wave.fault = "the data is not a whole number of frames";
                return wave;
            }
            // The cast turns 0xFFFF into -1; a second data chunk would append to the same samples.
            for (qsizetype i = 0; i < size; i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, body + i, 2)));
            haveData = true;
        }
        // A 5-byte chunk is followed by one pad byte, so the next header starts at body + 6.
        at = body + size + (size % 2);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) wave.fault = "no format or no data chunk";
    return wave;
}

// Walks header to header from byte 0 with no resynchronising, so anything before the first frame,
// an ID3v2 tag included, ends the walk with a fault. The tag flags are set before the walk,
// whatever it finds.
Mp3Frames scanMp3Frames(const QByteArray& bytes)
{
    // The MPEG-1 Layer III bit-rate and sample-rate tables, indexed by the header fields; free
    // format (0) and the reserved entries (-1) fail the check below.
    static constexpr int Kilobits[16]{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
    static constexpr int Rates[4]{44100, 48000, 32000, -1};

    Mp3Frames scan;
    scan.id3v2 = bytes.startsWith("ID3");
    scan.id3v1 = bytes.size() >= 128 && bytes.mid(bytes.size() - 128, 3) == "TAG";
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            scan.fault = "bytes after the last frame";
            return scan;
        }
        const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
        // Frame sync is eleven set bits: all of the first byte and the top three of the second.
        if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) {
            scan.fault = "no frame sync at byte " + std::to_string(at);
            return scan;
        }
        Mp3Frame frame;
        frame.offset = at;
        // Version bits 3 mean MPEG-1 and 2 mean MPEG-2; every other value becomes 25. Layer bits 1
        // give 4 - 1 = 3.
        const unsigned version = (byte(1) >> 3) & 3;
        frame.version = version == 3 ? 1 : version == 2 ? 2 : 25;
        frame.layer = 4 - static_cast<int>((byte(1) >> 1) & 3);
        frame.kilobitsPerSecond = Kilobits[byte(2) >> 4];
        frame.sampleRate = Rates[(byte(2) >> 2) & 3];
        frame.channelMode = static_cast<int>(byte(3) >> 6);
        if (frame.version != 1 || frame.layer != 3 || frame.kilobitsPerSecond <= 0 || frame.sampleRate <= 0) {
            scan.fault = "a frame that is not MPEG-1 Layer III with a set bit rate at byte " + std::to_string(at);
            return scan;
        }
        const int padding = static_cast<int>((byte(2) >> 1) & 1);
        // At 160 kbit/s and 44100 Hz, 144000 * 160 / 44100 truncates to 522 bytes, or 523 with the
        // padding bit.
        frame.bytes = 144000 * frame.kilobitsPerSecond / frame.sampleRate + padding;
        scan.frames.push_back(frame);
        at += frame.bytes;
    }
    return scan;
}

namespace {

// Silences the decoder's error, message and debug output.
void ignoreHip(const char*, va_list) {}

// A negative delay or padding means no Info frame was seen, so everything is kept. With delay 576
// and padding 1200, it drops 1105 samples from the front and 671 from the end.
std::vector<float> cut(const std::vector<float>& samples, int delay, int padding)
{
    // mpglib adds 528 + 1 samples of its own delay, which the padding already
    // counts for the end (as LAME's own decoder does it).
    constexpr int DecoderDelay = 528 + 1;
    if (delay < 0 || padding < 0) return samples;
    const std::size_t start = static_cast<std::size_t>(delay + DecoderDelay);
    const std::size_t tail = static_cast<std::size_t>(std::max(padding - DecoderDelay, 0));
    if (start + tail >= samples.size()) return {};
    return {samples.begin() + static_cast<std::ptrdiff_t>(start), samples.end() - static_cast<std::ptrdiff_t>(tail)};
}

}  // namespace

std::vector<float> DecodedMp3::gaplessLeft() const
{
    return cut(left, encoderDelay, encoderPadding);
}

std::vector<float> DecodedMp3::gaplessRight() const
{
    return cut(right, encoderDelay, encoderPadding);
}

DecodedMp3 decodeMp3(const QByteArray& bytes)
{
    DecodedMp3 decoded;
    // `hip_decode_exit` is the deleter, so the decoder is closed on every return path.
    const std::unique_ptr<hip_global_flags, int (*)(hip_global_flags*)> hip(hip_decode_init(), hip_decode_exit);
    if (!hip) {
        decoded.fault = "hip_decode_init failed";
        return decoded;
    }
    hip_set_errorf(hip.get(), ignoreHip);
    hip_set_msgf(hip.get(), ignoreHip);
    hip_set_debugf(hip.get(), ignoreHip);

    // An MPEG-1 Layer III frame carries 1152 samples per channel, so these buffers have room to
    // spare.
    std::vector<short> left(4608);
    std::vector<short> right(4608);
    mp3data_struct header{};
    // Takes the rate and channel count from the header once it is parsed. Mono output is copied to
    // both sides so `left` and `right` always have the same length. The peak is taken over the raw
    // 16-bit values.
    const auto keep = [&](int count) {
        if (header.header_parsed) {
            decoded.sampleRate = header.samplerate;
            decoded.channels = header.stereo;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            const short l = left[i];
            const short r = decoded.channels == 2 ? right[i] : l;
            decoded.left.push_back(static_cast<float>(l) / 32768.0f);
            decoded.right.push_back(static_cast<float>(r) / 32768.0f);
            decoded.peakMagnitude = std::max({decoded.peakMagnitude, std::abs(int{l}), std::abs(int{r})});
        }
    };

    constexpr qsizetype Chunk = 4096;
    // A valid pointer for the zero-length calls that drain frames already buffered.
    unsigned char none = 0;
    for (qsizetype at = 0; at < bytes.size(); at += Chunk) {
        // The decoder's API takes a non-const pointer; it is given the file's bytes in 4096-byte
        // slices.
        auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())) + at;
        // Reset before each call, so only a call that reports the Info frame overwrites the stored
        // values.
        int delay = -1;
        int padding = -1;
        int count = hip_decode1_headersB(hip.get(), data, static_cast<std::size_t>(std::min(Chunk, bytes.size() - at)),
                                         left.data(), right.data(), &header, &delay, &padding);
        if (delay >= 0) decoded.encoderDelay = delay;
        if (padding >= 0) decoded.encoderPadding = padding;
        // Each call gives at most one frame; calls with no new bytes take
        // the frames already buffered.
        while (count > 0) {
            keep(count);
            count = hip_decode1_headers(hip.get(), &none, 0, left.data(), right.data(), &header);
        }
        // A negative count is a decoder error; the samples kept so far stay in the result.
        if (count < 0) {
            decoded.fault = "the decoder failed after " + std::to_string(decoded.left.size()) + " samples";
            return decoded;
        }
    }
    return decoded;
}

// A Goertzel filter for a single frequency, with the count first clipped to the samples that
// exist.
double toneAmplitude(const std::vector<float>& samples, std::size_t start, std::size_t count, double frequency,
                     int sampleRate)
{
    count = std::min(count, samples.size() > start ? samples.size() - start : 0);
    if (count < 2) return 0.0;
    const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0.0;
    double beforePrevious = 0.0;
    // The Hann window's cosine turns as a phasor: no cos in the loop.
    const double step = 2.0 * std::numbers::pi / static_cast<double>(count - 1);
    const double turnCos = std::cos(step);
    const double turnSin = std::sin(step);
    double windowCos = 1.0;
    double windowSin = 0.0;
    double windowSum = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
        // A Hann weight of 0.5 - 0.5 cos(2 pi n / (count - 1)), which is zero at both ends of the
        // range.
        const double window = 0.5 - 0.5 * windowCos;
        // Angle addition rotates the phasor by one step, replacing a cos call for each sample.
        const double nextCos = windowCos * turnCos - windowSin * turnSin;
        windowSin = windowCos * turnSin + windowSin * turnCos;
        windowCos = nextCos;
        windowSum += window;
        const double current = window * samples[start + n] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The squared magnitude of the DFT at `frequency`, taken from the last two filter states.
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Hann weights sum to about count / 2, so 2 / windowSum brings a full-scale sine to about 1.
    // The max guards against a slightly negative power from rounding.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

// Testing `n - start < count` rather than `n < start + count` keeps the default SIZE_MAX from
// wrapping; a start past the end gives 0.
double peakOf(const std::vector<float>& samples, std::size_t start, std::size_t count)
{
    double peak = 0.0;
    for (std::size_t n = start; n < samples.size() && n - start < count; ++n)
        peak = std::max(peak, static_cast<double>(std::fabs(samples[n])));
    return peak;
}

double rmsOf(const std::vector<float>& samples, std::size_t start, std::size_t count)
{
    double sum = 0.0;
    std::size_t used = 0;
    for (std::size_t n = start; n < samples.size() && n - start < count; ++n, ++used)
        sum += static_cast<double>(samples[n]) * samples[n];
    // An empty range gives 0 instead of dividing by zero.
    return used > 0 ? std::sqrt(sum / static_cast<double>(used)) : 0.0;
}

double decibels(double amplitude)
{
    // The clamp puts silence at -240 dB, not at minus infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

double noteFrequency(int midiNote)
{
    // MIDI note 69 is A4 at 440 Hz; each semitone multiplies by 2^(1/12), so note 76 gives about
    // 659.3 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace quillow::photos::decoding
