// The Favorites forum's two files as the favourites commands write them: index lines ending in
// CR LF, and the favourites' texts with LF line ends, contiguous and in index order. The
// editing is a pure transform of the two files' bytes; saving goes through temporary files and
// a rename, so that a failure at any point leaves the old files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/forum_names.h"
#include "archive/index_line.h"
#include "archive/message_header.h"
#include "base/ansi_text.h"

namespace sorvane {

// A favourite from a UTF-8 forum keeps its texts in UTF-8, and the subject field of its index
// line starts with this mark, the UTF-8 byte order mark, which no Windows-1252 subject starts
// with. Older versions, which know only Windows-1252, list and show such a favourite with the
// mark as three odd characters before its subject and its other letters garbled, and still
// delete and renumber it correctly: nothing of it is lost. (The same mark as the settings
// file's query history uses.)
inline constexpr const auto& kUtf8FavoriteMark = kUtf8TextMark;

// The encoding of a favourite's texts, from the subject field of its index line.
ForumEncoding FavoriteEncoding(std::string_view subjectField);
// The subject field without the mark: the subject as it is shown.
std::string_view FavoriteSubject(std::string_view subjectField);

// The encoding of the texts of ENTRY (its index line, and its message), a row of a forum whose
// texts are in FORUMENCODING: that, except in Favorites, whose favourites say their own.
ForumEncoding RowEncoding(const IndexEntry& entry, ForumEncoding forumEncoding);

// The text stored for a favourite: TEXT with every CR removed.
std::string FavoriteText(std::string_view text);

// The index line of a favourite, CR LF included.
std::string FavoriteIndexLine(const MessageHeader& header, int64_t number, int64_t offset,
                              int64_t length);

// The lines of a favourites index: each ended by LF or CR LF (the line end not included), and
// a last line without any end. Favourite NUMBER is line NUMBER (0-based).
std::vector<std::string_view> FavoriteLines(std::string_view index);

struct FavoritesRewrite {
  enum class Outcome {
    Rewritten,    // index and data below replace the files
    RemoveFiles,  // the one favourite went: both files are deleted
    NotFound,     // no favourite of that number: nothing changes
  };
  Outcome outcome = Outcome::NotFound;
  std::string index;
  std::string data;
};

// Both files without favourite NUMBER: the remaining lines, in order, renumbered from 0 with
// offsets that make their texts contiguous in index order, each line ending in CR LF. Empty
// lines go. A line whose offset and length point outside DATA keeps only the bytes that exist,
// and its new length says so.
FavoritesRewrite RemoveFavorite(std::string_view index, std::string_view data, int64_t number);

// The two files of the Favorites forum.
struct FavoritesFiles {
  std::string index;
  std::string data;
};

enum class FavoritesResult {
  Done,
  Unreadable,   // a file exists but could not be read whole: nothing was changed
  NotFound,     // no favourite of that number: nothing was changed
  WriteFailed,  // the files could not be written: they are as they were
};

// Appends TEXT (already without CR), from a forum in ENCODING, as a new favourite with its
// header's subject, author and date (marked as UTF-8 when it is). The text reaches the disk
// before its index line; an index whose last line has no end gets one first. NUMBER, when
// given, receives the new favourite's number.
FavoritesResult AddFavoriteTo(const FavoritesFiles& files, std::string_view text,
                              int64_t* number = nullptr,
                              ForumEncoding encoding = ForumEncoding::kWindows1252);

// Deletes favourite NUMBER, rewriting both files (or deleting them with the last favourite).
FavoritesResult DeleteFavoriteFrom(const FavoritesFiles& files, int64_t number);

// The number of favourite lines in the index; 0 when there is no index, -1 when it exists but
// cannot be read.
int64_t CountFavorites(const FavoritesFiles& files);

}  // namespace sorvane
