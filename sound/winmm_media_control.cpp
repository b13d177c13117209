// SPDX-License-Identifier: MIT
#include "winmm_media_control.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quillow {

// The play and close records go to winmm as they are, and the open record
// is copied field for field into the wide one: all must be the platform's
// own layouts on whatever architecture this builds for.
static_assert(sizeof(mci::WaveOpenRecord) == sizeof(MCI_WAVE_OPEN_PARMSW));
static_assert(offsetof(mci::WaveOpenRecord, DeviceId) == offsetof(MCI_WAVE_OPEN_PARMSW, wDeviceID));
static_assert(offsetof(mci::WaveOpenRecord, DeviceType) == offsetof(MCI_WAVE_OPEN_PARMSW, lpstrDeviceType));
static_assert(offsetof(mci::WaveOpenRecord, ElementName) == offsetof(MCI_WAVE_OPEN_PARMSW, lpstrElementName));
static_assert(offsetof(mci::WaveOpenRecord, Alias) == offsetof(MCI_WAVE_OPEN_PARMSW, lpstrAlias));
static_assert(offsetof(mci::WaveOpenRecord, BufferSeconds) == offsetof(MCI_WAVE_OPEN_PARMSW, dwBufferSeconds));
static_assert(sizeof(mci::PlayRecord) == sizeof(MCI_PLAY_PARMS));
static_assert(offsetof(mci::PlayRecord, From) == offsetof(MCI_PLAY_PARMS, dwFrom));
static_assert(offsetof(mci::PlayRecord, To) == offsetof(MCI_PLAY_PARMS, dwTo));
static_assert(sizeof(mci::GenericRecord) == sizeof(MCI_GENERIC_PARMS));
static_assert(sizeof(MciDeviceId) == sizeof(MCIDEVICEID) && sizeof(MciResult) == sizeof(MCIERROR));
static_assert(mci::Open == MCI_OPEN && mci::Close == MCI_CLOSE && mci::Play == MCI_PLAY);
static_assert(mci::WaitFlag == MCI_WAIT && mci::OpenElementFlag == MCI_OPEN_ELEMENT
              && mci::OpenTypeFlag == MCI_OPEN_TYPE);
static_assert(mci::Success == MMSYSERR_NOERROR);

namespace {

std::wstring wideFromUtf8(const char* utf8)
{
    if (utf8 == nullptr || *utf8 == '\0') return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

std::string utf8FromWide(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length - 1));
    return utf8;
}

// Keeps the text's start and its NUL within length bytes, never cutting a
// character in half; the bytes behind the NUL stay as they were.
void writeCut(std::string_view text, char* buffer, std::size_t length)
{
    std::size_t size = std::min(text.size(), length - 1);
    if (size < text.size()) {
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    }
    std::memcpy(buffer, text.data(), size);
    buffer[size] = '\0';
}

}  // namespace

MciResult WinmmMediaControl::SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record)
{
    if (command != mci::Open || record == nullptr) {
        return mciSendCommandW(device, command, flags, reinterpret_cast<DWORD_PTR>(record));
    }
    auto& open = *static_cast<mci::WaveOpenRecord*>(record);
    const std::wstring deviceType = wideFromUtf8(open.DeviceType);
    const std::wstring element = wideFromUtf8(open.ElementName);
    const std::wstring alias = wideFromUtf8(open.Alias);
    MCI_WAVE_OPEN_PARMSW wide{};
    wide.dwCallback = open.Callback;
    wide.wDeviceID = open.DeviceId;
    wide.lpstrDeviceType = open.DeviceType ? deviceType.c_str() : nullptr;
    wide.lpstrElementName = open.ElementName ? element.c_str() : nullptr;
    wide.lpstrAlias = open.Alias ? alias.c_str() : nullptr;
    wide.dwBufferSeconds = open.BufferSeconds;
    const MCIERROR result = mciSendCommandW(device, command, flags, reinterpret_cast<DWORD_PTR>(&wide));
    // The play and close that follow address the device winmm wrote here.
    open.DeviceId = wide.wDeviceID;
    return result;
}

int WinmmMediaControl::GetErrorString(MciResult code, char* buffer, std::uint32_t length)
{
    if (buffer == nullptr || length == 0) return 0;
    std::array<wchar_t, MAXERRORLENGTH> text{};
    std::string utf8;
    if (mciGetErrorStringW(code, text.data(), static_cast<UINT>(text.size()))) {
        utf8 = utf8FromWide(text.data());
    } else if (code == mci::Success) {
        // Without a text for success the wave player would stop after
        // every open that worked.
        utf8 = SuccessText;
    } else {
        return 0;
    }
    writeCut(utf8, buffer, length);
    return 1;
}

}  // namespace quillow
