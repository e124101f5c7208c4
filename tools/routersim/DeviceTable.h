// The simulator's devices: a table of the devices behind the router that
// answers the editor's device queries with their reply forms, logs reboots,
// and per device can fall silent, refuse or send a malformed reply.
//
// File format (--devices FILE), and the "device" control command, one entry
// a line; numbers are hexadecimal unless said otherwise:
//   device <id> key=value ...   sets the keys of the first device <id>
//                               (made when there is none)
//   device+ <id> key=value ...  one more device with the same id
//   slot <s> <first out> <outputs> <first in> <inputs> <frame>
//                               (<frame> "-": a definition naming no frame)
//   slot <s> empty              what "F?<s>" reports for slot s
//   caret <first> <second>      what "^" reports
// Device keys:
//   type=<type word>            answers "I?T" and "I?V"
//   long=<mode>,<crc>,<fw>      "I!T" in its long form
//   versions=<first>,<second>   the "I!V" versions
//   frame=<frame type>,<fw major>,<fw minor>,<mode>,<crc>   answers "T"
//                               (an Altrivon frame's "held" CRC in place of
//                               <crc>, AltrivonFrames.h)
//   panel=<type word>,<family>,<fw>,<version>,<crc>,<number>,<eighth>[,<mode>]
//                               answers "M?"
//   ftp=<user>,<base-64 password>
//   net=<address>,<gateway>,<mask>   dotted texts
//   flag=accept|refuse          the answer to "J:…,?,9,1" and "J:…,?,A,1"
//   file=<state>                the state of file-operation answers
//   ready=accept|refuse|wrong   the readiness answer (default accept), which
//                               is also a Pindral gateway's snapshot answer
//   web=<f1>,<f2>               the web-user answer (none without it), a
//                               Morvessa frame's or a Pindral gateway's
//   fault=none|silent|refuse|malformed
// Morvessa frames ("family=morvessa") take two more keys, hwfile=ok|fail
// (the answer to the hardware-file request, default ok) and
// autotime=<ms> (decimal, MorvessaFrames.h), and the lines of MorvessaFrames.h
// ("mparam", "mreg", "mmatrix", "mcomp") that give what they hold. With
// --files their folder in the file store holds "devfs:", "sfs:" and the
// web folders from the start.
// Stravel frames ("family=stravel") take the keys and the "sport" and
// "param <f> <g> <s> <p> <i> <value>" lines (hexadecimal; a module
// parameter's starting value) of StravelFrames.h, which answers their
// version query, "J" and "E" lines.
// Blank lines and lines starting with '#' are skipped.
//
// Replies (<ea> the editor address of the query):
//   "I?T"                 "I!T,<id>,<type>" (or with ",<mode>,<crc>,<fw>")
//   "I?T,B:a,E:b"         the same for the ids a to b only
//   "I?V,B:a,E:b"         "I!V,<id>,<type>,0,<first>,0,<second>" for the ids a to b
//   "T,<ea>,<id>,0,?,"    "T,<ea>,<id>,0,!,<ft>,<maj>,<min>,<mode>,<crc>,0," (FFFF: all)
//   "M?<id>,?,"           "MI<id>,<type>,<family>,<fw>,<version>,<crc>,<number>,<eighth>[,<mode>]"
//   "F?<s>"               "F:<s>,<A>,<B>,<C>,<D>,I<frame>," with D = inputs - 1,
//                         C = outputs - 1, B = first in + D, A = first out + C; empty "F:<s>,,";
//                         without a frame no "I<frame>," field
//   "^"                   "J^<first>,<second>"
//   "J:<ea>,<id>,?,4"     "J:<ea>,<id>,!,4,<user>,<password>"
//   "J:<ea>,<id>,?,2,F"   "J:<ea>,<id>,!,2,1,<address>", then 2 the gateway, 4 the mask
//   "J:…,?,2,<11/12/14>,<text>,[<port>,]"   "J:<ea>,<id>,!,2,<param>,1,<text>[,<port>]";
//                         without a port the address (11), gateway (12) or
//                         mask (14) goes into the device's "net" for the
//                         next "2,F"
//   "J:…,?,<9/A>,1"       "J:<ea>,<id>,!,<9/A>,1" accepted, "…,0" refused
//   "J:…,?,3,<op>,<bits>,<name>"   "J:<ea>,<id>,!,3,<op>,<bits>,<state>"
//   "J:…,?,0,3,AA"        none; logged as a reboot
//   "J:<ea>,<id>,?,0,4,0" "J:<ea>,<id>,!,0,4,0" ready (a gateway: snapshot
//                         written); refuse: last field 1, wrong: last field 5
//   "J:<ea>,<id>,?,1,0,1" a Morvessa frame: "J:<ea>,<id>,!,1,0,A" (hwfile=ok) or
//                         "J:<ea>,<id>,!,1,0,0"
//   "J:<ea>,<t>,?,D"      "J:<ea>,<t>,!,D,<f1>,<f2>"
//   "E…", "g?R…", "g:R…"  a Morvessa frame's answers (MorvessaFrames.h)
//   "T,<ea>,<id>,<n>,…"   (n not 0) an Altrivon frame's answers; "altrivon"
//                         lines declare the frames (AltrivonFrames.h)
// A scripted rule (ScriptTable.h) that matches a command answers it
// instead of the table. The panels' configuration downloads ("MP", "M:",
// "MQ", "M$"), the router's "MR<ea>,<panel id>," acknowledgement of every
// line it relays to a panel and the panel keys "mq=" and "oldide=" are the
// panel bus's (PanelBus.h).
// Every command is taken only in exactly the form above (numbers of one to
// eight hexadecimal digits, no field more or less, the final comma where
// it is shown); a line of any other form gets no answer, as from a device
// that does not read it.
// Faults, for every family (Stravel, Morvessa and Altrivon frames too):
// silent answers nothing (a frame still keeps what it is set); refuse
// answers the "J" commands with a refusal (status 0: the flag and access
// requests "9"/"A", the file operations "3", the address setters "2") and
// everything else with nothing (an Altrivon frame refuses the start of a
// configuration, command 1, with code 1); malformed puts "Z!" in place of
// the reply's last field.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/routersim/AltrivonFrames.h"
#include "tools/routersim/MorvessaFrames.h"
#include "tools/routersim/StravelFrames.h"

