// Highlighted hits in found messages, from hit to hit and from topic to topic.
#include "app/found_hits.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/hit_steps.h"
#include "app/main_window.h"
#include "app/topic_listing.h"
#include "base/ansi_text.h"
#include "controls/edit/edm32edit.h"
#include "controls/vlist/vlist.h"
#include "search/message_hits.h"
#include "search/query_match.h"

namespace sorvane {

namespace {

bool InSearchResults(const MainWindow& app) { return !app.Search.HitWords.empty() && app.Viewer; }

// EDM_SETHIGHLIGHT's list: each word and its NUL, then an empty word.
std::string WordList(const std::vector<std::string>& words) {
  std::string list;
  for (const std::string& word : words) {
    list += word;
    list += '\0';
  }
  list += '\0';
  return list;
}

std::vector<HitPlace> ViewerHits(HWND viewer, int32_t count) {
  std::vector<HitPlace> hits;
  hits.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 0; i < count; ++i) {
    LONG length = 0;
    const LRESULT offset =
        SendMessageA(viewer, EDM_GETHIGHLIGHTHIT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&length));
    if (offset < 0) break;
    hits.push_back(HitPlace{static_cast<int32_t>(offset), static_cast<int32_t>(length)});
  }
  return hits;
}

int32_t HitCount(HWND viewer) {
  return static_cast<int32_t>(SendMessageA(viewer, EDM_GETHIGHLIGHTCOUNT, 0, 0));
}

// Hit INDEX of COUNT selected and placed as F3 places a find, and counted on the status label.
void ShowHit(MainWindow& app, int32_t index, int32_t count, bool takeFocus) {
  LONG length = 0;
  const LRESULT offset = SendMessageA(app.Viewer, EDM_GETHIGHLIGHTHIT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&length));
  if (offset < 0) return;
  PlaceInViewer(app, static_cast<long>(offset), length, takeFocus);
  SetButtonCaption(app.Status, HitStatusText(index, count));
}

// Row ROW of the list selected and in view.
void SelectTopicRow(MainWindow& app, int32_t row) {
  SendMessageA(app.TopicList, VLM_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(app.TopicList, VLM_ENSUREVISIBLE, static_cast<WPARAM>(row), 0);
  SendMessageA(app.TopicList, VLM_REFRESH, 0, 0);
}

}  // namespace

bool HighlightFoundHits(MainWindow& app, HitToShow which) {
  if (!InSearchResults(app)) return false;
  HWND viewer = app.Viewer;
  const int32_t field = app.Search.SearchField;
  // A field search found its words in the subject or author: only that line shows them.
  if (field != kFieldEntireMessage) {
    const TextStretch stretch = MessageFieldStretch(edmTxtGet(viewer, FALSE), field);
    SendMessageA(viewer, EDM_SETHIGHLIGHTRANGE, stretch.begin, static_cast<LPARAM>(stretch.end));
  }
  // The words as typed for a UTF-8 message; those Windows-1252 holds for any other.
  const std::string list = WordList(app.ShownMessageUtf8 ? app.Search.HitWords
                                                         : AnsiWordsOf(app.Search.HitWords));
  const int32_t count = static_cast<int32_t>(SendMessageA(
      viewer, EDM_SETHIGHLIGHT, static_cast<WPARAM>(app.Search.MatchMode),
      reinterpret_cast<LPARAM>(list.data())));
  if (count <= 0) return false;
  ShowHit(app, which == HitToShow::First ? 0 : count - 1, count, false);
  return true;
}

bool StepThroughHits(MainWindow& app, bool forward) {
  if (!InSearchResults(app)) return false;
  HWND viewer = app.Viewer;
  const int32_t count = HitCount(viewer);
  if (count < 0 && app.ShownMessageReadable) return false;
  HitStepState state;
  if (count > 0) state.hits = ViewerHits(viewer, count);
  const auto start = static_cast<int32_t>(SendMessageA(viewer, EDM_GETSELSTART, 0, 0));
  const auto end = static_cast<int32_t>(SendMessageA(viewer, EDM_GETSELEND, 0, 0));
  state.selectionStart = std::min(start, end);
  state.selectionEnd = std::max(start, end);
  state.topic = app.SelectedTopic();
  state.topicCount = app.Topics.Count();
  const HitStep step = NextHitStep(state, forward);
  switch (step.kind) {
    case HitStep::Kind::Hit:
      ShowHit(app, step.index, count, true);
      break;
    case HitStep::Kind::Topic:
      SelectTopicRow(app, step.index);
      ShowSelectedTopic(app, forward ? HitToShow::First : HitToShow::Last);
      SetFocus(viewer);
      break;
    case HitStep::Kind::None:
      MessageBeep(static_cast<UINT>(-1));
      break;
  }
  return true;
}

void StepTopic(MainWindow& app, bool forward) {
  if (!app.TopicList) return;
  const int32_t row = NextTopic(app.SelectedTopic(), app.Topics.Count(), forward);
  if (row < 0) return;
  SelectTopicRow(app, row);
  ShowSelectedTopic(app);
}

}  // namespace sorvane
