// The favourites commands: adding the shown message to the Favorites forum and deleting the
// shown favourite from it.
#pragma once

namespace sorvane {

class MainWindow;

// Handler of the add-favourite command (Ctrl+B).
void AddFavorite(MainWindow& app);

// Handler of the delete-favourite command (Ctrl+D): deletes the shown favourite and lists the
// Favorites forum again.
void DeleteFavoriteCommand(MainWindow& app);

}  // namespace sorvane
