/*
 * Turns the progress records into a flat run of values and back. This code writes no field names
 * or tags, so each Read must take exactly what its Write put down, in the same sequence; a change
 * to one side alone, or to both once saves exist, makes stored data load wrongly. Small helpers
 * handle lists, dates and enums, and a record calls the serialisers of the records inside it
 * directly, down to plain numbers and text. RegisterUserTypeSerializers hands the finished pairs
 * to a type registry and has to run before that registry is asked for one of these types.
 */
#include "game/foundation/save_serializers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace foundation {

namespace {

using engine::BinaryReader;
using engine::BinaryWriter;

// The count goes first, since nothing marks the end of a list: the textures {1} become a count of
// 1 and the byte 1, and an empty list is a count of 0 alone.
template <class T, class WriteItem>
void WriteList(BinaryWriter& w, const std::vector<T>& list, WriteItem write) {
    w.WriteUInt32(engine::storage_detail::CountOf(list.size()));
    for (const T& item : list) write(w, item);
}

// Takes the count and then calls `read` that many times, so items come back in the sequence they
// were written. `read` must consume one whole item, or the next one starts in the wrong place.
template <class T, class ReadItem>
std::vector<T> ReadList(BinaryReader& r, ReadItem read) {
    std::uint32_t count = r.ReadUInt32();
    std::vector<T> list;
    // Every item takes at least a byte, so a wrong count cannot reserve more than is left.
    list.reserve(std::min<std::size_t>(count, r.Remaining()));
    for (std::uint32_t i = 0; i < count; ++i) list.push_back(read(r));
    return list;
}

void WriteTexts(BinaryWriter& w, const std::vector<std::string>& list) {
    WriteList(w, list, [](BinaryWriter& w, const std::string& s) { w.WriteString(s); });
}
std::vector<std::string> ReadTexts(BinaryReader& r) {
    return ReadList<std::string>(r, [](BinaryReader& r) { return r.ReadString(); });
}

// S is the serialiser of one item and S::Type the record it handles. Both kinds of serialiser
// below fit, because both offer a Write for one item and a Read that returns one.
template <class S>
void WriteRecords(BinaryWriter& w, const std::vector<typename S::Type>& list) {
    WriteList(w, list, [](BinaryWriter& w, const typename S::Type& item) { S::Write(w, item); });
}
template <class S>
std::vector<typename S::Type> ReadRecords(BinaryReader& r) {
    return ReadList<typename S::Type>(r, [](BinaryReader& r) { return S::Read(r); });
}

/// Ticks and kind, as the store keeps its own dates.
void WriteDate(BinaryWriter& w, engine::DateTime d) {
    w.WriteInt64(d.Ticks());
    w.WriteByte(static_cast<std::uint8_t>(d.Kind()));
}
engine::DateTime ReadDate(BinaryReader& r) {
    std::int64_t ticks = r.ReadInt64();
    std::uint8_t kind = r.ReadByte();
    // The numbers come from stored data, so they are checked before a DateTime is built from them.
    // Zero and MaxTicks themselves pass; a tick count of -1 or a kind past Local throws
    // StoreError, which ends the read of the whole record, as nothing here catches it.
    if (ticks < 0 || ticks > engine::DateTime::MaxTicks ||
        kind > static_cast<std::uint8_t>(engine::DateTimeKind::Local)) {
        throw engine::StoreError("not a date");
    }
    return engine::DateTime(ticks, static_cast<engine::DateTimeKind>(kind));
}

// The enum's number is what is saved, RegionCode::India as 10 for example, so existing enumerators
// must keep their numbers and a new one needs a number not used before.
template <class E>
void WriteEnum(BinaryWriter& w, E value) {
    w.WriteInt(static_cast<int>(value));
}
template <class E>
E ReadEnum(BinaryReader& r) {
    return static_cast<E>(r.ReadInt());
}

// Wraps the static functions of S in the two callables the registry takes: one writes a value, the
// other returns a newly read one.
template <class S>
void Register(engine::TypeRegistry& types, std::string name) {
    using T = typename S::Type;
    types.Register<T>(
        std::move(name), [](BinaryWriter& w, const T& value) { S::Write(w, value); },
        [](BinaryReader& r) { return S::Read(r); });
}

}  // namespace

