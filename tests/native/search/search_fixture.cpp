// Scratch archives, the recording host and the message-by-message search.
#include "search_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "archive/forum_catalogue.h"
#include "archive/index_line.h"
#include "archive/index_file.h"
#include "base/ansi_case.h"
#include "base/decimal_text.h"
#include "base/file.h"
#include "search/progress_count.h"
#include "search/query_match.h"
#include "search/trigram_index.h"

namespace sorvane::testing {

TempFolder::TempFolder() {
  // mkdtemp fills in the six X's in place; if it fails, path_ stays empty and the destructor
  // deletes nothing.
  char pattern[] = "/tmp/sorvane-search-XXXXXX";
  if (mkdtemp(pattern)) path_ = pattern;
}

TempFolder::~TempFolder() {
  // The folder is removed through the shell with its path in single quotes, together with any
  // files and subfolders the tests made in it.
  if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
}

std::string TempFolder::File(const std::string& name) const { return JoinPath(path_, name); }

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  // Write replaces the file whole, so WriteForum can rewrite a forum's index and data between
  // searches.
  sorvane::File f = sorvane::File::CreateForWriting(File(name));
  f.WriteAll(bytes);
}

void TempFolder::Remove(const std::string& name) const { RemoveFile(File(name)); }

// Each event is stamped with the clock as it stands; only NowMs moves it, so events between two
// clock readings share one time.
void RecordingHost::ForumStarted(int forum) {
  HostEvent e;
  e.kind = HostEvent::kForum;
  e.at = now;
  e.forum = forum;
  events.push_back(e);
}

void RecordingHost::RowFound(const IndexEntry& row) {
  HostEvent e;
  e.kind = HostEvent::kRow;
  e.at = now;
  e.forum = row.forum;
  e.row = RowText(row);
  events.push_back(e);
}

void RecordingHost::ShowProgress(const SearchProgress& progress) {
  HostEvent e;
  e.kind = HostEvent::kProgress;
  e.at = now;
  e.progress = progress;
  events.push_back(e);
}

bool RecordingHost::Pump() {
  HostEvent e;
  e.kind = HostEvent::kPump;
  e.at = now;
  events.push_back(e);
  // Without a cancelAt function a pump never cancels; otherwise each pump asks it once, so a
  // counter inside it can cancel at the n-th pump.
  return cancelAt && cancelAt();
}

int64_t RecordingHost::NowMs() {
  // Time here is counted in clock readings: with msPerClockRead 1, thirty readings make the 30 ms
  // between updates, and with 0 no time ever passes.
  now += msPerClockRead;
  return now;
}

std::vector<std::string> RecordingHost::Rows() const {
  std::vector<std::string> rows;
  for (const HostEvent& e : events)
    if (e.kind == HostEvent::kRow) rows.push_back(e.row);
  return rows;
}

std::vector<HostEvent> RecordingHost::Events(HostEvent::Kind kind) const {
  std::vector<HostEvent> picked;
  for (const HostEvent& e : events)
    if (e.kind == kind) picked.push_back(e);
  return picked;
}

std::string RowText(const IndexEntry& row) {
  // For example "a|b|March 01, 2001 10:00 AM|1|1|8 in 9"; ReadPlainRow builds the same text, so
  // engine rows and reference rows compare as strings.
  return std::string(row.subject) + '|' + std::string(row.author) + '|' + std::string(row.date) +
         '|' + std::to_string(row.number) + '|' + std::to_string(row.offset) + '|' +
         std::to_string(row.length) + " in " + std::to_string(row.forum);
}

