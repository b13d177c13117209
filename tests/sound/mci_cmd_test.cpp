// SPDX-License-Identifier: MIT
#include "mci_cmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace quillow {
namespace {

// A media-control device that answers from a script and records every
// command with what its record held when it arrived.
class RecordingMediaControl final : public MediaControl {
public:
    // One call as it arrived; detail joins the record's fields with '|' in the form the expected
    // commands below spell.
    struct Command {
        MciDeviceId device;
        std::uint32_t command;
        std::uintptr_t flags;
        std::string detail;
        bool operator==(const Command&) const = default;
    };

    std::map<std::uint32_t, MciResult> results;  // by command; Success when absent
    // Codes without an entry, such as 8, have no text, and GetErrorString returns 0 for them.
    std::map<MciResult, std::string> texts = {{mci::Success, "ok"}, {7, "file not found"}, {9, "play failed"}};
    // Written back into the open record on success; a test changes it to see later commands use
    // the new id.
    MciDeviceId openedDevice = 42;
    std::vector<Command> commands;
    std::vector<MciResult> lookups;

    MciResult SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record) override
    {
        std::string detail;
        const MciResult result = results.count(command) ? results[command] : mci::Success;
        if (command == mci::Open) {
            auto& open = *static_cast<mci::WaveOpenRecord*>(record);
            // Taken before DeviceId is written back, so the detail shows the record as MCICmd sent
            // it.
            detail = std::string(open.DeviceType) + "|" + open.ElementName + "|" + open.Alias + "|"
                + std::to_string(open.Callback) + "|" + std::to_string(open.DeviceId) + "|"
                + std::to_string(open.BufferSeconds);
            if (result == mci::Success) open.DeviceId = openedDevice;
        } else if (command == mci::Play) {
            const auto& play = *static_cast<mci::PlayRecord*>(record);
            detail = std::to_string(play.Callback) + "|" + std::to_string(play.From) + "|" + std::to_string(play.To);
        } else if (command == mci::Close) {
            detail = std::to_string(static_cast<mci::GenericRecord*>(record)->Callback);
        }
        commands.push_back({device, command, flags, detail});
        return result;
    }

    int GetErrorString(MciResult code, char* buffer, std::uint32_t length) override
    {
        lookups.push_back(code);
        // MCICmd must never claim a buffer longer than its status text.
        EXPECT_LE(length, MCICmd::StatusLength);
        const auto found = texts.find(code);
        if (found == texts.end()) return 0;
        // Copies at most length - 1 characters and a NUL: 200 'x' into 128 gives 127 and the NUL.
        const std::size_t copied = std::min<std::size_t>(found->second.size(), length - 1);
        std::memcpy(buffer, found->second.data(), copied);
        buffer[copied] = '\0';
        return 1;
    }
};

using Command = RecordingMediaControl::Command;
// The three records of one play; Play and Close go to 42, the id the fake gave at open.
const Command openCommand{0, mci::Open, 0x2200, "waveaudio|/photos/sound.wav|0|0|0|0"};
const Command playCommand{42, mci::Play, 2, "0|0|0"};
const Command closeCommand{42, mci::Close, 0, "0"};

TEST(MCICmd, OpensPlaysAndClosesInOrderWithTheWaveDeviceRecords)
{
    RecordingMediaControl device;
    MCICmd player(device);
    player.FileName("/photos/sound.wav");

    EXPECT_TRUE(player.PlaySound());
    EXPECT_EQ(device.commands, (std::vector<Command>{openCommand, playCommand, closeCommand}));
    // MCICmd looks up a text after each of the three commands, Success included.
    EXPECT_EQ(device.lookups, (std::vector<MciResult>{0, 0, 0}));
}

