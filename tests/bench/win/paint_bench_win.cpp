// sorvane_paint_bench: times the viewer's paint under Wine on a message of about 1 MB, with
// and without highlighted hits, so that the highlight is seen to cost nothing the eye can
// tell. A visible editor control of the viewer's size shows the text; for each place (the top,
// the middle, the end) it is painted REPEAT times into a memory bitmap of its size, first
// plain, then with the hits of three common words (a hit or more on most rows) and with one
// of them selected. Also times EDM_SETHIGHLIGHT itself, which finds the hits once.
// Prints one tab-separated line per case: the case, the best and the median milliseconds.
//
//   sorvane_paint_bench [--repeat N] [--megabytes M]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/edit/edm32edit.h"
#include "bench_clock_win.h"

namespace {

using namespace sorvane;

// Mail-like text of about BYTES: lines of 50 to 75 bytes of varied words.
std::string MessageText(size_t bytes) {
  static const char* const kWords[] = {"the",   "bloat", "queue", "packets", "of",  "delay",
                                       "codel", "a",     "link",  "latency", "cake", "and",
                                       "test",  "with",  "rate",  "buffer"};
  std::string text;
  text.reserve(bytes + 128);
  size_t column = 0;
  unsigned seed = 7;
  while (text.size() < bytes) {
    seed = seed * 1103515245u + 12345u;
    const char* w = kWords[(seed >> 16) % 16];
    text += w;
    column += std::strlen(w) + 1;
    if (column > 50 + (seed >> 8) % 25) {
      text += "\r\n";
      column = 0;
    } else {
      text += ' ';
    }
  }
  return text;
}

struct Timing {
  double best, median;
};

template <typename Fn>
Timing Time(int repeat, Fn&& fn) {
  std::vector<double> ms;
  for (int i = 0; i < repeat; ++i) {
    const double start = NowMs();
    fn();
    ms.push_back(NowMs() - start);
  }
  std::sort(ms.begin(), ms.end());
  return Timing{ms.front(), ms[ms.size() / 2]};
}

void Print(const char* name, Timing t) { std::printf("%s\t%.3f\t%.3f\n", name, t.best, t.median); }

}  // namespace

int main(int argc, char** argv) {
  int repeat = 50;
  double megabytes = 1.0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) repeat = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--megabytes") && i + 1 < argc) megabytes = std::atof(argv[++i]);
  }
  repeat = std::max(repeat, 1);

  // The viewer's size in the program's default window: about 850 x 560 pixels.
  HWND frame = CreateWindowExA(0, "STATIC", "paint bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 900, 650, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND viewer = CreateEdm32edit(frame, 1074, 0, 0, 850, 560,
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE,
                                FALSE);
  if (!viewer) {
    std::fprintf(stderr, "no viewer\n");
    return 1;
  }
  edmSetFont(viewer, "Courier New", 9, 0, FALSE, FALSE);
  SendMessageA(viewer, EDM_SETCOLORING, 0, 0);
  const std::string text = MessageText(static_cast<size_t>(megabytes * 1024 * 1024));
  edmTxtSet(viewer, text);
  const int lines = static_cast<int>(SendMessageA(viewer, EDM_GETLINECOUNT, 0, 0));
  std::printf("text\t%zu bytes\t%d lines\n", text.size(), lines);

  RECT client = {};
  GetClientRect(viewer, &client);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);

  static const char kWords[] = "bloat\0cake\0latency\0";
  const struct Place {
    const char* name;
    int line;
  } places[] = {{"top", 0}, {"middle", lines / 2}, {"end", lines - 1}};
  auto paintAt = [&](int line) {
    SendMessageA(viewer, EDM_SETTOPLINE, line, 0);
    return Time(repeat, [&] { PaintEdm32edit(viewer, memory); });
  };
  for (const Place& p : places) {
    SendMessageA(viewer, EDM_CLEARHIGHLIGHT, 0, 0);
    Print((std::string("plain paint, ") + p.name).c_str(), paintAt(p.line));
    SendMessageA(viewer, EDM_SETHIGHLIGHT, EDMHL_ANYWORD, reinterpret_cast<LPARAM>(kWords));
    Print((std::string("hits paint, ") + p.name).c_str(), paintAt(p.line));
  }
  // With a hit selected: the selection pass and the bars under it.
  LONG length = 0;
  const LRESULT hit = SendMessageA(viewer, EDM_GETHIGHLIGHTHIT, 3, reinterpret_cast<LPARAM>(&length));
  SendMessageA(viewer, EDM_SETSEL, hit, hit + length);
  Print("hits paint, a hit selected", paintAt(0));
  SendMessageA(viewer, EDM_SETSEL, static_cast<WPARAM>(-1), 0);

  LRESULT hits = 0;
  const Timing set = Time(std::max(repeat / 5, 3), [&] {
    hits = SendMessageA(viewer, EDM_SETHIGHLIGHT, EDMHL_ANYWORD, reinterpret_cast<LPARAM>(kWords));
  });
  std::printf("hits\t%ld\n", static_cast<long>(hits));
  Print("EDM_SETHIGHLIGHT, 3 words", set);

  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  DestroyWindow(frame);
  return 0;
}
