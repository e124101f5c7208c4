// How CNX_ComponentManager deals the card ports of a matrix out to its
// components: in blocks, round robin (with the card-aware variant for cards
// whose plug-in option gives each component one port), shared, alternately.
#include <algorithm>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_PortCardOptions.h"

namespace {

// The signal type that leaves the ports' types as they are ("None").
constexpr int kDealKeepsSignalTypes = 30;
// The ports of one card with the single-port option.
constexpr int kOptionCardPorts = 16;

// The entries both arrays hold.
int DealtLength(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  return static_cast<int>(std::min(ports.size(), boards.size()));
}

}  // namespace

void CNX_ComponentManager::SetDealtCounts(bool bInput, int nCount, int nSignalType) {
  for (const auto& c : m_components) {
    if (bInput) c->SetInputCount(nCount);
    else c->SetOutputCount(nCount);
    if (nSignalType == kDealKeepsSignalTypes) continue;
    if (bInput) c->SetAllInputSignalTypes(nSignalType);
    else c->SetAllOutputSignalTypes(nSignalType);
  }
}

void CNX_ComponentManager::SetDealtEntry(bool bInput, int nComponent, int nIndex, WORD wPort, WORD wBoard) {
  CNX_Component* c = m_components[static_cast<std::size_t>(nComponent)].get();
  if (bInput) c->SetInputPortAndBoard(nIndex, wPort, wBoard);
  else c->SetOutputPortAndBoard(nIndex, wPort, wBoard);
}

void CNX_ComponentManager::DistributeContiguous(bool bInput, const std::vector<WORD>& ports,
                                                const std::vector<WORD>& boards, int nSignalType) {
  const int n = GetCount();
  if (n == 0) return;
  const int per = DealtLength(ports, boards) / n;
  SetDealtCounts(bInput, per, nSignalType);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < per; ++i) {
      const std::size_t e = static_cast<std::size_t>(k * per + i);
      SetDealtEntry(bInput, k, i, ports[e], boards[e]);
    }
  }
}

// Round robin. In the card-aware mode an entry on a card with the option
// starts a deal of one port per component, after which the rest of that
// card's 16 ports is passed over; entries of other cards are dealt as
// usual while the whole round lies off such cards, else passed over up to
// the next card with the option. What is passed over is taken from every
// component's share, a carry keeping the remainder between rounds.
void CNX_ComponentManager::DistributeInterleaved(bool bInput, const std::vector<WORD>& ports,
                                                 const std::vector<WORD>& boards, BOOL bCheck,
                                                 const CNX_PortCardOptions* pFrame, int nSignalType) {
  const int n = GetCount();
  if (n == 0) return;
  const int length = DealtLength(ports, boards);
  int per = length / n;
  SetDealtCounts(bInput, per, nSignalType);
  // Without a frame there are no cards to ask: the entries are dealt plainly.
  const bool bCards = bCheck && pFrame != nullptr;
  auto hasOption = [&](int j) {
    return bCards && pFrame->HasSinglePortOption(boards[static_cast<std::size_t>(j)], bInput ? TRUE : FALSE);
  };
  int i = 0;
  int j = 0;
  // Takes q rounds' worth of passed-over entries off every component, but
  // never the rounds already dealt (a card with the option that holds fewer
  // than 16 of the matrix's ports would take the count below 0).
  int carry = 0;
  auto passOver = [&](int m) {
    const int q = (carry + m) / n;
    carry = (carry + m) % n;
    if (q <= 0) return;
    per = std::max(i, per - q);
    for (const auto& c : m_components) {
      if (bInput) c->SetInputCount(per);
      else c->SetOutputCount(per);
    }
  };
  while (i < per && j < length) {
    const bool bOption = hasOption(j);
    const bool bDeal = !bCards || bOption || (j + n - 1 < length && !hasOption(j + n - 1));
    if (!bDeal) {
      int m = 0;
      while (j + m < length && !hasOption(j + m)) ++m;
      j += m;
      passOver(m);
      continue;
    }
    // A round needs an entry for every component; the entries ran out.
    if (j + n > length) break;
    for (int k = 0; k < n; ++k, ++j) {
      SetDealtEntry(bInput, k, i, ports[static_cast<std::size_t>(j)], boards[static_cast<std::size_t>(j)]);
    }
    ++i;
    if (bCards && bOption) {
      // More components than the card has ports skip nothing.
      const int skip = std::max(0, kOptionCardPorts - n);
      j += skip;
      passOver(skip);
    }
  }
  // The entries ended before every component had its share: the counts
  // cover what was dealt, not ports that were never set.
  if (i < per) {
    for (const auto& c : m_components) {
      if (bInput) c->SetInputCount(i);
      else c->SetOutputCount(i);
    }
  }
}

void CNX_ComponentManager::DistributeInputsContiguous(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                                      int nSignalType) {
  DistributeContiguous(true, ports, boards, nSignalType);
}

void CNX_ComponentManager::DistributeOutputsContiguous(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                                       int nSignalType) {
  DistributeContiguous(false, ports, boards, nSignalType);
}

void CNX_ComponentManager::DistributeInputsInterleaved(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                                       BOOL bCheck, const CNX_PortCardOptions* pFrame,
                                                       int nSignalType) {
  DistributeInterleaved(true, ports, boards, bCheck, pFrame, nSignalType);
}

void CNX_ComponentManager::DistributeOutputsInterleaved(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                                        BOOL bCheck, const CNX_PortCardOptions* pFrame,
                                                        int nSignalType) {
  DistributeInterleaved(false, ports, boards, bCheck, pFrame, nSignalType);
}

void CNX_ComponentManager::DistributeInputsShared(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                                                  int nSignalType) {
  const int n = GetCount();
  if (n == 0) return;
  const int length = DealtLength(ports, boards);
  SetDealtCounts(true, length, nSignalType);
  for (int k = 0; k < n; ++k) {
    for (int e = 0; e < length; ++e) SetDealtEntry(true, k, e, ports[e], boards[e]);
  }
}

void CNX_ComponentManager::DistributeInputsAlternating(const std::vector<WORD>& ports,
                                                       const std::vector<WORD>& boards, int nSignalType) {
  const int n = GetCount();
  if (n == 0) return;
  const int length = DealtLength(ports, boards);
  const int per = length / 2;
  SetDealtCounts(true, per, nSignalType);
  for (int k = 0; k < n; ++k) {
    for (int c = 0; c < per; ++c) {
      const int e = k % 2 + 2 * c;
      if (e >= length) break;
      SetDealtEntry(true, k, c, ports[static_cast<std::size_t>(e)], boards[static_cast<std::size_t>(e)]);
    }
  }
}
