// Building a combiner system's member frames and the tie lines between
// them from its layout.
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSource.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/Trace.h"

namespace {

// Selects the frame sizes, size codes and output numbering in BuildSystemFrames; k576x120 takes
// precedence over kType2And9.
enum class Builder { kType1, kType2And9, k576x120, kPrimaryCombiner };

// What one member frame is built with.
struct Member {
  // The defaults matter: BuildSystemFrames sets only what differs, so the type 2 and 9 primaries
  // keep size code 61 and 4 input boards from here.
  int frameSize = 3;
  bool detectedSize = false;
  int matrixType = 0;
  int stereo = 0;
  int sizeCode = 61, inBoards = 4, outBoards = 2;
  int logical = 61;
  int inSignal = 0, outSignal = 0;
  // Nonzero turns on output monitoring for the frame's matrix.
  int member = 0;
  int firstInput = 0, firstOutput = 0, secondInput = 0;
  // Borrowed from the rules database, which must outlive each MakeFrame call; null leaves the
  // matrix without a signal list.
  const CNX_AltrivonAllowedMatrixType* allowed = nullptr;
};

// Builds one complete frame with one matrix and one component, or two components for frame type 6.
// Nothing is registered here; the caller hands the frame to a manager.
std::unique_ptr<CNX_AltrivonFrame> MakeFrame(const CNX_AltrivonCombinerSystem& s, const Member& m, int nFrameID,
                                             int nRole, const char* prefix, int nNumber, COLORREF left,
                                             COLORREF right) {
  auto frame = std::make_unique<CNX_AltrivonFrame>();
  frame->SetFrameID(nFrameID);
  frame->SetCombinerSystemID(s.GetSystemID());
  frame->SetTieLineMode(nRole);
  frame->SetFrameSize(m.frameSize);
  if (m.detectedSize) frame->SetDetectedFrameSize(m.frameSize);
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(m.matrixType);
  CNX_MatrixSize& size = *matrix->GetMatrixSize();
  size.SetStereo(m.stereo);
  int in = 0, out = 0;
  CNX_MatrixSize::LookupCatalogue(m.sizeCode, in, out);
  size.SetSizeCode(m.sizeCode, in, out);
  size.StoreInputBoardCount(m.inBoards);
  size.StoreOutputBoardCount(m.outBoards);
  // From here on in and out hold the logical size instead of the physical one. The component
  // counts below use these values, so this lookup must stay between the physical size and the
  // components.
  CNX_MatrixSize::LookupCatalogue(m.logical, in, out);
  size.SetLogicalSizeCode(m.logical, in, out);
  int lin = 0, lout = 0;
  s.GetBoardCounts(m.logical, lin, lout);
  size.StoreLogicalInputBoardCount(lin);
  size.StoreLogicalOutputBoardCount(lout);
  if (m.allowed) matrix->SetAllowedSignalList(*m.allowed->GetSignalList());
  if (m.member) {
    matrix->SetOutputMonitoring(1);
    matrix->SetOutputMonitoringLevel(s.GetCombLevel());
    matrix->SetOutputMonitoringDestination(0);
  }
  // Frame type 6 splits the matrix into a left and a right component, named for example "P1 L" and
  // "P1 R". They share the output start but have their own input start and colour.
  const bool pair = s.GetCombFrameType() == 6;
  for (int c = 0; c < (pair ? 2 : 1); ++c) {
    auto* component = new CNX_Component;
    char name[32];
    std::snprintf(name, sizeof name, pair ? (c == 0 ? "%s%d L" : "%s%d R") : "%s%d", prefix, nNumber);
    component->SetName(name);
    component->SetColor(c == 0 ? left : right);
    component->SetLevel(s.GetCombLevel());
    component->SetFirstInput(c == 0 ? m.firstInput : m.secondInput);
    component->SetFirstOutput(m.firstOutput);
    component->SetInputCount(in);
    component->SetOutputCount(out);
    component->SetSignalTypes(m.inSignal, m.outSignal);
    matrix->GetComponentManager()->AddComponent(component);
  }
  if (pair) {
    matrix->SetPartitionType(2, true);
    matrix->SetPartitioned(1);
  }
  frame->GetConfiguredMatrixManager()->AddMatrix(matrix);
  // Tall members carry the standard wideband cards; the others empty slots.
  if (m.frameSize == 5)
    frame->AddWidebandDefaultCards();
  else
    frame->GetCardManager()->SetSlotCount(frame->GetFrameHeight());
  return frame;
}

}  // namespace

