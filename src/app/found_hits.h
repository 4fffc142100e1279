// The hits of a search's words in the messages it found: highlighted in the viewer when one is
// shown, stepped through with F3 and Shift+F3 (on into the next and previous found topics),
// and the steps from topic to topic with Ctrl+Down and Ctrl+Up.
#pragma once

#include "app/message_view.h"

namespace sorvane {

class MainWindow;

// After a message from a search's rows was put in the viewer: the search's words highlighted
// where the search looked (the whole text, or the subject or author line), hit WHICH selected
// in view and counted on the status label. False when the list shows no search's rows or the
// message holds no hit.
bool HighlightFoundHits(MainWindow& app, HitToShow which);

// F3 (FORWARD) or Shift+F3 in a search's results: the next or previous hit, or the first hit
// of the next topic (the last of the previous one), a beep at the end. False outside search
// results, or in a message edited since it was shown (its highlight is gone): the words are
// then found in the text as it stands.
bool StepThroughHits(MainWindow& app, bool forward);

// Ctrl+Down (FORWARD) or Ctrl+Up: the next or previous topic selected, kept in view and shown;
// the focus stays where it is.
void StepTopic(MainWindow& app, bool forward);

}  // namespace sorvane
