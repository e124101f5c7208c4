// CNX_PollProgressWnd: the small modeless window that stands beside a poll,
// a discovery or a tie-line step: the search animation, a status line, a
// count line and an Abort button. The poll, its thread steps and the
// tie-line threads page send it the messages below (sent, never posted:
// the texts of 1343 and 1344 may live on the sender's stack); once Abort
// was pressed no message changes a line.
#pragma once

#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/Dialog.h"

class CNX_DevicePoll;

class CNX_PollProgressWnd : public CDialog {
  DECLARE_DYNAMIC(CNX_PollProgressWnd)

 public:
  static constexpr UINT IDD = 260;
  static constexpr int IDC_ABORT = 219;
  static constexpr int IDC_COUNT_LINE = 448;
  static constexpr int IDC_STATUS_LINE = 449;
  static constexpr int IDC_ANIMATION = 539;
  // The program's search animation (registered by RegisterResources).
  static constexpr UINT IDR_SEARCH_ANIMATION = 291;
  static constexpr const char* kAnimationFile = "anim/devsearch.gif";

  // The progress messages.
  static constexpr UINT WM_POLL_DEVICES_FOUND = 1334;    // wParam: count
  static constexpr UINT WM_POLL_STEP = 1335;             // wParam: step 1-9
  static constexpr UINT WM_POLL_FRAMES_FOUND = 1336;     // wParam: count
  static constexpr UINT WM_POLL_PANELS_FOUND = 1337;     // wParam: count
  static constexpr UINT WM_POLL_ALTRIVON_FRAME = 1338;   // wParam: frame ID; lParam: 1 detected
  static constexpr UINT WM_POLL_LEGACY_FOUND = 1339;     // wParam: count
  static constexpr UINT WM_POLL_THREAD = 1341;           // wParam: thread; lParam: thread count
  static constexpr UINT WM_POLL_THREAD_STAGE = 1342;     // wParam: stage
  static constexpr UINT WM_POLL_DEVICE_NAME = 1343;      // wParam: length; lParam: text
  static constexpr UINT WM_POLL_CONFIGURATION = 1344;    // wParam: length; lParam: text
  static constexpr UINT WM_POLL_TARGET_ADDRESS = 1345;   // lParam: IPv4, first byte lowest
  static constexpr UINT WM_POLL_MORVESSA_FRAME = 1346;   // wParam: frame ID
  static constexpr UINT WM_POLL_PINDRAL_GATEWAY = 1347;  // wParam: frame ID
  static constexpr UINT WM_POLL_STRAVEL_FRAME = 1348;    // wParam: frame ID
  // Texts of 1343 and 1344 are shown up to this many characters.
  static constexpr int kMaxMessageText = 99;

  // The search animation and Abort.
  explicit CNX_PollProgressWnd(CWnd* pParent = nullptr);
  // Another animation resource; bShowAbort FALSE hides Abort and starts with
  // both lines blank (the tie-line threads page sets the caption itself).
  CNX_PollProgressWnd(UINT nAnimation, BOOL bShowAbort, CWnd* pParent);
  ~CNX_PollProgressWnd() override;

  // Registers the search animation with the program's resource table (once
  // at program start, with the other resources).
  static void RegisterResources();

  // Keeps the poll (may be null) that Abort stops, clears the stopped flag
  // and makes the modeless window over pParent.
  virtual BOOL Start(CWnd* pParent, CNX_DevicePoll* pPoll);
  // Sets the status line.
  void SetStatusText(LPCTSTR lpszText);
  // Stops and closes the animation and destroys the window; the caller
  // deletes the object afterwards.
  void Close();

  BOOL IsStopped() const { return m_bStopped; }
  BOOL IsAnimationOpen() const { return m_bAnimationOpen; }
  CAnimateCtrl& GetAnimation() { return m_animate; }

  // The text message 1335 shows for a step; nullptr outside 1-9.
  static LPCTSTR GetStepText(int nStep);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter and Escape do not end the window: only Abort and the caller do.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // The lines for one progress message.
  void OnProgress(UINT message, WPARAM wParam, LPARAM lParam);
  void OnAbort();
  void CloseAnimation();
  void SetCountText(LPCTSTR lpszText);

  CAnimateCtrl m_animate;
  CNX_DevicePoll* m_pPoll = nullptr;
  BOOL m_bStopped = FALSE;
  BOOL m_bAnimationOpen = FALSE;
  BOOL m_bDefaultAnimation = TRUE;
  UINT m_nAnimation = 0;
  BOOL m_bShowAbort = TRUE;
};
