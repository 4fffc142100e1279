// Showing the selected topic's message in the viewer.
#pragma once

namespace sorvane {

// Reads the message of the topic list's selected row from its forum's data file and shows
// it in the viewer, with its length on the status label. Does nothing when no row is selected.
void ShowSelectedTopic();

// Empties the viewer (a new listing or search discards the shown message).
void EmptyViewer();

}  // namespace sorvane
