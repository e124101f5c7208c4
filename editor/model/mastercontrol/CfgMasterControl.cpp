/*
 * Holds a master control configuration as one fixed 7428-byte record whose memory layout is also
 * its stored layout. SerializeConfiguration writes and reads that record as six consecutive
 * chunks, and the schema number decides how many of them are read. SetDefaults resets the record
 * and fills it through four helpers, which share constants with each other and with the Update
 * methods. The accessors copy blocks in and out without deriving anything, so after changing the
 * embed, GPIO or effect tables a caller runs the matching Update method itself.
 */
#include "editor/model/mastercontrol/CfgMasterControl.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/mastercontrol/McSqueezeColour.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

// Supplies the runtime class that operator= compares by name and through which an object can be
// created dynamically.
IMPLEMENT_DYNCREATE(CCfgMasterControl, CObject)

static_assert(std::endian::native == std::endian::little, "the record is kept in its stored byte order");
// Chunks are copied as raw bytes, so a member that moves or changes size would change the meaning
// of stored data. These assertions turn such a change into a compile error.
static_assert(sizeof(CCfgMasterControl::Record) == CCfgMasterControl::kRecordSize, "the record is 7428 bytes");
static_assert(offsetof(CCfgMasterControl::Record, inputs) == 484);
static_assert(offsetof(CCfgMasterControl::Record, keySources) == 1892);
static_assert(offsetof(CCfgMasterControl::Record, audioOverSources) == 2072);
static_assert(offsetof(CCfgMasterControl::Record, transition) == 2306);
static_assert(offsetof(CCfgMasterControl::Record, gpiTable) == 2432);
static_assert(offsetof(CCfgMasterControl::Record, timeDisplay) == 3296);
static_assert(offsetof(CCfgMasterControl::Record, quickSelects) == 3436);
static_assert(offsetof(CCfgMasterControl::Record, embedMode) == 3966);
static_assert(offsetof(CCfgMasterControl::Record, timerOptions) == 4106);
static_assert(offsetof(CCfgMasterControl::Record, effects) == 4112);
static_assert(offsetof(CCfgMasterControl::Record, effectsEnabled) == 7184);
static_assert(offsetof(CCfgMasterControl::Record, squeezeOption) == 7222);
static_assert(offsetof(CCfgMasterControl::Record, inputBackgroundFlags) == 7260);
static_assert(offsetof(CCfgMasterControl::Record, transitionOption2) == 7356);
static_assert(offsetof(CCfgMasterControl::Record, audioOverPreview) == 7364);
static_assert(offsetof(CCfgMasterControl::Record, miscPair) == 7420);

namespace {

constexpr LPCTSTR kCfgMasterControlClass = "CCfgMasterControl";
// Chunk n begins where chunk n - 1 ends: 3436 + 530 = 3966, 3966 + 3256 = 7222, and so on up to
// 7356 + 72 = 7428, the record size. The starts after the first are also the asserted offsets of
// quickSelects, embedMode, squeezeOption, inputBackgroundFlags and transitionOption2, so the
// tables and the assertions have to change together.
constexpr std::size_t kChunkStart[] = {0, 3436, 3966, 7222, 7260, 7356};
constexpr std::size_t kChunkSize[] = {3436, 530, 3256, 38, 96, 72};

// 172.16.10.210 and 172.16.10.211 with the first octet in the lowest byte.
constexpr std::uint32_t kFrameAddress = 0xD20A10ACu;
constexpr std::uint32_t kPanelAddress = 0xD30A10ACu;
// Same byte order as the addresses above: the two low bytes are the first two octets.
constexpr std::uint32_t kSubnetMask = 0x0000FFFFu;  // 255.255.0.0
constexpr float kAudioOverLevel = 0.9f;

// A record's text field: at most N - 1 characters, zero-filled after them.
template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
  // Clearing the whole field both terminates the text and removes old characters behind it. Those
  // bytes would otherwise be stored and would make operator== see a difference between equal
  // texts.
  std::memset(field, 0, N);
  std::memcpy(field, text, ::strnlen(text, N - 1));
}

constexpr McGpioRef kNoCommand = {0, 0, 1};

