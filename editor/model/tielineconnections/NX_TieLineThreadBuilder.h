// CNX_TieLineThreadBuilder: what the routing-thread dialogs offer and make,
// free of windows. It lists the thread ends a device list offers (frames
// and combiner systems), their levels and ports with the texts the
// dialogs show, classifies a chosen thread (loop back, levels, two
// systems) and expands it into connections: frame to frame, frame to
// system (one connection per Primary member) and system to frame (from the
// first Combiner member offering the output).
//
//   CNX_TieLineThreadBuilder builder(&deviceList);
//   std::vector<CNX_TieLineThreadBuilder::Entry> frames;
//   builder.CollectFrameEntries(frames);         // also records the systems
//   ...the user picks the six choices into a CNX_TieLineConnectionInfo...
//   if (builder.Classify(thread) == CNX_TieLineThreadBuilder::kExpand)
//     builder.Expand(thread, nCount, TRUE, 1024, connections);
//
// Names come from the editor context: level names, the logical
// destination of a physical output, the physical source name of an input.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/tielines/NX_TieLineCombinerSysIDList.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "platform/core/String.h"

class CNX_Component;
class CNX_DeviceList;
class CNX_RouterFrame;

class CNX_TieLineThreadBuilder {
 public:
  // One entry of a list: its text and the value it carries.
  struct Entry {
    CString strText;
    int nValue = -1;
  };
  // What a thread is, before it is expanded.
  enum Classification {
    kExpand = 0,           // it can be expanded
    kFrameLoopBack = 1,    // From and To are one frame
    kSystemLoopBack = 2,   // From and To are one combiner system
    kLevelMismatch = 3,    // From level and To level differ
    kTwoSystems = 4,       // From and To are two combiner systems
  };
  // How many first ports of combiner-system members are remembered.
  static constexpr int kMaxRemembered = 50;

  explicit CNX_TieLineThreadBuilder(CNX_DeviceList* pDevices);
  ~CNX_TieLineThreadBuilder();
  CNX_TieLineThreadBuilder(const CNX_TieLineThreadBuilder&) = delete;
  CNX_TieLineThreadBuilder& operator=(const CNX_TieLineThreadBuilder&) = delete;

  // The thread ends offered, in device-list order: a combiner system once
  // (its name, "New System" without its device; value the system ID),
  // Altrivon frames outside systems without a data-router matrix, Stravel
  // frames and Morvessa frames in the advanced control style (frame name,
  // frame ID). The combiner systems' members are recorded anew.
  void CollectFrameEntries(std::vector<Entry>& entries);
  const CNX_TieLineCombinerSysIDList& GetSystems() const { return m_systems; }
  // The value names a recorded combiner system.
  BOOL IsSystem(int nValue) const;
  // The level entries of an end: a frame's distinct levels in matrix and
  // component order; a combiner system's one level (none when its device is
  // missing).
  void CollectLevelEntries(int nValue, std::vector<Entry>& entries) const;
  // The system level, -1 when the system's device is missing.
  int GetSystemLevel(int nSystemID) const;
  // The outputs (inputs) of an end on a level, ports without a name left
  // out; TRUE when some were left out.
  BOOL CollectPortEntries(int nValue, int nLevel, BOOL bOutputs, std::vector<Entry>& entries);
  Classification Classify(const CNX_TieLineConnectionInfo& thread) const;
  // Expands the thread nCount times (output and input plus 0 .. nCount-1)
  // into new connections appended to out, with marking the ports they
  // take when bMark is set. At most nCapacity are held in out; FALSE when
  // a further connection was due (it and all after it are not made).
  BOOL Expand(const CNX_TieLineConnectionInfo& thread, int nCount, BOOL bMark, int nCapacity,
              std::vector<std::unique_ptr<CNX_TieLineConnectionInfo>>& out) const;
  // The combiner system of a frame that is a member of one, else the ID.
  int NormaliseEnd(int nFrameID) const;

  // The frame of a frame ID (list kind 0), null when none.
  CNX_RouterFrame* FindFrame(int nFrameID) const;
  // The first component, in matrix and component order, on the level.
  static CNX_Component* FindLevelComponent(const CNX_RouterFrame* pFrame, int nLevel);
  // The texts of a physical output (the name of the logical destination
  // that uses it) and of a physical input (its source name) on a level.
  static CString OutputName(int nLevel, int nOutput);
  static CString InputName(int nLevel, int nInput);
  static CString LevelName(int nLevel);
  // The name of the frame of a frame ID, or the format (one %d) with the ID
  // when the list has no such frame.
  static CString FrameName(const CNX_DeviceList* pDevices, int nFrameID, LPCTSTR lpszUnknown);
  // The tie-line role of the frame of a frame ID, -1 when there is none.
  static int FrameRole(const CNX_DeviceList* pDevices, int nFrameID);

 private:
  // The member frames of a system, in member order, with their roles.
  struct Member {
    CNX_RouterFrame* pFrame;
    int nRole;
  };
  std::vector<Member> Members(int nSystemID) const;
  CNX_RouterFrame* MemberOf(int nDeviceID) const;
  void AddPorts(const CNX_Component& component, int nLevel, BOOL bOutputs, std::vector<Entry>& entries,
                BOOL& bLeftOut) const;

  CNX_DeviceList* m_pDevices;
  CNX_TieLineCombinerSysIDList m_systems;
  std::vector<int> m_rememberedFirsts;
};