// Picks the build variant, works out the layout, chooses all frame IDs, then makes the primaries,
// the combiners and last the tie lines. It returns FALSE before any frame is made if rules, room
// or IDs are lacking.
BOOL CNX_AltrivonCombinerSystem::BuildSystemFrames(CNX_FrameIDSource& ids, CNX_AltrivonManager& primary,
                                                   CNX_AltrivonManager& combiner) {
  const int T = m_nFrameType;
  const bool tall = (T == 2 || T == 9) && m_nNumSources == 576 && m_nNumDests == 120;
  const Builder builder = T == 1                ? Builder::kType1
                          : tall                ? Builder::k576x120
                          : T == 2 || T == 9    ? Builder::kType2And9
                                                : Builder::kPrimaryCombiner;
  // Held until the function returns, because MakeFrame reads signal lists through the matrix types
  // found in it.
  std::unique_ptr<CNX_AltrivonRulesDatabaseRev1> rules(CNX_AltrivonRulesFactory().LoadLatestRulesDatabase());
  // Type 12 gets no matrix type on purpose of this test, so it ends in the FALSE return below.
  const CNX_AltrivonAllowedMatrixType* allowed = rules && T != 12 ? rules->FindMatrixType(T) : nullptr;
  // Type 9 systems without gold combiners use matrix type 4 in their combiners, so that type must
  // be in the rules as well.
  const bool sdiCombiners = builder == Builder::kType2And9 && T == 9 && !m_nHasGoldComb;
  const CNX_AltrivonAllowedMatrixType* allowed4 = rules ? rules->FindMatrixType(4) : nullptr;
  if (!allowed || (sdiCombiners && !allowed4)) {
    TraceChannel("altrivon", "combiner system %d: the rules hold no matrix type %d; no frames built\n", m_nSystemID,
                 sdiCombiners && allowed ? 4 : T);
    return FALSE;
  }
  // The general formula does not fit this size: 120 / 32 gives 3 combiners, which cover 96
  // destinations. Five combiners of 24 outputs cover all 120, and five rows of 128 sources cover
  // 576.
  if (builder == Builder::k576x120) {
    m_nNumPrimRows = 5;
    m_nNumPrimCols = 1;
    m_nNumPrimFrames = 5;
    m_nNumCombFrames = 5;
  } else {
    CalculateLayoutAndCounts();
  }
  const int R = m_nNumPrimRows, C = m_nNumPrimCols, nComb = m_nNumCombFrames;
  const int nPrim = R * C;
  if (nPrim > kMaxFrames || nComb > kMaxFrames) return FALSE;
  // Every frame ID first, so that a shortage builds nothing.
  std::vector<int> frameIDs;
  // Chosen IDs are not yet reserved in ids, so this set keeps the search from giving the same one
  // twice.
  std::set<int> taken;
  for (int k = 0; k < nPrim + nComb; ++k) {
    auto firstFree = [&](int from) {
      int id = ids.FirstFreeFrameID(from);
      while (id >= 0 && taken.count(id)) id = ids.FirstFreeFrameID(id + 1);
      return id;
    };
    int id = firstFree(m_nStartingFrameID < 0 ? 0 : m_nStartingFrameID);
    // The search wraps once: starting at 126 with all IDs free, the members get 126, 127, 0, 1 and
    // so on.
    if (id > 127 || id < 0) id = firstFree(0);
    if (id < 0) {
      TraceChannel("altrivon", "combiner system %d: no free frame ID for member %d; no frames built\n", m_nSystemID,
                   k);
      return FALSE;
    }
    taken.insert(id);
    frameIDs.push_back(id);
  }
  // Reserved only when every member has an ID, so a shortage leaves the source unchanged.
  for (int id : frameIDs) ids.ReserveFrameID(id);

  // Without combiners the primaries drive the destinations themselves, so dual output and
  // monitoring belong to them; otherwise the combiners carry both.
  const bool noCombiners = nComb == 0;
  Member p;
  p.matrixType = T;
  p.allowed = allowed;
  p.stereo = noCombiners ? m_nHasDualOutput : 0;
  p.member = noCombiners && m_nHasOutputMon;
  p.inSignal = p.outSignal = m_nSignalType;
  switch (builder) {
    case Builder::kType1:
    case Builder::kPrimaryCombiner:
      p.frameSize = noCombiners && m_nHasDualOutput ? 4 : 3;
      p.sizeCode = builder == Builder::kType1 ? 61 : 59;
      p.inBoards = 4;
      p.outBoards = 2;
      break;
    case Builder::kType2And9:
      p.frameSize = T == 9 ? 5 : 4;
      p.detectedSize = T == 9;
      p.outBoards = 4;
      if (T == 9) p.inSignal = m_nInputSignalType;
      break;
    case Builder::k576x120:
      p.frameSize = 5;
      p.detectedSize = true;
      p.outBoards = 4;
      p.inSignal = m_nInputSignalType;
      break;
  }
  for (int col = 0; col < C; ++col) {
    for (int row = 0; row < R; ++row) {
      // Frames are numbered down each column: with 3 rows, row 0 of column 1 is k = 3.
      // BuildTieLines gets the column back as k / R, so the two must keep the same order.
      const int k = col * R + row;
      // Four frames take 4 * 128 = 512 sources, so the fifth has only 64 left and uses another
      // code.
      p.logical = builder == Builder::k576x120 ? (k == 4 ? 222 : 336) : GetMemberSizeCode(row, TRUE, col);
      p.firstInput = p.secondInput = m_nFirstSource + 128 * (builder == Builder::k576x120 ? k : row);
      // Outputs that feed combiners start at the tie-line offset in every primary, matching the
      // numbers AddTieLine uses; without combiners they are real destinations, spread by column.
      if (!noCombiners)
        p.firstOutput = m_nStartingDestOffset;
      else if (builder == Builder::kPrimaryCombiner)
        p.firstOutput = m_nFirstDest + (m_nNumSources > 256 ? 32 : 64) * col;
      else
        p.firstOutput = m_nFirstDest + 128 * col;
      SetPrimFrameID(k, frameIDs[static_cast<size_t>(k)]);
      // Role 2 marks a primary and role 3, below, a combiner. The manager takes over the released
      // frame.
      primary.AddFrame(MakeFrame(*this, p, frameIDs[static_cast<size_t>(k)], 2, "P", k + 1, 0xFFFF, 0xE1FF).release());
    }
  }
  Member c;
  c.matrixType = T;
  c.allowed = allowed;
  c.stereo = m_nHasDualOutput;
  c.member = m_nHasOutputMon;
  c.frameSize = m_nHasDualOutput ? 4 : 3;
  c.sizeCode = builder == Builder::kType1 ? 61 : 59;
  c.outBoards = 2;
  c.inSignal = c.outSignal = m_nSignalType;
  if (builder == Builder::kType2And9 && T == 9) {
    // Gold combiners stay type 9, in size 5 frames with their own output signal; the others become
    // type 4 matrices with signal 12 on both sides.
    if (m_nHasGoldComb) {
      c.frameSize = 5;
      c.detectedSize = true;
      c.sizeCode = 61;
      c.outBoards = 4;
      c.inSignal = m_nInputSignalType;
      c.outSignal = 44;
    } else {
      c.matrixType = 4;
      c.allowed = allowed4;
      c.inSignal = c.outSignal = 12;
    }
  } else if (builder == Builder::k576x120) {
    c.frameSize = 5;
    c.detectedSize = true;
    c.sizeCode = 61;
    c.outBoards = 4;
    c.inSignal = m_nInputSignalType;
  }
  for (int a = 0; a < nComb; ++a) {
    c.logical = builder == Builder::k576x120 ? 314 : GetMemberSizeCode(a, FALSE, 0);
    c.firstInput = m_nStartingSourceOffset;
    c.secondInput = m_nFirstSource + m_nStartingSourceOffset;
    // Each combiner covers its own block of destinations. In the 576 x 120 build the fifth starts
    // 4 * 24 = 96 above the first destination and ends at 119.
    c.firstOutput = m_nFirstDest + (builder == Builder::k576x120 ? 24 : m_nNumSources > 256 ? 32 : 64) * a;
    // IDs behind the first nPrim entries belong to the combiners.
    const int id = frameIDs[static_cast<size_t>(nPrim + a)];
    SetCombFrameID(a, id);
    combiner.AddFrame(MakeFrame(*this, c, id, 3, "C", a + 1, 0x8000, 0xC800).release());
  }
  // Must come last, because it finds the frames through the managers and compares their counts
  // with the system's.
  BuildTieLines(primary, combiner);
  return TRUE;
}

