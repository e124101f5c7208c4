// The router service's per-user secret: the service writes a fresh one at
// start into a file only its user can read, named after the port it
// listens on, and every client sends it in its hello, so that a process of
// another user on the same machine is refused. The folder is the user's
// runtime folder ($XDG_RUNTIME_DIR/ormisto), or /tmp/ormisto-<uid> when
// there is none; a folder that is not the user's own with mode 0700 is not
// used.
#pragma once

#include <string>

namespace routerservice {

// The user's own folder of the service (its socket, the secrets of its TCP
// ports); empty when no safe folder is there (made when missing and make
// is true).
std::string ServiceFolder(bool make = false);
// The socket the service listens on by default: "routersvc.socket" in that
// folder; empty when there is no safe folder.
std::string DefaultServiceSocketPath(bool make = false);
// The secret file of the service on that port; empty when no safe folder is
// there (the folder is made when it is missing and make is true).
std::string ServiceSecretPath(unsigned port, bool make = false);
// Reads the secret of the service on that port; false when there is none.
bool ReadServiceSecret(unsigned port, std::string& secret);
// Writes a fresh secret for the port (mode 0600, replacing a file left by
// an earlier service); false with the reason.
bool WriteServiceSecret(unsigned port, std::string& secret, std::string& error);
// The name a client process gives itself in its hello: the connections of
// one process are one client of the service.
std::string ServiceClientName();

}  // namespace routerservice
