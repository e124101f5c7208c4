// CNX_EditNonAltrivonFrameMain: the "Edit Frame" sheet over one frame of
// the smaller models, holding its one CNX_EditNonAltrivonFrames page. The
// caller switches it to wizard mode and runs it.
#pragma once

#include <memory>

#include "platform/ui/PropertySheet.h"

class CNX_RouterFrame;
class CNX_EditNonAltrivonFrames;

class CNX_EditNonAltrivonFrameMain : public CPropertySheet {
  DECLARE_DYNAMIC(CNX_EditNonAltrivonFrameMain)
 public:
  CNX_EditNonAltrivonFrameMain(CNX_RouterFrame* pFrame, CWnd* pParent);
  ~CNX_EditNonAltrivonFrameMain() override;

  CNX_EditNonAltrivonFrames* GetFramePage() const { return m_pPage.get(); }

 private:
  std::unique_ptr<CNX_EditNonAltrivonFrames> m_pPage;
};
