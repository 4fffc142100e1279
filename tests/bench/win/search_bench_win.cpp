// sorvane_search_bench: times whole-message searches in the real program. It starts the main
// window on an archive folder and, for each query, sends the Find command, which runs
// RunSearch with its progress dialog; the time runs from the command until the Topic(s) button
// shows the final count (and, beside it, until the command returns, the window enabled again).
// Prints one tab-separated line per query: the query, its mode, the best and the median time
// to the count in milliseconds, the count, the median time until the command returned, the
// engine's own median time over the same forums without any window, and with --sort the
// median time of a click on the Date header after the search (listing and sorting the rows
// found: a hook for that part of the program), and last the time to the count of the query's
// first run (the first search after start, for the first query), the processor time of the
// program (all its threads, until the command returned) in that run and the least in any run.
//
//   sorvane_search_bench FOLDER [--repeat N] [--sort] [--engine-only] [--index] [--start]
//                        [--background-index] [--list F] [--interleave] [--memory]
//                        [--mode M] QUERY ...
//
// --mode sets the match mode (0 all words, 1 any word, 2 exact phrase) of the queries after
// it; %XX in a query stands for the byte XX (Windows-1252 letters). --engine-only times the
// engine alone. Searches scan the data files unless --index is given: then every forum's
// trigram index is built first (its time and size printed on a line "index") and the searches
// answer from it. --interleave runs the queries in turn (each search follows one for another
// query) instead of each query's runs one after the other. --list F times listing forum F (a
// click in the forum list) and sorting it by date and by topic (clicks on the Date and Topic(s)
// headers), printed on a line "list": rows, listing ms, sorting by date ms, then the same steps
// without windows (reading the index, making the rows, sorting them), then sorting by topic ms
// (best of the runs). --background-index has the program's background indexer build every
// forum's index (none may be there) while the window shows a message every 200 ms, then
// searches through the indexes; it prints a line "build": ms until every index was in place,
// index bytes, data bytes, the longest and the median time to show a message meanwhile, the
// messages shown, and the longest and the median time of 20 shown before the build began. --memory prints the program's peak working set at the end, on a line
// "memory": megabytes.
#include <windows.h>

#include <memory>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <psapi.h>

#include "ui/control_ids.h"
#include "app/main_window.h"
#include "app/message_view.h"
#include "app/search_session.h"
#include "app/topic_listing.h"
#include "controls/vlist/vlist.h"
#include "archive/forum_catalogue.h"
#include "archive/index_file.h"
#include "archive/topic_model.h"
#include "base/file.h"
#include "search/search_run.h"
#include "search/trigram_index.h"
#include "bench_clock_win.h"

namespace {

void DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

struct Query {
  std::string text;
  int mode;
};

// A host that only counts: the engine's own time under Wine, without windows.
class CountingHost : public sorvane::SearchHost {
 public:
  void ForumStarted(int) override {}
  void RowFound(const sorvane::IndexEntry&) override { ++rows; }
  void ShowProgress(const sorvane::SearchProgress&) override {}
  bool Pump() override { return false; }
  int64_t NowMs() override { return static_cast<int64_t>(::NowMs()); }
  int rows = 0;
};

// Query arguments may hold %XX for bytes the command line cannot carry (Windows-1252 letters).
std::string Unescaped(const char* arg) {
  std::string text;
  for (const char* p = arg; *p; ++p) {
    if (p[0] == '%' && std::isxdigit(static_cast<unsigned char>(p[1])) &&
        std::isxdigit(static_cast<unsigned char>(p[2]))) {
      text += static_cast<char>(std::strtol(std::string(p + 1, 2).c_str(), nullptr, 16));
      p += 2;
    } else {
      text += *p;
    }
  }
  return text;
}

// The last time the Topic(s) button was given a text, heard by a procedure put in front of
// the button's own. (A message hook would do too, but under Wine it makes every message the
// program sends a trip to the server, which is not the program's own cost.)
WNDPROC g_buttonProc = nullptr;
double g_lastCount = 0;

LRESULT CALLBACK CountWatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETTEXT) g_lastCount = NowMs();
  return CallWindowProcA(g_buttonProc, window, msg, wParam, lParam);
}

