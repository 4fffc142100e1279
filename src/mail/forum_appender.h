// Appending imported messages to a forum without ever rewriting what it holds.
//
// FORUMn.IDS beside the forum's files keeps one line "number TAB key" per imported message
// (key: the Message-ID, or "hash:..." of the message's bytes when it has none). For every
// message the importer writes, in this order and each flushed before the next:
//   1. its IDS line: a claim, valid only once the index holds that number;
//   2. its text, appended to FORUMn.DAT;
//   3. its index line, appended to FORUMn.IDX: the commit.
// On opening, the index decides: an incomplete last index line (an interrupted step 3) is
// cut off, IDS lines whose number the index does not hold are ignored (and the last line for a
// number wins), text after the last indexed one in the data file is left unreferenced, and the
// next message gets the number after the last index line. A stop at any point thus loses
// nothing that was committed and duplicates nothing on a re-run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>

#include "mail/mail_message.h"

namespace sorvane::mail {

// "FORUM7.IDS"
std::string ForumIdsFileName(int forum);

// The key of a message for duplicate detection.
std::string MessageKey(const DecodedMessage& m, std::string_view rawBytes);

// The message text written to the data file: the header block, a blank line and the body.
std::string MessageText(std::string_view forumName, int64_t number, const DecodedMessage& m,
                        const std::string& date);

class ForumAppender {
 public:
  ForumAppender() = default;
  ForumAppender(const ForumAppender&) = delete;
  ForumAppender& operator=(const ForumAppender&) = delete;
  ~ForumAppender();

  // Opens forum n in folder, creating its files when missing. False with a reason when the
  // files cannot be read or opened for appending.
  bool Open(const std::string& folder, int forum, std::string* error);

  bool Contains(const std::string& key) const { return keys_.count(key) > 0; }
  int64_t nextNumber() const { return nextNumber_; }
  // Index lines that were cut off on opening (0 or 1).
  bool cutIncompleteLine() const { return cutLine_; }

  // Appends one message with the date text given; false with a reason when a write fails.
  bool Append(const std::string& key, std::string_view forumName, const DecodedMessage& m,
              const std::string& date, std::string* error);

 private:
  std::FILE* ids_ = nullptr;
  std::FILE* dat_ = nullptr;
  std::FILE* idx_ = nullptr;
  int64_t nextNumber_ = 0;
  int64_t dataSize_ = 0;
  bool cutLine_ = false;
  std::unordered_set<std::string> keys_;
};

}  // namespace sorvane::mail
