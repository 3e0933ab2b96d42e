#include "common/protocol/Sha1.h"

namespace Poker {

CSha1::CSha1() { reset(); }
void CSha1::reset() { m_blockCount = 0; m_block.clear(); for (auto& w : m_words) w = 0; }
void CSha1::update(const std::string&) {}
void CSha1::update(std::istream&) {}
void CSha1::finish() {}
std::string CSha1::toHex() const { return std::string(); }
void CSha1::writeDigest(std::ostream&) const {}
std::string CSha1::digestFile(const std::string&) { return std::string(); }
void CSha1::transform(const uint8_t*) {}

} // namespace Poker
