// Writes the seed corpus of every fuzz target with the project's own
// writers, so that fuzzing starts from files the programs really make, and
// the regression inputs of the faults found so far:
//   fuzz_write_seeds <fuzz folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Leak suppressions made from platform/testing/lsan.supp.
#include "LsanSuppressions.inc"

#include "common/EngineSettingsRecord.h"
#include "common/NX_Crc32.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_SalvoFile.h"
#include "engine/SalvoStorePayload.h"
#include "engine/server/QuillonCodec.h"
#include "common/NX_SaveSet.h"
#include "common/RouterImage.h"
#include "comms/Dialect.h"
#include "editor/widgets/NX_IconsManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/core/Map.h"
#include "platform/ui/Dib.h"
#include "platform/ui/Icons.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/WireFrame.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelSettings.h"
#include "editor/link/SNMPData.h"
#include "editor/link/ZipArchiveWriter.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TLM_TieLineConnectionsManager.h"
#include "editor/model/tielines/TLM_TieLineFrameIDs.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/tielines/NX_TieLineSystemLookup.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/model/logicaldb/NX_GridViewFile.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "platform/xml/XmlDocument.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmDefinitionParser.h"
#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/xylcd/PanelLCDDisplayContainer.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"
#include "editor/model/xylcd/PanelLCDPageObject.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/devices/DeviceTree.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/testing/DeviceListFixtures.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_HotSpotWindowRecord.h"
#include "platform/xml/XmlNode.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/families/pindral/documents/PindralWriter.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/PortMng.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "engine/service/ServiceCodec.h"

namespace {

// Every Save overload puts its file under this root. main points it at the regressions folder for
// RegressionSeeds alone and then at the corpus folder for all the other seed functions, so the
// moment of the call decides where a seed lands. IconSeeds, SaveJournalSeeds and DeviceCommSeeds
// also build paths from it directly.
std::string g_root;  // "<fuzz folder>/corpus" or "<fuzz folder>/regressions"

// Writes one seed as <g_root>/<target>/<name>, making the folders on the way. "wb" cuts an
// existing file to nothing first, so a second run, or a second Save under the same target and
// name, replaces the earlier bytes. A file that cannot be opened is passed over and the run goes
// on, whereas create_directories without an error code throws.
void Save(const char* target, const char* name, const void* data, std::size_t size) {
  const std::string dir = g_root + "/" + target;
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}
// The length comes from the string and not from a terminating zero, so text with zero bytes inside
// is written whole. The seeds whose selector byte is 0 depend on that.
void Save(const char* target, const char* name, const std::string& text) {
  Save(target, name, text.data(), text.size());
}
// An empty vector gives an empty file: nothing is written after the open, but the file is still
// created.
void Save(const char* target, const char* name, const std::vector<BYTE>& bytes) {
  Save(target, name, bytes.data(), bytes.size());
}

// Puts several collections one after another into a single archive, with nothing between them. A
// reader therefore has to take them in this same order: the object, the string array, the number
// array, the list and the map.
void ArchiveSeeds() {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    CStringArray inner;
    inner.Add("Camera 1");
    inner.Add("Camera 2");
    // The string array goes in through a CObject pointer and operator<<, while the other
    // collections are stored by calling Serialize on them. The one file thus exercises both ways
    // of storing a collection.
    CObject* object = &inner;
    ar << object;
    CStringArray strings;
    strings.Add("Studio A");
    strings.Serialize(ar);
    CDWordArray numbers;
    numbers.Add(7);
    // The largest value a DWORD holds, next to a small one, so that both ends of the range are in
    // the seed.
    numbers.Add(0xFFFFFFFF);
    numbers.Serialize(ar);
    CStringList list;
    list.AddTail("VTR 1");
    list.Serialize(ar);
    CMapStringToString map;
    map.SetAt("Level", "Video");
    map.Serialize(ar);
    // The archive is closed before its memory file is read below, because a CArchive buffers its
    // output and GetData could otherwise miss the last bytes. The same store, close, then read
    // order is kept wherever a record is made in a CMemFile in this program.
    ar.Close();
  }
  Save("archive", "collections.bin", mem.GetData(), static_cast<std::size_t>(mem.GetLength()));
}

// Builds one small router image by hand and stores it in the database format, then an untouched
// image with default settings, and after that the salvo records in their two layouts: the salvo
// file and the payload a client sends.
void DatabaseSeeds() {
  CRouterImage image;
  // 0x0005 has bits 0 and 2 set, which are the two levels named and sized below. Level 1 stays
  // off, so the enabled levels are not contiguous.
  image.SetLevelEnableMask(CNXBitFlag(0x0005));
  image.SetLevelName(0, "Video");
  image.SetLevelName(2, "Audio");
  image.SetPhysicalSourceCount(0, 4);
  image.SetPhysicalSourceCount(2, 3);
  image.SetPhysicalDestinationCount(0, 2);
  image.SetLogicalSourceCount(3);
  image.SetLogicalDestinationCount(2);
  image.GetLogicalSource(1)->SetName("CAM 2");
  // Logical source 2 is given kPhysicalX on level 0 in place of an ordinary index. A source may
  // hold this value in a well-formed database; RegressionSeeds stores the same value in a
  // destination as a fault.
  image.GetLogicalSource(2)->SetPhysicalIndex(0, routerdb::kPhysicalX);
  image.GetStatusNames().SetName(0, 3, "Spare");
  image.GetCategoryNames().Add("Cameras");
  image.GetIndexNames().Add("Studio");
  CEngineSettingsRecord settings;
  settings.connectionType = CEngineSettingsRecord::kIp;
  settings.ipCount = 1;
  std::strcpy(settings.ipAddresses[0], "127.0.0.1");
  std::vector<BYTE> bytes;
  CNX_DatabaseFile::Store(bytes, image, settings);
  Save("da4", "small.da4", bytes);
  CNX_DatabaseFile::Store(bytes, CRouterImage(), CEngineSettingsRecord());
  Save("da4", "empty.da4", bytes);

  std::vector<CNX_SalvoRecord> salvos(2);
  salvos[0].id = 0;
  salvos[0].SetName("Morning news");
  // The three numbers are level, destination and source. The second entry has level 15 with 16382
  // for both indexes, and the third has -1 as its source, so the seed carries large and negative
  // values as well as plain ones.
  salvos[0].crosspoints = {{0, 0, 5}, {15, 16382, 16382}, {3, 7, -1}};
  salvos[1].id = 254;
  salvos[1].SetName("Night");
  CNX_SalvoFile::Store(bytes, salvos);
  Save("slv", "two.SLV", bytes);
  CNX_SalvoFile::Store(bytes, {});
  Save("slv", "empty.SLV", bytes);

  std::vector<std::uint8_t> store;
  // The writer is given the address of the vector and keeps working on it. The clear() further
  // down is what lets the same writer start the second payload from nothing; without it the empty
  // store would be saved behind the bytes of the first.
  engine::PayloadWriter w(&store);
  engine::WriteSalvoStore(w, salvos);
  Save("salvostore", "two.bin", store.data(), store.size());
  store.clear();
  engine::WriteSalvoStore(w, {});
  Save("salvostore", "empty.bin", store.data(), store.size());
}

// Makes one panel file for each of the three styles. WritePanelFile only writes to a path, so each
// file goes through the temporary folder and is read back as bytes for Save.
void PanelSeeds() {
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed.pan";
  const int styles[] = {WIZARD_STYLE_SINGLE_BUS, WIZARD_STYLE_MULTI_BUS, WIZARD_STYLE_MATRIX};
  for (int style : styles) {
    // The scratch file is removed before each style, so no key the previous style wrote can still
    // be there when the next one is written.
    std::filesystem::remove(scratch);
    PanelSettings s;
    s.panelStyle = style;
    s.sources = {0, 1, 2, 5};
    s.destinations = {3, 4};
    WritePanelFile(scratch.c_str(), s);
    std::vector<BYTE> bytes;
    if (std::FILE* f = std::fopen(scratch.c_str(), "rb")) {
      BYTE buf[4096];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
      std::fclose(f);
    }
    // The style's number becomes part of the file name, so the three results do not overwrite one
    // another.
    Save("panelfile", ("style" + std::to_string(style) + ".pan").c_str(), bytes);
  }
  std::filesystem::remove(scratch);
}

// Makes the lines for both ends of the link with the dialect's own formatters. Each framed reply
// is saved alone for the line parser, and all of them joined are saved under "link" as one stream,
// which gives that reader several reports in a row.
void RouterLineSeeds() {
  using namespace norvex;
  const std::string replies[] = {
      FrameReply(FormatCrosspointReport(1, 5, 3)),   FrameReply(FormatLockReport('L', 0, 5, 1, true)),
      FrameReply(FormatLockReport('P', 2, 7, 3, false)), FrameReply(FormatSignalReport(0, 4, 1)),
      FrameReply(FormatKeepAliveReply(3)),              FrameReply(FormatDestParamReport(0, 2, 9)),
      FrameReply(FormatRebootReport(1, 2)),             FrameReply(FormatOwnerNameReport(4, "Studio A")),
      FrameReply("Q!"),
  };
  std::string all;
  int n = 0;
  for (const std::string& r : replies) {
    // The counter follows the order of the list above, giving reply0.txt to reply8.txt. A reply
    // put in the middle renames all those behind it, so new ones are best added at the end.
    Save("routerline", ("reply" + std::to_string(n++) + ".txt").c_str(), r);
    all += r;
  }
  std::string take;
  // The two commands are framed differently on purpose: the take carries a checksum, and the query
  // a prefix together with a table CRC, the two flags being combined with a bitwise or.
  FrameCommand(FormatTake(0x0003, 5, 3, 1), kFrameChecksum, take);
  Save("routerline", "take.txt", take);
  std::string query;
  FrameCommand("? 3", kFramePrefix | kFrameTableCrc, query);
  Save("routerline", "query.txt", query);
  Save("link", "reports.txt", all);
  // The second stream repeats the first, then adds a bare line feed, one more report with 0xFFFF
  // as its last number, and a CR LF, so line ends from outside the framing stand between and after
  // the reports.
  Save("link", "reports-lf.txt", all + "\n" + FrameReply(FormatCrosspointReport(0, 1, 0xFFFF)) + "\r\n");
}

// Notification batches as the message layer frames them: compact records
// of one message, and full records of several.
void NotifyBatchSeeds() {
  // Puts a header in front of the payload exactly as NotifyBatchFuzz takes it apart: the header
  // structure first, the records directly behind it. The length field is set from the size passed
  // in, so header and payload agree in these seeds.
  const auto frame = [](std::uint8_t flags, std::uint32_t msg, const void* payload, std::size_t size) {
    // The empty braces set every field to zero, so a field not assigned below has a fixed value
    // and does not hold whatever was on the stack. Without that the seeds could differ from run to
    // run.
    wire::FrameHeader h{};
    h.magic = wire::kMagic;
    h.type = wire::kNotifyBatch;
    h.flags = flags;
    h.msg = msg;
    h.payloadLen = static_cast<std::uint32_t>(size);
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    bytes.append(static_cast<const char*>(payload), size);
    return bytes;
  };
  // Compact records leave out the message number; it is carried once in the header, and
  // kFlagSameMessage tells the reader so. The full records below each name their own message,
  // which is why that header has flags 0 and message 0.
  const wire::CompactRecord compact[] = {{0, 0xFFFF0000u}, {1, 0x00030100u}, {16382, 0xFFFFFFFFu}};
  Save("notifybatch", "compact.bin", frame(wire::kFlagSameMessage, 0xC001, compact, sizeof compact));
  // 1ull << 40 does not fit in 32 bits and the last value is negative, so the second record needs
  // the full 64-bit fields that the wide form has.
  const wire::BatchRecord full[] = {{0xC001, 0, 1, 2}, {0xC002, 0, 1ull << 40, -1}};
  Save("notifybatch", "full.bin", frame(0, 0, full, sizeof full));
}

void BackupArchiveSeeds() {
  // A backup of database "A": its files flat, its folder's files under "A/".
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "backupseeds";
  // Whatever a broken-off earlier run left here is removed first; otherwise its files would be
  // picked up by the recursive pass and end up in the seed.
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work / "A" / "maps");
  // Each file holds only its own extension as text. The stream is a temporary, so it is flushed
  // and closed at the end of the statement and the archive writer finds the file complete.
  for (const char* ext : {".cmn", ".dev", ".nms", ".slv", ".da4"}) std::ofstream(work / (std::string("A") + ext)) << ext;
  std::ofstream(work / "A" / "maps" / "m1") << "map";
  const std::string archive = (work / "Backup.zip").string();
  CZipArchiveWriter writer;
  writer.SetArchivePath(archive.c_str());
  for (const char* ext : {".cmn", ".dev", ".nms", ".slv", ".da4"})
    writer.AddFileToProcess((work / (std::string("A") + ext)).string().c_str());
  // The flat files are handed over before the rename hook is set. A name such as "A.cmn" has no
  // "A/" in it, so the hook would find nothing and erase the whole name.
  writer.Create();
  writer.SetFilesToProcess({(work / "A").string() + "/*"});
  writer.SetRecurse(true);
  writer.SetKeepFolderNames(true);
  // Cuts everything in front of the first "A/" from a stored name, so that
  // ".../backupseeds/A/maps/m1" becomes "A/maps/m1" and the temporary folder's path does not get
  // into the seed.
  writer.SetRenameHook([](std::string& stored) { stored.erase(0, stored.find("A/")); });
  writer.Create();
  std::ifstream in(archive, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Save("backuparchive", "backup.zip", bytes);
  std::filesystem::remove_all(work);
}

