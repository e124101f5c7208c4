// The web server configuration of a gateway whose address changes: which
// lines of "httpd.conf" take the new address and how the file ends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "editor/model/families/pindral/PindralGateway.h"
#include "platform/testing/TestEnv.h"

namespace {

std::string Rewrite(const std::string& folder, const std::string& old) {
  const std::string oldPath = folder + "/oldhttpd.conf";
  std::ofstream(oldPath, std::ios::binary) << old;
  EXPECT_TRUE(CPindralGateway::RewriteWebServerConfig("192.168.7.9", oldPath.c_str()));
  std::ifstream in(folder + "/httpd.conf", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PindralWebServerConfigTest, ListenAndServerNameLinesTakeTheNewAddress) {
  const std::string folder = testenv::MakeTempDir("httpd-rewrite");
  struct Case {
    const char *old, *rewritten;
  };
  const Case cases[] = {
      {"Listen 10.1.1.1:80", "Listen 192.168.7.9:80\n"},
      {"ServerName host:80", "ServerName 192.168.7.9:80\n"},
      {"#Listen 10.1.1.1:80", "#Listen 10.1.1.1:80\n"},
      {"Symbol x", "Symbol x\n"},
      // No port: the address alone follows the word.
      {"Listen 10.1.1.1", "Listen 192.168.7.9\n"},
      // A bare port stays the port of the new address.
      {"Listen 80", "Listen 192.168.7.9:80\n"},
      {"Listen  8080 ", "Listen 192.168.7.9:8080\n"},
      {"ServerName gateway", "ServerName 192.168.7.9\n"},
      {"Listen 10.1.1.1:80\r", "Listen 192.168.7.9:80\r\n"},
      {"listen 10.1.1.1:80", "listen 10.1.1.1:80\n"},
      {"", "\n"},
      // A final line feed reads one more, empty line.
      {"A\nListen 1.2.3.4:8080\n", "A\nListen 192.168.7.9:8080\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Rewrite(folder, c.old), c.rewritten) << c.old;
}

TEST(PindralWebServerConfigTest, LongLinesAreRewrittenWhole) {
  const std::string folder = testenv::MakeTempDir("httpd-long");
  const std::string comment(5000, 'x');
  const std::string listen = "Listen 10.1.1.1:" + std::string(3000, '8');
  EXPECT_EQ(Rewrite(folder, comment + "\n" + listen), comment + "\nListen 192.168.7.9:" + std::string(3000, '8') + "\n");
}

TEST(PindralWebServerConfigTest, AMissingOldFileWritesNothing) {
  const std::string folder = testenv::MakeTempDir("httpd-missing");
  EXPECT_FALSE(CPindralGateway::RewriteWebServerConfig("1.2.3.4", (folder + "/oldhttpd.conf").c_str()));
  EXPECT_FALSE(std::ifstream(folder + "/httpd.conf").good());
}

}  // namespace
