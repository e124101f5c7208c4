// CNX_DatabaseTransferWnd: the modeless "Please wait" window shown while
// database files are copied (backup into an archive, restore). It plays a
// small animation and shows two lines of text that the caller changes as
// the work goes on, by sending it kSetTexts with two text pointers.
#pragma once

#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/Dialog.h"

class CNX_DatabaseTransferWnd : public CDialog {
  DECLARE_DYNAMIC(CNX_DatabaseTransferWnd)

 public:
  static constexpr UINT IDD = 296;
  static constexpr int IDC_ANIMATION = 592;
  static constexpr int IDC_FIRST_LINE = 591;
  static constexpr int IDC_SECOND_LINE = 593;
  // The program's own animation (registered by RegisterResources).
  static constexpr UINT IDR_TRANSFER_ANIMATION = 295;
  static constexpr const char* kAnimationFile = "anim/dbtransfer.gif";
  // Sent (never posted) with wParam and lParam pointing to the texts of
  // the first and the second line; the texts may live on the caller's
  // stack. Result 0.
  static constexpr UINT kSetTexts = WM_USER + 317;

  // Plays the program's animation.
  explicit CNX_DatabaseTransferWnd(CWnd* pParent = nullptr);
  // Plays another animation resource; nMode 1 or 2.
  CNX_DatabaseTransferWnd(UINT nAnimation, CWnd* pParent, int nMode = 1);
  ~CNX_DatabaseTransferWnd() override;

  // Registers the animation with the program's resource table (once at
  // program start, with the other resources).
  static void RegisterResources();

  // Makes the modeless window; the caller destroys it when the work is done.
  BOOL Create(CWnd* pParent);

  BOOL OnInitDialog() override;
  int GetMode() const { return m_nMode; }
  CAnimateCtrl& GetAnimation() { return m_animate; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  LRESULT OnSetTexts(WPARAM wParam, LPARAM lParam);

  CAnimateCtrl m_animate;
  int m_nMode = 0;
  UINT m_nResource1 = 0;
  UINT m_nResource2 = 0;
};
