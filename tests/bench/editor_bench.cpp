// The editor engine must stay linear: setting a long text, typing with undo recording,
// undoing every typed character, and replace-all over a long text.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/edit/edit_state.h"
#include "controls/edit/find_replace.h"
#include "controls/edit/text_buffer.h"
#include "controls/edit/typing.h"
#include "controls/edit/undo_log.h"

namespace {

using sorvane::EdmState;

// About `bytes` of message-like text: words of varied length, a line break every ~60 bytes.
std::string MessageText(size_t bytes) {
  // Ten words in a shifting order: the index (i*7 + i/3) % 10 gives 0, 7, 4, 2 for i from 0 to 3,
  // that is "the", "search", "of", "word".
  static const char* const kWords[] = {"the", "archive", "word", "message", "of", "reply",
                                       "forum", "search", "a", "text"};
  std::string text;
  text.reserve(bytes + 16);
  size_t column = 0;
  // The loop stops once the text reaches BYTES, so it can pass it by one word and its separator,
  // which the 16 extra bytes reserved cover.
  for (size_t i = 0; text.size() < bytes; ++i) {
    const char* w = kWords[(i * 7 + i / 3) % 10];
    text += w;
    // The column counts the word and the separator after it; a line break replaces the space once
    // the column passes 60.
    column += std::char_traits<char>::length(w) + 1;
    if (column > 60) {
      text += '\n';
      column = 0;
    } else {
      text += ' ';
    }
  }
  return text;
}

// The keystrokes of typing about `count` characters, Enter every 70.
std::string Keystrokes(size_t count) {
  std::string keys;
  // Every 70th keystroke is a carriage return and the others cycle from a to z, so 2000 keystrokes
  // hold 28 returns.
  for (size_t i = 0; i < count; ++i) keys += (i % 70 == 69) ? '\r' : static_cast<char>('a' + i % 26);
  return keys;
}

void Setup(EdmState& st) {
  st.visibleLines = 40;
  st.visibleCols = 100;
}

void TypeIntoEmptyText(EdmState& st, const std::string& keys) {
  // Each round starts again from an empty text, so every round types the same keystrokes from the
  // same state.
  sorvane::edmTxtSet(st, std::string());
  for (unsigned char c : keys) sorvane::edmChar(st, c);
}

void BM_EditorSetText(benchmark::State& state) {
  const std::string text = MessageText(static_cast<size_t>(state.range(0)));
  EdmState st;
  Setup(st);
  for (auto _ : state) {
    sorvane::edmTxtSet(st, text);
    benchmark::DoNotOptimize(st.textLength);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EditorSetText)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_EditorTyping(benchmark::State& state) {
  const std::string keys = Keystrokes(static_cast<size_t>(state.range(0)));
  EdmState st;
  Setup(st);
  for (auto _ : state) {
    TypeIntoEmptyText(st, keys);
    // Reading undoCount keeps the typing loop from being optimized away.
    benchmark::DoNotOptimize(st.undoCount);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_EditorTyping)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_EditorUndoAll(benchmark::State& state) {
  const std::string keys = Keystrokes(static_cast<size_t>(state.range(0)));
  EdmState st;
  Setup(st);
  for (auto _ : state) {
    // Typing is left out of the time: only the undo loop, run until undoPos reaches zero, is
    // measured.
    state.PauseTiming();
    TypeIntoEmptyText(st, keys);
    state.ResumeTiming();
    while (st.undoPos > 0) sorvane::edmUndo(st);
    benchmark::DoNotOptimize(st.textLength);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_EditorUndoAll)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_EditorReplaceAll(benchmark::State& state) {
  const std::string text = MessageText(static_cast<size_t>(state.range(0)));
  EdmState st;
  Setup(st);
  const bool replace = false;
  for (auto _ : state) {
    // The text is set again outside the timing before each replace-all, so that every round starts
    // from the same text.
    state.PauseTiming();
    sorvane::edmTxtSet(st, text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(sorvane::edmTxtReplaceAll(st, "word", "term^P", false, true, replace));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EditorReplaceAll)->Arg(500000)->Arg(5000000)->Unit(benchmark::kMillisecond);

}  // namespace
