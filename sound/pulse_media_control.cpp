// SPDX-License-Identifier: MIT
#include "pulse_media_control.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace quillow {

namespace {

// Deleters for unique_ptr, so a Device releases its file and stream on every early return and on
// close.
struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
struct StreamFreer {
    void operator()(pa_simple* stream) const { pa_simple_free(stream); }
};

// An unknown code maps to no text, which GetErrorString reports by returning 0.
constexpr std::string_view resultText(MciResult code)
{
    switch (code) {
    case PulseMediaControl::Success: return "The command was carried out.";
    case PulseMediaControl::UnknownCommand: return "The command is not known to this device.";
    case PulseMediaControl::InvalidFlags: return "The flags given are not valid for this command.";
    case PulseMediaControl::UnknownDeviceType: return "The device type is not known; only waveaudio can be opened.";
    case PulseMediaControl::InvalidDevice: return "The device identifier does not name an open device.";
    case PulseMediaControl::CannotOpenFile: return "The file cannot be found or opened.";
    case PulseMediaControl::NotAWaveFile: return "The file is not a wave file.";
    case PulseMediaControl::UnplayableFormat: return "The wave file's format cannot be played.";
    case PulseMediaControl::NoSoundServer: return "No sound server can be reached.";
    case PulseMediaControl::SoundServerLost: return "The sound server went away during the sound.";
    case PulseMediaControl::ReadFailed: return "The wave file could not be read to its end.";
    default: return {};
    }
}

// Only the container type bits are checked; any sample encoding is accepted because play reads
// every file as float.
bool isWave(const SF_INFO& info)
{
    const int type = info.format & SF_FORMAT_TYPEMASK;
    return type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX || type == SF_FORMAT_RF64;
}

}  // namespace

// One per open device id; erasing it from devices_ closes the file and frees the stream.
struct PulseMediaControl::Device {
    std::unique_ptr<SNDFILE, FileCloser> file;
    SF_INFO info{};
    std::unique_ptr<pa_simple, StreamFreer> stream;
};

PulseMediaControl::PulseMediaControl() : PulseMediaControl(Options{}) {}

PulseMediaControl::PulseMediaControl(Options options) : options_(std::move(options)) {}

PulseMediaControl::~PulseMediaControl() = default;

MciResult PulseMediaControl::SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record)
{
    switch (command) {
    case mci::Open:
        // Play and Close never read their record, so only Open rejects a null one.
        if (record == nullptr) return InvalidFlags;
        return open(*static_cast<mci::WaveOpenRecord*>(record), flags);
    case mci::Play:
        // Only waiting plays exist here: nobody would be told when another ended.
        if ((flags & mci::WaitFlag) == 0) return InvalidFlags;
        return play(device);
    case mci::Close:
        return close(device);
    default:
        return UnknownCommand;
    }
}

