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
  if (size < 1) return 0;
  const bool favorites = data[0] & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string_view> lines = sorvane::IndexFileLines(bytes, favorites);
  sorvane::TopicModel model;
  model.SetForumRows(favorites ? 15 : 3, lines);
  Check(model.Count() == static_cast<int32_t>(lines.size()), "one row per line");
  std::vector<std::string> before;
  for (int32_t i = 0; i < model.Count(); ++i) {
    const sorvane::TopicFields f = model.Fields(i);
    Check(f.line == lines[static_cast<size_t>(i)], "the row keeps its line");
    for (std::string_view field : {f.subject, f.author, f.date, f.number})
      Check(field.find('\t') == std::string_view::npos, "a field holds no TAB");
    before.push_back(model.Text(i));
  }
  std::sort(before.begin(), before.end());
  int32_t selected = model.Count() / 2;
  const std::string chosen = model.Count() ? model.Text(selected) : std::string();
  for (auto column : {sorvane::SortColumn::Topic, sorvane::SortColumn::Name,
                      sorvane::SortColumn::Date, sorvane::SortColumn::Forum}) {
    for (bool ascending : {true, false}) {
      selected = model.Sort(column, ascending, selected);
      if (model.Count() > 0) Check(model.Text(selected) == chosen, "the selection follows its row");
    }
  }
  std::vector<std::string> after;
  for (int32_t i = 0; i < model.Count(); ++i) after.push_back(model.Text(i));
  std::sort(after.begin(), after.end());
  Check(after == before, "sorting keeps every row");
  return 0;
}
