// sadira: the editor of the router database.
#include "editor/shell/ui/SadiraApp.h"

namespace {
CSadiraApp theApp;
}

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