namespace routersim {

class CDeviceTable {
 public:
  bool Load(const std::string& path, std::string& error);
  // One entry, as a line of the file would.
  bool AddLine(std::string_view line);
  // Answers a device query; false when the body is none.
  bool Handle(const std::string& body, std::vector<std::string>& replies, std::string& verdict);

  // The panel bus (PanelBus.h) asks about the panels: the keys of the
  // first device <id> that answers "M?" (nullptr when none), whether there
  // is any, and the panel a "J:" line for <id> reaches (-1 when none).
  const std::map<std::string, std::string>* FindPanel(int id) const;
  bool HasPanels() const;
  // The CRC a panel agreed at the end of a configuration download: its
  // queries answer it from then on, as a panel keeps what it stored.
  void KeepPanelCrc(int id, const std::string& crc);
  int PanelReachedByJ(int id) const;

  // The replies of the last Handle that go out later (and forgets them).
  std::vector<CMorvessaFrames::Later> TakeLater();
  // The IDs of the Morvessa frames, and the folders each keeps in the
  // file store.
  std::vector<int> MorvessaFrameIds() const;
  static const std::vector<std::string>& MorvessaFolders();
  // The IDs of the Stravel frames, and their answers (which copy files
  // through the file store the owner gives them).
  std::vector<int> StravelFrameIds() const;
  CStravelFrames& Stravel() { return m_stravel; }
  // The Altrivon frames ("altrivon" lines, AltrivonFrames.h).
  CAltrivonFrames& Altrivon() { return m_altrivon; }

 private:
  struct Device {
    int id = 0;
    std::map<std::string, std::string> keys;
    std::string Key(const std::string& k) const {
      auto it = keys.find(k);
      return it == keys.end() ? std::string() : it->second;
    }
  };
  struct Slot {
    bool empty = true;
    int firstOut = 0, outputs = 0, firstIn = 0, inputs = 0, frame = 0;
  };
  void Answer(const Device& d, std::string line, std::vector<std::string>& replies) const;
  bool HandleJ(const std::string& body, std::vector<std::string>& replies, std::string& verdict);
  // An old IDE panel ("oldide=1") takes "J:" lines at its ID + 128 only.
  static bool TakesJAt(const Device& d, int id);
  const Device* FindMorvessa(int id) const;
  // The fault key of the first device <id> ("" when none).
  std::string FaultOf(int id) const;
  // Applies a device's fault to the replies a frame family gave the body
  // (those from index <from> on) and to its later replies.
  static void ApplyFault(const std::string& fault, const std::string& body, std::vector<std::string>& replies,
                         std::size_t from, std::vector<CMorvessaFrames::Later>* later);

  std::vector<Device> m_devices;
  std::map<int, Slot> m_slots;
  CMorvessaFrames m_morvessa;
  CStravelFrames m_stravel;
  CAltrivonFrames m_altrivon;
  std::vector<CMorvessaFrames::Later> m_later;
  int m_caret[2] = {0, 0};
  bool m_haveCaret = false;
};

}  // namespace routersim
