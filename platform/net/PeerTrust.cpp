#include "platform/net/PeerTrust.h"

#include <sys/random.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

bool PeerUserId(int fd, uid_t& uid, pid_t* pid) {
  if (fd < 0) return false;
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer) return false;
  uid = peer.uid;
  if (pid) *pid = peer.pid;
  return true;
}

std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (::getrandom(raw.data(), raw.size(), 0) != static_cast<ssize_t>(raw.size())) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : raw) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

std::string HmacSha256Hex(const std::string& secret, const std::string& text) {
  const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                          QByteArray(secret.data(), static_cast<qsizetype>(secret.size())),
                                                          QCryptographicHash::Sha256)
                             .toHex();
  return std::string(mac.constData(), static_cast<std::size_t>(mac.size()));
}

bool SameProof(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return false;
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}