// Each specialisation comes before any use of it: the records inside others first.

// Containers save only their list; GameData::Initialize sets their reporting again.

template <>
void UserTypeSerializer<ObservableStringList>::Write(BinaryWriter& w, const ObservableStringList& l) {
    WriteTexts(w, l.customList);
}

template <>
void UserTypeSerializer<ObservableStringList>::Read(BinaryReader& r, ObservableStringList& l) {
    // The assignment drops whatever the list held, so loading into a used object does not add to
    // it.
    l.customList = ReadTexts(r);
}

template <>
void UserTypeSerializer<ObservableStringListForPlayer>::Write(BinaryWriter& w, const ObservableStringListForPlayer& l) {
    WriteTexts(w, l.customList);
}

template <>
void UserTypeSerializer<ObservableStringListForPlayer>::Read(BinaryReader& r, ObservableStringListForPlayer& l) {
    l.customList = ReadTexts(r);
}

// A pair is its key and then its value. The dictionaries below are lists of such pairs, so pairs
// keep their saved sequence, and a key that occurs twice is kept twice.
template <>
void UserTypeSerializer<DictionaryAlternativeInt>::Write(BinaryWriter& w, const DictionaryAlternativeInt& e) {
    w.WriteString(e.key);
    w.WriteInt(e.value);
}

template <>
void UserTypeSerializer<DictionaryAlternativeInt>::Read(BinaryReader& r, DictionaryAlternativeInt& e) {
    e.key = r.ReadString();
    e.value = r.ReadInt();
}

template <>
void UserTypeSerializer<DictionaryAlternativeString>::Write(BinaryWriter& w, const DictionaryAlternativeString& e) {
    w.WriteString(e.key);
    w.WriteString(e.value);
}

template <>
void UserTypeSerializer<DictionaryAlternativeString>::Read(BinaryReader& r, DictionaryAlternativeString& e) {
    // Both parts are text, so reading them in the wrong sequence would raise no error here and
    // only swap keys and values.
    e.key = r.ReadString();
    e.value = r.ReadString();
}

template <>
void UserTypeSerializer<CustomDictionaryInt>::Write(BinaryWriter& w, const CustomDictionaryInt& d) {
    WriteRecords<UserTypeSerializer<DictionaryAlternativeInt>>(w, d.customList);
}

template <>
void UserTypeSerializer<CustomDictionaryInt>::Read(BinaryReader& r, CustomDictionaryInt& d) {
    d.customList = ReadRecords<UserTypeSerializer<DictionaryAlternativeInt>>(r);
}

template <>
void UserTypeSerializer<IntValuedDictionary>::Write(BinaryWriter& w, const IntValuedDictionary& d) {
    // Same layout as CustomDictionaryInt, a count and then the pairs, but a type of its own and so
    // with its own specialisation.
    WriteRecords<UserTypeSerializer<DictionaryAlternativeInt>>(w, d.customList);
}

template <>
void UserTypeSerializer<IntValuedDictionary>::Read(BinaryReader& r, IntValuedDictionary& d) {
    d.customList = ReadRecords<UserTypeSerializer<DictionaryAlternativeInt>>(r);
}

template <>
void UserTypeSerializer<CustomDictionaryString>::Write(BinaryWriter& w, const CustomDictionaryString& d) {
    WriteRecords<UserTypeSerializer<DictionaryAlternativeString>>(w, d.customList);
}

template <>
void UserTypeSerializer<CustomDictionaryString>::Read(BinaryReader& r, CustomDictionaryString& d) {
    d.customList = ReadRecords<UserTypeSerializer<DictionaryAlternativeString>>(r);
}

