// CNX_EditDualDestsFunctionButn: the editor of On-Air Swap, Locks and
// Protects keys: "XY" (the panel's selected destination) or "Dual" (two
// fixed destinations of those the caller allowed, or "No Dest").
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditDualDestsFunctionButn : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditDualDestsFunctionButn)
 public:
  static constexpr UINT IDC_XY = 590;
  static constexpr UINT IDC_SINGLE = 591;
  static constexpr UINT IDC_DUAL = 592;
  static constexpr UINT IDC_DEST_A = 602;
  static constexpr UINT IDC_DEST_B = 604;
  // The item value of "No Dest".
  static constexpr int kNoDestination = 0xFFFF;

  explicit CNX_EditDualDestsFunctionButn(int nKind);

 protected:
  const char* GetSection() const override { return "EditDualDestPositions"; }
  void CreateControls() override;
  void LoadValues() override;
  void PlaceMore(CIniControlLayout& layout) override;

 private:
  void FillList(CIconCombo& list) const;
  void LoadDestinations();
  void ShowByCode();
  void OnDestinationChanged(UINT nID);
  void OnXY();
  void OnDual();
  // The code of the kind's dual function (27, 28 or 29) and its XY code.
  int DualCode() const;
  int XYCode() const;
  CIconCombo* m_pDestA = nullptr;
  CIconCombo* m_pDestB = nullptr;
  std::vector<CWnd*> m_modeControls;
  std::vector<CWnd*> m_listControls;
  int m_nDestA = -1;
  int m_nDestB = -1;
};
