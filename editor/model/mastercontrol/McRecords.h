// Packed records of the master-control devices, byte for byte as the frames
// and panels hold them and as the editor stores them. Addresses hold the
// first octet in the lowest byte (172.16.10.210 is the bytes AC 10 0A D2).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// One entry of a network table (48 bytes).
struct McNetworkEntry {
  std::uint32_t address;
  char shortName[9];  // stored and transferred, never shown
  char hostName[33];
  std::uint8_t reserved[2];
};

// One master-control frame assigned to a panel (40 bytes).
struct McAssignedFrame {
  std::uint32_t address;
  char name[33];
  std::uint8_t state;  // 0 unassigned, 1 primary, 2 secondary, 3 not valid
  std::uint8_t reserved[2];
};

// A machine command or GPIO line: kind 0 disabled, 1 GPO (GPI for the GPI
// references of the external keyers), 2 serial; index is the zero-based
// GPO/GPI index for kind 1, the serial device id for kind 2 (4 bytes).
struct McGpioRef {
  std::uint8_t kind;
  std::uint8_t reserved;
  std::uint16_t index;
};

// A source's pre-roll (8 bytes): the command mirrors the source's Play.
struct McPreroll {
  std::uint8_t status;  // 0 disabled, 1 enabled
  std::uint8_t reserved;
  McGpioRef command;
  std::uint16_t duration;  // seconds
};

// Machine commands, in this order, of every source.
enum McMachineCommand { kMcPlay, kMcStop, kMcCue, kMcMark, kMcBlank, kMcRew, kMcFF, kMcCommandCount };

// A primary input (88 bytes).
struct McInput {
  char name[10];
  std::uint16_t crosspoints[5];
  McPreroll prerolls[5];
  McGpioRef commands[kMcCommandCount];
};

// A keyer's source (22 bytes).
struct McKeySource {
  char name[10];
  std::uint16_t keyCrosspoint;
  std::uint16_t fillCrosspoint;
  McPreroll preroll;
};

// An audio-over source (28 bytes).
struct McAudioOverSource {
  char name[10];
  std::uint16_t crosspoint;
  McPreroll preroll;
  float level;
  std::uint8_t settingA;
  std::uint8_t settingB;  // on-air source change lockout
  std::uint8_t reserved[2];
};

// One GPI or GPO line (12 bytes).
struct McGpioEntry {
  std::uint16_t function;  // 0 no assignment
  std::uint8_t reserved[2];
  std::uint32_t duration;  // GPO: milliseconds, all ones = stays on
  std::uint8_t optionA;    // polarity: 1 high, 2 low
  std::uint8_t optionB;    // GPI trigger: 1 level, 2 edge
  std::uint8_t optionC;    // GPI inactive state: 1 disable, 2 enable
  std::uint8_t reserved2;
};

// One stage of a squeeze effect's channel (10 bytes).
struct McEffectStage {
  std::int16_t posH;
  std::int16_t posV;
  std::uint16_t squeezeH;
  std::uint16_t squeezeV;
  std::uint8_t onTop;
  std::uint8_t spare;
};

// One channel of a squeeze effect (90 bytes). Channel A's enabled byte
// switches the effect on; channel B's tells whether channel B takes part.
struct McEffectChannel {
  std::uint8_t enabled;
  std::uint8_t spare;
  std::uint16_t borderY;  // 10-bit Y'CbCr
  std::uint16_t borderCr;
  std::uint16_t borderCb;
  std::uint16_t borderWidthH;
  std::uint16_t borderWidthV;
  std::uint16_t borderSoftness;
  std::uint16_t cropLeft;
  std::uint16_t cropRight;
  std::uint16_t cropTop;
  std::uint16_t cropBottom;
  std::uint16_t borderLum;  // the user's choice of the colour
  std::uint16_t borderSat;
  std::uint16_t borderHue;
  std::uint8_t keepAspect;
  std::uint8_t fullAtEnd;
  McEffectStage stages[6];
};

