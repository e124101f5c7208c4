// The configuration CRC an ABA panel computes over the configuration lines
// it kept since "MP" ("M:<ea>,<record>..."), as the panel does it: the
// records taken by their kind and number, and fed in the fixed order of
// the sixteen sections (keys by bank and index; source and destination
// definitions, command strings, salvos, status rows, source and
// destination names and names by their numbers; windows and pages in the
// order they came), each value as the CRC-16/ARC register takes it (a byte,
// a word high byte first, a text's characters).
//
// The panel's level count is 16 when a per-level record came split over
// two lines (ending with its first level, 0 or 8), else 8. Only the ABA
// models (34-39 and 42-44, named by the "M" record) compute so: for the
// lines of other panels the answer is "not an ABA configuration".
#pragma once

#include <string>
#include <vector>

namespace routersim {

// False when the lines name no ABA model; else the CRC in crc.
bool ComputeAbaConfigurationCrc(const std::vector<std::string>& lines, int& crc);

}  // namespace routersim
