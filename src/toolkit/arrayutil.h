#pragma once
#include <cstring>
#include <type_traits>

#include "core/dynarray.h"

// Removal and insertion for arrays of plain records.
template <class T>
void ArrayRemoveAt(CDynArray<T>& a, int i) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (i < 0 || i >= a.count) return;
    std::memmove(static_cast<void*>(a.data + i), a.data + i + 1, sizeof(T) * size_t(a.count - i - 1));
    a.SetSize(a.count - 1);
}

template <class T>
void ArrayInsertAt(CDynArray<T>& a, int i, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const T copy = value;  // value may live inside the array
    a.SetSize(a.count + 1);
    std::memmove(static_cast<void*>(a.data + i + 1), a.data + i, sizeof(T) * size_t(a.count - 1 - i));
    a.data[i] = copy;
}