template <>
void UserTypeSerializer<StringValuedDictionary>::Write(BinaryWriter& w, const StringValuedDictionary& d) {
    WriteRecords<UserTypeSerializer<DictionaryAlternativeString>>(w, d.customList);
}

template <>
void UserTypeSerializer<StringValuedDictionary>::Read(BinaryReader& r, StringValuedDictionary& d) {
    d.customList = ReadRecords<UserTypeSerializer<DictionaryAlternativeString>>(r);
}

template <>
void UserTypeSerializer<PlayerItemData>::Write(BinaryWriter& w, const PlayerItemData& item) {
    w.WriteByte(item.itemId);
    w.WriteBool(item.isEquipped);
}

template <>
void UserTypeSerializer<PlayerItemData>::Read(BinaryReader& r, PlayerItemData& item) {
    item.itemId = r.ReadByte();
    item.isEquipped = r.ReadBool();
}

template <>
void UserTypeSerializer<PlayerItemDataContainer>::Write(BinaryWriter& w, const PlayerItemDataContainer& c) {
    // A newly made container gives a count of 3, then 5, true, 15, true, 25, true, then a count of
    // 1 and texture 1, and last 1 for the texture worn. Each list brings its own count, which is
    // how Read knows where the textures begin.
    WriteRecords<UserTypeSerializer<PlayerItemData>>(w, c.unlockedPlayerItems);
    WriteList(w, c.unlockedTextures, [](BinaryWriter& w, std::uint8_t id) { w.WriteByte(id); });
    w.WriteByte(c.equippedTexture);
}

template <>
void UserTypeSerializer<PlayerItemDataContainer>::Read(BinaryReader& r, PlayerItemDataContainer& c) {
    // Replaces the three items that the constructor put in, so a save with fewer items is not
    // topped up with defaults.
    c.unlockedPlayerItems = ReadRecords<UserTypeSerializer<PlayerItemData>>(r);
    c.unlockedTextures = ReadList<std::uint8_t>(r, [](BinaryReader& r) { return r.ReadByte(); });
    c.equippedTexture = r.ReadByte();
}

template <>
void UserTypeSerializer<CompletedMission>::Write(BinaryWriter& w, const CompletedMission& m) {
    w.WriteInt(m.key);
    w.WriteInt(m.value);
}

template <>
void UserTypeSerializer<CompletedMission>::Read(BinaryReader& r, CompletedMission& m) {
    m.key = r.ReadInt();
    m.value = r.ReadInt();
}

template <>
void UserTypeSerializer<CompletedMissionsList>::Write(BinaryWriter& w, const CompletedMissionsList& l) {
    WriteRecords<UserTypeSerializer<CompletedMission>>(w, l.customList);
}

template <>
void UserTypeSerializer<CompletedMissionsList>::Read(BinaryReader& r, CompletedMissionsList& l) {
    l.customList = ReadRecords<UserTypeSerializer<CompletedMission>>(r);
}

template <>
void UserTypeValueSerializer<TwoXClaim>::Write(BinaryWriter& w, const TwoXClaim& c) {
    // The claim type is saved by number: a levelUpgrade claim starts with 1. The five values after
    // it are plain ints, and only their place tells cash from gold.
    WriteEnum(w, c.claimType);
    w.WriteInt(c.completedClaimNumber);
    w.WriteInt(c.cash);
    w.WriteInt(c.gold);
    w.WriteInt(c.diamond);
    w.WriteInt(c.exp);
}

template <>
TwoXClaim UserTypeValueSerializer<TwoXClaim>::Read(BinaryReader& r) {
    // This kind of serialiser returns a new record instead of filling one that is passed in. One
    // statement per field keeps the reads in sequence; as arguments of a single function call,
    // their order would not be fixed by the language.
    TwoXClaim c;
    c.claimType = ReadEnum<TwoXClaimType>(r);
    c.completedClaimNumber = r.ReadInt();
    c.cash = r.ReadInt();
    c.gold = r.ReadInt();
    c.diamond = r.ReadInt();
    c.exp = r.ReadInt();
    return c;
}