// Refers to no command, with the same three values as kNoCommand, and carries 5 as its last value.
McPreroll DefaultPreroll() { return McPreroll{0, 0, McGpioRef{0, 0, 1}, 5}; }

}  // namespace

// Does not run SetDefaults; a caller that wants the default configuration has to ask for it.
CCfgMasterControl::CCfgMasterControl() = default;

CCfgMasterControl::CCfgMasterControl(const CCfgMasterControl& other) : CObject(), m_record(other.m_record) {}

CCfgMasterControl::~CCfgMasterControl() = default;

CCfgMasterControl& CCfgMasterControl::operator=(const CCfgMasterControl& other) {
  // Assignment between objects whose runtime class names differ is silently ignored and the target
  // keeps its record. Only the record is copied, so a derived class has to copy its own members.
  if (this != &other &&
      std::strcmp(GetRuntimeClass()->m_lpszClassName, other.GetRuntimeClass()->m_lpszClassName) == 0) {
    m_record = other.m_record;
  }
  return *this;
}

BOOL CCfgMasterControl::operator==(const CCfgMasterControl& other) const {
  // Compares bytes, not values: characters behind a text's terminator count, and a float of 0.0
  // differs from -0.0.
  return std::memcmp(&m_record, &other.m_record, kRecordSize) == 0;
}

const BYTE* CCfgMasterControl::GetChunk(int nChunk) const {
  // Chunks are numbered from 1, the tables from 0. The result points into the record itself, so it
  // lives as long as the object, and writing through the other overload changes the configuration
  // directly.
  if (nChunk < 1 || nChunk > kChunkCount) return nullptr;
  return reinterpret_cast<const BYTE*>(&m_record) + kChunkStart[nChunk - 1];
}

BYTE* CCfgMasterControl::GetChunk(int nChunk) {
  // Casting const away is valid because this overload runs on a non-const object.
  return const_cast<BYTE*>(static_cast<const CCfgMasterControl*>(this)->GetChunk(nChunk));
}

std::size_t CCfgMasterControl::GetChunkSize(int nChunk) {
  return (nChunk < 1 || nChunk > kChunkCount) ? 0 : kChunkSize[nChunk - 1];
}

// ---- persistence

void CCfgMasterControl::SerializeConfiguration(CArchive& ar) {
  // The stored form is the schema word, then for each chunk its size and its bytes. Sizes are a
  // WORD for chunks 1 and 2 and a DWORD for 3 to 6. The width belongs to the format, not to the
  // value: the 3256 of chunk 3 would fit a WORD, and the reader must use the same split.
  if (ar.IsStoring()) {
    ar << kSchema;
    for (int nChunk = 1; nChunk <= kChunkCount; ++nChunk) {
      const std::size_t nSize = GetChunkSize(nChunk);
      if (nChunk <= 2) {
        ar << static_cast<WORD>(nSize);
      } else {
        ar << static_cast<DWORD>(nSize);
      }
      ar.Write(GetChunk(nChunk), static_cast<UINT>(nSize));
    }
    return;
  }
  WORD wSchema = 0;
  // When the schema is not accepted and the call returns false, the record stays as it was.
  if (!ReadSchema16(ar, wSchema, kFirstSchema, kSchema, kCfgMasterControlClass)) return;
  static const char* const kFields[] = {"chunk 1", "chunk 2", "chunk 3", "chunk 4", "chunk 5", "chunk 6"};
  // Each chunk needs a schema ten higher than the one before: 190 reads chunk 1 only, 210 reads 1
  // to 3, and 240 reads all six. Chunks that are not read keep what the record held, so a caller
  // that wants defaults there sets them before loading. Storing writes all six, so kSchema has to
  // be at least 240 to read them back.
  for (int nChunk = 1; nChunk <= kChunkCount && wSchema >= 180 + 10 * nChunk; ++nChunk) {
    // Taken before the size is read, so an error reports the position of the size field.
    const LONGLONG at = ar.GetOffset();
    ULONGLONG nStored = 0;
    if (nChunk <= 2) {
      WORD w = 0;
      ar >> w;
      nStored = w;
    } else {
      DWORD dw = 0;
      ar >> dw;
      nStored = dw;
    }
    const std::size_t nSize = GetChunkSize(nChunk);
    // A short chunk cannot fill its part of the record.
    if (nStored < nSize)
      ThrowRecordError(ar, CArchiveException::badIndex, kCfgMasterControlClass, kFields[nChunk - 1], at);
    ar.CheckCount(nStored, 1);
    // Reads straight into the record. If a later chunk fails, the earlier ones have already been
    // replaced.
    ar.EnsureRead(GetChunk(nChunk), static_cast<UINT>(nSize));
    BYTE skip[256];
    // A stored chunk may be longer than its part of the record. The surplus is read and dropped so
    // that the next size is found in the right place: 638 bytes stored for chunk 4 fill its 38,
    // and the other 600 go in steps of 256, 256 and 88.
    for (ULONGLONG nRest = nStored - nSize; nRest > 0;) {
      const UINT nStep = static_cast<UINT>(nRest < sizeof skip ? nRest : sizeof skip);
      ar.EnsureRead(skip, nStep);
      nRest -= nStep;
    }
  }
}

