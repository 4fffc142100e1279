// The favourites commands over the Favorites forum's files in the archive folder.
#include "app/favorites.h"

#include <windows.h>

#include "app/main_window.h"
#include "app/topic_listing.h"
#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "base/version.h"
#include "controls/edit/edm32edit.h"

namespace sorvane {

namespace {

bool ViewerHoldsText(const MainWindow& app) {
  return app.Viewer && SendMessageA(app.Viewer, EDM_GETTEXTLENGTH, 0, 0) != 0;
}

// The forum of the topic list's selected row; 0 when none is selected.
int SelectedForum(const MainWindow& app) {
  const int32_t selected = app.SelectedTopic();
  return selected < 0 ? 0 : app.Topics.Row(selected).forum;
}

void Tell(const MainWindow& app, const char* text) {
  MessageBoxA(app.Window, text, SORVANE_TITLE, MB_OK | MB_TASKMODAL);
}

void Warn(const MainWindow& app, const char* text) {
  MessageBoxA(app.Window, text, SORVANE_TITLE, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

// Says why a favourites file operation changed nothing; false when it did not fail.
bool ReportFailure(const MainWindow& app, FavoritesResult result, const char* failed) {
  switch (result) {
    case FavoritesResult::Done:
    case FavoritesResult::NotFound:
      return false;
    case FavoritesResult::Unreadable:
      Warn(app, "The Favorites files could not be read, so nothing was changed.\r\n"
                "Please, check FORUM15.IDX and FORUM15.DAT in the archive folder.");
      return true;
    case FavoritesResult::WriteFailed:
      Warn(app, failed);
      return true;
  }
  return false;
}

}  // namespace

void AddFavorite(MainWindow& app) {
  const int forum = SelectedForum(app);
  if (!ViewerHoldsText(app) || forum == kFavoritesForum) return;
  // A line explaining why a message could not be read is no message to keep.
  if (!app.ShownMessageReadable) {
    Warn(app, "The favorite could not be saved: the shown message could not be read.");
    return;
  }

  // The message goes through the clipboard as it always has. A UTF-8 one is taken from the
  // viewer as it copied it (the selection, else the whole text), since the clipboard's ANSI
  // text holds only the characters of the ANSI code page.
  SendMessageA(app.Viewer, EDM_COPY, 0, 0);
  const bool utf8 = app.ShownMessageUtf8;
  const bool selection = SendMessageA(app.Viewer, EDM_GETSELLENGTH, 0, 0) > 0;
  const std::string text = FavoriteText(utf8 ? edmTxtGet(app.Viewer, selection ? TRUE : FALSE)
                                             : edmClipboardGetText());
  const FavoritesResult result =
      AddFavoriteTo(app.Favorites(), text, nullptr,
                    utf8 ? ForumEncoding::kUtf8 : ForumEncoding::kWindows1252);
  if (ReportFailure(app, result, "The favorite could not be saved.")) return;
  Tell(app, "Favorite Added!");
}

void DeleteFavoriteCommand(MainWindow& app) {
  const int32_t selected = app.SelectedTopic();
  if (selected < 0 || !ViewerHoldsText(app) || SelectedForum(app) != kFavoritesForum) return;
  const int64_t count = CountFavorites(app.Favorites());
  if (count < 0) {
    ReportFailure(app, FavoritesResult::Unreadable, "");
    return;
  }
  if (count == 0) return;
  const int64_t number = app.Topics.Row(selected).number;
  const FavoritesResult result = DeleteFavoriteFrom(app.Favorites(), number);
  if (result == FavoritesResult::NotFound ||
      ReportFailure(app, result, "The favorite could not be deleted."))
    return;
  Tell(app, "Favorite Deleted!");
  OpenForum(app, kFavoritesForum);
}

}  // namespace sorvane