PlainRow ReadPlainRow(const std::string& line, int forum) {
  std::vector<std::string> pieces;
  // Every TAB closes a piece, so a line without TAB is one piece and two TABs in a row give an
  // empty piece.
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    pieces.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // Padding to six makes missing fields empty texts; pieces past the sixth are ignored.
  pieces.resize(std::max<size_t>(pieces.size(), 6));
  PlainRow row;
  row.subject = pieces[0];
  row.author = pieces[1];
  row.date = pieces[2];
  const int64_t number = LenientInt64(pieces[3]);
  row.offset = LenientInt64(pieces[4]);
  row.length = LenientInt64(pieces[5]);
  // The number goes through LenientInt64 and back, so its text is written as RowText would write
  // the parsed value rather than as the index spelled it.
  row.text = row.subject + '|' + row.author + '|' + row.date + '|' + std::to_string(number) + '|' +
             std::to_string(row.offset) + '|' + std::to_string(row.length) + " in " +
             std::to_string(forum);
  return row;
}

std::string PlainMessage(const PlainRow& row, const std::string& data) {
  const auto size = static_cast<int64_t>(data.size());
  // Offsets count from 1; an offset of 0 or below starts at the first byte, so offset 0 with
  // length 5 yields bytes 1 to 4.
  const int64_t first = std::max<int64_t>(row.offset, 1);
  // A length of 0 or below names nothing; if offset + length would pass INT64_MAX the range runs
  // to the end of the data, and otherwise it is cut at the data's size.
  const int64_t last = row.length <= 0 ? 0
                       : row.offset > INT64_MAX - row.length ? size
                                                             : std::min(row.offset + row.length - 1, size);
  // For offset 9 and length 8 over 16 bytes, first is 9 and last 16, giving substr(8, 8); an
  // offset past the end leaves last below first and an empty text.
  return last >= first ? data.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1))
                       : std::string();
}

std::string Row(const std::string& line, int forum) { return ReadPlainRow(line, forum).text; }

SearchRequest RequestOver(const TempFolder& folder, const std::vector<int>& forums,
                          const std::string& query, int32_t mode, int32_t field) {
  SearchRequest r;
  r.folder = folder.path();
  for (int n : forums)
    r.forums.push_back(ScopeForum{n, FileSize(folder.File(ForumDataFileName(n)))});
  r.query = query;
  r.matchMode = mode;
  r.field = field;
  return r;
}

void WriteForum(const TempFolder& folder, int forum, const std::vector<std::string>& lines,
                const std::string& data) {
  std::string index;
  // Every line, the last too, gets its LF, so WriteForum never leaves a line unended.
  for (const std::string& line : lines) index += line + "\n";
  folder.Write(ForumIndexFileName(forum), index);
  folder.Write(ForumDataFileName(forum), data);
}

std::string IndexLine(const std::string& subject, const std::string& author, int64_t offset,
                      int64_t length) {
  IndexEntry e;
  e.subject = subject;
  e.author = author;
  e.date = "March 01, 2001 10:00 AM";
  e.number = 1;
  e.offset = offset;
  e.length = length;
  return FormatIndexLine(e);
}

std::vector<std::string> ReferenceSearch(const SearchRequest& request, int32_t* barSteps,
                                         int64_t* scanned) {
  const std::vector<std::string> words = QueryWordsOf(request.query, request.matchMode);
  // One step and one byte count run over all forums in order, so the bar's position carries from
  // one forum into the next.
  const int64_t step = ProgressStep(TotalDataSize(request.forums));
  int64_t progressBytes = 0;
  // The count starts at 1; barSteps reports ticks - 1, the steps actually moved.
  int32_t ticks = 1;
  std::vector<std::string> found;
  for (const ScopeForum& f : request.forums) {
    const std::string data = JoinPath(request.folder, ForumDataFileName(f.forum));
    const std::string index = JoinPath(request.folder, ForumIndexFileName(f.forum));
    std::string bytes;
    // A subject or author search still needs the data file to exist, but never reads it.
    if (!FileExists(data) || !ReadWholeFile(index, &bytes)) continue;
    // The listing's own reader: a forum needs two lines.
    const std::vector<std::string_view> lines = IndexFileLines(bytes);
    if (lines.size() < 2) continue;
    std::vector<PlainRow> rows;
    for (std::string_view line : lines) rows.push_back(ReadPlainRow(std::string(line), f.forum));
    if (request.field == kFieldEntireMessage) {
      std::string dataBytes;
      if (!ReadWholeFile(data, &dataBytes)) continue;
      rows.emplace_back();  // the empty element after the last row, scanned like a message
      for (size_t i = 0; i < rows.size(); ++i) {
        std::string text = PlainMessage(rows[i], dataBytes);
        UpperCaseAnsi(text);
        // Progress takes the index's length, not the bytes PlainMessage found: a range past the
        // file's end still counts whole, and a negative length counts nothing.
        CountScannedMessage(progressBytes, ticks, step, rows[i].length);
        // The appended empty row is counted for progress but never matched.
        if (i + 1 < rows.size() && TextMatches(text, words, request.matchMode))
          found.push_back(rows[i].text);
      }
    } else if (request.field == kFieldSubjectOnly || request.field == kFieldAuthorOnly) {
      // A field search reads no message bytes and moves no progress.
      for (const PlainRow& row : rows) {
        std::string text = request.field == kFieldSubjectOnly ? row.subject : row.author;
        UpperCaseAnsi(text);
        if (TextMatches(text, words, request.matchMode)) found.push_back(row.text);
      }
    }
  }
  if (barSteps) *barSteps = ticks - 1;
  if (scanned) *scanned = progressBytes;
  return found;
}

