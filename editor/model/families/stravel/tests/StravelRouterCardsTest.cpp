// The cards and modules of a Stravel frame's matrices: modules for the
// cards the matrices use (shared slots, the class-8 fallback, covered
// slots), component signal types from the card classes, the counts of
// empty detected cards, dual-output slots, slot sharing, the partner
// links of matrices and the DX and MX cards the matrix rows ask about.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"

using frame_test::MakeMatrix;

namespace {

// A module of the tests' definitions.
CStravelModule CardModule(int nId, LPCTSTR lpszName, int nClass, int nType, int nTdm, int nOptions, int nPorts) {
  CStravelModule m = stravel_test::MakeModule(nId, lpszName, nClass, nType);
  m.SetTDMCard(nTdm);
  // nOptions serves as the support flag and also as the switch for 16 audio channels. Module 83
  // therefore has 8 inputs and 16 audio inputs, while module 24 has 8 and none.
  m.SetSupportOptions(nOptions);
  if (nType == 1) {
    m.SetInputs(nPorts);
    m.SetAudioInputs(nOptions != 0 ? 16 : 0);
  } else {
    m.SetOutputs(nPorts);
    m.SetAudioOutputs(nOptions != 0 ? 16 : 0);
  }
  return m;
}

// HD video modules (plain and with options), AES TDM modules and the DX
// and MX options of the HD class.
CStravelModuleHelper Definitions() {
  CStravelModuleHelper helper;
  // Class 8 has a plain module and one with options for each direction, so the options flag is
  // what separates 24 from 83 and 34 from 88.
  helper.AddModule(CardModule(24, "SV-HD-IN", 8, 1, 0, 0, 8));
  helper.AddModule(CardModule(34, "SV-HD-OUT", 8, 0, 0, 0, 8));
  helper.AddModule(CardModule(83, "SV-HD-IN-OPT", 8, 1, 0, 1, 8));
  helper.AddModule(CardModule(88, "SV-HD-OUT-OPT", 8, 0, 0, 1, 8));
  helper.AddModule(CardModule(70, "SV-AES-TDM-IN", 4, 1, 1, 0, 16));
  helper.AddModule(CardModule(71, "SV-AES-TDM-OUT", 4, 0, 1, 0, 16));
  // DX, id 3, is an input option and MX, id 4, an output option. The tests read these ids back
  // from the cards' plugin options.
  for (const auto& [nId, lpszDescription, bInput] : {std::tuple{3, "DX", true}, std::tuple{4, "MX", false}}) {
    CStravelSubmodule option;
    option.SetProductId(nId);
    option.SetDescription(lpszDescription);
    option.SetInput(bInput ? 1 : 0);
    option.SetOutput(bInput ? 0 : 1);
    option.AddClassFromText("HD/SD");
    helper.AddSubmodule(option);
  }
  return helper;
}

// A matrix of the type and Stravel kind on the input and output slots.
CNX_Matrix* SlotMatrix(int nType, int nKind, std::vector<int> inputs, std::vector<int> outputs, int nComponents = 1) {
  // The matrix starts with no inputs or outputs; its board slots are what the router goes by. The
  // caller hands the raw pointer to a matrix manager, which then owns it.
  CNX_Matrix* pMatrix = MakeMatrix(nType, 0, 0, nComponents);
  CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
  pSize->SetMatrixKind(nKind);
  for (int s : inputs) pSize->AddInputBoardSlot(s);
  for (int s : outputs) pSize->AddOutputBoardSlot(s);
  return pMatrix;
}

std::vector<WORD> OutputSlots(const CNX_Matrix& matrix) {
  std::vector<WORD> slots;
  matrix.GetMatrixSize()->GetOutputBoardSlots(slots);
  return slots;
}

std::vector<WORD> Options(const CNX_AltrivonMatrixCard& card) {
  CWordArray options;
  card.GetPluginOptions(options);
  return std::vector<WORD>(options.begin(), options.end());
}

// Members are built in the order declared, and m_scope needs a finished m_context. The frame comes
// after both, so it is also destroyed while the scope still holds.
class StravelRouterCardsTest : public ::testing::Test {
 protected:
  StravelRouterCardsTest() : m_scope(m_context) {}

