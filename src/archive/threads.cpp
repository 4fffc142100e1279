// Threading in a few linear passes over flat arrays: ids are found through one open-addressing
// table, loops are broken after linking in one walk, and children are laid out in date order
// by filling them in the order of the messages' dates.
#include "archive/threads.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "base/ansi_case.h"
#include "base/ansi_text.h"
#include "base/dates.h"
#include "base/unicode_text.h"

namespace sorvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Open addressing from a text to a number; HASH and EQUAL decide what counts as one text.
// A slot holds 32 bits of the hash and the entry's place, eight bytes, so that the table of a
// large forum stays small: its lookups are what threading waits for.
template <typename Hash, typename Equal>
class TextTable {
 public:
  explicit TextTable(size_t expected) {
    size_t size = 16;
    while (size < expected + expected / 2) size <<= 1;
    slots_.assign(size, Slot{});
    keys_.reserve(expected);
    values_.reserve(expected);
  }

  // The number held for KEY, or VALUE stored for it when none is; ADDED tells which.
  int32_t FindOrAdd(std::string_view key, int32_t value, bool* added) {
    if ((keys_.size() + 1) * 3 > slots_.size() * 2) Grow();
    const uint32_t tag = Tag(key);
    const size_t mask = slots_.size() - 1;
    size_t i = tag & mask;
    while (slots_[i].entry >= 0) {
      const Slot& s = slots_[i];
      if (s.tag == tag && Equal()(keys_[static_cast<size_t>(s.entry)], key)) {
        *added = false;
        return values_[static_cast<size_t>(s.entry)];
      }
      i = (i + 1) & mask;
    }
    slots_[i] = {tag, static_cast<int32_t>(keys_.size())};
    keys_.push_back(key);
    values_.push_back(value);
    *added = true;
    return value;
  }

  // Stores VALUE for KEY, which must be held already.
  void Replace(std::string_view key, int32_t value) {
    const uint32_t tag = Tag(key);
    const size_t mask = slots_.size() - 1;
    for (size_t i = tag & mask; slots_[i].entry >= 0; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.tag == tag && Equal()(keys_[static_cast<size_t>(s.entry)], key)) {
        values_[static_cast<size_t>(s.entry)] = value;
        return;
      }
    }
  }

 private:
  struct Slot {
    uint32_t tag = 0;
    int32_t entry = -1;
  };

  static uint32_t Tag(std::string_view key) {
    const uint64_t h = Hash()(key);
    return static_cast<uint32_t>(h ^ (h >> 32));
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.entry < 0) continue;
      size_t i = s.tag & mask;
      while (slots_[i].entry >= 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::string_view> keys_;
  std::vector<int32_t> values_;
};

struct ExactEqual {
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

// Subjects compare with case folded and runs of blanks as one.
struct SubjectHash {
  size_t operator()(std::string_view s) const {
    uint64_t h = 1469598103934665603ull;
    bool blank = false;
    for (char c : s) {
      if (IsBlank(c)) {
        blank = true;
        continue;
      }
      if (blank) h = (h ^ ' ') * 1099511628211ull;
      blank = false;
      h = (h ^ UpperAnsi(static_cast<unsigned char>(c))) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};
struct SubjectEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    size_t i = 0, j = 0;
    for (;;) {
      const bool blankA = i < a.size() && IsBlank(a[i]);
      const bool blankB = j < b.size() && IsBlank(b[j]);
      if (blankA != blankB) return false;
      while (i < a.size() && IsBlank(a[i])) ++i;
      while (j < b.size() && IsBlank(b[j])) ++j;
      if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
      if (UpperAnsi(static_cast<unsigned char>(a[i])) != UpperAnsi(static_cast<unsigned char>(b[j]))) {
        return false;
      }
      ++i;
      ++j;
    }
  }
};

using IdTable = TextTable<std::hash<std::string_view>, ExactEqual>;

// BASE as UTF-8 with its case folded by Unicode's simple folding and runs of blanks as one
// space: what SubjectEqual compares, for subjects in either encoding.
std::string FoldedSubjectKey(std::string_view base, bool utf8) {
  std::string text;
  if (!utf8) {
    AppendAnsiAsUtf8(base, text);
    base = text;
  }
  std::string folded;
  AppendFoldedUtf8(base, folded);
  std::string key;
  key.reserve(folded.size());
  for (char c : folded) {
    if (!IsBlank(c)) key += c;
    else if (key.empty() || key.back() != ' ') key += ' ';
  }
  return key;
}
using SubjectTable = TextTable<SubjectHash, SubjectEqual>;

// Calls F for each blank-separated id of LIST.
template <typename F>
void ForEachId(std::string_view list, F f) {
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && IsBlank(list[i])) ++i;
    const size_t start = i;
    while (i < list.size() && !IsBlank(list[i])) ++i;
    if (i > start) f(list.substr(start, i - start));
  }
}

bool StartsWithWordIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (UpperAnsi(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(word[i])) {
      return false;
    }
  }
  return true;
}

