// What every test program gets before its first test: its own namespace for
// named kernel objects (VT_IPC_NS), its own configuration and data folders,
// and Qt's offscreen platform. Child processes a test starts inherit all of it.
#pragma once

#include <string>

namespace testenv {

// The private folder of this test program (removed when it ends).
const std::string& TempRoot();

// A fresh empty folder below TempRoot().
std::string MakeTempDir(const std::string& hint = "t");

// Where a test leaves a file for people to look at after the run (pictures
// of windows): $VT_TEST_ARTIFACTS, else "test-artifacts" in the working
// folder. The folder is made; the file is kept.
std::string ArtifactPath(const std::string& fileName);

// Sets up the environment; called by the shared main().
void Install();

// Removes the folder and every shared-memory object of the namespace.
void Cleanup();

}  // namespace testenv
