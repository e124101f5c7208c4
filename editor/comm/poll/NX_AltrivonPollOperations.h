// The device poll's Altrivon operations: the frame's state (the reply to
// the configuration command 1) and its clearing (command 3), the hardware
// check and the reading of what changed, the whole poll, the programmed
// configuration and the combiner-system ID, each the frame's own routine
// over the family's channel. Registering them also installs the Altrivon
// channel, the rules factory, and the tie-line file transfer the frame's
// download sends through (the file dialog, "Configuring Meshline"), and the
// family's thread services (NX_AltrivonThreadServices.h).
#pragma once

// Registers the operations under the Altrivon family code. Calling it again
// registers them again.
void RegisterAltrivonPollOperations();
