/*
 * Deals the positions of a matrix, each a board and port pair, to a list of partition rows. A Side
 * presents either the inputs or the outputs, so one routine can serve both directions; a rule
 * collects its result in a Dealt and commits it to the rows at the end. The type functions choose
 * the rule for each direction, and the interleaving rule also asks the frame's configured cards
 * which positions carry an option. The palette functions at the end are independent of the
 * dealing.
 */
#include "editor/model/families/stravel/StravelPartitionRules.h"

#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"

namespace {

// The order matters: PickUnusedColor offers the colours from first to last.
constexpr COLORREF kPalette[CStravelPartitionRules::kPaletteSize] = {
    RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(0, 0, 255),   RGB(255, 255, 0), RGB(255, 0, 255),   RGB(0, 0, 128),
    RGB(0, 255, 128), RGB(0, 128, 0),     RGB(0, 255, 255), RGB(225, 160, 0), RGB(128, 0, 128),   RGB(195, 135, 195),
    RGB(128, 0, 0),   RGB(0, 128, 128),   RGB(128, 128, 128), RGB(128, 255, 128)};

// A card with the DX (MX) option serves its group from this many ports.
constexpr int kOptionCardPorts = 16;
constexpr int kInputCard = 1;
constexpr int kOutputCard = 0;

}  // namespace

// One direction of the matrix: its ordered positions.
struct CStravelPartitionRules::Side {
  bool bInput;
  const std::vector<WORD>& boards;
  const std::vector<WORD>& ports;
  // The shorter list sets the count, so a position below it is valid in both lists.
  int Count() const { return static_cast<int>(std::min(boards.size(), ports.size())); }
};

// What a rule deals, written into the rows in one go so a row's count and
// its lists always agree.
struct CStravelPartitionRules::Dealt {
  std::vector<std::vector<WORD>> boards, ports;
  explicit Dealt(std::size_t nRows) : boards(nRows), ports(nRows) {}
  void Add(const Side& side, std::size_t nRow, int nPosition) {
    boards[nRow].push_back(side.boards[static_cast<std::size_t>(nPosition)]);
    ports[nRow].push_back(side.ports[static_cast<std::size_t>(nPosition)]);
  }
  // Every row is overwritten: one that was dealt nothing gets empty lists and the count 0.
  void Commit(const Side& side, const Rows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int n = static_cast<int>(boards[r].size());
      if (side.bInput) {
        rows[r]->SetInputMap(ports[r], boards[r]);
        rows[r]->SetInputCount(n);
      } else {
        rows[r]->SetOutputMap(ports[r], boards[r]);
        rows[r]->SetOutputCount(n);
      }
    }
  }
};

CStravelPartitionRules::CStravelPartitionRules(const CMatrixDisplayInfo& matrix, const CStravelRouter* pFrame,
                                               const CNX_PluginOptionDescriptions* pCatalogue)
    : m_matrix(matrix), m_pFrame(pFrame), m_pCatalogue(pCatalogue) {}

CStravelPartitionRules::Side CStravelPartitionRules::InputSide() const {
  return {true, m_matrix.GetInputBoards(), m_matrix.GetInputPorts()};
}

CStravelPartitionRules::Side CStravelPartitionRules::OutputSide() const {
  return {false, m_matrix.GetOutputBoards(), m_matrix.GetOutputPorts()};
}

void CStravelPartitionRules::Contiguous(const Side& side, const Rows& rows) {
  if (rows.empty()) return;
  const int nRows = static_cast<int>(rows.size());
  // Whole division gives all rows the same count: 10 positions for 3 rows give 0-2, 3-5 and 6-8,
  // and position 9 goes to none. With more rows than positions every row ends up empty.
  const int n = side.Count() / nRows;
  Dealt dealt(rows.size());
  for (int j = 0; j < nRows; ++j) {
    for (int k = 0; k < n; ++k) dealt.Add(side, static_cast<std::size_t>(j), j * n + k);
  }
  dealt.Commit(side, rows);
}

void CStravelPartitionRules::DistributeInputsContiguous(const Rows& rows) const { Contiguous(InputSide(), rows); }

void CStravelPartitionRules::DistributeOutputsContiguous(const Rows& rows) const { Contiguous(OutputSide(), rows); }

void CStravelPartitionRules::ShareInputs(const Rows& rows) const {
  const Side side = InputSide();
  Dealt dealt(rows.size());
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (int b = 0; b < side.Count(); ++b) dealt.Add(side, j, b);
  }
  dealt.Commit(side, rows);
}

// Even rows take positions 0, 2, 4 and odd rows 1, 3, 5, so rows 0 and 2 get the same inputs. Of 7
// positions each row gets 3, and position 6 stays out.
void CStravelPartitionRules::DistributeInputsStereo(const Rows& rows) const {
  const Side side = InputSide();
  const int n = side.Count() / 2;
  Dealt dealt(rows.size());
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (int k = 0; k < n; ++k) dealt.Add(side, j, static_cast<int>(j % 2) + 2 * k);
  }
  dealt.Commit(side, rows);
}

