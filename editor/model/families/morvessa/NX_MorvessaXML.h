// CNX_MorvessaXML: the reader and writer of the configuration documents a
// Morvessa frame's control card exchanges with the editor, against the
// model of one frame: its configured and detected matrices with their
// components, control card 0 and its card list. Every document has the
// root "Norvex_CFG":
//   driver document        section "DRV"   WriteDriverFile / ReadDriverFile
//   advance partition doc  section "MP"    WriteAdvancePartitionFile / ReadPartitionFile
//   snapshot               "MP", "DRV", "FrameInfo", "System"   ReadSnapshot
//   "sysconfig.xml"        section "System"   ReadSystemFile / UpdateSystemFile
//
// Results: 0 success; -8 a required element, attribute or field is missing,
// empty or malformed, or the root is not "Norvex_CFG"; -11 no frame, the
// matrix list a section fills is empty, or a matrix the document names does
// not exist; the document utility's codes of creating, loading and saving.
// A section that fails part-way keeps what it applied before (each reader
// says where it stops); a file that does not load changes nothing.
//
// Document forms. Integers are decimal. Field texts are key=value pairs
// joined by ',' ("MaxDest=16,MaxSrc=16"): a key is found by a plain
// substring search and its value ends at the next ',' or '='. Value lists
// are decimal values joined by ','; readers take ',' and ';' and read an
// empty item as 0, and the count must equal the list's "qty" or its
// enclosing count. Dotted addresses have four decimal parts 0-255, the
// first the most significant byte.
//
// Limits: byte tables keep entries 0-31 or 0-255 and ignore the rest; a
// component's input and output lists hold at most 8200 values (a larger
// count or a longer list refuses the component with -8); names are cut to
// their fields (components 23 characters, card texts 51, file names 255).
//
// The rules database of the frame's firmware (for the allowed signal types
// of the matrices read) comes from the installed rules-database provider
// when the object is made; without a provider, or without an entry for a
// matrix type, a matrix read gets an empty allowed-signal list.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "editor/base/utilities/MSXMLUtility.h"

class CNX_AltrivonMatrixCard;
class CNX_Component;
class CNX_ControlCard;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_MorvessaRouter;
class CNX_OutOfRangeMatrix;
class CNX_RouterRulesDatabase;

class CNX_MorvessaXML : public CMSXMLUtility {
 public:
  static constexpr int kMissingItem = -8;
  static constexpr int kNoMatrix = -11;
  // Offsets above this are out of range (and read as it); levels 0-7 are in range.
  static constexpr int kMaxOffset = 8190;
  static constexpr int kLevelCount = 8;
  // The kinds of ReadByteList.
  enum ByteListKind { kAlarmEnable = 1, kEqBypass = 2, kSlewRate = 3, kStandard = 4, kAlarmAvailable = 5, kCableEq = 6 };
  // The source kinds of a matrix read (and of its report rows).
  enum SourceKind { kFromSimple = 1, kFromAdvanced = 2 };
  using PollResults = std::vector<std::unique_ptr<CNX_OutOfRangeMatrix>>;

  // pFrame is not owned; its firmware version picks the rules database.
  explicit CNX_MorvessaXML(CNX_MorvessaRouter* pFrame);
  ~CNX_MorvessaXML() override;

  // The list that gets a row per out-of-range component read (not owned;
  // none by default).
  void SetPollResults(PollResults* pList) { m_pPollResults = pList; }

  // ---- documents
  // The driver document of the configured matrices.
  int WriteDriverFile(LPCTSTR lpszPath);
  // Mode 2 fills the configured matrices, any other the detected ones.
  int ReadDriverFile(LPCTSTR lpszPath, int nMode);
  // The advance partition document of the configured matrices.
  int WriteAdvancePartitionFile(LPCTSTR lpszPath);
  int ReadPartitionFile(LPCTSTR lpszPath);
  // Mode 0 (the upload): the matrices and driver values into the detected
  // matrices, the alarm availability, the system section and the frame
  // information; other modes the alarm availability of the configured
  // matrices only. The result is the frame information's (or the alarm
  // availability's outside mode 0); -8 without "FrameInfo".
  int ReadSnapshot(LPCTSTR lpszPath, int nMode);
  int ReadSystemFile(LPCTSTR lpszPath);
  // Rewrites the port, option, file and time elements of an existing system
  // file from control card 0 and saves it in place.
  int UpdateSystemFile(LPCTSTR lpszPath);

