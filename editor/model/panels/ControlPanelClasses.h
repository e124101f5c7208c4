// Registers the control panel classes with the device factory, each under
// the device type codes it is made for. Calling it again does nothing.
#pragma once

void RegisterControlPanelClasses();
