// SPDX-License-Identifier: MIT
// The wave player over the real winmm: under wine, its PulseAudio driver
// plays into the null sink of the sound server ./dev starts.
#include "mci_cmd.h"
#include "picture_folder.h"
#include "winmm_media_control.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
// mmsystem.h names its own PlaySound as a macro, which would rename ours.
#undef PlaySound

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillow {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// These guard against a hang, not a speed: every failing case returns in
// milliseconds, and anything near this bound is stuck.
constexpr double hangBound = 2.0;

std::string statusOf(const MCICmd& player)
{
    const std::string status = player.MCIError();
    return status.substr(0, status.find('\0'));
}

// winmm's own text for a code, in UTF-8, or empty when it has none.
std::string winmmText(MciResult code)
{
    std::array<wchar_t, MAXERRORLENGTH> text{};
    if (!mciGetErrorStringW(code, text.data(), static_cast<UINT>(text.size()))) return {};
    return Utf8FromPath(std::filesystem::path(text.data()));
}

// A soft 16-bit mono tone that fades in and out.
void writeTone(const std::filesystem::path& file, double seconds)
{
    constexpr std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    const auto put32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double envelope = std::sin(3.14159265 * i / frames);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * envelope * std::sin(2 * 3.14159265 * 660 * i / rate))));
    }
}

class WinmmWavePlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path()
            / (std::string("quillow-winmm-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    WinmmMediaControl device;
    std::filesystem::path folder;
};

TEST_F(WinmmWavePlayer, HoldsTheCallerForTheWholeSoundAndLetsGoAtItsEnd)
{
    const auto file = folder / "sound.wav";
    writeTone(file, 0.5);
    // winmm opens the output stream on the first play of a process, which
    // the game does long before a hit while its music plays.
    writeTone(folder / "first.wav", 0.05);
    MCICmd first(device);
    first.FileName(Utf8FromPath(folder / "first.wav"));
    ASSERT_TRUE(first.PlaySound()) << statusOf(first);
    // Every play holds the caller for the whole sound. That the wait ends
    // with the sound, not a device buffer or more later, is judged on the
    // quickest of a few plays: a busy machine can only make a play slower.
    double quickest = 1e9;
    for (int play = 0; play < 4; ++play) {
        MCICmd player(device);
        player.FileName(Utf8FromPath(file));
        const auto start = Clock::now();
        EXPECT_TRUE(player.PlaySound()) << statusOf(player);
        const double held = secondsSince(start);
        std::printf("0.5 s WAV held the caller %.3f s\n", held);
        EXPECT_GE(held, 0.5);
        quickest = std::min(quickest, held);
        EXPECT_EQ(statusOf(player), winmmText(mci::Success).empty() ? WinmmMediaControl::SuccessText
                                                                      : winmmText(mci::Success));
    }
    EXPECT_LT(quickest, 0.6);
}

TEST_F(WinmmWavePlayer, BadFilesFailQuicklyWithWinmmsText)
{
    std::ofstream(folder / "empty.wav", std::ios::binary);
    std::ofstream(folder / "text.wav", std::ios::binary) << "this is not a sound";
    const struct {
        const char* description;
        std::filesystem::path file;
        MciResult code;
    } cases[] = {
        {"missing", folder / "missing.wav", MCIERR_FILE_NOT_FOUND},
        {"empty", folder / "empty.wav", MCIERR_INVALID_FILE},
        {"text", folder / "text.wav", MCIERR_INVALID_FILE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        MCICmd player(device);
        player.FileName(Utf8FromPath(c.file));
        const auto start = Clock::now();
        EXPECT_FALSE(player.PlaySound());
        EXPECT_LT(secondsSince(start), hangBound);
        EXPECT_FALSE(winmmText(c.code).empty());
        EXPECT_EQ(statusOf(player), winmmText(c.code));
    }
}

TEST_F(WinmmWavePlayer, PlaysFromAFolderNamedInCharactersNoAnsiCodePageHas)
{
    const auto chinese = folder / PathFromUtf8("找不同 声音") / "photos";
    std::filesystem::create_directories(chinese);
    writeTone(chinese / "sound.wav", 0.3);
    MCICmd player(device);
    player.FileName(Utf8FromPath(chinese / "sound.wav"));

    const auto start = Clock::now();
    EXPECT_TRUE(player.PlaySound()) << statusOf(player);
    // Held for the sound: the file was found and played, not skipped.
    EXPECT_GE(secondsSince(start), 0.3);
}

TEST_F(WinmmWavePlayer, EverySuccessHasATextAndUnknownCodesHaveNone)
{
    std::array<char, MCICmd::StatusLength> buffer{};
    EXPECT_EQ(device.GetErrorString(mci::Success, buffer.data(), buffer.size()), 1);
    EXPECT_NE(buffer[0], '\0');
    EXPECT_EQ(device.GetErrorString(MCIERR_FILE_NOT_FOUND, buffer.data(), buffer.size()), 1);
    EXPECT_EQ(buffer.data(), winmmText(MCIERR_FILE_NOT_FOUND));
    EXPECT_EQ(device.GetErrorString(0xFFFFFF, buffer.data(), buffer.size()), 0);
}

}  // namespace
}  // namespace quillow