// Walks the outputs of each primary and joins each to the next input of the combiner that serves
// its destinations. A primary's record is finished in one pass, while the combiners' records grow
// across all primaries and are handed over at the end.
void CNX_AltrivonCombinerSystem::BuildTieLines(CNX_AltrivonManager& primary, CNX_AltrivonManager& combiner) {
  const int nComb = m_nNumCombFrames;
  // The managers must hold exactly this system's frames; with any other count no tie line is made.
  if (nComb < 1 || primary.GetFrameCount() != m_nNumPrimFrames || combiner.GetFrameCount() != nComb) return;
  const bool tall = (m_nFrameType == 2 || m_nFrameType == 9) && m_nNumSources == 576 && m_nNumDests == 120;
  // At least 1, because k is divided by it.
  const int R = std::max(1, m_nNumPrimRows);
  std::vector<std::unique_ptr<CNX_AltrivonTieLineInformation>> in(static_cast<size_t>(nComb));
  // Next unused input of each combiner. It runs on across primaries, so if each sends 32 outputs
  // to combiner 0, the first takes inputs 0-31 and the second 32-63.
  std::vector<int> counters(static_cast<size_t>(nComb), 0);
  for (auto& info : in) {
    info = std::make_unique<CNX_AltrivonTieLineInformation>();
    info->SetLevel(m_nLevel);
  }
  for (int k = 0; k < primary.GetFrameCount(); ++k) {
    CNX_AltrivonFrame& p = *primary.GetFrame(k);
    const CNX_Matrix* matrix = p.GetConfiguredMatrixManager()->GetMatrix(0);
    if (!matrix) continue;
    auto out = std::make_unique<CNX_AltrivonTieLineInformation>();
    out->SetLevel(m_nLevel);
    const int col = tall ? 0 : k / R;
    const int outputs = matrix->GetMatrixSize()->GetLogicalOutputs();
    const int half = outputs / 2;
    for (int i = 0; i < outputs; ++i) {
      // Combiners per column follow from the block size used for their first outputs. A wide
      // column has four of 32 above 256 sources, so output 40 of column 1 goes to 4 + 1 = 5; at
      // 256 or fewer it has two, split at half. A narrow column has two above 256 sources and
      // otherwise one.
      int target = -1;
      if (tall)
        target = i < 120 ? i / 24 : -1;
      else if (IsWideColumnGroup() && m_nNumSources > 256)
        target = i < 128 ? 4 * col + i / 32 : -1;
      else if (IsWideColumnGroup())
        target = m_nNumDests <= 64 || i < half ? 2 * col : 2 * col + 1;
      else if (m_nNumSources > 256)
        target = m_nNumDests <= 32 || i < half ? 2 * col : 2 * col + 1;
      else
        target = col;
      // Outputs without a combiner get no tie line: with 3 combiners, output 96 of a wide column
      // above 256 sources gives target 3 and is passed over.
      if (target < 0 || target >= nComb) continue;
      CNX_AltrivonFrame& c = *combiner.GetFrame(target);
      CNX_AltrivonTieLineInformation& cin = *in[static_cast<size_t>(target)];
      // Many tie lines join the same two frames, but each linked frame ID is entered once on
      // either side.
      bool known = false;
      for (int j = 0; j < out->GetLinkedFrameCount(); ++j) known = known || out->GetLinkedFrame(j) == c.GetFrameID();
      if (!known) out->AddLinkedFrame(c.GetFrameID());
      known = false;
      for (int j = 0; j < cin.GetLinkedFrameCount(); ++j) known = known || cin.GetLinkedFrame(j) == p.GetFrameID();
      if (!known) cin.AddLinkedFrame(p.GetFrameID());
      AddTieLine(p, c, *out, cin, i, counters[static_cast<size_t>(target)]++);
    }
    p.AddTieLineInformation(out.release());
  }
  for (int a = 0; a < nComb; ++a) combiner.GetFrame(a)->AddTieLineInformation(in[static_cast<size_t>(a)].release());
}

