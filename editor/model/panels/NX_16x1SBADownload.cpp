// CNX_16x1SBA: the configuration and names CRCs, the download step count
// and the download by panel command lines.
#include "comms/Crc16.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NX_16x1SBA.h"

namespace {

using SbaFeed = CPanelKeyDownload;

}  // namespace

int CNX_16x1SBA::ComputeConfigurationCRC() {
  m_used.Clear();
  m_nAuxiliaryDestination = 0;
  CCrc16 crc;
  for (int k = 0; k < 4; ++k) {
    const CNX_ButtonDefinition& key = m_keys[0][k];
    if (key.GetFunctionCode() == 2) m_nAuxiliaryDestination = 1;
    m_used.Mark(key);
    SbaFeed::FeedKey(crc, key);
  }
  for (int k = 0; k < 16; ++k) {
    m_used.Mark(m_keys[1][k]);
    SbaFeed::FeedKey(crc, m_keys[1][k]);
  }
  SbaFeed::FeedSet(crc, m_used.sources, KeyBankUsedSets::kSourceLimit, SbaFeed::FeedSourceMap);
  int nFirstDestination = -1;
  const CNX_ButtonDefinition& destinationKey = m_keys[2][0];
  if (m_nAuxiliaryDestination == 0 && destinationKey.GetFunctionCode() == 2) {
    if (m_used.destinationKeys == 0 && m_used.crosspointKeys == 0) {
      nFirstDestination = destinationKey.GetArg1();
      SbaFeed::FeedMap(crc, false, nFirstDestination);
    } else {
      m_used.Mark(destinationKey);
    }
  }
  if (m_used.destinationKeys > 0 || m_used.crosspointKeys > 0) {
    for (int d = SbaFeed::NextSet(m_used.destinations, -1); d >= 0 && d < KeyBankUsedSets::kDestinationLimit;
         d = SbaFeed::NextSet(m_used.destinations, d)) {
      if (d != nFirstDestination) SbaFeed::FeedMap(crc, false, d);
    }
  }
  const DWORD dwValid = GetValidLevelFlags()->Value();
  if (GetLevelCount() == 16)
    SbaFeed::FeedWord(crc, static_cast<int>(dwValid & 0xFFFF));
  else
    SbaFeed::FeedByte(crc, static_cast<int>(dwValid & 0xFF));
  SbaFeed::FeedSet(crc, m_used.commandStrings, KeyBankUsedSets::kCommandStringLimit, SbaFeed::FeedCommandString);
  SbaFeed::FeedText(crc, GetPanelName());
  SbaFeed::FeedText(crc, m_szComment);
  SbaFeed::FeedSet(crc, m_used.salvos, KeyBankUsedSets::kSalvoLimit, SbaFeed::FeedSalvo);
  SbaFeed::FeedWord(crc, GetPanelModel());
  return static_cast<int>(crc.GetValue() & 0xFFFF);
}

WORD CNX_16x1SBA::ComputeNamesCRC() {
  KeyBankUsedSets names;
  for (int b = 0; b <= 1; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) {
      const int nCode = m_keys[b][k].GetFunctionCode();
      // Only the keys that name sources and destinations count here.
      if (nCode == 1 || nCode == 17 || nCode == 19 || nCode == 2 || nCode == 3 || nCode == 18 || nCode == 20)
        names.Mark(m_keys[b][k]);
    }
  }
  CCrc16 crc;
  SbaFeed::FeedSet(crc, names.sources, KeyBankUsedSets::kSourceLimit, SbaFeed::FeedSourceMap);
  bool bDestinations = names.destinationKeys > 0;
  if (!bDestinations) {
    if (m_keys[2][0].GetFunctionCode() == 2) SbaFeed::FeedMap(crc, false, m_keys[2][0].GetArg1());
    bDestinations = names.crosspointKeys > 0;
  }
  if (bDestinations)
    SbaFeed::FeedSet(crc, names.destinations, KeyBankUsedSets::kDestinationLimit, SbaFeed::FeedDestinationMap);
  return static_cast<WORD>(crc.GetValue() & 0xFFFF);
}

