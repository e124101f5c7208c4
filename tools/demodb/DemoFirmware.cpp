/*
 * Builds small zip packages out of fixed text contents and writes them into a folder the caller
 * names. Both public functions make the folder, then hand name and content pairs to one packing
 * helper, which goes through real files on disk. Results travel as strings: empty means success,
 * otherwise the text of the first failure.
 */
#include "tools/demodb/DemoFirmware.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "editor/link/ZipArchiveWriter.h"

namespace demosite {

namespace {

namespace fs = std::filesystem;

// Packs the named files (name, content) into the archive, built in a
// scratch folder that is removed afterwards.
std::string PackFiles(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files) {
  std::error_code ec;
  const fs::path scratch = fs::path(archive).parent_path() / (".packing-" + fs::path(archive).filename().string());
  // Leftovers of an interrupted run would otherwise sit among the new files.
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch, ec);
  CZipArchiveWriter writer;
  writer.SetArchivePath(archive.c_str());
  for (const auto& [name, content] : files) {
    const fs::path path = scratch / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the writer gets the path; binary mode keeps inner zips byte for byte.
    std::ofstream(path, std::ios::binary) << content;
    writer.AddFileToProcess(path.string().c_str());
  }
  fs::remove(archive, ec);
  const int result = writer.Create();
  // The writer was given paths, not contents, so the scratch files must last until Create has run.
  fs::remove_all(scratch, ec);
  return result == CZipArchiveWriter::kOk ? std::string() : "cannot write the firmware package " + archive;
}

}  // namespace

std::string WriteFirmwarePackages(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the firmware folder " + folder + ": " + ec.message();
  std::string error = PackFiles(folder + "/SV-HD-IN_2_1.zip", {{"sv-hd-in.bin", "SV-HD-IN firmware 2.1\n"},
                                                                {"sv-hd-in-notes.txt", "Demo package.\n"}});
  // Each later step runs only while error is empty, so the first failure is the one returned.
  if (error.empty()) error = PackFiles(folder + "/SV-RES_3_12.zip", {{"sv-res.bin", "SV-RES firmware 3.12\n"}});
  // The combined multiviewer package holds the inner packages of its version.
  const std::string inner = folder + "/.pallasto";
  fs::create_directories(inner, ec);
  if (error.empty())
    error = PackFiles(inner + "/pallasto-s_2_1.zip", {{"pallasto-s.bin", "PALLASTO-S firmware 2.1\n"}});
  if (error.empty())
    error = PackFiles(inner + "/pallasto-m_2_1.zip", {{"pallasto-m.bin", "PALLASTO-M firmware 2.1\n"}});
  // The inner archives are read back whole, hence only once both were written.
  if (error.empty()) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"pallasto-s_2_1.zip", "pallasto-m_2_1.zip"}) {
      std::ifstream in(inner + "/" + name, std::ios::binary);
      files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    error = PackFiles(folder + "/pallasto_2_1.zip", files);
  }
  // Runs after a failure too, so the inner folder is not left beside the packages.
  fs::remove_all(inner, ec);
  return error;
}

std::string WritePanelFirmwarePackage(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the firmware folder " + folder + ": " + ec.message();
  const std::string archive = folder + "/K-VOB-W_7_90.zip";
  // Must come before PackFiles, which deletes an archive already at that path.
  if (fs::exists(archive, ec)) return std::string();
  return PackFiles(archive, {{"vpx-ide.bin", "VPX firmware 7.90\n"},
                             {"bootrom.sys", "VPX boot 7.90\n"},
                             {"apache.out", "VPX web server 7.90\n"},
                             {"cgisrc.out", "VPX web scripts 7.90\n"},
                             {"start.js", "// VPX web start page 7.90\n"},
                             {"tar.exe", "unpacking tool\n"},
                             {"release.xml", "<Release Version=\"7.90\"/>\n"}});
}

}  // namespace demosite
