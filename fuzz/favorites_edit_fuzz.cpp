// The favourites edit: whatever the index and data hold, deleting favourite N loses no other
// entry: every other non-empty line comes back with its subject, author and date, in order,
// and with the bytes of its text that existed.
#include <string>
#include <string_view>
#include <vector>

#include "archive/favorites_files.h"
#include "archive/index_line.h"
#include "fuzz_checks.h"

// With the number byte and the split byte taken, at least one byte must be left for the index and
// data to share; at size 3 the modulus below is 2.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sorvane::fuzz::Check;
  using sorvane::ParseIndexLine;
  if (size < 3) return 0;
  // The signed cast gives favourite numbers from -128 to 127, so negative numbers exercise the
  // NotFound path.
  const int64_t number = static_cast<int8_t>(data[0]);
  // The split falls between 2 and size; for example, size 10 and data[1] 20 give 20 % 9 + 2 = 4,
  // so the index is bytes 2..3 and the data is bytes 4..9.
  const size_t split = data[1] % (size - 1) + 2 <= size ? data[1] % (size - 1) + 2 : size;
  const std::string_view index(reinterpret_cast<const char*>(data + 2), split - 2);
  const std::string_view bytes(reinterpret_cast<const char*>(data + split), size - split);

  const std::vector<std::string_view> lines = sorvane::FavoriteLines(index);
  const sorvane::FavoritesRewrite r = sorvane::RemoveFavorite(index, bytes, number);
  // An empty line is no favourite: only a non-empty line at that position can be deleted.
  const bool chosenExists = number >= 0 && static_cast<uint64_t>(number) < lines.size() &&
                            !lines[static_cast<size_t>(number)].empty();
  if (!chosenExists) {
    Check(r.outcome == sorvane::FavoritesRewrite::Outcome::NotFound, "no such favourite: nothing");
    return 0;
  }
  // The lines expected to survive, in their original order.
  std::vector<std::string_view> kept;
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != static_cast<size_t>(number) && !lines[i].empty()) kept.push_back(lines[i]);
  if (kept.empty()) {
    Check(r.outcome == sorvane::FavoritesRewrite::Outcome::RemoveFiles, "the last one: both files go");
    return 0;
  }
  Check(r.outcome == sorvane::FavoritesRewrite::Outcome::Rewritten, "others remain: rewritten");
  const std::vector<std::string_view> out = sorvane::FavoriteLines(r.index);
  Check(out.size() == kept.size(), "every other entry survives");
  // Offsets are 1-based: the first kept text starts at 1 and sits at data index 0.
  int64_t position = 1;
  for (size_t k = 0; k < kept.size(); ++k) {
    const sorvane::IndexEntry now = ParseIndexLine(out[k]), before = ParseIndexLine(kept[k]);
    Check(now.subject == before.subject && now.author == before.author && now.date == before.date,
          "fields survive byte for byte");
    Check(now.number == static_cast<int64_t>(k), "renumbered from 0");
    // Each offset is the running total; kept lengths 5 and 3 give offsets 1 and 6 and a data size
    // of 8.
    Check(now.offset == position, "texts are contiguous");
    const int64_t length = now.length;
    const int64_t offset = before.offset;
    // Compared with the bytes at the entry's old offset in the input data.
    if (length > 0)
      Check(r.data.compare(static_cast<size_t>(position - 1), static_cast<size_t>(length), bytes,
                           static_cast<size_t>(offset - 1), static_cast<size_t>(length)) == 0,
            "a text keeps its bytes");
    position += length;
  }
  Check(static_cast<int64_t>(r.data.size()) == position - 1, "the data holds exactly the texts");
  return 0;
}