  // ---- sections and elements
  int WriteDriver(const CXmlElement& drv, const CNX_MatrixManager* pMatrices);
  int ReadDriver(const CXmlElement& driver, int nMode);
  int ReadByteList(const CXmlElement& list, int nKind, CNX_Matrix* pMatrix);
  int WritePartition(const CXmlElement& mp, const CNX_MatrixManager* pMatrices);
  // ADV fills the configured list in mode 0 and the detected list in other
  // modes; SIMPL always the detected list. A list is replaced only when all
  // of its matrices were read.
  int ReadPartition(const CXmlElement& mp, int nMode);
  // Reads one matrix and appends it to the list.
  int ReadMatrix(const CXmlElement& mtx, CNX_MatrixManager& list, int nSourceKind);
  int WriteComponent(const CXmlElement& mtx, const CNX_Component* pComponent);
  int ReadComponent(const CXmlElement& comp, CNX_Component& component, int nMatrixNumber, int nSourceKind);
  int ReadFrameInfo(const CXmlElement& frameInfo);
  int ReadCard(const CXmlElement& card, CNX_AltrivonMatrixCard& target);
  // Mode 2 fills the configured matrices, any other the detected ones.
  int ReadCardAlarmAvailability(const CXmlElement& frameInfo, int nMode);
  int ReadAddressAttribute(const CXmlElement& element, LPCTSTR lpszName, BYTE abyAddress[4]);
  int ReadSystemElement(const CXmlElement& system);
  int ParseTimeServer(LPCTSTR lpszText);
  int WriteStructParms(const CXmlElement& system);
  int WriteSystemFileSettings(const CXmlElement& system);

 private:
  // Creates a document, loads the file and checks the root: 0 and the root,
  // the load's error, or -8 for another root.
  int OpenDocument(LPCTSTR lpszPath, CXmlElement& root);
  // Opens the file and hands read the section under the root: its result,
  // -8 without the section, or the error of opening.
  template <class Read>
  int ReadDocument(LPCTSTR lpszPath, LPCTSTR lpszSection, Read read);
  // Writes a document of one section: build fills the section element.
  template <class Build>
  int WriteDocument(LPCTSTR lpszPath, LPCTSTR lpszSection, Build build);
  CNX_ControlCard* ControlCard() const;
  CNX_MatrixManager* Matrices(bool bConfigured) const;

  // The element's own text.
  CString Text(const CXmlNode& node);
  // Appends a new element with the text (nullptr: none) to the parent.
  CXmlElement AppendElement(const CXmlNode& parent, LPCTSTR lpszName, LPCTSTR lpszText = nullptr);
  // Puts the new element in place of the first element of its name under
  // the parent (depth-first), or appends it to the parent.
  void ReplaceOrAppend(const CXmlElement& parent, const CXmlElement& element);
  // The decimal values of a value list; false past nMax values.
  bool ReadValues(LPCTSTR lpszText, std::vector<int>& values, std::size_t nMax);
  static CString JoinValues(const std::vector<int>& values);
  // The elements named prefix + a number (no sign, no leading zero) below
  // the parent, the first of each name in the order FindElement finds.
  static void IndexNumbered(const CXmlNode& parent, LPCTSTR lpszPrefix, std::map<int, CXmlElement>& out);
  // "major.minor" in decimal.
  static bool ParseVersion(const CString& text, int& nMajor, int& nMinor);
  // A decimal number with an optional sign, nothing else.
  static bool ParseDecimal(const CString& text, int& nValue);
  // The "MTX<i>" matrices below the parent for i below nCount into a new
  // list, which replaces the target when all of them were read; false with
  // the first failure in nError.
  bool ReadMatrixList(const CXmlElement& parent, int nCount, int nSourceKind, CNX_MatrixManager& target,
                      int& nError);
  // One component's input or output side (Ins or Outs).
  int ReadPorts(const CXmlElement& comp, CNX_Component& component, bool bInputs);

  CNX_MorvessaRouter* m_pFrame;
  std::unique_ptr<CNX_RouterRulesDatabase> m_pRules;
  PollResults* m_pPollResults = nullptr;
};
