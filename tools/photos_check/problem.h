// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace quillow::photos::check {

// One finding. Every finding is about one file of the folder (or the folder
// itself), so that whoever mends it knows where to look.
struct Problem {
    std::string file;  // the file's name in the folder, UTF-8
    std::string text;

    friend bool operator==(const Problem&, const Problem&) = default;
};

// The report line: the file name, a colon, the text.
std::string reportLine(const Problem& problem);

}  // namespace quillow::photos::check