void PictureSeeds() {
  // 3 x 2 pictures of every depth the readers know, written by CDib.
  struct Depth {
    int bpp;
    int colors;
  } depths[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}, {32, 0}};
  // Each picture is first put together by hand in memory, then read by CDib and written by CDib.
  // The bytes saved are those of CDib's own writer; the hand-made ones only serve to get a picture
  // into it.
  for (const Depth& d : depths) {
    // Sized for the two headers and the colour table at four bytes an entry. For one bit a pixel
    // that is 14 + 40 + 2 * 4 = 62 bytes, and this size is also the offset of the pixels, since
    // they are pushed on behind it.
    std::vector<BYTE> file(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(d.colors) * 4);
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = 3;
    ih.biHeight = 2;
    ih.biPlanes = 1;
    ih.biBitCount = static_cast<WORD>(d.bpp);
    ih.biClrUsed = static_cast<DWORD>(d.colors);
    // A bitmap row is padded to a multiple of four bytes. Three pixels of 24 bits take 9 bytes and
    // so 12 with padding, which makes 24 for the two rows.
    const DWORD rows = DibRowBytes(3, d.bpp) * 2;
    fh.bfType = BITMAP_SIGNATURE;
    fh.bfOffBits = static_cast<DWORD>(file.size());
    fh.bfSize = fh.bfOffBits + rows;
    std::memcpy(file.data(), &fh, sizeof fh);
    std::memcpy(file.data() + sizeof fh, &ih, sizeof ih);
    // Only the first byte of each four-byte entry is set, to the entry's own number. The table is
    // therefore a run of different shades and no two entries are equal.
    for (int c = 0; c < d.colors; ++c) file[sizeof fh + sizeof ih + static_cast<std::size_t>(c) * 4] = static_cast<BYTE>(c);
    // Multiplying by 37 and keeping the low byte spreads the values: byte 6 is 222 and byte 7 is
    // 259 - 256 = 3. The rows are thus neither blank nor a plain count, and still the same on
    // every run.
    for (DWORD i = 0; i < rows; ++i) file.push_back(static_cast<BYTE>(i * 37));
    CDib dib;
    // A picture that CDib does not accept is left out, and the loop goes on with the next depth.
    if (!dib.ReadFromMemory(file.data(), file.size())) continue;
    const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed.bmp";
    dib.Write(scratch.c_str());
    std::vector<BYTE> bytes;
    if (std::FILE* f = std::fopen(scratch.c_str(), "rb")) {
      BYTE buf[4096];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
      std::fclose(f);
    }
    std::filesystem::remove(scratch);
    Save("bmp", ("depth" + std::to_string(d.bpp) + ".bmp").c_str(), bytes);
  }
}

// WriteIconFile takes a path and writes the file itself, so this function goes round Save and has
// to create the target folder on its own. The second manager is left empty to get a file without
// icons.
void IconSeeds() {
  CNX_IconsManager icons;
  icons.AddIcon(::LoadIcon(nullptr, IDI_APPLICATION));
  icons.AddIcon(::LoadIcon(nullptr, IDI_WARNING));
  const std::string dir = g_root + "/ics";
  std::filesystem::create_directories(dir);
  icons.WriteIconFile((dir + "/two.ics").c_str());
  CNX_IconsManager none;
  none.WriteIconFile((dir + "/empty.ics").c_str());
}

// Journals of a killed save as the editor writes them: two files staged,
// the database file watched; and one with nothing staged.
void SaveJournalSeeds() {
  // The working folder lies under g_root, which lets Save place the old database in it by using
  // the folder's name as the target. It is removed at the end, so it does not stay behind as a
  // corpus of its own.
  const std::string work = g_root + "/savejournal-work";
  std::filesystem::create_directories(work);
  const std::string database = work + "/db.da4";
  Save("savejournal-work", "db.da4", std::string("old"));
  for (const bool staged : {true, false}) {
    // A new set is made for each round, so the second journal has nothing from the files staged in
    // the first.
    CNX_SaveSet set(database.c_str(), CNX_SaveSet::kEditorJournal);
    if (staged) {
      set.Stage((work + "/db.dev").c_str(), "dev", 3);
      set.Stage((work + "/db.ics").c_str(), "ics", 3);
    }
    set.WatchReplacedElsewhere(database.c_str());
    // The journal is written and the save is then taken no further, which is the state on disk
    // that a killed save leaves. It is read back while the set still exists, so nothing its
    // destructor may do can affect the copy.
    set.WriteJournal();
    std::vector<BYTE> bytes;
    if (std::FILE* f = std::fopen(CNX_SaveSet::JournalPath(database.c_str(), CNX_SaveSet::kEditorJournal), "rb")) {
      BYTE buf[4096];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
      std::fclose(f);
    }
    Save("savejournal", staged ? "two-files.savejournal" : "nothing-staged.savejournal", bytes);
  }
  std::filesystem::remove_all(work);
}

// Overwrites four bytes at a byte offset. Header fields of a bitmap file lie at offsets such as 2,
// 10 and 14, which are not aligned for a DWORD, so they are copied and not assigned through a
// pointer. The caller must make sure that at + 4 does not go past the end of the vector.
void Put32(std::vector<BYTE>& b, std::size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); }

// File and information header of a picture and a zeroed table of
// tableBytes after it; the caller appends the bits and calls Finish.
std::vector<BYTE> BmpHead(DWORD headerSize, LONG width, LONG height, WORD bits, DWORD compression, DWORD colors,
                          DWORD imageSize, std::size_t tableBytes) {
  // The vector must be long enough for the last field written below, which ends at byte 50, so
  // headerSize has to be at least 36; the callers pass 40 and 108. All bytes not set afterwards
  // stay zero.
  std::vector<BYTE> b(14 + headerSize + tableBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  // The offset of the pixels is the size at this moment, because the caller appends them directly
  // behind the table. With a header of 40 and a table of 1024 it is 14 + 40 + 1024 = 1078.
  Put32(b, 10, static_cast<DWORD>(b.size()));
  Put32(b, 14, headerSize);
  Put32(b, 18, static_cast<DWORD>(width));
  Put32(b, 22, static_cast<DWORD>(height));
  b[26] = 1;
  b[28] = static_cast<BYTE>(bits);
  Put32(b, 30, compression);
  Put32(b, 34, imageSize);
  Put32(b, 46, colors);
  return b;
}

// The file size field, once the bits are in.
std::vector<BYTE>& Finish(std::vector<BYTE>& b) {
  // Has to be the last step, since it records the size the vector has now; bytes appended later
  // would not be counted. It changes the caller's vector and returns it, so the call can stand
  // inside Save.
  Put32(b, 2, static_cast<DWORD>(b.size()));
  return b;
}

// The inputs of the faults found by fuzzing, as exact files.
void RegressionSeeds() {
  // A 138-byte V4 picture with bit-field masks inside its header.
  {
    // 14 + 108 gives 122 bytes of headers, and the 16 bytes added below, four pixels of four
    // bytes, bring the file to 138. The three masks at 54, 58 and 62 lie within those 122 bytes,
    // not behind the header, so the pixels follow at 122.
    std::vector<BYTE> b = BmpHead(108, 2, 2, 32, BI_BITFIELDS, 0, 0, 0);
    Put32(b, 54, 0x00FF0000);
    Put32(b, 58, 0x0000FF00);
    Put32(b, 62, 0x000000FF);
    b.resize(b.size() + 16, 0);
    Save("bmp", "v4-bitfields-138.bmp", Finish(b));
  }
  // 1,086 bytes of runs claiming 32767 x 32767 pixels.
  {
    // The headers and the table of 256 colours take 1078 bytes, and the eight bytes of runs make
    // 1086. Unpacked at one byte a pixel, the claimed size would be 32767 * 32767 = 1,073,676,289
    // bytes.
    std::vector<BYTE> b = BmpHead(40, 32767, 32767, 8, BI_RLE8, 256, 8, 1024);
    // Two pixels of colour 1, end of line, two more pixels, end of picture. The runs themselves
    // are well formed and cover only four pixels of the size claimed.
    const BYTE runs[8] = {2, 1, 0, 0, 2, 1, 0, 1};
    b.insert(b.end(), runs, runs + 8);
    Save("bmp", "rle-size-bomb-1086.bmp", Finish(b));
  }
  // 8 bits, 3 x 2, whose header says 4 bytes of pixels where the rows need 8.
  {
    // A row of three one-byte pixels is padded to four, so two rows need 8 bytes, while the header
    // says 4 and only 4 follow. The table has room for the two colours the header names, 2 * 4 = 8
    // bytes.
    std::vector<BYTE> b = BmpHead(40, 3, 2, 8, BI_RGB, 2, 4, 8);
    const BYTE rows[4] = {1, 0, 1, 0};
    b.insert(b.end(), rows, rows + 4);
    Save("bmp", "image-size-below-rows.bmp", Finish(b));
  }
  // The number is the lowest a 32-bit int can hold. Negating it or subtracting one from it has no
  // result in that type, so a reader has to check the range before it calculates.
  Save("panelfile", "initial-destination-min.pan",
       std::string("[Preferences]\nPanelStyle=SingleBusPanel\nInitialDestination=-2147483648\n"));
  // Databases whose records do not fit together.
  auto database = [](const char* name, auto change) {
    // Each file starts from the same small image, whose counts fit together: level 0 with 4
    // sources and 2 destinations, and 3 logical sources and 2 logical destinations. The change
    // passed in runs last before the store, so nothing here puts back what it spoils.
    CRouterImage image;
    image.SetLevelEnableMask(CNXBitFlag(0x0001));
    image.SetPhysicalSourceCount(0, 4);
    image.SetPhysicalDestinationCount(0, 2);
    image.SetLogicalSourceCount(3);
    image.SetLogicalDestinationCount(2);
    CEngineSettingsRecord settings;
    change(image, settings);
    std::vector<BYTE> bytes;
    CNX_DatabaseFile::Store(bytes, image, settings);
    Save("da4", name, bytes);
  };
  // Level 0 has four physical sources, so 0 to 3 are the indexes that exist, and 100 lies far past
  // them.
  database("physical-past-level.da4",
           [](CRouterImage& i, CEngineSettingsRecord&) { i.GetLogicalSource(0)->SetPhysicalIndex(0, 100); });
  database("destination-x.da4", [](CRouterImage& i, CEngineSettingsRecord&) {
    i.GetLogicalDestination(0)->SetPhysicalIndex(0, routerdb::kPhysicalX);
  });
  database("status-name-count.da4",
           [](CRouterImage& i, CEngineSettingsRecord&) { i.GetStatusNames().SetCount(0, 1); });
  database("connection-type-7.da4", [](CRouterImage&, CEngineSettingsRecord& s) { s.connectionType = 7; });
  // Two settings are spoiled in the one file, so a reader that stops at the baud code does not get
  // as far as the dial mode.
  database("baud-99-dial-z.da4", [](CRouterImage&, CEngineSettingsRecord& s) {
    s.baudCode = 99;
    s.dialMode = 'Z';
  });
  // A salvo with two sources for level 0 of destination 5: the writer
  // refuses it, so its bytes are put together here.
  {
    // The salvo is stored with destinations 5 and 6, which the writer accepts, and turned into the
    // repeated one afterwards by changing bytes in the result.
    std::vector<CNX_SalvoRecord> salvos(1);
    salvos[0].id = 1;
    salvos[0].crosspoints = {{0, 5, 1}, {0, 6, 2}};
    std::vector<BYTE> bytes;
    CNX_SalvoFile::Store(bytes, salvos);
    // Second crosspoint's destination (after the 35-byte head and 5 bytes).
    bytes[41] = 5;
    // The destination is two bytes, low byte first. The second crosspoint begins at 35 + 5 = 40
    // with its level, so its destination is at 41 and 42, and setting 5 and 0 there makes it equal
    // to the first one's.
    bytes[42] = 0;
    // The last four bytes are the checksum of all those before them, stored low byte first. It is
    // calculated again after the change; otherwise the file would carry the sum of the old bytes,
    // and a reader that checks it would stop there and not reach the repeated crosspoint.
    const std::size_t body = bytes.size() - 4;
    std::uint32_t crc = routerdb::Crc32(bytes.data(), body);
    for (int i = 0; i < 4; ++i) bytes[body + static_cast<std::size_t>(i)] = static_cast<BYTE>(crc >> (8 * i));
    Save("slv", "repeated-crosspoint.SLV", bytes);
  }
  // A router line run on and on, and junk without framing.
  std::string flood;
  // The destination number goes from 0 to 99 and starts again, so the 2000 reports name each one
  // twenty times.
  for (int i = 0; i < 2000; ++i) flood += norvex::FrameReply(norvex::FormatCrosspointReport(0, i % 100, 3));
  Save("link", "report-flood.txt", flood);
  // A very long run without any frame that ends in a carriage return, then a second run with no
  // end at all. The first tests a line that is too long, the second data that stays unfinished.
  Save("link", "junk-flood.txt", std::string(30000, '\x01') + "\r" + std::string(5000, 'X'));
}


// The archived record of an object.
template <class T>
std::vector<BYTE> Stored(T& object) {
  // Works for any type with a Serialize that takes an archive, so AlarmSeeds can pass it a small
  // local type as well as the project's own records. The bytes are copied out before the memory
  // file they lie in goes away.
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    object.Serialize(ar);
    ar.Close();
  }
  const BYTE* p = mem.GetData();
  return std::vector<BYTE>(p, p + mem.GetLength());
}

// The same after a first byte choosing its reader.
template <class T>
std::vector<BYTE> Archived(BYTE reader, T& object) {
  // The selector goes in front of the finished record. Its meaning belongs to the target that
  // reads the file: PanelFilesFuzz and PanelRecordsFuzz, for example, take it from data[0] and
  // hand the rest to the reader chosen.
  std::vector<BYTE> bytes = Stored(object);
  bytes.insert(bytes.begin(), reader);
  return bytes;
}
// The text is copied by its length, zero bytes included. A plain literal given as the argument
// becomes a string only up to its first zero byte, so such text has to be passed as a std::string
// built with its length.
std::vector<BYTE> Tagged(BYTE reader, const std::string& text) {
  std::vector<BYTE> bytes{reader};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}
// Takes the file over: it is deleted once read, so pass a scratch file or a copy and not one that
// is still needed. If the file cannot be opened, the result is the selector byte alone.
std::vector<BYTE> TaggedFile(BYTE reader, const std::string& path) {
  std::vector<BYTE> bytes{reader};
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    BYTE buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  std::filesystem::remove(path);
  return bytes;
}

