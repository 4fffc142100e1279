// Appending imported messages to a forum without ever rewriting what it holds.
//
// FORUMn.IDS beside the forum's files keeps one line "number TAB key" per imported message
// (key: the Message-ID, or "hash:..." of the message's bytes when it has none), and FORUMn.REF
// its Message-ID, In-Reply-To and References (archive/message_refs.h). Messages are written in
// batches (up to 512 messages or 4 MB of text), in this order:
//   1. their IDS and REF lines: claims, valid only once the index holds those numbers;
//   2. their texts, appended to FORUMn.DAT; both files are then flushed to the disk;
//   3. their index lines, appended to FORUMn.IDX: the commit.
// On opening, the index decides: an incomplete last index line (an interrupted step 3) is
// cut off, and so is an incomplete last IDS or REF line; IDS and REF lines whose number the index does not hold are ignored (and the last line for a
// number wins), text after the last indexed one in the data file is left unreferenced, and the
// next message gets the number after the last index line. A stop at any point thus loses
// nothing that was committed and duplicates nothing on a re-run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/file.h"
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
  ~ForumAppender() { Commit(nullptr); }

  // Opens forum n in folder: reads its index and keys, and cuts an incomplete last line off
  // both. The files are opened for appending (and made when missing) with the first message
  // appended, so that a run that appends nothing leaves a missing forum missing. False with a
  // reason when the files cannot be read.
  bool Open(const std::string& folder, int forum, std::string* error);

  bool Contains(const std::string& key) const { return keys_.count(key) > 0; }
  int64_t nextNumber() const { return nextNumber_; }
  // Index lines that were cut off on opening (0 or 1).
  bool cutIncompleteLine() const { return cutLine_; }

  // Appends one message with the date text given; false with a reason when the files cannot
  // be opened for appending or a write fails. It reaches the files with its batch: at the
  // latest on Commit.
  bool Append(const std::string& key, std::string_view forumName, const DecodedMessage& m,
              const std::string& date, std::string* error);

  // Writes the pending batch and flushes the index too; false with a reason when a write
  // fails.
  bool Commit(std::string* error);

  // Commits and closes the forum's files, whose stamps are then final (Windows may set a
  // written file's time only when it is closed).
  bool Close(std::string* error);

 private:
  bool StartWriting(std::string* error);
  bool WriteBatch(bool last, std::string* error);

  std::string idsPath_, refPath_, datPath_, idxPath_;
  bool writing_ = false;  // the files are open for appending
  File ids_, ref_, dat_, idx_;
  std::string pendingIds_, pendingRefs_, pendingDat_, pendingIdx_;
  int pendingCount_ = 0;
  bool broken_ = false;  // a write failed: nothing more is written
  int64_t nextNumber_ = 0;
  int64_t dataSize_ = 0;
  bool cutLine_ = false;
  std::unordered_set<std::string> keys_;
};

}  // namespace sorvane::mail
