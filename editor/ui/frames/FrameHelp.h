// The help of the frame sheet and the signal-type dialogs: the
// application's HTML help file at a topic (the command-help message and
// the dip-switch button).
#pragma once

#include "platform/core/WinTypes.h"

// Opens the topic; TRUE (the command-help message is handled).
LRESULT ShowFrameHelp(int nTopic);
