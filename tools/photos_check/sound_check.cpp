// SPDX-License-Identifier: MIT
#include "sound_check.h"

#include "file_formats.h"

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace quillow::photos::check {

namespace {

// What the sound server takes (PA_CHANNELS_MAX and PA_RATE_MAX of PulseAudio 16).
constexpr int MaxChannels = 32;
// 48000 * 8 is 384000 Hz.
constexpr int MaxRate = 48000 * 8;

// libsndfile reads the bytes in memory through these.
struct MemoryFile {
    // Only a reference is held: the bytes must outlive the SNDFILE opened on them.
    const QByteArray& bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* data)
{
    return static_cast<MemoryFile*>(data)->bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* data)
{
    auto& file = *static_cast<MemoryFile*>(data);
    // Any whence other than SEEK_CUR or SEEK_END counts from the start.
    const sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.bytes.size() : 0;
    // The position is kept within the bytes: with 100 bytes, SEEK_END plus 10 lands on 100.
    file.at = std::clamp<sf_count_t>(base + offset, 0, file.bytes.size());
    return file.at;
}

sf_count_t memoryRead(void* buffer, sf_count_t count, void* data)
{
    auto& file = *static_cast<MemoryFile*>(data);
    // At most what remains after the position is copied; at the end this is 0, which ends
    // libsndfile's reading.
    const sf_count_t copied = std::clamp<sf_count_t>(file.bytes.size() - file.at, 0, count);
    std::memcpy(buffer, file.bytes.constData() + file.at, static_cast<std::size_t>(copied));
    file.at += copied;
    return copied;
}

// The file is opened for reading only, so nothing is ever written.
sf_count_t memoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t memoryTell(void* data)
{
    return static_cast<MemoryFile*>(data)->at;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

std::string majorFormatName(int format)
{
    SF_FORMAT_INFO info{};
    // Only the major type is kept, without the sample encoding bits. "unknown" is returned when
    // libsndfile has no description for it.
    info.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

std::string formatNote(const QByteArray& bytes)
{
    const std::string format = sniffFormat(bytes);
    // Empty when sniffFormat names no format.
    return format.empty() ? std::string() : " (it is in " + format + " format)";
}

// hip reports trouble through printf-style callbacks; keep the last one.
thread_local std::string hipMessage;

// The message is cut to 255 characters, then trailing newlines and blanks are removed. It is
// thread_local, so decoders on other threads keep their own.
void keepHipMessage(const char* format, va_list arguments)
{
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    hipMessage = text;
    while (!hipMessage.empty() && (hipMessage.back() == '\n' || hipMessage.back() == ' ')) hipMessage.pop_back();
}

// Info and debug messages are dropped, so hipMessage holds only errors.
void dropHipMessage(const char*, va_list) {}

struct HipCloser {
    void operator()(hip_global_flags* hip) const { hip_decode_exit(hip); }
};

// The bytes of any ID3v2 tags in front of the first MPEG frame.
qsizetype id3Length(const QByteArray& bytes)
{
    // Consecutive tags are skipped one after another. Each size is syncsafe, 7 bits from each of
    // four bytes: 00 00 02 01 gives 2 << 7 | 1 = 257, so with the 10-byte header the tag spans 267
    // bytes, or 277 with a footer.
    qsizetype at = 0;
    while (bytes.size() >= at + 10 && bytes.mid(at, 3) == "ID3") {
        const auto byte = [&](qsizetype i) { return static_cast<qsizetype>(static_cast<unsigned char>(bytes[at + i]) & 0x7F); };
        const bool footer = (static_cast<unsigned char>(bytes[at + 5]) & 0x10) != 0;
        at += 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9)) + (footer ? 10 : 0);
    }
    // The result may point past the end of the bytes; isMpegAudioHeader then finds too few bytes
    // and answers false.
    return at;
}

bool isMpegAudioHeader(const QByteArray& bytes, qsizetype at)
{
    if (bytes.size() < at + 4) return false;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
    const unsigned version = (byte(1) >> 3) & 3;
    const unsigned layer = (byte(1) >> 1) & 3;
    const unsigned bitrate = byte(2) >> 4;
    const unsigned rate = (byte(2) >> 2) & 3;
    // The frame sync bits must all be set, and the version, layer, bitrate and sample rate fields
    // must not hold their reserved or forbidden values.
    return byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0 && version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

}  // namespace

std::string waveFault(const QByteArray& bytes)
{
    // An empty file is named as such before libsndfile is asked to open it.
    if (bytes.isEmpty()) return "is empty (0 bytes)";
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file) return "is no sound file libsndfile can open" + formatNote(bytes) + ": " + sf_strerror(nullptr);
    const int type = info.format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX && type != SF_FORMAT_RF64) {
        return "is a sound file of another kind (libsndfile reads it as \"" + majorFormatName(info.format)
            + "\"), not a WAV, WAVEX or RF64 wave file";
    }
    if (info.channels < 1 || info.channels > MaxChannels) {
        return "has " + std::to_string(info.channels) + " channels; the wave player takes 1 to "
            + std::to_string(MaxChannels);
    }
    if (info.samplerate < 1 || info.samplerate > MaxRate) {
        return "has a rate of " + std::to_string(info.samplerate) + " Hz; the wave player takes 1 to "
            + std::to_string(MaxRate);
    }

    constexpr sf_count_t chunk = 4096;
    std::vector<float> samples(static_cast<std::size_t>(chunk * info.channels));
    sf_count_t frames = 0;
    // Reading every frame to the end is what surfaces a decoding error partway through the file.
    for (sf_count_t read; (read = sf_readf_float(file.get(), samples.data(), chunk)) > 0;) frames += read;
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        return "cannot be read to its end: after " + std::to_string(frames) + " frames libsndfile says \""
            + sf_strerror(file.get()) + "\"";
    }
    if (frames == 0) return "holds no sound (0 frames)";
    // info.frames is compared only when it is positive, so that a header giving no count does not
    // flag a file.
    if (info.frames > 0 && frames < info.frames) {
        return "ends after " + std::to_string(frames) + " of its " + std::to_string(info.frames) + " frames";
    }
    return {};
}

