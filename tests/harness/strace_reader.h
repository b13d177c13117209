// SPDX-License-Identifier: MIT
#pragma once

// Reads what strace wrote with -f (each line begins with the process id)
// and -s long enough for whole paths; strace prints bytes outside printable
// ASCII as C escapes.

#include <string>
#include <string_view>
#include <vector>

namespace quillow::harness {

// A quoted argument as strace printed it, back as the bytes it stands for.
std::string unescaped(std::string_view traced);

// Every path named in a trace's quoted arguments, in order.
std::vector<std::string> tracedPaths(std::string_view trace);

// A change a traced call makes, or asks for, to a file.
struct FileWrite {
    std::string call;
    std::string path;
    bool operator==(const FileWrite&) const = default;
};

// From a trace made with -y (descriptors shown with their paths): every
// call that creates, changes or removes a file, or opens one for writing,
// whether or not it succeeded. A path relative to a directory descriptor is
// made whole with that directory. Calls on pipes, sockets and memory are no
// file writes.
std::vector<FileWrite> fileWrites(std::string_view trace);

}  // namespace quillow::harness
