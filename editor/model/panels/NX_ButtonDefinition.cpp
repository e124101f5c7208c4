/*
 * Keeps one key function as a code and two plain integers, and gives those integers a meaning that
 * depends on the code. A typed setter first makes sure the code fits, which on a change of code
 * discards the old arguments and loads that code's defaults, and then writes its own argument. A
 * typed getter tests the code and returns a neutral value (0, -1, 65535 or an empty mask) when it
 * does not fit. SetFunction and the three-argument constructor store a triple as given.
 * GetDisplayText combines the name table with names looked up in the editor context at the time of
 * the call.
 */
#include "editor/model/panels/NX_ButtonDefinition.h"

#include "common/NXBitFlag.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ButtonDefinition, CObject, 1)

namespace {

// Indexed directly by function code, so the order must follow the enum, including codes 17 to 23,
// which have no enumerator. A new code needs an entry in both tables and a larger kFunctionCount;
// a table left short still compiles and ends in null pointers. The leading blank of codes 4 and 5
// carries through to the display text.
const char* const kLongNames[CNX_ButtonDefinition::kFunctionCount] = {
    "None", "Source", "Destination", "Crosspoint", " Salvo", " Salvo", "Command String", "Take", "Panel Enable",
    "Lock", "Protect", "Shift", "Clear", "Panel Status", "Breakaway", "Follow", "Category Index", "Joy-Stick Source",
    "Joy-Stick Crosspoint", "Status-Only Source", "Status-Only Crosspoint", "Back Space", "Window Select",
    "Window Clear", "Scroll Up", "Scroll Down", "Page", "Swap", "Dual Locks", "Dual Protects", "Alarm",
    "Source Alarm", "Destination Alarm", "Parametric", "Page Up", "Page Down", "Destination Status",
    "Source Status", "Go To Page", "Chop"};

// Same indexing as kLongNames. Codes 4 and 5 differ here but share one long name, while 12 and 23
// are both "Clear", so neither table can be searched backwards from name to code.
const char* const kKeyCapNames[CNX_ButtonDefinition::kFunctionCount] = {
    "None", "Source", "Destination", "Crosspoint", "Salvo", "Global Salvo", "Command", "Take", "Enable", "Lock",
    "Protect", "Shift", "Clear", "Status", "BreakAway", "Follow", "Category Index", "Joy-Stick Source",
    "Joy-Stick Crosspoint", "Status-Only Source", "Status-Only Crosspoint", "Back", "Window Select", "Clear",
    "Scroll Up", "Scroll Down", "Page", "Swap", "Dual Locks", "Dual Protects", "Alarm", "Source Alarm",
    "Destination Alarm", "Parametric", "Page Up", "Page Down", "Dest Status", "Source Status", "Go To Page", "Chop"};

// Returned by value: the temporary lives until the end of the full expression, which is what lets
// GetDisplayText pass its GetString() pointer straight to Format.
CString SourceNameOrInvalid(const CNX_EditorContext& ctx, int n) {
  CString name;
  if (!ctx.GetSourceName(n, name)) name = "Invalid";
  return name;
}

CString DestinationNameOrInvalid(const CNX_EditorContext& ctx, int n) {
  CString name;
  if (!ctx.GetDestinationName(n, name)) name = "Invalid";
  return name;
}

}  // namespace

CNX_ButtonDefinition::CNX_ButtonDefinition() = default;
// Arguments are kept even where the code has defaults: (13, 0, 0) keeps 0, while the one-argument
// constructor would give code 13 an argument of 5.
CNX_ButtonDefinition::CNX_ButtonDefinition(int nCode, int nArg1, int nArg2)
    : m_nCode(nCode), m_nArg1(nArg1), m_nArg2(nArg2) {}
CNX_ButtonDefinition::CNX_ButtonDefinition(int nCode) { SetFunctionCode(nCode); }
CNX_ButtonDefinition::CNX_ButtonDefinition(const CNX_ButtonDefinition& other)
    : CObject(), m_nCode(other.m_nCode), m_nArg1(other.m_nArg1), m_nArg2(other.m_nArg2) {}
CNX_ButtonDefinition::~CNX_ButtonDefinition() = default;