// Has to run after PictureSeeds, because its first part goes through the "bmp" folder which that
// function fills; a folder that is not there makes the directory iterator throw. main keeps this
// order.
void DeviceCommSeeds() {
  // 0: the pictures CDib writes.
  for (const auto& e : std::filesystem::directory_iterator(g_root + "/bmp")) {
    // TaggedFile deletes what it reads, so each picture is copied first and the one in the "bmp"
    // folder stays in place.
    const std::string copy = std::filesystem::temp_directory_path().string() + "/vt-seed-copy.bmp";
    std::filesystem::copy_file(e.path(), copy, std::filesystem::copy_options::overwrite_existing);
    Save("devicecomm", ("bitmap-" + e.path().filename().string()).c_str(), TaggedFile(0, copy));
  }
  // One helper object feeds two seeds: the agent file that WriteFile produces and the archived
  // form of the same data. The defaults and the permitted manager must be set before either is
  // made.
  CSnmpFileHelper helper;
  helper.GetData()->SetDefaults("Norvex router");
  helper.GetData()->AddPermittedManager(1, "127.0.0.1");
  // 1: the agent file as a download writes it.
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed.xnv";
  helper.WriteFile(scratch.c_str(), "Morvessa");
  Save("devicecomm", "agent-file", TaggedFile(1, scratch));
  // 2: the archived record.
  Save("devicecomm", "agent-record", Archived(2, *helper.GetData()));
  // 3: a device shell's login with the option negotiation.
  Save("devicecomm", "telnet-login", Tagged(3, "\xff\xfb\x01\xff\xfb\x03\xff\xfd\x18login: \r\nPassword: "));
  // Lines without any option negotiation, in contrast to the login above, so the reader also
  // starts from plain text.
  Save("devicecomm", "telnet-lines", Tagged(3, "upgrade started\r\n# \r\n"));
  // 4: PWD replies.
  Save("devicecomm", "pwd", Tagged(4, "257 \"/flash/fw\" is current directory.\r\n"));
  // Inside the quoted path a quote is written twice, so the reply names the path /a"b. A reader
  // that stops at the first quote it meets would return only /a.
  Save("devicecomm", "pwd-quote", Tagged(4, "257 \"/a\"\"b\"\r\n"));
}

// The device command channel's replies, as the router simulator's device
// table sends them (the reader byte, then a mask or id byte, then the line).
void DeviceReplySeeds() {
  // Every seed of this target has two bytes in front of the line: the reader and one extra value.
  // Both are there even when the extra value is 0, so the line begins at the third byte in all of
  // them.
  auto seed = [](const char* name, BYTE reader, BYTE extra, const std::string& line) {
    std::vector<BYTE> bytes{reader, extra};
    bytes.insert(bytes.end(), line.begin(), line.end());
    Save("devicereplies", name, bytes);
  };
  seed("tokens", 0, 0x01, "J:1,5,!,4,abc,,7");
  // The same line is given to reader 3 under the name "slot" further down, so one text is seen by
  // two parsers.
  seed("tokens-slot", 0, 0x0B, "F:2,2F,17,F,7,I3,");
  seed("type-long", 1, 0x95, "5,010A,2,BEEF,305");
  // Only two fields, against five in the long form above, so the reader also meets a reply that
  // ends early.
  seed("type-short", 1, 0x95, "5,0901");
  seed("panel", 2, 0, "12,0A00,A,105,2,ABCD,4,1,0");
  seed("slot", 3, 0, "F:2,2F,17,F,7,I3,");
  // The fields behind the first one are empty here, but their commas are still sent.
  seed("slot-empty", 3, 0, "F:5,,");
  seed("thread", 4, 0, "0,1C,0,!,5,2,1,0,ABCD,0,");
  seed("network", 5, 5, "0,5,!,2,1,10.1.2.3");
  seed("login", 5, 5, "admin,c2VjcmV0");
  seed("send-open", 6, 0x12, "J+0,12,!,0,1,1F");
  seed("send-crc", 6, 0x12, "J+0,12,!,1,0,1F");
  seed("fetch-data", 7, 0x12, "J-0,12,:,2,4,7,E90A");
  seed("fetch-size", 7, 0x12, "J-0,12,!,9,1,2D");
  seed("base64", 8, 0, "c2VjcmV0");
  seed("stravel-version", 9, 0, "0,0,0,200");
  // The remaining lines go to reader 10, which gets the most seeds, because its lines begin in
  // several ways ("E!", "g!" and "J:") and differ in the letter and the number of fields that
  // follow.
  seed("morvessa-set", 10, 0x05, "E!s,5,3,2,13,1F");
  seed("morvessa-sub", 10, 0x0F, "E!e,5,2,1,49,4,64");
  seed("morvessa-register", 10, 0, "g!R,0,10B,12,1,3000013,7F");
  seed("morvessa-matrix", 10, 0, "E!m,10A,5,0,0,2,1,2,3,3");
  seed("morvessa-component", 10, 0, "E!p,10A,5,0,1,0,0,10,10,0,0");
  seed("morvessa-ready", 10, 0, "J:0,5,!,0,4,0");
  seed("pindral-web", 10, 0, "J:1,5,!,D,0,1");
  seed("morvessa-busy", 10, 0, "E!x,5,1,14,1");
}

void CommSocketSeeds() {
  // The first byte is the mode and all that follows is the data of the connection. The marks at
  // the end of the frames below are a backslash and two zero digits in the data; the doubled
  // backslash in the source is only how a literal writes one.
  auto seed = [](const char* name, BYTE mode, const std::string& blocks) {
    std::vector<BYTE> bytes{mode};
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    Save("commsocket", name, bytes);
  };
  // 12 characters of head, 60 of content and 3 of end mark make 75, and the string is then filled
  // with zero bytes to 128. The zeros are part of the seed, since the lambda copies the string by
  // its length.
  std::string split = "~W1234567060" + std::string(60, 'p') + "\\00";
  split.resize(128, '\0');
  seed("frame", 0, "~W1234567003abc\\00");
  seed("frame-split", 0, split);
  // The last three digits of the head say how many characters follow: 003 before "abc" and 060
  // before the 60 letters above. Here they say 200, but only 120 are there and no end mark comes
  // after them.
  seed("frame-long-length", 0, "~R1234567200" + std::string(120, 'z'));
  seed("panel", 1, "xx~F12,ok\\00tail");
  // 71 characters without the end mark, so the reader is still waiting for more when the data
  // stops.
  seed("panel-no-end", 1, "~F" + std::string(70, 'a'));
}

// The selectors 0, 1 and 2 are the readers of PanelFilesFuzz. The names and the commands are
// archived objects; the colour table is written by its own SaveFile, so it goes through a scratch
// file that TaggedFile reads and removes.
void PanelFileSeeds() {
  CNX_DownloadNameManager names;
  names.AddName("Camera 1");
  names.AddName("VTR 12");
  Save("panelfiles", "names.nms", Archived(0, names));
  CNX_CommandList commands;
  auto* command = new CNX_CommandString;
  command->SetText("Take");
  command->SetHexText("0A 1B 2C");
  commands.Add(command);
  Save("panelfiles", "commands.CMN", Archived(1, commands));
  CNX_ButtonColor colors;
  colors.SetKeyColor(3, 0x00FF0000);
  colors.SetUseColorsForKeyCaps(TRUE);
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed-butncolr.dat";
  colors.SaveFile(scratch.c_str());
  Save("panelfiles", "butncolr.dat", TaggedFile(2, scratch));
}

// The GPI and wild panel files, each behind the byte that picks its reader.
void HandPanelFileSeeds() {
  // The selector 0 is put in front as a string of one character. Written at the start of the
  // literal itself it would end the text there, and the seed would be empty.
  Save("handpanelfiles", "blocks.gpi",
       std::string(1, '\0') +
           "BEGINGPI\r\nPanelID=3\r\nEndGPI\r\nBEGINGPI\r\nPanelID=5\r\nPanelName=Studio 1\r\n"
           "ValidLevels=0,1\r\nContact1=SOURCE,2\r\nContact33=DESTINATION,1\r\nContact2=BREAKAWAY,0,1\r\n"
           "Aux1=TAKE\r\nAux2=PANELSTATUS\r\nContact3=LOCALSALVO,1\r\nContact65=LOCK\r\nEndGPI\r\n");
  // The panel definition and its two button groups are separate sections that share the number 5.
  // The buttons have from no argument (TAKE) to two (CROSSPOINT,2,3), so the splitting of a line
  // is tried at each length.
  Save("handpanelfiles", "panel.wld",
       std::string(1, '\1') +
           "[Panel5Defn]\nPanelStyle=16X8P\nPanelName=STUDIO\nValidLevels=0,2\n"
           "[Panel5ButnGroup1]\nButn1=TAKE\nButn2=CHOP\n"
           "[Panel5ButnGroup2]\nButn1=DESTINATION,1\nButn2=CROSSPOINT,2,3\nButn9=SOURCE,4\n"
           "Butn10=GLOBALSALVO,1\nButn11=BREAKAWAY,0,3\n");
}

// Builds a document through the project's own XML classes, with attributes, text, a comment and a
// CDATA section, and saves the text they produce. The angle brackets within the CDATA section are
// content and not an element.
void XmlSeeds() {
  CXmlDocument doc;
  CXmlElement root = doc.CreateElement("Panel");
  root.SetAttribute("Name", "Studio A");
  for (int i = 0; i < 3; ++i) {
    CXmlElement item = doc.CreateElement("Item");
    item.SetAttribute("Index", std::to_string(i).c_str());
    item.SetAttribute("Value", std::to_string(10 + i).c_str());
    item.SetAttribute("Keys", "Color=5,AssiLev=2");
    item.AppendChild(doc.CreateTextNode("Camera"));
    root.AppendChild(item);
  }
  root.AppendChild(doc.CreateComment("levels"));
  root.AppendChild(doc.CreateCDataSection("<raw>"));
  doc.AppendChild(root);
  const CString text = doc.GetXml();
  Save("xml", "panel.xml", std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())));
  // The byte E9 is a letter in the encoding the declaration names but is not valid by itself in
  // UTF-8, so the reader must follow the declaration. A hex escape in a literal goes on for as
  // long as hex digits follow, so the character behind each one must not be such a digit.
  Save("xml", "latin1.xml", std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<A b=\"\xe9\">\xe9</A>\n"));
}

// Stores four records of the editor, each under its own selector from 0 to 3. The two preference
// records are set to their defaults before they are stored.
void EditorRecordSeeds() {
  CNX_RouterRulesDatabase rules;
  rules.GetFirmwareRange().SetMinVersion(100);
  rules.GetFirmwareRange().SetMaxVersion(299);
  rules.AddEntry(new CNX_AltrivonAllowedMatrixType);
  Save("editorrecords", "rules.rdb", Archived(0, rules));
  CNX_MatrixManager matrices;
  // Tries the type codes 0 to 11. CreateMatrix may return null for a code, and only the matrices
  // it really makes are added to the manager.
  for (int type = 0; type < 12; ++type)
    if (CNX_Matrix* m = CNX_Matrix::CreateMatrix(type)) matrices.AddMatrix(m);
  Save("editorrecords", "matrices", Archived(1, matrices));
  CNX_EditSourcesPreferences sources;
  sources.SetDefaults();
  Save("editorrecords", "editsour.prf", Archived(2, sources));
  CNX_EditDestinationsPreferences destinations;
  destinations.SetDefaults();
  Save("editorrecords", "editdest.prf", Archived(3, destinations));
}

// The logical grids' view files and the status names grid's layout.
void LogicalGridFileSeeds() {
  CNX_GridViewFile view;
  view.m_nSideHeadingWidth = 40;
  view.m_nRowHeight = 34;
  view.m_nTopHeadingHeight = 114;
  view.m_nTopHeadingRow1 = 20;
  view.m_nTopHeadingRow2 = 47;
  view.m_nNameWidth = 120;
  view.m_nIconWidth = 70;
  view.m_nColumns = 6;
  view.m_columnWidths = {75, 25, 25, 25};
  // The view file is text, not an archive, so the formatted string is tagged directly, whereas the
  // status names layout below goes through Archived.
  Save("logicalgridfiles", "view.dgs", Tagged(0, std::string(view.Format().GetString())));
  CNX_EditStatusNamesPreferences prefs;
  Save("logicalgridfiles", "statname.prf", Archived(1, prefs));
  // The same object is stored a second time after two changes, which gives one seed with the
  // layout as constructed and one with a column width and the note setting altered.
  prefs.SetColumnWidth(3, 300);
  prefs.SetShowNote(FALSE);
  Save("logicalgridfiles", "statname-edited.prf", Archived(1, prefs));
}

