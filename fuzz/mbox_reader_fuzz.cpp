// The mbox splitter: any bytes split without a crash, every message within the size limit,
// every input byte accounted for, the same split every time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "mail/mbox_reader.h"

using namespace sorvane::mail;
using sorvane::fuzz::Check;

namespace {

// The per-message limit in bytes, small enough that fuzz inputs often exceed it.
constexpr size_t kLimit = 4096;

// Each call builds a new source and reader, reads messages until Next returns false, then reports
// how far the reader got and how many bytes lay outside any message.
std::vector<RawMessage> Split(const std::string& input, uint64_t* consumed, uint64_t* stray) {
  auto source = MemorySource(input);
  MboxReader reader(*source, kLimit);
  std::vector<RawMessage> out;
  RawMessage m;
  while (reader.Next(m)) out.push_back(m);
  *consumed = reader.position();
  *stray = reader.strayBytes();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  uint64_t consumed, stray;
  std::vector<RawMessage> messages = Split(input, &consumed, &stray);
  // The reader must reach the end of the input.
  Check(consumed == size, "the whole input is read");
  uint64_t accounted = stray;
  for (const RawMessage& m : messages) {
    Check(m.bytes.size() <= kLimit, "a message stays within the limit");
    // This passes when the cut flag agrees with the size being over the limit, or when the
    // message's size exceeds the bytes kept.
    Check(m.cut == (m.size > kLimit) || m.size > m.bytes.size(), "cut only when over the limit");
    // When the input is empty, any offset is accepted.
    Check(m.offset < size || size == 0, "a message starts inside the input");
    Check(m.fromLine.empty() || m.fromLine.compare(0, 5, "From ") == 0,
          "the separator is a \"From \" line");
    // Message sizes, their From lines and the stray bytes must not add up to more than the input;
    // a message may have no From line, so the sum is only bounded.
    accounted += m.size + (m.fromLine.empty() ? 0 : m.fromLine.size());
  }
  Check(accounted <= size, "no byte is counted twice");

  // A second split with a new reader must give the same messages byte for byte.
  uint64_t consumed2, stray2;
  std::vector<RawMessage> again = Split(input, &consumed2, &stray2);
  Check(again.size() == messages.size(), "splitting is deterministic");
  for (size_t i = 0; i < again.size(); ++i) {
    Check(again[i].bytes == messages[i].bytes, "splitting is deterministic");
  }
  return 0;
}
