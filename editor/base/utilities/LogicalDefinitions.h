// The bulk exchange of the logical database definitions between a program's
// own router image and the engine, through the engine's "REPMMF_" mappings:
// the pull that the editor and the control program's panels make when a
// database opens, and the push that the editor makes after bulk edits.
#pragma once

#include "platform/core/WinTypes.h"

class CRouterImage;

// Fills the image from the engine: sources, destinations, categories,
// index names, physical sizes, status names, then level enables, names and
// colours. The window is the caller given to the engine.
void PullLogicalDatabaseFromEngine(HWND hwnd, CRouterImage& image);
// Stores the image's definitions in the engine (the window is the write
// key) and tells every program with "RTTE_DBChanged" 0.
void PushLogicalDatabaseToEngine(HWND hwnd, const CRouterImage& image);

// The editor's names for the same two operations.
inline void PullLogicalDefinitions(HWND hwnd, CRouterImage& image) { PullLogicalDatabaseFromEngine(hwnd, image); }
inline void PushLogicalDefinitions(HWND hwnd, const CRouterImage& image) { PushLogicalDatabaseToEngine(hwnd, image); }

// Fills the image's logical source status lists: for each level and each
// logical source valid on it, the logical sources that light up with it
// (those that share its physical source on that level), itself first.
void ExchangeSourceStatusList(HWND hwnd, CRouterImage& image);
