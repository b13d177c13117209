// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace quillow {

enum class TransportSymbol { Play, Pause, Stop, Volume, Muted };

// The music strip's button symbols, drawn here: the style's own media icons
// go through the icon-theme lookup, which costs the window several
// milliseconds at start-up and finds nothing on a bare desktop anyway.
QIcon transportIcon(TransportSymbol symbol);

}  // namespace quillow
