// The simulator's Stravel frames: their answers to the version query, the
// "J" lines of the frame's command channel and the "E" module parameters.
// The device table (DeviceTable.h) declares the frames ("device <f>
// family=stravel ...") and hands this class their lines; with --files a
// frame's folder in the file store is its FTP root, holding "vflash:",
// "ramfs2:" and "ramfs2:TAR" from the start.
//
// Device keys: version=<major>.<minor> (decimal), ftp=<user>,<base-64
// password>, addresses=<a>[;<a>...], addressgap=<ms> (each address after
// the first goes out that many program milliseconds after the one before:
// a frame that reports its list slowly), access=grant|refuse:<n> (the first n
// access requests refused), notify=ok|refuse, firmware=ok|fail|fail:<n>
// (the first n packages fail)|silent (no answer). Lines
// (numbers hexadecimal): "sport <f> <i> <address>,<gateway>,<mask>,<mac>,<port id>";
// "param <f> <g> <s> <p> <i> <value>", a module parameter's starting value
// (group, slot, parameter, instance), so that "E?g" is answered before any
// "E:g" sets it.
//
// Answers (a the editor address, f the frame):
//   "I?V,B:f,E:f,T:10F"           "I!V,f,10F,0,0,0,<major x 256 + minor>"
//   "J:a,f,?,2,F,0.0.0.0,<i>"     "J:a,f,!,2,<k>,0,<text>,<port id>" for k = 1, 2, 4, 8
//   "J:a,f,?,3,1,<bits>,<name>"   "J:a,f,!,3,1,<bits>,1"; notify=refuse "J:a,f,!,3,1,0,2"
//   "J:a,f,?,3,1,1000,<name>"     "…,3,1,1000,0", "J:a,f,!,6,1,0,0,0,Erasing",
//                                 "J:a,f,!,6,1,0,0,4,Programming", "…,3,1,1000,1" (fail: 2)
//   "J:a,f,?,3,2,<bits>,<name>"   the prepared files, then "J:a,f,!,3,2,<bits>,1"
//   "J:a,f,!,C,1"                 nothing (the confirmation is logged)
//   "J:a,f,?,7,1"                 "J:a,f,!,7,1"
//   "J:a,f,?,5"                   per address "J:a,f,!,5,<count>,0,<address>";
//                                 without addresses "J:a,f,!,5,0,0,"
//   "J:a,f,?,<9|A>,<1|2>"         "J:a,f,!,<9|A>,1"; refused "…,0"
//   "J:a,f,?,4"                   "J:a,f,!,4,<user>,<password>"
//   "E:g,a,f,p1,p2,p3,p4,<v>"     kept; no answer
//   "E?g,a,f,p1,p2,p3,p4"         "E!g,a,f,p1,p2,p3,p4,<v>" when a value is kept
// Preparing files: bits 0x1C copy "prepare/snapshot.xml" and
// "prepare/HWMatrix.xml" to "ramfs2:", bit 0x01 "prepare/partitions.xml" to
// "vflash:"; a file missing from "prepare" is not written.
// Lines of other forms are left to the device table's common answers (the
// network settings and the address setters among them). The log's
// verdicts: "stravel version", "stravel notify <direction> <bits> <name>",
// "stravel firmware <name>", "stravel confirm", "stravel abort", "stravel
// addresses", "stravel port <i>", "stravel access <code> <value>
// granted|refused", "stravel login", "stravel set <p1>,<p2>,<p3>,<p4>=<v>"
// and "stravel query <p1>,<p2>,<p3>,<p4>".
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tools/routersim/MorvessaFrames.h"

namespace routersim {

class CStravelFrames {
 public:
  // The keys of the Stravel frame of that ID; null when it is none.
  using FrameKeys = std::function<const std::map<std::string, std::string>*(int id)>;
  // Copies a file of a frame's folder to another place in it; false when
  // there is no such file.
  using Copier = std::function<bool(int id, const std::string& from, const std::string& to)>;

  static const std::vector<std::string>& Folders();
  static bool IsFrameLine(const std::string& word) { return word == "sport" || word == "param"; }
  // One "sport" or "param" line; false when malformed.
  bool AddLine(const std::string& line);
  void SetCopier(Copier copier) { m_copy = std::move(copier); }
  // Answers a body addressed to a Stravel frame; false when the body is not
  // one of its lines or names no Stravel frame.
  bool Handle(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
              std::string& verdict);
  // The replies of the last Handle that go out later (and forgets them).
  std::vector<CMorvessaFrames::Later> TakeLater() {
    std::vector<CMorvessaFrames::Later> out;
    out.swap(m_later);
    return out;
  }

 private:
  struct Port {
    std::string address, gateway, mask, mac;
    int id = 0;
  };
  struct Frame {
    int refusalsGiven = 0;
    int firmwareFailures = 0;
    std::map<std::tuple<int, int, int, int>, std::string> params;
  };
  bool HandleVersion(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
                     std::string& verdict);
  bool HandleJ(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
               std::string& verdict);
  bool HandleE(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
               std::string& verdict);

  std::map<std::pair<int, int>, Port> m_ports;
  std::map<int, Frame> m_frames;
  Copier m_copy;
  std::vector<CMorvessaFrames::Later> m_later;
};

}  // namespace routersim
