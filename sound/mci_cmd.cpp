// SPDX-License-Identifier: MIT
#include "mci_cmd.h"

#include <array>
#include <utility>

namespace quillow {

MCICmd::MCICmd(MediaControl& mediaControl) : mediaControl_(mediaControl), status_(StatusLength, '\0') {}

void MCICmd::FileName(std::string path)
{
    fileName_ = std::move(path);
}

bool MCICmd::CheckError(MciResult code)
{
    // The lookup writes over the start of the previous status text only, so
    // the tail of a longer earlier message survives behind the new NUL.
    std::array<char, StatusLength> buffer{};
    status_.copy(buffer.data(), buffer.size());
    const int found = mediaControl_.GetErrorString(code, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    status_.assign(buffer.data(), buffer.size());
    return found == 1;
}

bool MCICmd::PlaySound()
{
    mci::WaveOpenRecord open;
    open.DeviceType = "waveaudio";
    open.ElementName = fileName_.c_str();
    open.Alias = "0";  // not selected by the flags: the device gets no alias
    mci::PlayRecord play;
    mci::GenericRecord close;

    const MciResult opened = mediaControl_.SendCommand(0, mci::Open, mci::OpenTypeFlag | mci::OpenElementFlag, &open);
    if (!CheckError(opened) || opened != mci::Success) return false;
    const MciDeviceId device = open.DeviceId;

    const MciResult played = mediaControl_.SendCommand(device, mci::Play, mci::WaitFlag, &play);
    if (!CheckError(played) || played != mci::Success) {
        // Keep the play failure as the status text; the close is only tidying up.
        mediaControl_.SendCommand(device, mci::Close, 0, &close);
        return false;
    }

    const MciResult closed = mediaControl_.SendCommand(device, mci::Close, 0, &close);
    return CheckError(closed) && closed == mci::Success;
}

}  // namespace quillow
