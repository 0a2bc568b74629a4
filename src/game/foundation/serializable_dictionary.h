#pragma once
// SerializableDictionary: a dictionary that is stored as two lists side by side, its keys and
// their values, so that saves and designer files can hold it. Whoever stores one calls
// OnBeforeSerialize first and OnAfterDeserialize after reading the lists back.

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

namespace foundation {

template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
public:
    std::vector<TKey> _keys;
    std::vector<TValue> _values;

    /// Fills the two lists from the entries, in key order.
    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        _keys.reserve(this->size());
        _values.reserve(this->size());
        for (const auto& [key, value] : *this) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }
    /// Refills the entries from the lists, pair by pair up to the shorter list; a key that comes
    /// again keeps its first value.
    void OnAfterDeserialize() {
        this->clear();
        std::size_t count = std::min(_keys.size(), _values.size());
        for (std::size_t i = 0; i < count; ++i) this->emplace(_keys[i], _values[i]);
    }
};

}  // namespace foundation
