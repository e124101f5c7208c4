// CNX_PollThreadServices: what the poll's thread steps need from the router
// families that the frames here do not carry: the word that switches
// threads on in Stravel and Morvessa frames, the thread-file name and the
// combiner-system record an Altrivon frame reported, the combiner system of
// a thread file, and the builders that lay out a combiner system's member
// frames and cards. The Altrivon family registers one; until it does, the
// poll skips those steps with a line on the "devicecomm" trace channel, and
// a combiner system whose frames would have to be built leaves its frames
// with thread status 18 ("Thread Build Failed").
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_AltrivonCombinerSystem;
class CNX_AltrivonFrame;
class CNX_AltrivonManager;
class CNX_TieLineCapableFrame;

// The combiner-system record an Altrivon frame holds about the system it
// belongs to.
struct CNX_CombinerRecord {
  int nSystemID = -1;
  int nMinCost = 0;
  int nLevel = 0;
  int nSources = 0;
  int nDests = 0;
  int nFirstSource = 0;
  int nFirstDest = 0;
  int nStartingFrameID = -1;
  std::vector<int> primaryIDs;
  std::vector<int> combinerIDs;
};

class CNX_PollThreadServices {
 public:
  virtual ~CNX_PollThreadServices() = default;

  // Non-zero when a Stravel or Morvessa frame carries threads.
  virtual int GetThreadSwitch(const CNX_TieLineCapableFrame& frame) const = 0;
  // The thread-file name an Altrivon frame reported; empty when none.
  virtual CString GetThreadFileName(const CNX_AltrivonFrame& frame) const = 0;
  // The frame's own combiner-system record; FALSE when it holds none.
  virtual BOOL GetCombinerRecord(const CNX_AltrivonFrame& frame, CNX_CombinerRecord& record) const = 0;
  // The combiner system recorded in a thread file; nullptr when the file
  // records none or cannot be read.
  virtual std::unique_ptr<CNX_AltrivonCombinerSystem> ParseCombinerSystem(LPCTSTR lpszPath) const = 0;

  // The member frames of the system by its layout, into the two
  // collections (primary side, combiner side); FALSE when none were built.
  virtual BOOL BuildFramesType1(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                CNX_AltrivonManager& combiner) = 0;
  virtual BOOL BuildFramesType2(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                CNX_AltrivonManager& combiner) = 0;
  virtual BOOL BuildFrames576x120(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                  CNX_AltrivonManager& combiner) = 0;
  virtual BOOL BuildFramesPrimaryCombiner(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                          CNX_AltrivonManager& combiner) = 0;
  // The matrix cards of the built frames by the same layout.
  virtual void BuildCards576x120(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                 CNX_AltrivonManager& combiner) = 0;
  virtual void BuildCardsType1And2(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                   CNX_AltrivonManager& combiner) = 0;
  virtual void BuildCardsPrimaryCombiner(CNX_AltrivonCombinerSystem& system, CNX_AltrivonManager& primary,
                                         CNX_AltrivonManager& combiner) = 0;
};

// The services every poll uses; nullptr (the start) until a family
// registers them. Not owned.
void SetPollThreadServices(CNX_PollThreadServices* pServices);
CNX_PollThreadServices* GetPollThreadServices();
