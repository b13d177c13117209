// SPDX-License-Identifier: MIT
#include "keep_sink_awake.h"
#include "mci_cmd.h"
#include "private_sound_server.h"
#include "pulse_media_control.h"
#include "sound_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

namespace quillow {
namespace {

using Clock = std::chrono::steady_clock;
using harness::KeepSinkAwake;
using harness::PrivateSoundServer;
using testing::writeTone;

// MCIError() returns the whole buffer; the text ends at its first NUL.
std::string statusOf(const MCICmd& player)
{
    const std::string status = player.MCIError();
    return status.substr(0, status.find('\0'));
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// These guard against a hang, not a speed: every failing case returns in
// milliseconds, and anything near this bound is stuck.
constexpr double hangBound = 2.0;

// One private sound server serves the whole suite; each test gets its own device on it and its own
// folder.
class PulseMediaControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivateSoundServer>();
        ASSERT_TRUE(server->started()) << "pulseaudio did not start";
        // Reset in reverse order below, the sink keeper before the server it was made for.
        awake = std::make_unique<KeepSinkAwake>(server->address());
    }
    static void TearDownTestSuite()
    {
        awake.reset();
        server.reset();
    }

    void SetUp() override
    {
        // The random seed and test name keep each test's folder apart from the others'.
        folder = std::filesystem::temp_directory_path()
            / ("quillow-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Built from server->address(), so it depends on SetUpTestSuite having made the server before
    // any test object exists.
    PulseMediaControl device{PulseMediaControl::Options{.server = server->address()}};
    std::filesystem::path folder;

    static std::unique_ptr<PrivateSoundServer> server;
    static std::unique_ptr<KeepSinkAwake> awake;
};

std::unique_ptr<PrivateSoundServer> PulseMediaControlTest::server;
std::unique_ptr<KeepSinkAwake> PulseMediaControlTest::awake;

// The formats vary sample width, float, mu-law, IMA ADPCM, the extensible header and odd channel
// counts, each as a 0.05 s tone.
TEST_F(PulseMediaControlTest, EveryKindOfWaveFilePlays)
{
    const struct {
        const char* description;
        int format;
        int channels;
        int rate;
    } kinds[] = {
        {"8-bit mono 8 kHz", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000},
        {"16-bit stereo 44.1 kHz", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
        {"24-bit 6 channels 48 kHz", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 6, 48000},
        {"32-bit stereo 96 kHz", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 96000},
        {"float 8 channels 192 kHz", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 8, 192000},
        {"double mono 22.05 kHz", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 22050},
        {"mu-law mono 8 kHz", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000},
        {"IMA ADPCM stereo 11.025 kHz", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 11025},
        {"16-bit 3 channels 32 kHz", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 32000},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.description);
        const auto file = folder / "tone.wav";
        // The same file is rewritten for each kind, and a fresh MCICmd plays it.
        writeTone(file, 0.05, kind.format, kind.channels, kind.rate);
        MCICmd player(device);
        player.FileName(file.string());
        EXPECT_TRUE(player.PlaySound());
        // A success leaves a text in the status too.
        EXPECT_EQ(statusOf(player), "The command was carried out.");
    }
}

TEST_F(PulseMediaControlTest, TheCallerIsHeldForTheWholeSound)
{
    const auto file = folder / "half-second.wav";
    writeTone(file, 0.5);
    MCICmd player(device);
    player.FileName(file.string());

    const auto start = Clock::now();
    EXPECT_TRUE(player.PlaySound());
    // PlaySound returns only once the tone has played, so 0.5 s tone means at least 0.5 s elapsed.
    EXPECT_GE(secondsSince(start), 0.5);
}

TEST_F(PulseMediaControlTest, BadFilesFailQuicklyWithAStatusText)
{
    const auto write = [this](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    // A good wave file, read back so a cut copy can be written from its first 20 bytes, too few
    // for a whole header.
    writeTone(folder / "whole.wav", 0.2);
    std::string wave;
    {
        std::ifstream in(folder / "whole.wav", std::ios::binary);
        wave.assign(std::istreambuf_iterator<char>(in), {});
    }
    // AIFF is a real sound file, but still refused as not being a wave file.
    writeTone(folder / "tone.aiff", 0.05, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);

    const struct {
        const char* description;
        std::filesystem::path file;
        const char* status;
    } cases[] = {
        {"missing", folder / "missing.wav", "The file cannot be found or opened."},
        {"no name at all", "", "The file cannot be found or opened."},
        {"a folder", folder, "The file cannot be found or opened."},
        {"empty", write("empty.wav", ""), "The file is not a wave file."},
        {"text", write("text.wav", "this is not a sound"), "The file is not a wave file."},
        {"header cut short", write("cut.wav", wave.substr(0, 20)), "The file is not a wave file."},
        {"an AIFF file", folder / "tone.aiff", "The file is not a wave file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        MCICmd player(device);
        player.FileName(c.file.string());
        const auto start = Clock::now();
        EXPECT_FALSE(player.PlaySound());
        // A failure must come back well under the bound, not after a wait.
        EXPECT_LT(secondsSince(start), hangBound);
        EXPECT_EQ(statusOf(player), c.status);
    }
}

TEST_F(PulseMediaControlTest, AWaveFileCutInsideItsDataPlaysWhatIsThere)
{
    writeTone(folder / "whole.wav", 0.2);
    std::string wave;
    {
        std::ifstream in(folder / "whole.wav", std::ios::binary);
        wave.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half the bytes keep the header whole and cut the samples; what remains still plays.
    std::ofstream(folder / "cut.wav", std::ios::binary) << wave.substr(0, wave.size() / 2);

    MCICmd player(device);
    player.FileName((folder / "cut.wav").string());
    EXPECT_TRUE(player.PlaySound());
}

TEST_F(PulseMediaControlTest, CommandsToADeviceThatIsNotOpenFail)
{
    mci::PlayRecord play;
    mci::GenericRecord close;
    // SendCommand is called directly, without MCICmd: id 0 and id 7 were never opened.
    EXPECT_EQ(device.SendCommand(0, mci::Play, mci::WaitFlag, &play), PulseMediaControl::InvalidDevice);
    EXPECT_EQ(device.SendCommand(7, mci::Close, 0, &close), PulseMediaControl::InvalidDevice);
    // A command number the device does not handle is refused before its record is read, so a null
    // record is allowed.
    EXPECT_EQ(device.SendCommand(0, 0x999, 0, nullptr), PulseMediaControl::UnknownCommand);

    writeTone(folder / "tone.wav", 0.05);
    const std::string file = (folder / "tone.wav").string();
    mci::WaveOpenRecord open;
    open.DeviceType = "cdaudio";
    open.ElementName = file.c_str();
    // Only the wave device type is taken; a refused open leaves DeviceId at 0.
    EXPECT_EQ(device.SendCommand(0, mci::Open, mci::OpenTypeFlag | mci::OpenElementFlag, &open),
              PulseMediaControl::UnknownDeviceType);
    EXPECT_EQ(open.DeviceId, 0u);

    // An opened device plays, may play again, and is gone once closed.
    open.DeviceType = "WaveAudio";
    ASSERT_EQ(device.SendCommand(0, mci::Open, mci::OpenTypeFlag | mci::OpenElementFlag, &open), mci::Success);
    EXPECT_NE(open.DeviceId, 0u);
    EXPECT_EQ(device.SendCommand(open.DeviceId, mci::Play, mci::WaitFlag, &play), mci::Success);
    EXPECT_EQ(device.SendCommand(open.DeviceId, mci::Play, mci::WaitFlag, &play), mci::Success);
    EXPECT_EQ(device.SendCommand(open.DeviceId, mci::Close, 0, &close), mci::Success);
    // Closing frees the id, so a second close finds no device.
    EXPECT_EQ(device.SendCommand(open.DeviceId, mci::Close, 0, &close), PulseMediaControl::InvalidDevice);
}

TEST_F(PulseMediaControlTest, EveryResultCodeHasATextAndOthersHaveNone)
{
    char buffer[128];
    // The codes from Success to ReadFailed run without a gap; each has a text longer than 10
    // characters.
    for (MciResult code = PulseMediaControl::Success; code <= PulseMediaControl::ReadFailed; ++code) {
        EXPECT_EQ(device.GetErrorString(code, buffer, sizeof buffer), 1) << code;
        EXPECT_GT(std::strlen(buffer), 10u);
    }
    // The first code past ReadFailed, and the largest one, have no text.
    EXPECT_EQ(device.GetErrorString(PulseMediaControl::ReadFailed + 1, buffer, sizeof buffer), 0);
    EXPECT_EQ(device.GetErrorString(0xFFFFFFFF, buffer, sizeof buffer), 0);
}

TEST(PulseMediaControlServer, NoServerFailsAtOnce)
{
    const auto folder = std::filesystem::temp_directory_path() / "quillow-no-server";
    std::filesystem::create_directories(folder);
    writeTone(folder / "tone.wav", 0.3);
    // A unix socket path that does not exist, so no server can answer.
    PulseMediaControl device(PulseMediaControl::Options{.server = "unix:" + (folder / "no-socket").string()});
    MCICmd player(device);
    player.FileName((folder / "tone.wav").string());

    const auto start = Clock::now();
    EXPECT_FALSE(player.PlaySound());
    EXPECT_LT(secondsSince(start), hangBound);
    EXPECT_EQ(statusOf(player), "No sound server can be reached.");
    std::filesystem::remove_all(folder);
}

TEST(PulseMediaControlServer, AServerThatGoesAwayMidSoundLetsTheCallerGo)
{
    // Its own server, not the suite's, since this test kills it.
    PrivateSoundServer server;
    ASSERT_TRUE(server.started());
    const auto folder = std::filesystem::temp_directory_path() / "quillow-server-lost";
    std::filesystem::create_directories(folder);
    // A 5 s tone, so the kill at 0.5 s comes in the middle of the sound.
    writeTone(folder / "long.wav", 5.0);
    PulseMediaControl device(PulseMediaControl::Options{.server = server.address()});
    MCICmd player(device);
    player.FileName((folder / "long.wav").string());

    Clock::time_point killedAt;
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        killedAt = Clock::now();
        server.kill();
    });
    const bool played = player.PlaySound();
    const auto returnedAt = Clock::now();
    // The join also makes killedAt, written by the other thread, safe to read below.
    killer.join();

    EXPECT_FALSE(played);
    EXPECT_EQ(statusOf(player), "The sound server went away during the sound.");
    // Measured from the kill: PlaySound must not wait out the 4.5 s left in the tone.
    EXPECT_LT(std::chrono::duration<double>(returnedAt - killedAt).count(), hangBound);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillow
