// CNX_ButtonDefinition: one panel key as a triple: a key function code
// (0-39) and two 32-bit arguments whose meaning depends on the code (a
// source, a destination, a salvo, a level mask, a page ...). Panels keep
// their keys as plain triples and wrap one in a definition whenever they
// need a name, a description, a default or a typed argument.
//
// Names of sources, destinations, levels, categories, indexes, local salvos
// and command strings come from the editor context (NX_EditorContext.h).
//
// Stored record: w16 1 | w16 code | w16 argument 1 | w16 argument 2, each the
// low 16 bits; read back without sign, so -1 comes back as 65535. Another
// schema reads nothing more (an archive error in a database file).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CNXBitFlag;

class CNX_ButtonDefinition : public CObject {
  DECLARE_SERIAL(CNX_ButtonDefinition)
 public:
  // The number of key function codes.
  static constexpr int kFunctionCount = 40;
  // Codes by name.
  enum {
    kNone = 0,
    kSource = 1,
    kDestination = 2,
    kCrosspoint = 3,
    kSalvo = 4,
    kGlobalSalvo = 5,
    kCommandString = 6,
    kTake = 7,
    kPanelEnable = 8,
    kLock = 9,
    kProtect = 10,
    kShift = 11,
    kClear = 12,
    kPanelStatus = 13,
    kBreakaway = 14,
    kFollow = 15,
    kCategoryIndex = 16,
    kScrollUp = 24,
    kScrollDown = 25,
    kPage = 26,
    kSwap = 27,
    kDualLocks = 28,
    kDualProtects = 29,
    kAlarm = 30,
    kSourceAlarm = 31,
    kDestinationAlarm = 32,
    kParametric = 33,
    kPageUp = 34,
    kPageDown = 35,
    kDestinationStatus = 36,
    kSourceStatus = 37,
    kGoToPage = 38,
    kChop = 39
  };

  CNX_ButtonDefinition();
  // The triple unchanged (no defaults applied).
  CNX_ButtonDefinition(int nCode, int nArg1, int nArg2);
  // The code with its default arguments (SetFunctionCode).
  explicit CNX_ButtonDefinition(int nCode);
  CNX_ButtonDefinition(const CNX_ButtonDefinition& other);
  ~CNX_ButtonDefinition() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_ButtonDefinition& operator=(const CNX_ButtonDefinition& other);
  virtual BOOL operator==(const CNX_ButtonDefinition& other) const;
  virtual BOOL operator!=(const CNX_ButtonDefinition& other) const { return !(*this == other); }

  // ---- the function tables
  // The long name of a code ("Source", " Salvo", ...); "" outside 0-39.
  static const char* FunctionName(int nCode);
  // The key-cap name of a code ("Source", "Global Salvo", ...); "" outside.
  static const char* KeyCapName(int nCode);

  void SetFunction(int nCode, int nArg1, int nArg2);
  void GetFunction(int& nCode, int& nArg1, int& nArg2) const;
  int GetFunctionCode() const { return m_nCode; }
  int GetArg1() const { return m_nArg1; }
  int GetArg2() const { return m_nArg2; }
  CString GetFunctionName() const { return FunctionName(m_nCode); }
  // Stores the code, clears both arguments, then applies the code's
  // defaults (codes 13, 14, 16, 27-33 and 39).
  void SetFunctionCode(int nCode);

  BOOL IsSourceKind() const;         // 1, 17, 19
  BOOL IsCrosspointKind() const;     // 3, 18, 20
  BOOL IsDualDestinationKind() const;  // 27, 28, 29
  BOOL IsAlarmKind() const;          // 30, 31, 32
  BOOL IsCategoryIndex() const { return m_nCode == kCategoryIndex; }

  // ---- typed arguments (a setter naming a code first switches to it)
  void SetSource(int nSource);
  int GetSource() const;
  void SetDestination(int nDestination);
  int GetDestination() const;
  void SetCrosspoint(int nDestination, int nSource);
  void GetCrosspoint(int& nDestination, int& nSource) const;
  void SetSalvo(int nSalvoID);
  int GetSalvo() const;
  void SetCommandString(int nPosition);
  int GetCommandString() const;
  // Seconds; stored as fifths of a second.
  void SetPollInterval(int nSeconds);
  int GetPollInterval() const;
  void SetBreakawayLevels(const CNXBitFlag& levels);
  CNXBitFlag GetBreakawayLevels() const;
  void SetCategory(int nCategory);
  void SetIndex(int nIndex);
  int GetCategory() const;
  int GetIndex() const;
  void SetPage(int nPage);
  void SetPageLevels(const CNXBitFlag& levels);
  int GetPage() const;
  CNXBitFlag GetPageLevels() const;
  void SetSwap(int nFirst, int nSecond) { SetDual(kSwap, nFirst, nSecond); }
  void SetDualLocks(int nFirst, int nSecond) { SetDual(kDualLocks, nFirst, nSecond); }
  void SetDualProtects(int nFirst, int nSecond) { SetDual(kDualProtects, nFirst, nSecond); }
  void GetDualDestinations(int& nFirst, int& nSecond) const;
  void SetAlarm(int nAlarm);
  // -2 leaves that argument as it is.
  void SetSourceAlarm(int nAlarm, int nSource);
  void SetDestinationAlarm(int nAlarm, int nDestination);
  int GetAlarm() const;
  int GetAlarmTarget() const;
  void SetParametric(int nRule);
  int GetParametric() const;
  void SetChopRate(int nFrames);
  void SetChopDuration(int nSeconds);
  int GetChopRate() const;
  int GetChopDuration() const;

  // The description shown in lists. Code 38 and codes outside 0-39 leave
  // the text as the caller put it.
  void GetDisplayText(CString& strText) const;

  // The lowest level 0-15 set in both masks; -1 when none.
  static int FirstCommonLevel(DWORD dwMaskA, DWORD dwMaskB);

 private:
  void EnsureCode(int nCode);
  void SetDual(int nCode, int nFirst, int nSecond);

  int m_nCode = 0;
  int m_nArg1 = 0;
  int m_nArg2 = 0;
};
