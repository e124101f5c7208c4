// CNX_HotSpotDescription: what a click on the picture of an ABA-style
// panel hit, as the key-position tables answer it:
//
//   CNX_WindowHotSpot          kind 0: a window
//   CNX_ButnHotSpot            a key (the kind comes from its subclasses)
//     CNX_CatIdxButnHotSpot    kind 1: a category/index key
//     CNX_FucntionButnHotSpot  kind 2: a function key
//   CNX_WindButnHotSpot        kind 3: a key under a window
//
// Numbers are 0-based. Stored records, each class writing its base's form
// first:
//   base            w16 1 | w16 kind
//   key             w16 1 | i32 key
//   cat/idx, func.  w16 1 (read and ignored)
//   window key      w16 1 | i32 key within the window | i32 window
//   window          w16 1 | i32 window
// A schema word a class does not accept skips that class's own fields (an
// archive error in a database file).
//
// Assignment and comparison between subclasses work only between objects
// of exactly the same class: otherwise = changes nothing and == is false.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_HotSpotDescription : public CObject {
  DECLARE_SERIAL(CNX_HotSpotDescription)
 public:
  enum { kWindow = 0, kCatIdxButton = 1, kFunctionButton = 2, kWindowButton = 3 };

  CNX_HotSpotDescription() = default;
  CNX_HotSpotDescription(const CNX_HotSpotDescription& other) : CObject(), m_nKind(other.m_nKind) {}

  // A new description of kind 0-3 with its defaults; nullptr for any other
  // kind. The caller owns it.
  static CNX_HotSpotDescription* CreateDescription(int nKind);

  void Serialize(CArchive& ar) override;
  // The base copies the kind; a subclass copies only from its own class.
  virtual CNX_HotSpotDescription& operator=(const CNX_HotSpotDescription& other);
  virtual bool operator==(const CNX_HotSpotDescription& other) const;
  virtual bool operator!=(const CNX_HotSpotDescription& other) const { return !(*this == other); }

  int GetKind() const { return m_nKind; }

 protected:
  explicit CNX_HotSpotDescription(int nKind) : m_nKind(nKind) {}
  bool SameClass(const CNX_HotSpotDescription& other) const {
    return other.GetRuntimeClass() == GetRuntimeClass();
  }

  int m_nKind = 0;
};

class CNX_WindowHotSpot : public CNX_HotSpotDescription {
  DECLARE_SERIAL(CNX_WindowHotSpot)
 public:
  CNX_WindowHotSpot() : CNX_HotSpotDescription(kWindow) {}
  CNX_WindowHotSpot(const CNX_WindowHotSpot& other) = default;

  void Serialize(CArchive& ar) override;
  CNX_HotSpotDescription& operator=(const CNX_HotSpotDescription& other) override;
  bool operator==(const CNX_HotSpotDescription& other) const override;

  void SetWindow(int nWindow) { m_nWindow = nWindow; }
  int GetWindow() const { return m_nWindow; }

 private:
  int m_nWindow = 0;
};

class CNX_ButnHotSpot : public CNX_HotSpotDescription {
  DECLARE_SERIAL(CNX_ButnHotSpot)
 public:
  CNX_ButnHotSpot() = default;
  CNX_ButnHotSpot(const CNX_ButnHotSpot& other) = default;

  void Serialize(CArchive& ar) override;
  CNX_HotSpotDescription& operator=(const CNX_HotSpotDescription& other) override;
  bool operator==(const CNX_HotSpotDescription& other) const override;

  void SetButton(int nButton) { m_nButton = nButton; }
  int GetButton() const { return m_nButton; }

 protected:
  explicit CNX_ButnHotSpot(int nKind) : CNX_HotSpotDescription(nKind) {}

  int m_nButton = 0;
};

class CNX_CatIdxButnHotSpot : public CNX_ButnHotSpot {
  DECLARE_SERIAL(CNX_CatIdxButnHotSpot)
 public:
  CNX_CatIdxButnHotSpot() : CNX_ButnHotSpot(kCatIdxButton) {}
  CNX_CatIdxButnHotSpot(const CNX_CatIdxButnHotSpot& other) = default;
  using CNX_ButnHotSpot::operator=;
  CNX_CatIdxButnHotSpot& operator=(const CNX_CatIdxButnHotSpot& other) = default;
  void Serialize(CArchive& ar) override;
};

class CNX_FucntionButnHotSpot : public CNX_ButnHotSpot {
  DECLARE_SERIAL(CNX_FucntionButnHotSpot)
 public:
  CNX_FucntionButnHotSpot() : CNX_ButnHotSpot(kFunctionButton) {}
  CNX_FucntionButnHotSpot(const CNX_FucntionButnHotSpot& other) = default;
  using CNX_ButnHotSpot::operator=;
  CNX_FucntionButnHotSpot& operator=(const CNX_FucntionButnHotSpot& other) = default;
  void Serialize(CArchive& ar) override;
};

class CNX_WindButnHotSpot : public CNX_HotSpotDescription {
  DECLARE_SERIAL(CNX_WindButnHotSpot)
 public:
  CNX_WindButnHotSpot() : CNX_HotSpotDescription(kWindowButton) {}
  CNX_WindButnHotSpot(const CNX_WindButnHotSpot& other) = default;

  void Serialize(CArchive& ar) override;
  CNX_HotSpotDescription& operator=(const CNX_HotSpotDescription& other) override;
  bool operator==(const CNX_HotSpotDescription& other) const override;

  void SetWindow(int nWindow) { m_nWindow = nWindow; }
  int GetWindow() const { return m_nWindow; }
  // The key within the window.
  void SetButton(int nButton) { m_nButton = nButton; }
  int GetButton() const { return m_nButton; }

 private:
  int m_nWindow = 0;
  int m_nButton = 0;
};