std::string musicFault(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return "is empty (0 bytes)";
    const qsizetype start = id3Length(bytes);
    if (!isMpegAudioHeader(bytes, start)) {
        // With no frame header after the tags, the rest is sniffed so that another known format
        // can be named.
        const std::string format = sniffFormat(bytes.mid(start));
        if (!format.empty() && format != "MP3") return "is in " + format + " format, not MP3";
        return start > 0 ? "has no MPEG audio frame after its ID3 tag" : "does not begin with an MPEG audio frame";
    }

    const std::unique_ptr<hip_global_flags, HipCloser> hip(hip_decode_init());
    if (!hip) return "cannot be checked: the MP3 decoder does not start";
    // Cleared so that a message left by an earlier file on this thread is not reported for this
    // one.
    hipMessage.clear();
    hip_set_errorf(hip.get(), keepHipMessage);
    hip_set_msgf(hip.get(), dropHipMessage);
    hip_set_debugf(hip.get(), dropHipMessage);

    // Each call hands back at most one frame; a call with no new bytes
    // takes the next frame already buffered.
    std::vector<short> leftPcm(4608);
    std::vector<short> rightPcm(4608);
    mp3data_struct header{};
    long long samples = 0;
    int rate = 0;
    constexpr qsizetype chunk = 4096;
    unsigned char none = 0;
    // The bytes go in at most 4096 at a time; the inner loop then drains buffered frames with
    // empty calls until none decodes.
    for (qsizetype at = start; at < bytes.size(); at += chunk) {
        auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())) + at;
        int decoded = hip_decode1_headers(hip.get(), data, static_cast<size_t>(std::min(chunk, bytes.size() - at)),
                                          leftPcm.data(), rightPcm.data(), &header);
        while (decoded > 0) {
            samples += decoded;
            // The rate is taken from the latest parsed header and used for the time given in an
            // error.
            if (header.header_parsed) rate = header.samplerate;
            decoded = hip_decode1_headers(hip.get(), &none, 0, leftPcm.data(), rightPcm.data(), &header);
        }
        if (decoded < 0) {
            // Samples are counted per channel, so 441000 samples at 44100 Hz print as "10.0".
            const double seconds = rate > 0 ? static_cast<double>(samples) / rate : 0.0;
            char text[64];
            std::snprintf(text, sizeof text, "%.1f", seconds);
            return "does not decode: the MP3 decoder fails after " + std::string(text) + " s of sound"
                + (hipMessage.empty() ? std::string() : " (\"" + hipMessage + "\")");
        }
    }
    if (samples == 0) return "decodes to no sound";
    return {};
}

}  // namespace quillow::photos::check
