#pragma once
// A map that enumerates in the order its keys were first inserted: the designers' tables are
// read "in table order", and several rules depend on that order.
#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;

    // Look-ups take anything that compares with the key (a string_view for string keys).
    template <class Q>
    [[nodiscard]] bool Contains(const Q& pKey) const {
        return m_Index.find(pKey) != m_Index.end();
    }
    template <class Q>
    [[nodiscard]] V* Find(const Q& pKey) {
        const auto it = m_Index.find(pKey);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    template <class Q>
    [[nodiscard]] const V* Find(const Q& pKey) const {
        const auto it = m_Index.find(pKey);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    // The value of pKey, appended default-constructed when the key is new.
    V& operator[](const K& pKey) {
        const auto [it, added] = m_Index.try_emplace(pKey, m_Entries.size());
        if (added) {
            m_Entries.emplace_back(pKey, V{});
        }
        return m_Entries[it->second].second;
    }
    void Clear() {
        m_Entries.clear();
        m_Index.clear();
    }
    [[nodiscard]] std::size_t size() const { return m_Entries.size(); }
    [[nodiscard]] bool empty() const { return m_Entries.empty(); }
    [[nodiscard]] auto begin() const { return m_Entries.cbegin(); }
    [[nodiscard]] auto end() const { return m_Entries.cend(); }

  private:
    std::vector<Entry> m_Entries;
    std::map<K, std::size_t, std::less<>> m_Index;
};