// ---- defaults

CString CCfgMasterControl::ShortenHostName(const CString& name) {
  // Cuts to 32 characters first, then drops everything from the first dot, but only if more than
  // 13 characters remain. "workstation.local" has 17 and becomes "workstation"; "edit1.local" has
  // 11 and stays whole. A long name without a dot is only cut to 32.
  CString shortName = name.Left(32);
  const int nDot = shortName.Find('.');
  if (shortName.GetLength() > 13 && nDot >= 0) shortName = shortName.Left(nDot);
  return shortName;
}

void CCfgMasterControl::SetDefaults() {
  // Has to come first: the helpers and the lines below set only some members, and the others keep
  // the value given here.
  m_record = Record{};
  SetNetworkDefaults();
  SetSourceDefaults();
  SetGpioDefaults();
  SetEffectDefaults();

  Record& r = m_record;
  const std::uint8_t audioIO[7] = {1, 1, 1, 1, 4, 2, 1};
  std::memcpy(r.audioIO, audioIO, sizeof audioIO);
  r.breakaway[0] = 3;
  r.breakaway[1] = 12;
  const std::uint16_t rates[8] = {30, 20, 10, 2, 30, 20, 10, 2};
  std::memcpy(r.transition.rates, rates, sizeof rates);
  r.transition.fadeToBlackRate = 10;
  r.transition.silentRate = 10;
  r.transition.abortTake = 1;
  r.transition.abortSilence = 1;
  r.transition.abortFadeToBlack = 1;
  r.transition.audioTransitionType = 2;
  r.transition.silentWhileFadeToBlack = 1;
  r.transition.rateChangeDuringTransition = 0;
  for (McGenlockEntry& entry : r.genlock.entries) entry = McGenlockEntry{1, 1, 1, 0, 0, 0};
  r.genlock.operationStandard = 0;

  static const char* const kTimeNames[14] = {"TEST", "CAM", "VTR", "CGEN", "REM",   "SAT",  "ASC",
                                             "LINE", "NET", "STD", "CLOCK", "TEMP", "TRANS", "KEYER"};
  for (int i = 0; i < 14; ++i) CopyText(r.timeDisplay.names[i], kTimeNames[i]);
  r.timeDisplay.clockFormat = 1;
  r.timeDisplay.timeoutAfterTake = 5;
  r.timeDisplay.timeoutBeforeTake = 5;
  const std::uint8_t settings[5] = {38, 54, 1, 0, 0};
  std::memcpy(r.timeDisplay.settings, settings, sizeof settings);

  r.panelLink.panelId = 0;
  for (std::uint16_t& destination : r.panelLink.windowDestinations) destination = 0xFFFF;

  // These three values and the 1, 1, 2 in the table below are the pattern UpdateEmbedEnabled takes
  // as unchanged. Altering them in one place only would make it report default settings as edited.
  r.embedMode[0] = 1;
  r.embedMode[1] = 2;
  r.embedMode[2] = 6;
  for (int k = 0; k < kInputs; ++k) r.embedTable[k] = McEmbedEntry{static_cast<std::uint16_t>(k), 1, 1, 2, 0};
  r.timerOptions = 0;
  r.transitionTimerOptions = 1;

  for (int i = 0; i < 2; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s %i", "ExtKey", i + 1);
    // "ExtKey 1" has 8 characters and with its terminator exactly fills a field of 9.
    CopyText(r.externalKeys[i], name);
  }
  for (McGpioRef& ref : r.virtualKeyerGpio) ref = McGpioRef{0, 0, 0};
}

