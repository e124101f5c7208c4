// The engine's log: refusals, load failures and host events go to standard
// error, and also to the file named by "RouterEngine.ini" [Debug] LogFile
// when one is set.
#pragma once

namespace engine {

// printf-style; one line per call (a line end is added).
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Names a log file (empty: none). The engine calls it once it has read its
// ini file.
void SetEngineLogFile(const char* path);

}  // namespace engine