  // The pointer is dereferenced unchecked, so these two serve just for slots that have a card
  // object. The second argument of FindCard picks the side, 1 for input and 0 for output.
  CNX_AltrivonMatrixCard& Input(int nSlot) { return *m_frame.GetConfiguredCards()->FindCard(nSlot, 1); }
  CNX_AltrivonMatrixCard& Output(int nSlot) { return *m_frame.GetConfiguredCards()->FindCard(nSlot, 0); }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  CStravelRouter m_frame;
  CStravelModuleHelper m_helper = Definitions();
};

}  // namespace

// The first matrix uses input slots 0 and 1 and output slots 0 and 2; the second shares input 1
// and output 2. Input 0 is thus the unshared card to compare with. A TDM partner brings the
// options modules to the shared cards, a second video matrix does not.
TEST_F(StravelRouterCardsTest, SlotsSharedByVideoAndTdmAudioTakeTheOptionsModule) {
  const struct {
    const char* what;
    int nOtherType, nOtherKind;
    bool bOptions;
  } cases[] = {{"video and TDM audio", 2, 2, true},
               {"video and TDM multiviewer audio", 2, 5, true},
               {"two video matrices", 9, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CStravelRouter frame;
    frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(9, 1, {0, 1}, {0, 2}));
    frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(c.nOtherType, c.nOtherKind, {1}, {2}));
    // The matrices must be in place first, since the assignment works out from their slots which
    // cards need a module and which are shared.
    frame.AssignModulesToCards(m_helper);
    const CNX_AltrivonMatrixCard& plain = *frame.GetConfiguredCards()->FindCard(0, 1);
    EXPECT_EQ(std::string(plain.GetCardClassDescr()), "SV-HD-IN");
    EXPECT_EQ(plain.GetCardClassID(), 24);
    EXPECT_EQ(plain.GetCardClass(), 8);
    EXPECT_EQ(plain.GetNumPhysIns(), 8);
    const CNX_AltrivonMatrixCard& input = *frame.GetConfiguredCards()->FindCard(1, 1);
    const CNX_AltrivonMatrixCard& output = *frame.GetConfiguredCards()->FindCard(2, 0);
    EXPECT_EQ(input.GetCardClass(), 8);
    if (c.bOptions) {
      EXPECT_EQ(std::string(input.GetCardClassDescr()), "SV-HD-IN-OPT");
      EXPECT_EQ(input.GetCardGroupID(), 1);
      // The options module has 8 inputs and 16 audio inputs, and the card ends up with 16. The
      // plain module has no audio inputs and leaves the card at 8.
      EXPECT_EQ(input.GetNumPhysIns(), 16);
      EXPECT_EQ(Options(input), std::vector<WORD>{3});
      EXPECT_EQ(std::string(output.GetCardClassDescr()), "SV-HD-OUT-OPT");
      EXPECT_EQ(output.GetCardClassID(), 88);
      EXPECT_EQ(output.GetNumPhysOuts(), 16);
      EXPECT_EQ(Options(output), std::vector<WORD>{4});
    } else {
      EXPECT_EQ(std::string(input.GetCardClassDescr()), "SV-HD-IN");
      EXPECT_EQ(input.GetNumPhysIns(), 8);
      EXPECT_TRUE(Options(input).empty());
      EXPECT_EQ(std::string(output.GetCardClassDescr()), "SV-HD-OUT");
    }
    // The TDM matrix finds the slots taken already.
    EXPECT_EQ(frame.GetConfiguredCards()->FindCard(0, 0)->GetCardClass(), 8);
  }
}

// The fallback lends a module but not its class: the cards keep classes 1 and 9, while the name
// and id come from the class-8 modules 24 and 34.
TEST_F(StravelRouterCardsTest, AClassWithoutModulesTakesTheClass8Modules) {
  m_frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(0, 1, {3}, {}));
  m_frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(6, 1, {}, {4}));
  m_frame.AssignModulesToCards(m_helper);
  EXPECT_EQ(Input(3).GetCardClass(), 1);
  EXPECT_EQ(std::string(Input(3).GetCardClassDescr()), "SV-HD-IN");
  EXPECT_EQ(Output(4).GetCardClass(), 9);
  EXPECT_EQ(Output(4).GetCardClassID(), 34);

  // With no module at all the card stays as it was.
  CStravelRouter frame;
  frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(9, 1, {5}, {}));
  frame.AssignModulesToCards(CStravelModuleHelper());
  const CNX_AltrivonMatrixCard& card = *frame.GetConfiguredCards()->FindCard(5, 1);
  EXPECT_EQ(card.GetCardClass(), 15);
  EXPECT_EQ(std::string(card.GetCardClassDescr()), "");
  // A card already there keeps its module.
  Input(3).SetCardClassDescr("Kept");
  // Without that rule this second run would put SV-HD-IN back.
  m_frame.AssignModulesToCards(m_helper);
  EXPECT_EQ(std::string(Input(3).GetCardClassDescr()), "Kept");
}

