// Found messages with their hits: highlighted and in view when shown, F3 and Shift+F3 from hit
// to hit and on across the found topics, Ctrl+Down and Ctrl+Up from topic to topic.
#include <windows.h>

#include <string>
#include <utility>

#include "app/found_hits.h"
#include "app/main_window.h"
#include "app/message_view.h"
#include "app/search_session.h"
#include "app/topic_listing.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "search/query_match.h"
#include "search_fixture.h"
#include "ui/control_ids.h"

namespace sorvane::testing {
namespace {

// A message as the archive holds it: the header lines, a blank line, the body.
std::string Message(const std::string& subject, const std::string& body) {
  return "Forum:   Test\nMsg-No:  1\nSubject: " + subject + "\nFrom:    Ann, ann@example\n"
         "Date:    March 01, 2001 10:00 AM\n\n" + body;
}

std::string Filler(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "filler line " + std::to_string(i) + "\n";
  return text;
}

class FoundHits : public SearchTest {
 protected:
  void Command(int id) { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 1), 0); }
  HWND Viewer() const { return app().Viewer; }
  std::string Selected() const { return edmTxtGet(Viewer(), TRUE); }
  int Hits() const { return static_cast<int>(SendMessageA(Viewer(), EDM_GETHIGHLIGHTCOUNT, 0, 0)); }
  int Row() const { return static_cast<int>(SendMessageA(app().TopicList, VLM_GETCURSEL, 0, 0)); }
  int Line(UINT message) const { return static_cast<int>(SendMessageA(Viewer(), message, 0, 0)); }
  std::string Status() const { return WindowText(app().Status); }
  HWND QueryEdit() const { return GetWindow(app().Query, GW_CHILD); }
};

TEST_F(FoundHits, F3WalksTheHitsAndOnAcrossTheFoundTopics) {
  WriteForum(2, {{"First", "Ann",
                  Message("First", Filler(40) + "Cake and bloat.\nMore BLOAT\n" + Filler(40))},
                 {"Nothing", "Bob", Message("Nothing", "no words here\n")},
                 {"Second", "Cy", Message("Second", "bloated cake\n")}});
  ASSERT_TRUE(StartShown());
  Query("bloat cake", kMatchAllWords, kFieldEntireMessage, 2);
  RunSearch(app());
  ASSERT_EQ(app().Topics.Count(), 2);
  EXPECT_EQ(Row(), -1);

  // Opening a found topic shows its first hit selected on the third visible line.
  SendMessageA(app().TopicList, VLM_SETCURSEL, 0, 0);
  ShowSelectedTopic(app());
  EXPECT_EQ(Hits(), 3);
  EXPECT_EQ(Selected(), "Cake");
  EXPECT_EQ(Line(EDM_GETTOPLINE), Line(EDM_GETCARETLINE) - 2);
  EXPECT_EQ(Line(EDM_GETCARETLINE), 46);
  EXPECT_EQ(Status(), "Hit 1 of 3");

  const struct Step {
    int command;
    const char* selected;
    int row;
    const char* status;
  } steps[] = {
      {IDC_FIND_IN_TEXT, "bloat", 0, "Hit 2 of 3"},
      {IDC_FIND_IN_TEXT, "BLOAT", 0, "Hit 3 of 3"},
      {IDC_FIND_IN_TEXT, "bloat", 1, "Hit 1 of 2"},  // on into the next found topic
      {IDC_FIND_IN_TEXT, "cake", 1, "Hit 2 of 2"},
      {IDC_FIND_IN_TEXT, "cake", 1, "Hit 2 of 2"},   // the last topic: a beep, nothing moves
      {IDM_FIND_PREVIOUS, "bloat", 1, "Hit 1 of 2"},
      {IDM_FIND_PREVIOUS, "BLOAT", 0, "Hit 3 of 3"},  // back to the previous topic's last hit
      {IDM_FIND_PREVIOUS, "bloat", 0, "Hit 2 of 3"},
  };
  for (const Step& s : steps) {
    Command(s.command);
    EXPECT_EQ(Selected(), s.selected) << s.status;
    EXPECT_EQ(Row(), s.row) << s.status;
    EXPECT_EQ(Status(), s.status);
    EXPECT_EQ(GetFocus(), Viewer()) << s.status;
  }

  // An edit takes the highlight away: F3 then finds the words in the text as it stands.
  SendMessageA(Viewer(), EDM_SETCARETPOS, 0, 0);
  SendMessageA(Viewer(), WM_CHAR, 'x', 0);
  EXPECT_EQ(Hits(), -1);
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), "Cake");
  EXPECT_EQ(Row(), 0);

  // Listing a forum: its messages show no hits, and F3 is the plain find again.
  OpenForum(app(), 2);
  SendMessageA(app().TopicList, VLM_SETCURSEL, 0, 0);
  ShowSelectedTopic(app());
  EXPECT_EQ(Hits(), -1);
  EXPECT_EQ(Status().rfind("Len:", 0), 0u);
}

