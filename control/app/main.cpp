// pellum: the operators' control program.
#include "control/ui/RouterControlApp.h"

namespace {
CRouterControlApp theApp;
}

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