// The ports of a covered slot are taken out of the matrix's port map, and those left are dealt out
// again to the components in the way the partition type says.
TEST_F(StravelRouterCardsTest, CoveredOutputSlotsLeaveTheirMatrix) {
  // Two components; slots 2 and 3 hold four output ports each, slot 2 is
  // covered by its neighbour's module.
  for (const int nPartition : {0, 1}) {
    SCOPED_TRACE("partition " + std::to_string(nPartition));
    CStravelRouter frame;
    CNX_Matrix* pMatrix = SlotMatrix(9, 1, {}, {2, 3}, 2);
    pMatrix->SetPartitionType(nPartition, false);
    // Three parallel arrays with one entry for each output: entries 0 to 3 are the ports of slot
    // 2, entries 4 to 7 those of slot 3.
    std::vector<WORD> ports, boards, states;
    for (int nSlot : {2, 3}) {
      for (int nPort = 0; nPort < 4; ++nPort) {
        ports.push_back(static_cast<WORD>(nPort));
        boards.push_back(static_cast<WORD>(nSlot));
        states.push_back(2);
      }
    }
    pMatrix->GetMatrixSize()->SetOutputPortMaps(ports, boards, states);
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
    CNX_AltrivonMatrixCard& covered = *frame.GetConfiguredCards()->FindCard(2, 0);
    // The class and flags must be set before the modules are assigned, because that call has to
    // see that slot 2 is covered and leave it without a module.
    covered.SetCardClass(8);
    covered.SetBackPanelFlags(14);
    frame.AssignModulesToCards(m_helper);
    EXPECT_EQ(std::string(covered.GetCardClassDescr()), "");
    // The vectors are filled anew, not appended to: eight entries went in, and the four of slot 3
    // come back.
    pMatrix->GetMatrixSize()->GetOutputPortMaps(ports, boards, states);
    EXPECT_EQ(boards, (std::vector<WORD>{3, 3, 3, 3}));
    for (int k = 0; k < 2; ++k) {
      const CNX_Component* pComponent = pMatrix->GetComponent(k);
      // Four outputs over two components leave two each. Partition type 0 deals blocks, so
      // component 0 has ports 0 and 1; type 1 deals in turn, so it has 0 and 2. Entry 1 is checked
      // because entry 0 of component 0 is port 0 either way.
      ASSERT_EQ(pComponent->GetOutputCount(), 2);
      int nPort = 0, nBoard = 0, nState = 0;
      pComponent->GetOutputMappingEntry(1, nPort, nBoard, nState);
      EXPECT_EQ(nBoard, 3);
      // In blocks: component 1 has ports 2 and 3; in turn: ports 1 and 3.
      EXPECT_EQ(nPort, nPartition == 0 ? 2 * k + 1 : 2 + k);
      // The test sets no signal type, so the 44 comes from the same assignment.
      EXPECT_EQ(pComponent->GetOutputSignalType(1), 44);
    }
  }
}

TEST_F(StravelRouterCardsTest, SignalTypesFollowTheCardClasses) {
  CNX_Matrix* pMatrix = SlotMatrix(9, 1, {0, 1}, {3});
  CNX_Component* pComponent = pMatrix->GetComponent(0);
  pComponent->SetInputCount(2);
  // The arguments are the entry, port, board and state. The board number is the card's slot, and
  // through it an input or output finds the card whose class gives its signal type.
  pComponent->SetInputMappingEntry(0, 0, 0, 1);
  pComponent->SetInputMappingEntry(1, 0, 1, 1);
  // The card in slot 1 gets no class in this test. The preset 7 would show if the update wrote a
  // type there anyway.
  pComponent->SetInputSignalType(1, 7);
  pComponent->SetOutputCount(1);
  pComponent->SetOutputMappingEntry(0, 0, 3, 2);
  m_frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  Input(0).SetCardClass(9);
  Output(3).SetCardClass(12);
  m_frame.UpdateComponentSignalTypes(true);
  EXPECT_EQ(pComponent->GetInputSignalType(0), 18);
  EXPECT_EQ(pComponent->GetInputSignalType(1), 7);  // slot 1 has no card
  EXPECT_EQ(pComponent->GetOutputSignalType(0), 50);
  // The detected side is its own.
  Input(0).SetCardClass(8);
  // The configured card has another class by now, but this run looks at the detected side, so the
  // component keeps the 18 from before.
  m_frame.UpdateComponentSignalTypes(false);
  EXPECT_EQ(pComponent->GetInputSignalType(0), 18);
}