TEST_F(FoundHits, TheFirstF3AfterASearchOpensTheFirstTopic) {
  WriteForum(2, {{"One", "Ann", Message("One", "a cake\n")}, {"Two", "Bob", Message("Two", "cake\n")}});
  ASSERT_TRUE(StartShown());
  Query("cake", kMatchAnyWord, kFieldEntireMessage, 2);
  RunSearch(app());
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(Selected(), "cake");
  EXPECT_EQ(Status(), "Hit 1 of 1");
}

TEST_F(FoundHits, AFieldSearchShowsHitsOnlyInItsField) {
  // (A forum needs two lines to be searched.)
  WriteForum(2, {{"Cake recipe", "Ann", Message("Cake recipe", "the cake is a lie\n")},
                 {"Pie", "Bob", Message("Pie", "cake\n")}});
  ASSERT_TRUE(StartShown());
  Query("cake", kMatchAnyWord, kFieldSubjectOnly, 2);
  RunSearch(app());
  ASSERT_EQ(Subjects(), std::vector<std::string>{"Cake recipe"});
  SendMessageA(app().TopicList, VLM_SETCURSEL, 0, 0);
  ShowSelectedTopic(app());
  EXPECT_EQ(Hits(), 1);
  EXPECT_EQ(Line(EDM_GETCARETLINE), 2);  // the subject line, not the body
  EXPECT_EQ(Selected(), "Cake");
}

TEST_F(FoundHits, CtrlDownAndUpStepTopicsWhereverTheFocusIs) {
  WriteNumberedForum(2, 40, [](int i) { return Message("x", "cake " + std::to_string(i) + "\n"); });
  ASSERT_TRUE(StartShown());
  Query("cake", kMatchAnyWord, kFieldEntireMessage, 2);
  RunSearch(app());
  ASSERT_EQ(app().Topics.Count(), 40);
  auto top = [] { return static_cast<int>(SendMessageA(app().TopicList, VLM_GETTOPINDEX, 0, 0)); };

  SetFocus(app().Query);
  ASSERT_EQ(GetFocus(), QueryEdit());
  Command(IDM_NEXT_TOPIC);  // nothing selected: the first topic
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(Selected(), "cake");
  EXPECT_EQ(Status(), "Hit 1 of 1");
  EXPECT_EQ(GetFocus(), QueryEdit());

  // A row out of view: the step brings the next one into view.
  SendMessageA(app().TopicList, VLM_SETCURSEL, 30, 0);
  SetFocus(Viewer());
  Command(IDM_NEXT_TOPIC);
  EXPECT_EQ(Row(), 31);
  EXPECT_NE(edmTxtGet(Viewer(), FALSE).find("cake 31"), std::string::npos);
  EXPECT_EQ(GetFocus(), Viewer());
  EXPECT_GT(top(), 0);
  EXPECT_LE(top(), 31);
  SendMessageA(app().TopicList, VLM_SETCURSEL, 39, 0);
  Command(IDM_NEXT_TOPIC);  // the last row: it stays
  EXPECT_EQ(Row(), 39);

  SetFocus(app().TopicList);
  SendMessageA(app().TopicList, VLM_SETCURSEL, 1, 0);
  Command(IDM_PREVIOUS_TOPIC);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(top(), 0);
  EXPECT_NE(edmTxtGet(Viewer(), FALSE).find("cake 0"), std::string::npos);
  EXPECT_EQ(GetFocus(), app().TopicList);
}

TEST_F(FoundHits, AnEmptySearchOfSeveralWordsCountsEachWordInTheViewer) {
  WriteForum(2, {{"One", "Ann", Message("One", "bloat here\n")},
                 {"Two", "Bob", Message("Two", "more BLOAT\n")},
                 {"Three", "Cy", Message("Three", "cakes\n")}});
  ASSERT_TRUE(Start());
  Query("bloat fq_codel cakes", kMatchAllWords, kFieldEntireMessage, 2);
  RunSearch(app());
  EXPECT_EQ(app().Topics.Count(), 0);
  EXPECT_EQ(TopicButtonText(), "0 Topic(s)");
  EXPECT_EQ(edmTxtGet(Viewer(), FALSE),
            "No message holds all 3 words.\r\n\r\n"
            "bloat: 2 messages\r\nfq_codel: 0 messages\r\ncakes: 1 message\r\n");
  // Not a message: F3 finds nothing in it and the favourites leave it alone.
  Command(IDC_FIND_IN_TEXT);
  EXPECT_EQ(Selected(), "");
  EXPECT_FALSE(app().ShownMessageReadable);

  Query("bloat two", kMatchAllWords, kFieldSubjectOnly, 2);
  RunSearch(app());
  EXPECT_EQ(edmTxtGet(Viewer(), FALSE),
            "No message holds all 2 words in its subject.\r\n\r\n"
            "bloat: 0 messages\r\ntwo: 1 message\r\n");

  // One word, another mode, or a search that finds enough: the viewer stays empty.
  for (const auto& [query, mode] : {std::pair<const char*, int>{"fq_codel", kMatchAllWords},
                                    {"fq_codel cakes", kMatchAnyWord},
                                    {"bloat here", kMatchAllWords}}) {
    Query(query, mode, kFieldEntireMessage, 2);
    RunSearch(app());
    EXPECT_EQ(edmTxtGet(Viewer(), FALSE), "") << query;
  }
}

}  // namespace
}  // namespace sorvane::testing
