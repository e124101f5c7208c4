/*
 * Makes random nonces and keyed proofs of them, the proving side's label hashed in front of the
 * nonce.
 */
#include "engine/service/ServiceHandshake.h"

#include "platform/net/PeerTrust.h"

namespace routerservice {

std::string NewServiceNonce() { return RandomHex(16); }

std::string ServiceProof(const std::string& secret, bool ofService, const std::string& nonce) {
  return HmacSha256Hex(secret, (ofService ? "routersvc service " : "routersvc client ") + nonce);
}

}  // namespace routerservice