TEST_F(StravelRouterCardsTest, DetectedSlotsCountsAndDualOutputs) {
  m_context.SetPreference("PhysicalPerInputCard", 6);
  CNX_Matrix* pMatrix = SlotMatrix(9, 1, {1}, {5, 7});
  m_frame.GetDetectedMatrixManager()->AddMatrix(pMatrix);
  CNX_AltrivonMatrixCardManager& detected = *m_frame.GetDetectedCards();
  detected.FindCard(5, 0)->SetBackPanelFlags(7);
  detected.FindCard(7, 0)->SetCardClass(8);
  // Counts are filled in where a matrix uses the slot and the card has no class yet. Input 1 gets
  // the 6 of the preference and output 5 gets 8. Output 7 has a class and input 2 is in no matrix,
  // so both stay at 0.
  m_frame.FillEmptyDetectedSlotCounts(m_helper);
  EXPECT_EQ(detected.FindCard(1, 1)->GetNumPhysIns(), 6);
  EXPECT_EQ(detected.FindCard(5, 0)->GetNumPhysOuts(), 8);
  EXPECT_EQ(detected.FindCard(7, 0)->GetNumPhysOuts(), 0);
  EXPECT_EQ(detected.FindCard(2, 1)->GetNumPhysIns(), 0);
  // Slot 5, marked by its back panel flags, brings in slot 4 below it. Three runs must give the
  // same list as one: 4 is not added twice and does not pull in slot 3.
  for (int nRun = 0; nRun < 3; ++nRun) m_frame.AddDoubleWidthOutputSlots(false);
  EXPECT_EQ(OutputSlots(*pMatrix), (std::vector<WORD>{4, 5, 7}));
  // The configured side is its own.
  m_frame.AddDoubleWidthOutputSlots(true);
  EXPECT_EQ(OutputSlots(*pMatrix), (std::vector<WORD>{4, 5, 7}));
}

TEST_F(StravelRouterCardsTest, SlotSharing) {
  for (int nKind = 0; nKind <= 8; ++nKind) {
    for (int nOther = 0; nOther <= 8; ++nOther) {
      // Kinds 1 and 4 count as video, 2 and 5 as TDM. Only a mix of these two groups is refused;
      // kinds 0, 3, 6, 7 and 8 share with any kind. The loops try both orders of a pair, so the
      // rule must be symmetric.
      const bool bVideo = nKind == 1 || nKind == 4, bTdm = nKind == 2 || nKind == 5;
      const bool bOtherVideo = nOther == 1 || nOther == 4, bOtherTdm = nOther == 2 || nOther == 5;
      EXPECT_EQ(CStravelRouter::CanShareSlot(nKind, nOther), !(bVideo && bOtherTdm) && !(bTdm && bOtherVideo))
          << nKind << " " << nOther;
    }
  }
  m_frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(9, 1, {2}, {2}));
  m_frame.GetConfiguredMatrixManager()->AddMatrix(SlotMatrix(2, 5, {2}, {}));
  int nIndex = -1, nKind = -1;
  // The first argument is the matrix to leave out, so that a matrix does not find itself. Leaving
  // out 0 finds matrix 1 on input slot 2, and leaving out 1 finds matrix 0.
  EXPECT_TRUE(m_frame.FindMatrixUsingSlot(0, true, 2, &nIndex, &nKind));
  EXPECT_EQ(nIndex, 1);
  EXPECT_EQ(nKind, 5);
  EXPECT_TRUE(m_frame.FindMatrixUsingSlot(1, true, 2, &nIndex, &nKind));
  EXPECT_EQ(nIndex, 0);
  // Output slot 2 is used by matrix 0 alone, which is left out here. In the next call -1 matches
  // no matrix, so the search fails because none uses slot 3.
  EXPECT_FALSE(m_frame.FindMatrixUsingSlot(0, false, 2, &nIndex, &nKind));
  EXPECT_FALSE(m_frame.FindMatrixUsingSlot(-1, true, 3, &nIndex, &nKind));
}

