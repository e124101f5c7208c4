#include "editor/model/families/stravel/StravelCardClasses.h"

#include <cstring>
#include <initializer_list>

#include "platform/core/Collections.h"

namespace {

struct ClassText {
  LPCTSTR lpszText;
  int nCode;
};
// In the order the rule compares them.
constexpr ClassText kClassTexts[] = {
    {"HD/SD", kStravelClassHd},          {"SD", kStravelClassSdi},
    {"AES", kStravelClassAes},           {"Stereo", kStravelClassStereo},
    {"Video", kStravelClassAnalogVideo}, {"3G-SDI", kStravelClass3G},
    {"Optical", kStravelClassOptical},   {"PALLASTO", kStravelClassMultiviewer},
};

BOOL ListHolds(const CWordArray& classes, std::initializer_list<int> wanted) {
  for (INT_PTR i = 0; i < classes.GetSize(); ++i) {
    for (int w : wanted) {
      if (classes[i] == w) return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

BOOL StravelClassFromText(LPCTSTR lpszText, int& nCode) {
  nCode = kStravelClassNone;
  if (lpszText == nullptr) return FALSE;
  for (const ClassText& entry : kClassTexts) {
    if (std::strcmp(lpszText, entry.lpszText) == 0) {
      nCode = entry.nCode;
      return TRUE;
    }
  }
  return FALSE;
}

int ContainsAnalogVideoClass(const CWordArray& classes) {
  return ListHolds(classes, {kStravelClassAnalogVideo}) ? 1 : 0;
}

int ContainsAudioOrDataClass(const CWordArray& classes) {
  return ListHolds(classes, {kStravelClassAnalogAudio, kStravelClassAes, kStravelClassMasterControl, kStravelClassData})
             ? 1
             : 0;
}

int IsAudioOrDataClass(int nClass) {
  return nClass == kStravelClassAnalogAudio || nClass == kStravelClassAes || nClass == kStravelClassMasterControl ||
                 nClass == kStravelClassData
             ? 1
             : 0;
}

int IsSdiClass(int nClass) { return nClass == kStravelClassSdi || nClass == kStravelClass3G ? 1 : 0; }
