// What the matrix, partitioning and output-monitoring pages of the Altrivon
// and Morvessa frames share: the device list they check frame IDs against,
// the settings of "partition.ini", the name rule, the level and offset
// lists, the level adjustment across a frame and the Edit Ports dialogs.
#pragma once

#include <functional>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CComboBox;
class CNX_Component;
class CNX_DeviceList;
class CNX_Matrix;
class CNX_RouterFrame;
class CWnd;

namespace framepages {

constexpr int kAltrivonType = 0x26;
constexpr int kMorvessaType = 0x41;
constexpr int kGenericType = 0x42;
constexpr int kNameLimit = 20;
constexpr int kDataRouter = 8;
constexpr int kMultiRate = 9;
constexpr int kAnalogStereo = 6;

// The open document's device list (none without a document); the program
// installs where it comes from at start-up.
void SetDeviceListSource(std::function<CNX_DeviceList*()> source);
CNX_DeviceList* GetDeviceList();

// An integer key of "partition.ini" beside the program.
int ReadPartitionSetting(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault);

// A name with "~", "\" or a byte above 128 is refused as it is typed.
bool IsRefusedName(const CString& text);

bool IsAltrivon(const CNX_RouterFrame* pFrame);
// 16 levels on Morvessa and Generic frames, 8 on the others.
int LevelCount(const CNX_RouterFrame* pFrame);
// Levels 0 to n-1 written "%d".
void FillLevels(CComboBox* pBox, int nLevels);
// The offset lists: every eighth port (1, 9, ... 8185) when bEighths, else
// every port 1 to 8191.
void FillOffsets(CComboBox* pBox, bool bEighths);
// The position of a port in an offset list and back.
inline int OffsetEntry(int nPort, bool bEighths) { return bEighths ? nPort / 8 : nPort; }
inline int OffsetPort(int nEntry, bool bEighths) { return bEighths ? nEntry * 8 : nEntry; }

// A component's new level. With level adjustment (Altrivon frames): a
// first input or output above 0 goes to every component on the new level;
// with both 0 the component takes those of the first other component on
// it, and the answer is true (the page shows the new offsets).
bool ChangeLevel(CNX_RouterFrame& frame, CNX_Component& component, int nLevel, bool bAdjust);

// Edit Ports: data-router matrices open the port signal-type dialog on the
// matrix (and the component when given), multi-rate ones the component
// signal-type dialog of the component; other types nothing.
void RunEditPorts(CNX_RouterFrame& frame, CNX_Matrix& matrix, CNX_Component* pComponent, bool bWithComponent,
                  CWnd* pParent);

}  // namespace framepages