// The first byte of each seed is the case number in PanelRecordsFuzz, so a number changed there
// has to be changed here too, or the seeds go to a reader that does not know their layout.
void PanelRecordSeeds() {
  CNX_PageManager pages;
  pages.AddPage(new CNX_PageDefinition);
  pages.AddPage(new CNX_PageDefinition);
  Save("panelrecords", "pages", Archived(0, pages));
  PanelLCDDisplayContainer legends;
  Save("panelrecords", "legends", Archived(1, legends));
  PanelLCDPageContainer lcdPages;
  lcdPages.AddPage(PanelLCDPageObject());
  Save("panelrecords", "lcd-pages", Archived(2, lcdPages));
  PanelMonitoredConnectionsContainer monitored;
  Save("panelrecords", "monitored", Archived(3, monitored));
  CNX_AlarmsManager alarms;
  alarms.AddAlarm(new CNX_Alarm);
  Save("panelrecords", "alarms", Archived(4, alarms));
  CNX_ParametricManager rules;
  rules.AddParametric(new CNX_Parametric);
  Save("panelrecords", "rules", Archived(5, rules));
  CPindralConfig config;
  for (int port = 0; port < 4; ++port) config.SetPort(port, CPindralConfig::MakeDefaultPort(port));
  Save("panelrecords", "pindral", Archived(6, config));
  {
    // The hot-spot file of the single-unit ABA editor, as its picture page writes it.
    CNX_1RU_ABAHotSpotPositions positions;
    // This seed is not a single archived object: the positions come first, then the kind of the
    // highlighted key as a word, then the key's own record. The kind is written before the record
    // so that a reader knows what to create before it reads it.
    CNX_WindButnHotSpot key;
    key.SetWindow(1);
    key.SetButton(1);
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      positions.Serialize(ar);
      ar << static_cast<WORD>(key.GetKind());
      key.Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes{9};
    bytes.insert(bytes.end(), mem.GetData(), mem.GetData() + mem.GetLength());
    Save("panelrecords", "aba-hotspot-file", bytes);
  }
  // These are the same five calls PanelRecordsFuzz makes before it creates a device from a type
  // code. They come before the loop so that the device classes are registered when CreateDevice is
  // asked for them.
  RegisterDeviceCommClasses();
  RegisterMasterControlClasses();
  RegisterRouterFrameClasses();
  RegisterControlPanelClasses();
  RegisterAltrivonDeviceClasses();
  // Goes through the codes 0 to 0x51, 82 in all. A code for which no device is created is skipped,
  // so the names of the files, device-00 and so on, can have gaps.
  for (int code = 0; code <= 0x51; ++code) {
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(code));
    if (!device) continue;
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      device->SerializeDevice(ar);
      ar.Close();
    }
    // The braces give a vector of two bytes, the selector 7 and the type code, and not one of
    // seven elements. PanelRecordsFuzz reads the code from the second byte and passes the record
    // on from the third.
    std::vector<BYTE> bytes{7, static_cast<BYTE>(code)};
    const BYTE* p = mem.GetData();
    bytes.insert(bytes.end(), p, p + mem.GetLength());
    char name[32];
    std::snprintf(name, sizeof name, "device-%02x", code);
    Save("panelrecords", name, bytes);
  }
  // A Vestra ABA panel with a window whose type was changed: each window is
  // read by the kind its record names.
  {
    CNX_VestraABAPanel vestra;
    std::unique_ptr<CNX_WindowDefinition> pDisabled(CNX_WindowDefinition::CreateWindowDefinition(0xFFFF));
    // The new window takes over the value of the one it replaces, so its type is all this step
    // means to change. That has to happen before SetWindow, which replaces the old window the
    // value is read from.
    pDisabled->SetValue(vestra.GetWindow(2)->GetValue());
    vestra.SetWindow(2, std::move(pDisabled));
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      vestra.SerializeDevice(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes{7, 0x38};
    bytes.insert(bytes.end(), mem.GetData(), mem.GetData() + mem.GetLength());
    Save("panelrecords", "device-38-disabled-window", bytes);
  }
  // An old panel database of two panels read by their device-ID records.
  CMemFile old;
  {
    CArchive ar(&old, CArchive::store);
    // This layout is put together by hand: two words at the head, then for models 1 and 43 the
    // model number as a word and the panel's device-ID record. PanelRecordsFuzz only loads this
    // format; what it writes again are the devices made from it.
    ar << WORD(3) << WORD(2);
    for (int model : {1, 43}) {
      std::unique_ptr<CControlPanel> panel(CControlPanelList::CreatePanel(model));
      ar << static_cast<WORD>(model);
      panel->SerializeDeviceID(ar);
    }
    ar.Close();
  }
  std::vector<BYTE> oldBytes{8};
  oldBytes.insert(oldBytes.end(), old.GetData(), old.GetData() + old.GetLength());
  Save("panelrecords", "old-panels", oldBytes);
}

// Hot spots, hot-spot windows and the ABA pictures' key positions, as the
// editor writes them (the positions as tools/abapictures lays them out).
void HotSpotSeeds() {
  // One hot spot is stored alone, then used as the pattern for the three in the window. Their list
  // is stored by itself first and once more as part of the whole window.
  CNX_HotSpot hotSpot;
  hotSpot.SetName("Card1");
  hotSpot.SetRect(CNX_RelativeRect(0.1, 0.2, 0.3, 0.4));
  hotSpot.SetCursorId(3);
  Save("hotspots", "hotspot", Archived(0, hotSpot));
  CNX_HotSpotWindowRecord window;
  window.m_strPath = "frame.bmp";
  for (int i = 0; i < 3; ++i) {
    auto* spot = new CNX_HotSpot(hotSpot);
    // The spots stand side by side in relative coordinates: the third runs from 0.6 to 0.8, so all
    // three stay between 0 and 1.
    spot->SetRect(CNX_RelativeRect(0.3 * i, 0.1, 0.3 * i + 0.2, 0.5));
    window.m_hotSpots.AddHotSpot(spot);
  }
  Save("hotspots", "list", Archived(1, window.m_hotSpots));
  window.m_bPaintNotify = TRUE;
  window.m_dwSelectionColor = 0xFA0000;
  window.m_nPenWidth = 3;
  window.m_nMargin = 1;
  Save("hotspots", "window", Archived(2, window));
  CNX_1RU_ABAHotSpotPositions one;
  CNX_2RU_ABAHotSpotPositions two;
  CNX_2RU_VestraABAHotSpotPositions vestra;
  // The casts give the list a single element type, which a loop over objects of three different
  // classes needs. One body then lays out all three, with the window and key counts asked from the
  // object itself.
  for (CNX_ABAHotSpotPositions* p : {static_cast<CNX_ABAHotSpotPositions*>(&one), static_cast<CNX_ABAHotSpotPositions*>(&two),
                                     static_cast<CNX_ABAHotSpotPositions*>(&vestra)}) {
    p->SetFrame(0, 0, 640, 160);
    for (int w = 0; w < p->GetWindowCount(); ++w) p->SetWindowRect(w, CRect(10 + w * 40, 10, 40 + w * 40, 30));
    // Twelve keys to a row, with steps of 30 across and 24 down. Key 13 is column 1 of row 1 and
    // so gets the rectangle 40, 84 to 65, 104. The last column ends at 365, to the left of the
    // function keys, which begin at 400.
    for (int k = 0; k < p->GetKeyCount(); ++k) p->SetKeyRect(k, CRect(10 + (k % 12) * 30, 60 + (k / 12) * 24, 35 + (k % 12) * 30, 80 + (k / 12) * 24));
    for (int f = 0; f < 4; ++f) p->SetFunctionKeyRect(f, CRect(400 + f * 30, 60, 425 + f * 30, 80));
    // Two buttons under each of five windows, 14 wide at steps of 16. The second button of window
    // 1 runs from 10 + 40 + 16 = 66 to 80. The numbers 5 and 2, like the 4 function keys, are the
    // same for all three pictures and are not asked from the object.
    for (int w = 0; w < 5; ++w)
      for (int b = 0; b < 2; ++b) p->SetWindowButtonRect(w, b, CRect(10 + w * 40 + b * 16, 34, 24 + w * 40 + b * 16, 50));
  }
  Save("hotspots", "aba1ru", Archived(3, one));
  Save("hotspots", "aba2ru", Archived(4, two));
  Save("hotspots", "vestraaba", Archived(5, vestra));
}

// Builds a complete tie-line model and stores it, then stores smaller records of the same field
// one by one under the selectors 1 to 6. The loops and the head frames are worked out from the
// model, so they come after its connections and its combiner system are in place.
void TieLineSeeds() {
  TLM_TieLineConnectionsManager model;
  for (int i = 0; i < 3; ++i) {
    auto* pConnection = new TLM_TieLineConnection;
    pConnection->SetSourceFrameID(i + 1);
    // The connections form a ring: frame 1 leads to 2, 2 to 3, and for i = 2 the remainder is 0,
    // so 3 leads back to 1. This closed path is what FindLoops has to work on further down.
    pConnection->SetDestinationFrameID((i + 1) % 3 + 1);
    pConnection->SetSourceLevel(0);
    pConnection->SetDestinationLevel(0);
    pConnection->GetRemoteInputs().AddInput(i + 1, 0, 4);
    pConnection->GetConnectors().AddInputConnector(1);
    pConnection->GetConnectors().AddOutputConnector(2);
    model.AddConnection(pConnection);
    model.AddFrameInfo(i + 1, -1, 1, "Frame");
  }
  auto* pSystem = new TLM_CombinerSystem;
  pSystem->SetSystemID(512);
  pSystem->AddPrimaryFrame(1);
  pSystem->AddCombinerFrame(2);
  model.AddCombinerSystem(pSystem);
  Save("tielines", "model.mln", Archived(0, model));
  CNX_AltrivonTieLineInformationManager info;
  auto* pLevel = new CNX_AltrivonTieLineInformation;
  pLevel->AddLinkedFrame(3);
  pLevel->AddInput(new CNX_TieLineIN(1, 0, 4, 30, 60));
  pLevel->AddOutput(new CNX_TieLineOUT(2, 0, 5, 30));
  info.Add(pLevel);
  Save("tielines", "information", Archived(1, info));
  CNX_TieLinesRemoteInputsAccessManager access;
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(3, 0, 7);
  pList->AddInput(3, 1, 9);
  access.AddRemoteInputsList(pList);
  Save("tielines", "access", Archived(2, access));
  CNX_GhostFramesList ghosts;
  ghosts.Add(512, 4, 0);
  ghosts.Add(512, 5, 64);
  Save("tielines", "ghosts", Archived(3, ghosts));
  Save("tielines", "loops", Archived(4, *model.FindLoops()));
  TLM_TieLineFrameIDs frames;
  model.CollectHeadFrames(frames, 0);
  // Frame 7 is added by hand after the collected ones, so the record is not empty even if the
  // model yields no head frame.
  frames.Add(7);
  Save("tielines", "frame-ids", Archived(5, frames));
  CNX_RemoteInputProperty property(12, 3, 7, -1);
  Save("tielines", "property", Archived(6, property));
}

// The files frames write: without tie lines, with inputs, outputs and
// remote-input access, and a combiner-system member.
void TieLineFileSeeds() {
  // The folder holds the fixture's database path, and WriteTieLineFile reports in its first
  // argument where the file was written. The folder is removed only after the last frame's file
  // has been read.
  const std::string dir = std::filesystem::temp_directory_path().string() + "/tielinefile-seeds";
  std::filesystem::create_directories(dir);
  // The context is declared before the scope that makes it current, so it is destroyed after it.
  // The other order would leave the scope referring to an object that is gone.
  CNX_EditorContextFixture ctx;
  ctx.SetDatabasePath(dir + "/Seed.da4");
  CNX_EditorContextScope scope(ctx);
  class System : public CNX_TieLineSystemLookup {
   public:
    // Answers with the same system whatever number is asked for, so the member frame below finds
    // one for its number 512. The two frames without a combiner system are written with no lookup
    // at all.
    BOOL FindCombinerSystem(int nSystemID, CNX_TieLineFileSystem& s) const override {
      s.nSystemID = nSystemID;
      s.nNumSources = 256;
      s.nNumDests = 256;
      s.primaryFrames = {1, 2};
      s.combinerFrames = {3};
      s.strName = "Main";
      return TRUE;
    }
  } system;
  // Writes the frame's file once and saves its text three times, differing only in the first byte,
  // 0 to 2, which becomes part of the name as well. Three frames thus give nine seeds.
  auto save = [](const char* name, CNX_TieLineCapableFrame& frame, const CNX_TieLineSystemLookup* pSystems) {
    CString path;
    frame.WriteTieLineFile(path, TRUE, pSystems);
    std::ifstream in(path.GetString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int mode = 0; mode < 3; ++mode) Save("tielinefile", (std::string(name) + "-" + std::to_string(mode)).c_str(),
                                              std::string(1, static_cast<char>(mode)) + text);
  };
  CNX_AltrivonFrame empty;
  empty.SetFrameID(4);
  save("empty", empty, nullptr);
  CNX_AltrivonFrame thread;
  thread.SetFrameID(26);
  thread.SetTieLineMode(1);
  auto* pLevel = new CNX_AltrivonTieLineInformation;
  auto* pInput = new CNX_TieLineIN(3, 0, 10, 30, 60);
  // One of the two inputs is given a remote-inputs ID and the other keeps what its constructor
  // set, so the file contains both kinds of input next to the single list of remote inputs added
  // below.
  pInput->SetRemoteInputsID(0);
  pLevel->AddInput(pInput);
  pLevel->AddInput(new CNX_TieLineIN(5, 1, 20, 4, 90));
  pLevel->AddOutput(new CNX_TieLineOUT(7, 0, 100, 30));
  thread.AddTieLineInformation(pLevel);
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(3, 0, 40);
  pList->AddInput(3, 0, 41);
  thread.GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  thread.GetGhostFramesList()->Add(600, 7, 0);
  save("thread", thread, nullptr);
  CNX_AltrivonFrame member;
  member.SetFrameID(1);
  member.SetCombinerSystemID(512);
  member.SetTieLineMode(2);
  save("member", member, &system);
  std::filesystem::remove_all(dir);
}

}  // namespace

// The Morvessa, Stravel and Pindral records: each embedded record, then a
// device record of every type code of the three families.
void FamilyRecordSeeds() {
  // The four parts are stored first under the selectors 0 to 3. The user group is used again in
  // the loop below, where a copy of it goes into each Stravel router.
  CStravelSyncCardMng sync;
  sync.AddDefaultCard();
  sync.AddDefaultCard();
  Save("familyrecords", "sync-cards", Archived(0, sync));
  CNX_StravelUserGroup group;
  group.SetName("Operators");
  group.SetPort("IP");
  group.AddSource(3);
  group.AddLevel(1);
  Save("familyrecords", "user-group", Archived(1, group));
  CPortMng ports;
  ports.CreateDefaultPorts();
  Save("familyrecords", "ports", Archived(2, ports));
  CStravelXpointCardMng xpoints;
  xpoints.CreateCards(7);
  Save("familyrecords", "xpoint-cards", Archived(3, xpoints));
  // The loop uses each device without a test for null, so these registrations have to come before
  // it, and a code added to its list must belong to a class they register.
  RegisterMorvessaDeviceClasses();
  RegisterStravelDeviceClasses();
  RegisterPindralDeviceClasses();
  for (int code : {0x41, 0x48, 0x49, 0x4A, 0x4B}) {
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(code));
    // Only a device that really is a Stravel router gets the group and the name server; for the
    // others the cast gives null and they are stored as they were created.
    if (auto* pStravel = dynamic_cast<CStravelRouter*>(device.get())) {
      pStravel->AddUserGroupCopy(group);
      pStravel->AddNameServer("10.0.0.5");
    }
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      device->SerializeDevice(ar);
      ar.Close();
    }
    // The selector 4 and then the type code, the same form as the device records of
    // PanelRecordSeeds, where the selector is 7.
    std::vector<BYTE> bytes{4, static_cast<BYTE>(code)};
    bytes.insert(bytes.end(), mem.GetData(), mem.GetData() + mem.GetLength());
    char name[32];
    std::snprintf(name, sizeof name, "device-%02x", code);
    Save("familyrecords", name, bytes);
  }
}

