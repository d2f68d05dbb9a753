// SmallVector.hpp -- a vector of plain values that keeps its first N in place and goes to the
// heap only beyond them. For short lists on hot paths (a transform's children, a run of hats)
// where a heap block per list, or per call, would be most of the cost.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace engine {

template <class T, std::size_t N>
class SmallVector {
    // reserve moves elements as raw bytes, and clear, pop_back and erase drop them without
    // destroying them; both rely on this.
    static_assert(std::is_trivially_copyable_v<T>, "SmallVector holds plain values only");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVector() = default;
    SmallVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    template <class It>
    SmallVector(It first, It last) {
        assign(first, last);
    }
    // Copies element by element into this list's own storage: a memberwise copy would leave _data
    // pointing into the other list. With no move constructor declared, moving a list copies it
    // too.
    SmallVector(const SmallVector& o) { assign(o.begin(), o.end()); }
    SmallVector& operator=(const SmallVector& o) {
        if (this != &o) assign(o.begin(), o.end());
        return *this;
    }
    ~SmallVector() {
        if (_data != _inline) delete[] _data;
    }

    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }

    void push_back(const T& v) {
        if (_size == _capacity) reserve(_capacity * 2);
        _data[_size++] = v;
    }
    void pop_back() {
        assert(_size > 0 && "SmallVector: pop_back on an empty list");
        --_size;
    }
    iterator insert(const_iterator at, const T& v) {
        // Kept as an index because push_back may move the elements to a new block, which leaves
        // `at` dangling.
        const std::size_t i = static_cast<std::size_t>(at - _data);
        push_back(v);
        // The new value is appended, then rotated into place: c inserted at 2 in a b d gives a b d
        // c, then a b c d.
        std::rotate(_data + i, _data + _size - 1, _data + _size);
        return _data + i;
    }
    template <class It>
    iterator insert(const_iterator at, It first, It last) {
        const std::size_t i = static_cast<std::size_t>(at - _data);
        const std::size_t old = _size;
        for (; first != last; ++first) push_back(*first);
        // Brings the appended run in front of the old tail, with both keeping their order. An
        // empty run changes nothing.
        std::rotate(_data + i, _data + old, _data + _size);
        return _data + i;
    }
    iterator erase(const_iterator first, const_iterator last) {
        T* f = _data + (first - _data);
        T* l = _data + (last - _data);
        // Closes the gap by moving the tail down: erasing indices 1 and 2 of five elements moves
        // two and leaves a size of 3. Capacity stays, and the returned position is that of the
        // element after the gap.
        T* end = std::move(l, _data + _size, f);
        _size = static_cast<std::size_t>(end - _data);
        return f;
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    void clear() { _size = 0; }
    void reserve(std::size_t capacity) {
        // Capacity only grows. With N = 4 the fifth push_back asks for 8, and from then on the
        // list stays on the heap, even after clear.
        if (capacity <= _capacity) return;
        T* grown = new T[capacity];
        std::memcpy(static_cast<void*>(grown), _data, _size * sizeof(T));
        // The old block goes only after its elements are copied, and the in-place array was never
        // allocated. Iterators and references from before a growth are invalid afterwards.
        if (_data != _inline) delete[] _data;
        _data = grown;
        _capacity = capacity;
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::size_t capacity() const { return _capacity; }
    T& operator[](std::size_t i) { return _data[i]; }
    const T& operator[](std::size_t i) const { return _data[i]; }
    T& at(std::size_t i) {
        assert(i < _size && "SmallVector: index out of range");
        return _data[i];
    }
    const T& at(std::size_t i) const {
        assert(i < _size && "SmallVector: index out of range");
        return _data[i];
    }
    T& front() { return _data[0]; }
    const T& front() const { return _data[0]; }
    // Needs a non-empty list: at size 0 the unsigned index would wrap round.
    T& back() { return _data[_size - 1]; }
    const T& back() const { return _data[_size - 1]; }
    T* data() { return _data; }
    const T* data() const { return _data; }
    iterator begin() { return _data; }
    iterator end() { return _data + _size; }
    const_iterator begin() const { return _data; }
    const_iterator end() const { return _data + _size; }

    // The four-iterator form also compares lengths; capacity and where the elements live play no
    // part.
    friend bool operator==(const SmallVector& a, const SmallVector& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

private:
    T _inline[N] = {};
    // Equality with _inline is the one sign that no heap block is owned; the destructor and
    // reserve both test it.
    T* _data = _inline;
    std::size_t _size = 0;
    std::size_t _capacity = N;
};

}  // namespace engine
