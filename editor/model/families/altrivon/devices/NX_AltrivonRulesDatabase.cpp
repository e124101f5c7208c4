/*
 * Answers what may sit where in a frame by arithmetic on slots, frame heights and matrix type
 * codes. GetNextFirstSlot proposes a slot for one new matrix, while AssignFirstSlots walks the
 * whole frame with the same even-slot rule and writes the results back. That walk tests combiner
 * members through the virtual PlacementAllowed, so a derived class can change the answer.
 * SlotAllowed holds the height and slot table that the placement rules end in.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabase.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

CNX_AltrivonRulesDatabase& CNX_AltrivonRulesDatabase::Assign(const CNX_RouterRulesDatabase& other) {
  Copy(other);
  return *this;
}

int CNX_AltrivonRulesDatabase::GetMatrixTypeCount(const CNX_RouterFrame*, int) const { return GetCount(); }

CNX_AltrivonAllowedMatrixType* CNX_AltrivonRulesDatabase::GetFirstMatrixType(const CNX_RouterFrame*, int,
                                                                             POSITION& pos) const {
  return GetFirst(pos);
}

CNX_AltrivonAllowedMatrixType* CNX_AltrivonRulesDatabase::GetNextMatrixType(const CNX_RouterFrame*, int,
                                                                            POSITION& pos) const {
  // An empty list answers null before pos is touched; otherwise pos must come from
  // GetFirstMatrixType or an earlier call here.
  if (GetCount() == 0) return nullptr;
  return GetNext(pos);
}

CNX_AltrivonAllowedMatrixType* CNX_AltrivonRulesDatabase::FindMatrixType(int nTypeID) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetAt(i)->GetTypeID() == nTypeID) return GetAt(i);
  return nullptr;
}

bool CNX_AltrivonRulesDatabase::CanUseStereoSize(const CNX_RouterFrame& frame, const CNX_MatrixSize& size,
                                                 int nFirstSlot) const {
  if (frame.GetFrameHeight() == 4) return false;
  // The stereo flag is set on a copy, so the caller's size keeps its form. With a stereo form of 2
  // boards, slot 4 of a height-6 frame fits (4 + 2 <= 6) and slot 5 does not.
  CNX_MatrixSize stereo(size);
  stereo.SetStereo(1);
  return nFirstSlot + stereo.GetBoardCount() <= frame.GetFrameHeight();
}

int CNX_AltrivonRulesDatabase::GetNextFirstSlot(const CNX_RouterFrame& frame, int nMatrixType, int) const {
  const CNX_MatrixManager* matrices = frame.GetMatrixManager();
  int next = 0, last = 0;
  if (matrices && matrices->GetCount() > 0) {
    const CNX_Matrix& m = *matrices->GetMatrix(matrices->GetCount() - 1);
    next = m.GetFirstSlot() + m.GetMatrixSize()->GetBoardCount();
    last = m.GetMatrixType();
  }
  if (next % 2 == 0) return next;
  // Only an odd slot gets here. With next at 1 after a high-definition matrix, another one takes 1
  // and kSdi moves to 2; after kSdi it is the high-definition one that moves to 2.
  if (last == kHighDefinition) return nMatrixType == kHighDefinition || nMatrixType == -1 ? next : next + 1;
  return nMatrixType == kHighDefinition ? next + 1 : next;
}

void CNX_AltrivonRulesDatabase::AssignFirstSlots(CNX_RouterFrame& frame) const {
  CNX_MatrixManager* matrices = frame.GetMatrixManager();
  if (!matrices) return;
  int slot = 0, previous = 0;
  for (int i = 0; i < matrices->GetCount(); ++i) {
    CNX_Matrix& m = *matrices->GetMatrix(i);
    const int type = m.GetMatrixType();
    // Leaves a slot empty only where high-definition meets another type on an odd slot. The
    // initial previous value has no effect, because slot 0 is even.
    if (slot % 2 == 1 && ((previous == kHighDefinition) != (type == kHighDefinition))) ++slot;
    // Matrices are settled in order, so matrix 0 has its final monitoring flag before SlotAllowed
    // reads it for a later audio matrix at slot 2. A refused member keeps its slot and loses only
    // the flag.
    m.SetFirstSlot(slot);
    const CNX_MatrixSize& size = *m.GetMatrixSize();
    // A combiner member is a matrix with output monitoring (the same flag).
    if (m.IsOutputMonitoring() &&
        !PlacementAllowed(frame, type, slot, size.GetOutputBoardCount(), size.GetLogicalOutputBoardCount(),
                          size.IsStereo()))
      m.SetOutputMonitoring(0);
    slot += size.GetBoardCount();
    previous = type;
  }
}

bool CNX_AltrivonRulesDatabase::SlotAllowed(const CNX_RouterFrame& frame, int nMatrixType, int nFirstSlot) {
  const int h = frame.GetFrameHeight(), s = nFirstSlot;
  switch (nMatrixType) {
    case kAnalogVideo:
    case kSdi:
      if (h == 4) return s == 0;
      if (h == 6) return s == 0 || s == 2 || s == 4;
      if (h == 8) return s == 0 || s == 2 || s == 4 || s == 6;
      return false;
    case kMonoAudio:
    case kAesEbu:
    case kStereoAudio: {
      if (h == 8) return s == 0 || s == 2 || s == 4 || s == 6;
      if (h != 4 && h != 6) return false;
      if (s == 0 || (h == 6 && s == 4)) return true;
      if (s != 2) return false;
      // The first-matrix test: not after an audio combiner member.
      const CNX_MatrixManager* matrices = frame.GetMatrixManager();
      if (!matrices || matrices->GetCount() == 0) return true;
      const CNX_Matrix& first = *matrices->GetMatrix(0);
      const int t = first.GetMatrixType();
      return !(first.IsOutputMonitoring() && (t == kMonoAudio || t == kAesEbu || t == kStereoAudio));
    }
    // High-definition, data router and multi-rate types end here; callers decide multi-rate before
    // asking.
    default:
      return false;
  }
}

bool CNX_AltrivonRulesDatabase::IsCombinerPlacementAllowed(const CNX_RouterFrame& frame, int nMatrixType,
                                                           int nFirstSlot, int nOutputBoards,
                                                           int nLogicalOutputBoards, int nStereo) const {
  if (nStereo == 1 && nLogicalOutputBoards < 3) return false;
  if (nMatrixType != kMultiRate && nOutputBoards > 2 && nLogicalOutputBoards < 2) return false;
  // Multi-rate skips the output board test above but needs slot 0 of a height-8 frame.
  if (nMatrixType == kMultiRate) return frame.GetFrameHeight() == 8 && nFirstSlot == 0;
  return SlotAllowed(frame, nMatrixType, nFirstSlot);
}
