// A web-user service for the tests whose server objects record every call
// (one line each, with its arguments) and write the files a real server
// makes: "vistrel.bin" on WriteUserFile and ApplyDatabase (its bytes
// settable), "affirm.sec" on WriteUserFile (and on ApplyDatabase when
// there is none), the panel scripts on
// WritePanelFile (1: "indexconf.js", 2-10 the size scripts). They go into
// the log's folder when it names one, else into the frame's folder the
// paths it was given make (the frame key's folder in the temporary folder,
// or beside the database in the folder named like it). A call whose line
// begins with failing throws.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/model/families/pindral/NX_WebUserService.h"

namespace morvessa_test {

struct WebUserLog {
  std::string folder;
  std::string userBytes = "123456789";
  std::string failing;
  int nUsers = 0;
  int nChanges = 0;
  std::vector<std::string> calls;
};

class RecordingWebServer : public CNX_WebUserServer {
 public:
  explicit RecordingWebServer(WebUserLog& log) : m_log(log) {}
  void SetFrameKey(LPCTSTR s) override {
    Call("SetFrameKey " + std::string(s));
    m_key = s;
  }
  void SetDatabasePath(LPCTSTR s) override {
    Call("SetDatabasePath " + std::string(s));
    m_path = s;
  }
  void SetDatabaseName(LPCTSTR s) override {
    Call("SetDatabaseName " + std::string(s));
    m_name = s;
  }
  CString GetVistrelFolder() override {
    Call("GetVistrelFolder");
    return Folder().c_str();
  }
  void WriteUserFile() override {
    Call("WriteUserFile");
    Write("vistrel.bin", m_log.userBytes);
    Write("affirm.sec", "security");
  }
  void WritePanelFile(int n) override {
    static const char* const names[] = {"indexconf.js", "16x1conf.js",  "16x4conf.js",  "16x8conf.js",
                                        "16x16conf.js", "32x1conf.js",  "32x4conf.js",  "32x8conf.js",
                                        "32x16conf.js", "32x32conf.js"};
    Call("WritePanelFile " + std::to_string(n));
    if (n >= 1 && n <= 10) Write(names[n - 1], "panel " + std::to_string(n));
  }
  void ApplyDatabase() override {
    Call("ApplyDatabase");
    Write("vistrel.bin", m_log.userBytes);
    if (!std::filesystem::exists(Folder() + "/affirm.sec")) Write("affirm.sec", "security");
  }
  void InitialiseUsers() override { Call("InitialiseUsers"); }
  int GetUserCount() override {
    Call("GetUserCount");
    return m_log.nUsers;
  }
  int CheckForChanges() override {
    Call("CheckForChanges");
    return m_log.nChanges;
  }
  void SetDestinationNames(LPCTSTR s) override { Call("SetDestinationNames " + std::string(s)); }
  void SetSourceNames(LPCTSTR s) override { Call("SetSourceNames " + std::string(s)); }
  void SetLevels(LPCTSTR s) override { Call("SetLevels " + std::string(s)); }
  void SetIndexNames(LPCTSTR s) override { Call("SetIndexNames " + std::string(s)); }
  void SetCategoryNames(LPCTSTR s) override { Call("SetCategoryNames " + std::string(s)); }
  void BeginStatusNames(int n) override { Call("BeginStatusNames " + std::to_string(n)); }
  void AddStatusName(int n, LPCTSTR s) override { Call("AddStatusName " + std::to_string(n) + " [" + s + "]"); }
  void AddSource() override { Call("AddSource"); }
  void SetSourcePhysical(int s, int l, int p) override {
    Call("SetSourcePhysical " + std::to_string(s) + " " + std::to_string(l) + " " + std::to_string(p));
  }
  void AddDestination() override { Call("AddDestination"); }
  void SetDestinationPhysical(int d, int l, int p) override {
    Call("SetDestinationPhysical " + std::to_string(d) + " " + std::to_string(l) + " " + std::to_string(p));
  }
  void DownloadStepA() override { Call("DownloadStepA"); }
  void DownloadStepB() override { Call("DownloadStepB"); }
  // Records the path and what the file held.
  void MergeUserFile(LPCTSTR s) override {
    std::string bytes;
    if (std::FILE* f = std::fopen(s, "rb")) {
      char buffer[256];
      const size_t n = std::fread(buffer, 1, sizeof buffer, f);
      bytes.assign(buffer, n);
      std::fclose(f);
    }
    Call("MergeUserFile " + std::string(s) + " [" + bytes + "]");
  }

 private:
  void Call(const std::string& line) {
    m_log.calls.push_back(line);
    if (!m_log.failing.empty() && line.compare(0, m_log.failing.size(), m_log.failing) == 0)
      throw std::runtime_error("refused by the test");
  }
  std::string Folder() const {
    if (!m_log.folder.empty()) return m_log.folder;
    if (m_path.empty() || m_key.empty()) return {};
    if (m_name == "TEVistrelTempFiles") return m_path + "/" + m_key;
    const std::filesystem::path database(m_path);
    return (database.parent_path() / database.stem() / m_key).string();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    const std::string folder = Folder();
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
  WebUserLog& m_log;
  std::string m_key, m_path, m_name;
};

class RecordingWebService : public CNX_WebUserService {
 public:
  BOOL IsAvailable() const override { return TRUE; }
  std::unique_ptr<CNX_WebUserServer> CreateServer() override { return std::make_unique<RecordingWebServer>(log); }
  WebUserLog log;
};

// Installs the service while it lives.
class WebServiceScope {
 public:
  explicit WebServiceScope(CNX_WebUserService& service) : m_previous(SetWebUserService(&service)) {}
  ~WebServiceScope() { SetWebUserService(m_previous); }

 private:
  CNX_WebUserService* m_previous;
};

// The calls that begin with the prefix.
inline std::vector<std::string> CallsStarting(const WebUserLog& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : log.calls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  return out;
}

}  // namespace morvessa_test
