/*
 * Implements lists and maps that are searched from the front, and turns changes to the weapon and
 * outfit data into cloud values. A reporting change first alters the list, then translates names
 * to catalogue ids, raises the container's event and finally hands the same key and value to
 * DataManager. The key or prefix comes from Initialize, which therefore has to run before the
 * first reported change. AddPrivate skips both the duplicate check and the report, and the text
 * and mission maps send nothing.
 */
#include "game/foundation/containers.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "game/economy/player_customization.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace foundation {

namespace {

/// Catalogue ids of the names joined by ","; a name the catalogue lacks has no id and is left out.
template <class IdOf>
std::string JoinedIds(const std::vector<std::string>& names, IdOf idOf) {
    // With ids 5, none and 7 for three names the result is "5,7". The flag is cleared only after
    // an id is written, so an unknown first name leaves no comma at the front.
    std::string text;
    bool first = true;
    for (const std::string& name : names) {
        std::optional<int> id = idOf(name);
        if (!id) continue;
        if (!first) text += ',';
        text += std::to_string(*id);
        first = false;
    }
    return text;
}

// Having no id is kept apart from every real id, so callers can leave out a name the catalogue
// does not know.
std::optional<int> WeaponIdOf(const std::string& name) {
    const WeaponUpgradeData* data = WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(name);
    if (!data) return std::nullopt;
    return data->weaponId;
}

// Returns the first match, or -1. If AddPrivate has stored a key twice, only the earlier entry is
// seen by reads, updates and removal.
template <class List, class Key>
int IndexOfKey(const List& list, const Key& key) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void ObservableStringList::Initialize(std::string name) { propertyName = std::move(name); }

void ObservableStringList::Initialize(const std::vector<std::string>& list, std::string name) {
    // Names already in the list win over the ones passed in, so starting content does not
    // overwrite loaded progress. An empty list is filled without a report.
    if (customList.empty()) customList = list;
    propertyName = std::move(name);
}

std::optional<std::string> ObservableStringList::operator[](int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return customList[static_cast<std::size_t>(index)];
}

void ObservableStringList::Set(int index, std::string name) {
    // Only the store is skipped for -1; the report below is still sent.
    if (index != -1) engine::At(customList, static_cast<std::size_t>(index)) = std::move(name);
    OnListChangedReturnsCommaSeperated();
}

// For a name already present the list stays the same, but the report goes out again.
void ObservableStringList::AddOrUpdate(const std::string& name) {
    int index = Index(name);
    if (index >= 0) {
        Set(index, name);
        return;
    }
    customList.push_back(name);
    OnListChangedReturnsCommaSeperated();
}

bool ObservableStringList::Contains(const std::string& name) const { return Index(name) >= 0; }

int ObservableStringList::Index(const std::string& name) const {
    auto it = std::find(customList.begin(), customList.end(), name);
    return it == customList.end() ? -1 : static_cast<int>(it - customList.begin());
}

// With checkContains false, a name already present is added a second time.
void ObservableStringList::Add(const std::string& name, bool checkContains) {
    if (checkContains && Contains(name)) return;
    customList.push_back(name);
    OnListChangedReturnsCommaSeperated();
}

// Removes the first match only, so Contains stays true if there was a duplicate. An absent name
// sends no report.
void ObservableStringList::Remove(const std::string& name) {
    auto it = std::find(customList.begin(), customList.end(), name);
    if (it == customList.end()) return;
    customList.erase(it);
    OnListChangedReturnsCommaSeperated();
}

// Sends the whole list each time, not the difference. It is virtual, so the inherited Set,
// AddOrUpdate and Remove use the outfit version on an outfit list. An empty weapon list is sent as
// an empty text.
void ObservableStringList::OnListChangedReturnsCommaSeperated() {
    AnyValue text = JoinedIds(customList, WeaponIdOf);
    listChangedReturnsCommaSeperated(propertyName, text);
    DataManager::OnDataChanged(propertyName, text);
}

// Passes on the names themselves and only to the event's listeners; DataManager is not involved.
void ObservableStringList::OnListChanged() { listChanged(propertyName, customList); }

// This hides the base's Add and does not override it: a call through a base reference runs the
// base version, without the log entry, though the report still uses outfit ids.
void ObservableStringListForPlayer::Add(const std::string& name, bool checkContains) {
    if (checkContains) {
        if (Contains(name)) return;
        DebugHelper::LogError(propertyName + " : " + name);
    }
    customList.push_back(name);
    OnListChangedReturnsCommaSeperated();
}

void ObservableStringListForPlayer::OnListChangedReturnsCommaSeperated() {
    // Removing the last outfit therefore sends nothing, where the base would send an empty text.
    if (customList.empty()) return;
    AnyValue text = JoinedIds(customList, [](const std::string& name) -> std::optional<int> {
        const economy::PlayerCustomizableItem* item =
            economy::PlayerCustomizableItemsHolder::Instance().GetCustomizableItemDataOf(name);
        if (!item) return std::nullopt;
        return item->itemId;
    });
    listChangedReturnsCommaSeperated(propertyName, text);
    DataManager::OnDataChanged(propertyName, text);
}

void CustomDictionaryInt::Initialize(std::string prefix, bool useFilter) {
    propertyNamePrefix = std::move(prefix);
    useFilterForListener = useFilter;
}

int CustomDictionaryInt::operator[](const std::string& key) const {
    int index = Index(key);
    return index < 0 ? 0 : customList[static_cast<std::size_t>(index)].value;
}

int CustomDictionaryInt::Index(const std::string& key) const { return IndexOfKey(customList, key); }

// Reports even when the new value equals the old one.
void CustomDictionaryInt::Set(const std::string& key, int value) {
    int index = Index(key);
    if (index < 0) return;
    DictionaryAlternativeInt& entry = customList[static_cast<std::size_t>(index)];
    entry.value = value;
    OnDictionaryValueChanged(entry);
}

void CustomDictionaryInt::AddOrUpdate(const std::string& key, int value) {
    int index = Index(key);
    if (index >= 0) {
        Set(key, value);
        return;
    }
    customList.push_back({key, value});
    OnDictionaryValueChanged(customList.back());
}

bool CustomDictionaryInt::Contains(const std::string& key) const { return Index(key) >= 0; }

// Fills the map without a report; the caller must make sure the key is not there yet.
void CustomDictionaryInt::AddPrivate(std::string key, int value) { customList.push_back({std::move(key), value}); }

// An existing entry keeps its value and nothing is sent; use AddOrUpdate to replace it.
void CustomDictionaryInt::Add(const std::string& key, int value) {
    if (Contains(key)) return;
    customList.push_back({key, value});
    OnDictionaryValueChanged(customList.back());
}

void CustomDictionaryInt::Remove(const std::string& key) {
    int index = Index(key);
    if (index >= 0) customList.erase(customList.begin() + index);
}

std::string CustomDictionaryInt::FindKeyOfMaxValue() const {
    const DictionaryAlternativeInt* best = nullptr;
    for (const DictionaryAlternativeInt& entry : customList) {
        // The strict comparison keeps the earliest of equal values: with a=0, b=3 and c=3 the
        // result is b.
        if (entry.value > 0 && (!best || entry.value > best->value)) best = &entry;
    }
    return best ? best->key : std::string();
}

// Sends the entries again although no value has changed; the id lookup and the filter still apply
// to each.
void CustomDictionaryInt::MakeAllEntriesDirty() {
    // A copy: a report may reach code that changes the map.
    std::vector<DictionaryAlternativeInt> entries = customList;
    for (const DictionaryAlternativeInt& entry : entries) OnDictionaryValueChanged(entry);
}

void CustomDictionaryInt::OnDictionaryValueChanged(const DictionaryAlternativeInt& entry) {
    // Only ammunition of the weapons with these ids is mirrored, since only theirs is bought.
    constexpr int kMirroredAmmoIds[] = {30, 31};
    std::optional<int> id = WeaponIdOf(entry.key);
    // A name without a catalogue id cannot form a key, so its change stays local.
    if (!id) return;
    if (useFilterForListener &&
        std::find(std::begin(kMirroredAmmoIds), std::end(kMirroredAmmoIds), *id) == std::end(kMirroredAmmoIds)) {
        return;
    }
    // Prefix "kc" and id 12 give "kc12". With the filter on, id 12 would have returned above,
    // while 30 and 31 pass.
    std::string key = propertyNamePrefix + std::to_string(*id);
    // The value is copied before the event is raised, and `entry` is not read after this. A
    // listener that grows the list may move its elements and leave the reference dangling.
    AnyValue value = entry.value;
    dictionaryValueChanged(key, value);
    DataManager::OnDataChanged(key, value);
}

std::optional<std::string> CustomDictionaryString::operator[](const std::string& key) const {
    int index = Index(key);
    if (index < 0) return std::nullopt;
    return customList[static_cast<std::size_t>(index)].value;
}

int CustomDictionaryString::Index(const std::string& key) const { return IndexOfKey(customList, key); }

// A missing key is ignored; AddOrUpdate is the call that creates it.
void CustomDictionaryString::Set(const std::string& key, std::string value) {
    int index = Index(key);
    if (index >= 0) customList[static_cast<std::size_t>(index)].value = std::move(value);
}

void CustomDictionaryString::AddOrUpdate(const std::string& key, std::string value) {
    int index = Index(key);
    if (index >= 0) {
        customList[static_cast<std::size_t>(index)].value = std::move(value);
    } else {
        customList.push_back({key, std::move(value)});
    }
}

bool CustomDictionaryString::Contains(const std::string& key) const { return Index(key) >= 0; }

void CustomDictionaryString::AddPrivate(std::string key, std::string value) {
    customList.push_back({std::move(key), std::move(value)});
}

// Keeps the value of a key that already exists.
void CustomDictionaryString::Add(const std::string& key, std::string value) {
    if (!Contains(key)) customList.push_back({key, std::move(value)});
}

void CustomDictionaryString::Remove(const std::string& key) {
    int index = Index(key);
    if (index >= 0) customList.erase(customList.begin() + index);
}

int CompletedMissionsList::operator[](int missionId) const {
    int index = Index(missionId);
    return index < 0 ? 0 : customList[static_cast<std::size_t>(index)].value;
}

int CompletedMissionsList::Index(int missionId) const { return IndexOfKey(customList, missionId); }

void CompletedMissionsList::Set(int missionId, int value) {
    int index = Index(missionId);
    if (index >= 0) customList[static_cast<std::size_t>(index)].value = value;
}

// Overwrites without comparing, so a lower star count replaces a higher one. A caller that wants
// to keep the best result must check first.
void CompletedMissionsList::AddOrUpdate(int missionId, int value) {
    int index = Index(missionId);
    if (index >= 0) {
        customList[static_cast<std::size_t>(index)].value = value;
    } else {
        customList.push_back({missionId, value});
    }
}

bool CompletedMissionsList::Contains(int missionId) const { return Index(missionId) >= 0; }

// Does not look for the id first; a second entry with the same id would stay hidden behind the
// first.
void CompletedMissionsList::AddPrivate(int missionId, int value) { customList.push_back({missionId, value}); }

void CompletedMissionsList::Add(int missionId, int value) {
    if (!Contains(missionId)) customList.push_back({missionId, value});
}

void CompletedMissionsList::Remove(int missionId) {
    int index = Index(missionId);
    if (index >= 0) customList.erase(customList.begin() + index);
}

// Goes by stars, not by mission order: with 4=2, 7=3 and 9=3 it returns 7. Missions stored with 0
// stars are passed over, so a list that is not empty can still give -1.
int CompletedMissionsList::FindKeyOfMaxValue() const {
    const CompletedMission* best = nullptr;
    for (const CompletedMission& entry : customList) {
        if (entry.value > 0 && (!best || entry.value > best->value)) best = &entry;
    }
    return best ? best->key : -1;
}

}  // namespace foundation