void CCfgMasterControl::SetNetworkDefaults() {
  // The entries are told apart by position: 0 the frame, 1 the panel, 2 the gateway, 3 this
  // computer, 4 the subnet mask. The gateway gets a name but no address, and the mask an address
  // but no name.
  McNetworkTable& network = m_record.network;
  network.entries[0].address = kFrameAddress;
  CopyText(network.entries[0].hostName, "FRAME1");
  network.entries[1].address = kPanelAddress;
  CopyText(network.entries[1].hostName, "PANEL1");
  CopyText(network.entries[2].hostName, "GATEWAY");
  // This computer: its name (shortened) and the first address it resolves
  // to (0 when it resolves to none).
  const CNX_EditorContext& context = GetEditorContext();
  // Entry 3 comes from the running computer, so defaults made on two computers can compare
  // unequal.
  network.entries[3].address = context.GetHostAddress();
  CopyText(network.entries[3].hostName, static_cast<LPCTSTR>(ShortenHostName(context.GetHostName())));
  network.entries[4].address = kSubnetMask;
  network.networkFlag = 1;
}

void CCfgMasterControl::SetSourceDefaults() {
  Record& r = m_record;
  // Names count from 1 and crosspoints from 0: k = 2 gives "INPUT 3" with each of its crosspoints
  // on 2.
  for (int k = 0; k < kInputs; ++k) {
    McInput& input = r.inputs[k];
    char name[32];
    std::snprintf(name, sizeof name, "%s %d", "INPUT", k + 1);
    CopyText(input.name, name);
    for (std::uint16_t& crosspoint : input.crosspoints) crosspoint = static_cast<std::uint16_t>(k);
    for (McPreroll& preroll : input.prerolls) preroll = DefaultPreroll();
    for (McGpioRef& command : input.commands) command = kNoCommand;
  }
  // The first input runs its machine on the GPOs of the default GPO table:
  // Play 77 at 30, Stop 78 at 31, FF 79 at 32, Rew 80 at 33, Cue 81 at 34,
  // Mark 82 at 35.
  McInput& first = r.inputs[0];
  first.commands[kMcPlay] = McGpioRef{1, 0, 30};
  first.commands[kMcStop] = McGpioRef{1, 0, 31};
  first.commands[kMcCue] = McGpioRef{1, 0, 34};
  first.commands[kMcMark] = McGpioRef{1, 0, 35};
  first.commands[kMcRew] = McGpioRef{1, 0, 33};
  first.commands[kMcFF] = McGpioRef{1, 0, 32};
  // Replaces the prerolls set in the loop above with ones that refer to Play, so it has to follow
  // the assignment of that command.
  for (McPreroll& preroll : first.prerolls) preroll = McPreroll{0, 0, first.commands[kMcPlay], 5};

  for (int k = 0; k < kKeySources; ++k) {
    McKeySource& source = r.keySources[k];
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", "KEY SRC", k + 1);
    CopyText(source.name, name);
    // Key and fill crosspoints repeat every four sources and lie four apart: k = 1 gives key 5 and
    // fill 1.
    source.keyCrosspoint = static_cast<std::uint16_t>(k % 4 + 4);
    source.fillCrosspoint = static_cast<std::uint16_t>(k % 4);
    source.preroll = DefaultPreroll();
  }
  for (auto& modes : r.keyerModes) {
    modes[0] = 0;
    modes[1] = 1;
  }
  // Shared by the numbered sources and the preview source, so that they differ only in name and
  // crosspoint.
  auto audioOver = [](McAudioOverSource& source, const char* name, int nCrosspoint) {
    CopyText(source.name, name);
    source.crosspoint = static_cast<std::uint16_t>(nCrosspoint);
    source.preroll = DefaultPreroll();
    source.level = kAudioOverLevel;
    source.settingA = 2;
    source.settingB = 1;
  };
  for (int k = 0; k < kAudioOverSources; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", "A/O SRC", k + 1);
    audioOver(r.audioOverSources[k], name, k);
  }
  // The preview source lies apart from the others, at offset 7364 in chunk 6, while
  // audioOverSources starts at 2072 in chunk 1. It is therefore read only from schema 240 on.
  audioOver(r.audioOverPreview, "A/O PRV", 8);
  for (auto& commands : r.keySourceCommands)
    for (McGpioRef& command : commands) command = kNoCommand;
  for (auto& commands : r.audioOverCommands)
    for (McGpioRef& command : commands) command = kNoCommand;
  for (McGpioRef& command : r.audioOverPreviewCommands) command = kNoCommand;
}

