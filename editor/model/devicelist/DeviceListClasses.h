// The whole factory table: every library's device classes and the Pindral
// poll result class register here, and the panel model table is installed
// for the poll's answers. The device list calls it before it makes a
// device; calling it again does nothing.
#pragma once

void RegisterDeviceListClasses();
