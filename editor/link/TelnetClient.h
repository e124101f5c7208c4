// CTelnetClient: the socket with which the firmware upgrades talk to a
// device's command shell. It collects what arrives, answers the telnet
// option negotiation on its own (echo and suppress go-ahead are accepted,
// everything else declined) and hands every received text line to its owner
// through a callback; the owner recognises the prompts in the lines and
// sends its answers with Send.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/net/AsyncSocket.h"

class CTelnetClient : public CSocket {
 public:
  // A notification for the owner, given the owner's user data.
  using Callback = void (*)(UINT_PTR userData);
  // Received lines kept for the owner; older ones are dropped beyond it.
  static constexpr size_t kMaxLines = 256;
  // The bytes taken by one read.
  static constexpr int kReadSize = 1024;

  CTelnetClient();
  ~CTelnetClient() override;

  void SetUserData(UINT_PTR userData) { m_userData = userData; }
  void SetConnectedCallback(Callback fn) { m_onConnected = fn; }
  void SetSentCallback(Callback fn) { m_onSent = fn; }
  void SetLineCallback(Callback fn) { m_onLine = fn; }
  void SetClosedCallback(Callback fn) { m_onClosed = fn; }

  // The oldest received line, removed from the list; empty when none.
  CString PopLine();
  size_t GetLineCount() const { return m_lines.size(); }
  // TRUE once the peer has closed the connection.
  BOOL IsClosedByPeer() const { return m_closedByPeer; }

  // The work of one read: splits the bytes into lines, takes the telnet
  // commands out of them, queues each line's text, tells the owner and
  // answers the commands of the line.
  void ProcessRead(const char* data, int length);

  void Close() override;

 protected:
  void OnReceive(int nErrorCode) override;
  void OnConnect(int nErrorCode) override;
  void OnSend(int nErrorCode) override;
  void OnClose(int nErrorCode) override;

 private:
  void Notify(Callback fn) const;
  // The text of one raw line; its commands go to the pending list.
  std::string ParseLine(const std::string& raw);
  // The answer to the pending commands (empty when none is due).
  std::string BuildAnswer() const;

  UINT_PTR m_userData = 0;
  Callback m_onConnected = nullptr;
  Callback m_onSent = nullptr;
  Callback m_onLine = nullptr;
  Callback m_onClosed = nullptr;
  std::vector<std::string> m_rawLines;
  std::deque<CString> m_lines;
  std::vector<std::string> m_pending;
  bool m_closedByPeer = false;
};