void CCfgMasterControl::SetGpioDefaults() {
  for (int k = 0; k < kGpioLines; ++k) {
    McGpioEntry& gpi = m_record.gpiTable[k];
    gpi.function = static_cast<std::uint16_t>(k < 26 ? 81 + k : 0);
    gpi.duration = 250;
    gpi.optionA = gpi.optionB = gpi.optionC = 1;

    McGpioEntry& gpo = m_record.gpoTable[k];
    int nFunction = 0;
    if (k < 16) {
      nFunction = 39 + k;
    } else if (k < 24) {
      nFunction = 63 + (k - 16);
    } else if (k >= 30) {
      nFunction = 77 + (k - 30);
    }
    gpo.function = static_cast<std::uint16_t>(nFunction);
    gpo.duration = 250;
    gpo.optionA = 2;
    gpo.optionB = 2;
    gpo.optionC = 1;
  }
}

void CCfgMasterControl::SetEffectDefaults() {
  for (int e = 0; e < kEffects; ++e) m_record.effects[e] = McSqueezeColour::DefaultEffect(e);
  // Set to 0 whatever the default effects contain; UpdateEffectsEnabled raises it if one of them
  // has channel A enabled.
  m_record.effectsEnabled = 0;
}

// ---- derivations

void CCfgMasterControl::UpdateEmbedEnabled() {
  // Compares the mode and three members of each table entry with the defaults. The remaining
  // members, such as the entry's input number, do not count as a change.
  bool bDefault = m_record.embedMode[0] == 1 && m_record.embedMode[1] == 2 && m_record.embedMode[2] == 6;
  for (const McEmbedEntry& entry : m_record.embedTable) {
    if (entry.embed != 1 || entry.groupAes12 != 1 || entry.groupAes34 != 2) bDefault = false;
  }
  // Only ever sets the flag. Putting the default values back and calling this again leaves it at
  // 1.
  if (!bDefault) m_record.embedEnabled = 1;
}

void CCfgMasterControl::UpdateVirtualKeyerGpio() {
  auto assign = [this](int nItem, int nIndex) {
    m_record.virtualKeyerGpio[nItem].kind = 1;
    m_record.virtualKeyerGpio[nItem].index = static_cast<std::uint16_t>(nIndex);
  };
  for (int k = 0; k < kGpioLines; ++k) {
    if (m_record.gpoTable[k].function == 275) assign(0, k);
    if (m_record.gpoTable[k].function == 276) assign(2, k);
  }
  for (int k = 0; k < kGpioLines; ++k) {
    if (m_record.gpiTable[k].function == 115) assign(1, k);
    if (m_record.gpiTable[k].function == 116) assign(3, k);
  }
}

void CCfgMasterControl::UpdateEffectsEnabled() {
  // One enabled channel A is enough. As with the embed flag, nothing here sets it back to 0 when
  // the last effect is disabled.
  for (const McEffect& effect : m_record.effects) {
    if (effect.channelA.enabled != 0) m_record.effectsEnabled = 1;
  }
}

// ---- block accessors

namespace {

// Both arrays are taken by reference with one T and one N, so a different element type or length
// does not compile, and sizeof gives the whole array rather than a pointer.
template <class T, std::size_t N>
void CopyBlock(T (&to)[N], const T (&from)[N]) {
  std::memcpy(to, from, sizeof to);
}

}  // namespace

