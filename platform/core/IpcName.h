// Names of everything the suite's processes share: shared memory objects,
// kernel objects and message sockets all carry the namespace from the
// environment variable VT_IPC_NS (default "main") and the user id, so that
// parallel test runs and different users never meet.
#pragma once

#include <string>

// The namespace word (VT_IPC_NS, or "main"); read once per process.
const std::string& IpcNamespace();

// "vt.<ns>.<uid>.<object>"
std::string IpcObjectName(const char* object);

// "/vt.<ns>.<uid>.<object>", a name for shm_open. Characters that cannot
// appear in such a name ('/' and '\\') are replaced by '_'.
std::string IpcShmName(const char* object);
