#include "editor/model/alarms/NX_AlarmDefinitionParser.h"

#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <string>

#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "platform/core/Paths.h"

namespace {

constexpr char kDeviceKey[] = "DeviceType=";
// A field holds at most a whole line.
constexpr int kFieldBuffer = CNX_AlarmDefinitionParser::kMaxLineLength + 1;

struct ModelCode {
  int model;
  int code;
};

// Device type codes by family and model; families 4 and 10 have a code for
// every model they do not list.
constexpr ModelCode kFamily1[] = {{1, 0x27},  {2, 0x2A},  {3, 0x29},  {4, 0x28},  {5, 0x2B},  {6, 0x26},  {7, 0x36},
                                  {8, 0x40},  {9, 0x26},  {10, 0x41}, {11, 0x41}, {13, 0x48}, {14, 0x49}, {15, 0x4B}};
constexpr ModelCode kFamily2[] = {{1, 0x00}, {2, 0x13}, {3, 0x25}, {5, 0x1B}, {6, 0x20}};
constexpr ModelCode kFamily4[] = {{1, 0x32}};
constexpr ModelCode kFamily9[] = {
    {1, 0x02},  {2, 0x00},  {3, 0x03},  {4, 0x04},  {5, 0x05},  {6, 0x07},  {7, 0x08},  {8, 0x09},  {9, 0x0A},
    {10, 0x0B}, {11, 0x0D}, {13, 0x0F}, {14, 0x10}, {15, 0x12}, {16, 0x13}, {17, 0x14}, {18, 0x15}, {19, 0x16},
    {20, 0x17}, {21, 0x18}, {22, 0x19}, {23, 0x1F}, {24, 0x20}, {25, 0x21}, {26, 0x23}, {27, 0x22}, {28, 0x24},
    {29, 0x2D}, {30, 0x2C}, {31, 0x2E}, {32, 0x25}, {33, 0x35}, {34, 0x38}, {36, 0x4E}, {37, 0x4D}, {38, 0x4F},
    {39, 0x50}, {40, 0x51}};
constexpr ModelCode kFamily10[] = {{1, 0x3C}, {2, 0x3E}, {3, 0x3D}, {4, 0x3F}};

template <std::size_t N>
int FindCode(const ModelCode (&table)[N], int nModel, int nOtherwise) {
  for (const ModelCode& m : table) {
    if (m.model == nModel) return m.code;
  }
  return nOtherwise;
}

// The next line of at most kMaxLineLength characters, without its line end
// (a carriage return before the line feed goes too, as a text-mode read
// drops it). False at the end of the stream, or when the line is longer:
// the reading ends there.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      if (line.empty()) return false;
      break;
    }
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
    if (static_cast<int>(line.size()) > CNX_AlarmDefinitionParser::kMaxLineLength + 1) return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return static_cast<int>(line.size()) <= CNX_AlarmDefinitionParser::kMaxLineLength;
}

}  // namespace

CNX_AlarmDefinitionParser::CNX_AlarmDefinitionParser() : CNX_NorvexPacketParser(kDelimiters) {}

int CNX_AlarmDefinitionParser::MapDeviceType(int nFamily, int nModel) {
  constexpr int kUnknown = CNX_AlarmDevice::kDefaultDeviceType;
  switch (nFamily) {
    case 1: return FindCode(kFamily1, nModel, kUnknown);
    case 2: return FindCode(kFamily2, nModel, kUnknown);
    case 4: return FindCode(kFamily4, nModel, 0x3A);
    case 9: return FindCode(kFamily9, nModel, kUnknown);
    case 10: return FindCode(kFamily10, nModel, 0x3B);
    default: return kUnknown;
  }
}

BOOL CNX_AlarmDefinitionParser::Read(std::istream& in, CNX_AlarmDeviceManager* pCatalogue) {
  if (in.fail() || !pCatalogue) return FALSE;
  m_pCatalogue = pCatalogue;
  m_pCurrent = nullptr;
  in.seekg(0);
  in.clear();
  std::string line;
  while (ReadLine(in, line)) {
    // The line is read as the text before any NUL in it.
    const char* text = line.c_str();
    if (text[0] == '\0' || text[0] == '*') continue;
    if (std::strstr(text, kDeviceKey)) {
      ReadDeviceLine(text);
    } else if (text[0] == 'A' && m_pCurrent) {
      ReadAlarmLine(text);
    }
  }
  m_pCurrent = nullptr;
  return m_pCatalogue->GetCount() > 0 ? TRUE : FALSE;
}

BOOL CNX_AlarmDefinitionParser::ReadFile(LPCTSTR lpszPath, CNX_AlarmDeviceManager* pCatalogue) {
  if (!lpszPath) return FALSE;
  std::ifstream in(lpszPath, std::ios::binary);
  if (!in.is_open()) return FALSE;
  return Read(in, pCatalogue);
}

void CNX_AlarmDefinitionParser::ReadDeviceLine(LPCTSTR lpszLine) {
  char buffer[kFieldBuffer];
  LPCTSTR pos = GetToken(lpszLine, buffer, kFieldBuffer);  // the key, not used
  int nFamily = 0, nModel = 0, nModule = 0;
  pos = GetDecimalToken(pos, nFamily);
  pos = GetDecimalToken(pos, nModel);
  pos = GetDecimalToken(pos, nModule);
  CString name("Default");
  if (pos) {
    GetToken(pos, buffer, kFieldBuffer);
    name = buffer;
  }
  auto pDevice = std::make_unique<CNX_AlarmDevice>();
  pDevice->SetDeviceType(MapDeviceType(nFamily, nModel));
  pDevice->SetSubType(nModule);
  pDevice->SetName(name);
  m_pCurrent = pDevice.get();
  m_pCatalogue->AddDevice(pDevice.release());
}

void CNX_AlarmDefinitionParser::ReadAlarmLine(LPCTSTR lpszLine) {
  char buffer[kFieldBuffer];
  int nNumber = 0;
  LPCTSTR pos = GetDecimalToken(lpszLine + 1, nNumber);
  if (nNumber < 0 || nNumber >= CNX_AlarmDevice::kAlarmTypeCount) return;
  if (pos) {
    buffer[0] = '\0';
    pos = GetToken(pos, buffer, kFieldBuffer);
    if (buffer[0] != '\0') m_pCurrent->SetShortName(nNumber, buffer);
    if (pos) {
      buffer[0] = '\0';
      GetToken(pos, buffer, kFieldBuffer);
      if (buffer[0] != '\0') m_pCurrent->SetLongName(nNumber, buffer);
    }
  }
}

CString CNX_AlarmDefinitionParser::GetProgramFilePath() { return FindProgramFile("DeviceAlarm.ini"); }

void CNX_AlarmDefinitionParser::LoadProgramCatalogue(CNX_AlarmDeviceManager& catalogue) {
  CNX_AlarmDefinitionParser().ReadFile(GetProgramFilePath(), &catalogue);
}