int PulseMediaControl::GetErrorString(MciResult code, char* buffer, std::uint32_t length)
{
    const std::string_view text = resultText(code);
    if (text.empty() || buffer == nullptr || length == 0) return 0;
    // One byte is kept for the NUL: with length 10 at most 9 characters are copied; bytes after
    // the NUL stay as they were.
    const std::size_t copied = std::min<std::size_t>(text.size(), length - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return 1;
}

MciResult PulseMediaControl::open(mci::WaveOpenRecord& record, std::uintptr_t flags)
{
    const std::uintptr_t needed = mci::OpenTypeFlag | mci::OpenElementFlag;
    // Both the type and the file name must be selected; the alias flag is not needed.
    if ((flags & needed) != needed) return InvalidFlags;
    // Copied out: the record is byte-packed, and a reference bound to one of
    // its pointers would be a misaligned one.
    const char* const deviceType = record.DeviceType;
    const char* const file = record.ElementName;
    if (deviceType == nullptr || strcasecmp(deviceType, "waveaudio") != 0) return UnknownDeviceType;
    if (file == nullptr || *file == '\0') return CannotOpenFile;

    // The device stays local until every check passes, so a failed open frees what it made and
    // leaves no entry and no DeviceId written.
    auto device = std::make_unique<Device>();
    device->file.reset(sf_open(file, SFM_READ, &device->info));
    if (!device->file) {
        // libsndfile cannot tell a missing file from a foreign one; the file
        // system can.
        std::error_code error;
        // The non-throwing overload returns false for a missing path, which gives CannotOpenFile;
        // an existing file libsndfile refused is NotAWaveFile.
        return std::filesystem::is_regular_file(file, error) ? NotAWaveFile : CannotOpenFile;
    }
    if (!isWave(device->info)) return NotAWaveFile;

    // Native-endian float matches what sf_readf_float delivers, whatever the file's own encoding.
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_FLOAT32NE;
    sampleFormat.rate = static_cast<std::uint32_t>(device->info.samplerate);
    sampleFormat.channels = static_cast<std::uint8_t>(device->info.channels);
    pa_channel_map channels{};
    // The channel count is checked as the int from the file, since the 8-bit field alone would
    // turn 300 channels into 44; the WAVEEX map gives the channel order wave files with more
    // channels use.
    if (device->info.channels <= 0 || device->info.channels > static_cast<int>(PA_CHANNELS_MAX)
        || !pa_sample_spec_valid(&sampleFormat)
        || !pa_channel_map_init_extend(&channels, sampleFormat.channels, PA_CHANNEL_MAP_WAVEEX)) {
        return UnplayableFormat;
    }

    // Every field left at -1 takes the server's default; only the target length is set, from the
    // latency option: 50 ms of 44100 Hz stereo float is 2205 frames of 8 bytes, 17640 bytes.
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(
        static_cast<pa_usec_t>(std::chrono::microseconds(options_.targetLatency).count()), &sampleFormat));
    buffering.prebuf = static_cast<std::uint32_t>(-1);
    buffering.minreq = static_cast<std::uint32_t>(-1);
    buffering.fragsize = static_cast<std::uint32_t>(-1);

    int error = 0;
    // An empty server option passes null, which reaches the default server; the stream name is
    // what the sound server shows for it.
    device->stream.reset(pa_simple_new(options_.server.empty() ? nullptr : options_.server.c_str(),
                                       options_.applicationName.c_str(), PA_STREAM_PLAYBACK, nullptr,
                                       "success sound", &sampleFormat, &channels, &buffering, &error));
    if (!device->stream) return NoSoundServer;

    // Each successful open gets the id one above the last one handed out.
    record.DeviceId = ++lastDeviceId_;
    devices_.emplace(record.DeviceId, std::move(device));
    return Success;
}

MciResult PulseMediaControl::play(MciDeviceId id)
{
    const auto found = devices_.find(id);
    // A closed or never opened id lands here too.
    if (found == devices_.end()) return InvalidDevice;
    Device& device = *found->second;

    // A second play on the same device starts again from the beginning.
    if (sf_seek(device.file.get(), 0, SEEK_SET) < 0 && device.info.frames > 0) return ReadFailed;

    constexpr sf_count_t chunkFrames = 2048;
    // Room for one chunk of interleaved frames: 2048 frames of stereo is 4096 floats.
    std::vector<float> samples(static_cast<std::size_t>(chunkFrames * device.info.channels));
    int error = 0;
    for (;;) {
        const sf_count_t frames = sf_readf_float(device.file.get(), samples.data(), chunkFrames);
        // Zero frames means the end of the file, or a read error, which is told apart after the
        // loop by sf_error.
        if (frames <= 0) break;
        const auto bytes = static_cast<std::size_t>(frames * device.info.channels) * sizeof(float);
        // The write blocks until the server takes the data, so the whole sound passes through this
        // loop while the caller waits.
        if (pa_simple_write(device.stream.get(), samples.data(), bytes, &error) < 0) return SoundServerLost;
    }
    if (sf_error(device.file.get()) != SF_ERR_NO_ERROR) return ReadFailed;
    // Draining waits until the server has played everything written, so Success comes only after
    // the sound has ended.
    if (pa_simple_drain(device.stream.get(), &error) < 0) return SoundServerLost;
    return Success;
}

MciResult PulseMediaControl::close(MciDeviceId id)
{
    // A second close of the same id finds nothing and reports InvalidDevice.
    return devices_.erase(id) == 1 ? Success : InvalidDevice;
}

}  // namespace quillow
