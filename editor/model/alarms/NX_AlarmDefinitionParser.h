// CNX_AlarmDefinitionParser: the reader of "DeviceAlarm.ini", the text file
// beside the program that names the extended alarm types of device types.
//
//   * a comment (a blank line too)
//   DeviceType=<family>,<model>[,<module>[,<name>]]
//   A<number>,<short name>,<long name>
//
// Fields end at ',' ':' '=' or '*'. A device line makes a new catalogue
// entry for the device type of the family and model numbers (MapDeviceType)
// with the module as its sub-type; it replaces an entry of the same keys
// and becomes the entry that the alarm lines after it fill. An alarm line
// sets the texts of one alarm type number (0-255); an empty or missing name
// keeps its text. Lines of other kinds are passed over; a line longer than
// 998 characters ends the reading, and what was read stays.
#pragma once

#include <iosfwd>

#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_AlarmDevice;
class CNX_AlarmDeviceManager;

class CNX_AlarmDefinitionParser : public CNX_NorvexPacketParser {
 public:
  // The delimiters ',' ':' '=' '*'.
  static constexpr int kDelimiters = kComma | kColon | kEquals | kStar;
  // Characters a line holds at most.
  static constexpr int kMaxLineLength = 998;

  CNX_AlarmDefinitionParser();

  // Reads the whole stream from its start into the catalogue; whether the
  // catalogue then holds at least one entry. FALSE without reading when
  // the stream has failed or no catalogue is given.
  BOOL Read(std::istream& in, CNX_AlarmDeviceManager* pCatalogue);
  // Opens the file for reading and reads it; FALSE, and nothing read, when
  // it cannot be opened.
  BOOL ReadFile(LPCTSTR lpszPath, CNX_AlarmDeviceManager* pCatalogue);

  // The device type code of a "DeviceType=" line's family and model; 0x1A
  // for a pair the table does not list.
  static int MapDeviceType(int nFamily, int nModel);

  // "DeviceAlarm.ini" beside the program (it need not exist).
  static CString GetProgramFilePath();
  // What every user of the catalogue does: the defaults completed from
  // "DeviceAlarm.ini" beside the program; a missing file leaves the
  // defaults and is not reported.
  static void LoadProgramCatalogue(CNX_AlarmDeviceManager& catalogue);

 private:
  void ReadDeviceLine(LPCTSTR lpszLine);
  void ReadAlarmLine(LPCTSTR lpszLine);

  CNX_AlarmDeviceManager* m_pCatalogue = nullptr;
  CNX_AlarmDevice* m_pCurrent = nullptr;
};