int CNX_16x1SBA::GetDownloadStepCount() const {
  m_used.Clear();
  int nSteps = 0;
  for (int b = 0; b <= 1; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) {
      m_used.Mark(m_keys[b][k]);
      if (m_keys[b][k].GetFunctionCode() != 0) ++nSteps;
    }
  }
  nSteps += m_used.sources.CountSet();
  nSteps += m_used.destinationKeys > 0 ? m_used.destinations.CountSet() : 1;
  nSteps += m_used.commandStrings.CountSet();
  for (int v = SbaFeed::NextSet(m_used.salvos, -1); v >= 0; v = SbaFeed::NextSet(m_used.salvos, v))
    nSteps += SbaFeed::GetSalvoEntryCount(v);
  return nSteps + 4;
}

int CNX_16x1SBA::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pChannel = dynamic_cast<CPanelInterface*>(pInterface);
  if (pChannel == nullptr) return -2;
  CPanelInterface& channel = *pChannel;
  CPanelKeyDownload::PrepareChannel(channel, *this);
  const int nCrc = ComputeConfigurationCRC();
  if (channel.SendProgramMode() != 0) return -2;
  // The first line that fails ends the sending; the panel's CRC decides.
  [&]() {
    for (int k = 0; k < 4; ++k) {
      const CNX_ButtonDefinition& key = m_keys[0][k];
      if (key.GetFunctionCode() != 0 &&
          channel.SendKeyDefinition(0, k, key.GetFunctionCode(), key.GetArg1(), key.GetArg2()) != 0)
        return;
    }
    for (int k = 0; k < 16; ++k) {
      const CNX_ButtonDefinition& key = m_keys[1][k];
      if (key.GetFunctionCode() != 0 &&
          channel.SendKeyDefinition(2, k, key.GetFunctionCode(), key.GetArg1(), key.GetArg2()) != 0)
        return;
    }
    for (int s = SbaFeed::NextSet(m_used.sources, -1); s >= 0 && s < KeyBankUsedSets::kSourceLimit;
         s = SbaFeed::NextSet(m_used.sources, s)) {
      if (SbaFeed::SendMap(channel, true, s) != 0) return;
    }
    int nFirstDestination = -1;
    if (m_nAuxiliaryDestination == 0 && m_keys[2][0].GetFunctionCode() == 2) {
      nFirstDestination = m_keys[2][0].GetArg1();
      if (SbaFeed::SendMap(channel, false, nFirstDestination) != 0) return;
    }
    if (m_used.destinationKeys > 0 || m_used.crosspointKeys > 0) {
      for (int d = SbaFeed::NextSet(m_used.destinations, -1); d >= 0 && d < KeyBankUsedSets::kDestinationLimit;
           d = SbaFeed::NextSet(m_used.destinations, d)) {
        if (d != nFirstDestination && SbaFeed::SendMap(channel, false, d) != 0) return;
      }
    }
    if (channel.SendValidLevels(GetValidLevelFlags()->Value() & 0xFF) != 0) return;
    for (int c = SbaFeed::NextSet(m_used.commandStrings, -1); c >= 0; c = SbaFeed::NextSet(m_used.commandStrings, c)) {
      if (SbaFeed::SendCommandString(channel, c) != 0) return;
    }
    if (channel.SendPanelName(GetPanelName()) != 0 || channel.SendPanelComment(m_szComment) != 0) return;
    for (int v = SbaFeed::NextSet(m_used.salvos, -1); v >= 0; v = SbaFeed::NextSet(m_used.salvos, v)) {
      if (SbaFeed::SendSalvo(channel, v, 0xFF) != 0) return;
    }
    channel.SendModelAndNamesCRC(GetPanelModel(), GetNamesCRC());
  }();
  return CPanelKeyDownload::ConfirmConfiguration(channel, nCrc);
}