namespace {

// Letters of both cases (accented ones too), the bytes that have no other case, blanks, line
// ends and a little punctuation.
const std::string kAlphabet = "aAbBcCeE zZ\xe9\xc9\xe0\xc0\xff\xf7\xd7\n.,1";

std::string RandomText(std::mt19937& random, size_t most) {
  std::string s;
  // The length is uniform from 0 to MOST inclusive.
  const size_t n = random() % (most + 1);
  for (size_t i = 0; i < n; ++i) s += kAlphabet[random() % kAlphabet.size()];
  return s;
}

// The fields of an index line may not hold TAB or LF.
std::string FieldText(std::mt19937& random, size_t most) {
  std::string s = RandomText(random, most);
  // kAlphabet holds no TAB, so replacing LF is enough to keep the line's fields apart.
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

// Texts for offset and length fields at and past the 32- and 64-bit limits, with signs, blanks,
// fractions, exponents, CR and non-numbers, all read by LenientInt64 in both searches.
const char* const kOddNumbers[] = {
    "0",   "-1", "2147483647", "-2147483648", "99999999999", "1e2", " 12",
    "12.5", "7.5", "abc",       "",            "+3",          "-0",  "3\r",
    "\t",   "2147483648",      "4294967297",  "9223372036854775807", "-9223372036854775808"};

}  // namespace

void WriteRandomForum(const TempFolder& folder, int forum, std::mt19937& random) {
  // One forum in thirty has an empty data file.
  const std::string data = random() % 30 == 0 ? std::string() : RandomText(random, 3000);
  const int64_t size = static_cast<int64_t>(data.size());
  std::vector<std::string> lines;
  // Sound lines place their messages end to end from byte 1; the data may be shorter than they
  // claim.
  int64_t next = 1;  // where the next message of a sound index starts
  const int count = static_cast<int>(random() % 40);
  for (int i = 0; i < count; ++i) {
    std::string offset, length;
    const unsigned kind = random() % 100;
    if (kind < 55) {
      const int64_t n = random() % 300;
      offset = std::to_string(next);
      length = std::to_string(n);
      next += n;
    } else if (kind < 68) {
      // Offsets from -10 to size + 20 and lengths from -5 to 400, landing before, inside and past
      // the data.
      offset = std::to_string(static_cast<int64_t>(random() % (size + 31)) - 10);
      length = std::to_string(static_cast<int64_t>(random() % 406) - 5);
    } else if (kind < 76) {
      offset = kOddNumbers[random() % std::size(kOddNumbers)];
      length = kOddNumbers[random() % std::size(kOddNumbers)];
    } else {  // overlapping the message before
      // Starts up to 199 bytes back from next, at least at 1; next is not moved, so later sound
      // lines still follow the last sound one.
      offset = std::to_string(std::max<int64_t>(1, next - static_cast<int64_t>(random() % 200)));
      length = std::to_string(random() % 500);
    }
    std::string line = FieldText(random, 12) + "\t" + FieldText(random, 8) + "\tMay 01, 2004 " +
                       "10:00 AM\t" + std::to_string(i + 1) + "\t" + offset + "\t" + length;
    const unsigned shape = random() % 100;
    if (shape < 10) {
      // Fewer fields: the missing ones read as empty texts and zeros.
      size_t tabs = random() % 5, cut = 0;
      // The loop stops at TAB number tabs + 1, so the line keeps 1 to 5 fields; with tabs 0 only
      // the subject remains.
      for (size_t t = 0; t <= tabs && cut != std::string::npos; ++t)
        cut = line.find('\t', t == 0 ? 0 : cut + 1);
      if (cut != std::string::npos) line.resize(cut);
    } else if (shape < 14) {
      line += "\textra";
    } else if (shape < 17) {
      line.clear();
    }
    if (random() % 20 == 0) line += '\r';
    lines.push_back(line);
  }
  if (random() % 6 == 0) std::shuffle(lines.begin(), lines.end(), random);
  // One forum in twenty keeps at most one line, which both searches skip as too short.
  if (random() % 20 == 0) lines.resize(std::min<size_t>(lines.size(), 1));

  std::string index;
  for (const std::string& line : lines) index += line + "\n";
  // An unended last line with three fields, where the index reader's rule for a missing line end
  // applies.
  if (random() % 8 == 0) index += "tail without a line end\t1\t" + std::to_string(size);
  folder.Write(ForumIndexFileName(forum), index);
  folder.Write(ForumDataFileName(forum), data);
  const unsigned missing = random() % 20;
  // One forum in twenty loses its data file and another one in twenty its index.
  if (missing == 0) folder.Remove(ForumDataFileName(forum));
  if (missing == 1) folder.Remove(ForumIndexFileName(forum));
}

std::string WriteRandomArchive(const TempFolder& folder, std::mt19937& random, bool indexed) {
  for (int n = 1; n <= 3; ++n) WriteRandomForum(folder, n, random);
  for (int n = 1; indexed && n <= 3; ++n) {
    const TrigramBuild built = BuildTrigramIndex(folder.path(), n);
    // Either result is accepted, since a forum whose random files were removed may build nothing.
    EXPECT_TRUE(built == TrigramBuild::kBuilt || built == TrigramBuild::kNoForum) << n;
  }
  std::string sample;
  ReadWholeFile(folder.File(ForumDataFileName(1 + random() % 3)), &sample);
  return sample;
}

std::string RandomQuery(const std::string& sample, std::mt19937& random) {
  static const char* const kWords[] = {"e",      "ab",   "zz",  "caf\xe9", "CAF\xc9", "\xff",
                                       "\xf7",   "\xd7", "c.",  "a\nb",    "1",       "\xe0" "a",
                                       "Z\xc0z", "bee",  "E E", ",",       "aaaaaaa"};
  auto word = [&] { return std::string(kWords[random() % std::size(kWords)]); };
  // With an empty sample every piece falls back to a listed word; otherwise a piece is 1 to 6
  // bytes from a random point, shorter where it meets the end.
  auto piece = [&] {
    if (sample.empty()) return word();
    const size_t at = random() % sample.size();
    return sample.substr(at, 1 + random() % 6);
  };
  switch (random() % 7) {
    case 0: return piece();
    case 1: return word();
    case 2: return word() + (random() % 2 ? " " : "  ") + piece();
    // One to three blanks alone, the query HasQueryText treats as empty.
    case 3: return std::string(1 + random() % 3, ' ');
    case 4: return " " + piece();
    case 5: return word() + " " + word() + " ";
    default: {
      std::string s = piece();
      // A piece with its cases swapped, so it matches only through case folding.
      ToggleCaseAnsi(s);
      return s;
    }
  }
}

}  // namespace sorvane::testing