// The Stravel documents: the shipped module definitions and frame
// parameter document, the tests' snapshot, and each with a failure the
// readers stop at.
std::string ReadWhole(const std::string& path) {
  // A file that cannot be opened gives an empty string and no error, so a wrong resource path
  // shows up as an empty seed.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text is taken by value, so the caller's copy stays whole and can be used for the next
// variant. If the piece is not found, the text comes back unchanged, and the seed is then equal to
// the good one; the piece must match the document exactly, down to its quotes.
std::string WithoutFirst(std::string text, const std::string& what) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.erase(at, what.size());
  return text;
}

void StravelSeeds() {
  const std::string helper = ReadWhole(std::string(STRAVEL_RESOURCES) + "/TEStravelHelper.xml");
  Save("stravelhelper", "shipped.xml", helper);
  // The piece to remove starts with the blank in front of the attribute. What is left is still
  // well-formed XML with one attribute less, so it is the document's reader that has to notice and
  // not the XML parser.
  Save("stravelhelper", "module-without-group.xml", WithoutFirst(helper, " Group=\"1\""));
  Save("stravelhelper", "sync-without-delay.xml", WithoutFirst(helper, " TimeDelay=\"1A4\""));
  const std::string frame = ReadWhole(std::string(STRAVEL_RESOURCES) + "/sv-fr.xml");
  Save("stravelparameters", "sv-fr.xml", frame);
  Save("stravelparameters", "without-version.xml", WithoutFirst(frame, " SWVersion=\"48\""));
  // An I/O module's document read as the frame's: instances and enumerations.
  std::string module = ReadWhole(std::string(STRAVEL_RESOURCES) + "/sv-hd-in.xml");
  const std::string from = "Name=\"SV-HD-IN\"";
  const std::size_t name = module.find(from);
  // Only the first mention of the module's name is changed to the frame's. The rest of the
  // document stays that of an I/O module, which brings in content the frame's own document does
  // not show.
  if (name != std::string::npos) module.replace(name, from.size(), "Name=\"SV-FR\"");
  Save("stravelparameters", "io-module.xml", module);
  const std::string snapshot = ReadWhole(std::string(STRAVEL_TEST_DATA) + "/snapshot.xml");
  Save("stravelsnapshot", "snapshot.xml", snapshot);
  Save("stravelsnapshot", "without-versions.xml", WithoutFirst(snapshot, " SWVersion=\"2.7\""));
}

// The gateway documents: the shipped definitions and time zones, the tests'
// device system configuration and that file as the editor updates it for
// default gateways and a control card, a matrix map, a snapshot, and the
// names-configuration and protocols documents, each also with a failure the
// readers stop at.
// The text without its first element of that name, children and all.
std::string WithoutElement(std::string text, const std::string& name) {
  // Finds only a start tag without attributes, because the closing bracket is part of the search.
  // If either tag is missing, the text is returned as it is.
  const std::size_t at = text.find("<" + name + ">");
  const std::size_t end = text.find("</" + name + ">", at);
  // The added 3 stands for the characters "</" and ">" round the name. In "<A>x</A>" the end tag
  // is at 4, so 4 + 1 + 3 = 8 characters go, which is the whole element.
  if (at != std::string::npos && end != std::string::npos) text.erase(at, end + name.size() + 3 - at);
  return text;
}

// The text with its first element of that name renamed (start and end tag).
std::string RenamedFirst(std::string text, const std::string& name, const std::string& to) {
  // The search leaves the bracket open, so a start tag with attributes is found too, but so is a
  // longer name that begins the same way. Both tags are renamed to keep the document well formed;
  // the reader then misses the element it expects, while the parser has nothing to object to.
  const std::size_t at = text.find("<" + name);
  if (at == std::string::npos) return text;
  text.replace(at + 1, name.size(), to);
  const std::size_t end = text.find("</" + name + ">", at);
  if (end != std::string::npos) text.replace(end + 2, name.size(), to);
  return text;
}

// A pretty-printed document cut down to a seed that runs fast: the first
// `elements` elements of that name are kept with at most `keep` of each
// list's "IO" lines, the others of that name go. The counts are left as
// they were.
std::string FirstWithFewIOs(const std::string& text, const std::string& name, int elements, int keep) {
  std::string out, line;
  int seen = 0, ios = 0;
  bool skipping = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t nl = text.find('\n', at);
    // A last line without a line feed ends at the end of the text; the position then moves one
    // past it, which ends the loop. The output gets a line feed behind each line, that one
    // included.
    if (nl == std::string::npos) nl = text.size();
    line = text.substr(at, nl - at);
    at = nl + 1;
    // The blank behind the name keeps "<Matrices" from counting as "<Matrix". With elements = 1,
    // the second start tag raises seen to 2 and the skipping begins with that line.
    if (line.find("<" + name + " ") != std::string::npos) skipping = ++seen > elements;
    if (skipping) {
      // The end tag switches the skipping off, but its own line is still dropped by the continue,
      // so the skipped element goes completely and the next start tag is judged afresh.
      if (line.find("</" + name + ">") != std::string::npos) skipping = false;
      continue;
    }
    if (line.find("<Inputs") != std::string::npos || line.find("<Outputs") != std::string::npos) ios = 0;
    // The count begins again at each list of inputs or outputs. With keep = 3, the fourth and
    // later lines of a list go while the lines round them stay.
    if (line.find("<IO ") != std::string::npos && ++ios > keep) continue;
    out += line + "\n";
  }
  return out;
}

// The documents of a Stravel frame as the editor writes them for a small
// frame (option, TDM and dual-output cards, sync ports in both modes, a
// wideband matrix of two components, a TDM audio, a monitored and a Pips
// matrix, each with a few ports): "hardware.xml" (the snapshot's layout),
// "HWMatrix.xml", the partition document in the three software forms, and
// "protocols.xml"; each also with a failure the readers stop at.
void StravelFrameSeeds() {
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  CStravelRouter frame;
  frame.SetFrameID(6);
  frame.SetFrameSize(9);
  // The slots are reset after the frame's size is set and before any card is looked up; the
  // lookups further down use their results directly and need the slots to be there.
  frame.ResetCardSlots(true);
  CStravelXML xml(&frame);
  // The definitions must be loaded before the cards are filled in, as the class, the ID and the
  // description of each card come from the module found in this helper.
  xml.LoadHelperDefinitions();
  const CStravelModuleHelper& helper = xml.GetModuleHelper();
  CStravelSyncCard& sync = *frame.GetSyncCardManager()->GetCard(0);
  sync.GetSyncPort(0)->nSwitchMode = 1;
  sync.GetSyncPort(0)->nIOSyncType = 2;
  sync.GetSyncPort(1)->nSwitchMode = 2;
  sync.GetSyncPort(1)->nDelay = 30;
  const struct {
    int nSlot, nType, nModule;
  } cards[] = {{0, 1, 83}, {1, 1, 70}, {2, 0, 93}, {3, 0, 71}};
  // Each row names a slot, a type and a module. A row whose card or module is not found is passed
  // over, and the card in that slot keeps what the reset gave it.
  for (const auto& c : cards) {
    CNX_AltrivonMatrixCard* pCard = frame.GetConfiguredCards()->FindCard(c.nSlot, c.nType);
    const CStravelModule* pModule = helper.FindModule(c.nModule);
    if (pCard == nullptr || pModule == nullptr) continue;
    pCard->SetCardClass(pModule->GetClass());
    pCard->SetCardClassID(pModule->GetId());
    pCard->SetCardClassDescr(pModule->GetName());
    pCard->SetCardOptionFlags(c.nSlot % 2);
  }
  frame.GetConfiguredCards()->FindCard(0, 1)->AddPluginOption(3);
  frame.GetConfiguredCards()->FindCard(2, 0)->SetBackPanelFlags(7);
  frame.GetConfiguredCards()->FindCard(1, 0)->SetBackPanelFlags(14);
  // Three parameters with one name, told apart by their index, with the values -1, 0 and 1 so that
  // a negative one is written too.
  for (int i = 0; i < 3; ++i) {
    auto* pParameter = new CParameter;
    pParameter->SetName("Gain");
    pParameter->SetIndex(i);
    pParameter->SetValue(i - 1);
    frame.GetConfiguredCards()->FindCard(3, 0)->GetParameterManager().AddParameter(pParameter);
  }
  // (type, kind, input slot, output slot, monitored, components x ports)
  const struct {
    int nType, nKind, nInSlot, nOutSlot, nMonitor, nComponents, nPorts;
  } matrices[] = {{3, 1, 0, 2, 0, 2, 2}, {2, 2, 1, 3, 0, 1, 4}, {3, 1, 4, 4, 2, 1, 2}, {3, 8, 5, 5, 0, 1, 4}};
  // Each row of the table becomes one matrix. The size, the kind and any monitoring are set first,
  // then the components are filled and added, and the matrix itself goes to the frame last, when
  // it is complete.
  for (const auto& m : matrices) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(m.nType);
    CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
    size.SetCustomSize(m.nComponents * m.nPorts, m.nComponents * m.nPorts, true);
    size.SetMatrixKind(m.nKind);
    if (m.nMonitor > 0) {
      pMatrix->SetOutputMonitoring(1);
      pMatrix->SetBncOutputMonitoring(2, CNX_Matrix::kSignalNone, m.nMonitor - 1);
    }
    for (int c = 0; c < m.nComponents; ++c) {
      auto* pComponent = new CNX_Component;
      pComponent->SetName(("Part " + std::to_string(c)).c_str());
      pComponent->SetLevel(c);
      pComponent->SetInputCount(m.nPorts);
      pComponent->SetOutputCount(m.nPorts);
      for (int i = 0; i < m.nPorts; ++i) {
        // The port's number within the whole matrix: port 1 of the second component with two ports
        // each is 1 * 2 + 1 = 3. Inputs move on to the next slot after 128 ports and outputs after
        // 32. The matrices here have four ports at most, so all of them stay in their first slot.
        const int nPort = c * m.nPorts + i;
        pComponent->SetInputMappingEntry(i, nPort % 128, m.nInSlot + nPort / 128, m.nMonitor > 0 && i == 0 ? 2 : 1);
        pComponent->SetOutputMappingEntry(i, nPort % 32, m.nOutSlot + nPort / 32, 2);
        pComponent->SetInputSignalType(i, 4 + c);
        pComponent->SetOutputSignalType(i, 33);
      }
      pMatrix->GetComponentManager()->AddComponent(pComponent);
      // Copies the component's mapping into the size record, so it can only follow once all the
      // ports above have their connectors and signal types.
      CStravelXML::CopyComponentMapping(false, *pComponent, size);
    }
    size.AddInputPort(7, m.nInSlot, 1);
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  }
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed-stravel.xml";
  // All the documents of this function go through the one scratch file, so each has to be read
  // before the next writer replaces it.
  xml.WriteHardwareConfig(scratch.c_str());
  std::string text = ReadWhole(scratch);
  Save("stravelhardware", "hardware.xml", text);
  Save("stravelhardware", "without-device-groups.xml", WithoutElement(text, "DeviceGroups"));
  Save("stravelhardware", "snapshot.xml", ReadWhole(std::string(STRAVEL_TEST_DATA) + "/snapshot.xml"));
  xml.WriteMatrixConfig(scratch.c_str());
  const std::string hardware = ReadWhole(scratch);
  // The full document of the frame's eight matrices is 250 kB, which keeps
  // a fuzzer to a few runs a second: its first matrix with a few ports, and
  // all eight with fewer.
  text = FirstWithFewIOs(hardware, "Matrix", 1, 3);
  Save("stravelmatrices", "HWMatrix.xml", text);
  Save("stravelmatrices", "matrix-without-outputs.xml", RenamedFirst(text, "Outputs", "Output"));
  // The third argument allows eight matrices, with two lines a list instead of three. This text is
  // used again below, where it is put into a partition document.
  const std::string allMatrices = FirstWithFewIOs(hardware, "Matrix", 8, 2);
  Save("stravelmatrices", "all-matrices.xml", allMatrices);
  // A partition seed's first byte chooses how it is read: its software form
  // (0 2.0, 1 3.3, 2 3.4), plus 3 for the default hardware matrices or 6 for
  // none (0: those the document itself describes), plus 9 into the
  // configured matrices (0: the detected ones).
  auto partitions = [](const std::string& name, int nForm, int nHardware, int nApply, const std::string& document) {
    // For the 3.4 form with default hardware matrices and the configured ones as the target, the
    // byte is 2 + 3 * 1 + 9 * 1 = 14. The highest possible value is 17. The parts can be taken
    // apart again because the form and the hardware choice each stay below 3.
    const char selector = static_cast<char>(nForm + 3 * nHardware + 9 * nApply);
    Save("stravelpartitions", name.c_str(), std::string(1, selector) + document);
  };
  const std::pair<int, int> versions[] = {{2, 0}, {3, 3}, {3, 4}};
  auto svmp = [&versions](int nForm) {
    return "svmp-" + std::to_string(versions[nForm].first) + "." + std::to_string(versions[nForm].second);
  };
  for (int nForm = 0; nForm < 3; ++nForm) {
    // The version decides which of the three software forms the writer produces, so it is set
    // before each write. The object keeps it, and the one-matrix seeds below set it again for the
    // same reason.
    xml.SetVersion(versions[nForm].first, versions[nForm].second);
    xml.WritePartitionConfig(scratch.c_str());
    text = ReadWhole(scratch);
    const std::string name = svmp(nForm);
    partitions(name + ".xml", nForm, 1, 1, text);
    partitions(name + "-without-outputs.xml", nForm, 2, 0, RenamedFirst(text, "Outputs", "Output"));
    // With the hardware matrices it is read against in the same document.
    if (nForm == 2) {
      const std::string end = "</HWMatrices>";
      const std::size_t from = allMatrices.find("<HWMatrices");
      const std::size_t to = allMatrices.find(end);
      const std::size_t mp = text.find("<MP>");
      // The matrices' element, from its start tag to the end of its end tag, is placed directly
      // before "<MP>". Only when all three places are found is the seed written. The hardware
      // choice 0 then tells the reader to use what the document itself contains.
      if (from != std::string::npos && to != std::string::npos && mp != std::string::npos) {
        std::string both = text;
        both.insert(mp, allMatrices.substr(from, to + end.size() - from) + "\n    ");
        partitions(name + "-with-hardware.xml", nForm, 0, 1, both);
      }
    }
  }
  // The same partition with the first matrix alone.
  while (frame.GetConfiguredMatrixManager()->GetCount() > 1) frame.GetConfiguredMatrixManager()->RemoveMatrix(1);
  // Only the first and the last form are written for the single matrix. Their names end
  // differently from those above, so the earlier seeds are kept.
  for (const int nForm : {0, 2}) {
    xml.SetVersion(versions[nForm].first, versions[nForm].second);
    xml.WritePartitionConfig(scratch.c_str());
    partitions(svmp(nForm) + "-one-matrix.xml", nForm, 1, 0, ReadWhole(scratch));
  }

  // The protocols are passed to WriteProtocols as an argument, while the ports, the connections
  // and the servers are added to the document object itself. Both halves have to be ready before
  // the write.
  std::vector<ProtocolEntry> protocols(2);
  protocols[0].strName = "Pass";
  protocols[0].strType = "XYPassThrough";
  protocols[1].strName = "Snmp";
  protocols[1].strType = "SNMP";
  // The nested braces are one group holding one pair of name and value. The first protocol has no
  // group, so both cases are in the document.
  protocols[1].settingsGroups = {{{"Community", "public"}}};
  xml.GetPorts().push_back({"Serial1", "RS422", "COM1", "Yes"});
  ConnectionEntry client;
  client.strName = "Names";
  client.strType = "XYNetClient";
  client.connectTo = {{"Protocol", "XY"}};
  client.serverAddresses = {{"10.0.0.1", "52114"}, {"10.0.0.2", "6000"}};
  client.settings = {{"Baud", "9600"}};
  xml.GetConnections().push_back(client);
  ServerEntry server;
  server.strName = "Telnet";
  server.strType = "XYTelnetServer";
  server.nMaxClients = 4;
  server.connectTo = {{"Protocol", "XY"}};
  server.connectionSettings = {{"Echo", "On"}};
  xml.GetServers().push_back(server);
  xml.WriteProtocols(scratch.c_str(), protocols);
  text = ReadWhole(scratch);
  Save("stravelprotocols", "protocols.xml", text);
  Save("stravelprotocols", "without-servers.xml", WithoutElement(text, "Servers"));
  std::filesystem::remove(scratch);
}

