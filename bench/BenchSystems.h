// The device benches' systems, built into a device list (the logical
// database's counts come from the editor context in force):
//   - panels: 256 panels (128 ABA panels with two LCD pages and every
//     destination and source assigned, 64 XY, 32 16x1 SBA and 32 12x2);
//   - frames: 128 Altrivon frames of four matrices of two components each
//     (nCards I/O cards on each), 16 Stravel frames (a module in every slot
//     when nCards is not 0) and four tie lines from each Altrivon frame into
//     the next, each reaching four inputs of the frame after that.
#pragma once

class CNX_DeviceList;

namespace bench {

void AddPanelSystem(CNX_DeviceList& list);
void AddFrameSystem(CNX_DeviceList& list, int nCards = 0);

}  // namespace bench
