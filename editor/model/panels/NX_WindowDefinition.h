// CNX_WindowDefinition: one window (text display) of an ABA-style panel
// page, and its kinds:
//
//   CNX_XYDestinationWindowDefinition   kind 0
//   CNX_SourceWindowDefinition          kind 1: controlled levels, status level
//     CNX_SingleBusWindowDefinition     kind 2: + one controlled destination
//   CNX_DisabledWindowDefinition        kind 0xFFFF
//
// Pages (NX_PageDefinition.h) own the definitions and make them by kind
// with CreateWindowDefinition. The level enables come from the editor
// context (NX_EditorContext.h).
//
// Stored records, each class writing its base's form first (16-bit words,
// read back without sign, so a window ID of -1 comes back as 65535):
//   base                w16 1 | w16 window ID | w16 kind
//   XY dest., disabled  w16 1 (read and ignored)
//   source              w16 2 | w16 status level | i32 follow-lowest | w16 controlled levels
//                       (schema 1 has no follow-lowest switch; it keeps its value)
//   single bus          w16 1 | w16 controlled destination
// A schema word a class does not accept skips that class's own fields (an
// archive error in a database file).
//
// Each definition makes its editor window (CreateEditor); the editors are
// windows of the panel dialogs, which install the maker of each kind at
// start-up (InstallEditorMaker).
#pragma once

#include "common/NXBitFlag.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CCrc16;
class CWnd;

class CNX_WindowDefinition : public CObject {
  DECLARE_SERIAL(CNX_WindowDefinition)
 public:
  enum { kXYDestination = 0, kSource = 1, kSingleBus = 2, kDisabled = 0xFFFF };
  // The kind of a plain definition that is none of the subclasses (only
  // the subclasses are made for use).
  static constexpr int kNoKind = -1;

  CNX_WindowDefinition();
  CNX_WindowDefinition(const CNX_WindowDefinition& other);
  ~CNX_WindowDefinition() override = default;

  // A new definition of that kind with its defaults; nullptr for any other
  // kind. The caller owns it.
  static CNX_WindowDefinition* CreateWindowDefinition(int nKind);
  // Reads a stored definition whose class its own record names: the base
  // record's kind decides which definition reads the rest. Nullptr (and
  // nothing more read) for a kind that has no definition. The caller owns it.
  static CNX_WindowDefinition* LoadWindow(CArchive& ar);

  // The base record, then the kind's own fields (SerializeFields).
  void Serialize(CArchive& ar) override;
  // Feeds the window's part of the panel configuration CRC.
  virtual void AddToCRC(CCrc16& crc) const;
  // A new editor window of the definition: a hidden child of the parent in
  // the rectangle, with the kind's control ID, editing this definition;
  // nullptr for a kind without an editor (or whose editor is not
  // installed). The caller owns it and deletes it before the definition.
  virtual CWnd* CreateEditor(CWnd* pParent, const RECT& rect);

  // What makes a kind's editor window (the definition, parent, rectangle,
  // control ID).
  using EditorMaker = CWnd* (*)(CNX_WindowDefinition& definition, CWnd* pParent, const RECT& rect, UINT nID);
  static void InstallEditorMaker(int nKind, EditorMaker maker);
  // The control IDs of the editors: XY destination 520, source 510, single bus 550.
  static constexpr UINT kXYDestinationEditorID = 520;
  static constexpr UINT kSourceEditorID = 510;
  static constexpr UINT kSingleBusEditorID = 550;
  // The base copies kind and ID; a subclass copies only from a definition
  // of its own kind (otherwise nothing changes).
  virtual CNX_WindowDefinition& operator=(const CNX_WindowDefinition& other);
  virtual bool operator==(const CNX_WindowDefinition& other) const;
  virtual bool operator!=(const CNX_WindowDefinition& other) const { return !(*this == other); }

  int GetKind() const { return m_nKind; }
  // The window ID.
  void SetValue(int nID) { m_nID = nID; }
  int GetValue() const { return m_nID; }

 protected:
  explicit CNX_WindowDefinition(int nKind) : m_nKind(nKind) {}
  // The installed maker's editor of the kind, or nullptr.
  CWnd* MakeEditor(int nKind, CWnd* pParent, const RECT& rect, UINT nID);
  // The fields a kind stores after the base record.
  virtual void SerializeFields(CArchive& /*ar*/) {}
  // Reads the schema word of a subclass that stores nothing else.
  static void SerializeSchemaOnly(CArchive& ar, LPCTSTR lpszClass);
  // The other definition has this one's kind and is a pClass.
  BOOL SameKind(const CNX_WindowDefinition& other, const CRuntimeClass* pClass) const;

