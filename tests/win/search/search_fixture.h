// Searches run in the real main window over small forums the tests write, with a spy that
// records what the progress dialog and the Topic(s) button were told while the search ran.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_test_fixture.h"

namespace sorvane::testing {

struct TestMessage {
  std::string subject;
  std::string author;
  std::string text;
};

// Records texts set on the progress dialog (its title, status and found labels) and on the
// Topic(s) button, where the progress bar was moved to, whether the dialog showed, and the
// last row index of every set of rows the topic list was given, while it lives.
class SearchSpy {
 public:
  SearchSpy();
  ~SearchSpy();
  SearchSpy(const SearchSpy&) = delete;
  SearchSpy& operator=(const SearchSpy&) = delete;

  std::vector<std::string> titles, statuses, founds, topicButton;
  std::vector<int> listLasts;
  int barPosition = 0;
  bool dialogShown = false;
  // Called with the progress dialog whenever its status or found label is set.
  std::function<void(HWND dialog)> onStatus, onFound;
  // Called whenever the Topic(s) button is given a text.
  std::function<void()> onTopicButton;

 private:
  HHOOK hook_;
};

class SearchTest : public MainWindowTest {
 protected:
  // Starts the program with its progress dialog made at the start of every whole-message
  // search, so that the spy hears what it is told even when the search is quick.
  HWND Start();

  // Writes FORUMn.IDX and FORUMn.DAT with the messages one after the other.
  void WriteForum(int forum, const std::vector<TestMessage>& messages) const;
  // N messages with subjects "Topic i", authors "Author i" and texts from MAKETEXT.
  void WriteNumberedForum(int forum, int count,
                          const std::function<std::string(int)>& makeText) const;

  void Mark(int forum, bool marked) const;
  // Query text and the three options (match mode, field, scope) by index.
  void Query(const std::string& text, int mode, int field, int scope) const;

  std::vector<std::string> Subjects() const;
  std::vector<std::string> Forums() const;  // field 7 of every row found
  std::string TopicButtonText() const { return WindowText(app().SortButtons[0]); }
};

}  // namespace sorvane::testing
