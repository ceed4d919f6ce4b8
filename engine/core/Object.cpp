/*
 * Gives each object a fresh id and the token its handles watch.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace oto {
namespace {
std::atomic<std::uint64_t> g_NextId{1};
}

Object::Object() : m_Id(g_NextId++), m_Life(std::make_shared<char>(0)), m_WeakLife(m_Life) {}

}  // namespace oto
