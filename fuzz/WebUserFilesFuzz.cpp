// The files our web-user server reads back: a device's "affirm.sec" merged
// into a server, a work folder's "vistrel.bin" and "affirm.sec" taken up,
// and a web server's "httpd.conf" rewritten for a new address. The input is
// each file in turn; what the server then writes is read back once more.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string dir = fuzz::ScratchDir();
  const std::string input = fuzz::WriteScratch(data, size, ".sec");
  CNX_LocalWebUserServer server;
  server.SetDatabaseName("fuzz.vtdb");
  server.SetDatabasePath((dir + "/fuzz.vtdb").c_str());
  server.SetFrameKey("GW_1");
  server.MergeUserFile(input.c_str());
  server.WriteUserFile();
  server.ApplyDatabase();
  // The input as the work folder's user file, then as its security file.
  // The panel files show only what a user file gave (the security file
  // adds logins), so they are written once, after a user file was taken up.
  const bool bUserFile = size >= 10 && std::memcmp(data, "VISTREL\t1\n", 10) == 0;
  const char* const names[] = {"/fuzz/GW_1/vistrel.bin", "/fuzz/GW_1/affirm.sec"};
  for (const char* name : names) {
    const std::string path = dir + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
    server.ApplyDatabase();
    if (bUserFile && name == names[0])
      for (int n = 1; n <= 10; ++n) server.WritePanelFile(n);
    server.GetUserNames();
  }
  const std::string old = dir + "/oldhttpd.conf";
  if (std::FILE* f = std::fopen(old.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  CPindralGateway::RewriteWebServerConfig("192.168.7.9", old.c_str());
  return 0;
}
