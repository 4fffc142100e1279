// Showing the selected topic's message in the viewer.
#pragma once

#include <string>

namespace sorvane {

class MainWindow;

// Which hit of a found message is selected when it is shown.
enum class HitToShow { First, Last };

// Reads the message of the topic list's selected row from its forum's data file and shows it
// in the viewer, with its length on the status label; a message that cannot be read shows a
// line saying why. Shown from a search's rows, the message has the search's words highlighted
// and HIT selected in view, and the status label counts the hits. Does nothing when no row is
// selected.
void ShowSelectedTopic(MainWindow& app, HitToShow hit = HitToShow::First);

// Selects the LENGTH bytes at OFFSET in the viewer with the first one in view on the third
// visible line, as F3 places what it finds; TAKEFOCUS gives the viewer the focus.
void PlaceInViewer(MainWindow& app, long offset, long length, bool takeFocus);

// Shows the program's own TEXT (UTF-8), no message, in the viewer: in its ANSI mode when
// Windows-1252 holds every character, as such notes always were, else in its UTF-8 mode.
void ShowNoteInViewer(MainWindow& app, const std::string& text);

// Empties the viewer (a new listing or search discards the shown message).
void EmptyViewer(MainWindow& app);

}  // namespace sorvane
