// The device poll's master-control operations: a master-control frame's
// configuration is read back over its socket channel (the frame's Upload),
// which tells the poll's progress window the frame's address and name.
#pragma once

// Registers the operations under the master-control family code, and the
// socket channel as the creator of interface kind 2. Calling it again does
// nothing more.
void RegisterMasterControlPollOperations();
