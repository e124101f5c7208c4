// The debug trace: one line of text at a time for the debug trace window.
// Each program registers "WM_UserDebug" at start-up. A line travels as a
// copy-data record of kind 0 with exactly 256 bytes: the text, cut at 255
// characters, and zeros.
#pragma once

#include "platform/core/WinTypes.h"

constexpr DWORD kDebugTraceRecordBytes = 256;

// Registers "WM_UserDebug" (once per process) and returns its number.
UINT RegisterDebugTraceMessage();

// Fills the 256-byte record for a line.
void BuildDebugTraceRecord(const char* text, char record[kDebugTraceRecordBytes]);

// Sends one line. Until the message layer can find a window by its title,
// the line goes to the platform trace (channel "debug"); with no debug
// window there is nothing to do, and no result either way.
void SendDebugTrace(const char* text);
