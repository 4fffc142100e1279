// Marks a function that Sorvane.exe exports for other programs to call. Exported functions
// use the stdcall convention; the link strips the @n decoration, so callers look them up by
// their plain names.
#pragma once

#define SORVANE_EXPORT extern "C" __declspec(dllexport)
