// The demo's firmware packages for the Stravel frames' Firmware page: zip
// archives of our own in the "Firmware" folder of the editor's data folder,
// an I/O module's, the resource card's and the combined multiviewer
// package with its two inner packages.
#pragma once

#include <string>

namespace demosite {

// The folder the packages go into (made when missing); the first error, or
// empty.
std::string WriteFirmwarePackages(const std::string& folder);

// The panels' and gateways' firmware package "K-VOB-W_7_90.zip" in the
// "Firmware" folder beside the programs, where the router window's
// "Firmware Upgrade..." looks first: a firmware image and its boot file
// (sent), the web server's three files (sent only to a device that has its
// folders), the unpacking tool and the release notes (kept). Left as it is
// when it is there (a user's own package of that name stays).
std::string WritePanelFirmwarePackage(const std::string& folder);

}  // namespace demosite
