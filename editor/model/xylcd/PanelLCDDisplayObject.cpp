/*
 * Stores the look of one legend, derives its default text and icon from the key assignment, and
 * draws it. Records are written as version 4, and reading converts versions 1 to 3 to the same
 * fields. For drawing, the caller first creates the image or preview bitmap and then calls the
 * matching compose method, which does nothing without it. The three compose methods share Compose
 * and differ in surface, background colour and preview mode; GetImageBytes finally packs the grey
 * image.
 */
#include "editor/model/xylcd/PanelLCDDisplayObject.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/xylcd/LCDBuiltInFont.h"
#include "platform/core/Archive.h"

namespace {

constexpr int kSource = 1, kDestination = 2;

// Widens without a sign, so results run from 0 to 65535. Coordinates that may be negative go
// through ReadLong instead.
int ReadWord(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  return w;
}

int ReadLong(CArchive& ar) {
  LONG n = 0;
  ar >> n;
  return n;
}

void WriteWords(CArchive& ar, std::initializer_list<int> values) {
  for (int v : values) ar << static_cast<WORD>(v);
}

}  // namespace

// Compares the stored fields only; the bitmaps made for drawing do not count.
bool PanelLCDDisplayObject::operator==(const PanelLCDDisplayObject& o) const {
  return bank == o.bank && index == o.index && code == o.code && arg1 == o.arg1 && arg2 == o.arg2 &&
         fontName == o.fontName && fontSize == o.fontSize && bold == o.bold && italic == o.italic &&
         underline == o.underline && line1X == o.line1X && line1Y == o.line1Y && line2X == o.line2X &&
         line2Y == o.line2Y && useDefaultText == o.useDefaultText && showText == o.showText && line1 == o.line1 &&
         line2 == o.line2 && opaque == o.opaque && centre == o.centre && iconX == o.iconX && iconY == o.iconY &&
         iconSize == o.iconSize && useDefaultIcon == o.useDefaultIcon && showIcon == o.showIcon &&
         iconIndex == o.iconIndex && inactiveGreen == o.inactiveGreen && inactiveRed == o.inactiveRed &&
         activeGreen == o.activeGreen && activeRed == o.activeRed && inverseImage == o.inverseImage &&
         alarmGreen == o.alarmGreen && alarmRed == o.alarmRed;
}

void PanelLCDDisplayObject::CentreLines(bool bAfterLoad) {
  const int l1 = line1.GetLength();
  const int l2 = line2.GetLength();
  // Each character moves the start 3 pixels to the left: 3 characters start at 18 - 9 = 9, and
  // from 6 characters on the line starts at 0.
  auto x = [](int n) { return std::max(0, 18 - 3 * n); };
  line1X = line1Y = line2X = line2Y = 0;
  if (l1 && l2) {
    line1X = x(l1);
    line1Y = 3;
    line2X = x(l2);
    line2Y = 13;
  } else if (l1) {
    line1X = x(l1);
    line1Y = 8;
  } else if (l2) {
    line2X = x(l2);
    line2Y = 8;
  } else if (bAfterLoad) {
    // With no text at all, a loaded legend gets these fixed positions, while other callers get
    // zeros.
    line1X = line1Y = line2X = 5;
    line2Y = 15;
  }
}

void PanelLCDDisplayObject::DefaultText(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t,
                                        bool bWithNames, CString& l1, CString& l2) {
  CString text = keys.GetKeyDisplayText(t);
  if (bWithNames) {
    CString name;
    // The panel's own name replaces the key text only when the lookup succeeds; otherwise the key
    // text stays.
    if (t.code == kAlarmFunction && keys.GetAlarmName(t.arg1, name)) text = name;
    if (t.code == kParametricFunction && keys.GetRuleSetName(t.arg1, name)) text = name;
  }
  text.Trim();
  // Splits at the first blank only: "CAM 1 A" becomes "CAM" and "1 A". The Trim before it keeps a
  // leading blank from making the first line empty.
  const int blank = text.Find(' ');
  if (blank < 0) {
    l1 = text;
    l2 = "";
  } else {
    l1 = text.Left(blank);
    l2 = text.Mid(blank + 1);
  }
}

int PanelLCDDisplayObject::DefaultIcon(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t) {
  // A source is named by the second argument, a destination by the first.
  if (t.code == kSource) return keys.GetSourceIconIndex(t.arg2);
  if (t.code == kDestination) return keys.GetDestinationIconIndex(t.arg1);
  return -1;
}

void PanelLCDDisplayObject::RefreshDefaults(const CNX_LCDKeySource& keys) {
  // Alarm and parametric keys are left out because this call does not look up names and would
  // replace theirs with the plain key text.
  if (showText && useDefaultText && code != kAlarmFunction && code != kParametricFunction)
    DefaultText(keys, GetTriple(), false, line1, line2);
  if (showIcon && useDefaultIcon && (code == kSource || code == kDestination)) iconIndex = DefaultIcon(keys, GetTriple());
}

void PanelLCDDisplayObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order of the fields from here on is the file format; the reading half below must follow
    // it step by step.
    ar << WORD(4);
    WriteWords(ar, {bank, index, code, arg1, arg2});
    ar << fontName;
    WriteWords(ar, {fontSize, bold, italic, underline});
    ar << LONG(line1X) << LONG(line1Y) << LONG(line2X) << LONG(line2Y);
    WriteWords(ar, {useDefaultText, showText});
    ar << line1 << line2;
    WriteWords(ar, {opaque, centre});
    ar << LONG(iconX) << LONG(iconY);
    WriteWords(ar, {iconSize, useDefaultIcon, showIcon, iconIndex, inactiveGreen, inactiveRed, activeGreen,
                    activeRed, inverseImage, alarmGreen, alarmRed});
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 4, "PanelLCDDisplayObject", "version")) return;
  for (int* p : {&bank, &index, &code, &arg1, &arg2}) *p = ReadWord(ar);
  ar >> fontName;
  for (int* p : {&fontSize, &bold, &italic, &underline}) *p = ReadWord(ar);
  if (version == 1) {
    // Version 1 has four words where later versions have four 32-bit positions. They must be read
    // to stay in step, though their values are dropped.
    for (int i = 0; i < 4; ++i) ReadWord(ar);
    line1X = line1Y = line2X = line2Y = 0;
  } else {
    for (int* p : {&line1X, &line1Y, &line2X, &line2Y}) *p = ReadLong(ar);
  }
  useDefaultText = ReadWord(ar);
  showText = ReadWord(ar);
  ar >> line1 >> line2;
  opaque = ReadWord(ar);
  centre = ReadWord(ar);
  if (version == 1) {
    ReadWord(ar);
    ReadWord(ar);
    iconX = iconY = 0;
  } else {
    iconX = ReadLong(ar);
    iconY = ReadLong(ar);
  }
  for (int* p : {&iconSize, &useDefaultIcon, &showIcon, &iconIndex}) *p = ReadWord(ar);
  if (version == 1) {
    // One level serves both states here, as green; the two red values become 0.
    const int level = ReadWord(ar);
    inactiveGreen = activeGreen = level;
    inactiveRed = activeRed = 0;
  } else if (version == 2) {
    const int level = ReadWord(ar);
    CString colour;
    ar >> colour;
    if (colour == "Green") {
      inactiveGreen = activeGreen = level;
      inactiveRed = activeRed = 0;
    } else if (colour == "Red") {
      inactiveRed = activeRed = level;
      inactiveGreen = activeGreen = 0;
    } else if (colour == "Amber") {
      // Amber lights both colours at the same level. A colour name other than these three leaves
      // all four values as they were.
      inactiveGreen = activeGreen = inactiveRed = activeRed = level;
    }
  } else {
    for (int* p : {&inactiveGreen, &inactiveRed, &activeGreen, &activeRed}) *p = ReadWord(ar);
    // A version 3 record ends before these words, so the inverse and alarm fields keep the values
    // they had.
    if (version == 4) {
      for (int* p : {&inverseImage, &alarmGreen, &alarmRed}) *p = ReadWord(ar);
    }
  }
  // Centring wins over the stored positions and needs both texts, so it comes last.
  if (centre) CentreLines(true);
}

// ---- drawing

namespace {

constexpr uint32_t kWhite = CLCDSurface::kWhite;

std::unique_ptr<CLCDSurface> NewSurface(int w, int h, CLCDSurface::Format format) {
  return std::make_unique<CLCDSurface>(w, h, format);
}

}  // namespace

void PanelLCDDisplayObject::CreateIconBitmap() { m_icon.p = NewSurface(kIconSide, kIconSide, CLCDSurface::kGrey4); }
void PanelLCDDisplayObject::CreateImageBitmap() {
  m_image.p = NewSurface(kImageWidth, kImageHeight, CLCDSurface::kGrey4);
}
void PanelLCDDisplayObject::CreateActivePreviewBitmap() {
  m_active.p = NewSurface(kImageWidth, kImageHeight, CLCDSurface::kColour16);
}
void PanelLCDDisplayObject::CreateInactivePreviewBitmap() {
  m_inactive.p = NewSurface(kImageWidth, kImageHeight, CLCDSurface::kColour16);
}

uint32_t PanelLCDDisplayObject::LedColour(int g, int r) {
  auto rgb = [](int red, int green, int blue) {
    auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
  };
  // Red is tested first, so 0, 0 gives a dim green of 150 rather than black. Green 15 alone
  // reaches 150 + 105 = 255; 15 of both gives red 245, green 150.
  if (r <= 0) return rgb(0, 150 + 7 * g, 0);
  if (g <= 0) return rgb(150 + 7 * r, 0, 0);
  return rgb(200 + 3 * r, 90 + 10 * g - 6 * r, 0);
}

