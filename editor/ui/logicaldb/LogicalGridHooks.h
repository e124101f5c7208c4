// What the logical grids reach of the program above them: the print dialog
// of the logical database (command 1005 of the destinations grid, 1001 of
// the sources grid), which the program installs at start. Without one the
// command does nothing.
#pragma once

#include <functional>

class CRouterImage;
class CWnd;
class ILevelComponentSource;

namespace logicalgrid {

// Runs the print dialog modally for an image and the database's devices.
using PrintHandler = std::function<void(CWnd* pParent, CRouterImage* pImage, const ILevelComponentSource* pDevices)>;

// Installs the handler (an empty one removes it); returns the previous one.
PrintHandler SetPrintHandler(PrintHandler handler);
const PrintHandler& GetPrintHandler();

}  // namespace logicalgrid