void PindralSeeds() {
  const std::string resources = PINDRAL_RESOURCES;
  const std::string info = ReadWhole(resources + "/PindralConfigurationInformation.xml");
  const std::string zones = ReadWhole(resources + "/TimeZoneInformation.xml");
  Save("pindralinfo", "shipped-definitions.xml", info);
  Save("pindralinfo", "shipped-time-zones.xml", zones);
  // Takes one attribute out of each shipped document, which leaves well-formed XML that lacks a
  // value its reader asks for.
  Save("pindralinfo", "port-without-value.xml", WithoutFirst(info, " Value=\"0\""));
  Save("pindralinfo", "zone-without-minutes.xml", WithoutFirst(zones, " Minutes=\"-300\""));

  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed-pindral";
  std::filesystem::create_directories(scratch);
  // Set before the definitions are read and the writer runs, and it replaces any value from
  // outside. The change holds for the rest of the process, also for the functions main calls after
  // this one.
  setenv("VT_PROGRAM_DIR", scratch.c_str(), 1);
  setenv("VT_SHARE_DIR", resources.c_str(), 1);
  const std::string device = ReadWhole(std::string(PINDRAL_TEST_DATA) + "/device-sysconfig.xml");
  Save("pindralsysconfig", "device.xml", device);
  Save("pindralsysconfig", "device-port-of-two-numbers.xml", WithoutFirst(device, ",NumVXYPorts=2,VXYSocketPort=50000"));
  CPindralGatewayConfigurationInformation definitions;
  definitions.ReadFile((resources + "/PindralConfigurationInformation.xml").c_str());
  const std::string file = scratch + "/sysconfig.xml";
  for (int nModel : {1, 0}) {
    CPindralGateway gateway;
    gateway.SetDefaultConfiguration(nModel);
    // The writer changes the file in place, so each round starts by putting the device's own text
    // back; otherwise the second gateway would be written over the first one's result. The
    // temporary stream closes the file at the end of the statement, before the writer opens it.
    std::ofstream(file, std::ios::binary) << device;
    CPindralWriter writer;
    writer.SetConfigurationInformation(&definitions);
    writer.SetConfig(*gateway.GetConfig());
    writer.UpdateSystemConfig(file.c_str());
    Save("pindralsysconfig", nModel ? "gateway-model1.xml" : "gateway-model0.xml", ReadWhole(file));
    if (nModel == 1) {
      CNX_ControlCard card;
      card.SetHardwareFile("hw.bin");
      // The control card's ports go into the file the gateway has just been written to, so this
      // seed has passed through two updates. That is why it is made only after the gateway's own
      // result has been saved.
      writer.UpdatePortsInSystemConfig(file.c_str(), &card);
      Save("pindralsysconfig", "control-card.xml", ReadWhole(file));
    }
  }

  CNX_MatrixManager manager;
  for (int nType : {9, 2}) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
    pMatrix->SetOutputMonitoringLevel(nType == 9 ? 3 : 0);
    auto* pComponent = new CNX_Component;
    pComponent->SetName(nType == 9 ? "SDI" : "AES");
    pComponent->SetFirstInput(nType == 9 ? 10 : 0);
    // The two lists belong together entry by entry and therefore have the same length: three for
    // the inputs and two for the outputs.
    pComponent->SetInputMappings({0, 0x3005, 4}, {0, 0, 0});
    pComponent->SetOutputMappings({0x0002, 0x1FFF}, {0, 0});
    pMatrix->GetComponentManager()->AddComponent(pComponent);
    manager.AddMatrix(pMatrix);
  }
  manager.SetMappingOption(7);
  // The map works on the manager through a pointer, so it writes the matrices and the mapping
  // option as they are at the time of WriteMap, and the manager has to live as long as the map.
  CPindralMapXML map(&manager);
  map.WriteMap((scratch + "/mmatrix.xml").c_str());
  const std::string written = ReadWhole(scratch + "/mmatrix.xml");
  Save("pindralmap", "two-matrices.xml", written);
  Save("pindralmap", "without-matrices.xml", WithoutElement(written, "Matrices"));

  CXmlDocument snapshot;
  CXmlElement root = snapshot.CreateElement("Norvex_CFG");
  CXmlElement frameInfo = snapshot.CreateElement("FrameInfo");
  // Makes an element, appends it to its parent and returns it. Children are added to the result
  // after it was appended, so a CXmlElement has to be used as a reference to its node: "general"
  // must be the node in the tree for its children to show up in the document.
  const auto add = [&](CXmlElement& parent, const char* name,
                       std::initializer_list<std::pair<const char*, const char*>> attributes) {
    CXmlElement element = snapshot.CreateElement(name);
    for (const auto& [n, v] : attributes) element.SetAttribute(n, v);
    parent.AppendChild(element);
    return element;
  };
  CXmlElement general = add(frameInfo, "General", {});
  add(general, "Device", {{"ID", "12"}});
  add(general, "Versions", {{"SW", "3.12.B45"}, {"FPGA", "1.2"}});
  CXmlElement network = add(frameInfo, "Network", {});
  add(network, "Active", {{"IP", "10.1.2.3"}, {"GateWay", "10.1.2.1"}, {"Netmask", "255.255.255.0"}, {"MAC", "00:11:22:33:44:55"}});
  add(network, "Stored", {{"IP", "10.1.2.4"}, {"GateWay", "10.1.2.1"}, {"Netmask", "255.255.0.0"}, {"MAC", "00:11:22:33:44:66"}});
  add(frameInfo, "DipSwitch", {{"Top", "1"}, {"Middle", "2"}, {"Bottom", "3"}});
  CXmlElement hardware = add(frameInfo, "Hardware", {});
  add(hardware, "Card0", {{"Version", "2.1"}, {"BackPanelType", "5"}, {"BackPanelDesc", "Gateway II"}});
  root.AppendChild(frameInfo);
  snapshot.AppendChild(root);
  const std::string snapshotText(snapshot.GetXml());
  Save("pindralsnapshot", "snapshot.xml", snapshotText);
  Save("pindralsnapshot", "without-general.xml", WithoutElement(snapshotText, "General"));

  // Addresses and IDs are passed as two arrays that match by position, so the second server is the
  // one with ID 9, and the variant below removes exactly that ID.
  CDeviceXML names;
  names.SetNamesConfigSettings(1, 1, 4);
  CStringArray addresses;
  addresses.Add("10.0.0.5");
  addresses.Add("10.0.0.6");
  CWordArray ids;
  ids.Add(3);
  ids.Add(9);
  names.SetNameServers(addresses, ids);
  names.WriteNamesConfig((scratch + "/namescfg.xml").c_str());
  const std::string namesText = ReadWhole(scratch + "/namescfg.xml");
  Save("namesconfig", "namescfg.xml", namesText);
  Save("namesconfig", "server-without-id.xml", WithoutFirst(namesText, " ID=\"9\""));
  CXmlDocument protocols;
  CXmlElement protocolsRoot = protocols.CreateElement("Sv-Protocols");
  CXmlElement connections = protocols.CreateElement("Connections");
  // The three forms of the server attribute: an address with a port, a port with nothing before
  // the colon, and an address without a port. CDeviceXML reads the list of servers from these
  // settings.
  for (const char* server : {"10.1.1.1:5000", ":5000", "10.1.1.3"}) {
    CXmlElement connection = protocols.CreateElement("Connection");
    CXmlElement settings = protocols.CreateElement("Settings");
    settings.SetAttribute("Server", server);
    connection.AppendChild(settings);
    connections.AppendChild(connection);
  }
  protocolsRoot.AppendChild(connections);
  protocols.AppendChild(protocolsRoot);
  Save("namesconfig", "protocols.xml", std::string(protocols.GetXml()));
  std::filesystem::remove_all(scratch);
}

void DeviceFileSeeds() {
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  CNX_DeviceList list;
  // The list with all the device types is not written to a device file. It supplies the poll
  // results and the device tree, the last two seeds of this function.
  device_list_fixtures::AddEveryDeviceType(list);
  list.GetDeviceTree().SetExpandedState("Routers", 1);
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed-system.dev";
  // One filled device of each type a file: every device class is reached,
  // and the inputs the fuzzer makes from them stay small (its longest input
  // is the longest seed).
  for (int nCode = 0; nCode <= CNX_DownloadableDevice::kLastTypeCode; ++nCode) {
    // Codes for which no device is made are skipped. The device is filled before it is added, with
    // a number one higher than its code, so code 0 is filled with 1.
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(nCode);
    if (!pDevice) continue;
    device_list_fixtures::FillDevice(*pDevice, nCode + 1);
    CNX_DeviceList one;
    one.AddDevice(pDevice);
    one.GetDeviceTree().SetExpandedState("Routers", 1);
    WriteDeviceFile(scratch.c_str(), one);
    char name[32];
    std::snprintf(name, sizeof name, "type-%02x.dev", nCode);
    // TaggedFile removes the scratch file each time, so the next device is written to a new file
    // and not over an old one.
    Save("devicefile", name, TaggedFile(0, scratch));
  }
  CNX_DeviceList small;
  small.AddDevice(CNX_DownloadableDevice::CreateDevice(0x27));
  small.AddDevice(CNX_DownloadableDevice::CreateDevice(0x33));
  WriteDeviceFile(scratch.c_str(), small);
  Save("devicefile", "small.dev", TaggedFile(0, scratch));
  std::filesystem::remove(scratch);
  Save("devicefile", "poll-results", Archived(1, *list.GetPollResults()));
  // The tree is stored from a copy. Its selector 2 is already in the vector, and the stored bytes
  // are appended behind it, since they have to begin at the second byte.
  CDeviceTree tree(list.GetDeviceTree());
  std::vector<BYTE> treeBytes{2};
  const StoredBytes stored = StoreToBytes([&](CArchive& ar) { tree.Serialize(ar); });
  treeBytes.insert(treeBytes.end(), stored.begin(), stored.end());
  Save("devicefile", "tree", treeBytes);
}

