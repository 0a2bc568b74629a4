#pragma once
// The progress record's lists and maps. Each keeps its content as one plain list, which is what
// the save store writes, and the weapon containers report their own changes to the cloud dataset
// through the progress owner. Only the list is saved: the reporting settings (cloud name, key
// prefix, filter) are set again by GameData::Initialize after every load.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/foundation/any_value.h"

namespace foundation {

/// Names of weapons, in insertion order; duplicates are possible unless callers prevent them.
/// Every reported change sends the weapons' catalogue ids joined by "," under the cloud name.
class ObservableStringList {
public:
    std::vector<std::string> customList;
    engine::Event<void(const std::string&, const AnyValue&)> listChangedReturnsCommaSeperated;  ///< no subscriber
    engine::Event<void(const std::string&, const std::vector<std::string>&)> listChanged;
    std::string propertyName;  ///< cloud dataset key: "uGn" or "rGn"

    virtual ~ObservableStringList() = default;

    void Initialize(std::string name);
    /// Adopts `list` only when this one is empty.
    void Initialize(const std::vector<std::string>& list, std::string name);
    int Count() const { return static_cast<int>(customList.size()); }
    void Clear() { customList.clear(); }
    /// The name at `index`; -1 (or any index outside the list) gives none.
    std::optional<std::string> operator[](int index) const;
    /// Stores the name at `index` unless it is -1, and reports.
    void Set(int index, std::string name);
    void AddOrUpdate(const std::string& name);
    bool Contains(const std::string& name) const;
    int Index(const std::string& name) const;
    void AddPrivate(std::string name) { customList.push_back(std::move(name)); }
    void Add(const std::string& name, bool checkContains);
    void Remove(const std::string& name);
    virtual void OnListChangedReturnsCommaSeperated();
    void OnListChanged();
};

/// The outfits the player owns (cloud name "uPl"); ids come from the character item catalogue and
/// an empty list sends no report.
class ObservableStringListForPlayer : public ObservableStringList {
public:
    /// As the base, but adding an absent name with checkContains also logs the cloud name and the
    /// name as an error first.
    void Add(const std::string& name, bool checkContains);
    void OnListChangedReturnsCommaSeperated() override;
};

/// One entry of a text-to-int map; entries are equal when their keys are.
struct DictionaryAlternativeInt {
    std::string key;
    int value = 0;
    bool operator==(const DictionaryAlternativeInt& o) const { return key == o.key; }
};

struct DictionaryAlternativeString {
    std::string key;
    std::string value;
    bool operator==(const DictionaryAlternativeString& o) const { return key == o.key; }
};

/// Weapon name to int. Each added or changed entry is reported as prefix + weapon id; removals
/// are not reported.
class CustomDictionaryInt {
public:
    std::vector<DictionaryAlternativeInt> customList;
    engine::Event<void(const std::string&, const AnyValue&)> dictionaryValueChanged;  ///< no subscriber
    std::string propertyNamePrefix;                                                   ///< "ul", "ac" or "kc"
    bool useFilterForListener = false;  ///< report only the weapons with ids 30 and 31

    CustomDictionaryInt() = default;
    explicit CustomDictionaryInt(std::vector<DictionaryAlternativeInt> list) : customList(std::move(list)) {}
    virtual ~CustomDictionaryInt() = default;

    void Initialize(std::string prefix, bool useFilter);
    int Count() const { return static_cast<int>(customList.size()); }
    /// The entry's value; 0 when missing.
    int operator[](const std::string& key) const;
    int Index(const std::string& key) const;
    /// An existing entry takes the value and is reported; a missing key changes nothing.
    void Set(const std::string& key, int value);
    void AddOrUpdate(const std::string& key, int value);
    bool Contains(const std::string& key) const;
    void AddPrivate(std::string key, int value);
    void Add(const std::string& key, int value);
    void Remove(const std::string& key);
    /// Key of the largest value above 0, the first on ties; empty when none is above 0.
    std::string FindKeyOfMaxValue() const;
    void MakeAllEntriesDirty();
    void OnDictionaryValueChanged(const DictionaryAlternativeInt& entry);
};

/// The progress record's three int maps: upgrade levels, ammunition and kill counts per weapon.
class IntValuedDictionary : public CustomDictionaryInt {
public:
    using CustomDictionaryInt::CustomDictionaryInt;
};

/// Text to text; nothing is ever reported.
class CustomDictionaryString {
public:
    std::vector<DictionaryAlternativeString> customList;

    CustomDictionaryString() = default;
    explicit CustomDictionaryString(std::vector<DictionaryAlternativeString> list) : customList(std::move(list)) {}
    virtual ~CustomDictionaryString() = default;

    int Count() const { return static_cast<int>(customList.size()); }
    /// The entry's value; none when missing.
    std::optional<std::string> operator[](const std::string& key) const;
    int Index(const std::string& key) const;
    void Set(const std::string& key, std::string value);
    void AddOrUpdate(const std::string& key, std::string value);
    bool Contains(const std::string& key) const;
    void AddPrivate(std::string key, std::string value);
    void Add(const std::string& key, std::string value);
    void Remove(const std::string& key);
};

class StringValuedDictionary : public CustomDictionaryString {
public:
    StringValuedDictionary() = default;
    explicit StringValuedDictionary(std::vector<DictionaryAlternativeString> list)
        : CustomDictionaryString(std::move(list)) {}
};

/// A mission id and the best number of reward stars earned in it; equal when the keys are.
struct CompletedMission {
    int key = 0;
    int value = 0;
    bool operator==(const CompletedMission& o) const { return key == o.key; }
};

/// Completed missions; nothing is reported (the record reports the whole list).
class CompletedMissionsList {
public:
    std::vector<CompletedMission> customList;

    int Count() const { return static_cast<int>(customList.size()); }
    /// Stars of the mission; 0 when missing.
    int operator[](int missionId) const;
    int Index(int missionId) const;
    void Set(int missionId, int value);
    void AddOrUpdate(int missionId, int value);
    bool Contains(int missionId) const;
    void AddPrivate(int missionId, int value);
    void Add(int missionId, int value);
    void Remove(int missionId);
    /// The mission id with the largest value above 0, the first on ties; -1 when none.
    int FindKeyOfMaxValue() const;
};

}  // namespace foundation
