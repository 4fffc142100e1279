// Fonts by face name and point size at the screen's resolution.
#pragma once

#include <windows.h>

namespace sorvane {

// A font of FACE at POINTS on the screen, in the character set the face first reports
// (ANSI_CHARSET when it reports none). The caller deletes it.
HFONT CreatePointFont(const char* face, int points, int weight, BOOL italic, BOOL underline);

}  // namespace sorvane
