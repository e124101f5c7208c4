/*
 * Tests key targets against the editor context and turns failures into records through the
 * subclass's AddRecord. Source and destination counts are held from construction, while salvos and
 * command strings are looked up at each call, so a validator has to be built anew once those
 * counts change.
 */
#include "editor/model/panels/ButtonValidatorBase.h"

#include "editor/model/panels/NX_CommandList.h"
#include "editor/base/support/NX_EditorContext.h"

CButtonValidatorBase::CButtonValidatorBase() {
  const CNX_EditorContext& ctx = GetEditorContext();
  m_nSources = ctx.GetSourceCount();
  m_nDestinations = ctx.GetDestinationCount();
}

CButtonValidatorBase::~CButtonValidatorBase() = default;

BOOL CButtonValidatorBase::IsLocalSalvo(int nSalvoID) {
  const CNX_EditorContext& ctx = GetEditorContext();
  for (int i = 0; i < ctx.GetLocalSalvoCount(); ++i) {
    int nID = -1;
    CString name;
    if (ctx.GetLocalSalvo(i, nID, name) && nID == nSalvoID) return TRUE;
  }
  return FALSE;
}

BOOL CButtonValidatorBase::IsCommandString(int n) {
  const CNX_CommandList* pCommands = GetEditorContext().GetCommandList();
  return pCommands != nullptr && n >= 0 && n < pCommands->GetCount();
}

void CButtonValidatorBase::ReportEach(int nCode, int nKind) {
  if (m_pErrors == nullptr) return;
  int nGroup = 0;
  int nNumber = 0;
  int nFromGroup = 0;
  int nFromNumber = 0;
  // The search restarts one past the last hit so that it moves on: after a hit at (2, 5) it
  // resumes at (2, 6), and FindNextKey must carry on from there into later groups.
  while (FindNextKey(nCode, nFromGroup, nFromNumber, nGroup, nNumber)) {
    AddRecord(nKind, nGroup, nNumber);
    nFromGroup = nGroup;
    nFromNumber = nNumber + 1;
  }
}

// The result has three states, and -1 is nonzero, so a plain truth test would take it for a pass.
int CButtonValidatorBase::CheckKeyTargets(int nGroup, int nNumber, const ButtonFunctionTriple& key) {
  switch (key.code) {
    case 1: case 17: case 19:
      if (IsValidSource(key.arg2)) return TRUE;
      AddRecord(12, nGroup, nNumber);
      return FALSE;
    case 2:
      if (IsValidDestination(key.arg1)) return TRUE;
      AddRecord(13, nGroup, nNumber);
      return FALSE;
    // There is no early return, so a key with both targets bad gets two records.
    case 3: case 18: case 20: {
      BOOL bPass = TRUE;
      if (!IsValidDestination(key.arg1)) {
        AddRecord(13, nGroup, nNumber);
        bPass = FALSE;
      }
      if (!IsValidSource(key.arg2)) {
        AddRecord(12, nGroup, nNumber);
        bPass = FALSE;
      }
      return bPass;
    }
    case 4:
      if (IsLocalSalvo(key.arg1)) return TRUE;
      AddRecord(14, nGroup, nNumber);
      return FALSE;
    case 6:
      return IsCommandString(key.arg1);
    default:
      return -1;
  }
}