// The length of a reply or forward prefix at the start of TEXT ("Re:", "RE[2]:", "Fwd:",
// "AW:", "SV:"), 0 when there is none.
size_t ReplyPrefix(std::string_view text) {
  static constexpr std::string_view kWords[] = {"RE", "FWD", "FW", "AW", "SV", "VS", "WG", "ANTW"};
  for (std::string_view word : kWords) {
    if (!StartsWithWordIgnoringCase(text, word)) continue;
    size_t i = word.size();
    if (i < text.size() && (text[i] == '[' || text[i] == '(')) {  // "Re[2]:", "Re(2):"
      const char close = text[i] == '[' ? ']' : ')';
      size_t j = i + 1;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      if (j > i + 1 && j < text.size() && text[j] == close) i = j + 1;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;  // "Re :"
    if (i < text.size() && text[i] == ':') return i + 1;
  }
  return 0;
}

}  // namespace

std::string_view BaseSubject(std::string_view s, bool* reply) {
  if (reply) *reply = false;
  for (;;) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    if (!s.empty() && s.front() == '[') {
      const size_t close = s.find(']');
      if (close == std::string_view::npos || close == 1) break;
      const std::string_view rest = s.substr(close + 1);
      // "[PATCH]" alone is the subject; a tag comes before one.
      if (rest.find_first_not_of(" \t") == std::string_view::npos) break;
      s = rest;
      continue;
    }
    const size_t prefix = ReplyPrefix(s);
    if (prefix == 0) break;
    s.remove_prefix(prefix);
    if (reply) *reply = true;
  }
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

int64_t ArchiveDateMinutes(std::string_view date) {
  // "January 05, 2003 12:34 PM"
  const size_t blank = date.find(' ');
  if (blank == std::string_view::npos) return 0;
  const int month = MonthNumber(date.substr(0, blank));
  int64_t numbers[4] = {0, 0, 0, 0};  // day, year, hour, minute
  int n = 0;
  bool inNumber = false;
  size_t i = blank + 1;
  for (; i < date.size() && n < 4; ++i) {
    const char c = date[i];
    if (c >= '0' && c <= '9') {
      if (numbers[n] < 100000) numbers[n] = numbers[n] * 10 + (c - '0');
      inNumber = true;
    } else if (inNumber) {
      ++n;
      inNumber = false;
    }
  }
  if (inNumber) ++n;
  if (n < 4 || month == 0) return 0;
  int64_t hour = numbers[2] % 12;
  if (date.find("PM", i) != std::string_view::npos) hour += 12;
  return (((numbers[1] * 12 + month) * 32 + numbers[0]) * 24 + hour) * 60 + numbers[3];
}

