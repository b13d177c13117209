// SPDX-License-Identifier: MIT
// photos-check [DIR] [--sheet FILE.png]: checks the picture folder the game
// reads. See command_line.h.

#include "command_line.h"

#include <QGuiApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Decoding and the sheet's lettering need a QGuiApplication; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quillow::photos::check::runCommandLine(arguments, std::cout, std::cerr);
}
