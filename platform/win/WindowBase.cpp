#include "platform/win/WindowBase.h"

#include "platform/win/MessageLayer.h"
#include "platform/win/QtBridge.h"
#include "platform/win/WindowTable.h"

CWindowBase::CWindowBase() = default;

CWindowBase::~CWindowBase() { DestroyHandle(); }

HWND CWindowBase::CreateHandle(bool topLevel, HWND parent) {
  if (m_hWnd) return m_hWnd;
  CMessageLayer& layer = CMessageLayer::Get();
  // Other processes reach the window through the endpoint; a Q*Application
  // made before the first window is attached here.
  layer.EnsureStarted();
  if (CMessageLayer::IsMessageThread()) CQtBridge::Sync();
  m_hWnd = CWindowTable::Add(this, topLevel, parent);
  return m_hWnd;
}

void CWindowBase::DestroyHandle() {
  if (!m_hWnd) return;
  CWindowTable::Remove(m_hWnd);
  CMessageLayer::Get().KillTimersOf(m_hWnd);
  m_hWnd = 0;
}

LRESULT CWindowBase::WindowProc(UINT, WPARAM, LPARAM) { return 0; }

CWindowBase* CWindowBase::FromHandle(HWND hWnd) { return CWindowTable::Find(hWnd); }
