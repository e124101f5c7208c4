/*
 * Fits one shared font to a list of buttons by trying heights from the largest downwards. The
 * font's other properties come from the constructor's defaults or from ReadFontRecord, while
 * CreateFonts overwrites the height at each try. Buttons must be added before CreateFonts runs,
 * since it visits only those in the list.
 */
#include "editor/widgets/NXFontManager.h"

#include <cstring>

#include "editor/widgets/CustomButton.h"
#include "platform/ui/GdiObject.h"

IMPLEMENT_DYNCREATE(CNXFontManager, CObList)

namespace {

constexpr int kSmallestHeight = 2;
constexpr int kNumbersSize = 5 * 4;
constexpr int kStyleBytes = 8;

// Copies the bytes because a record pointer need not be aligned for a LONG.
LONG ReadLong(const BYTE* p) {
  LONG v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

CNXFontManager::CNXFontManager() {
  std::memset(&m_logFont, 0, sizeof m_logFont);
  m_logFont.lfHeight = kLargestHeight;
  m_logFont.lfWeight = 100;
  m_logFont.lfPitchAndFamily = 16;
}

CNXFontManager::~CNXFontManager() { delete m_pFont; }

const BYTE* CNXFontManager::ReadFontRecord(const BYTE* pRecord) {
  if (!pRecord) return nullptr;
  const BYTE* p = pRecord;
  m_logFont.lfHeight = ReadLong(p);
  m_logFont.lfWidth = ReadLong(p + 4);
  m_logFont.lfEscapement = ReadLong(p + 8);
  m_logFont.lfOrientation = ReadLong(p + 12);
  m_logFont.lfWeight = ReadLong(p + 16);
  p += kNumbersSize;
  m_logFont.lfItalic = p[0];
  m_logFont.lfUnderline = p[1];
  m_logFont.lfStrikeOut = p[2];
  m_logFont.lfCharSet = p[3];
  m_logFont.lfOutPrecision = p[4];
  m_logFont.lfClipPrecision = p[5];
  m_logFont.lfQuality = p[6];
  m_logFont.lfPitchAndFamily = p[7];
  p += kStyleBytes;
  // The name never runs past the record: without a terminator inside it,
  // its first 31 characters are kept.
  const void* end = std::memchr(p, 0, LF_FACESIZE);
  const size_t length = end ? static_cast<size_t>(static_cast<const BYTE*>(end) - p) : LF_FACESIZE - 1;
  std::memset(m_logFont.lfFaceName, 0, sizeof m_logFont.lfFaceName);
  std::memcpy(m_logFont.lfFaceName, p, length);
  // For the name "Arial" the result lies 20 + 8 + 5 + 1 = 34 bytes behind the start of the record.
  return end ? p + length + 1 : p + LF_FACESIZE;
}

void CNXFontManager::AddButton(CCustomButton* pButton) {
  if (pButton) AddTail(pButton);
}

void CNXFontManager::CreateFonts() {
  for (int height = m_nLargestHeight;; --height) {
    delete m_pFont;
    m_pFont = new CFont;
    m_logFont.lfHeight = height;
    m_pFont->CreateFontIndirect(&m_logFont);
    m_nFontHeight = height;
    // The buttons take the new font before the measuring below, which depends on it; FALSE avoids
    // a repaint at each trial height.
    for (POSITION pos = GetHeadPosition(); pos;) {
      auto* button = static_cast<CCustomButton*>(GetNext(pos));
      button->SetFont(m_pFont, FALSE);
    }
    bool allFit = true;
    // The first caption that does not fit ends the measuring, as this height has already failed.
    for (POSITION pos = GetHeadPosition(); pos && allFit;) {
      auto* button = static_cast<CCustomButton*>(GetNext(pos));
      allFit = button->MeasureCaption() != 0;
    }
    // An empty list counts as fitting and keeps height 75.
    if (allFit || height <= kSmallestHeight) return;
  }
}
