// The favourites commands over the Favorites forum's files.
#include "archive/favorites.h"

#include <windows.h>

#include "app/app_state.h"
#include "base/version.h"
#include "base/file.h"
#include "base/decimal_text.h"
#include "archive/favorites_files.h"
#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "archive/message_header.h"
#include "archive/topic_listing.h"
#include "controls/edit/edm32edit.h"

namespace sorvane {

namespace {

// True only when the viewer window exists and reports a nonzero text length.
bool ViewerHoldsText() {
  return g_app.Viewer && SendMessageA(g_app.Viewer, EDM_GETTEXTLENGTH, 0, 0) != 0;
}

// No flush here: success means only that the open and the write both succeeded.
bool AppendToFile(const char* path, const std::string& bytes) {
  File file = File::OpenForAppending(path);
  return file.IsOpen() && file.WriteAll(bytes);
}

// The temporary lies beside the file it replaces, as PATH plus ".new".
std::string TemporaryName(const char* path) { return std::string(path) + ".new"; }

bool WriteTemporary(const char* path, const std::string& bytes) {
  File file = File::CreateForWriting(TemporaryName(path));
  return file.IsOpen() && file.WriteAll(bytes);
}

// Rewrites both files through temporary copies, so that a failed write leaves both as they were.
bool RewriteFavorites(const std::string& index, const std::string& data) {
  // The data's temporary is written first; if it fails, the index's is not written and neither
  // file is renamed.
  bool ok = WriteTemporary(kFavoritesDataFile, data) && WriteTemporary(kFavoritesIndexFile, index);
  if (ok) {
    ok = MoveFileExA(TemporaryName(kFavoritesDataFile).c_str(), kFavoritesDataFile,
                     MOVEFILE_REPLACE_EXISTING) &&
         MoveFileExA(TemporaryName(kFavoritesIndexFile).c_str(), kFavoritesIndexFile,
                     MOVEFILE_REPLACE_EXISTING);
  }
  // Both deletions run whatever happened, so no ".new" file is left behind after a failed write or
  // rename.
  DeleteFileA(TemporaryName(kFavoritesDataFile).c_str());
  DeleteFileA(TemporaryName(kFavoritesIndexFile).c_str());
  return ok;
}

void Tell(const char* text) {
  MessageBoxA(g_app.MainWindow, text, SORVANE_TITLE, MB_OK | MB_TASKMODAL);
}

}  // namespace

// OPEN_ALWAYS creates a missing file empty. If read-write access is refused, an existing file is
// opened read-only instead. The result is "" when neither open works, when the size is 0 or at
// least 1 << 30 bytes, or when the read fails; a short read keeps only the bytes read.
std::string LoadTextFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
    bytes.resize(read);
  }
  CloseHandle(file);
  return bytes;
}

void AddFavorite() {
  const std::string row = SelectedTopicRow();
  const int forum = LenientInt32(TabField(row, kFieldForum));
  // The new number is the count of LF bytes in the index. It is read before the checks below, and
  // the read creates the index file when it is missing.
  const int64_t number = CountLineFeeds(LoadTextFile(kFavoritesIndexFile));
  if (!ViewerHoldsText() || forum == kFavoritesForum) return;

  SendMessageA(g_app.Viewer, EDM_COPY, 0, 0);
  const std::string text = FavoriteText(edmClipboardGetText());
  const MessageHeader header = ReadMessageHeader(text);
  // The 1-based offset of the first byte to be appended: an empty data file gives 1.
  const int64_t offset = static_cast<int64_t>(LoadTextFile(kFavoritesDataFile).size()) + 1;

  // The text goes first: an index line never points at bytes that were not written.
  if (!AppendToFile(kFavoritesDataFile, text) ||
      !AppendToFile(kFavoritesIndexFile,
                    FavoriteIndexLine(header, number, offset, static_cast<int64_t>(text.size())))) {
    MessageBoxA(g_app.MainWindow, "The favorite could not be saved.", SORVANE_TITLE,
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return;
  }
  Tell("Favorite Added!");
}

// Both files are loaded, and created empty when missing, before RemoveFavorite computes their new
// contents.
void DeleteFavorite(int64_t number) {
  const std::string index = LoadTextFile(kFavoritesIndexFile);
  const std::string data = LoadTextFile(kFavoritesDataFile);
  const FavoritesRewrite rewrite = RemoveFavorite(index, data, number);
  if (rewrite.removeFiles) {
    DeleteFileA(kFavoritesIndexFile);
    DeleteFileA(kFavoritesDataFile);
  } else if (!RewriteFavorites(rewrite.index, rewrite.data)) {
    MessageBoxA(g_app.MainWindow, "The favorite could not be deleted.", SORVANE_TITLE,
                MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return;
  }
  Tell("Favorite Deleted!");
}

// Acts only when the index holds at least one LF, the viewer shows text and the selected row is a
// Favorites row. The favourite's number comes from the row's number field, and the Favorites forum
// is then opened again.
void DeleteFavoriteCommand() {
  const std::string row = SelectedTopicRow();
  const int forum = LenientInt32(TabField(row, kFieldForum));
  const int64_t lines = CountLineFeeds(LoadTextFile(kFavoritesIndexFile));
  if (lines > 0 && ViewerHoldsText() && forum == kFavoritesForum) {
    DeleteFavorite(LenientInt64(TabField(row, kFieldNumber)));
    OpenForum(kFavoritesForum);
  }
}

}  // namespace sorvane
