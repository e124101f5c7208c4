// What device communication reads from files and from devices; the first
// byte chooses the reader, the rest is its input:
//   0  a bitmap file (ReadBitmapFile)
//   1  the SNMP agent's configuration file (CSnmpFileHelper::ReadFile)
//   2  an archived SNMP agent record (CSNMPData::Serialize)
//   3  what a device's command shell sends (CTelnetClient::ProcessRead)
//   4  an FTP server's PWD reply (CFtpClient::ParsePwdReply)
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/widgets/BitmapFile.h"
#include "editor/link/FtpClient.h"
#include "editor/link/SNMPData.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/link/TelnetClient.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 5) {
    case 0: {
      const std::string path = fuzz::WriteScratch(data, size, ".bmp");
      FreeBitmapData(ReadBitmapFile(path.c_str()));
      break;
    }
    case 1: {
      const std::string path = fuzz::WriteScratch(data, size, ".xnv");
      CSnmpFileHelper helper;
      helper.ReadFile(path.c_str());
      (void)helper.FormatFile("Stravel");
      break;
    }
    case 2: {
      CSNMPData record;
      if (fuzz::LoadAndStore(data, size, record, [](CSNMPData& r, CArchive& ar) { r.Serialize(ar); })) {
        CSnmpFileHelper helper;
        helper.SetData(record);
        (void)helper.FormatFile("Morvessa");
      }
      break;
    }
    case 3: {
      CTelnetClient client;
      client.ProcessRead(reinterpret_cast<const char*>(data), static_cast<int>(size));
      while (client.GetLineCount()) (void)client.PopLine();
      break;
    }
    case 4: {
      CString folder;
      CFtpClient::ParsePwdReply(reinterpret_cast<const char*>(data), size, folder);
      break;
    }
  }
  return 0;
}