  int m_nKind = kNoKind;
  int m_nID = -1;
};

class CNX_XYDestinationWindowDefinition : public CNX_WindowDefinition {
  DECLARE_SERIAL(CNX_XYDestinationWindowDefinition)
 public:
  CNX_XYDestinationWindowDefinition() : CNX_WindowDefinition(kXYDestination) {}
  CNX_XYDestinationWindowDefinition(const CNX_XYDestinationWindowDefinition& other);
  CWnd* CreateEditor(CWnd* pParent, const RECT& rect) override;
  CNX_WindowDefinition& operator=(const CNX_WindowDefinition& other) override;
  bool operator==(const CNX_WindowDefinition& other) const override;

 protected:
  void SerializeFields(CArchive& ar) override;
};

class CNX_DisabledWindowDefinition : public CNX_WindowDefinition {
  DECLARE_SERIAL(CNX_DisabledWindowDefinition)
 public:
  CNX_DisabledWindowDefinition() : CNX_WindowDefinition(kDisabled) {}
  CNX_DisabledWindowDefinition(const CNX_DisabledWindowDefinition& other);
  CNX_WindowDefinition& operator=(const CNX_WindowDefinition& other) override;
  bool operator==(const CNX_WindowDefinition& other) const override;

 protected:
  void SerializeFields(CArchive& ar) override;
};

class CNX_SourceWindowDefinition : public CNX_WindowDefinition {
  DECLARE_SERIAL(CNX_SourceWindowDefinition)
 public:
  // The status level when the window shows none.
  static constexpr int kNoLevel = 0xFFFF;

  CNX_SourceWindowDefinition() : CNX_WindowDefinition(kSource) {}
  CNX_SourceWindowDefinition(const CNX_SourceWindowDefinition& other);

  // The low byte of the effective status level, then the controlled levels
  // (16 bits, high byte first).
  void AddToCRC(CCrc16& crc) const override;
  CWnd* CreateEditor(CWnd* pParent, const RECT& rect) override;
  CNX_WindowDefinition& operator=(const CNX_WindowDefinition& other) override;
  bool operator==(const CNX_WindowDefinition& other) const override;

  // Sets the status level as it is (no recomputation).
  void SetStatusLevel(int nLevel) { m_nStatusLevel = nLevel; }
  int GetStatusLevel() const { return m_nStatusLevel; }
  // The status level the panel shows: kNoLevel when that level is not
  // enabled in the database.
  int GetEffectiveLevel() const;
  // Stores the mask, then UpdateStatusLevel.
  void SetControlledLevels(const CNXBitFlag& levels);
  // The controlled levels masked with the database's level enables.
  void GetControlledLevels(CNXBitFlag& levels) const;
  // The controlled levels as stored.
  const CNXBitFlag& GetStoredControlledLevels() const { return m_controlled; }
  // Stores the switch, then UpdateStatusLevel.
  void SetFollowLowest(int nOn);
  int GetFollowLowest() const { return m_nFollowLowest; }
  // While follow-lowest is on: the status level becomes the lowest level
  // that is controlled and enabled, kNoLevel when none is.
  void UpdateStatusLevel();

 protected:
  explicit CNX_SourceWindowDefinition(int nKind) : CNX_WindowDefinition(nKind) {}
  void SerializeFields(CArchive& ar) override;
  void CopySourceFields(const CNX_SourceWindowDefinition& other);
  BOOL SourceFieldsEqual(const CNX_SourceWindowDefinition& other) const;

  int m_nStatusLevel = 0;
  CNXBitFlag m_controlled;
  int m_nFollowLowest = 1;
};

class CNX_SingleBusWindowDefinition : public CNX_SourceWindowDefinition {
  DECLARE_SERIAL(CNX_SingleBusWindowDefinition)
 public:
  CNX_SingleBusWindowDefinition() : CNX_SourceWindowDefinition(kSingleBus) {}
  CNX_SingleBusWindowDefinition(const CNX_SingleBusWindowDefinition& other);

  // The source window's part, then the destination (16 bits, high first).
  void AddToCRC(CCrc16& crc) const override;
  CWnd* CreateEditor(CWnd* pParent, const RECT& rect) override;
  CNX_WindowDefinition& operator=(const CNX_WindowDefinition& other) override;
  bool operator==(const CNX_WindowDefinition& other) const override;

  void SetDestination(int nDestination) { m_nDestination = nDestination; }
  int GetDestination() const { return m_nDestination; }

 protected:
  void SerializeFields(CArchive& ar) override;

 private:
  int m_nDestination = 0;
};