void PanelLCDDisplayObject::DrawIcon(const CNX_LCDKeySource& icons) {
  if (!m_icon.p) return;
  m_icon.p->Fill(kWhite);
  // The stored index reads back unsigned: 65535 stands for -1.
  if (iconIndex >= 0 && iconIndex < icons.GetIconCount()) icons.DrawIconAt(iconIndex, *m_icon.p);
}

void PanelLCDDisplayObject::DrawBuiltInText(CLCDSurface& surface, int x0, int y0, LPCTSTR lpszText, int nCount) {
  if (!lpszText || nCount <= 0) return;
  // Stops at the right edge of the image; columns left of it are skipped one by one, so a text may
  // start at a negative x and show its rest.
  const int nEnd = std::min(x0 + 5 * nCount, kImageWidth);
  for (int c = 0; x0 + c < nEnd; ++c) {
    const int x = x0 + c;
    if (x < 0) continue;
    // Column c belongs to character c / 5 and its cell column c % 5: column 7 is the third column
    // of the second character, bit 0x20. The unsigned cast keeps codes above 0x7F from turning
    // negative; they have no glyph and leave a gap.
    const BYTE* glyph = GetLCDFontGlyph(static_cast<unsigned char>(lpszText[c / 5]));
    if (!glyph) continue;
    const int bit = 0x80 >> (c % 5);
    for (int r = 0; r < 8; ++r)
      if (glyph[r] & bit) surface.SetPixel(x, y0 + r, CLCDSurface::kBlack);
  }
}

void PanelLCDDisplayObject::Compose(CLCDSurface& surface, const CNX_LCDKeySource& icons, bool bPreview,
                                    uint32_t led) {
  surface.Fill(kWhite);
  if (showIcon) {
    CreateIconBitmap();
    DrawIcon(icons);
    surface.StretchFrom(*m_icon.p, iconX, iconY, iconSize, iconSize);
    DeleteIconBitmap();
  }
  // Turns what is still white, the icon's own background included, into the LED colour. This runs
  // before the text, whose opaque boxes already use that colour.
  if (bPreview) {
    for (int y = 0; y < kImageHeight; ++y)
      for (int x = 0; x < kImageWidth; ++x)
        if (surface.GetPixel(x, y) == kWhite) surface.SetPixel(x, y, led);
  }
  if (!showText) return;
  const uint32_t background = bPreview ? led : kWhite;
  if (fontName != "Default Font") {
    DrawFontText(surface, background);
    return;
  }
  // The centred positions are worked out on a copy, so drawing leaves the legend's own positions
  // unchanged.
  PanelLCDDisplayObject positions(*this);
  if (centre) positions.CentreLines();
  const struct {
    const CString& text;
    int x, y;
  } lines[] = {{line1, positions.line1X, positions.line1Y}, {line2, positions.line2X, positions.line2Y}};
  for (const auto& line : lines) {
    const int n = line.text.GetLength();
    if (n == 0) continue;
    // The box leaves one pixel around the 8-row glyphs: three characters get 17 by 10 pixels.
    if (opaque) surface.FillRect(line.x - 1, line.y - 1, 5 * n + 2, 10, background);
    DrawBuiltInText(surface, line.x, line.y, line.text, n);
  }
}

void PanelLCDDisplayObject::ComposeImage(const CNX_LCDKeySource& icons) {
  if (m_image.p) Compose(*m_image.p, icons, false, kWhite);
}

void PanelLCDDisplayObject::ComposeActivePreview(const CNX_LCDKeySource& icons) {
  if (m_active.p) Compose(*m_active.p, icons, true, LedColour(activeGreen, activeRed));
}

void PanelLCDDisplayObject::ComposeInactivePreview(const CNX_LCDKeySource& icons) {
  if (m_inactive.p) Compose(*m_inactive.p, icons, true, LedColour(inactiveGreen, inactiveRed));
}

void PanelLCDDisplayObject::GetImageBytes(BYTE* pBytes) const {
  if (!pBytes) return;
  for (int y = 0; y < kImageHeight; ++y) {
    for (int b = 0; b < kImageWidth / 2; ++b) {
      const int left = m_image.p ? m_image.p->GetGrey(2 * b, y) : 15;
      const int right = m_image.p ? m_image.p->GetGrey(2 * b + 1, y) : 15;
      // Two pixels a byte, the right one in the high half, with the greys inverted so that white
      // is 0: black left and white right give 0x0F. Without an image all bytes are 0. The buffer
      // must hold kImageWidth / 2 * kImageHeight bytes.
      pBytes[y * (kImageWidth / 2) + b] = static_cast<BYTE>((15 - right) << 4 | (15 - left));
    }
  }
}
