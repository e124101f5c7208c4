// The lines of the tie-line configuration file (format "V1.3") that the
// full file of a frame, its short thread form and the empty file share.
// Every line ends with CR LF; numbers are signed decimal.
//
//   NORVEX INC
//   TIE LINE CONFIG V1.3 START
//   AIP:<address>
//   <tie-line sections>
//   <empty line>
//   G:id, role, ... and the system lines
//   D:restore,combiner,primary,thread,start-up      (full form only)
//   <two empty lines>                                (full form only)
//   Z:TIE LINE CONFIG END
#pragma once

#include <string>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

struct CNX_TieLineFileSystem;

namespace tielinefile {

// The fixed address of every file's "AIP:" line.
inline constexpr const char* kAddress = "192.168.0.250";
inline constexpr const char* kVersion = "V1.3";
inline constexpr const char* kEndLine = "Z:TIE LINE CONFIG END";

// Appends the text and a line end.
void AppendLine(std::string& out, const std::string& line);
// Lines 1 to 3.
void AppendHeader(std::string& out);
// The "G:" line of a frame with its combiner-system ID and role value and
// what follows it up to the "D:" line: pSystem is the system found (null
// when the ID names none). bFull adds the "M:" line of a found system and
// the "N:"/"M:" lines of a system not found; the short form writes only the
// "G:" line and an empty line then.
void AppendSystemLines(std::string& out, int nSystemID, int nRoleValue, const CNX_TieLineFileSystem* pSystem,
                       BOOL bFull);
// Writes the text through a temporary file; FALSE when it cannot be written.
BOOL WriteText(const CString& strPath, const std::string& text);

}  // namespace tielinefile