// Milliseconds of processor time the program has used so far, on all its threads: on a busy
// machine this tells its own cost where the time on the clock also holds other programs'.
double ProcessorMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           10000.0;
  };
  return ms(kernel) + ms(user);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER [--repeat N] [--sort] [--mode M] QUERY ...\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '\\') folder += '\\';
  int repeat = 5, mode = 0;
  bool sort = false, engineOnly = false, useIndex = false, interleave = false;
  bool backgroundIndex = false, memory = false, atStart = false;
  int listForum = 0;
  std::vector<Query> queries;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
      mode = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--sort") == 0) {
      sort = true;
    } else if (std::strcmp(argv[i], "--engine-only") == 0) {
      engineOnly = true;
    } else if (std::strcmp(argv[i], "--index") == 0) {
      useIndex = true;
    } else if (std::strcmp(argv[i], "--background-index") == 0) {
      backgroundIndex = useIndex = true;
    } else if (std::strcmp(argv[i], "--start") == 0) {
      atStart = useIndex = true;
    } else if (std::strcmp(argv[i], "--memory") == 0) {
      memory = true;
    } else if (std::strcmp(argv[i], "--interleave") == 0) {
      interleave = true;
    } else if (std::strcmp(argv[i], "--list") == 0 && i + 1 < argc) {
      listForum = std::atoi(argv[++i]);
    } else {
      queries.push_back(Query{Unescaped(argv[i]), mode});
    }
  }

  std::unique_ptr<sorvane::MainWindow> app =
      sorvane::CreateMainWindow(GetModuleHandleA(nullptr), folder);
  if (!app) {
    std::fprintf(stderr, "the main window did not start on %s\n", folder.c_str());
    return 1;
  }
  HWND main = app->Window;
  app->UseSearchIndex = useIndex;
  if (useIndex && !backgroundIndex && !atStart) {
    const double start = NowMs();
    int64_t indexBytes = 0, dataBytes = 0;
    for (int n = 1; n <= 14; ++n) {
      sorvane::BuildTrigramIndex(folder, n);
      indexBytes += std::max<int64_t>(0, sorvane::FileSize(folder + sorvane::TrigramIndexFileName(n)));
      dataBytes += std::max<int64_t>(0, sorvane::FileSize(folder + sorvane::ForumDataFileName(n)));
    }
    std::printf("index\t%.1f\t%lld\t%lld\n", NowMs() - start, static_cast<long long>(indexBytes),
                static_cast<long long>(dataBytes));
    std::fflush(stdout);
  }
  sorvane::ShowMainWindow(*app);
  DrainMessages();
  if (atStart) {
    // The first search comes once the program has made ready what it does after its start (a
    // user needs some seconds to type a query): the time that took is printed on a line
    // "start": ms.
    const double start = NowMs();
    sorvane::PrepareSearchIndexes(*app);
    app->Indexer.Wait();
    std::printf("start\t%.1f\n", NowMs() - start);
    std::fflush(stdout);
  }
  HWND panel = GetDlgItem(main, sorvane::IDC_LIST_PANEL);
  HWND topics = GetDlgItem(panel, sorvane::IDC_SORT_TOPIC);
  HWND date = GetDlgItem(panel, sorvane::IDC_SORT_DATE);
  g_buttonProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(topics, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountWatch)));

  if (listForum >= 1 && listForum <= 15) {
    HWND forums = GetDlgItem(main, sorvane::IDC_FORUM_LIST);
    RECT item = {};
    SendMessageA(forums, LB_GETITEMRECT, listForum - 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM point = MAKELPARAM(40, (item.top + item.bottom) / 2);
    std::vector<double> listTimes, sortTimes, topicSortTimes;
    for (int r = 0; r < repeat; ++r) {
      DrainMessages();
      const double start = NowMs();
      SendMessageA(forums, WM_LBUTTONDOWN, MK_LBUTTON, point);
      SendMessageA(forums, WM_LBUTTONUP, 0, point);
      listTimes.push_back(NowMs() - start);
      DrainMessages();
      const double sortStart = NowMs();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_DATE, 0),
                   reinterpret_cast<LPARAM>(date));
      sortTimes.push_back(NowMs() - sortStart);
      DrainMessages();
      const double topicStart = NowMs();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_TOPIC, 0),
                   reinterpret_cast<LPARAM>(topics));
      topicSortTimes.push_back(NowMs() - topicStart);
    }
    // Where the time goes: the same steps without any window.
    double readMs = 1e9, rowsMs = 1e9, modelSortMs = 1e9;
    for (int r = 0; r < repeat; ++r) {
      std::string bytes;
      double t = NowMs();
      sorvane::ReadIndexFile(app->IndexPath(listForum), &bytes);
      readMs = std::min(readMs, NowMs() - t);
      sorvane::TopicModel model;
      t = NowMs();
      model.SetForumIndex(listForum, bytes);
      rowsMs = std::min(rowsMs, NowMs() - t);
      t = NowMs();
      model.Sort(sorvane::SortColumn::Date, true, 0);
      modelSortMs = std::min(modelSortMs, NowMs() - t);
    }
    // The thread view: switching to it once the list is shown and its threads were built
    // on the worker meanwhile (how long that took after the listing is told too), switching
    // at once after listing (waiting for the worker, or building them itself), and again
    // after another sort (the threads kept).
    HWND thread = GetDlgItem(panel, sorvane::IDC_SORT_THREAD);
    std::vector<double> threadFirst, threadAgain, threadAtOnce, threadReady;
    for (int r = 0; r < repeat; ++r) {
      SendMessageA(forums, WM_LBUTTONDOWN, MK_LBUTTON, point);
      SendMessageA(forums, WM_LBUTTONUP, 0, point);
      double t = NowMs();
      DrainMessages();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_THREAD, 0),
                   reinterpret_cast<LPARAM>(thread));
      threadAtOnce.push_back(NowMs() - t);
      DrainMessages();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_DATE, 0),
                   reinterpret_cast<LPARAM>(date));
      DrainMessages();

      SendMessageA(forums, WM_LBUTTONDOWN, MK_LBUTTON, point);
      SendMessageA(forums, WM_LBUTTONUP, 0, point);
      const double listed = NowMs();
      do {
        DrainMessages();
        Sleep(1);
      } while (!app->PreparedThreads.Ready(app->Topics.Generation()) && NowMs() - listed < 10000);
      threadReady.push_back(NowMs() - listed);
      t = NowMs();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_THREAD, 0),
                   reinterpret_cast<LPARAM>(thread));
      threadFirst.push_back(NowMs() - t);
      DrainMessages();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_DATE, 0),
                   reinterpret_cast<LPARAM>(date));
      DrainMessages();
      t = NowMs();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_THREAD, 0),
                   reinterpret_cast<LPARAM>(thread));
      threadAgain.push_back(NowMs() - t);
      DrainMessages();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_DATE, 0),
                   reinterpret_cast<LPARAM>(date));
    }
    std::printf("thread\t%.1f\t%.1f\t%.1f\t%.1f\n",
                *std::min_element(threadFirst.begin(), threadFirst.end()),
                *std::min_element(threadAgain.begin(), threadAgain.end()),
                *std::min_element(threadAtOnce.begin(), threadAtOnce.end()),
                *std::min_element(threadReady.begin(), threadReady.end()));
    std::printf("list\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\n", app->Topics.Count(),
                *std::min_element(listTimes.begin(), listTimes.end()),
                *std::min_element(sortTimes.begin(), sortTimes.end()), readMs, rowsMs,
                modelSortMs, *std::min_element(topicSortTimes.begin(), topicSortTimes.end()));
    std::fflush(stdout);
  }

  if (backgroundIndex) {
    // A forum listed, so that there are messages to show while the indexes are built.
    std::vector<int> present;
    int64_t dataBytes = 0;
    for (int n = 1; n <= 14; ++n) {
      const int64_t size = sorvane::FileSize(folder + sorvane::ForumDataFileName(n));
      if (size < 0) continue;
      present.push_back(n);
      dataBytes += size;
    }
    if (!present.empty() && app->Topics.Empty()) sorvane::OpenForum(*app, present.front());
    // A message shown at random every 200 ms, as a quick reader opens them; timed from the
    // selection to the message on the screen.
    uint32_t random = 12345;
    auto showOne = [&](std::vector<double>& answers) {
      if (app->Topics.Count() > 0) {
        random = random * 1103515245u + 12345u;
        const WPARAM row = (random >> 8) % static_cast<uint32_t>(app->Topics.Count());
        SendMessageA(app->TopicList, sorvane::VLM_SETCURSEL, row, 0);
        const double t = NowMs();
        sorvane::ShowSelectedTopic(*app);
        DrainMessages();
        answers.push_back(NowMs() - t);
      }
      Sleep(200);
      DrainMessages();
    };
    std::vector<double> alone, answers;
    for (int i = 0; i < 20; ++i) showOne(alone);  // the same without a build, to compare
    const double start = NowMs();
    app->Indexer.Build(folder, present);
    auto allBuilt = [&] {
      for (int n : present)
        if (!sorvane::FileExists(folder + sorvane::TrigramIndexFileName(n))) return false;
      return true;
    };
    while (!allBuilt()) showOne(answers);
    app->Indexer.Wait();
    const double built = NowMs() - start;
    int64_t indexBytes = 0;
    for (int n : present)
      indexBytes += std::max<int64_t>(0, sorvane::FileSize(folder + sorvane::TrigramIndexFileName(n)));
    for (const std::string& failure : app->Indexer.TakeFailures())
      std::fprintf(stderr, "%s\n", failure.c_str());
    auto most = [](const std::vector<double>& v) {
      return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    std::printf("build\t%.1f\t%lld\t%lld\t%.1f\t%.1f\t%d\t%.1f\t%.1f\n", built,
                static_cast<long long>(indexBytes), static_cast<long long>(dataBytes),
                most(answers), answers.empty() ? 0.0 : Median(answers),
                static_cast<int>(answers.size()), most(alone),
                alone.empty() ? 0.0 : Median(alone));
    std::fflush(stdout);
  }

  // Each query's runs one after the other (the list already shows that query's rows when it
  // starts), or with --interleave in turn with the other queries (each search replaces the
  // rows of another, as a user's next search does).
  struct Timings {
    std::vector<double> times, returned, sortTimes, processor;
    std::string count;
  };
  std::vector<Timings> timings(queries.size());
  auto runOnce = [&](size_t i) {
    const Query& q = queries[i];
    Timings& t = timings[i];
    SetWindowTextA(GetDlgItem(main, sorvane::IDC_QUERY), q.text.c_str());
    SendDlgItemMessageA(main, sorvane::IDC_MATCH_MODE, CB_SETCURSEL, q.mode, 0);
    SendDlgItemMessageA(main, sorvane::IDC_SEARCH_FIELD, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(main, sorvane::IDC_SCOPE, CB_SETCURSEL, 0, 0);
    DrainMessages();
    const double processorStart = ProcessorMs();
    const double start = NowMs();
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(sorvane::IDC_FIND, 0), 0);
    t.returned.push_back(NowMs() - start);
    t.processor.push_back(ProcessorMs() - processorStart);
    t.times.push_back(g_lastCount - start);
    t.count = TextOf(topics);
    if (sort) {
      DrainMessages();
      const double sortStart = NowMs();
      SendMessageA(panel, WM_COMMAND, MAKEWPARAM(sorvane::IDC_SORT_DATE, 0),
                   reinterpret_cast<LPARAM>(date));
      t.sortTimes.push_back(NowMs() - sortStart);
    }
  };
  if (!engineOnly && interleave) {
    for (int r = 0; r < repeat; ++r)
      for (size_t i = 0; i < queries.size(); ++i) runOnce(i);
  }

  for (size_t i = 0; i < queries.size(); ++i) {
    const Query& q = queries[i];
    if (!engineOnly && !interleave)
      for (int r = 0; r < repeat; ++r) runOnce(i);
    const Timings& t = timings[i];
    // The engine alone over the same forums, for comparison.
    sorvane::SearchRequest request;
    request.folder = folder;
    request.forums = sorvane::ForumsInScope(folder, 0, [](int n) { return n < 15; });
    request.query = q.text;
    request.matchMode = q.mode;
    request.useIndex = useIndex;
    // Kept from run to run, as the program keeps it from search to search.
    sorvane::ForumFileCache cache;
    request.cache = &cache;
    std::vector<double> engineTimes;
    for (int r = 0; r < repeat; ++r) {
      CountingHost host;
      const double start = NowMs();
      sorvane::RunSearchOver(request, host);
      engineTimes.push_back(NowMs() - start);
    }
    // The count is the number the button starts with.
    std::printf("%s\t%d\t%.1f\t%.1f\t%d\t%.1f\t%.1f", q.text.c_str(), q.mode,
                t.times.empty() ? 0.0 : *std::min_element(t.times.begin(), t.times.end()),
                t.times.empty() ? 0.0 : Median(t.times), std::atoi(t.count.c_str()),
                t.returned.empty() ? 0.0 : Median(t.returned), Median(engineTimes));
    if (sort) std::printf("\t%.1f", t.sortTimes.empty() ? 0.0 : Median(t.sortTimes));
    std::printf("\t%.1f\t%.1f\t%.1f\n", t.times.empty() ? 0.0 : t.times.front(),
                t.processor.empty() ? 0.0 : t.processor.front(),
                t.processor.empty() ? 0.0 : *std::min_element(t.processor.begin(), t.processor.end()));
    std::fflush(stdout);
  }
  SetWindowLongPtrA(topics, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_buttonProc));
  if (memory) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
      std::printf("memory\t%.0f\n", static_cast<double>(counters.PeakWorkingSetSize) / 1048576.0);
  }
  app.reset();
  return 0;
}
