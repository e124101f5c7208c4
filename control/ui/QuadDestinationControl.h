// CQuadDestinationControl: the box of the quad splitter panel that stands
// for one splitter input or for the picture monitor. It shows the name and
// icon of a source inside a frame; a press selects it, which the panel
// shows with the box's check.
#pragma once

#include <memory>

#include "editor/widgets/OldDragDropControl.h"
#include "platform/core/String.h"

class CStatic;
class CStatusControl;

class CQuadDestinationControl : public COldDragDropControl {
  DECLARE_DYNAMIC(CQuadDestinationControl)

 public:
  enum : UINT { IDC_STATUS = 218 };
  static constexpr const char* kNoSource = " --------";
  static constexpr COLORREF kSelectedFrame = RGB(0, 0, 128);
  static constexpr COLORREF kFrame = RGB(128, 128, 128);

  CQuadDestinationControl();
  ~CQuadDestinationControl() override;

  // Only a changed text or icon reaches the children. The box owns the
  // icon it is given (the panel's icons are new each time) and destroys
  // the one it replaces.
  void SetSourceName(const char* text);
  void SetSourceIcon(HICON icon);
  const CString& GetSourceName() const { return m_text; }
  HICON GetSourceIcon() const { return m_icon; }
  void SetTextRect(const RECT& rect) { m_textRect = rect; }
  void SetIconRect(const RECT& rect) { m_iconRect = rect; }
  const CRect& GetTextRect() const { return m_textRect; }
  const CRect& GetIconRect() const { return m_iconRect; }
  // Places and shows the status line, the icon and the frame.
  void Layout();

  // What a reader calls the box (the caption of the display it belongs to).
  void SetBoxName(const char* name) { m_name = name ? name : ""; }
  const CString& GetBoxName() const { return m_name; }
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;

  CStatusControl* GetStatusLine() const { return m_pStatus.get(); }
  CStatic* GetFrame() const { return m_pFrame.get(); }
  CStatic* GetIconChild() const { return m_pIcon.get(); }

  void Draw(CDC* pDC, const CRect& rcClient) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  CString m_name;
  CString m_text = kNoSource;
  HICON m_icon = nullptr;
  CRect m_textRect{0, 0, 10, 10};
  CRect m_iconRect{0, 0, 10, 10};
  std::unique_ptr<CStatusControl> m_pStatus;
  std::unique_ptr<CStatic> m_pFrame;
  std::unique_ptr<CStatic> m_pIcon;
};