// The link field holds an index before CrossLinkMatrixPartners and an id after it. Nothing in the
// value tells which, so the two conversions have to take turns.
TEST_F(StravelRouterCardsTest, PartnerLinksMapAnIndexToAnIdAndBack) {
  CNX_MatrixManager* pMatrices = m_frame.GetConfiguredMatrixManager();
  for (int i = 0; i < 4; ++i) pMatrices->AddMatrix(SlotMatrix(9, 1, {}, {}));
  // Ids 10 to 40 cannot be mistaken for the indexes 0 to 3, so a link left unconverted shows at
  // once.
  for (int i = 0; i < 4; ++i) pMatrices->GetMatrix(i)->SetMatrixID(10 * (i + 1));
  CNX_Matrix& a = *pMatrices->GetMatrix(0);
  CNX_Matrix& partner = *pMatrices->GetMatrix(2);
  CNX_Matrix& unflagged = *pMatrices->GetMatrix(3);
  // The flag on the partner is what lets a link through. Matrix 2 has it, so the 2 in a becomes id
  // 30 and the partner points back with 10. Matrix 3 lacks it, so the link to it stays 3 and none
  // comes back.
  partner.SetOutputMonitoring(1);
  a.SetLinkedMatrixID(2);
  pMatrices->GetMatrix(1)->SetLinkedMatrixID(3);  // a partner without the flag
  m_frame.CrossLinkMatrixPartners();
  EXPECT_EQ(a.GetLinkedMatrixID(), 30);
  EXPECT_EQ(partner.GetLinkedMatrixID(), 10);
  EXPECT_EQ(pMatrices->GetMatrix(1)->GetLinkedMatrixID(), 3);
  EXPECT_EQ(unflagged.GetLinkedMatrixID(), -1);
  // On the way back id 30 becomes index 2 and id 10 becomes 0. The 3 in matrix 1 is no matrix's id
  // and is left alone.
  m_frame.CrossLinkMatrixPartnersByIndex();
  EXPECT_EQ(a.GetLinkedMatrixID(), 2);
  EXPECT_EQ(partner.GetLinkedMatrixID(), 0);
  EXPECT_EQ(pMatrices->GetMatrix(1)->GetLinkedMatrixID(), 3);
}

TEST_F(StravelRouterCardsTest, MatrixRowsAskTheConfiguredCardsForTheSinglePortOption) {
  Input(0).AddPluginOption(3);  // DX
  Input(1).AddPluginOption(3);
  Output(0).AddPluginOption(3);  // DX means nothing on an output card
  EXPECT_TRUE(m_frame.HasSinglePortOption(1, TRUE));
  EXPECT_FALSE(m_frame.HasSinglePortOption(2, TRUE));
  EXPECT_FALSE(m_frame.HasSinglePortOption(0, FALSE));
  EXPECT_FALSE(m_frame.HasSinglePortOption(500, TRUE)) << "no card in that slot";

  // An RGB/Stereo row of a 128-port kind deals the two DX cards' 32 ports:
  // one port of each card to each of its two components.
  CMatrixDisplayInfo row;
  row.SetMatrixKind(2);
  row.SetPartitionType(1);
  // The components must exist before the boards come in, since the ports are dealt out to those
  // already there. The row takes them over.
  for (int k = 0; k < 2; ++k) row.GetComponentManager()->AddComponent(new CNX_Component);
  row.UpdateInputBoards({0, 1}, {16, 16}, 30, FALSE, &m_frame, TRUE);
  const CNX_Component* first = row.GetComponentManager()->GetComponent(0);
  const CNX_Component* second = row.GetComponentManager()->GetComponent(1);
  // Each component gets two ports, not 16: the first has port 0 of both cards, the second port 1
  // of both. Hence board 1 at entry 1 of the first and port 1 at entry 0 of the second.
  ASSERT_EQ(first->GetInputCount(), 2);
  EXPECT_EQ(first->GetInputBoard(1), 1);
  EXPECT_EQ(second->GetInputPort(0), 1);
  // A video kind deals the same boards plainly.
  row.SetMatrixKind(4);
  // The boards are those kept from UpdateInputBoards, so that call must come first. Their 2 * 16 =
  // 32 ports over two components give 16 each, dealt into the same component objects.
  row.DistributeInputs(30, &m_frame);
  EXPECT_EQ(first->GetInputCount(), 16);
}