// Makes both ends of one tie line: output i on the primary and input n on the combiner, each
// naming the other frame. Both carry connection number i, so the ends can be matched.
void CNX_AltrivonCombinerSystem::AddTieLine(CNX_AltrivonFrame& primary, CNX_AltrivonFrame& combiner,
                                            CNX_AltrivonTieLineInformation& outputs,
                                            CNX_AltrivonTieLineInformation& inputs, int i, int n) const {
  auto* out = new CNX_TieLineOUT(combiner.GetFrameID(), m_nLevel, m_nStartingDestOffset + i, m_nSignalType);
  out->SetConnectionNumber(i);
  outputs.AddOutput(out);
  auto list = std::make_unique<CNX_TieLineRemoteInputsList>();
  // Kept because release() gives the list away before its entry is added; it is used only if the
  // access manager returned a valid ID.
  CNX_TieLineRemoteInputsList* pList = list.get();
  const int listID = combiner.GetRemoteInputsAccessManager()->AddRemoteInputsList(list.release());
  const CNX_Matrix* source = primary.GetConfiguredMatrixManager()->GetMatrix(0);
  if (listID >= 0 && source && source->GetComponentCount() > 0) {
    auto* entry = new CNX_TieLineRemoteInputs;
    entry->FillFromComponent(primary.GetFrameID(), source->GetComponent(0));
    pList->Add(entry);
  }
  auto* in = new CNX_TieLineIN(primary.GetFrameID(), m_nLevel, m_nStartingSourceOffset + n, GetEffectiveSignalType(),
                               CNX_TieLineIN::kDefaultThreadTimeout);
  in->SetConnectionNumber(i);
  in->SetRemoteInputsID(listID);
  inputs.AddInput(in);
  // The ports the tie line takes.
  auto mark = [this](CNX_AltrivonFrame& frame, bool input, int number) {
    const CNX_MatrixManager& list = *frame.GetConfiguredMatrixManager();
    for (int m = 0; m < list.GetCount(); ++m)
      for (int j = 0; j < list.GetMatrix(m)->GetComponentCount(); ++j) {
        CNX_Component& comp = *list.GetMatrix(m)->GetComponent(j);
        // Marks the port on the first component at the system's level and stops there.
        if (comp.GetLevel() != m_nLevel) continue;
        if (input)
          comp.SetInputPortState(number, 1);
        else
          comp.SetOutputPortState(number, 1);
        return;
      }
  };
  mark(combiner, true, m_nStartingSourceOffset + n);
  mark(primary, false, m_nStartingDestOffset + i);
}
