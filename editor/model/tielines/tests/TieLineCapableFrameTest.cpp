// The tie-line capable frame: defaults, copies across type codes and the
// tie-line checksum.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"

namespace {

// A frame of a given family code for the tests.
class TestTieLineFrame : public CNX_TieLineCapableFrame {
 public:
  explicit TestTieLineFrame(int nTypeCode) { SetDeviceType(nTypeCode); }
  int GetCombinerSystemID() const override { return -1; }
};

// CRC-16/ARC bit by bit, apart from the table the frame uses.
std::uint16_t Crc16Arc(const std::vector<std::uint8_t>& bytes) {
  std::uint16_t crc = 0;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

void Feed(std::vector<std::uint8_t>& bytes, std::initializer_list<int> values) {
  for (int v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                               static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)});
  }
}

CNX_AltrivonTieLineInformation* Level(int nLevel) {
  auto* pInfo = new CNX_AltrivonTieLineInformation;
  pInfo->SetLevel(nLevel);
  return pInfo;
}

TEST(TieLineCapableFrame, NewFrameHasNoTieLinesUntilOneRecord) {
  TestTieLineFrame frame(0x26);
  EXPECT_EQ(frame.GetTieLineMode(), 0);
  EXPECT_EQ(frame.GetStartupDelay(), -1);
  EXPECT_FALSE(frame.HasTieLines());
  EXPECT_EQ(frame.GetTieLineInputCount(3), 0);
  EXPECT_EQ(frame.GetTieLineOutList(3), nullptr);
  CNX_AltrivonTieLineInformation* pInfo = Level(3);
  frame.AddTieLineInformation(pInfo);
  EXPECT_FALSE(frame.HasTieLines());
  pInfo->AddInput(new CNX_TieLineIN);
  EXPECT_TRUE(frame.HasTieLines());
  EXPECT_EQ(frame.GetTieLineInputCount(3), 1);
  EXPECT_EQ(frame.SetTieLineMode(2), 2);
}

TEST(TieLineCapableFrame, AssignmentAcrossTypeCodesChangesNothing) {
  TestTieLineFrame altrivon(0x26);
  TestTieLineFrame morvessa(0x41);
  morvessa.SetTieLineMode(1);
  morvessa.SetStartupDelay(30);
  morvessa.AddTieLineInformation(Level(0));
  CNX_DownloadableDevice& device = altrivon;
  device = morvessa;
  EXPECT_EQ(altrivon.GetTieLineMode(), 0);
  EXPECT_EQ(altrivon.GetStartupDelay(), -1);
  EXPECT_EQ(altrivon.GetTieLineInformationManager()->GetCount(), 0);
  EXPECT_EQ(altrivon.GetDeviceType(), 0x26);
  EXPECT_FALSE(altrivon.operator==(morvessa));

  TestTieLineFrame other(0x41);
  other = morvessa;
  EXPECT_TRUE(other.operator==(morvessa));
  EXPECT_NE(other.GetTieLineInformationManager(), morvessa.GetTieLineInformationManager());
  other.GetGhostFramesList()->Add(512, 4, 0);
  EXPECT_FALSE(other.operator==(morvessa));
}

TEST(TieLineCapableFrame, ChecksumIsCrc16ArcOverTheFeed) {
  TestTieLineFrame frame(0x26);
  CNX_AltrivonTieLineInformation* pInfo = Level(0);
  auto* pIn = new CNX_TieLineIN(4, 1, 17, 12, 45);  // source frame, level, input, signal, timeout
  pIn->SetConnectionNumber(3);
  pInfo->AddInput(pIn);
  pInfo->AddOutput(new CNX_TieLineOUT(6, 2, 9, 13));  // destination frame, level, output, signal
  frame.AddTieLineInformation(pInfo);
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(4, 1, 20);
  pList->AddInput(4, 1, 21);
  frame.GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  frame.SetStartupDelay(5);

  std::vector<std::uint8_t> feed;
  Feed(feed, {17, 1, 45, 4, 12});  // input: input, source level, timeout, source frame, signal
  Feed(feed, {6, 2, 9, 13});       // output: destination frame, level, output, signal
  Feed(feed, {4, 1, 20, 21});      // remote inputs: frame, level, inputs
  Feed(feed, {5});                 // start-up delay
  EXPECT_EQ(frame.GetTieLineChecksum(), Crc16Arc(feed));

  // A new frame feeds only its start-up delay of -1.
  std::vector<std::uint8_t> empty;
  Feed(empty, {-1});
  EXPECT_EQ(TestTieLineFrame(0x41).GetTieLineChecksum(), Crc16Arc(empty));
}

TEST(TieLineCapableFrame, OutputEntriesUnderGhostFrames) {
  TestTieLineFrame frame(0x26);
  CNX_TieLineOutList outputs;
  for (int nFrame : {10, 11, 12, 20}) outputs.Add(new CNX_TieLineOUT(nFrame, 0, 1, 30));
  EXPECT_EQ(frame.CountOutputEntries(outputs), 0);  // no ghost frames
  frame.GetGhostFramesList()->Add(512, 10, 0);
  frame.GetGhostFramesList()->Add(512, 11, 0);    // member, not representative
  frame.GetGhostFramesList()->Add(512, 12, 128);  // second representative
  // Representatives 10 and 12, plus frame 20 of no ghost frame.
  EXPECT_EQ(frame.CountOutputEntries(outputs), 3);
}

}  // namespace
