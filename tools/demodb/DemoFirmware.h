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

}  // namespace demosite
