// The Favorites forum's two files as the favourites commands write them: index lines ending in
// CR LF, and the favourites' texts with LF line ends, contiguous and in index order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/message_header.h"

namespace sorvane {

// The text stored for a favourite: TEXT with every CR removed.
std::string FavoriteText(std::string_view text);

// The index line of a favourite, CR LF included.
std::string FavoriteIndexLine(const MessageHeader& header, int64_t number, int64_t offset,
                              int64_t length);

// Number of LF bytes: the number of complete lines of an index.
int64_t CountLineFeeds(std::string_view bytes);

struct FavoritesRewrite {
  bool removeFiles = false;  // the last favourite went: both files are deleted
  std::string index;
  std::string data;
};

// Both files without favourite NUMBER (0-based, field 4 of its line): the remaining lines
// renumbered from 0 with offsets that make their texts contiguous in index order. A number
// outside the index removes nothing; a line whose offset and length point outside DATA keeps
// only the bytes that exist, and its new length says so.
FavoritesRewrite RemoveFavorite(std::string_view index, std::string_view data, int64_t number);

}  // namespace sorvane
