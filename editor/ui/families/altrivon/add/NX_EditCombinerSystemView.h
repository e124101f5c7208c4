// CNX_EditCombinerSystemView: the "Combiner System" dialog that shows the
// picture of a combiner system's member frames (the "View System" button
// of the combiner page), titled with the system's name. Nothing it shows
// is owned.
#pragma once

#include <memory>

#include "platform/ui/Dialog.h"

class CNX_AltrivonCombinerSystem;
class CNX_AltrivonManager;
class CNX_CombinerSystemGui;

class CNX_EditCombinerSystemView : public CDialog {
  DECLARE_DYNCREATE(CNX_EditCombinerSystemView)
 public:
  enum { IDD = 307, IDC_PICTURE = 812 };
  static constexpr int kHelpTopic = 74;
  static constexpr COLORREF kSelectionColor = RGB(0, 0, 250);

  CNX_EditCombinerSystemView();
  CNX_EditCombinerSystemView(CNX_AltrivonCombinerSystem* pSystem, CNX_AltrivonManager* pPrimary,
                             CNX_AltrivonManager* pCombiner, CWnd* pParent);
  ~CNX_EditCombinerSystemView() override;

  BOOL OnInitDialog() override;
  CNX_CombinerSystemGui& GetPicture() { return *m_pPicture; }

 private:
  LRESULT OnToolTip(WPARAM wParam, LPARAM lParam);

  CNX_AltrivonCombinerSystem* m_pSystem = nullptr;
  CNX_AltrivonManager* m_pPrimary = nullptr;
  CNX_AltrivonManager* m_pCombiner = nullptr;
  std::unique_ptr<CNX_CombinerSystemGui> m_pPicture;
};
