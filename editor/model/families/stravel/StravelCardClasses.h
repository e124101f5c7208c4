// The card classes of Stravel modules and of the I/O cards built from them,
// the rule that turns a class text of the module definitions into a class
// code, and the class tests the pages make on codes and option id lists.
//
// Class texts are compared exactly, with case: "HD/SD" 8, "SD" 2, "AES" 4,
// "Stereo" 9, "Video" 1, "3G-SDI" 5, "Optical" 10, "PALLASTO" 12.
#pragma once

#include "platform/core/WinTypes.h"

class CWordArray;

enum StravelCardClass {
  kStravelClassNone = 0,
  kStravelClassAnalogVideo = 1,
  kStravelClassSdi = 2,
  kStravelClassAnalogAudio = 3,
  kStravelClassAes = 4,
  kStravelClass3G = 5,
  kStravelClassMasterControl = 6,
  kStravelClassData = 7,
  kStravelClassHd = 8,
  kStravelClassStereo = 9,
  kStravelClassOptical = 10,
  kStravelClass11 = 11,
  kStravelClassMultiviewer = 12,
  kStravelClassNoCard = 15,
};

// The class code of a definitions text; FALSE (and nCode 0) for a text
// outside the rule.
BOOL StravelClassFromText(LPCTSTR lpszText, int& nCode);

// 1 when the list holds class 1.
int ContainsAnalogVideoClass(const CWordArray& classes);
// 1 when the list holds 3, 4, 6 or 7.
int ContainsAudioOrDataClass(const CWordArray& classes);
// 3, 4, 6 or 7.
int IsAudioOrDataClass(int nClass);
// 2 or 5.
int IsSdiClass(int nClass);
