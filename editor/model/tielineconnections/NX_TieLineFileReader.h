// CNX_TieLineFileReader: reads a frame's tie-line configuration file back
// for the device poll: in mode 1 the combiner-system lines, the tie-line
// inputs ("TI" sections) with the remote-input access ("L" and "I" lines),
// joined into the poll's parsed access lists; in mode 2 the tie-line
// outputs ("TO" sections). Entries are filed into at most 16 parsed lists
// keyed by (remote frame, this frame's level, kind 1 input or 2 output).
//
// The file comes from a frame, so every line is checked before use: a line
// longer than 998 characters, a number that is not a signed decimal or lies
// outside its range, an entry with missing fields, a section that ends
// before its announced entries and a header of another kind or version
// each stop the reading with a result (GetResult, GetResultText) and the
// line it was met on; nothing is read past a line. Group, list and entry
// tables keep their limits (16 lists of 128 entries, 64 access groups, 64
// remote-input groups, positions and inputs 0-1999): what does not fit is
// dropped, as the frames' own readers do.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

class CNX_AltrivonCombinerSystem;
class CNX_ParsedAccessListsManager;
class CNX_ParsedRemoteInputs;
class CNX_ParsedTieLineList;
class CNX_DeviceList;

class CNX_TieLineFileReader {
 public:
  enum Result {
    kReadOk = 0,
    kReadNotOpen,        // the stream is not open or in error
    kReadBadHeader,      // not a tie-line configuration file
    kReadBadVersion,     // a version other than "V1.3"
    kReadLineTooLong,    // a line of more than 998 characters
    kReadBadNumber,      // letters in a number, or a number out of range
    kReadMissingFields,  // a record with fewer fields than its kind has
    kReadTruncated,      // the file ends inside a section
    kReadNoAccessLists,  // mode 1 without the poll's access-lists manager
  };
  static constexpr int kMaxLine = 998;
  static constexpr int kMaxLists = 16;
  static constexpr int kMaxGroups = 64;
  static constexpr int kMaxPosition = 1999;

  CNX_TieLineFileReader();
  ~CNX_TieLineFileReader();
  CNX_TieLineFileReader(const CNX_TieLineFileReader&) = delete;
  CNX_TieLineFileReader& operator=(const CNX_TieLineFileReader&) = delete;

  // Empties every table and makes a new, empty parsed combiner system.
  void Reset();
  // Mode 1 (inputs, access, system) or 2 (outputs); TRUE when at least one
  // parsed list exists afterwards.
  BOOL Parse(std::istream& in, int nMode, const CNX_DeviceList* pDevices,
             CNX_ParsedAccessListsManager* pAccessLists);
  // Only the header and the combiner-system lines. FALSE for a stream not
  // open or in error, or damaged system lines; a file that is not a
  // tie-line file gives TRUE with an empty system and the firmware flag 0.
  BOOL ParseCombinerSystem(std::istream& in);

  CNX_AltrivonCombinerSystem* GetCombinerSystem() const { return m_pSystem.get(); }
  int GetListCount() const { return static_cast<int>(m_lists.size()); }
  CNX_ParsedTieLineList* GetList(int nIndex) const;
  int GetResult() const { return m_nResult; }
  // The 1-based line the reading stopped on (0 when it did not).
  int GetErrorLine() const { return m_nErrorLine; }
  static LPCTSTR GetResultText(int nResult);

 private:
  class LineSource;
  BOOL ReadHeader(LineSource& lines, BOOL bStrictVersion);
  BOOL ReadSystemLine(const std::string& line, LineSource& lines);
  BOOL ReadEntries(LineSource& lines, int nCount, int nLevel, int nKind);
  BOOL ReadAccessLines(LineSource& lines, int nCount);
  BOOL ReadRemoteInputSections(LineSource& lines, int nCount);
  void FileEntry(int nFrameID, int nLevel, int nKind, std::unique_ptr<class CNX_ParsedTieLine> pEntry);
  void JoinRemoteInputs();
  BOOL Fail(int nResult, const LineSource& lines);

  int m_nFirmware = 0;
  std::unique_ptr<CNX_AltrivonCombinerSystem> m_pSystem;
  std::vector<std::unique_ptr<CNX_ParsedTieLineList>> m_lists;
  std::vector<std::unique_ptr<CNX_ParsedRemoteInputs>> m_accessGroups;
  std::vector<std::unique_ptr<CNX_ParsedRemoteInputs>> m_inputGroups;
  const CNX_DeviceList* m_pDevices = nullptr;
  CNX_ParsedAccessListsManager* m_pAccessLists = nullptr;
  int m_nResult = kReadOk;
  int m_nErrorLine = 0;
};