// One squeeze effect (192 bytes).
struct McEffect {
  char name[10];
  McEffectChannel channelA;
  McEffectChannel channelB;
  std::uint8_t background;    // 0 external background, 1 preset
  std::uint8_t segmentCount;  // index of the End stage, 2 to 5
};

// The network table with its flag (484 bytes): entry 0 the frame, 1 the
// master-control panel, 2 the gateway, 3 this computer, 4 the subnet mask
// (address only), 5-9 spare.
struct McNetworkTable {
  McNetworkEntry entries[10];
  std::uint8_t networkFlag;
  std::uint8_t reserved[3];
};

// Transition settings (26 bytes).
struct McTransition {
  std::uint16_t rates[8];  // slow, medium, fast, cut, four further rates
  std::uint16_t fadeToBlackRate;
  std::uint16_t silentRate;
  std::uint8_t abortTake;     // 1 cut to start, 2 cut to end
  std::uint8_t abortSilence;
  std::uint8_t abortFadeToBlack;
  std::uint8_t audioTransitionType;  // 1 follow video, 2 V fade
  std::uint8_t silentWhileFadeToBlack;
  std::uint8_t rateChangeDuringTransition;
};

// Genlock of one operation standard (8 bytes).
struct McGenlockEntry {
  std::uint8_t darsReference;  // 1 coax, 2 balanced
  std::uint8_t sourceType;     // 1 composite, 2 trilevel
  std::uint8_t fixedOne;
  std::uint8_t reserved;
  std::uint16_t hTiming;
  std::uint16_t vTiming;
};

// One genlock setting per operation standard: settings 0 - 11.
constexpr int kMcGenlockSettings = 12;

// Genlock of the twelve standards with the operation standard (98 bytes).
struct McGenlock {
  McGenlockEntry entries[kMcGenlockSettings];
  std::uint8_t operationStandard;
  std::uint8_t reserved;
};

// The time display (138 bytes).
struct McTimeDisplay {
  char names[14][9];
  std::uint16_t clockFormat;  // 1 12-hour, 2 24-hour
  std::uint16_t timeoutAfterTake;
  std::uint16_t timeoutBeforeTake;
  std::uint8_t settings[5];
  std::uint8_t reserved;
};

// The link of the inputs to the buddy panel's windows (34 bytes).
struct McPanelLink {
  std::uint8_t panelId;
  std::uint8_t reserved;
  std::uint16_t windowDestinations[16];  // 0xFFFF: not linked
};

// Embedded audio of one primary input (6 bytes).
struct McEmbedEntry {
  std::uint16_t inputNumber;
  std::uint8_t embed;  // 1 embedded, 0 discrete
  std::uint8_t groupAes12;
  std::uint8_t groupAes34;
  std::uint8_t reserved;
};
#pragma pack(pop)

static_assert(sizeof(McNetworkEntry) == 48, "McNetworkEntry is 48 bytes");
static_assert(sizeof(McAssignedFrame) == 40, "McAssignedFrame is 40 bytes");
static_assert(sizeof(McGpioRef) == 4 && sizeof(McPreroll) == 8 && sizeof(McInput) == 88, "source records");
static_assert(sizeof(McKeySource) == 22 && sizeof(McAudioOverSource) == 28 && sizeof(McGpioEntry) == 12,
              "source and GPIO records");
static_assert(sizeof(McEffectStage) == 10 && sizeof(McEffectChannel) == 90 && sizeof(McEffect) == 192,
              "effect records");
static_assert(sizeof(McNetworkTable) == 484 && sizeof(McTransition) == 26 && sizeof(McGenlock) == 98 &&
                  sizeof(McTimeDisplay) == 138 && sizeof(McPanelLink) == 34 && sizeof(McEmbedEntry) == 6,
              "configuration blocks");