Threads BuildThreads(const std::vector<ThreadMessage>& messages) {
  const auto n = static_cast<int32_t>(messages.size());
  // Containers 0..n-1 are the messages, those after them the placeholders.
  std::vector<int32_t> parent(messages.size(), -1);
  std::vector<std::string_view> placeholderIds;
  IdTable ids(messages.size());

  bool added;
  for (int32_t i = 0; i < n; ++i) {
    if (!messages[i].id.empty()) ids.FindOrAdd(messages[i].id, i, &added);  // first one wins
  }
  auto containerOf = [&](std::string_view id) {
    const int32_t c = ids.FindOrAdd(id, n + static_cast<int32_t>(placeholderIds.size()), &added);
    if (added) {
      placeholderIds.push_back(id);
      parent.push_back(-1);
    }
    return c;
  };
  for (int32_t i = 0; i < n; ++i) {
    const ThreadMessage& m = messages[i];
    std::string_view list = m.references.find_first_not_of(" \t") != std::string_view::npos
                                ? m.references
                                : m.inReplyTo;
    int32_t previous = -1;
    ForEachId(list, [&](std::string_view id) {
      const int32_t c = containerOf(id);
      if (c == i) return;  // a message naming itself
      // The chain links ids that are not linked yet; later messages may know better.
      if (previous >= 0 && previous != c && parent[static_cast<size_t>(c)] < 0) {
        parent[static_cast<size_t>(c)] = previous;
      }
      previous = c;
    });
    if (previous >= 0) parent[static_cast<size_t>(i)] = previous;
  }

  // Loops: every container has one parent, so a walk up either ends or meets itself; the
  // link that closed the loop is dropped.
  const size_t total = parent.size();
  {
    std::vector<uint8_t> state(total, 0);  // 0 not seen, 1 on the walk, 2 done
    std::vector<int32_t> walk;
    for (size_t start = 0; start < total; ++start) {
      if (state[start]) continue;
      walk.clear();
      int32_t v = static_cast<int32_t>(start);
      while (v >= 0 && state[static_cast<size_t>(v)] == 0) {
        state[static_cast<size_t>(v)] = 1;
        walk.push_back(v);
        v = parent[static_cast<size_t>(v)];
      }
      if (v >= 0 && state[static_cast<size_t>(v)] == 1) {
        // The loop is the walk from V on; its earliest message becomes the top.
        int32_t cut = walk.back();
        for (size_t k = walk.size(); k-- > 0;) {
          const int32_t w = walk[k];
          if (w < n && (cut >= n || messages[static_cast<size_t>(w)].date <
                                        messages[static_cast<size_t>(cut)].date)) {
            cut = w;
          }
          if (w == v) break;
        }
        parent[static_cast<size_t>(cut)] = -1;
      }
      for (int32_t w : walk) state[static_cast<size_t>(w)] = 2;
    }
  }

  // The messages in date order, each after the placeholders it is the first message under:
  // a placeholder stands where its first message does.
  std::vector<std::pair<int64_t, int32_t>> byDate(messages.size());
  for (int32_t i = 0; i < n; ++i) byDate[static_cast<size_t>(i)] = {messages[i].date, i};
  std::sort(byDate.begin(), byDate.end());
  std::vector<int32_t> first(total - messages.size(), -1);  // of each placeholder
  std::vector<int32_t> order;
  order.reserve(total);
  std::vector<int32_t> climbed;
  for (const auto& [date, m] : byDate) {
    climbed.clear();
    for (int32_t v = parent[static_cast<size_t>(m)]; v >= n && first[static_cast<size_t>(v - n)] < 0;
         v = parent[static_cast<size_t>(v)]) {
      first[static_cast<size_t>(v - n)] = m;
      climbed.push_back(v);
    }
    order.insert(order.end(), climbed.rbegin(), climbed.rend());
    order.push_back(m);
  }

  // Top containers with equal subjects are joined.
  {
    auto join = [&](auto& heads, auto keyOf) {
      for (int32_t c : order) {
        if (parent[static_cast<size_t>(c)] >= 0) continue;
        const bool placeholder = c >= n;
        const ThreadMessage& m = messages[static_cast<size_t>(placeholder ? first[static_cast<size_t>(c - n)] : c)];
        bool reply;
        const std::string_view base = BaseSubject(m.subject, &reply);
        if (base.empty()) continue;
        const bool starts = !placeholder && !reply && m.hasRefs;
        const std::string_view key = keyOf(base, m.utf8);
        const int32_t head = heads.FindOrAdd(key, c, &added);
        if (added) continue;
        if (starts) heads.Replace(key, c);
        else parent[static_cast<size_t>(c)] = head;
      }
    };
    const bool anyUtf8 =
        std::any_of(messages.begin(), messages.end(), [](const ThreadMessage& m) { return m.utf8; });
    if (!anyUtf8) {
      SubjectTable heads(1024);
      join(heads, [](std::string_view base, bool) { return base; });
    } else {
      // Windows-1252's letter case would take UTF-8's bytes apart: every subject is compared
      // as a folded UTF-8 key instead, kept where the table's views of them stay valid.
      IdTable heads(1024);
      std::deque<std::string> keys;
      join(heads, [&keys](std::string_view base, bool utf8) {
        keys.push_back(FoldedSubjectKey(base, utf8));
        return std::string_view(keys.back());
      });
    }
  }

  // Children in date order: filled in the order of the containers.
  std::vector<int32_t> childStart(total + 1, 0);
  for (int32_t c : order) {
    const int32_t p = parent[static_cast<size_t>(c)];
    if (p >= 0) ++childStart[static_cast<size_t>(p) + 1];
  }
  for (size_t i = 0; i < total; ++i) childStart[i + 1] += childStart[i];
  std::vector<int32_t> children(static_cast<size_t>(childStart[total]));
  {
    std::vector<int32_t> fill(childStart.begin(), childStart.end() - 1);
    for (int32_t c : order) {
      const int32_t p = parent[static_cast<size_t>(c)];
      if (p >= 0) children[static_cast<size_t>(fill[static_cast<size_t>(p)]++)] = c;
    }
  }

  Threads t;
  t.rows.reserve(messages.size());
  t.depth.reserve(messages.size());
  std::vector<std::pair<int32_t, int32_t>> stack;  // container, depth
  for (int32_t root : order) {
    if (parent[static_cast<size_t>(root)] >= 0) continue;
    const auto start = static_cast<int32_t>(t.rows.size());
    int64_t newest = INT64_MIN;
    stack.assign(1, {root, 0});
    while (!stack.empty()) {
      const auto [c, depth] = stack.back();
      stack.pop_back();
      int32_t below = depth;
      if (c < n) {
        t.rows.push_back(c);
        t.depth.push_back(static_cast<uint16_t>(std::min(depth, 65535)));
        newest = std::max(newest, messages[static_cast<size_t>(c)].date);
        ++below;
      }
      for (int32_t k = childStart[static_cast<size_t>(c) + 1] - 1; k >= childStart[static_cast<size_t>(c)]; --k) {
        stack.push_back({children[static_cast<size_t>(k)], below});
      }
    }
    if (static_cast<int32_t>(t.rows.size()) == start) continue;
    t.starts.push_back(start);
    t.newest.push_back(newest);
  }
  t.starts.push_back(static_cast<int32_t>(t.rows.size()));
  return t;
}

}  // namespace sorvane
