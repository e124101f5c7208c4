// CDestinationControl: one destination of the multi-bus panel: its name
// and icon, the source it carries on each level the panel shows, and its
// own lock and protect buttons. A press selects it (the panel hears the
// command with the control's id, 800 to 815); it gives its height to its
// content whenever it is moved.
#pragma once

#include <memory>

#include "common/NXBitFlag.h"
#include "editor/widgets/OldDragDropControl.h"
#include "platform/core/String.h"

class CFont;
class CNXLockProtectControl;

class CDestinationControl : public COldDragDropControl {
  DECLARE_DYNAMIC(CDestinationControl)

 public:
  // The kind of object a destination control drags.
  static constexpr WPARAM kDragKind = 10;
  static constexpr int kNameHeight = 18;
  static constexpr int kLevelLineHeight = 16;
  static constexpr int kLockProtectHeight = 20;
  static constexpr int kPadding = 3;
  enum : UINT { IDC_LOCK_PROTECT = 1 };

  CDestinationControl();
  ~CDestinationControl() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;

  // The levels the panel shows (one line each, in level order).
  void SetShownLevels(const CNXBitFlag& levels);
  const CNXBitFlag& GetShownLevels() const { return m_shownLevels; }
  void SetValidLevels(const CNXBitFlag& levels);
  const CNXBitFlag& GetValidLevels() const { return m_validLevels; }
  void SetSourceText(int level, const char* text);
  CString GetSourceText(int level) const;
  void SetDestinationName(const char* name);
  const CString& GetDestinationName() const { return m_name; }
  // The control owns the icon it is given (each refresh makes a new one)
  // and destroys the one it had.
  void SetDestinationIcon(HICON icon);
  // The caller keeps the font alive.
  void SetDisplayFont(CFont* font);
  void SetSelected(BOOL selected);
  BOOL IsSelected() const { return GetCheck(); }
  CNXLockProtectControl* GetLockProtectControl() const { return m_lockProtect.get(); }

  // The height the content needs at the present shown levels.
  int DesiredHeight() const;
  // The level lines as drawn, in level order, for a reader: each shown
  // level's source, "-" where the destination lacks the level.
  CString DrawnSources() const;

  // Read as a key named by its destination, with the sources it carries.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;

  void Draw(CDC* pDC, const CRect& rcClient) override;
  void GetDragObject(WPARAM* pFirst, LPARAM* pSecond) override;
  int OnDropObject(WPARAM wFirst, LPARAM lSecond) override;
  int CanAcceptDrop(WPARAM wFirst, LPARAM lSecond) override;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  void Arrange();
  int ShownLevelCount() const;
  // Tells a reader when the drawn sources differ from what they were.
  void SourcesChanged(const CString& before);

  CNXBitFlag m_shownLevels;
  CNXBitFlag m_validLevels;
  CString m_sourceTexts[16];
  CString m_name;
  HICON m_icon = nullptr;
  CFont* m_font = nullptr;
  int m_arranging = 0;
  std::unique_ptr<CNXLockProtectControl> m_lockProtect;
};