namespace {

// The Morvessa documents: what the editor writes (a frame of two matrices
// with components), and snapshots and system files as a control card
// writes them.
void MorvessaDocumentSeeds() {
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  CNX_MorvessaRouter frame;
  frame.SetFrameID(5);
  frame.SetControlStyle(2);
  // Two matrices of 16 by 16, each covered by two components of eight. The second component starts
  // at 8 * 1 = 8 and takes the ports 8 to 15, so the two fill the matrix without a gap or an
  // overlap.
  for (int type : {4, 0}) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(type);
    // The physical and the logical size get the same catalogue entry here, so the frame is written
    // with two sizes that agree.
    pMatrix->GetMatrixSize()->SetSizeCode(CNX_MatrixSize::FindCatalogueCode(16, 16), 0, 0);
    pMatrix->GetMatrixSize()->SetLogicalSizeCode(CNX_MatrixSize::FindCatalogueCode(16, 16), 0, 0);
    for (int c = 0; c < 2; ++c) {
      auto* pComponent = new CNX_Component;
      pComponent->SetLevel(c);
      pComponent->SetInputCount(8);
      pComponent->SetOutputCount(8);
      pComponent->SetFirstInput(8 * c);
      pComponent->SetFirstOutput(8 * c);
      for (int i = 0; i < 8; ++i) pComponent->SetInputPort(i, 8 * c + i);
      pMatrix->GetComponentManager()->AddComponent(pComponent);
    }
    frame.GetMatrixManager()->AddMatrix(pMatrix);
  }
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed-morvessa.xml";
  CNX_MorvessaXML xml(&frame);
  xml.WriteDriverFile(scratch.c_str());
  std::vector<BYTE> driver = TaggedFile(0, scratch);
  Save("morvessaxml", "driver", driver);
  // The same document for another reader: only the first byte changes, so the file need not be
  // written again. TaggedFile has already removed it in any case.
  driver[0] = 1;
  Save("morvessaxml", "driver-detected", driver);
  xml.WriteAdvancePartitionFile(scratch.c_str());
  Save("morvessaxml", "partition", TaggedFile(2, scratch));
  // Each of the four texts from here on is one complete element. They can therefore be joined in
  // any number under a single root: all four for the snapshot, and this one alone for the system
  // files.
  const std::string system =
      "<System><Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=2,VXYSocketPort=52112</Port>"
      "<Option qty=\"16\">1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0</Option></Struct_Parms>"
      "<DriverFileName>devfs:/hw.xml</DriverFileName><MatrixPartFileName>devfs:/mp.xml</MatrixPartFileName>"
      "<TieLineFileName>NONE</TieLineFileName><SysFile1>devfs:/adv.xml</SysFile1><TIMEZONE>-240</TIMEZONE>"
      "<SNTP>10.0.0.1,5000</SNTP></System>";
  // The two cards differ on purpose. The first has a daughter card and its alarm list between
  // commas; the second has none, and its list says 32 but holds three values between semicolons.
  // The hardware address is also written both with hyphens and without.
  const std::string frameInfo =
      "<FrameInfo><General><Device ID=\"5\" Category=\"1\" Type=\"11\"/>"
      "<Versions SW=\"2.17\" BootLoader=\"1.0\" FPGA=\"3.4\"/><ProgramMode Type=\"2\"/>"
      "<StartingDimensions Lev=\"0\" Src=\"0\" Dest=\"0\"/></General>"
      "<Network><Active IP=\"10.1.2.3\" GateWay=\"10.1.2.1\" Netmask=\"255.255.0.0\" MAC=\"00-11-22-AA-BB-CC\"/>"
      "<Stored IP=\"10.1.2.3\" GateWay=\"10.1.2.1\" Netmask=\"255.255.0.0\" MAC=\"001122AABBCC\"/></Network>"
      "<DipSwitch Top=\"1\" Middle=\"2\" Bottom=\"4\"/><Hardware NumSlots=\"2\">"
      "<Card0 MatrixAssignedToSlot=\"0\" CardClass=\"1\" CardType=\"11\" Version=\"1.2\" "
      "BackPanelDesc=\"Undetermined\" NumDC=\"1\"><DC0 DaughterCardType=\"3\" ShortDesc=\"EQ\"/>"
      "<AlarmAv qty=\"32\">255,255,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0</AlarmAv></Card0>"
      "<Card1 MatrixAssignedToSlot=\"1\" CardClass=\"6\" CardType=\"2\" Version=\"1.0\" "
      "BackPanelDesc=\"Balanced\" NumDC=\"0\"><AlarmAv qty=\"32\">1;2;3</AlarmAv></Card1></Hardware></FrameInfo>";
  const std::string simple =
      "<MP><LM LastMode=\"2\">start_level=0,start_src=0,start_dest=0</LM><SIMPL NumMtx=\"1\">"
      "<MTX0 Num=\"0\" NumComp=\"2\">MtxType=2,MaxIn=16,StuffedIn=16,MaxOut=16,StuffedOut=16,StartSlot=0"
      "<OM Present=\"0\">OMStatus=0</OM><Comp CompNum=\"0\">Color=255,CompNameSmall=Video,AssiLev=9,"
      "AssiSrcOff=9000,AssiDestOff=0<Ins DataFormat=\"List\" NumIns=\"2\"><StartPhysicalSrc>0,1</StartPhysicalSrc>"
      "<SigType>4,4</SigType></Ins><Outs DataFormat=\"List\" NumOuts=\"1\"><StartPhysicalDest>0</StartPhysicalDest>"
      "<SigType>4</SigType></Outs></Comp></MTX0></SIMPL></MP>";
  const std::string driver2 =
      "<DRV><Driver NumMatrices=\"1\">FrameType=11<SG0 MatrixType=\"2\"><CSX ChipSel=\"-1\" ChipSelLevel=\"0\"/>"
      "<MTXParm>MaxDest=16,MaxSrc=16,StuffedDest=16,StuffedSrc=16,RestoreSrc=0</MTXParm>"
      "<TimeSync TimingMode=\"0\" StdTiming=\"0\"/><Sync TakeDelay=\"0\">TakeMode=1</Sync><IRQ en=\"0\"/>"
      "<AlarmEn qty=\"2\">1,2</AlarmEn><Standard qty=\"1\">3</Standard><EQByPass qty=\"1\">0</EQByPass>"
      "<SlewRate qty=\"1\">0</SlewRate><CableEQ qty=\"1\">0</CableEQ></SG0></Driver></DRV>";
  const std::string snapshot = "<Norvex_CFG>" + simple + driver2 + frameInfo + system + "</Norvex_CFG>";
  Save("morvessaxml", "snapshot", Tagged(3, snapshot));
  // The readers 3 and 4 get the same snapshot, and 5 and 6 the same system file, so one text
  // serves two ways of reading.
  Save("morvessaxml", "snapshot-alarms", Tagged(4, snapshot));
  Save("morvessaxml", "sysconfig", Tagged(5, "<Norvex_CFG>" + system + "</Norvex_CFG>"));
  Save("morvessaxml", "sysconfig-update", Tagged(6, "<Norvex_CFG>" + system + "</Norvex_CFG>"));
}

// The simulated Morvessa frame's table lines and the commands it answers.
void MorvessaSimSeeds() {
  // The table lines come first and the commands after them, so a simulator that goes through the
  // text line by line already has the frame's entries when a command names them. Both kinds of
  // line are mixed in one file, as in the input of PanelBusSimFuzz.
  Save("morvessasim", "frame",
       "mparam 5 x 1 - 40 - 2\nmparam 5 s 3 0 13 - 1\nmparam 5 e 2 1 49 4 64\nmreg 5 3000013 7F\n"
       "mmatrix 5 10A 0 2 1 2 3\nmcomp 5 10A 0 1 0 10 10 0 0\n"
       "E:s,5,3,2,13,1F\nE:x,5,1,14,1\nE:e,5,0,0,4B,0,0\nE?x,1,40:I5\nE?s,3,0,13:I5\nE?e,2,1,49,4:I5\n"
       "E?s,3,,13:I5\nE?m,10A,5,,0\nE?p,10A,5,0,,0\ng?R,0,10B,5,1,3000013\ng:R,0,10B,5,1,50081,05\n");
}

void StravelSimSeeds() {
  // One table line describes the frame, and the requests follow. One request is sent twice in a
  // row, so the second is answered in the state the first has left.
  Save("stravelsim", "frame",
       "sport 5 1 10.0.1.5,10.0.1.1,255.255.0.0,00:01:02:03:04:05,B\nI?V,B:5,E:5,T:10F\n"
       "J:0,5,?,3,1,1C,vflash:hardware.xml\nJ:0,5,?,3,2,91D,CURRENT\nJ:0,5,?,3,1,1000,pkg.bin\nJ:0,5,!,C,1\n"
       "J:0,5,?,7,1\nJ:0,5,?,5\nJ:0,5,?,2,F,0.0.0.0,1\nJ:0,5,?,9,1\nJ:0,5,?,9,1\nJ:0,5,?,A,1\nJ:0,5,?,A,2\n"
       "J:0,5,?,4\nE:g,0,5,1,2,3,1,1F\nE?g,0,5,1,2,3,1\nE?g,0,5,1,2,3\n");
}

}  // namespace

// Frames of the router service as the client objects and the service write
// them: a device object's calls (greeting, selection, writes that fit and
// that are refused, reads, an unknown operation) and the answers.
routerservice::WireMessage ServiceMessage(routerservice::WireMessage::Kind kind, const std::string& name,
                                         std::vector<routerservice::WireValue> values) {
  // The name field has a different use in each kind of message: the object greeted in a hello, the
  // operation in a call, empty in an answer and the text of the error in a failure. The values are
  // taken by value and moved in, so a caller's temporary list is not copied again.
  routerservice::WireMessage m;
  m.kind = kind;
  m.name = name;
  m.values = std::move(values);
  return m;
}

void RouterServiceSeeds() {
  using routerservice::WireMessage;
  using routerservice::WireValue;
  // A stream begins with a greeting and goes on with calls, since RouterServiceRequestFuzz keeps
  // one connection state for the whole input. Each call's arguments are the columns of a table: in
  // WriteDevices there are twelve columns of two entries, one for each device.
  const auto hello = ServiceMessage(WireMessage::kHello, "Ormisto.Device", {});
  const auto call = [](const char* name, std::vector<WireValue> values) {
    return ServiceMessage(WireMessage::kCall, name, std::move(values));
  };
  const std::vector<WireMessage> calls = {
      hello,
      call("SetConfiguration", {WireValue::Int(1)}),
      call("WriteDevices", {WireValue::Ints({-1, -1}), WireValue::Ints({12, 13}), WireValue::Texts({"A", "B"}),
                            WireValue::Texts({"A", "B"}), WireValue::Ints({0, 1}), WireValue::Ints({0x26, 0x00}),
                            WireValue::Texts({"1.0", "1.0"}), WireValue::Texts({"2.3", "2.3"}),
                            WireValue::Ints({1, 2}), WireValue::Ints({-1, -1}), WireValue::Ints({1, 1}),
                            WireValue::Ints({0x26, 0x00})}),
      call("WriteProperties", {WireValue::Ints({5}), WireValue::Ints({3}), WireValue::Texts({"FrameName"}),
                               WireValue::Ints({2}), WireValue::Ints({0}), WireValue::Texts({"Studio"}),
                               WireValue::Ints({1})}),
      call("ReadProperties", {WireValue::Int(5), WireValue::Int(3), WireValue::Int(1)}),
      call("WriteMatrixRecords", {WireValue::Ints({3}), WireValue::Ints({-1}), WireValue::Ints({0}),
                                  WireValue::Ints({4}), WireValue::Ints({2}), WireValue::Ints({0})}),
      call("ReadDevices", {}),
      call("DeleteDeviceRecords", {WireValue::Ints({3})}),
      call("FormatTheDisk", {}),
  };
  std::string stream;
  // The frames are joined without anything between them. Each carries its own length in front,
  // from which RouterServiceRequestFuzz finds the next one. The operation nobody knows comes last:
  // the reader stops when a message gets no answer, and the calls before it have then been
  // handled.
  for (const WireMessage& m : calls) stream += routerservice::EncodeFrame(m);
  Save("routersvcrequest", "device-calls", stream);
  auto configuration = ServiceMessage(WireMessage::kHello, "Ormisto.EngineConfiguration", {});
  // Kept in a file of its own because it greets a different object, and one file stands for one
  // connection.
  Save("routersvcrequest", "configuration",
       routerservice::EncodeFrame(configuration) +
           routerservice::EncodeFrame(call("AddConfigurations",
                                           {WireValue::Texts({"Studio"}), WireValue::Texts({""}), WireValue::Ints({4}),
                                            WireValue::Ints({0}), WireValue::Texts({""}), WireValue::Ints({0})})) +
           routerservice::EncodeFrame(call("ReadConfigurations", {})));

  std::string answers = routerservice::EncodeFrame(ServiceMessage(WireMessage::kAnswer, "", {}));
  // The columns have the shape of the WriteDevices call above, but the first one holds 41 and 42
  // where the call had -1 twice. RouterServiceReplyFuzz checks each answer against all operations,
  // so the number and the kinds of the values decide which of them it fits.
  answers += routerservice::EncodeFrame(ServiceMessage(
      WireMessage::kAnswer, "",
      {WireValue::Ints({41, 42}), WireValue::Ints({12, 13}), WireValue::Texts({"A", "B"}), WireValue::Texts({"A", "B"}),
       WireValue::Ints({0, 1}), WireValue::Ints({0x26, 0}), WireValue::Texts({"1.0", "1.0"}),
       WireValue::Texts({"2.3", "2.3"}), WireValue::Ints({1, 2}), WireValue::Ints({-1, -1}), WireValue::Ints({1, 1}),
       WireValue::Ints({0x26, 0})}));
  answers += routerservice::EncodeFrame(
      ServiceMessage(WireMessage::kAnswer, "", {WireValue::Texts({"FrameName"}), WireValue::Ints({2}),
                                               WireValue::Ints({0}), WireValue::Texts({"Studio \xE9"})}));
  WireMessage failure = ServiceMessage(WireMessage::kFailure, "WriteDevices: no configuration 42", {});
  // The code is set afterwards, because ServiceMessage fills only the kind, the name and the
  // values.
  failure.code = -1001;
  answers += routerservice::EncodeFrame(failure);
  Save("routersvcreply", "answers", answers);
}

