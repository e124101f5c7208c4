// The engine's link to the router as the user set it up, for a message that
// says which link a failed poll, download or upload went over: "the router
// link to 127.0.0.1", "the router link on serial port 2".
#pragma once

#include "platform/core/String.h"

CString RouterLinkName();
