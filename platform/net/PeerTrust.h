// What two local programs need to trust each other over a socket: the
// user id of the process at the other end of a Unix-domain socket, or of a
// TCP connection from this machine, random nonces, and an HMAC-SHA256 by
// which a peer proves it holds a secret without sending it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The user id (and process id) of the peer of a connected Unix-domain
// socket; false when the kernel does not know it (TCP, a closed socket).
bool PeerUserId(int fd, uid_t& uid, pid_t* pid = nullptr);

// The user ids of the processes that hold the other ends of connected TCP
// sockets, when those ends are on this machine: for each socket the owner
// of the socket listed in /proc/net/tcp or /proc/net/tcp6 whose own address
// and port are its peer's and whose peer is it; none when the other end is
// on another machine (or in another network namespace), or when no process
// holds it any more (the kernel keeps no owner for a socket that was
// closed, and lists it as root's), or for a socket that is not TCP. One
// pass over the tables answers them all: the kernel walks the whole of its
// table for every read of it, however few sockets are in it.
std::vector<std::optional<uid_t>> LocalTcpPeerUserIds(const std::vector<int>& fds);

// A fresh nonce of `bytes` random bytes, as lower-case hex; empty when the
// system gives no random bytes.
std::string RandomHex(std::size_t bytes);

// The HMAC-SHA256 of the text keyed with the secret, as lower-case hex.
std::string HmacSha256Hex(const std::string& secret, const std::string& text);

// Compares two proofs in a time that does not tell where they differ;
// false for empty ones.
bool SameProof(const std::string& a, const std::string& b);
