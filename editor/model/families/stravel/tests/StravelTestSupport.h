// What the Stravel tests share: the program's folders for the tests of the
// documents (a test points the program folder, VT_PROGRAM_DIR, and the
// install share folder, VT_SHARE_DIR, at folders of its own, writes the
// documents it needs there, and gets the environment back when it ends),
// and the modules of the tests' definitions.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>

#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace stravel_test {

// The documents shipped beside the programs, in the source tree.
inline std::string ShippedResources() { return STRAVEL_RESOURCES; }
// The documents the tests read, shared with the fuzz targets' seeds.
inline std::string TestData() { return STRAVEL_TEST_DATA; }

// An I/O module of a class and card type (1 input, 0 output), in the group
// of its type.
inline CStravelModule MakeModule(int nId, LPCTSTR lpszName, int nClass, int nType) {
  CStravelModule module;
  module.SetId(nId);
  module.SetName(lpszName);
  module.SetGroup(nType == 1 ? 1 : 2);
  module.SetClass(nClass);
  module.SetType(nType);
  return module;
}

// A card of a module class ID carrying one plug-in option.
inline CNX_AltrivonMatrixCard CardWithOption(int nClassID, int nOption) {
  CNX_AltrivonMatrixCard card;
  card.SetCardClassID(nClassID);
  card.AddPluginOption(nOption);
  return card;
}

class ProgramFolders {
 public:
  explicit ProgramFolders(std::string program = testenv::MakeTempDir("program"),
                          std::string share = testenv::MakeTempDir("share"))
      : m_program(std::move(program)), m_share(std::move(share)) {
    Keep("VT_PROGRAM_DIR", m_oldProgram, m_hadProgram);
    Keep("VT_SHARE_DIR", m_oldShare, m_hadShare);
    setenv("VT_PROGRAM_DIR", m_program.c_str(), 1);
    setenv("VT_SHARE_DIR", m_share.c_str(), 1);
  }
  ~ProgramFolders() {
    Restore("VT_PROGRAM_DIR", m_oldProgram, m_hadProgram);
    Restore("VT_SHARE_DIR", m_oldShare, m_hadShare);
  }
  ProgramFolders(const ProgramFolders&) = delete;
  ProgramFolders& operator=(const ProgramFolders&) = delete;

  const std::string& Program() const { return m_program; }
  // Writes a document into the program folder; its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = m_program + "/" + name;
    testenv::WriteFile(path, text);
    return path;
  }

 private:
  static void Keep(const char* name, std::string& value, bool& had) {
    const char* v = std::getenv(name);
    had = v != nullptr;
    value = v != nullptr ? v : "";
  }
  static void Restore(const char* name, const std::string& value, bool had) {
    if (had) {
      setenv(name, value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::string m_program;
  std::string m_share;
  std::string m_oldProgram, m_oldShare;
  bool m_hadProgram = false, m_hadShare = false;
};

}  // namespace stravel_test
