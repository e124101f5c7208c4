// The simulator's Morvessa frames: what each frame holds (parameter values,
// module registers, the matrices and components it reports) and its answers
// to the "E" and "g" lines of the frame's command channel. The device table
// (DeviceTable.h) declares the frames ("device <F> family=morvessa") and
// hands this class the lines below and every "E"/"g" command.
//
// Lines (numbers hexadecimal; "-" stands for none):
//   mparam <F> <class> <object> <index|-> <param> <sub|-> <value>
//   mreg <F> <X> <value>               a register at the combined address X
//   mmatrix <F> <K> <m> <type> <v1> <v2> <v3>
//   mcomp <F> <K> <m> <id> <level> <ins> <outs> <first in> <first out>
// A matrix reports as many components as it has "mcomp" lines.
//
// Answers (F the frame, K the card address):
//   "E:c,F,O[,I],P[,S],V"   kept; "E!c,F,O[,I],P[,S],V". Four fields after F
//                           are O,P,S,V for class x and O,I,P,V otherwise.
//   "E:x,F,O,14,1"          also "E!x,F,O,14,0" after the frame's autotime
//                           (program milliseconds; 0: at once)
//   "E?x,O,P:IF"            "E!x,F,O,P,V" when held
//   "E?d|s,O,I,P:IF"        "E!c,F,O,I,P,V" when held (three fields: O,P,S
//                           for classes x and e)
//   "E?e,O,I,P,S:IF"        "E!e,F,O,I,P,S,V" when held
//   "E?c,O,,P:IF"           one "E!c,F,O,I,P,V" per held index, in the order
//                           the values were declared or first set
//   "E?m,K,F,,0"            per matrix "E!m,K,F,m,0,type,v1,v2,v3,count"
//   "E?p,K,F,m,,0"          per component "E!p,K,F,m,id,0,level,ins,outs,first in,first out"
//   "g?R,0,C,F,1,X"         "g!R,0,C,F,1,X,value" when held
//   "g:R,0,C,F,N,X,D"       D (hexadecimal) kept at X; "g!R,0,C,F,N,X,D"
// Lines for a frame that is not a Morvessa frame, and malformed lines, get
// no answer. The log's verdicts read "morvessa set x,1,-,40=2", "morvessa
// query e,0,0,4B,0", "morvessa list s,3,13", "morvessa matrices 10A",
// "morvessa partitions 10A,0", "morvessa read 10B,3000013", "morvessa write
// 10B,50081=05", "morvessa no frame <F>" and "morvessa malformed".
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace routersim {

class CMorvessaFrames {
 public:
  // A reply that goes out later, after delayMs program milliseconds.
  struct Later {
    std::string text;
    int delayMs = 0;
  };
  // Whether the ID is a Morvessa frame of the device table, and its
  // autotime (program milliseconds).
  using FrameLookup = std::function<bool(int id, int& autotimeMs)>;

  // True for the four words above.
  static bool IsFrameLine(const std::string& word);
  // One "mparam", "mreg", "mmatrix" or "mcomp" line; false when malformed.
  bool AddLine(const std::string& line);
  // True for the bodies this class answers ("E:", "E?", "g?R", "g:R").
  static bool IsFrameCommand(const std::string& body);
  // Answers such a body: the replies now, those that follow later, and the
  // log's verdict.
  void Handle(const std::string& body, const FrameLookup& isFrame, std::vector<std::string>& replies,
              std::vector<Later>& later, std::string& verdict);

 private:
  // class, object, index (-1 none), parameter, sub-index (-1 none)
  using ParamKey = std::tuple<char, int, int, int, int>;
  struct Matrix {
    int card = 0, number = 0, type = 0, v1 = 0, v2 = 0, v3 = 0;
  };
  struct Component {
    int card = 0, matrix = 0, id = 0, level = 0, ins = 0, outs = 0, firstIn = 0, firstOut = 0;
  };
  struct Frame {
    // In the order they were declared or first set.
    std::vector<std::pair<ParamKey, int>> params;
    int* Find(const ParamKey& key);
    std::map<unsigned, int> registers;
    std::vector<Matrix> matrices;
    std::vector<Component> components;
  };

  // The frame of a Morvessa ID of the table; null (and the verdict) when
  // the ID is not one.
  Frame* FindFrame(const FrameLookup& isFrame, int id, int& autotimeMs, std::string& verdict);
  // Sets the value, or adds it at the end.
  static void Keep(Frame& frame, const ParamKey& key, int value);
  void HandleSet(const std::vector<std::string>& f, const FrameLookup& isFrame, std::vector<std::string>& replies,
                 std::vector<Later>& later, std::string& verdict);
  void HandleQuery(const std::string& body, const FrameLookup& isFrame, std::vector<std::string>& replies,
                   std::string& verdict);
  void HandleDiscovery(const std::vector<std::string>& f, const FrameLookup& isFrame,
                       std::vector<std::string>& replies, std::string& verdict);
  void HandleRegister(const std::string& body, const FrameLookup& isFrame, std::vector<std::string>& replies,
                      std::string& verdict);

  std::map<int, Frame> m_frames;
};

}  // namespace routersim
