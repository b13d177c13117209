// SPDX-License-Identifier: MIT
#pragma once

#include "media_control.h"

#include <cstddef>
#include <string>

namespace quillow {

// Plays one wave file to its end while the caller waits: open, play, close,
// looking up the text of each result code into the status text.
//
// Unlike a bare media-control script it never reports a failed command as
// success: it stops at the first command whose result reports a failure (or
// whose text cannot be looked up), sends nothing to a device it did not
// open, closes the device it opened, and returns false.
class MCICmd {
public:
    static constexpr std::size_t StatusLength = 128;

    explicit MCICmd(MediaControl& mediaControl);

    void FileName(std::string path);
    // Always 128 characters: the latest message, a NUL, then whatever an
    // earlier and longer message left behind it.
    std::string MCIError() const { return status_; }
    bool PlaySound();
    // Whether the platform has a text for the code, not whether it means success.
    bool CheckError(MciResult code);

private:
    MediaControl& mediaControl_;
    std::string fileName_;
    std::string status_;
};

}  // namespace quillow
