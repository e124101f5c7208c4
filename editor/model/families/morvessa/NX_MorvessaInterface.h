// CNX_MorvessaInterface: the command channel to one Morvessa frame
// (interface kind 3, device type 0x41). On top of the device channel it
// speaks the frame's command families: module registers ("g?R", "g:R",
// answered "g!R"), parameters ("E:", "E?", answered "E!"), the discovery of
// matrices and components ("E?m", "E?p") and three "J:" requests.
//
// Commands carry the frame ID (second field of every "E", "g" and most "J"
// lines, and the number after ":I" of every "E?" query) and the target
// frame ID (the web-user query); both are -1 until set. Numbers go out in
// upper-case hexadecimal without leading zeros. The card text is "10B" for
// card selector 2 (the advanced control style) and "10A" otherwise; a
// register address is register | sub-index << 16 | module << 24.
//
// Results: 0 success; the send's negative result when the line did not go
// out; -6 no matching answer before the deadline; -2 aborted. Every
// operation empties the reply queue first. Deadlines: W is the channel's
// max-wait deadline, R its reply deadline (re-armed after every answer of
// the class asked, where the operation says so), and ExecuteAndWait waits
// twice the max-wait setting without the response time.
//
// Answers are matched at field boundaries: an echo must end where the line
// or a field ends, and every number of a query's answer must be
// hexadecimal. Answers that do not match (another frame, another class,
// malformed fields) are dropped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"

class CUIntArray;
class CNX_MorvessaMatrix;

class CNX_MorvessaInterface : public CNX_DownloadableDeviceInterface {
 public:
  static constexpr int kInterfaceKind = 3;
  // The card address the frame model discovers with.
  static constexpr int kDiscoveryCard = 0x10A;
  // The "not set" value of lists and gains.
  static constexpr UINT kNoValue = 0xFFFF;

  explicit CNX_MorvessaInterface(CWnd* pParent);
  ~CNX_MorvessaInterface() override;

  void SetFrameID(int nFrameID) { m_nFrameID = nFrameID; }
  int GetFrameID() const { return m_nFrameID; }
  void SetTargetFrameID(int nFrameID) { m_nTargetFrameID = nFrameID; }
  int GetTargetFrameID() const { return m_nTargetFrameID; }

  // ---- primitives
  // "g?R,0,C,F,1,X"; the value after the echo "g!R,0,C,F,1,X,".
  int ReadCardRegister(int nCardSelector, int nModule, int nRegister, int& nValue, int nSubIndex);
  // "g:R,0,C,F,N,X,D" and its echo; D must be hexadecimal digits (else -1,
  // nothing sent).
  int WriteCardRegister(int nCardSelector, int nModule, int nSubIndex, int nRegister, int nByteCount,
                        LPCTSTR lpszData);
  // "E:c,F,O[,I],P[,S],V" and its echo; -1 leaves the index or sub-index out.
  int SetParameter(char cClass, int nObject, int nIndex, int nSubIndex, int nParam, int nValue);
  // "E:c,F,O,P,V". For parameter 0x14 the frame answers value 1 while busy:
  // only an echo with another value ends the wait.
  int ExecuteAndWait(char cClass, int nObject, int nParam, int nValue);
  // "E?c,O[,I],P:IF"; class x answers carry no index, so a class-x query
  // with an index never succeeds.
  int QueryParameter(char cClass, int nObject, int nIndex, int nParam, int& nValue);
  // "E?c,O[,I],P,S:IF", the answer with the sub-index after the parameter.
  int QueryParameterSub(char cClass, int nObject, int nIndex, int nSubIndex, int nParam, int& nValue);
  // "E?c,O,,P:IF": each answer F,O,I,P,V with I inside the list stores V at
  // I; ends after as many stored answers as the list has entries, or when R
  // passes. 0 when one was stored.
  int QueryParameterList(char cClass, int nObject, int nParam, CUIntArray& list);
  // "E?m,K,F,,0": appends a matrix per answer of this card and frame until R
  // (re-armed per answer) or W passes. 0 when one was appended.
  int QueryMatrixList(int nCardAddress, std::vector<std::unique_ptr<CNX_MorvessaMatrix>>& matrices);
  // "E?p,K,F,m,,0": adds each component of the matrix not held yet, until
  // the matrix's component count is held or R or W passes. 0 when one was
  // added.
  int QueryMatrixPartitions(int nCardAddress, CNX_MorvessaMatrix& matrix);
  // "J:A,F,?,0,4,0": the first "J:" line decides; only A,F,!,0,4,0 is ready.
  int QueryFrameReady();
  // "J:A,F,?,1,0,1": the "J:" line A,F,!,1,0,A succeeds; others are skipped.
  int UpdateHardwareFile();
  // "J:A,T,?,D": the two numbers after "J:A,T,!,D," (1 when non-zero).
  int QueryWebUserSupport(int& nFlag1, int& nFlag2);

  // ---- operations (O the matrix number; lists of 32-bit values)
  int SetVideoTransitionType(int nObject, int nValue);
  int SetVideoTransitionDuration(int nObject, int nValue);
  int SetAudioTransitionType(int nObject, int nValue);
  int SetAudioTransitionDuration(int nObject, int nValue);
  // The duration is asked only when the type came.
  int GetVideoTransition(int nObject, int& nType, int& nDuration);
  int GetAudioTransition(int nObject, int& nType, int& nDuration);
  int GetReferenceFormat(int nObject, int& nValue);
  int SetQuietSwitchFadeTime(int nObject, int nValue);
  // All three are asked; the result is the last one's.
  int GetQuietSwitchStatus(int nObject, int& nA, int& nB, int& nC);
  // The list operations below stop at the first failure and go as far as
  // the shorter of their two lists.
  int SetQuietSwitchDestinations(int nObject, const CUIntArray& destinations, const CUIntArray& flags);
  int GetQuietSwitchDestinations(int nObject, CUIntArray& list);
  int SetOutputReclockers(int nObject, const CUIntArray& outputs, const CUIntArray& values, BOOL bExecute);
  // values sized like outputs; a failed entry is 0; the last failure, else 0.
  int GetOutputReclockers(int nObject, const CUIntArray& outputs, CUIntArray& values);
  int SetAuxOutputSlewRates(int nObject, const CUIntArray& outputs, const CUIntArray& values);
  int SetInputEqualizers(int nObject, const CUIntArray& inputs, const CUIntArray& values);
  int SetAutoTimeInclusion(int nObject, const CUIntArray& values, BOOL bExecute);
  int GetSourcesInTime(int nObject, CUIntArray& list);
  int GetAutoTimeInclusion(int nObject, CUIntArray& list);
  int GetSourceTimes(int nObject, CUIntArray& list, BOOL bVertical);
  int GetSourceSignalStatus(int nLevel, int nLevelInput, int& nValue);
  // Four values of group g (sub-indexes 4g to 4g + 3); 0xFFFF is skipped
  // when setting, and an entry not answered stays 0xFFFF; the result of a
  // get is that of its last query.
  int SetAudioGains(int nObject, int nOutput, int nGroup, const UINT values[4]);
  int GetAudioGains(int nObject, int nOutput, int nGroup, UINT values[4]);
  int SetAudioSources(int nObject, int nOutput, int nGroup, const UINT values[4]);
  int GetAudioSources(int nObject, int nOutput, int nGroup, UINT values[4]);
  // Two values of group g (sub-indexes 2g and 2g + 1).
  int SetAudioEffects(int nObject, int nOutput, int nGroup, const UINT values[2]);
  int GetAudioEffects(int nObject, int nOutput, int nGroup, UINT values[2]);
  // Bypassed: processing off (value 0).
  int SetRouterBypass(BOOL bBypass);
  // True only when the frame answered value 0.
  BOOL IsRouterBypassed();
  int RestoreFactoryDefaults(int nCardSelector);

