// Studio Stravel's configured modules and matrices as the router service
// keeps them: a module matrix's ports go to the service through the port
// lists of the cards on its slots, and each component port is linked to one
// of those ports by its port, slot and kind; a card placed without its
// module's port counts, or a component port that maps no port of its
// matrix, comes back unmapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

// A port map entry on an I/O card: an input (side 1) or an output (side 2).
constexpr WORD kInputSide = 1;
constexpr WORD kOutputSide = 2;

class DemoStravelCardsTest : public DemoDevicesTest {
 protected:
  CStravelRouter* Frame(const char* name) const {
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
      auto* frame = dynamic_cast<CStravelRouter*>(m_list.GetNextDevice(pos));
      CString frameName;
      if (frame != nullptr) frame->GetFrameName(frameName);
      if (frame != nullptr && frameName == name) return frame;
    }
    return nullptr;
  }
};

// Whether the card's port list holds the port of that kind.
bool Lists(const CNX_AltrivonMatrixCard& card, WORD port, WORD kind) {
  CWordArray ports, kinds;
  card.GetPortList(ports, kinds);
  for (INT_PTR i = 0; i < ports.GetSize() && i < kinds.GetSize(); ++i)
    if (ports.GetAt(i) == port && kinds.GetAt(i) == kind) return true;
  return false;
}

TEST_F(DemoStravelCardsTest, EveryCardPortOfStudioStravelsMatricesIsInItsCardsPortList) {
  CStravelRouter* frame = Frame("Studio Stravel");
  ASSERT_NE(frame, nullptr);
  const CNX_AltrivonMatrixCardManager& cards = *frame->GetConfiguredCards();
  const CNX_MatrixManager& matrices = *frame->GetMatrixManager();
  int checked = 0;
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix& matrix = *matrices.GetMatrix(m);
    const CNX_MatrixSize& size = *matrix.GetMatrixSize();
    std::vector<WORD> ports, boards, sides;
    for (const bool input : {true, false}) {
      if (input) size.GetInputPortMaps(ports, boards, sides);
      else size.GetOutputPortMaps(ports, boards, sides);
      const WORD side = input ? kInputSide : kOutputSide;
      const int type = input ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard;
      for (std::size_t i = 0; i < ports.size() && i < boards.size() && i < sides.size(); ++i) {
        if (sides[i] != side) continue;
        const std::string where = "matrix " + std::to_string(m) + (input ? " input" : " output") + " slot " +
                                  std::to_string(boards[i]) + " port " + std::to_string(ports[i]);
        ++checked;
        ASSERT_TRUE(cards.IsCardUsable(boards[i], type)) << where << ": no module";
        const CNX_AltrivonMatrixCard& card = *cards.FindCard(boards[i], type);
        EXPECT_TRUE(Lists(card, ports[i], side)) << where << ": not in the port list of " << card.GetCardClassDescr()
                                                 << " (" << card.GetNumPhysIns() << " in, " << card.GetNumPhysOuts()
                                                 << " out)";
      }
    }
  }
  // "Cameras" (4 input and 4 output slots), the two monitor matrices (2
  // input slots each) and "Stravel Video" (4 input and 2 output slots), 8
  // ports a slot; the TDM matrix (2 input slots and 1 output slot), 16.
  EXPECT_EQ(checked, 18 * 8 + 3 * 16);
}

// Every mapped port of the components of Studio Stravel's module matrices
// is a port of its matrix (port, slot and kind), the monitor matrices'
// monitor input and output included.
TEST_F(DemoStravelCardsTest, EveryComponentPortOfStudioStravelsMatricesIsAPortOfItsMatrix) {
  CStravelRouter* frame = Frame("Studio Stravel");
  ASSERT_NE(frame, nullptr);
  const CNX_MatrixManager& matrices = *frame->GetMatrixManager();
  int checked = 0;
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix& matrix = *matrices.GetMatrix(m);
    const CNX_MatrixSize& size = *matrix.GetMatrixSize();
    for (const bool input : {true, false}) {
      std::vector<WORD> ports, boards, sides;
      if (input) size.GetInputPortMaps(ports, boards, sides);
      else size.GetOutputPortMaps(ports, boards, sides);
      if (ports.empty()) continue;
      for (int c = 0; c < matrix.GetComponentCount(); ++c) {
        const CNX_Component& component = *matrix.GetComponent(c);
        const int count = input ? component.GetInputCount() : component.GetOutputCount();
        for (int i = 0; i < count; ++i) {
          int port = 0, board = 0, side = 0;
          if (input) component.GetInputMappingEntry(i, port, board, side);
          else component.GetOutputMappingEntry(i, port, board, side);
          if (port < 0) continue;  // a port that maps none
          bool found = false;
          for (std::size_t k = 0; k < ports.size() && k < boards.size() && k < sides.size(); ++k)
            found = found || (ports[k] == port && boards[k] == board && sides[k] == side);
          ++checked;
          EXPECT_TRUE(found) << "matrix " << m << " component '" << component.GetName().str() << "'"
                             << (input ? " input " : " output ") << i << ": port " << port << " slot " << board
                             << " kind " << side << " is no port of its matrix";
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