CNX_ButtonDefinition& CNX_ButtonDefinition::operator=(const CNX_ButtonDefinition& other) {
  m_nCode = other.m_nCode;
  m_nArg1 = other.m_nArg1;
  m_nArg2 = other.m_nArg2;
  return *this;
}

BOOL CNX_ButtonDefinition::operator==(const CNX_ButtonDefinition& other) const {
  return m_nCode == other.m_nCode && m_nArg1 == other.m_nArg1 && m_nArg2 == other.m_nArg2;
}

void CNX_ButtonDefinition::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nCode) << static_cast<WORD>(m_nArg1) << static_cast<WORD>(m_nArg2);
    return;
  }
  WORD schema = 0;
  // On a refused schema the triple keeps its earlier values.
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_ButtonDefinition")) return;
  WORD code = 0, arg1 = 0, arg2 = 0;
  ar >> code >> arg1 >> arg2;
  // The code is taken as read, 0 to 65535, with no test against kFunctionCount; the name functions
  // and GetDisplayText test the range themselves.
  m_nCode = code;
  m_nArg1 = arg1;
  m_nArg2 = arg2;
}

const char* CNX_ButtonDefinition::FunctionName(int nCode) {
  // The result is an empty string rather than null for an unknown code, so GetFunctionName can
  // build a CString from it directly.
  return (nCode >= 0 && nCode < kFunctionCount) ? kLongNames[nCode] : "";
}

const char* CNX_ButtonDefinition::KeyCapName(int nCode) {
  return (nCode >= 0 && nCode < kFunctionCount) ? kKeyCapNames[nCode] : "";
}

void CNX_ButtonDefinition::SetFunction(int nCode, int nArg1, int nArg2) {
  m_nCode = nCode;
  m_nArg1 = nArg1;
  m_nArg2 = nArg2;
}

void CNX_ButtonDefinition::GetFunction(int& nCode, int& nArg1, int& nArg2) const {
  nCode = m_nCode;
  nArg1 = m_nArg1;
  nArg2 = m_nArg2;
}

void CNX_ButtonDefinition::SetFunctionCode(int nCode) {
  m_nCode = nCode;
  // Both arguments are cleared before the switch because several cases set just one of them, and
  // codes without a case must end with two zeros.
  m_nArg1 = 0;
  m_nArg2 = 0;
  switch (nCode) {
    // Stored in fifths of a second, so 5 reads back from GetPollInterval as 1.
    case kPanelStatus: m_nArg1 = 5; break;
    // Bits 0 to 15 set: every level that FirstCommonLevel looks at.
    case kBreakaway: m_nArg1 = 0xFFFF; break;
    case kCategoryIndex:
    case kSwap:
    case kDualLocks:
    case kDualProtects:
      // -1 means unset here, since 0 can be a real number. After a store and a load it is 65535,
      // so tests for unset have to allow for both forms.
      m_nArg1 = -1;
      m_nArg2 = -1;
      break;
    case kAlarm:
    case kParametric:
      // 65535 is also what GetAlarm and GetParametric return for a code that carries no such
      // argument, and it survives the 16-bit record unchanged.
      m_nArg1 = 0xFFFF;
      m_nArg2 = 0xFFFF;
      break;
    // The two alarm codes hold their alarm in opposite arguments: the first for a source alarm,
    // the second for a destination alarm. The remaining argument, the source or destination, stays
    // 0.
    case kSourceAlarm: m_nArg1 = 0xFFFF; break;
    case kDestinationAlarm: m_nArg2 = 0xFFFF; break;
    case kChop:
      // Rate in the first argument, duration in the second, as SetChopRate and SetChopDuration
      // store them.
      m_nArg1 = 10;
      m_nArg2 = 1;
      break;
    default: break;
  }
}

void CNX_ButtonDefinition::EnsureCode(int nCode) {
  // An unchanged code must not be reset, or the second of two setters would wipe out the first. On
  // a key with another code, SetCategory(3) gives (16, 3, -1), and SetIndex(4) then gives (16, 3,
  // 4).
  if (m_nCode != nCode) SetFunctionCode(nCode);
}

