// CNX_WildPanelReader: reads one panel's sections of the wild panel file
// into a physical panel. The file lies beside the database (its path with
// the extension ".wld") and is an ini file with, for panel ID P:
//
//   [Panel5Defn]
//   PanelStyle=16X16P          the panel size word, which gives the model
//   PanelName=STUDIO           up to 14 characters
//   ValidLevels=0,1            levels counted from 0
//   [Panel5ButnGroup1]         the auxiliary keys
//   Butn1=TAKE
//   [Panel5ButnGroup2]         the key rows (see GetGroupPlace)
//   Butn1=SOURCE,1
//
// Every problem becomes one line of the attached list, its context the
// section, key and value (" [Panel5ButnGroup2],\tButn1=SOURCE,99:\t").
#pragma once

#include "editor/model/panels/NX_PanelKeyParser.h"
#include "platform/core/String.h"

class CNX_CStringList;
class CNXPhysicalPanel;
class CProfileSnapshot;

class CNX_WildPanelReader {
 public:
  // The most keys a group gives.
  static constexpr int kMaxGroupKeys = 32;

  CNX_WildPanelReader(CNXPhysicalPanel& panel, int nPanelId);
  ~CNX_WildPanelReader();
  CNX_WildPanelReader(const CNX_WildPanelReader&) = delete;
  CNX_WildPanelReader& operator=(const CNX_WildPanelReader&) = delete;

  // The list the error lines go to (the parser's too); null for none.
  void SetErrorList(CNX_CStringList* pErrors);
  const CString& GetFilePath() const { return m_path; }
  // The wild panel file of the open database.
  static CString GetWildFilePath();
  int GetPanelModel() const { return m_nModel; }

  // 1 when the whole panel was read without error and passes the panel
  // check; else 0.
  int ReadPanel();

  // The button groups of a model and the keys each gives (0 for a model of
  // no panel size word).
  static int GetGroupCount(int nModel);
  static int GetGroupKeyCount(int nModel, int nGroup);
  // Bank and position of key n (from 0) of group g (from 0).
  static void GetGroupPlace(int nModel, int nGroup, int nKey, int& nBank, int& nPosition);

 private:
  int ReadGroup(const CProfileSnapshot& file, int nGroup);

  CNX_CStringList* m_pErrors = nullptr;
  CNXPhysicalPanel& m_panel;
  CString m_path;
  int m_nPanelId;
  int m_nModel = 0;
  CString m_context;
  CNX_PanelKeyParser m_parser;
};
