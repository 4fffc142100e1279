// Showing the selected topic's message in the viewer.
#pragma once

namespace sorvane {

class MainWindow;

// Reads the message of the topic list's selected row from its forum's data file and shows it
// in the viewer, with its length on the status label; a message that cannot be read shows a
// line saying why. Does nothing when no row is selected.
void ShowSelectedTopic(MainWindow& app);

// Empties the viewer (a new listing or search discards the shown message).
void EmptyViewer(MainWindow& app);

}  // namespace sorvane