// These three codes keep their source in the second argument, the same place a crosspoint keeps
// it.
BOOL CNX_ButtonDefinition::IsSourceKind() const { return m_nCode == 1 || m_nCode == 17 || m_nCode == 19; }
BOOL CNX_ButtonDefinition::IsCrosspointKind() const { return m_nCode == 3 || m_nCode == 18 || m_nCode == 20; }
BOOL CNX_ButtonDefinition::IsDualDestinationKind() const { return m_nCode >= 27 && m_nCode <= 29; }
BOOL CNX_ButtonDefinition::IsAlarmKind() const { return m_nCode >= 30 && m_nCode <= 32; }

void CNX_ButtonDefinition::SetSource(int nSource) {
  // A key that already has code 17 or 19 keeps it: (17, 0, 5) with source 8 becomes (17, 0, 8),
  // while a Take key becomes (1, 0, 8).
  if (!IsSourceKind()) SetFunctionCode(kSource);
  m_nArg2 = nSource;
}
// 0 is also what a code of another kind gives, so a caller that must tell the two apart tests
// IsSourceKind first.
int CNX_ButtonDefinition::GetSource() const { return IsSourceKind() ? m_nArg2 : 0; }

void CNX_ButtonDefinition::SetDestination(int nDestination) {
  EnsureCode(kDestination);
  m_nArg1 = nDestination;
}
int CNX_ButtonDefinition::GetDestination() const { return m_nCode == kDestination ? m_nArg1 : 0; }

void CNX_ButtonDefinition::SetCrosspoint(int nDestination, int nSource) {
  // Codes 18 and 20 are kept; both arguments are overwritten below, so nothing of the old pair
  // remains.
  if (!IsCrosspointKind()) SetFunctionCode(kCrosspoint);
  m_nArg1 = nDestination;
  m_nArg2 = nSource;
}

void CNX_ButtonDefinition::GetCrosspoint(int& nDestination, int& nSource) const {
  nDestination = IsCrosspointKind() ? m_nArg1 : 0;
  nSource = IsCrosspointKind() ? m_nArg2 : 0;
}

void CNX_ButtonDefinition::SetSalvo(int nSalvoID) {
  // Applies to code 4 alone. A key with code 5 is turned into code 4 here, and GetSalvo returns 0
  // for it.
  EnsureCode(kSalvo);
  m_nArg1 = nSalvoID;
}
int CNX_ButtonDefinition::GetSalvo() const { return m_nCode == kSalvo ? m_nArg1 : 0; }

void CNX_ButtonDefinition::SetCommandString(int nPosition) {
  EnsureCode(kCommandString);
  m_nArg1 = nPosition;
}
int CNX_ButtonDefinition::GetCommandString() const { return m_nCode == kCommandString ? m_nArg1 : 0; }

void CNX_ButtonDefinition::SetPollInterval(int nSeconds) {
  EnsureCode(kPanelStatus);
  m_nArg1 = nSeconds * 5;
}
// Whole seconds: 15 gives 3, and a stored 7 gives 1 because the division drops the remainder.
int CNX_ButtonDefinition::GetPollInterval() const { return m_nCode == kPanelStatus ? m_nArg1 / 5 : 0; }

void CNX_ButtonDefinition::SetBreakawayLevels(const CNXBitFlag& levels) {
  EnsureCode(kBreakaway);
  // The mask is held as an int; the cast back to DWORD in the getter restores the same bits.
  m_nArg1 = static_cast<int>(levels.Value());
}
CNXBitFlag CNX_ButtonDefinition::GetBreakawayLevels() const {
  return CNXBitFlag(m_nCode == kBreakaway ? static_cast<DWORD>(m_nArg1) : 0);
}

void CNX_ButtonDefinition::SetCategory(int nCategory) {
  EnsureCode(kCategoryIndex);
  m_nArg1 = nCategory;
}
void CNX_ButtonDefinition::SetIndex(int nIndex) {
  EnsureCode(kCategoryIndex);
  m_nArg2 = nIndex;
}
// -1 rather than 0 for other codes, matching the unset default of code 16.
int CNX_ButtonDefinition::GetCategory() const { return m_nCode == kCategoryIndex ? m_nArg1 : -1; }
int CNX_ButtonDefinition::GetIndex() const { return m_nCode == kCategoryIndex ? m_nArg2 : -1; }