void CCfgMasterControl::GetInputs(McInput (&out)[kInputs]) const { CopyBlock(out, m_record.inputs); }
void CCfgMasterControl::SetInputs(const McInput (&in)[kInputs]) { CopyBlock(m_record.inputs, in); }
void CCfgMasterControl::GetKeySources(McKeySource (&out)[kKeySources]) const { CopyBlock(out, m_record.keySources); }
void CCfgMasterControl::SetKeySources(const McKeySource (&in)[kKeySources]) { CopyBlock(m_record.keySources, in); }

DWORD CCfgMasterControl::GetKeyerModes() const {
  DWORD dw = 0;
  // The mode bytes travel as one value, copied with memcpy because the array need not be aligned
  // for a DWORD.
  std::memcpy(&dw, m_record.keyerModes, sizeof dw);
  return dw;
}
void CCfgMasterControl::SetKeyerModes(DWORD dw) { std::memcpy(m_record.keyerModes, &dw, sizeof dw); }

void CCfgMasterControl::GetAudioOverSources(McAudioOverSource (&out)[kAudioOverSources]) const {
  CopyBlock(out, m_record.audioOverSources);
}
void CCfgMasterControl::SetAudioOverSources(const McAudioOverSource (&in)[kAudioOverSources]) {
  CopyBlock(m_record.audioOverSources, in);
}
void CCfgMasterControl::GetAudioIO(std::uint8_t (&out)[7]) const { CopyBlock(out, m_record.audioIO); }
void CCfgMasterControl::SetAudioIO(const std::uint8_t (&in)[7]) { CopyBlock(m_record.audioIO, in); }

WORD CCfgMasterControl::GetBreakaway() const {
  WORD w = 0;
  // The first byte lands in the low half of the word: the defaults 3 and 12 read as 0x0C03.
  std::memcpy(&w, m_record.breakaway, sizeof w);
  return w;
}
void CCfgMasterControl::SetBreakaway(WORD w) { std::memcpy(m_record.breakaway, &w, sizeof w); }

void CCfgMasterControl::GetGpiTable(McGpioEntry (&out)[kGpioLines]) const { CopyBlock(out, m_record.gpiTable); }
// Storing the table does not refresh the virtual keyer references; UpdateVirtualKeyerGpio does
// that, and it looks at both the GPI and the GPO table.
void CCfgMasterControl::SetGpiTable(const McGpioEntry (&in)[kGpioLines]) { CopyBlock(m_record.gpiTable, in); }
void CCfgMasterControl::GetGpoTable(McGpioEntry (&out)[kGpioLines]) const { CopyBlock(out, m_record.gpoTable); }
void CCfgMasterControl::SetGpoTable(const McGpioEntry (&in)[kGpioLines]) { CopyBlock(m_record.gpoTable, in); }

void CCfgMasterControl::GetQuickSelects(std::uint8_t (&out)[kQuickSelects][6]) const {
  // The length comes from the record's member, so the parameter's dimensions have to match that
  // member exactly.
  std::memcpy(out, m_record.quickSelects, sizeof m_record.quickSelects);
}
void CCfgMasterControl::SetQuickSelects(const std::uint8_t (&in)[kQuickSelects][6]) {
  std::memcpy(m_record.quickSelects, in, sizeof m_record.quickSelects);
}

McGpioRef CCfgMasterControl::GetKeySourceCommand(int nSource, int nCommand) const {
  // Neither index is checked here or in the three accessors that follow; the caller has to keep
  // both within the array.
  return m_record.keySourceCommands[nSource][nCommand];
}
void CCfgMasterControl::SetKeySourceCommand(int nSource, int nCommand, const McGpioRef& ref) {
  m_record.keySourceCommands[nSource][nCommand] = ref;
}
McGpioRef CCfgMasterControl::GetAudioOverCommand(int nSource, int nCommand) const {
  return m_record.audioOverCommands[nSource][nCommand];
}
void CCfgMasterControl::SetAudioOverCommand(int nSource, int nCommand, const McGpioRef& ref) {
  m_record.audioOverCommands[nSource][nCommand] = ref;
}

void CCfgMasterControl::GetEmbedMode(std::uint8_t (&out)[3]) const { CopyBlock(out, m_record.embedMode); }
void CCfgMasterControl::SetEmbedMode(const std::uint8_t (&in)[3]) { CopyBlock(m_record.embedMode, in); }
void CCfgMasterControl::GetEmbedTable(McEmbedEntry (&out)[kInputs]) const { CopyBlock(out, m_record.embedTable); }
void CCfgMasterControl::SetEmbedTable(const McEmbedEntry (&in)[kInputs]) { CopyBlock(m_record.embedTable, in); }

