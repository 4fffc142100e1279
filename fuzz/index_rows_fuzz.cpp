// Index files into topic rows: any bytes give rows whose fields lie inside them; sorting by
// every column keeps every row (a permutation) and tracks the selected one.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "archive/index_file.h"
#include "archive/topic_model.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sorvane::fuzz::Check;
  // The first byte is needed for the favourites flag.
  if (size < 1) return 0;
  const bool favorites = data[0] & 1;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // The lines are views into this separate copy, so they do not depend on anything SetForumIndex
  // does with bytes.
  const std::string copy = bytes;
  const std::vector<std::string_view> lines = sorvane::IndexFileLines(copy, favorites);
  sorvane::TopicModel model;
  model.SetForumIndex(favorites ? 15 : 3, bytes, favorites);
  Check(model.Count() == static_cast<int32_t>(lines.size()), "one row per line");
  // Offsets are collected here and compared as sorted lists after every sort, which proves the
  // rows are a permutation.
  std::vector<int64_t> before;
  for (int32_t i = 0; i < model.Count(); ++i) {
    const sorvane::IndexEntry& e = model.Row(i);
    Check(e.subject == sorvane::ParseIndexLine(lines[static_cast<size_t>(i)]).subject,
          "the row is its line's entry");
    for (std::string_view field : {e.subject, e.author, e.date})
      Check(field.find('\t') == std::string_view::npos && field.find('\n') == std::string_view::npos,
            "a field holds no TAB or LF");
    before.push_back(e.offset);
  }
  std::sort(before.begin(), before.end());
  // The middle row is selected; its offset and the address of its subject's bytes identify it,
  // even among rows that are equal as text.
  int32_t selected = model.Count() / 2;
  const int64_t chosen = model.Count() ? model.Row(selected).offset : 0;
  const char* const chosenSubject = model.Count() ? model.Row(selected).subject.data() : nullptr;
  // Eight sorts: four columns in both directions, each given the selection the previous sort
  // returned.
  for (auto column : {sorvane::SortColumn::Topic, sorvane::SortColumn::Name,
                      sorvane::SortColumn::Date, sorvane::SortColumn::Forum}) {
    for (bool ascending : {true, false}) {
      // Sort returns the row's new index, which must still point at the same row.
      selected = model.Sort(column, ascending, selected);
      if (model.Count() > 0)
        Check(model.Row(selected).offset == chosen &&
                  model.Row(selected).subject.data() == chosenSubject,
              "the selection follows its row");
    }
  }
  std::vector<int64_t> after;
  for (int32_t i = 0; i < model.Count(); ++i) after.push_back(model.Row(i).offset);
  std::sort(after.begin(), after.end());
  Check(after == before, "sorting keeps every row");
  return 0;
}
