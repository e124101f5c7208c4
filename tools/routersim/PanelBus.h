// The simulator's control-panel bus: the panels of the device table (the
// devices with a "panel=" key) take configuration downloads.
//
//   "MP<ea>,<id>,"          opens panel <id>'s configuration for editor <ea>;
//                           the lines it kept before are dropped
//   "M:<ea>,…"              a configuration line: kept by the open panel
//   "MQ<ea>,<id>,<crc>,"    closes the configuration; the panel answers its
//                           "MI" line with the CRC it computed over the lines
//                           it kept (PanelConfigCrc.h) when they are an ABA
//                           panel's, so that a download whose CRC differs
//                           fails as it would on a real panel; for the lines
//                           of other panels (and a configuration that came
//                           as a file, of which the bus keeps no lines) it
//                           answers with <crc>, the sections of those panels
//                           not being computed here
//   "MQ<ea>,<id>,"          (no CRC) and "M$<ea>,<id>," close an LCD download;
//                           the query answers "MI" with the panel's own CRC
//   "M ?," then "M$<ea>,<id>,"
//                           opens panel <id>'s direct LCD download: the panel
//                           keeps every "M:" line of it, sends
//                           "M#<id>,<credit>," at once and again after each
//                           <credit> lines, and answers the closing
//                           "MQ<ea>,<id>[,<sum>]," with "M#<id>,<sum>,", the
//                           sum being the 16-bit total of the byte values
//                           (signed) of every "M:" line it kept (see "lcd=")
// Any other form of these lines (a field more or less, a number that is not
// hexadecimal) reaches no panel: no acknowledgement, no answer.
//
// Acknowledgements: the router acknowledges every line it relays to a
// control panel with "MR<ea>,<panel id>,": the "M" lines above (an "M:" line
// names the panel that is open), "M?<id>,?," for a panel it has (and for
// FFFF when it has any; these carry no <ea>: the last one the editor used
// is taken, 0 at first), and the "J:<ea>,<id>,…" lines whose <id> reaches a
// panel. The editor's panel channel waits for that line after every command
// (its reply text "MR<ea>,"); a line that reaches no panel is not
// acknowledged, and the engine reports it as not sent.
//
// Device keys of a panel (beside "panel="):
//   mq=crc:<hex> | id:<hex> | silent
//                     how the panel answers "MQ" with a CRC instead of the
//                     CRC above: with that CRC, naming another panel ID, or
//                     not at all
//   oldide=1          an IDE panel of old firmware: its "J:" lines reach it
//                     at ID + 128 (and not at its ID)
//   lcd=<credit>[,echo|<hex>|silent]
//                     the credit of a direct LCD download (32 without the
//                     key, 0 allowed) and how it answers the closing "MQ":
//                     with its sum, with the sum it was sent (echo, 0 when
//                     none), with that value, or not at all
//   nak=<letters>     configuration lines ("M:<ea>,<letter>…") of these
//                     kinds are neither acknowledged nor kept by the panel
//
// Control commands (after the word "panel"):
//   <id> dump          logs each line the panel kept as "PN <id> <escaped line>"
//   <id> ack <value>   the panel sends "M#<id>,<value>,"
#pragma once

#include <map>
#include <string>
#include <vector>

namespace routersim {

class CDeviceTable;

class CPanelBus {
 public:
  // Handles an "MP", "M:", "MQ", "M$" or "M ?," line; false for any other
  // body.
  bool Handle(const std::string& body, CDeviceTable& devices, std::vector<std::string>& replies,
              std::string& verdict);
  // The router's acknowledgement of a line relayed to a panel; empty when
  // the line reaches none.
  std::string Acknowledgement(const std::string& body, const CDeviceTable& devices);
  // A control command (the text after "panel"): the lines to log and the
  // lines to send to every connection. False when it is not one.
  bool Control(const std::string& args, std::vector<std::string>& log, std::vector<std::string>& send) const;

 private:
  struct Panel {
    bool open = false;
    std::vector<std::string> lines;
    // A direct LCD download: open, lines since the last credit, the sum.
    bool lcd = false;
    int lcdSent = 0;
    unsigned lcdSum = 0;
  };
  // The credit and closing answer of a panel's "lcd=" key.
  static void LcdKey(const std::map<std::string, std::string>* keys, int& credit, std::string& answer);
  bool HandleLcdLine(const std::string& body, Panel& p, int id, const CDeviceTable& devices,
                     std::vector<std::string>& replies);
  std::string Answer(int id, const std::string& crc, const CDeviceTable& devices) const;
  // Whether the open panel refuses the "M:" line (its "nak=" key).
  bool Refuses(const std::vector<std::string>& fields, const CDeviceTable& devices) const;

  std::map<int, Panel> m_panels;
  int m_openId = -1;
  int m_lastEa = 0;
  // "M ?," came last: an "M$" now opens a direct LCD download.
  bool m_queried = false;
};

}  // namespace routersim
