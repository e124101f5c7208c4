#include "editor/model/xylcd/PanelLCDDisplayObject.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {

constexpr int kAlarm = 30, kParametric = 33, kSource = 1, kDestination = 2;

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
    line1X = line1Y = line2X = 5;
    line2Y = 15;
  }
}

void PanelLCDDisplayObject::DefaultText(const CNX_LCDKeySource& keys, const ButtonFunctionTriple& t,
                                        bool bWithNames, CString& l1, CString& l2) {
  CString text = keys.GetKeyDisplayText(t);
  if (bWithNames) {
    CString name;
    if (t.code == kAlarm && keys.GetAlarmName(t.arg1, name)) text = name;
    if (t.code == kParametric && keys.GetRuleSetName(t.arg1, name)) text = name;
  }
  text.Trim();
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
  if (t.code == kSource) return keys.GetSourceIconIndex(t.arg2);
  if (t.code == kDestination) return keys.GetDestinationIconIndex(t.arg1);
  return -1;
}

void PanelLCDDisplayObject::RefreshDefaults(const CNX_LCDKeySource& keys) {
  if (showText && useDefaultText && code != kAlarm && code != kParametric)
    DefaultText(keys, GetTriple(), false, line1, line2);
  if (showIcon && useDefaultIcon && (code == kSource || code == kDestination)) iconIndex = DefaultIcon(keys, GetTriple());
}

void PanelLCDDisplayObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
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
      inactiveGreen = activeGreen = inactiveRed = activeRed = level;
    }
  } else {
    for (int* p : {&inactiveGreen, &inactiveRed, &activeGreen, &activeRed}) *p = ReadWord(ar);
    if (version == 4) {
      for (int* p : {&inverseImage, &alarmGreen, &alarmRed}) *p = ReadWord(ar);
    }
  }
  if (centre) CentreLines(true);
}
