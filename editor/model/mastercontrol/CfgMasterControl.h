// CCfgMasterControl: the whole configuration of one master-control frame, a
// packed little-endian record of 7428 bytes that the frame and the
// configuration image hold byte for byte: the network table, 16 primary
// inputs, 8 key sources, 8 audio-over sources with their machine commands,
// audio, breakaway, transition and genlock settings, 36 GPIs and 36 GPOs,
// the time display, quick selects, the panel link, embedded audio, 16
// squeeze effects and the options around them.
//
// The record falls into six chunks (record offsets 0, 3436, 3966, 7222, 7260,
// 7356; sizes 3436, 530, 3256, 38, 96, 72), stored (SerializeConfiguration)
// as w16 schema 240 and then each chunk as its length and its bytes: chunks
// 1-2 with a w16 length, 3-6 with a u32 length: 2 + (2 + 3436) + (2 + 530)
// + (4 + 3256) + (4 + 38) + (4 + 96) + (4 + 72) = 7450 bytes in all. Schemas
// 190-240 are read: 190 holds chunk 1, 200 adds chunk 2, 210 chunk 3 ... 240
// chunk 6; chunks an older schema lacks keep their values. A stored chunk
// longer than its chunk keeps the chunk's first bytes and drops the rest;
// a shorter one refuses the record (an archive error in every mode). Another
// schema word reads nothing more (an archive error in a database file).
//
// A new record is all zero; SetDefaults gives the configuration of a new
// frame, with this computer's host name and address (from the editor
// context) as network entry 3.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CCfgMasterControl : public CObject {
  DECLARE_DYNCREATE(CCfgMasterControl)
 public:
  static constexpr WORD kSchema = 240;
  static constexpr WORD kFirstSchema = 190;
  static constexpr int kChunkCount = 6;
  static constexpr int kInputs = 16;
  static constexpr int kKeySources = 8;
  static constexpr int kAudioOverSources = 8;
  static constexpr int kGpioLines = 36;
  static constexpr int kEffects = 16;
  static constexpr int kQuickSelects = 8;

#pragma pack(push, 1)
  struct Record {
    McNetworkTable network;                                       // 0
    McInput inputs[kInputs];                                      // 484
    McKeySource keySources[kKeySources];                          // 1892
    std::uint8_t keyerModes[2][2];                                // 2068: effect, lockout per keyer
    McAudioOverSource audioOverSources[kAudioOverSources];        // 2072
    std::uint8_t audioIO[7];                                      // 2296
    std::uint8_t breakaway[2];                                    // 2303
    std::uint8_t reserved2305;
    McTransition transition;                                      // 2306
    McGenlock genlock;                                            // 2332 (operation standard at 2428)
    std::uint8_t reserved2430[2];
    McGpioEntry gpiTable[kGpioLines];                             // 2432
    McGpioEntry gpoTable[kGpioLines];                             // 2864
    McTimeDisplay timeDisplay;                                    // 3296
    std::uint8_t reserved3434[2];
    std::uint8_t quickSelects[kQuickSelects][6];                  // 3436 (chunk 2)
    McPanelLink panelLink;                                        // 3484
    McGpioRef keySourceCommands[kKeySources][kMcCommandCount];    // 3518
    McGpioRef audioOverCommands[kAudioOverSources][kMcCommandCount];  // 3742
    std::uint8_t embedMode[3];                                    // 3966 (chunk 3)
    std::uint8_t reserved3969;
    McEmbedEntry embedTable[kInputs];                             // 3970
    std::uint8_t reserved4066[40];
    std::uint16_t timerOptions;                                   // 4106
    std::uint16_t transitionTimerOptions;                         // 4108
    std::uint8_t embedEnabled;                                    // 4110
    std::uint8_t reserved4111;
    McEffect effects[kEffects];                                   // 4112
    std::uint8_t effectsEnabled;                                  // 7184
    std::uint8_t reserved7185;
    std::uint16_t inputQuickSelects[kInputs];                     // 7186
    std::uint8_t transitionOptions[3];                            // 7218
    std::uint8_t reserved7221;
    std::uint8_t squeezeOption;                                   // 7222 (chunk 4)
    char externalKeys[2][9];                                      // 7223
    std::uint8_t externalKeyOptions[2];                           // 7241
    std::uint8_t reserved7243;
    McGpioRef virtualKeyerGpio[4];                                // 7244
    std::uint8_t inputBackgroundFlags[kInputs][6];                // 7260 (chunk 5)
    std::uint8_t transitionOption2;                               // 7356 (chunk 6)
    std::uint8_t reserved7357;
    std::uint16_t miscValue;                                      // 7358
    std::uint8_t miscOption;                                      // 7360
    std::uint8_t reserved7361[3];
    McAudioOverSource audioOverPreview;                           // 7364
    McGpioRef audioOverPreviewCommands[kMcCommandCount];          // 7392
    std::uint8_t miscPair[8];                                     // 7420
  };
