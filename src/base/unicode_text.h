// Unicode character properties the program needs for UTF-8 text, from tables made once by
// make_unicode_tables.py so that every system folds, splits and measures text alike.
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Unicode's simple case folding: each character to one character ("Ж" and "ж" to "ж", "Σ",
// "σ" and "ς" to "σ", "ẞ" to "ß"). Accents are kept: "ή" does not fold to "η".
char32_t FoldCase(char32_t cp);

// Every character that folds to FOLDED (FoldCase), FOLDED itself first: "k", "K" and the
// Kelvin sign for "k". A search looks for a folded word's characters in any of these forms.
std::u32string CaseVariants(char32_t folded);

// Appends TEXT with every character case-folded; ill-formed sequences become U+FFFD.
void AppendFoldedUtf8(std::string_view text, std::string& out);

// Letters, marks and numbers of every script: the characters words are made of.
bool IsWordCharacter(char32_t cp);

// Cells a character takes in a fixed-pitch grid, as terminals count them: 0 for combining
// marks and format characters (which join the character before), 2 for East Asian wide and
// fullwidth characters (ideographs, kana, hangul, most emoji), 1 for the rest.
int CharacterCells(char32_t cp);

}  // namespace sorvane
