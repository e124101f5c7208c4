// CNX_HD12x2Panel: the configuration and names CRCs, the download step
// count and the download by panel command lines. The panel's key table
// holds the two function keys, a block of 32 empty entries, then two rows
// of 16 entries, each [breakaway key, empty, twelve crosspoint keys,
// empty, empty]; the download's key indexes 0-15 and 16-31 of key group 2
// address the two rows.
#include "comms/Crc16.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NX_HD12x2Panel.h"

namespace {

using HDFeed = CPanelKeyDownload;

// A CRC depends on position, so the empty places of the panel's key table have to be fed as well,
// as keys with code and arguments 0.
void FeedEmptyKeys(CCrc16& crc, int nCount) {
  for (int i = 0; i < nCount; ++i) HDFeed::FeedKey(crc, 0, 0, 0);
}

}  // namespace

// Feeds the configuration in a fixed order that has to match the panel's own, or
// ConfirmConfiguration could not find the two CRCs equal. As a side effect it fills m_used, from
// which Download takes what to send.
int CNX_HD12x2Panel::ComputeConfigurationCRC() {
  m_used.Clear();
  CCrc16 crc;
  const auto feedKey = [&](const CNX_ButtonDefinition& key) {
    m_used.Mark(key, true);
    HDFeed::FeedKey(crc, key);
  };
  feedKey(m_keys[0][0]);
  feedKey(m_keys[0][1]);
  FeedEmptyKeys(crc, 32);
  // Each row makes 16 entries: 1 breakaway key, 1 empty, 12 crosspoint keys and 2 empty. With the
  // 2 function keys and the 32 empty entries above, 66 are fed in all.
  for (int nRow = 0; nRow < 2; ++nRow) {
    feedKey(m_keys[0][2 + nRow]);
    FeedEmptyKeys(crc, 1);
    for (int k = 0; k < 12; ++k) feedKey(m_keys[1][nRow * 12 + k]);
    FeedEmptyKeys(crc, 2);
  }
  // The sets can be fed only now, as they are complete only when every key has been marked.
  HDFeed::FeedSet(crc, m_used.sources, KeyBankUsedSets::kSourceLimit, HDFeed::FeedSourceMap);
  HDFeed::FeedSet(crc, m_used.destinations, KeyBankUsedSets::kDestinationLimit, HDFeed::FeedDestinationMap);
  const DWORD dwValid = GetValidLevelFlags()->Value();
  // Panels with 16 levels feed the mask as a word, others just its low 8 bits.
  if (GetLevelCount() == 16)
    HDFeed::FeedWord(crc, static_cast<int>(dwValid & 0xFFFF));
  else
    HDFeed::FeedByte(crc, static_cast<int>(dwValid & 0xFF));
  HDFeed::FeedSet(crc, m_used.commandStrings, KeyBankUsedSets::kCommandStringLimit, HDFeed::FeedCommandString);
  HDFeed::FeedText(crc, GetPanelName());
  HDFeed::FeedText(crc, m_szComment);
  HDFeed::FeedSet(crc, m_used.salvos, KeyBankUsedSets::kSalvoLimit, HDFeed::FeedSalvo);
  HDFeed::FeedWord(crc, GetPanelModel());
  return static_cast<int>(crc.GetValue() & 0xFFFF);
}

WORD CNX_HD12x2Panel::ComputeNamesCRC() {
  // A set of its own leaves m_used alone, which Download is still walking through after its CRC.
  KeyBankUsedSets names;
  for (int b = 0; b <= 1; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) names.Mark(m_keys[b][k]);
  }
  CCrc16 crc;
  HDFeed::FeedSet(crc, names.sources, KeyBankUsedSets::kSourceLimit, HDFeed::FeedSourceMap);
  HDFeed::FeedSet(crc, names.destinations, KeyBankUsedSets::kDestinationLimit, HDFeed::FeedDestinationMap);
  return static_cast<WORD>(crc.GetValue() & 0xFFFF);
}

