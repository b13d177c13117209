// SPDX-License-Identifier: MIT
#include "winmm_media_control.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstddef>
#include <string>

namespace quillow {

// Our records are handed to winmm as they are, so they must be the
// platform's own, field for field, on whatever architecture this builds for.
static_assert(sizeof(mci::WaveOpenRecord) == sizeof(MCI_WAVE_OPEN_PARMSA));
static_assert(offsetof(mci::WaveOpenRecord, DeviceId) == offsetof(MCI_WAVE_OPEN_PARMSA, wDeviceID));
static_assert(offsetof(mci::WaveOpenRecord, DeviceType) == offsetof(MCI_WAVE_OPEN_PARMSA, lpstrDeviceType));
static_assert(offsetof(mci::WaveOpenRecord, ElementName) == offsetof(MCI_WAVE_OPEN_PARMSA, lpstrElementName));
static_assert(offsetof(mci::WaveOpenRecord, Alias) == offsetof(MCI_WAVE_OPEN_PARMSA, lpstrAlias));
static_assert(offsetof(mci::WaveOpenRecord, BufferSeconds) == offsetof(MCI_WAVE_OPEN_PARMSA, dwBufferSeconds));
static_assert(sizeof(mci::PlayRecord) == sizeof(MCI_PLAY_PARMS));
static_assert(offsetof(mci::PlayRecord, From) == offsetof(MCI_PLAY_PARMS, dwFrom));
static_assert(offsetof(mci::PlayRecord, To) == offsetof(MCI_PLAY_PARMS, dwTo));
static_assert(sizeof(mci::GenericRecord) == sizeof(MCI_GENERIC_PARMS));
static_assert(mci::Open == MCI_OPEN && mci::Close == MCI_CLOSE && mci::Play == MCI_PLAY);
static_assert(mci::WaitFlag == MCI_WAIT && mci::OpenElementFlag == MCI_OPEN_ELEMENT
              && mci::OpenTypeFlag == MCI_OPEN_TYPE);
static_assert(mci::Success == MMSYSERR_NOERROR);

namespace {

// The game hands over UTF-8; the narrow API reads the system ANSI code page,
// and a character that page lacks reaches winmm as the page converts it.
std::string ansiFromUtf8(const char* utf8)
{
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (wideLength <= 0) return utf8;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), wideLength);
    const int ansiLength = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (ansiLength <= 0) return utf8;
    std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), ansiLength, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(ansiLength - 1));
    return ansi;
}

}  // namespace

MciResult WinmmMediaControl::SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record)
{
    if (command == mci::Open && record != nullptr) {
        auto& open = *static_cast<mci::WaveOpenRecord*>(record);
        const std::string element = open.ElementName ? ansiFromUtf8(open.ElementName) : std::string();
        mci::WaveOpenRecord narrow = open;
        if (open.ElementName) narrow.ElementName = element.c_str();
        const MCIERROR result = mciSendCommandA(device, command, flags, reinterpret_cast<DWORD_PTR>(&narrow));
        open.DeviceId = narrow.DeviceId;
        return result;
    }
    return mciSendCommandA(device, command, flags, reinterpret_cast<DWORD_PTR>(record));
}

int WinmmMediaControl::GetErrorString(MciResult code, char* buffer, std::uint32_t length)
{
    return static_cast<int>(mciGetErrorStringA(code, buffer, length));
}

}  // namespace quillow
