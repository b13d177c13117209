// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

namespace quillow {

// Maps the fonts the window design names onto fonts this system has, and
// gives the controls a default font that shows Chinese.
void installWindowFonts(QApplication& application);

}  // namespace quillow
