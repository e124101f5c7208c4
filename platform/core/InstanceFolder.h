// The temporary folder of one run of a program.
#pragma once

#include "platform/core/String.h"

// A folder private to this user and this run of the program, for files no
// other program or user may see or remove: "vantrel/<pid>" in the user's
// runtime folder ($XDG_RUNTIME_DIR), else "vantrel-<uid>/<pid>" in the
// temporary folder. Made (mode 0700) on first use, emptied first when a dead
// process of the same id left it behind, and removed with everything in it
// when the program ends. No trailing '/'; empty when it cannot be made.
CString GetInstanceTempFolder();
