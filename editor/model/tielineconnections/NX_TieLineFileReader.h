// CNX_TieLineFileReader: reads a frame's tie-line configuration file back
// for the device poll: in mode 1 the combiner-system lines, the tie-line
// inputs ("TI" sections) with the remote-input access ("L" and "I" lines),
// joined into the poll's parsed access lists; in mode 2 the tie-line
// outputs ("TO" sections). Entries are filed into at most 16 parsed lists
// keyed by (remote frame, this frame's level, kind 1 input or 2 output).
//
// The file comes from a frame, so nothing of it is trusted, but nothing
// that could be read is thrown away either: the three header lines must be
// a tie-line file's (else no data at all); "V1.3" on the version line only
// marks the frame's firmware; the reading stops at the end of the file or
// at a line longer than 998 characters and keeps what it had read (the
// remote inputs are still joined); a section that ends before its
// announced entries keeps the entries it has; a line that is not of a
// known kind, or an entry whose index does not follow on or whose fields
// are not numbers, is passed over; a single value out of range (a position
// outside 0-1999, a remote input outside 0-16383) is dropped alone. The
// tables keep their limits (16 lists of 128 entries, 64 access groups, 64
// remote-input groups, 64 group references an entry): what does not fit
// is dropped, as the frames' own readers do.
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
  // How the last reading went (GetResult): whatever was read is kept but
  // for the first three.
  enum Result {
    kReadOk = 0,
    kReadNotOpen,        // the stream is not open or in error
    kReadBadHeader,      // not a tie-line configuration file: no data
    kReadNoAccessLists,  // mode 1 without the poll's access-lists manager
    kReadLineTooLong,    // a line of more than 998 characters ended the reading
  };
  static constexpr int kMaxLine = 998;
  static constexpr int kMaxLists = 16;
  static constexpr int kMaxGroups = 64;
  static constexpr int kMaxPosition = 1999;
  // A frame's inputs reach far above the 2000 positions of an access list
  // (the editor writes them up to its logical limit): a remote-input group
  // holds 0-16383.
  static constexpr int kMaxRemoteInput = 16383;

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
  // open or in error; a file that is not a tie-line file gives TRUE with an
  // empty system and the firmware flag 0.
  BOOL ParseCombinerSystem(std::istream& in);

  CNX_AltrivonCombinerSystem* GetCombinerSystem() const { return m_pSystem.get(); }
  int GetListCount() const { return static_cast<int>(m_lists.size()); }
  CNX_ParsedTieLineList* GetList(int nIndex) const;
  int GetResult() const { return m_nResult; }
  // The 1-based line the reading stopped on early (0 when it read to the
  // end of the file).
  int GetErrorLine() const { return m_nErrorLine; }
  static LPCTSTR GetResultText(int nResult);

 private:
  class LineSource;
  BOOL ReadHeader(LineSource& lines);
  void ReadSystemLine(const std::string& line);
  BOOL ReadEntries(LineSource& lines, int nCount, int nLevel, int nKind);
  BOOL ReadAccessLines(LineSource& lines, int nCount);
  BOOL ReadRemoteInputSections(LineSource& lines, int nCount);
  void FileEntry(int nFrameID, int nLevel, int nKind, std::unique_ptr<class CNX_ParsedTieLine> pEntry);
  void AddRemoteInput(int nListID, int nLevel, int nInput);
  void JoinRemoteInputs();
  BOOL Stop(int nResult, const LineSource& lines);
  void Clear();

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