DWORD CCfgMasterControl::GetTimerOptions() const {
  // Timer options take the low 16 bits and transition timer options the high 16, so the defaults 0
  // and 1 read as 0x00010000. SetTimerOptions splits the value the same way.
  return static_cast<DWORD>(m_record.timerOptions) | (static_cast<DWORD>(m_record.transitionTimerOptions) << 16);
}
void CCfgMasterControl::SetTimerOptions(DWORD dw) {
  m_record.timerOptions = static_cast<std::uint16_t>(dw & 0xFFFF);
  m_record.transitionTimerOptions = static_cast<std::uint16_t>(dw >> 16);
}

void CCfgMasterControl::GetEffects(McEffect (&out)[kEffects]) const { CopyBlock(out, m_record.effects); }
// Leaves effectsEnabled alone; UpdateEffectsEnabled derives it from the new effects.
void CCfgMasterControl::SetEffects(const McEffect (&in)[kEffects]) { CopyBlock(m_record.effects, in); }
void CCfgMasterControl::GetInputQuickSelects(std::uint16_t (&out)[kInputs]) const {
  CopyBlock(out, m_record.inputQuickSelects);
}
void CCfgMasterControl::SetInputQuickSelects(const std::uint16_t (&in)[kInputs]) {
  CopyBlock(m_record.inputQuickSelects, in);
}
void CCfgMasterControl::GetTransitionOptions(std::uint8_t (&out)[3]) const {
  CopyBlock(out, m_record.transitionOptions);
}
void CCfgMasterControl::SetTransitionOptions(const std::uint8_t (&in)[3]) {
  CopyBlock(m_record.transitionOptions, in);
}
void CCfgMasterControl::GetExternalKeys(char (&out)[2][9]) const {
  std::memcpy(out, m_record.externalKeys, sizeof m_record.externalKeys);
}
void CCfgMasterControl::SetExternalKeys(const char (&in)[2][9]) {
  std::memcpy(m_record.externalKeys, in, sizeof m_record.externalKeys);
}

WORD CCfgMasterControl::GetExternalKeyOptions() const {
  WORD w = 0;
  std::memcpy(&w, m_record.externalKeyOptions, sizeof w);
  return w;
}
void CCfgMasterControl::SetExternalKeyOptions(WORD w) { std::memcpy(m_record.externalKeyOptions, &w, sizeof w); }

// The first argument is ignored here and in the setter: there is one set of references, selected
// by nItem alone.
McGpioRef CCfgMasterControl::GetVirtualKeyerGpio(int, int nItem) const { return m_record.virtualKeyerGpio[nItem]; }
void CCfgMasterControl::SetVirtualKeyerGpio(int, int nItem, const McGpioRef& ref) {
  m_record.virtualKeyerGpio[nItem] = ref;
}

void CCfgMasterControl::GetInputBackgroundFlags(std::uint8_t (&out)[kInputs][6]) const {
  std::memcpy(out, m_record.inputBackgroundFlags, sizeof m_record.inputBackgroundFlags);
}
void CCfgMasterControl::SetInputBackgroundFlags(const std::uint8_t (&in)[kInputs][6]) {
  std::memcpy(m_record.inputBackgroundFlags, in, sizeof m_record.inputBackgroundFlags);
}

void CCfgMasterControl::GetMiscPair(DWORD& dwFirst, DWORD& dwSecond) const {
  // The pair is the last eight bytes of the record, offsets 7420 to 7427, with the first value in
  // the lower four. SetMiscPair has to keep the same split.
  std::memcpy(&dwFirst, m_record.miscPair, 4);
  std::memcpy(&dwSecond, m_record.miscPair + 4, 4);
}
void CCfgMasterControl::SetMiscPair(DWORD dwFirst, DWORD dwSecond) {
  std::memcpy(m_record.miscPair, &dwFirst, 4);
  std::memcpy(m_record.miscPair + 4, &dwSecond, 4);
}
