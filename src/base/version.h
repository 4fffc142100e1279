// The program's name and version as its captions show them.
#pragma once

#define SORVANE_VERSION_TEXT "11.29.08"
#define SORVANE_TITLE "Sorvane " SORVANE_VERSION_TEXT
