// The favourites commands: adding the shown message to the Favorites forum and deleting the
// shown favourite from it.
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

// Handler of the add-favourite command (Ctrl+B).
void AddFavorite();

// Handler of the delete-favourite command (Ctrl+D): deletes the shown favourite and lists the
// Favorites forum again.
void DeleteFavoriteCommand();

// Removes favourite NUMBER (0-based) from Forum15.idx and Forum15.dat.
void DeleteFavorite(int64_t number);

// The whole file, which is created empty when it does not exist.
std::string LoadTextFile(const std::string& path);

}  // namespace sorvane
