// The fixture of the wizard's tests: a real engine host holding a small
// database (six sources, four destinations, named levels), the wizard's
// resources, private desktop and menu folders, and a stand-in control
// program that records how it was started. Sheets run modeless here, so a
// test clicks through them as a user does; the modal runs go through the
// program object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/EngineFixture.h"
#include "platform/core/String.h"
#include "platform/ui/UiStyles.h"

namespace uitest {
class ModalScript;
}

class CLumbrixSheet;
class CWnd;

// The names the small database holds.
extern const char* const kSourceNames[6];
extern const char* const kDestinationNames[4];
extern const char* const kLevelNames[3];

class WizardTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A path in the test's work folder.
  std::string Work(const std::string& name) const { return m_work + "/" + name; }

  // A modeless wizard at a start page, already shown; prepare may set its
  // values before its window is made.
  CLumbrixSheet& OpenSheet(UINT startPage = 0, const std::function<void(CLumbrixSheet&)>& prepare = {});
  void CloseSheet();

  // Makes a sheet the one the helpers below drive (a modal sheet handed to
  // a script's action).
  void Drive(CWnd& sheet);

  // The sheet's buttons, as a user presses them.
  void Next();
  void Back();
  void Finish();
  void Cancel();
  int ActiveIndex() const;
  CWnd& Page() const;
  CString Title() const;
  // "B" when Back is enabled, "N" when Next is shown and enabled, "F" when
  // Finish is shown and enabled.
  std::string Buttons() const;

  // Walks the driven sheet from the welcome page to the finish page with
  // the least a user must do: panel path, database, a name, level 1, every
  // source and destination.
  void WalkFromWelcome(const std::string& panelPath);
  // The same on a fresh modeless sheet.
  void WalkToFinish(const std::string& panelPath);

  // Expects a message box of the pages (exclamation icon) and answers it.
  static void ExpectBox(uitest::ModalScript& script, const char* caption, const char* text, int answer = IDOK,
                        UINT buttons = MB_OK);

  // The files the stand-in control program wrote: its arguments, then its
  // working folder, one a line; empty until it ran.
  std::vector<std::string> ControlProgramRun(int timeoutMs = 5000) const;

  std::unique_ptr<CLumbrixSheet> m_sheet;
  CLumbrixSheet* m_active = nullptr;
  std::string m_db;
  std::string m_work;
  std::string m_desktop;
  std::string m_dataHome;  // $XDG_DATA_HOME
  std::string m_menu;
  bool m_hadDataDirs = false;
  std::string m_oldDataDirs;
  std::string m_program;
  std::string m_programLog;
  std::string m_oldDataHome;
  HWND m_key = 0;
};