#pragma pack(pop)
  static constexpr std::size_t kRecordSize = 7428;
  static constexpr std::size_t kStoredSize = 7450;

  // All zero; no defaults.
  CCfgMasterControl();
  CCfgMasterControl(const CCfgMasterControl& other);
  ~CCfgMasterControl() override;

  // Copies the record from a record of the same run-time class; nothing
  // otherwise.
  virtual CCfgMasterControl& operator=(const CCfgMasterControl& other);
  // All six chunks byte for byte.
  virtual BOOL operator==(const CCfgMasterControl& other) const;
  virtual BOOL operator!=(const CCfgMasterControl& other) const { return !operator==(other); }
  virtual void SerializeConfiguration(CArchive& ar);

  void SetDefaults();
  // The record itself (the configuration image copies it chunk by chunk).
  const Record& GetRecord() const { return m_record; }
  Record& GetRecord() { return m_record; }
  const BYTE* GetChunk(int nChunk) const;  // 1-6; nullptr otherwise
  BYTE* GetChunk(int nChunk);
  static std::size_t GetChunkSize(int nChunk);  // 1-6; 0 otherwise
  const BYTE* GetChunk1() const { return GetChunk(1); }
  const BYTE* GetChunk2() const { return GetChunk(2); }
  const BYTE* GetChunk3() const { return GetChunk(3); }
  const BYTE* GetChunk4() const { return GetChunk(4); }
  const BYTE* GetChunk5() const { return GetChunk(5); }
  const BYTE* GetChunk6() const { return GetChunk(6); }

  // ---- block accessors: copy the block out or in, values unchecked
  void GetNetworkTable(McNetworkTable& out) const { out = m_record.network; }
  void SetNetworkTable(const McNetworkTable& in) { m_record.network = in; }
  void GetInputs(McInput (&out)[kInputs]) const;
  void SetInputs(const McInput (&in)[kInputs]);
  void GetKeySources(McKeySource (&out)[kKeySources]) const;
  void SetKeySources(const McKeySource (&in)[kKeySources]);
  DWORD GetKeyerModes() const;
  void SetKeyerModes(DWORD dw);
  void GetAudioOverSources(McAudioOverSource (&out)[kAudioOverSources]) const;
  void SetAudioOverSources(const McAudioOverSource (&in)[kAudioOverSources]);
  void GetAudioIO(std::uint8_t (&out)[7]) const;
  void SetAudioIO(const std::uint8_t (&in)[7]);
  WORD GetBreakaway() const;
  void SetBreakaway(WORD w);
  void GetTransition(McTransition& out) const { out = m_record.transition; }
  void SetTransition(const McTransition& in) { m_record.transition = in; }
  void GetGenlock(McGenlock& out) const { out = m_record.genlock; }
  void SetGenlock(const McGenlock& in) { m_record.genlock = in; }
  int GetOperationStandard() const { return m_record.genlock.operationStandard; }
  void SetOperationStandard(int n) { m_record.genlock.operationStandard = static_cast<std::uint8_t>(n); }
  void GetGpiTable(McGpioEntry (&out)[kGpioLines]) const;
  void SetGpiTable(const McGpioEntry (&in)[kGpioLines]);
  void GetGpoTable(McGpioEntry (&out)[kGpioLines]) const;
  void SetGpoTable(const McGpioEntry (&in)[kGpioLines]);
  void GetTimeDisplay(McTimeDisplay& out) const { out = m_record.timeDisplay; }
  void SetTimeDisplay(const McTimeDisplay& in) { m_record.timeDisplay = in; }
  void GetQuickSelects(std::uint8_t (&out)[kQuickSelects][6]) const;
  void SetQuickSelects(const std::uint8_t (&in)[kQuickSelects][6]);
  void GetPanelLink(McPanelLink& out) const { out = m_record.panelLink; }
  void SetPanelLink(const McPanelLink& in) { m_record.panelLink = in; }
  // Source 0-7, command 0-6 (unchecked, as the pages pass them).
  McGpioRef GetKeySourceCommand(int nSource, int nCommand) const;
  void SetKeySourceCommand(int nSource, int nCommand, const McGpioRef& ref);
  McGpioRef GetAudioOverCommand(int nSource, int nCommand) const;
  void SetAudioOverCommand(int nSource, int nCommand, const McGpioRef& ref);
  void GetEmbedMode(std::uint8_t (&out)[3]) const;
  void SetEmbedMode(const std::uint8_t (&in)[3]);
  void GetEmbedTable(McEmbedEntry (&out)[kInputs]) const;
  void SetEmbedTable(const McEmbedEntry (&in)[kInputs]);
  // timerOptions in the low, transitionTimerOptions in the high 16 bits.
  DWORD GetTimerOptions() const;
  void SetTimerOptions(DWORD dw);
  int GetEmbedEnabled() const { return m_record.embedEnabled; }
  void SetEmbedEnabled(int n) { m_record.embedEnabled = static_cast<std::uint8_t>(n); }
  void GetEffects(McEffect (&out)[kEffects]) const;
  void SetEffects(const McEffect (&in)[kEffects]);
  int GetEffectsEnabled() const { return m_record.effectsEnabled; }
  void SetEffectsEnabled(int n) { m_record.effectsEnabled = static_cast<std::uint8_t>(n); }
  void GetInputQuickSelects(std::uint16_t (&out)[kInputs]) const;
  void SetInputQuickSelects(const std::uint16_t (&in)[kInputs]);
  void GetTransitionOptions(std::uint8_t (&out)[3]) const;
  void SetTransitionOptions(const std::uint8_t (&in)[3]);
  int GetSqueezeOption() const { return m_record.squeezeOption; }
  void SetSqueezeOption(int n) { m_record.squeezeOption = static_cast<std::uint8_t>(n); }
  void GetExternalKeys(char (&out)[2][9]) const;
  void SetExternalKeys(const char (&in)[2][9]);
  WORD GetExternalKeyOptions() const;
  void SetExternalKeyOptions(WORD w);
  // Item 0-3 (unchecked); the set is always 0.
  McGpioRef GetVirtualKeyerGpio(int nSet, int nItem) const;
  void SetVirtualKeyerGpio(int nSet, int nItem, const McGpioRef& ref);
  void GetInputBackgroundFlags(std::uint8_t (&out)[kInputs][6]) const;
  void SetInputBackgroundFlags(const std::uint8_t (&in)[kInputs][6]);
  int GetTransitionOption2() const { return m_record.transitionOption2; }
  void SetTransitionOption2(int n) { m_record.transitionOption2 = static_cast<std::uint8_t>(n); }
  int GetMiscValue() const { return m_record.miscValue; }
  void SetMiscValue(int n) { m_record.miscValue = static_cast<std::uint16_t>(n); }
  int GetMiscOption() const { return m_record.miscOption; }
  void SetMiscOption(int n) { m_record.miscOption = static_cast<std::uint8_t>(n); }
  void GetAudioOverPreview(McAudioOverSource& out) const { out = m_record.audioOverPreview; }
  void SetAudioOverPreview(const McAudioOverSource& in) { m_record.audioOverPreview = in; }
  McGpioRef GetAudioOverPreviewCommand(int nCommand) const { return m_record.audioOverPreviewCommands[nCommand]; }
  void SetAudioOverPreviewCommand(int nCommand, const McGpioRef& ref) {
    m_record.audioOverPreviewCommands[nCommand] = ref;
  }
  void GetMiscPair(DWORD& dwFirst, DWORD& dwSecond) const;
  void SetMiscPair(DWORD dwFirst, DWORD dwSecond);

  // ---- network entries 0-9 (unchecked)
  DWORD GetAddress(int nEntry) const { return m_record.network.entries[nEntry].address; }
  const char* GetHostName(int nEntry) const { return m_record.network.entries[nEntry].hostName; }

  // ---- derivations after an upload
  // Sets the embed flag unless the embedding is the default one; never
  // clears it.
  void UpdateEmbedEnabled();
  // The external keyers' GPO and GPI from the GPIO tables (the last match
  // wins; items without a match keep their value).
  void UpdateVirtualKeyerGpio();
  // Sets the effects flag when any effect is enabled; never clears it.
  void UpdateEffectsEnabled();

  // The name entry 3 gets from a host name: at most 32 characters, and a
  // name longer than 13 characters that holds a dot loses everything from
  // the first dot on.
  static CString ShortenHostName(const CString& name);

 private:
  void SetNetworkDefaults();
  void SetSourceDefaults();
  void SetGpioDefaults();
  void SetEffectDefaults();

  Record m_record{};
};