int CNX_HD12x2Panel::GetDownloadStepCount() const {
  m_used.Clear();
  int nSteps = 0;
  for (int b = 0; b <= 1; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) {
      m_used.Mark(m_keys[b][k]);
      // Keys with function code 0 are not counted, as Download does not send them.
      if (m_keys[b][k].GetFunctionCode() != 0) ++nSteps;
    }
  }
  // Each set counts an item once, however many keys use it. With 28 keys in use, 12 sources, 2
  // destinations and no command strings or salvos, the result is 28 + 12 + 2 + 6 = 48.
  nSteps += m_used.sources.CountSet() + m_used.destinations.CountSet() + m_used.commandStrings.CountSet();
  // The walk starts at -1 so that item 0 is included, and ends when NextSet returns a negative
  // number. A salvo adds its number of entries instead of one step.
  for (int v = HDFeed::NextSet(m_used.salvos, -1); v >= 0; v = HDFeed::NextSet(m_used.salvos, v))
    nSteps += HDFeed::GetSalvoEntryCount(v);
  return nSteps + 6;
}

int CNX_HD12x2Panel::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pChannel = dynamic_cast<CPanelInterface*>(pInterface);
  if (pChannel == nullptr) return -2;
  CPanelInterface& channel = *pChannel;
  CPanelKeyDownload::PrepareChannel(channel, *this);
  // Must come before the sending: it gives the CRC to compare at the end and fills the m_used sets
  // that the loops below walk.
  const int nCrc = ComputeConfigurationCRC();
  if (channel.SendProgramMode() != 0) return -2;
  // The first line that fails ends the sending; the panel's CRC decides.
  [&]() {
    // An empty key counts as sent, so it does not end the download, and no line goes out for it.
    const auto sendKey = [&](const CNX_ButtonDefinition& key, int nGroup, int nIndex) {
      return key.GetFunctionCode() == 0 ||
             channel.SendKeyDefinition(nGroup, nIndex, key.GetFunctionCode(), key.GetArg1(), key.GetArg2()) == 0;
    };
    if (!sendKey(m_keys[0][0], 0, 0) || !sendKey(m_keys[0][1], 0, 1)) return;
    for (int nRow = 0; nRow < 2; ++nRow) {
      if (!sendKey(m_keys[0][2 + nRow], 2, nRow * 16)) return;
      for (int k = 0; k < 12; ++k) {
        // Key 17 is row 1, position 5, and goes to index 16 + 2 + 5 = 23. Indexes 1, 14 and 15 of
        // each row are the empty entries and are not sent.
        if (!sendKey(m_keys[1][nRow * 12 + k], 2, nRow * 16 + 2 + k)) return;
      }
    }
    for (int s = HDFeed::NextSet(m_used.sources, -1); s >= 0; s = HDFeed::NextSet(m_used.sources, s)) {
      if (HDFeed::SendMap(channel, true, s) != 0) return;
    }
    for (int d = HDFeed::NextSet(m_used.destinations, -1); d >= 0; d = HDFeed::NextSet(m_used.destinations, d)) {
      if (HDFeed::SendMap(channel, false, d) != 0) return;
    }
    // The lines go out in the order in which ComputeConfigurationCRC feeds the same items: keys,
    // maps, levels, command strings, name, comment, salvos, model.
    if (channel.SendValidLevels(GetValidLevelFlags()->Value()) != 0) return;
    for (int c = HDFeed::NextSet(m_used.commandStrings, -1); c >= 0; c = HDFeed::NextSet(m_used.commandStrings, c)) {
      if (HDFeed::SendCommandString(channel, c) != 0) return;
    }
    if (channel.SendPanelName(GetPanelName()) != 0 || channel.SendPanelComment(m_szComment) != 0) return;
    for (int v = HDFeed::NextSet(m_used.salvos, -1); v >= 0; v = HDFeed::NextSet(m_used.salvos, v)) {
      if (HDFeed::SendSalvo(channel, v, 0xFFFFFFFF) != 0) return;
    }
    // The result is not tested because no line follows; the confirmation below covers this line
    // too.
    channel.SendModelAndNamesCRC(GetPanelModel(), GetNamesCRC());
  }();
  return CPanelKeyDownload::ConfirmConfiguration(channel, nCrc);
}
