// CNX_EditVestraMachineCtrl: the "Machine Control" controls of a frame
// sheet page whose sources play from machines. Every source has seven
// transport commands, each driven by one GPO output (1-36), a serial
// device id (0-31) or nothing. The editor fills and reads the page's kind
// list (515), its label (700) and its seven command lists (501-507), and
// stores the choices through the page. A GPO line carries at most one
// function: a command bound to a line is also that line's function; while
// the sheet has no GPO page the binding on the line's side is skipped.
#pragma once

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/core/String.h"

class CComboBox;
class CWnd;

class CNX_EditVestraMachineCtrl {
 public:
  enum Mode { kPrimaryInputs = 0, kKeySources = 1, kAudioOver = 2 };
  enum : int { IDC_KIND = 515, IDC_LABEL = 700, IDC_FIRST_COMMAND = 501, IDC_LAST_COMMAND = 507 };
  // The kind list's values for "No Source" (GPO) and "None" (serial).
  static constexpr int kNoGpo = 37;
  static constexpr int kNoSerial = 33;

  // What the owner page offers the editor: the GPO code of a source's
  // command, storing a command, and freeing the GPO line a command holds.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual CWnd& OwnerWindow() = 0;
    virtual int GetGpoCode(int nSource, int nSlot) const = 0;
    virtual void SetCommand(int nSource, int nSlot, const McGpioRef& command) = 0;
    virtual void ReleaseCommandGpo(int nSource, int nSlot) = 0;
    // The function of a GPO line (0 none); false when there is no GPO page.
    virtual bool GetGpoFunction(int nIndex, int& nFunction) const = 0;
    virtual void AssignGpoFunction(int nIndex, int nFunction) = 0;
    // The GPO function table's text of a code (empty without one).
    virtual void GpoFunctionText(int nCode, char* pOut, int nOutSize) const = 0;
    // The same for the GPI lines (the virtual keyers' on-air inputs).
    virtual void ReleaseCommandGpi(int, int) {}
    virtual bool GetGpiFunction(int, int&) const { return false; }
    virtual void AssignGpiFunction(int, int) {}
    virtual void GpiFunctionText(int, char* pOut, int nOutSize) const {
      if (pOut && nOutSize > 0) pOut[0] = '\0';
    }
  };

  CNX_EditVestraMachineCtrl(Mode mode, Owner& owner) : m_mode(mode), m_owner(owner) {}

  Mode GetMode() const { return m_mode; }
  // The machine-control columns of a source's list row, from the kind of
  // its first assigned command: "\tGPO" or "\tSONY (id:)" and one column
  // per slot (the number, or "No" for a slot of another kind), else
  // "\tDisable" (followed by seven empty columns when bPadDisabled).
  static CString RowColumns(const McGpioRef (&commands)[kMcCommandCount], bool bPadDisabled);
  // 501-507 give slots 0-6, 612 7, 611 8, 614 9, 613 10; other ids unchanged.
  static int CommandSlotOfControl(int nId);
  // Fills a command list for a kind with the value selected (kNoGpo or
  // kNoSerial select the "none" entry) and sets the label.
  void FillCommandList(CComboBox* pList, int nKind, int nSelected);
  void OnKindChanged(CComboBox* pKind, CComboBox* pList);
  void ShowCommand(const McGpioRef& command, CComboBox* pKind, CComboBox* pList, int nSourceKind);
  // Applies the choice made in a command list; bChanged tells the page to
  // show the source again.
  void AssignGpo(int nSource, int nControlId, bool& bChanged);
  // The same for a GPI list of the virtual keyers (611, 613).
  void AssignGpi(int nSource, int nControlId, bool& bChanged);

 private:
  void ReadChoice(int nControlId, int& nKind, int& nValue);
  void StoreSerial(int nSource, int nValue, bool& bChanged);

  Mode m_mode;
  Owner& m_owner;
};
