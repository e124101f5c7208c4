// sadira: the editor of the router database.
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/startup/EditorStartup.h"

namespace {
CSadiraApp theApp;
}  // namespace

int main(int argc, char** argv) {
  InstallEditorStartup();
  return AfxWinMain(argc, argv);
}