void CNX_ButtonDefinition::SetPage(int nPage) {
  // Code 26 has no defaults, so on a key with another code this leaves an empty level mask until
  // SetPageLevels is called; called the other way round, the page is 0.
  EnsureCode(kPage);
  m_nArg1 = nPage;
}
void CNX_ButtonDefinition::SetPageLevels(const CNXBitFlag& levels) {
  EnsureCode(kPage);
  m_nArg2 = static_cast<int>(levels.Value());
}
// Pages count from 0, so -1 marks a key that is not a page key.
int CNX_ButtonDefinition::GetPage() const { return m_nCode == kPage ? m_nArg1 : -1; }
CNXBitFlag CNX_ButtonDefinition::GetPageLevels() const {
  return CNXBitFlag(m_nCode == kPage ? static_cast<DWORD>(m_nArg2) : 0);
}

void CNX_ButtonDefinition::SetDual(int nCode, int nFirst, int nSecond) {
  // Reached through SetSwap, SetDualLocks and SetDualProtects with codes 27 to 29. Both arguments
  // are replaced, so their -1 defaults last only when SetFunctionCode is used alone.
  EnsureCode(nCode);
  m_nArg1 = nFirst;
  m_nArg2 = nSecond;
}

void CNX_ButtonDefinition::GetDualDestinations(int& nFirst, int& nSecond) const {
  nFirst = IsDualDestinationKind() ? m_nArg1 : 0;
  nSecond = IsDualDestinationKind() ? m_nArg2 : 0;
}

void CNX_ButtonDefinition::SetAlarm(int nAlarm) {
  EnsureCode(kAlarm);
  m_nArg1 = nAlarm;
}

void CNX_ButtonDefinition::SetSourceAlarm(int nAlarm, int nSource) {
  // Must come before the -2 tests: when the code changes, a skipped argument takes its default.
  // SetSourceAlarm(-2, 7) on a Take key gives (31, 65535, 7).
  EnsureCode(kSourceAlarm);
  if (nAlarm != -2) m_nArg1 = nAlarm;
  if (nSource != -2) m_nArg2 = nSource;
}

void CNX_ButtonDefinition::SetDestinationAlarm(int nAlarm, int nDestination) {
  EnsureCode(kDestinationAlarm);
  // Stored in the reverse order of the parameters: SetDestinationAlarm(4, 9) gives (32, 9, 4).
  if (nAlarm != -2) m_nArg2 = nAlarm;
  if (nDestination != -2) m_nArg1 = nDestination;
}

int CNX_ButtonDefinition::GetAlarm() const {
  // The argument that holds the alarm depends on the code, so callers should come through here
  // rather than read GetArg1.
  if (m_nCode == kAlarm || m_nCode == kSourceAlarm) return m_nArg1;
  if (m_nCode == kDestinationAlarm) return m_nArg2;
  return 0xFFFF;
}

int CNX_ButtonDefinition::GetAlarmTarget() const {
  if (m_nCode == kSourceAlarm) return m_nArg2;
  if (m_nCode == kDestinationAlarm) return m_nArg1;
  return 0xFFFF;
}

void CNX_ButtonDefinition::SetParametric(int nRule) {
  EnsureCode(kParametric);
  m_nArg1 = nRule;
}
int CNX_ButtonDefinition::GetParametric() const { return m_nCode == kParametric ? m_nArg1 : 0xFFFF; }

void CNX_ButtonDefinition::SetChopRate(int nFrames) {
  // On a key with another code the duration becomes its default: SetChopRate(20) gives (39, 20,
  // 1).
  EnsureCode(kChop);
  m_nArg1 = nFrames;
}
void CNX_ButtonDefinition::SetChopDuration(int nSeconds) {
  EnsureCode(kChop);
  m_nArg2 = nSeconds;
}
int CNX_ButtonDefinition::GetChopRate() const { return m_nCode == kChop ? m_nArg1 : 0; }
int CNX_ButtonDefinition::GetChopDuration() const { return m_nCode == kChop ? m_nArg2 : 0; }

int CNX_ButtonDefinition::FirstCommonLevel(DWORD dwMaskA, DWORD dwMaskB) {
  const DWORD both = dwMaskA & dwMaskB;
  // Counting up from bit 0 makes the lowest shared level win; bits 16 and above are ignored. Masks
  // 0x000C and 0x0006 share 0x0004, which gives 2.
  for (int level = 0; level < 16; ++level) {
    if (both & (1u << level)) return level;
  }
  return -1;
}