template <>
void UserTypeSerializer<TwoXClaimData>::Write(BinaryWriter& w, const TwoXClaimData& d) {
    WriteRecords<UserTypeValueSerializer<TwoXClaim>>(w, d.pending2XClaims);
}

template <>
void UserTypeSerializer<TwoXClaimData>::Read(BinaryReader& r, TwoXClaimData& d) {
    d.pending2XClaims = ReadRecords<UserTypeValueSerializer<TwoXClaim>>(r);
}

template <>
void UserTypeValueSerializer<economy::MissionTaskInPlay>::Write(BinaryWriter& w, const economy::MissionTaskInPlay& t) {
    WriteEnum(w, t.param);
    w.WriteBool(t.isCompleted);
    w.WriteFloat(t.currentValue);
}

template <>
economy::MissionTaskInPlay UserTypeValueSerializer<economy::MissionTaskInPlay>::Read(BinaryReader& r) {
    economy::MissionTaskInPlay t;
    t.param = ReadEnum<economy::MissionParamEnum>(r);
    t.isCompleted = r.ReadBool();
    t.currentValue = r.ReadFloat();
    return t;
}

template <>
void UserTypeSerializer<economy::MissionInPlay>::Write(BinaryWriter& w, const economy::MissionInPlay& m) {
    w.WriteInt(m.missionId);
    w.WriteString(m.missionName);
    // The tasks sit in the middle of the record. Their count lets Read find the flag and the two
    // numbers that follow, however many tasks the mission has.
    WriteRecords<UserTypeValueSerializer<economy::MissionTaskInPlay>>(w, m.missionTasks);
    w.WriteBool(m.isCompleted);
    w.WriteInt(m.totalRoundsPlayed);
    w.WriteInt(m.rewardStar);
}

template <>
void UserTypeSerializer<economy::MissionInPlay>::Read(BinaryReader& r, economy::MissionInPlay& m) {
    m.missionId = r.ReadInt();
    m.missionName = r.ReadString();
    m.missionTasks = ReadRecords<UserTypeValueSerializer<economy::MissionTaskInPlay>>(r);
    m.isCompleted = r.ReadBool();
    m.totalRoundsPlayed = r.ReadInt();
    m.rewardStar = r.ReadInt();
}

template <>
void UserTypeSerializer<GameSettings>::Write(BinaryWriter& w, const GameSettings& s) {
    // Two floats, four flags and the region by number. The flags look alike once written, so
    // swapping sfxOn and autoFire on one side only would load without an error.
    w.WriteFloat(s.mouseSensitivity);
    w.WriteFloat(s.musicVolume);
    w.WriteBool(s.sfxOn);
    w.WriteBool(s.selfDamage);
    w.WriteBool(s.leftHandControls);
    w.WriteBool(s.autoFire);
    WriteEnum(w, s.regionCode);
}

template <>
void UserTypeSerializer<GameSettings>::Read(BinaryReader& r, GameSettings& s) {
    s.mouseSensitivity = r.ReadFloat();
    s.musicVolume = r.ReadFloat();
    s.sfxOn = r.ReadBool();
    s.selfDamage = r.ReadBool();
    s.leftHandControls = r.ReadBool();
    s.autoFire = r.ReadBool();
    s.regionCode = ReadEnum<RegionCode>(r);
}

// This is the record of this namespace, not the class of the same name in foundation::gameplay,
// which holds a picture name and no flags.
template <>
void UserTypeSerializer<PlayerProfileData>::Write(BinaryWriter& w, const PlayerProfileData& p) {
    w.WriteString(p.playerName);
    w.WriteBool(p.hasProPackActivated);
    w.WriteBool(p.hasPropackOwned);
    w.WriteBool(p.hasXp150BoostActivated);
    w.WriteBool(p.hasXp200BoostActivated);
    w.WriteBool(p.haveFreeCrate);
}

