// Threading a forum: 300,000 messages must be threaded well within a third of a second, in
// time and memory linear in the messages. The forum is made like real list mail: threads of
// one to a few dozen messages interleaved in time, replies carrying the References a mail
// program writes, a few replies to messages the archive lacks, and subjects with prefixes.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "archive/message_refs.h"
#include "archive/threads.h"

namespace {

// The REF lines of a forum of MESSAGES messages, and its subjects and dates.
struct Forum {
  std::string refs;
  std::vector<std::string> subjects;
  std::vector<int64_t> dates;
};

Forum MakeForum(int messages) {
  std::mt19937 random(22);
  Forum f;
  struct Open {
    std::vector<std::string> ids;     // of its messages
    std::vector<std::string> chains;  // the References of each
    int topic;
  };
  std::vector<Open> open;  // the 200 conversations going on
  int topics = 0;
  for (int i = 0; i < messages; ++i) {
    const std::string id = std::to_string(random()) + "." + std::to_string(i) + "@mail.example.org";
    std::string inReplyTo, references, subject;
    Open* thread;
    if (open.empty() || random() % 5 == 0) {
      if (open.size() == 200) open.erase(open.begin());
      open.push_back({{}, {}, topics++});
      thread = &open.back();
      subject = "Topic number " + std::to_string(thread->topic);
    } else {
      thread = &open[random() % open.size()];
      const size_t parent = random() % thread->ids.size();
      // One reply in fifty answers a message the archive lacks.
      inReplyTo = random() % 50 == 0 ? "gone." + id : thread->ids[parent];
      references = thread->chains[parent].empty() ? inReplyTo : thread->chains[parent] + " " + inReplyTo;
      subject = "Re: Topic number " + std::to_string(thread->topic);
    }
    thread->ids.push_back(id);
    thread->chains.push_back(references);
    f.refs += sorvane::FormatRefsLine(i, id, inReplyTo, references) + '\n';
    f.subjects.push_back(subject);
    f.dates.push_back(i);
  }
  return f;
}

const Forum& ForumOf(int messages) {
  static std::deque<std::pair<int, Forum>> made;
  for (const auto& [count, forum] : made) {
    if (count == messages) return forum;
  }
  made.push_back({messages, MakeForum(messages)});
  return made.back().second;
}

std::vector<sorvane::ThreadMessage> Input(const Forum& f, sorvane::RefsTable& refs,
                                          std::string bytes) {
  refs.Read(std::move(bytes));
  std::vector<sorvane::ThreadMessage> in(f.subjects.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const sorvane::MessageRefs& r = *refs.Find(static_cast<int64_t>(i));
    in[i] = {r.id, r.inReplyTo, r.references, f.subjects[i], f.dates[i], true};
  }
  return in;
}

void BM_BuildThreads(benchmark::State& state) {
  const Forum& f = ForumOf(static_cast<int>(state.range(0)));
  sorvane::RefsTable refs;
  const std::vector<sorvane::ThreadMessage> in = Input(f, refs, f.refs);
  for (auto _ : state) {
    sorvane::Threads t = sorvane::BuildThreads(in);
    benchmark::DoNotOptimize(t.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildThreads)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

// Reading the REF file's lines as well, and making the input, as the program does before
// threading.
void BM_ReadRefsAndBuildThreads(benchmark::State& state) {
  const Forum& f = ForumOf(static_cast<int>(state.range(0)));
  sorvane::RefsTable refs;
  for (auto _ : state) {
    // The file's bytes as the program holds them after reading it.
    state.PauseTiming();
    std::string bytes = f.refs;
    state.ResumeTiming();
    sorvane::Threads t = sorvane::BuildThreads(Input(f, refs, std::move(bytes)));
    benchmark::DoNotOptimize(t.rows.data());
  }
  state.counters["ref_mb"] = static_cast<double>(f.refs.size()) / 1e6;
}
BENCHMARK(BM_ReadRefsAndBuildThreads)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

// A forum without reference data: by subject alone.
void BM_BuildThreadsBySubject(benchmark::State& state) {
  const Forum& f = ForumOf(static_cast<int>(state.range(0)));
  std::vector<sorvane::ThreadMessage> in(f.subjects.size());
  for (size_t i = 0; i < in.size(); ++i) in[i] = {{}, {}, {}, f.subjects[i], f.dates[i], false};
  for (auto _ : state) {
    sorvane::Threads t = sorvane::BuildThreads(in);
    benchmark::DoNotOptimize(t.rows.data());
  }
}
BENCHMARK(BM_BuildThreadsBySubject)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
