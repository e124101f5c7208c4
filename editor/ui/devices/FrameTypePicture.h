// IFrameTypePicture: what the "Select Router Type" dialog asks of its
// picture of the frame models, one hot spot per model named as the dialog's
// table names them. The hot-spot window is the picture's real form; it
// plugs in through CRouterFrameSelDlg::SetPictureFactory (see
// FrameTypeHotSpotPicture). Without a factory the dialog runs without a
// picture: the hot-spot window's notifications (1529, 1526 and 1530 with
// its own records) still choose.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Geometry.h"

class CArchive;
class CWnd;

class IFrameTypePicture {
 public:
  virtual ~IFrameTypePicture() = default;
  // Makes the child window "SelType" with the id, visible, in the rectangle.
  virtual BOOL Create(CWnd* pParent, const CRect& rc, UINT nID) = 0;
  virtual void ResetToolTips() = 0;
  // The layout record; FALSE when it did not read back whole.
  virtual BOOL Load(CArchive& ar) = 0;
  virtual void Store(CArchive& ar) = 0;
  virtual void SetBackgroundImage(LPCTSTR lpszPath) = 0;
  // Edit mode off, selection colour green (65280), pen width 4, margin 1,
  // paint notification on.
  virtual void SetDrawingDefaults() = 0;
  virtual void SetEditMode(BOOL bEdit) = 0;
  virtual void SelectHotSpotByName(LPCTSTR lpszName, BOOL bRedraw) = 0;
};