template <>
void UserTypeSerializer<PlayerProfileData>::Read(BinaryReader& r, PlayerProfileData& p) {
    p.playerName = r.ReadString();
    p.hasProPackActivated = r.ReadBool();
    p.hasPropackOwned = r.ReadBool();
    p.hasXp150BoostActivated = r.ReadBool();
    p.hasXp200BoostActivated = r.ReadBool();
    p.haveFreeCrate = r.ReadBool();
}

// The progress record, in its saved order, which is not its declaration order.

template <>
void UserTypeSerializer<GameData>::Write(BinaryWriter& w, const GameData& g) {
    // Eleven ints in a row, so a place added, dropped or moved here shifts the values behind it.
    // Values that joined later have keys of their own in NewVariables rather than a place in this
    // record.
    w.WriteInt(g.Cash());
    w.WriteInt(g.Gold());
    w.WriteInt(g.Kills());
    w.WriteInt(g.Victories());
    w.WriteInt(g.Deaths());
    w.WriteInt(g.GamesPlayed());
    w.WriteInt(g.DayCount());
    w.WriteInt(g.MedKit());
    w.WriteInt(g.DbMaxDayCount());
    w.WriteInt(g.FreeGunUpgrade());
    w.WriteInt(g.Experience());
    w.WriteBool(g.IsUserGetSignUpBonus());
    w.WriteInt(g.Level());
    WriteDate(w, g.LastGiftDateTime());
    WriteTexts(w, g.unlockedAchievementsName);
    UserTypeSerializer<ObservableStringList>::Write(w, g.Unlockgun);
    UserTypeSerializer<ObservableStringListForPlayer>::Write(w, g.Unlockplayer);
    UserTypeSerializer<ObservableStringList>::Write(w, g.RentgunsList);
    // Three dictionaries of one type in a row: exchanging two of them on one side would turn ammo
    // counts into upgrade levels, with no error on reading.
    UserTypeSerializer<IntValuedDictionary>::Write(w, g.upgradeLevel);
    UserTypeSerializer<IntValuedDictionary>::Write(w, g.ammoCount);
    UserTypeSerializer<IntValuedDictionary>::Write(w, g.killCount);
    w.WriteString(g.equipedPrimaryGunName);
    w.WriteString(g.equipedSecondaryGunName);
    w.WriteString(g.equipedPlayerName);
    w.WriteString(g.preEquipedPrimaryGunName);
    w.WriteString(g.preEquipedSecondaryGunName);
    UserTypeSerializer<StringValuedDictionary>::Write(w, g.achievementData);
    UserTypeSerializer<PlayerProfileData>::Write(w, g.playerProfile);
    UserTypeSerializer<GameSettings>::Write(w, g.gameSettings);
    WriteDate(w, g.LastClaimCrateDateTime);
    WriteDate(w, g.LastXpandCashBonusTime);
    WriteDate(w, g.LastPropackTime);
}

