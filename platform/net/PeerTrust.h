// What two local programs need to trust each other over a socket: the
// user id of the process at the other end of a Unix-domain socket, random
// nonces, and an HMAC-SHA256 by which a peer proves it holds a secret
// without sending it.
#pragma once

#include <sys/types.h>

#include <string>

// The user id (and process id) of the peer of a connected Unix-domain
// socket; false when the kernel does not know it (TCP, a closed socket).
bool PeerUserId(int fd, uid_t& uid, pid_t* pid = nullptr);

// A fresh nonce of `bytes` random bytes, as lower-case hex; empty when the
// system gives no random bytes.
std::string RandomHex(std::size_t bytes);

// The HMAC-SHA256 of the text keyed with the secret, as lower-case hex.
std::string HmacSha256Hex(const std::string& secret, const std::string& text);

// Compares two proofs in a time that does not tell where they differ;
// false for empty ones.
bool SameProof(const std::string& a, const std::string& b);