  // ---- readers of the frame's answers (no channel state)
  // The fields after "E!c," of a parameter answer: frame, object, the index
  // unless bIndex is false, parameter, the sub-index when bSub, value. False
  // unless the line begins "E!c," and holds exactly those hexadecimal fields.
  struct ParameterAnswer {
    int nFrame = 0, nObject = 0, nIndex = -1, nParam = 0, nSubIndex = -1, nValue = 0;
  };
  static bool ParseParameterAnswer(LPCTSTR lpszLine, char cClass, bool bIndex, bool bSub, ParameterAnswer& answer);
  // "E!m,K,F,m,0,type,v1,v2,v3,count" into the card, frame, the fifth field
  // and the matrix's values.
  static bool ParseMatrixAnswer(LPCTSTR lpszLine, int& nCard, int& nFrame, int& nZero, CNX_MorvessaMatrix& matrix);
  // "E!p,K,F,m,id,0,level,ins,outs,first in,first out"; fields[10] in order.
  static bool ParsePartitionAnswer(LPCTSTR lpszLine, int fields[10]);
  // The "J:" answer's fields after "J:" as hexadecimal numbers, "!" third:
  // false for another form. nCount receives how many numbers came (at most
  // nMax, more is false); the "!" is not counted.
  static bool ParseJAnswer(LPCTSTR lpszLine, int* pFields, int nMax, int& nCount);
  // The value after an echo that ends at pEnd: "," and hexadecimal digits
  // up to the end of the line or the next ','.
  static bool ParseValueAfter(LPCTSTR pEnd, int& nValue);
  // Whether the line contains the echo at a field boundary (the line or a
  // field ends after it); pEnd receives where it ends.
  static bool ContainsEcho(LPCTSTR lpszLine, LPCTSTR lpszEcho, LPCTSTR* ppEnd = nullptr);

 private:
  // "10B" for selector 2, else "10A".
  static LPCTSTR CardText(int nCardSelector);
  static unsigned RegisterAddress(int nModule, int nRegister, int nSubIndex);
  // The shared query of QueryParameter and QueryParameterSub.
  int Query(char cClass, int nObject, int nIndex, bool bSub, int nSubIndex, int nParam, int& nValue);
  // Sends after emptying the queue and waits until an answer contains the
  // echo at a field boundary.
  int SendAndWaitEcho(LPCTSTR lpszCommand, LPCTSTR lpszEcho, long deadline);
  // Sends a discovery query and hands take each answer that begins with
  // the prefix (true: the last one needed) until R, re-armed per answer, or
  // W passes: 1 when take ended it, 0 at the deadline, -2 aborted, or the
  // send's negative result.
  int Discover(LPCTSTR lpszCommand, LPCTSTR lpszPrefix, const std::function<bool(const char*)>& take);
  // "E:c,F,O" plus the index, parameter, sub-index and value fields.
  CString ParameterFields(char cClass, int nObject, int nIndex, int nParam, int nSubIndex, int nValue) const;
  int SetList(char cClass, int nObject, const CUIntArray& indexes, const CUIntArray& values, int nParam);
  int GetGroup(int nObject, int nOutput, int nParam, int nFirstSub, int nCount, UINT* pValues);
  int SetGroup(int nObject, int nOutput, int nParam, int nFirstSub, int nCount, const UINT* pValues);
  int PresetAndList(char cClass, int nObject, int nParam, CUIntArray& list, UINT nPreset);
  // Deadline of twice the max-wait setting.
  long GetExecuteDeadline() const;

  int m_nFrameID = -1;
  int m_nTargetFrameID = -1;
};

// Registers the channel with the channel factory for interface kind 3 (and
// so for device type 0x41); calling it again registers it again (after a
// test took the kind over, say).
void RegisterMorvessaInterface();