TEST(MCICmd, StopsAtTheFirstFailureAndClosesOnlyWhatItOpened)
{
    const struct {
        const char* description;
        std::map<std::uint32_t, MciResult> results;
        std::map<MciResult, std::string> texts;
        std::vector<Command> commands;
        bool played;
        std::string status;
    } cases[] = {
        {"open fails with a text", {{mci::Open, 7}}, {}, {openCommand}, false, "file not found"},
        {"open fails without a text", {{mci::Open, 8}}, {}, {openCommand}, false, ""},
        {"open succeeds but its lookup has no text", {}, {{mci::Success, ""}}, {openCommand}, false, ""},
        {"play fails", {{mci::Play, 9}}, {}, {openCommand, playCommand, closeCommand}, false, "play failed"},
        {"play fails without a text", {{mci::Play, 8}}, {}, {openCommand, playCommand, closeCommand}, false, "ok"},
        {"close fails", {{mci::Close, 7}}, {}, {openCommand, playCommand, closeCommand}, false, "file not found"},
        {"close fails without a text", {{mci::Close, 8}}, {}, {openCommand, playCommand, closeCommand}, false, "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        RecordingMediaControl device;
        device.results = c.results;
        for (const auto& [code, text] : c.texts) {
            // Only empty texts are used, to erase that code from the fake's table.
            if (text.empty()) device.texts.erase(code);
        }
        MCICmd player(device);
        player.FileName("/photos/sound.wav");

        EXPECT_EQ(player.PlaySound(), c.played);
        EXPECT_EQ(device.commands, c.commands);
        const std::string status = player.MCIError();
        // MCIError() returns the whole buffer, so only the part before the first NUL is compared.
        EXPECT_EQ(status.substr(0, status.find('\0')), c.status);
    }
}

TEST(MCICmd, PlayingBeforeAFileNameOpensAnEmptyElement)
{
    RecordingMediaControl device;
    device.results[mci::Open] = 7;
    MCICmd player(device);
    EXPECT_FALSE(player.PlaySound());
    ASSERT_EQ(device.commands.size(), 1u);
    // With no FileName the element name is empty, the other fields as for a named file.
    EXPECT_EQ(device.commands[0].detail, "waveaudio||0|0|0|0");
}

TEST(MCICmd, EachPlayOpensAFreshDevice)
{
    RecordingMediaControl device;
    MCICmd player(device);
    player.FileName("/photos/sound.wav");
    EXPECT_TRUE(player.PlaySound());
    device.openedDevice = 43;
    EXPECT_TRUE(player.PlaySound());
    ASSERT_EQ(device.commands.size(), 6u);
    EXPECT_EQ(device.commands[3], openCommand);  // the record starts at device 0 again
    // Play and Close use 43, the id the second open gave.
    EXPECT_EQ(device.commands[4].device, 43u);
    EXPECT_EQ(device.commands[5].device, 43u);
}

TEST(MCICmd, StatusTextKeepsTheRemnantOfALongerEarlierMessage)
{
    RecordingMediaControl device;
    device.texts = {{1, "a long message"}, {2, "short"}, {3, std::string(200, 'x')}};
    MCICmd player(device);

    // The status text begins as 128 NULs.
    EXPECT_EQ(player.MCIError(), std::string(128, '\0'));

    EXPECT_TRUE(player.CheckError(1));
    // 14 characters and 114 NULs make up the 128.
    EXPECT_EQ(player.MCIError(), "a long message" + std::string(114, '\0'));

    EXPECT_TRUE(player.CheckError(2));
    // "short" and its NUL overwrite only the first six bytes, so " message" remains behind them.
    EXPECT_EQ(player.MCIError(), std::string("short\0 message", 14) + std::string(114, '\0'));

    EXPECT_FALSE(player.CheckError(99));  // no text: the status text stays as it was
    EXPECT_EQ(player.MCIError(), std::string("short\0 message", 14) + std::string(114, '\0'));

    // A message as long as the buffer or longer is cut to 127 and its NUL.
    EXPECT_TRUE(player.CheckError(3));
    EXPECT_EQ(player.MCIError().size(), 128u);
    EXPECT_EQ(player.MCIError(), std::string(127, 'x') + '\0');
}

}  // namespace
}  // namespace quillow
