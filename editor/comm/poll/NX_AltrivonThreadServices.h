// The poll's thread services of the Altrivon family: the thread-file name
// of a frame (the system text it reported), the combiner-system record it
// holds, the combiner system of a thread file (the tie-line file reader),
// the builders of a system's member frames (the system's own builder, with
// the cards of the built frames) and the thread switch of a tie-line
// capable frame.
#pragma once

// Registers the services for every poll. Calling it again does nothing
// more.
void RegisterAltrivonThreadServices();
