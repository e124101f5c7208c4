// A control card's reading of its property rows from the router service:
// the bytes are rows, one a line, "name<TAB>column B<TAB>value"; the card
// applies them, writes its rows and applies those to a second card, which
// must then write the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/model/devices/NX_ControlCard.h"

namespace {

void SplitControlCardRows(const std::string& text, std::vector<CString>& names, std::vector<int>& columnB,
                          std::vector<CString>& values) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    names.emplace_back(line.substr(0, tab1).c_str());
    columnB.push_back(std::atoi(line.substr(tab1 + 1, tab2 - tab1 - 1).c_str()));
    values.emplace_back(line.substr(tab2 + 1).c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<CString> names, values;
  std::vector<int> columnB;
  SplitControlCardRows(std::string(reinterpret_cast<const char*>(data), size), names, columnB, values);
  CNX_ControlCard card;
  card.ApplyServiceRows(names, columnB, values);
  std::vector<CString> outNames, outValues;
  std::vector<int> columnA, outB;
  card.BuildServiceRows(outNames, columnA, outB, outValues);
  CNX_ControlCard again;
  again.ApplyServiceRows(outNames, outB, outValues);
  std::vector<CString> againNames, againValues;
  std::vector<int> againA, againB;
  again.BuildServiceRows(againNames, againA, againB, againValues);
  if (againValues != outValues || againB != outB) std::abort();
  return 0;
}