// The position must be below the side's count, as it indexes the boards unchecked. A missing frame
// or an empty slot counts as no option. Without bByName the card is asked with a null catalogue.
bool CStravelPartitionRules::HasOption(const Side& side, int nPosition, bool bByName) const {
  if (m_pFrame == nullptr) return false;
  const CNX_AltrivonMatrixCard* pCard = m_pFrame->GetConfiguredCards()->FindCard(
      side.boards[static_cast<std::size_t>(nPosition)], side.bInput ? kInputCard : kOutputCard);
  if (pCard == nullptr) return false;
  const CNX_PluginOptionDescriptions* pNames = bByName ? m_pCatalogue : nullptr;
  return (side.bInput ? pCard->HasPluginOptionDX(pNames) : pCard->HasPluginOptionMX(pNames)) != FALSE;
}

void CStravelPartitionRules::Rgb(const Side& side, const Rows& rows) const {
  if (rows.empty()) return;
  const int nRows = static_cast<int>(rows.size());
  const int nPositions = side.Count();
  // Without a frame or 128-port slots the cards are not consulted and the rounds follow one
  // another: 9 positions for 3 rows give 0, 3, 6, then 1, 4, 7, then 2, 5, 8.
  const bool bRule = m_pFrame != nullptr && m_matrix.Uses128PortSlots();
  // n is the number of rounds still aimed at, b the next position, i the rounds dealt, and carry
  // the passed positions that do not yet make up a whole round.
  int n = nPositions / nRows;
  int b = 0;
  int i = 0;
  int carry = 0;
  Dealt dealt(rows.size());
  // Positions passed over cost every partition a place once they add up to
  // a whole round; a count never drops below the places already dealt.
  auto passOver = [&](int nPassed) {
    // With 3 rows, passing 13 positions costs 4 rounds and carries 1; passing 13 more makes 14,
    // which costs 4 again and carries 2.
    const int lost = (carry + nPassed) / nRows;
    carry = (carry + nPassed) % nRows;
    if (lost > 0) n = std::max(i, n - lost);
  };
  auto deal = [&]() {
    for (int j = 0; j < nRows; ++j, ++b) dealt.Add(side, static_cast<std::size_t>(j), b);
    ++i;
  };
  // A round needs a position for every partition: once fewer remain, each
  // partition keeps the places it got.
  while (i < n && b + nRows <= nPositions) {
    const bool bOption = bRule && HasOption(side, b, true);
    if (!bRule || bOption) {
      const int first = b;
      deal();
      if (bOption) {
        // Only one round is taken from such a group. With 32 positions, 3 rows and the option
        // throughout, n starts at 10, drops to 6 and then to 2, so row 0 gets positions 0 and 16.
        b = first + kOptionCardPorts;
        passOver(kOptionCardPorts - nRows);
      }
    } else if (!HasOption(side, b + nRows - 1, false)) {
      deal();
    } else {
      // Position b was just found without the option by name, so g ends at 1 or more and the loop
      // always moves forward.
      int g = 0;
      while (b + g < nPositions && !HasOption(side, b + g, true)) ++g;
      if (b + g >= nPositions) break;  // no card with the option follows
      b += g;
      passOver(g);
    }
  }
  // Also reached after the break, so the rounds dealt up to then are kept.
  dealt.Commit(side, rows);
}

void CStravelPartitionRules::DistributeInputsRgb(const Rows& rows) const { Rgb(InputSide(), rows); }

void CStravelPartitionRules::DistributeOutputsRgb(const Rows& rows) const { Rgb(OutputSide(), rows); }

// Types 4 and 5 give every row all inputs; a type not listed falls back to contiguous blocks.
void CStravelPartitionRules::DistributeInputsByType(int nType, const Rows& rows) const {
  switch (nType) {
    case 1: DistributeInputsRgb(rows); break;
    case 4:
    case 5: ShareInputs(rows); break;
    case 6: DistributeInputsStereo(rows); break;
    default: DistributeInputsContiguous(rows); break;
  }
}

// The grouping differs from the inputs: type 4 takes contiguous outputs, while 5 and 6 take
// interleaved ones.
void CStravelPartitionRules::DistributeOutputsByType(int nType, const Rows& rows) const {
  switch (nType) {
    case 1:
    case 5:
    case 6: DistributeOutputsRgb(rows); break;
    default: DistributeOutputsContiguous(rows); break;
  }
}

void CStravelPartitionRules::DistributeByType(int nType, const Rows& rows) const {
  DistributeInputsByType(nType, rows);
  DistributeOutputsByType(nType, rows);
}

COLORREF CStravelPartitionRules::PaletteColor(int nIndex) {
  // An index outside the palette is clamped: -1 gives the first colour, and one past the end gives
  // the last.
  return kPalette[std::clamp(nIndex, 0, kPaletteSize - 1)];
}

// With no rows the first colour is returned. Once all the colours are taken it is returned again,
// so two rows can then share it.
COLORREF CStravelPartitionRules::PickUnusedColor(const Rows& rows) {
  for (COLORREF c : kPalette) {
    if (std::none_of(rows.begin(), rows.end(), [c](const CMatrixDisplayInfo* p) { return p->GetColor() == c; }))
      return c;
  }
  return kPalette[0];
}