template <>
void UserTypeSerializer<GameData>::Read(BinaryReader& r, GameData& g) {
    // The numbers go in through setters, the lists and names straight into their fields. A refused
    // date throws out of this function with the fields before it already set and the later ones
    // untouched.
    g.SetCash(r.ReadInt());
    g.SetGold(r.ReadInt());
    g.SetKills(r.ReadInt());
    g.SetVictories(r.ReadInt());
    g.SetDeaths(r.ReadInt());
    g.SetGamesPlayed(r.ReadInt());
    g.SetDayCount(r.ReadInt());
    g.SetMedKit(r.ReadInt());
    g.SetDbMaxDayCount(r.ReadInt());
    g.SetFreeGunUpgrade(r.ReadInt());
    g.SetExperience(r.ReadInt());
    g.SetIsUserGetSignUpBonus(r.ReadBool());
    g.SetLevel(r.ReadInt());
    g.SetLastGiftDateTime(ReadDate(r));
    g.unlockedAchievementsName = ReadTexts(r);
    // Read returns a new container and the assignment puts it in place of the old one, so whatever
    // was set up on the old one must be set again after a load.
    g.Unlockgun = UserTypeSerializer<ObservableStringList>::Read(r);
    g.Unlockplayer = UserTypeSerializer<ObservableStringListForPlayer>::Read(r);
    g.RentgunsList = UserTypeSerializer<ObservableStringList>::Read(r);
    g.upgradeLevel = UserTypeSerializer<IntValuedDictionary>::Read(r);
    g.ammoCount = UserTypeSerializer<IntValuedDictionary>::Read(r);
    g.killCount = UserTypeSerializer<IntValuedDictionary>::Read(r);
    g.equipedPrimaryGunName = r.ReadString();
    g.equipedSecondaryGunName = r.ReadString();
    g.equipedPlayerName = r.ReadString();
    g.preEquipedPrimaryGunName = r.ReadString();
    g.preEquipedSecondaryGunName = r.ReadString();
    g.achievementData = UserTypeSerializer<StringValuedDictionary>::Read(r);
    g.playerProfile = UserTypeSerializer<PlayerProfileData>::Read(r);
    g.gameSettings = UserTypeSerializer<GameSettings>::Read(r);
    // The closing dates have the same form, so only their sequence tells the crate date from the
    // bonus and pro-pack dates.
    g.LastClaimCrateDateTime = ReadDate(r);
    g.LastXpandCashBonusTime = ReadDate(r);
    g.LastPropackTime = ReadDate(r);
}

// Ties each type to a name in the registry. GameData's inner records are listed too, although
// writing GameData calls their serialisers directly and looks none of them up. Some types are
// stored as values of their own: NewVariables keeps CompletedMissionsList under "missions" and
// TwoXClaimData under "2XClaim".
void RegisterUserTypeSerializers(engine::TypeRegistry& types) {
    Register<UserTypeSerializer_GameData>(types, "GameData");
    Register<UserTypeSerializer_GameSettings>(types, "GameSettings");
    Register<UserTypeSerializer_PlayerProfileData>(types, "PlayerProfileData");
    Register<UserTypeSerializer_PlayerItemData>(types, "PlayerItemData");
    Register<UserTypeSerializer_PlayerItemDataContainer>(types, "PlayerItemDataContainer");
    Register<UserTypeSerializer_CompletedMission>(types, "CompletedMission");
    Register<UserTypeSerializer_CompletedMissionsList>(types, "CompletedMissionsList");
    Register<UserTypeSerializer_TwoXClaim>(types, "TwoXClaim");
    Register<UserTypeSerializer_TwoXClaimData>(types, "TwoXClaimData");
    Register<UserTypeSerializer_MissionInPlay>(types, "MissionInPlay");
    Register<UserTypeSerializer_MissionTaskInPlay>(types, "MissionTaskInPlay");
    Register<UserTypeSerializer_ObservableStringList>(types, "ObservableStringList");
    Register<UserTypeSerializer_ObservableStringListForPlayer>(types, "ObservableStringListForPlayer");
    Register<UserTypeSerializer_CustomDictionaryInt>(types, "CustomDictionaryInt");
    Register<UserTypeSerializer_IntValuedDictionary>(types, "IntValuedDictionary");
    Register<UserTypeSerializer_CustomDictionaryString>(types, "CustomDictionaryString");
    Register<UserTypeSerializer_StringValuedDictionary>(types, "StringValuedDictionary");
    Register<UserTypeSerializer_DictionaryAlternativeInt>(types, "DictionaryAlternativeInt");
    Register<UserTypeSerializer_DictionaryAlternativeString>(types, "DictionaryAlternativeString");
}

}  // namespace foundation
