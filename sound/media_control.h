// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace quillow {

// A media-control device in the shape of the Windows media control
// interface: numbered commands with flags and a record, and a text for each
// result code. The wave player is written once against this; each platform
// supplies a back end.
using MciDeviceId = std::uint32_t;
using MciResult = std::uint32_t;

namespace mci {

inline constexpr std::uint32_t Open = 0x803;
inline constexpr std::uint32_t Close = 0x804;
inline constexpr std::uint32_t Play = 0x806;

inline constexpr std::uint32_t WaitFlag = 0x2;
inline constexpr std::uint32_t OpenElementFlag = 0x200;
inline constexpr std::uint32_t OpenTypeFlag = 0x2000;

inline constexpr MciResult Success = 0;

// The records follow the platform's published layouts: pointer-sized
// callback fields, 32-bit numbers and text pointers, with no gaps, for winmm
// declares them byte-packed. Texts are UTF-8 here; the winmm back end hands
// them on in the platform's wide form.
#pragma pack(push, 1)
struct WaveOpenRecord {
    std::uintptr_t Callback = 0;
    MciDeviceId DeviceId = 0;
    const char* DeviceType = nullptr;
    const char* ElementName = nullptr;
    const char* Alias = nullptr;
    std::uint32_t BufferSeconds = 0;
};

struct PlayRecord {
    std::uintptr_t Callback = 0;
    std::uint32_t From = 0;
    std::uint32_t To = 0;
};

struct GenericRecord {
    std::uintptr_t Callback = 0;
};

#pragma pack(pop)

// 24, 12 and 4 bytes on a 32-bit build; 40, 16 and 8 with 64-bit pointers.
static_assert(sizeof(WaveOpenRecord) == (sizeof(void*) == 8 ? 40 : 24));
static_assert(sizeof(PlayRecord) == (sizeof(void*) == 8 ? 16 : 12));
static_assert(sizeof(GenericRecord) == sizeof(void*));

}  // namespace mci

class MediaControl {
public:
    virtual ~MediaControl() = default;

    // The open command writes the new device's identifier into its record.
    virtual MciResult SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record) = 0;

    // Writes the code's text, NUL-terminated, at the start of buffer and
    // leaves the rest of the buffer alone. Returns 1 when it had a text.
    virtual int GetErrorString(MciResult code, char* buffer, std::uint32_t length) = 0;
};

}  // namespace quillow
