// CNXActiveSalvos: the active-salvos box of a panel (child id 102). The
// panel gives it every salvo with its crosspoints and then every live
// crosspoint; the box lists, by name, the salvos whose crosspoints are all
// routed in the live router (a salvo without crosspoints is never active).
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CListBox;

class CNXActiveSalvos : public CWnd {
  DECLARE_DYNAMIC(CNXActiveSalvos)

 public:
  enum : int { IDC_ACTIVE_LIST = 1 };

  CNXActiveSalvos();
  ~CNXActiveSalvos() override;

  // A hidden child of the panel; the panel styles place and show it.
  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

  void Empty();
  void AddSalvo(int salvoId, const char* name);
  void AddCrosspoint(int salvoId, int level, int source, int destination);
  // The live source of (level, destination) is now source; true when that
  // made a salvo active or inactive.
  bool MarkLive(int level, int source, int destination);
  // Shows the active salvos in the list.
  void Repaint();

  bool IsSalvoActive(int salvoId) const;
  int GetSalvoCount() const { return static_cast<int>(m_salvos.size()); }
  // Ids of the active salvos in the order they were added.
  std::vector<int> GetActiveSalvos() const;
  CListBox* GetList() const { return m_list.get(); }
  // The width that shows the longest name of every salvo it was given
  // whole, beside the list's frame and scroll bar; 0 before it is created.
  // Any of them may become active, so a layout gives the box this much.
  int GetWidthForNames() const;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  struct Crosspoint {
    int level, source, destination;
  };
  struct Salvo {
    int id;
    CString name;
    std::vector<Crosspoint> crosspoints;
    bool active = false;
  };
  bool Evaluate(Salvo& s) const;

  std::vector<Salvo> m_salvos;
  std::map<std::pair<int, int>, int> m_live;  // (level, destination) -> source
  std::unique_ptr<CListBox> m_list;
};
