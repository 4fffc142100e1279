// Conversations: messages linked into threads by their references, as mail readers do it
// (the reference-threading method of Netscape's mail reader, later written up by its author):
//   - each message hangs under the last id of its References, else under its In-Reply-To; the
//     References chain links its ids in turn, where they are not linked yet;
//   - an id no message carries becomes a placeholder, which is never shown: its replies stand
//     where it would stand, and one without replies is gone;
//   - links that would close a loop are dropped;
//   - top messages whose subjects are equal once "Re:", "Fwd:", "AW:", "SV:" and list tags
//     such as "[Cake]" are taken off are joined: one whose subject had such a prefix, which has
//     no reference data or which only answers a missing message goes under the newest top
//     message before it that started the subject; two messages that each start a subject with
//     references of their own stay two threads. Without any reference data a forum is thus
//     threaded by subject alone, the first message of a subject holding the others in date
//     order.
// Replies follow their parent in date order; threads are listed by their newest message.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sorvane {

struct ThreadMessage {
  std::string_view id;          // "" when it has none
  std::string_view inReplyTo;   // one id or ""
  std::string_view references;  // ids separated by blanks, oldest first
  std::string_view subject;
  int64_t date = 0;             // any key that orders by time
  bool hasRefs = false;         // reference data was recorded for the message
  bool utf8 = false;            // the subject is UTF-8 (else Windows-1252)
};

struct Threads {
  // The messages (their indexes in the input) thread after thread, each thread depth first
  // with replies in date order; the threads in the order of their first messages' dates.
  std::vector<int32_t> rows;
  std::vector<uint16_t> depth;  // of rows[i], 0 for a thread's top; at most 65535
  // Thread t holds rows[starts[t]] .. rows[starts[t + 1] - 1].
  std::vector<int32_t> starts;
  std::vector<int64_t> newest;  // the latest date of thread t

  int32_t ThreadCount() const { return static_cast<int32_t>(newest.size()); }
};

Threads BuildThreads(const std::vector<ThreadMessage>& messages);

// The subject without reply and forward prefixes, list tags and blanks around them, for
// comparing subjects ("Re: [Cake] AW: Fwd: Release" -> "Release"). REPLY tells whether a
// prefix was taken off. Subjects then compare with their case folded: by Windows-1252's letters,
// or by Unicode's simple case folding once any subject is UTF-8 (so that "ПРИВЕТ" meets
// "привет", and a Windows-1252 "Café" meets a UTF-8 "CAFÉ" in a search's mixed results).
std::string_view BaseSubject(std::string_view subject, bool* reply = nullptr);

// A date of the archive ("January 05, 2003 12:34 PM") as minutes since year 0, for ordering;
// a date that cannot be read orders as 0.
int64_t ArchiveDateMinutes(std::string_view date);

}  // namespace sorvane
