// lumbrix: creates or edits one panel file of the control program, makes
// its launchers and starts the control program with it.
#include "platform/ui/WinApp.h"
#include "wizard/ui/LumbrixApp.h"

namespace {
CLumbrixApp theApp;
}

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
