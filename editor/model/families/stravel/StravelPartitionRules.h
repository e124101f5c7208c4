// CStravelPartitionRules: how the partition dialog deals a Stravel matrix's
// physical inputs and outputs out to its partitions. Every partition row
// gets its count and its (slot, port) lists from the matrix row's ordered
// positions; the rules never read past those positions.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CMatrixDisplayInfo;
class CNX_PluginOptionDescriptions;
class CStravelRouter;

class CStravelPartitionRules {
 public:
  using Rows = std::vector<CMatrixDisplayInfo*>;

  // The matrix's positions, the frame whose configured cards the option
  // rule asks (none: the rule is off) and the catalogue that names the
  // cards' plug-in options (none: options are taken by id).
  CStravelPartitionRules(const CMatrixDisplayInfo& matrix, const CStravelRouter* pFrame,
                         const CNX_PluginOptionDescriptions* pCatalogue);

  // Blocks of N / P in order; the rest stays unassigned.
  void DistributeInputsContiguous(const Rows& rows) const;
  void DistributeOutputsContiguous(const Rows& rows) const;
  // Every partition gets every input.
  void ShareInputs(const Rows& rows) const;
  // Even partitions the even positions, odd ones the odd positions, N / 2
  // each; an odd last position stays unassigned.
  void DistributeInputsStereo(const Rows& rows) const;
  // Round-robin in groups; on AES and Optical matrices a card with the
  // DX (MX) option gives one group of its 16 ports and the rest is passed
  // over, and cards without it are dealt only where a group fits.
  void DistributeInputsRgb(const Rows& rows) const;
  void DistributeOutputsRgb(const Rows& rows) const;
  // Both directions by the rule of the partition type (0 to 6).
  void DistributeByType(int nType, const Rows& rows) const;
  void DistributeInputsByType(int nType, const Rows& rows) const;
  void DistributeOutputsByType(int nType, const Rows& rows) const;

  // The first colour of the partition palette no row uses yet; the first
  // one when all are taken.
  static COLORREF PickUnusedColor(const Rows& rows);
  static constexpr int kPaletteSize = 16;
  static COLORREF PaletteColor(int nIndex);

 private:
  struct Side;
  struct Dealt;
  Side InputSide() const;
  Side OutputSide() const;
  static void Contiguous(const Side& side, const Rows& rows);
  void Rgb(const Side& side, const Rows& rows) const;
  bool HasOption(const Side& side, int nPosition, bool bByName) const;

  const CMatrixDisplayInfo& m_matrix;
  const CStravelRouter* m_pFrame;
  const CNX_PluginOptionDescriptions* m_pCatalogue;
};
