// The handshake of a TCP connection to the router service, in which
// neither side sends the secret itself: the client's hello carries a fresh
// nonce, the service answers with one of its own and its proof of the
// client's (an HMAC-SHA256 keyed with the secret), and the client, once it
// has checked that proof, sends its proof of the service's nonce. The two
// proofs are of different texts, so neither can be replayed as the other.
#pragma once

#include <string>

namespace routerservice {

// A fresh nonce of random bytes, as hex; empty when there are no random
// bytes.
std::string NewServiceNonce();
// The proof of the nonce by the side that holds the secret (the service's
// or the client's), as hex.
std::string ServiceProof(const std::string& secret, bool ofService, const std::string& nonce);

}  // namespace routerservice