void CNX_ButtonDefinition::GetDisplayText(CString& strText) const {
  // Has to precede the table access below, since a code from the three-argument constructor or a
  // record can lie outside the table.
  if (m_nCode < 0 || m_nCode >= kFunctionCount || m_nCode == kGoToPage) return;
  const CNX_EditorContext& ctx = GetEditorContext();
  const char* name = kLongNames[m_nCode];
  switch (m_nCode) {
    case 1:
    case 17:
    case 19:
      strText.Format("%s: %s", name, SourceNameOrInvalid(ctx, m_nArg2).GetString());
      return;
    case kDestination:
      strText.Format("%s: %s", name, DestinationNameOrInvalid(ctx, m_nArg1).GetString());
      return;
    case 3:
    case 18:
    case 20:
      // The source is named first although it is the second argument: (3, 2, 5) reads as source 5
      // to destination 2.
      strText.Format("%s: %s to %s", name, SourceNameOrInvalid(ctx, m_nArg2).GetString(),
                     DestinationNameOrInvalid(ctx, m_nArg1).GetString());
      return;
    case kSalvo: {
      CString salvo;
      if (!ctx.FindLocalSalvoName(m_nArg1, salvo)) salvo = "Invalid";
      strText.Format("%s: %s", name, salvo.GetString());
      return;
    }
    case kCommandString: {
      const CNX_CommandList* list = ctx.GetCommandList();
      // The argument is a position in the list; a missing list and a position outside it both end
      // as "Invalid".
      const CNX_CommandString* command = list ? list->GetCommand(m_nArg1) : nullptr;
      strText.Format("%s: %s", name, command ? command->GetText() : "Invalid");
      return;
    }
    case kBreakaway: {
      // Just the lowest level that is both in the key's mask and enabled is named: mask 0x0006
      // with enables 0x0004 shows level 2.
      const int level = FirstCommonLevel(static_cast<DWORD>(m_nArg1), ctx.GetLevelEnables());
      CString levelName;
      if (level < 0) {
        strText.Format("%s, Level: None", name);
      } else {
        ctx.GetLevelName(level, levelName);
        strText.Format("%s, Level: %s", name, levelName.GetString());
      }
      return;
    }
    case kCategoryIndex: {
      CString category, index;
      ctx.GetCategoryName(m_nArg1, category);
      ctx.GetIndexName(m_nArg2, index);
      // The text is built by appending, so the caller's old text must go first. The comma appears
      // only between two names, and with neither name the text stays empty.
      strText.Empty();
      if (!category.IsEmpty()) strText += "Category: " + category;
      if (!category.IsEmpty() && !index.IsEmpty()) strText += ", ";
      if (!index.IsEmpty()) strText += "Index: " + index;
      return;
    }
    case kPage:
      // The stored page counts from 0, the shown one from 1.
      strText.Format("%s: %d", name, m_nArg1 + 1);
      return;
    case kSwap:
    case kDualLocks:
    case kDualProtects: {
      // Comparing the low 16 bits catches both forms of unset: -1 as set by default and 65535 as
      // read from a record.
      const bool firstUnset = (m_nArg1 & 0xFFFF) == 0xFFFF;
      const bool secondUnset = (m_nArg2 & 0xFFFF) == 0xFFFF;
      if (firstUnset && secondUnset) {
        strText.Format("%s: Invalid Dests", name);
        return;
      }
      const CString first = firstUnset ? CString("Invalid") : DestinationNameOrInvalid(ctx, m_nArg1);
      const CString second = secondUnset ? CString("Invalid") : DestinationNameOrInvalid(ctx, m_nArg2);
      strText.Format("%s: %s & %s", name, first.GetString(), second.GetString());
      return;
    }
    case kAlarm:
    case kParametric:
      // The argument itself is not in the text; a caller that wants it reads GetAlarm or
      // GetParametric.
      strText.Format("%s: ", name);
      return;
    case kSourceAlarm:
      strText.Format("Source: %s, Alarm: ", SourceNameOrInvalid(ctx, m_nArg2).GetString());
      return;
    case kDestinationAlarm:
      strText.Format("Dest: %s, Alarm: ", DestinationNameOrInvalid(ctx, m_nArg1).GetString());
      return;
    default:
      // Codes without a case, such as Take or Lock, show their bare name.
      strText = name;
      return;
  }
}
