// PanelLCDDisplayObject: the legend of one key of an LCD panel: the key it
// labels and that key's assignment, up to two text lines, an icon, the
// inactive, active and alarm LED levels and the inverse-image switch.
//
// Stored record (version 4; words keep the low 16 bits and read back
// unsigned, so -1 comes back as 65535): w16 4 | w16 bank, index, code,
// arg1, arg2 | font name | w16 size, bold, italic, underline | 4 x i32 line
// positions | w16 use default text, show text | line 1 | line 2 | w16
// opaque, centre | 2 x i32 icon x, y | w16 icon size, use default icon,
// show icon, icon index | w16 inactive green, inactive red, active green,
// active red, inverse image, alarm green, alarm red. Versions 1-3 are read
// too; another version reads nothing more (an archive error in a database
// file). With centre text on, the line positions are recomputed after
// every read.
//
// Drawing: the legend's picture of 36 by 24 pixels in 16 greys, as the
// panel shows it, its 432-byte download form, and two coloured previews
// (on the inactive and the active LED colour). The four surfaces are made
// on demand and never copied, compared or stored.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/model/xylcd/LCDKeySource.h"
#include "editor/model/xylcd/LCDSurface.h"
#include "platform/core/String.h"

class CArchive;

class PanelLCDDisplayObject {
 public:
  static constexpr int kImageWidth = 36;
  static constexpr int kImageHeight = 24;
  static constexpr int kIconSide = 32;
  static constexpr int kImageBytes = kImageWidth * kImageHeight / 2;

  PanelLCDDisplayObject() = default;
  PanelLCDDisplayObject(const PanelLCDDisplayObject&) = default;
  virtual ~PanelLCDDisplayObject() = default;
  virtual PanelLCDDisplayObject& operator=(const PanelLCDDisplayObject& other) = default;
  virtual bool operator==(const PanelLCDDisplayObject& other) const;
  virtual bool operator!=(const PanelLCDDisplayObject& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  // The key functions whose text is an alarm's or a rule set's name (an
  // alarm key's function lies between the two).
  static constexpr int kAlarmFunction = 30, kParametricFunction = 33;

  // Lines and icon from the stored triple and the current names: the text
  // (not for alarm and parametric keys) when shown and following the key,
  // the icon of a source or destination key when shown and following it.
  void RefreshDefaults(const CNX_LCDKeySource& keys);

  ButtonFunctionTriple GetTriple() const { return {code, arg1, arg2}; }
  void SetTriple(const ButtonFunctionTriple& t) {
    code = t.code;
    arg1 = t.arg1;
    arg2 = t.arg2;
  }
  // The line positions by the centring rule; with both lines empty all
  // four are 0, or, after a load, line 1 at (5, 5) and line 2 at (5, 15).
  void CentreLines(bool bAfterLoad = false);

  // The key's default text split at its first blank (blanks at the ends
  // dropped first); bWithNames takes alarm and rule-set names for codes 30
  // and 33.
  static void DefaultText(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t, bool bWithNames,
                          CString& line1, CString& line2);
  // The icon of a source key (its source) or destination key; else -1.
  static int DefaultIcon(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t);

  // ---- drawing surfaces (each replaces the one of its kind held before)
  void CreateIconBitmap();
  void CreateImageBitmap();
  void CreateActivePreviewBitmap();
  void CreateInactivePreviewBitmap();
  void DeleteIconBitmap() { m_icon.p.reset(); }
  void DeleteImageBitmap() { m_image.p.reset(); }
  void DeleteActivePreviewBitmap() { m_active.p.reset(); }
  void DeleteInactivePreviewBitmap() { m_inactive.p.reset(); }
  const CLCDSurface* GetImageBitmap() const { return m_image.p.get(); }
  const CLCDSurface* GetActivePreviewBitmap() const { return m_active.p.get(); }
  const CLCDSurface* GetInactivePreviewBitmap() const { return m_inactive.p.get(); }

  // Fills the icon surface white and draws the legend's icon (an index
  // outside the document's icons draws none).
  void DrawIcon(const CNX_LCDKeySource& icons);
  // One line of nCount characters in the built-in font at (x, y): black
  // pixels only, nothing left of column 0 or right of column 35, nothing
  // for a character outside 0x20-0x7F.
  static void DrawBuiltInText(CLCDSurface& surface, int x, int y, LPCTSTR lpszText, int nCount);
  // Both lines in the legend's named font (no smoothing: black pixels).
  void DrawFontText(CLCDSurface& surface, uint32_t background) const;
  // The whole legend into the image (or a preview); the surface must have
  // been created. Without it nothing happens.
  void ComposeImage(const CNX_LCDKeySource& icons);
  void ComposeActivePreview(const CNX_LCDKeySource& icons);
  void ComposeInactivePreview(const CNX_LCDKeySource& icons);
  // The image in download form: 24 rows of 18 bytes, a darkness level
  // (0 white, 15 black) a half-byte, the left pixel of a pair in the low
  // half. All 00 while no image is held.
  void GetImageBytes(BYTE* pBytes432) const;
  // The LED colour (0xRRGGBB) of a green and red level pair.
  static uint32_t LedColour(int nGreen, int nRed);

  // The legend's fields (the editing pages and the panel model use them
  // directly).
  int bank = 2;
  int index = 0;
  int code = 0;
  int arg1 = -1;
  int arg2 = -1;
  CString fontName = "Default Font";
  int fontSize = -1;
  int bold = 0, italic = 0, underline = 0;
  int line1X = 0, line1Y = 0, line2X = 0, line2Y = 0;
  int useDefaultText = 1;
  int showText = 1;
  CString line1, line2;
  int opaque = 0;
  int centre = 1;
  int iconX = 0, iconY = 0;
  int iconSize = 24;
  int useDefaultIcon = 1;
  int showIcon = 1;
  int iconIndex = -1;
  int inactiveGreen = 2, inactiveRed = 0;
  int activeGreen = 15, activeRed = 0;
  int inverseImage = 1;
  int alarmGreen = 0, alarmRed = 15;

 private:
  // A surface the legend owns: a copy starts without one.
  struct SurfaceSlot {
    SurfaceSlot() = default;
    SurfaceSlot(const SurfaceSlot&) {}
    SurfaceSlot& operator=(const SurfaceSlot&) { return *this; }
    std::unique_ptr<CLCDSurface> p;
  };
  void Compose(CLCDSurface& surface, const CNX_LCDKeySource& icons, bool bPreview, uint32_t led);

  SurfaceSlot m_icon, m_image, m_active, m_inactive;
};
