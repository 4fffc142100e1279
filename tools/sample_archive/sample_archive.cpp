// Generating the sample archive.
#include "sample_archive.h"

#include <vector>

#include "base/dates.h"
#include "base/decimal_text.h"
#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "archive/message_header.h"
#include "base/ansi_text.h"
#include "base/file.h"

namespace sorvane {

namespace {

// A small generator of our own: the standard distributions differ between libraries, and the
// archive must be byte-identical wherever it is made.
class Random {
 public:
  // The seed is scrambled before use, so neighbouring seeds such as 1999 and 2000 start from
  // states far apart. The whole sequence depends on the seed alone, in well-defined 32-bit
  // unsigned arithmetic.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  // Three xor-shift steps on the 32-bit state; the same state always gives the same next value on
  // every platform.
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // N must be positive. The value is the next number taken modulo N, so Below(10) gives 0 to 9.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  template <size_t N>
  const char* Pick(const char* const (&items)[N]) {
    // N comes from the array's own type, so a list can grow without any count being changed here.
    return items[Below(static_cast<int>(N))];
  }

 private:
  uint32_t state_;
};

// Windows-1252 text: \xE9 é, \xFC ü, \xE7 ç, \xF1 ñ, \xEF ï, \xE8 è, \xC9 É, \xD6 Ö.
const char* const kAuthors[] = {
    "Jos\xE9 Garc\xED" "a",  "J\xFCrgen M\xFCller", "Fran\xE7ois Lef\xE8vre", "Anna Svensson",
    "Peter Brown",        "Ren\xE9 Dubois",      "Ingrid \xD6" "berg",        "Tom Walker",
    "Maria Pe\xF1" "a",      "Chlo\xEB Martin",     "Kees de Vries",          "Sam Okafor",
};
// Entry k is the address of kAuthors[k]; both arrays are read with the same authorIndex when the
// From: header is built.
const char* const kAddresses[] = {
    "jose@example.com",  "juergen@example.de", "francois@example.fr", "anna@example.se",
    "peter@example.com", "rene@example.fr",    "ingrid@example.se",   "tom@example.com",
    "maria@example.es",  "chloe@example.fr",   "kees@example.nl",     "sam@example.com",
};
static_assert(sizeof kAuthors == sizeof kAddresses, "one address per author");

const char* const kTopics[] = {
    "Dialog templates in memory",  "Owner-drawn list boxes",     "Printing a long text",
    "Scroll bars and big files",   "Macro recorder crashes",     "Diorama lighting",
    "Fonts under Windows 98",      "Sorting dates as text",      "Clipboard and CF_TEXT",
    "Caf\xE9 scene for a diorama", "Na\xEFve question on DDT",   "R\xE9sum\xE9 of the meeting",
    "Tool window flicker",         "Undo after replace all",     "Subclassing a combo box",
    "Code page 1252 and OEM",
};
const char* const kWords[] = {
    "the",      "window",  "message",  "dialog", "control", "text",   "line",   "font",
    "print",    "list",    "search",   "forum",  "macro",   "tool",   "button", "scroll",
    "archive",  "index",   "offset",   "length", "handle",  "memory", "caf\xE9", "na\xEFve",
    "M\xFCller", "se\xF1or", "fa\xE7" "ade", "\xC9lan",  "works",   "fails",  "again",  "today",
};

// Words of scripts Windows-1252 cannot hold, for UTF-8 forums.
const char* const kUtf8Words[] = {
    "окно",  "сообщение", "Поиск", "шрифт", "архив", "παράθυρο", "μήνυμα", "Αναζήτηση",
    "γραμματοσειρά", "窗口", "消息", "搜索", "字体", "Łódź", "żółw", "😀",
};

// WORD, written in the forum's encoding (the generator's own words are Windows-1252).
void AppendWord(std::string& out, const char* word, bool utf8) {
  if (utf8) {
    AppendAnsiAsUtf8(word, out);
  } else {
    out += word;
  }
}

struct ForumPlan {
  int firstYear;
  int lastYear;
  const char* label;
};

ForumPlan PlanOf(int forum) {
  // Forums 1 to 10 each cover a single year: forum 1 is 1999 and forum 10 is 2008. Forum 14, and
  // any number the switch does not name, falls to the default plan.
  if (forum >= 1 && forum <= 10) return {1998 + forum, 1998 + forum, "mx4-l"};
  switch (forum) {
    case 11: return {2002, 2007, "MX4-Dioramas"};
    case 12: return {2000, 2008, "MX4-Macros"};
    case 13: return {2001, 2008, "mx4-tool-l"};
    default: return {2000, 2008, "mx4-dev-l"};
  }
}

// Makes 4 to 13 words, then a full stop. In a UTF-8 forum an extra Below(6) draw comes before each
// word, and a kUtf8Words word is appended unconverted because it is already UTF-8. A Windows-1252
// forum skips that draw, so the same seed gives different text in the two encodings.
std::string Sentence(Random& random, bool utf8) {
  std::string s;
  int words = 4 + random.Below(10);
  for (int i = 0; i < words; ++i) {
    if (i > 0) s += ' ';
    if (utf8 && random.Below(6) == 0) {
      s += random.Pick(kUtf8Words);
    } else {
      AppendWord(s, random.Pick(kWords), utf8);
    }
  }
  // Only ASCII a to z is raised to capitals, so a first word such as "\xC9lan" or a UTF-8 word
  // stays as it is. With at least four words, s is never empty here.
  s[0] = static_cast<char>(s[0] >= 'a' && s[0] <= 'z' ? s[0] - 'a' + 'A' : s[0]);
  s += '.';
  return s;
}

std::string Body(Random& random, int lines, bool utf8) {
  std::string body;
  for (int i = 0; i < lines; ++i) {
    body += Sentence(random, utf8);
    body += '\n';
    // About one line in six is followed by a blank line.
    if (random.Below(6) == 0) body += '\n';
  }
  return body;
}

// Short, medium and long messages, about one in five long.
int BodyLines(Random& random) {
  // Kinds 0 to 3 (four in ten) give 1 to 3 lines, kinds 4 to 7 give 5 to 24 lines, and kinds 8 and
  // 9 give 60 to 259 lines.
  int kind = random.Below(10);
  if (kind < 4) return 1 + random.Below(3);
  if (kind < 8) return 5 + random.Below(20);
  return 60 + random.Below(200);
}

// Calls VISIT(entry, text) for each message of FORUM in order, the entry's offset counting
// from the first message.
template <typename Visit>
void ForEachSampleMessage(int forum, const SampleOptions& options, Visit&& visit) {
  // A Favorites forum or an out-of-range number visits nothing, so both builders return empty
  // strings for it.
  if (forum < 1 || forum >= kFavoritesForum) return;
  const ForumPlan plan = PlanOf(forum);
  // Each forum has its own stream derived from the seed and its number, so a forum's text does not
  // depend on how many messages the other forums hold.
  Random random(options.seed + static_cast<uint32_t>(forum) * 7919u);
  const int count = options.messagesPerForum > 0 ? options.messagesPerForum : 0;
  const int years = plan.lastYear - plan.firstYear + 1;
  const long long minutesSpan = static_cast<long long>(years) * 365 * 24 * 60;
  // Offsets start at 1. The second message's offset is 1 plus the first message's length.
  int64_t offset = 1;
  std::string text, subject, author, date;
  const bool utf8 = options.encoding == ForumEncoding::kUtf8;

  for (int i = 0; i < count; ++i) {
    // Dates rise through the forum's years, message by message.
    long long minute = count > 1 ? minutesSpan * i / count + random.Below(600) : random.Below(600);
    int year = plan.firstYear + static_cast<int>(minute / (365LL * 24 * 60));
    int dayOfYear = static_cast<int>(minute / (24 * 60) % 365);
    // Month is 1 to 12 and day is 1 to 28, so every combination is a real calendar date.
    int month = 1 + dayOfYear / 31 % 12;
    int day = 1 + dayOfYear % 28;
    int hour = static_cast<int>(minute / 60 % 24);
    int min = static_cast<int>(minute % 60);
    // The jitter can carry the last messages past the span's end; they are kept in lastYear, with
    // the computed day and time.
    if (year > plan.lastYear) year = plan.lastYear;

    const int authorIndex = random.Below(static_cast<int>(sizeof kAuthors / sizeof kAuthors[0]));
    // One message in three is a reply. It gets a "Re: " subject and one or two follow-up blocks.
    const bool reply = random.Below(3) == 0;
    subject.clear();
    AppendWord(subject, random.Pick(kTopics), utf8);
    if (reply) subject = "Re: " + subject;
    author.clear();
    AppendWord(author, kAuthors[authorIndex], utf8);
    date = FormatArchiveDate(year, month, day, hour, min);

    text.clear();
    text += FormatHeaderLine("Forum:", plan.label) + '\n';
    text += FormatHeaderLine("Number:", PlainNumber(i + 1)) + '\n';
    text += FormatHeaderLine("Subject:", subject) + '\n';
    // The name is in the forum's encoding, and the address is ASCII either way.
    text += FormatHeaderLine("From:", author + ", " + kAddresses[authorIndex]) + '\n';
    text += FormatHeaderLine("Date:", date) + '\n';
    text += '\n';
    text += Body(random, BodyLines(random), utf8);
    if (reply) {
      int replies = 1 + random.Below(2);
      for (int r = 0; r < replies; ++r) {
        // Each follow-up has the marker line, a From: line with a name only (an independent draw,
        // with no address), and 1 to 6 body lines.
        text += "'FOLLOW-UP\n";
        std::string from;
        AppendWord(from, random.Pick(kAuthors), utf8);
        text += FormatHeaderLine("From:", from) + '\n';
        text += Body(random, 1 + random.Below(6), utf8);
      }
    }
    // Planted after the random text, which it leaves as it would be without it.
    if (options.rareWordEvery > 0 && (i + 1) % options.rareWordEvery == 0)
      text += std::string("The ") + kRareSampleWord + " again.\n";

    IndexEntry entry;
    entry.subject = subject;
    entry.author = author;
    entry.date = date;
    entry.number = i + 1;
    entry.offset = offset;
    // The length counts every byte of the text, headers included, so each entry starts where the
    // previous one ends.
    entry.length = static_cast<int64_t>(text.size());
    offset += entry.length;
    visit(entry, text);
  }
}

}  // namespace

const char kRareSampleWord[] = "heatsink";

SampleForum BuildSampleForum(int forum, const SampleOptions& options) {
  SampleForum out;
  // Both files are built in memory; each index line is followed by LF.
  ForEachSampleMessage(forum, options, [&out](const IndexEntry& entry, const std::string& text) {
    out.data += text;
    out.index += FormatIndexLine(entry);
    out.index += '\n';
  });
  return out;
}

std::string BuildSampleIndex(int forum, const SampleOptions& options) {
  std::string index;
  // The message text is still generated and thrown away, because the random draws and the lengths
  // depend on it. The index is therefore the same as BuildSampleForum's.
  ForEachSampleMessage(forum, options, [&index](const IndexEntry& entry, const std::string&) {
    index += FormatIndexLine(entry);
    index += '\n';
  });
  return index;
}

bool WriteSampleForum(const std::string& folder, int forum, const SampleOptions& options,
                      std::string* error) {
  const std::string paths[] = {JoinPath(folder, ForumIndexFileName(forum)),
                               JoinPath(folder, ForumDataFileName(forum))};
  // Both files are created before anything is generated. If either fails to open, ok starts false
  // and flush writes nothing.
  File files[] = {File::CreateForWriting(paths[0]), File::CreateForWriting(paths[1])};
  std::string pending[2];
  bool ok = files[0].IsOpen() && files[1].IsOpen();
  // Writes and empties each buffer holding at least atLeast bytes. The loop stops at the first
  // failed write, and later calls write nothing.
  auto flush = [&](size_t atLeast) {
    for (int k = 0; k < 2 && ok; ++k) {
      if (pending[k].size() < atLeast) continue;
      ok = files[k].WriteAll(pending[k]);
      pending[k].clear();
    }
  };
  ForEachSampleMessage(forum, options, [&](const IndexEntry& entry, const std::string& text) {
    pending[0] += FormatIndexLine(entry);
    pending[0] += '\n';
    pending[1] += text;
    // A buffer is written once it reaches 4 MiB (4 << 20 = 4194304 bytes).
    flush(size_t{4} << 20);
  });
  // With a threshold of zero, whatever remains in either buffer is written.
  flush(0);
  // The failing file is not tracked, so the message names both paths.
  if (!ok && error) *error = "cannot write " + paths[0] + " or " + paths[1];
  // Only UTF-8 forums are marked; a Windows-1252 forum gets no WriteForumEncoding call.
  if (ok && options.encoding == ForumEncoding::kUtf8) {
    std::string why;
    ok = WriteForumEncoding(folder, forum, options.encoding, &why);
    if (!ok && error) *error = why;
  }
  return ok;
}

bool WriteSampleArchive(const std::string& folder, const SampleOptions& options,
                        std::string* error) {
  // Stops at the first forum that fails; the forums already written keep their files.
  for (int forum = 1; forum < kFavoritesForum; ++forum)
    if (!WriteSampleForum(folder, forum, options, error)) return false;
  return true;
}

}  // namespace sorvane