// The alarm type catalogue's file (the one shipped beside the program and
// one of every kind of line) and its stored records; the parametric
// definitions shipped beside the program and one written here with every
// element and attribute the reader knows.
void AlarmSeeds(const std::string& sourceRoot) {
  const std::string resources = sourceRoot + "/editor/model/alarms/resources";
  std::ifstream shippedIni(resources + "/DeviceAlarm.ini", std::ios::binary);
  const std::string ini((std::istreambuf_iterator<char>(shippedIni)), std::istreambuf_iterator<char>());
  Save("devicealarm", "shipped.ini", ini);
  // Good lines and bad ones are mixed: both line ends, a comment, numbers out of range or
  // negative, an entry with missing fields, names with a colon and a star, and a number far longer
  // than any integer type. A reader thus has to get past each bad line to reach the next.
  Save("devicealarm", "lines.ini",
       "A1,Before,Any device\n* DeviceType=1,10,0,Comment\n\n  DeviceType=1,10,2,Main\r\nA3,PSU,Power supply fault\r\n"
       "A4,,Long only\nA5\nA300,Out,Of range\nA-1,Neg,Ative\nDeviceType=1\nDeviceType=4,9,1,Odd:Name*\n"
       "A2=Colon:Star*\nDeviceType=7,1,0,Gadget\nA00000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000001,Long,Number\n");
  // The catalogue is filled by parsing the shipped text file and then stored as a record; the
  // second one is stored just as it is constructed. Neither gets a selector byte, which is why
  // Stored is called here and not Archived.
  CNX_AlarmDeviceManager catalogue;
  CNX_AlarmDefinitionParser().ReadFile((resources + "/DeviceAlarm.ini").c_str(), &catalogue);
  Save("alarmcatalogue", "catalogue.bin", Stored(catalogue));
  CNX_AlarmDeviceManager defaults;
  Save("alarmcatalogue", "defaults.bin", Stored(defaults));
  // A record of one device with a few texts of its own: the records the
  // editor stores hold at least the three built-in devices (18 kB), which
  // a fuzzer runs a few hundred times a second.
  struct OneDevice {
    CNX_AlarmDevice device;
    // Writes a word, a long and then the device, to stand in for the record of a whole catalogue
    // with a single entry. Being called Serialize, it is all that Stored asks of a type.
    void Serialize(CArchive& ar) {
      ar << WORD(1) << LONG(1);
      device.Serialize(ar);
    }
  } one;
  one.device.SetDeviceType(0x41);
  one.device.SetSubType(2);
  one.device.SetName("Main");
  // All the texts are emptied first and number 3 is filled in afterwards. The other way round, the
  // loop would wipe it again.
  for (int n = 0; n < CNX_AlarmDevice::kAlarmTypeCount; ++n) {
    one.device.SetShortName(n, "");
    one.device.SetLongName(n, "");
  }
  one.device.SetShortName(3, "PSU");
  one.device.SetLongName(3, "Power supply fault");
  Save("alarmcatalogue", "one-device.bin", Stored(one));

  std::ifstream shippedXml(resources + "/ParametricInfo.xml", std::ios::binary);
  Save("parametricinfo", "shipped.xml",
       std::string((std::istreambuf_iterator<char>(shippedXml)), std::istreambuf_iterator<char>()));
  CXmlDocument doc;
  CXmlElement root = doc.CreateElement("ParametricInformation");
  // An element with a name and a value, appended to its parent.
  auto named = [&doc](CXmlElement& parent, const char* tag, const std::string& name, const std::string& value) {
    // An empty name means that the attribute is left out, not that it is written empty; the valid
    // operators below are made in this way. The element is returned after it was appended, so a
    // caller can still add attributes to the node in the tree.
    CXmlElement e = doc.CreateElement(tag);
    if (!name.empty()) e.SetAttribute("Name", name.c_str());
    e.SetAttribute("Value", value.c_str());
    parent.AppendChild(e);
    return e;
  };
  CXmlElement numerical = doc.CreateElement("NumericalOperators");
  const char* types[] = {"Read", "Write", "Blink", "write"};
  // The remainder gives the values 0, 1, 2 and 0 again, so the last operator repeats the value of
  // the first, and its type differs from the second one's only in the case of a letter.
  for (int i = 0; i < 4; ++i)
    named(numerical, "NumOperator", "Operator " + std::to_string(i), std::to_string(i % 3)).SetAttribute("Type", types[i]);
  CXmlElement logical = doc.CreateElement("LogicalOperators");
  named(logical, "LogOperator", "AND", "1");
  CXmlElement parameters = doc.CreateElement("Parameters");
  const char* valueTypes[] = {"Enumeration", "Range", "Duration", "Other"};
  const char* accesses[] = {"ReadOnly", "ReadWrite", "WriteOnly", "None"};
  // Each round takes the entry i from the tables, so the four parameters have four kinds of values
  // and four kinds of access. The index into "sdex" picks one letter a round: s, d, e and x.
  for (int i = 0; i < 4; ++i) {
    CXmlElement parameter = doc.CreateElement("Parameter");
    parameter.SetAttribute("Name", i == 0 ? "Signal Presence (Source)" : "Parameter");
    parameter.SetAttribute("ID", std::to_string(i + 1).c_str());
    parameter.SetAttribute("Command", std::to_string(64 + i).c_str());
    parameter.SetAttribute("ValidArgument", std::string(1, "sdex"[i]).c_str());
    parameter.SetAttribute("Type", accesses[i]);
    CXmlElement values = doc.CreateElement("ValidValues");
    values.SetAttribute("Type", valueTypes[i]);
    named(values, "Enum", "One", "1");
    parameter.AppendChild(values);
    // Only the third parameter, whose values are of the type "Duration", gets an element of that
    // name; the other three have a "Range", whatever their type says.
    CXmlElement bounds = doc.CreateElement(i == 2 ? "Duration" : "Range");
    bounds.SetAttribute("Low", "0");
    bounds.SetAttribute("High", "10");
    bounds.SetAttribute("Units", "s");
    parameter.AppendChild(bounds);
    CXmlElement operators = doc.CreateElement("ValidOperators");
    // The values 0 to 2 are those of the numerical operators above, so the lookup that
    // ParametricInfoFuzz makes for each operator of a parameter has something to find.
    for (int v = 0; v < 3; ++v) named(operators, "ValidOperator", "", std::to_string(v));
    parameter.AppendChild(operators);
    CXmlElement indices = doc.CreateElement("Indices");
    named(indices, "Index", "Channel 1", "0");
    parameter.AppendChild(indices);
    parameters.AppendChild(parameter);
  }
  root.AppendChild(numerical);
  root.AppendChild(logical);
  root.AppendChild(parameters);
  doc.AppendChild(root);
  const CString text = doc.GetXml();
  Save("parametricinfo", "written.xml", std::string(text.GetString(), static_cast<std::size_t>(text.GetLength())));
}

// A control card's property rows as the router service keeps them, one a
// line: name, column B and value between tabs.
void ControlCardRowSeeds() {
  // The card fills four lists that belong together row by row, and the loop takes one entry from
  // each of the three it writes; column A is asked for but not put into the text.
  auto rows = [](const CNX_ControlCard& card) {
    std::vector<CString> names, values;
    std::vector<int> columnA, columnB;
    card.BuildServiceRows(names, columnA, columnB, values);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      text += std::string(names[i].GetString()) + "\t" + std::to_string(columnB[i]) + "\t" +
              values[i].GetString() + "\n";
    }
    return text;
  };
  CNX_ControlCard plain;
  plain.SetCardIndex(0);
  Save("controlcardrows", "default-card", rows(plain));
  CNX_ControlCard ports;
  ports.SetCardIndex(1);
  ports.SetCommPort(0, 1, 2, 9600);
  ports.SetCommPort(3, 2, 1, 38400);
  ports.SetMACAddress("00A0C9123456", TRUE);
  // Two further rows are added as text behind those the card produced, so the seed also has rows
  // that did not come from BuildServiceRows.
  Save("controlcardrows", "card-with-ports", rows(ports) + "CommPortType\t12\t00000003\nTimeZone\t0\twest\n");
}

// The Stravel Firmware page's packages: a combined multiviewer package with
// its inner packages, and one that holds an older inner package only.
void FirmwarePackageSeeds() {
  const std::string scratch = std::filesystem::temp_directory_path().string() + "/vt-seed-firmware";
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch + "/files");
  // Writes the given contents as files, packs them and returns the bytes of the archive. The files
  // are deleted only after Create, which has to find them, and the folder is then made again so
  // that the next package starts empty.
  auto pack = [&](const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files) {
    CZipArchiveWriter writer;
    writer.SetArchivePath(archive.c_str());
    for (const auto& [name, content] : files) {
      std::ofstream(scratch + "/files/" + name, std::ios::binary) << content;
      writer.AddFileToProcess((scratch + "/files/" + name).c_str());
    }
    writer.Create();
    std::filesystem::remove_all(scratch + "/files");
    std::filesystem::create_directories(scratch + "/files");
    return ReadWhole(archive);
  };
  // The inner packages are made first, because their finished bytes are the contents of the files
  // in the outer one. The second outer package reuses the same bytes under the name of an earlier
  // release: only the name tells them apart.
  const std::string s = pack(scratch + "/pallasto-s_2_1.zip", {{"pallasto-s.bin", "S firmware"}});
  const std::string m = pack(scratch + "/pallasto-m_2_1.zip", {{"pallasto-m.bin", "M firmware"}});
  Save("firmwarepackages", "pallasto_2_1.zip",
       pack(scratch + "/combined.zip", {{"pallasto-s_2_1.zip", s}, {"pallasto-m_2_1.zip", m}}));
  Save("firmwarepackages", "older-inner.zip", pack(scratch + "/older.zip", {{"pallasto-s_2_0.zip", s}}));
  Save("firmwarepackages", "names.txt", std::string("SV-XP_4_0_3G.zip\nSV-XP_3_12.zip\npallasto_2_1.zip\nSV-RES_3_300.zip\n"));
  std::filesystem::remove_all(scratch);
}

// The engine host's bulk pushes: a selector byte, then the mapping as the
// host's own pulls write it for an image of 8 of everything per level.
void BulkPushSeeds() {
  namespace q = engine::quillon;
  // The image has 16 levels, 0 to 15, with eight sources and eight destinations each, and a few
  // names set, so the blocks made from it below are not all blank.
  CRouterImage image;
  for (int k = 0; k < 16; ++k) {
    image.SetPhysicalSourceCount(k, 8);
    image.SetPhysicalDestinationCount(k, 8);
  }
  image.SetLogicalSourceCount(8);
  image.SetLogicalDestinationCount(8);
  image.GetLogicalSource(2)->SetName("Camera 3");
  image.GetLogicalDestination(5)->SetName("Monitor 6");
  image.GetStatusNames().SetName(3, 7, "Input name of twenty");
  image.GetStatusNames().SetDirty(3, 7, 1);
  image.GetCategoryNames().Add("Cameras");
  const auto save = [](const char* name, std::uint8_t selector, const std::vector<std::uint8_t>& mapping) {
    std::vector<BYTE> bytes(1, selector);
    bytes.insert(bytes.end(), mapping.begin(), mapping.end());
    Save("bulkpush", name, bytes);
  };
  // Each block is made as large as the image says it must be before the pull fills it. For the
  // later ones, assign sets the new size and clears what the previous block left, so no old bytes
  // show through where a pull writes nothing.
  std::vector<std::uint8_t> m(q::SourceBytes(image));
  q::PullSources(image, m.data(), m.size());
  save("sources.bin", 0, m);
  m.assign(q::DestinationBytes(image), 0);
  q::PullDestinations(image, m.data(), m.size());
  save("destinations.bin", 1, m);
  std::vector<std::uint8_t> pulled(q::CategoryPullBytes(image.GetCategoryNames()));
  q::PullCategories(image.GetCategoryNames(), pulled.data(), pulled.size());
  // A push of the categories has a header that the pull does not have. The header is zeroed, the
  // number of categories is copied into its first four bytes, and the pulled block follows behind
  // it.
  m.assign(q::kCategoryPushHeader, 0);
  const std::int32_t count = image.GetCategoryNames().GetCount();
  std::memcpy(m.data(), &count, sizeof count);
  m.insert(m.end(), pulled.begin(), pulled.end());
  save("categories.bin", 2, m);
  m.assign(q::kPhysicalSizeBytes, 0);
  q::PullPhysicalSize(image, m.data(), m.size());
  save("physical-size.bin", 3, m);
  m.assign(q::StatusNameBytes(image), 0);
  q::PullStatusNames(image, m.data(), m.size());
  save("status-names.bin", 4, m);
}

// Exactly one argument is accepted; anything else prints the usage and returns 2 without writing a
// file. Otherwise the result is 0 once all the seed functions have run, and an exception from one
// of them ends the program on the spot.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_write_seeds <fuzz folder>\n");
    return 2;
  }
  const std::string fuzzDir = argv[1];
  EnsureUiApp();
  // The regression inputs go to their own folder, and from the next change of g_root on all the
  // rest belongs to the corpus. A new fault's input therefore belongs in RegressionSeeds and not
  // in one of the functions after it.
  g_root = fuzzDir + "/regressions";
  RegressionSeeds();
  g_root = fuzzDir + "/corpus";
  ArchiveSeeds();
  BackupArchiveSeeds();
  DatabaseSeeds();
  BulkPushSeeds();
  PanelSeeds();
  RouterLineSeeds();
  NotifyBatchSeeds();
  // The pictures must be written before DeviceCommSeeds runs, as that function copies them from
  // the "bmp" folder. Most other seed functions do not read what another has saved.
  PictureSeeds();
  IconSeeds();
  SaveJournalSeeds();
  DeviceCommSeeds();
  DeviceReplySeeds();
  CommSocketSeeds();
  PanelFileSeeds();
  HandPanelFileSeeds();
  XmlSeeds();
  EditorRecordSeeds();
  LogicalGridFileSeeds();
  PanelRecordSeeds();
  HotSpotSeeds();
  TieLineSeeds();
  TieLineFileSeeds();
  FamilyRecordSeeds();
  // Placed after PanelRecordSeeds and FamilyRecordSeeds, which register their device classes on
  // the way; this function creates devices by type code across the whole range.
  DeviceFileSeeds();
  StravelSeeds();
  StravelFrameSeeds();
  MorvessaDocumentSeeds();
  MorvessaSimSeeds();
  StravelSimSeeds();
  RouterServiceSeeds();
  // The alarm files are looked for from the parent of the fuzz folder, so the folder given must
  // lie directly in the source tree. The Stravel and Pindral resources are found differently,
  // through paths set when the program is built.
  AlarmSeeds(fuzzDir + "/..");
  PindralSeeds();
  ControlCardRowSeeds();
  FirmwarePackageSeeds();
  return 0;
}
