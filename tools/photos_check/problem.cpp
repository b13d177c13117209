// SPDX-License-Identifier: MIT
#include "problem.h"

namespace quillow::photos::check {

std::string reportLine(const Problem& problem)
{
    // File "a.jpg" with text "is empty" gives "a.jpg: is empty".
    return problem.file + ": " + problem.text;
}

}  // namespace quillow::photos::check
