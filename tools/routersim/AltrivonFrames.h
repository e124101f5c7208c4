// The simulator's Altrivon frames: what each frame was set (record set 0)
// and reports it detected (record set 1), its control card, cards, system
// text and member list, and its answers to the frame's "T" command lines.
// The device table (DeviceTable.h) hands this class the "altrivon" lines
// of the devices file and of the control connection, and every "T" line
// whose command number is not 0.
//
// Lines (numbers hexadecimal unless said otherwise):
//   altrivon <id> key=value ...   declares frame <id> (or adds to it)
//   altrivon <id> detect          copies set 0 to set 1 (the frame "detects"
//                                 what it was set)
//   altrivon <id> dump            logs every stored value as
//                                 "AV<TAB><id><TAB><set><TAB><command><TAB><keys><TAB><values>"
// Keys:
//   fw=<word>            control card 0 present, active, in program mode,
//                        firmware major = high byte, minor = low byte
//                        (queries 24 and 25); without it no control card
//   size=<n>             the frame type code query 7 reports when the set
//                        asked holds none
//   slots=<n>            the number of card slots (query 17; default the
//                        highest card slot + 1)
//   begin=<code>|silent  the answer to command 1: 0 (default) accepts
//                        ("T,<ea>,<id>,2,!,1,0,"), another code refuses
//                        ("T,<ea>,<id>,1,!,0,<code>,"), silent none
//   crc52=, crc53=, crc54=   the CRCs of queries 34, 35 and 36 (FFFF default)
//   crc48=<word>         the configuration CRC of query 30 until a command 3
//                        sets another (FFFF default): what the frame computes
//                        of the configuration it is about to be sent
//   rest=<word>,...      the CRCs of the frame's matrices, components and
//                        control cards, in the order a download's CRC takes
//                        them; with it query 30 answers what the frame
//                        computes of the stamp it was sent (commands 7-A of
//                        set 0: the frame type, the stamp time, name and
//                        database name) and these, whatever the database's
//                        name, and a command 3 sets only the held CRC
//   held=<word>          the configuration CRC the frame holds, which its
//                        thread reply ("T,<ea>,<id>,0,!,…", the device
//                        table's) reports in place of the frame= CRC until
//                        a command 3 sets another; without it the frame=
//                        CRC stands until then
//   system=<text>,<value>,<role>,<system id>   the answer to query 80
//   header=<seven values>                      the list header of query 81
//   member=<system id>,<flag>,<frame id>       one more list entry (81)
//   card=<slot>,<elevator type>,<elevator flags>,<elevator text>,
//        <back panel type>,<back panel flags>,<back panel text>,
//        <class>,<class flags>,<type>,<type flags>,<class text>,<type text>,
//        <options>,<major>,<minor>,<daughter count>,
//        then per daughter card <present>,<flags>,<text>,
//        then <monitor present>,<primary>,<secondary>
//                        a card (queries 18 to 23 and 3D); texts hold no
//                        comma or blank
//   fault=silent|malformed   silent answers nothing (sets are still kept);
//                        malformed puts "Z!" in place of the last field
//
// Answers (<ea> the editor address, <id> the frame, <n> the command):
//   "T,<ea>,<id>,<n>,:,<values>,"   set commands: the values after the
//       command's keys are stored under (0, <n>, keys); 3 keeps the CRC of
//       query 30 and of the thread reply; 1 answers as begin= says; 4, 5, 6, 3A (to FFFF) and 80
//       are only logged. No answer.
//   "T,<ea>,<id>,<n>,?,<keys>,"     "T,<ea>,<id>,<n>,!,<keys>,<values>,":
//       set queries from the set named by their first key, the others
//       from the frame's control card, cards and texts; 81 answers the
//       header "3,1,<seven values>" and then one "3,2,<entry>" line per
//       member. A set query of something never set answers zeros (an
//       empty text; query 7 the size= code).
// The log's verdicts read "altrivon set <id>,<n>", "altrivon query
// <id>,<n>", "altrivon no frame <id>" and "altrivon malformed".
#pragma once

#include <map>
#include <string>
#include <vector>

namespace routersim {

class CAltrivonFrames {
 public:
  // True for "altrivon".
  static bool IsFrameLine(const std::string& word) { return word == "altrivon"; }
  // A declaration line; false when malformed. "detect" and "dump" lines
  // are taken too (dump lines go to log).
  bool AddLine(const std::string& line, std::vector<std::string>* log = nullptr);
  // Whether the body is a "T" line with a command number other than 0.
  static bool IsFrameCommand(const std::string& body);
  // Answers such a body (the replies and the log's verdict).
  void Handle(const std::string& body, std::vector<std::string>& replies, std::string& verdict);
  // The configuration CRC frame <id> holds (held= or the last command 3);
  // false for a frame that holds none, or none declared.
  bool HeldCRC(int id, std::string& crc) const;
  // The frame IDs declared.
  std::vector<int> FrameIds() const;

 private:
  struct Card {
    std::vector<std::string> fields;  // as declared, after the slot
  };
  struct Frame {
    // (set, command, keys) -> values, both as the comma-joined wire fields.
    std::map<std::string, std::string> values;
    std::string fw, size, slots, begin = "0", system, header, fault;
    std::string crc[3] = {"FFFF", "FFFF", "FFFF"};
    std::string crc48 = "FFFF";
    std::string held;
    bool computed = false;
    std::vector<unsigned> rest;
    std::vector<std::string> members;
    std::map<int, Card> cards;
  };
  static std::string Key(int set, int command, const std::string& keys);
  // The answer values of a query that is no set query; false when none.
  static bool HardwareValues(const Frame& f, int command, const std::vector<std::string>& keys,
                             std::string& values);
  static void Answer(const Frame& f, std::string line, std::vector<std::string>& replies);
  // Query 30's CRC of a frame declared with rest=.
  static std::string ComputedCRC(const Frame& f);

  std::map<int, Frame> m_frames;
};

}  // namespace routersim
