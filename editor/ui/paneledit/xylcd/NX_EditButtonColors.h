// CNX_EditButtonColors: "Edit Button Colors", the key colours by kind of
// key function: thirteen sample keys (Source, Dest, Crosspoint, ... ,
// Parametric), each setting the key or the text colour of its function
// codes through the colour dialog, and whether key caps print in colour.
// It edits the table it is given in place; the caller keeps a copy and
// stores the table only after OK when it changed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Dialog.h"

class CCustomButton;
class CNX_ButtonColor;

class CNX_EditButtonColors : public CDialog {
  DECLARE_DYNAMIC(CNX_EditButtonColors)
 public:
  static constexpr UINT IDD = 174;
  static constexpr int IDC_KEY_MODE = 228, IDC_TEXT_MODE = 229, IDC_PRINT_COLORS = 337;
  static constexpr int kFirstSample = 200, kRows = 13;
  static constexpr UINT kHelpTopic = 812;

  explicit CNX_EditButtonColors(CWnd* pParent = nullptr);
  ~CNX_EditButtonColors() override;

  void SetColorTable(CNX_ButtonColor* pTable) { m_pTable = pTable; }
  CCustomButton* GetSample(int nRow) const;
  // The function codes a row sets, and the code its sample shows.
  static const std::vector<int>& CodesOfRow(int nRow);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void ColourSample(int nRow);
  void PickColour(int nRow);

  CNX_ButtonColor* m_pTable = nullptr;
  int m_nMode = 0;
  std::unique_ptr<CCustomButton> m_samples[kRows];
};

// "&Button Colors...": the dialog on a copy of the table; after OK a
// changed copy replaces the table and fnSave stores it. True when it did.
bool EditButtonColors(CNX_ButtonColor& table, const std::function<void()>& fnSave, CWnd* pParent = nullptr);
