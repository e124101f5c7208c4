// CNXLockProtectControl: the lock and protect buttons of one destination.
// Its buttons do nothing themselves: they tell the panel (messages 1553 and
// 1563), or inside a destination control the panel with that control's id
// (1953 and 1963), which decides what to do. The panel sets the state
// shown through the soft panel's ShowLockState.
#pragma once

#include <array>
#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CBitmap;
class CButton;
class CNXLockProtectPreferences;

class CNXLockProtectControl : public CWnd {
  DECLARE_DYNAMIC(CNXLockProtectControl)

 public:
  enum State : int { kClear = 0, kLocked = 1, kProtected = 2 };
  enum : UINT {
    kMsgLock = 1553,
    kMsgProtect = 1563,
    kMsgDestLock = 1953,
    kMsgDestProtect = 1963,
  };
  enum : int { IDC_LOCK_BUTTON = 1, IDC_PROTECT_BUTTON = 2 };

  CNXLockProtectControl();
  ~CNXLockProtectControl() override;

  // A child of the panel (destinationControlId 0) or of a destination
  // control (its id 800 to 815 goes with the messages).
  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, int destinationControlId = 0);
  void SetCaptions(const char* lockCaption, const char* protectCaption);
  void SetPreferences(const CNXLockProtectPreferences& prefs);
  void SetState(int state);
  int GetState() const { return m_state; }
  // Whether the keys show the pictures ([Locks&Protects] UseBitmap) rather
  // than their captions.
  bool ShowsPictures() const { return m_useBitmaps != 0; }

  // The four pictures the keys show with UseBitmap, each kPictureWidth x
  // kPictureHeight, in the order the soft panel hands them over.
  enum Picture : int { kPictureLocked = 0, kPictureUnlocked, kPictureProtected, kPictureUnprotected, kPictureCount };
  static constexpr int kPictureWidth = 66;
  static constexpr int kPictureHeight = 37;
  CBitmap& PictureOf(Picture which);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  void Arrange();
  // Makes the two keys, owner-drawn when they show pictures.
  void CreateKeys();

  std::unique_ptr<CButton> m_lock;
  std::unique_ptr<CButton> m_protect;
  CString m_lockCaption = "Lock";
  CString m_protectCaption = "Protect";
  int m_destinationControlId = 0;
  int m_state = kClear;
  int m_useBitmaps = 0;
  COLORREF m_lockColor = RGB(255, 0, 0);
  COLORREF m_protectColor = RGB(255, 255, 0);
  // Drawn on first use.
  std::array<std::unique_ptr<CBitmap>, kPictureCount> m_pictures;
};
