/*
 * Supplies the poll with what it needs to know of Altrivon combiner systems. One group of methods
 * copies values a frame already holds, one reads a system from a thread file, and one has a system
 * create its primary and combiner frames. The build methods for the different system types all end
 * in the same private helper. The object keeps no state of its own, so a single static instance
 * serves all calls.
 */
#include "editor/comm/poll/NX_AltrivonThreadServices.h"

#include <fstream>

#include "editor/comm/poll/NX_PollThreadServices.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSet.h"
#include "editor/model/tielineconnections/NX_TieLineFileReader.h"

namespace {

class CAltrivonThreadServices : public CNX_PollThreadServices {
 public:
  int GetThreadSwitch(const CNX_TieLineCapableFrame& frame) const override { return frame.GetThreadSwitch(); }
  CString GetThreadFileName(const CNX_AltrivonFrame& frame) const override {
    CString text;
    frame.GetSystemText(text);
    return text;
  }
  BOOL GetCombinerRecord(const CNX_AltrivonFrame& frame, CNX_CombinerRecord& record) const override {
    // A system ID of -1 means the frame belongs to no combiner system; the record is then left
    // untouched.
    if (frame.GetCombinerSystemID() == -1) return FALSE;
    record.nSystemID = frame.GetCombinerSystemID();
    record.nLevel = frame.GetCombinerLevel();
    // The system values are told apart by index alone: 0 sources, 1 destinations, 2 minimum cost,
    // 3 starting frame ID.
    record.nSources = frame.GetSystemValue(0);
    record.nDests = frame.GetSystemValue(1);
    record.nMinCost = frame.GetSystemValue(2);
    record.nStartingFrameID = frame.GetSystemValue(3);
    const CNX_MatrixManager* matrices = frame.GetConfiguredMatrixManager();
    // The first source and destination come from the first component of the first matrix. Without
    // one, both fields keep what the caller's record held.
    if (matrices->GetCount() > 0 && matrices->GetMatrix(0)->GetComponentCount() > 0) {
      const CNX_Component& c = *matrices->GetMatrix(0)->GetComponent(0);
      record.nFirstSource = c.GetFirstInput();
      record.nFirstDest = c.GetFirstOutput();
    }
    // The loops below append, so a record used before would otherwise keep the IDs of the earlier
    // frame.
    record.primaryIDs.clear();
    record.combinerIDs.clear();
    for (int i = 0; i < frame.GetPrimaryIDCount(); ++i) record.primaryIDs.push_back(frame.GetPrimaryFrameID(i));
    for (int i = 0; i < frame.GetCombinerIDCount(); ++i) record.combinerIDs.push_back(frame.GetCombinerFrameID(i));
    return TRUE;
  }
  std::unique_ptr<CNX_AltrivonCombinerSystem> ParseCombinerSystem(LPCTSTR lpszPath) const override {
    std::ifstream in(lpszPath ? lpszPath : "", std::ios::binary);
    CNX_TieLineFileReader reader;
    // The tests run in order, each relying on the one before: the file opened, it parsed, it held
    // a system, and that system has an ID.
    if (!in || !reader.ParseCombinerSystem(in) || !reader.GetCombinerSystem() ||
        reader.GetCombinerSystem()->GetSystemID() == -1)
      return nullptr;
    // The caller gets a copy of its own, since the reader and what it parsed are local to this
    // call.
    return std::make_unique<CNX_AltrivonCombinerSystem>(*reader.GetCombinerSystem());
  }
  BOOL BuildFramesType1(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) override {
    return Build(s, p, c);
  }
  BOOL BuildFramesType2(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) override {
    return Build(s, p, c);
  }
  BOOL BuildFrames576x120(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) override {
    return Build(s, p, c);
  }
  BOOL BuildFramesPrimaryCombiner(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p,
                                  CNX_AltrivonManager& c) override {
    return Build(s, p, c);
  }
  // The builder gives every frame its cards already.
  void BuildCards576x120(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {}
  void BuildCardsType1And2(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {}
  void BuildCardsPrimaryCombiner(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {}

 private:
  static BOOL Build(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) {
    // The poll numbers the built frames afterwards: any distinct IDs do.
    CNX_FrameIDSet ids;
    // The set starts empty on each build, so IDs are kept apart within one system but not between
    // two builds.
    return s.BuildSystemFrames(ids, p, c);
  }
};

}  // namespace

void RegisterAltrivonThreadServices() {
  // Static, as the poll is given only a pointer to it.
  static CAltrivonThreadServices services;
  SetPollThreadServices(&services);
}
