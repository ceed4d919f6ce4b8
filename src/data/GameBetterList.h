#pragma once
// A small growable list: `size` used entries in a `buffer` that grows to 32 slots on the first
// Add and doubles from there. Clear keeps the buffer, so a list that is refilled over and over
// (the localization reader's record) stops allocating once it is big enough.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

template <class T>
class GameBetterList {
  public:
    // Number of used entries.
    int size = 0;
    // The slots; its length is the capacity. Empty until the first Add.
    std::vector<T> buffer;

    [[nodiscard]] int capacity() const { return static_cast<int>(buffer.size()); }

    // Any slot of the buffer, used or not. An index outside the buffer is logged and reaches a
    // spare slot instead, so a bad index never touches memory the list does not own.
    T& operator[](int i) {
        if (i < 0 || i >= capacity()) return OutOfRange(i);
        return buffer[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        if (i < 0 || i >= capacity()) return OutOfRange(i);
        return buffer[static_cast<std::size_t>(i)];
    }

    void Clear() { size = 0; }

    void Add(T item) {
        size = std::clamp(size, 0, capacity());  // `size` is public: never write past the buffer
        if (size == capacity()) Grow();
        buffer[static_cast<std::size_t>(size)] = std::move(item);
        ++size;
    }

    // The used entries.
    [[nodiscard]] const T* begin() const { return buffer.data(); }
    [[nodiscard]] const T* end() const { return buffer.data() + std::clamp(size, 0, capacity()); }
    [[nodiscard]] std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  private:
    void Grow() {
        const int newCapacity = buffer.empty() ? 32 : std::max(capacity() * 2, 32);
        std::vector<T> grown(static_cast<std::size_t>(newCapacity));
        for (int i = 0; i < size; ++i) {
            grown[static_cast<std::size_t>(i)] = std::move(buffer[static_cast<std::size_t>(i)]);
        }
        buffer = std::move(grown);
    }

    T& OutOfRange(int i) const {
        oto::Debug::LogError("GameBetterList: index " + std::to_string(i) + " is outside the buffer of " +
                             std::to_string(capacity()));
        m_Spare = T{};
        return m_Spare;
    }

    mutable T m_Spare{};
};
