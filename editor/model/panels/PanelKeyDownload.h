// CPanelKeyDownload: what the downloads of the panels with key banks of
// their own (16x1 SBA, 12x2, Vestra ABA) share: the values a configuration
// CRC is fed (CRC-16/ARC, CCrc16: byte = the low 8 bits, word = bits 8-15
// then 0-7, text = the characters without the zero, key = byte code, word
// argument 1, word argument 2), the per-level maps of sources and
// destinations, command strings and local salvos by ID, and the lines that
// send them over the panel channel. Database lookups go to the editor
// context (NX_EditorContext.h).
//
// KeyBankUsedSets: what a panel's keys use (sources, destinations, command
// strings, salvos), refilled by each configuration CRC and step count, with
// the counts of Destination and crosspoint keys marked.
#pragma once

#include "common/NXTag.h"
#include "platform/core/WinTypes.h"

class CCrc16;
class CPanelInterface;
class CControlPanel;
class CNX_ButtonDefinition;

struct KeyBankUsedSets {
  // The sizes of the sets: sources, destinations, command strings, salvo IDs.
  static constexpr int kSourceLimit = 16383;
  static constexpr int kDestinationLimit = 16383;
  static constexpr int kCommandStringLimit = 100;
  static constexpr int kSalvoLimit = 255;

  KeyBankUsedSets();
  // Every set and count back to empty.
  void Clear();
  // Marks a key: source kinds (1, 17, 19) its source; Destination (2) its
  // destination and one destination key; crosspoint kinds (3, 18, 20) both
  // and one crosspoint key; Salvo (4) and Command String (6) their numbers.
  // With bDualDestinations the Swap, Dual Locks and Dual Protects keys (27,
  // 28, 29) mark both their destinations.
  void Mark(int nCode, int nArg1, int nArg2, bool bDualDestinations = false);
  void Mark(const CNX_ButtonDefinition& key, bool bDualDestinations = false);

  CNXTag sources, destinations, commandStrings, salvos;
  int destinationKeys = 0;
  int crosspointKeys = 0;
};

class CPanelKeyDownload {
 public:
  // The value a source (destination) has on a level: its physical number
  // when it is valid on that enabled level, else 0xFFFE.
  static int LevelValue(bool bSource, int nNumber, int nLevel);

  // The first bit of the set above n (n = -1: the first of all); -1 when none.
  static int NextSet(const CNXTag& set, int n);

  // ---- CRC values
  static void FeedByte(CCrc16& crc, int nValue);
  static void FeedWord(CCrc16& crc, int nValue);
  static void FeedText(CCrc16& crc, const char* pszText);
  static void FeedKey(CCrc16& crc, const CNX_ButtonDefinition& key);
  static void FeedKey(CCrc16& crc, int nCode, int nArg1, int nArg2);
  // Levels 0-7 of the source (destination), one word each.
  static void FeedMap(CCrc16& crc, bool bSource, int nNumber);
  // FeedMap of a source, of a destination, in the form FeedSet takes.
  static void FeedSourceMap(CCrc16& crc, int nNumber);
  static void FeedDestinationMap(CCrc16& crc, int nNumber);
  // The bytes of a command string; nothing for a number outside the list.
  static void FeedCommandString(CCrc16& crc, int nNumber);
  // Each entry of the first local salvo with the ID: byte its level bits,
  // word physical destination, word physical source; nothing when no
  // salvo has the ID.
  static void FeedSalvo(CCrc16& crc, int nSalvoID);
  // The sets' maps, command strings and salvos in the order the panels
  // feed them share; each below its limit.
  static void FeedSet(CCrc16& crc, const CNXTag& set, int nLimit, void (*feed)(CCrc16&, int));

  // ---- local salvos and command strings
  // The list position of the first local salvo with the ID; -1 when none.
  static int FindSalvoPosition(int nSalvoID);
  // Its crosspoint entries; 0 when no salvo has the ID.
  static int GetSalvoEntryCount(int nSalvoID);

  // ---- lines; each 0 when sent, else the channel's result
  // The map line of a source (destination): one value per level of the
  // channel's level count.
  static int SendMap(CPanelInterface& channel, bool bSource, int nNumber);
  // "C" with the command's hexadecimal text; 0 and nothing sent for a
  // number outside the list.
  static int SendCommandString(CPanelInterface& channel, int nNumber);
  // One "V" per entry of the first local salvo with the ID (its level bits
  // within the mask); an empty salvo sends one event of no entries; an ID
  // no salvo has sends nothing.
  static int SendSalvo(CPanelInterface& channel, int nSalvoID, DWORD dwLevelMask);
  // Gives the channel the panel's level count, ID and model and the
  // routing prefix "MR%X," of its device address.
  static void PrepareChannel(CPanelInterface& channel, const CControlPanel& panel);
  // "MQ" with the CRC, waiting for the panel's report: 0 when the panel
  // reports that CRC, else -2.
  static int ConfirmConfiguration(CPanelInterface& channel, int nCrc);
};
