// SPDX-License-Identifier: MIT
// The game's program resources, built into this test program as into the
// game's: what Windows shows of the file, and its icon.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Looks up one string value by name in the block's string table; an absent or empty entry gives an
// empty string.
std::wstring versionText(const std::vector<char>& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
    // For string values the length counts characters including the terminating NUL, hence length -
    // 1.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);  // without its terminating NUL
}

// Each char becomes one wchar_t of the same value, which keeps the text intact only when it is
// plain ASCII.
std::wstring wide(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

TEST(ProgramResources, NameTheProductAndItsVersion)
{
    wchar_t file[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, file, MAX_PATH), 0u);
    // Zero means the program file carries no version resource, so every later lookup would have
    // nothing to read.
    const DWORD size = GetFileVersionInfoSizeW(file, nullptr);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(file, 0, size, block.data()));

    EXPECT_EQ(versionText(block, L"ProductName"), L"Quillow");
    EXPECT_EQ(versionText(block, L"ProductVersion"), wide(QUILLOW_VERSION));
    EXPECT_EQ(versionText(block, L"FileVersion"), wide(QUILLOW_VERSION));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path asks for the fixed-size part of the block rather than a string.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG puts its second argument in the high word: the most significant DWORD holds major
    // over minor, the least significant holds patch over zero.
    EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(QUILLOW_VERSION_MINOR, QUILLOW_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwProductVersionLS, static_cast<DWORD>(MAKELONG(0, QUILLOW_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(ProgramResources, CarryTheWindowIconAsTheFilesOwn)
{
    // The first icon group is the one Explorer shows for the file.
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0,
                                               LR_DEFAULTSIZE | LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << "no icon resource";
    // GetIconInfo hands back its own colour and mask bitmaps, which are deleted below along with
    // the icon.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colours{};
    // A monochrome icon has no colour bitmap; this icon must have one.
    ASSERT_TRUE(info.hbmColor != nullptr);
    ASSERT_GT(GetObjectW(info.hbmColor, sizeof colours, &colours), 0);
    // Zero width and height with LR_DEFAULTSIZE asked for the system's default icon size, expected
    // here to be 32 by 32.
    EXPECT_EQ(colours.bmWidth, 32);
    EXPECT_EQ(colours.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

}  // namespace
