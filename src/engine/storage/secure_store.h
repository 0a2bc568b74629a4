#pragma once
// The player's saves: typed values under text keys, sealed with a password so that they can be neither read
// nor edited outside the game.

#include <algorithm>
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/storage/binary.h"
#include "engine/storage/store_error.h"

namespace engine {

class Preferences;

/// The game's own record types that a store can hold. Each has a name, written into every entry of that
/// type, and a pair of functions that write and read its fields in a fixed order. The game registers its
/// types once, before it saves or loads them; several stores may share one registry.
class TypeRegistry {
public:
    /// Throws std::invalid_argument when T or `name` is already registered, when `name` is empty, is the
    /// name of a built-in type or holds other characters than letters, digits, '_', '.' and ':'.
    template <class T>
    void Register(std::string name, std::function<void(BinaryWriter&, const T&)> write,
                  std::function<T(BinaryReader&)> read);

    /// These three throw StoreError when T was never registered.
    template <class T>
    const std::string& NameOf() const;
    template <class T>
    void Write(BinaryWriter& writer, const T& value) const;
    template <class T>
    T Read(BinaryReader& reader) const;

private:
    template <class T>
    struct Functions {
        std::function<void(BinaryWriter&, const T&)> write;
        std::function<T(BinaryReader&)> read;
    };
    struct Entry {
        std::string name;
        std::any functions;  ///< Functions<T> of the registered T
    };

    void Add(std::type_index type, std::string name, std::any functions);
    const Entry& Find(const std::type_info& type) const;
    template <class T>
    const Functions<T>& FunctionsOf() const {
        return *std::any_cast<Functions<T>>(&Find(typeid(T)).functions);
    }

    std::unordered_map<std::type_index, Entry> entries;
};

namespace storage_detail {

/// How a T is named and laid out in a stored entry. Types without a specialisation are the game's own and
/// go through the registry; the specialisations below are the built-in types.
template <class T>
struct Codec {
    static constexpr bool kBuiltin = false;
    static std::string Name(const TypeRegistry& types) { return types.NameOf<T>(); }
    static void Write(const TypeRegistry& types, BinaryWriter& w, const T& value) { types.Write(w, value); }
    static T Read(const TypeRegistry& types, BinaryReader& r) { return types.Read<T>(r); }
};

/// A built-in value that BinaryWriter and BinaryReader handle in one call.
template <class T, const char* kName, void (BinaryWriter::*kWrite)(T), T (BinaryReader::*kRead)()>
struct ScalarCodec {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry&) { return kName; }
    static void Write(const TypeRegistry&, BinaryWriter& w, const T& value) { (w.*kWrite)(value); }
    static T Read(const TypeRegistry&, BinaryReader& r) { return (r.*kRead)(); }
};

inline constexpr char kBoolName[] = "bool";
inline constexpr char kByteName[] = "byte";
inline constexpr char kIntName[] = "int";
inline constexpr char kInt64Name[] = "int64";
inline constexpr char kFloatName[] = "float";
inline constexpr char kDoubleName[] = "double";

template <>
struct Codec<bool> : ScalarCodec<bool, kBoolName, &BinaryWriter::WriteBool, &BinaryReader::ReadBool> {};
template <>
struct Codec<std::uint8_t> : ScalarCodec<std::uint8_t, kByteName, &BinaryWriter::WriteByte, &BinaryReader::ReadByte> {};
template <>
struct Codec<std::int32_t> : ScalarCodec<std::int32_t, kIntName, &BinaryWriter::WriteInt, &BinaryReader::ReadInt> {};
template <>
struct Codec<std::int64_t>
    : ScalarCodec<std::int64_t, kInt64Name, &BinaryWriter::WriteInt64, &BinaryReader::ReadInt64> {};
template <>
struct Codec<float> : ScalarCodec<float, kFloatName, &BinaryWriter::WriteFloat, &BinaryReader::ReadFloat> {};
template <>
struct Codec<double> : ScalarCodec<double, kDoubleName, &BinaryWriter::WriteDouble, &BinaryReader::ReadDouble> {};

template <>
struct Codec<std::string> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry&) { return "string"; }
    static void Write(const TypeRegistry&, BinaryWriter& w, const std::string& value) { w.WriteString(value); }
    static std::string Read(const TypeRegistry&, BinaryReader& r) { return r.ReadString(); }
};

template <>
struct Codec<Vector2> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry&) { return "Vector2"; }
    static void Write(const TypeRegistry&, BinaryWriter& w, const Vector2& v) {
        w.WriteFloat(v.x);
        w.WriteFloat(v.y);
    }
    static Vector2 Read(const TypeRegistry&, BinaryReader& r) {
        Vector2 v;
        v.x = r.ReadFloat();
        v.y = r.ReadFloat();
        return v;
    }
};

template <>
struct Codec<Vector3> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry&) { return "Vector3"; }
    static void Write(const TypeRegistry&, BinaryWriter& w, const Vector3& v) {
        for (int i = 0; i < 3; ++i) w.WriteFloat(v[i]);
    }
    static Vector3 Read(const TypeRegistry&, BinaryReader& r) {
        Vector3 v;
        for (int i = 0; i < 3; ++i) v[i] = r.ReadFloat();
        return v;
    }
};

template <>
struct Codec<Quaternion> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry&) { return "Quaternion"; }
    static void Write(const TypeRegistry&, BinaryWriter& w, const Quaternion& q) {
        for (float f : {q.x, q.y, q.z, q.w}) w.WriteFloat(f);
    }
    static Quaternion Read(const TypeRegistry&, BinaryReader& r) {
        Quaternion q;
        for (float* f : {&q.x, &q.y, &q.z, &q.w}) *f = r.ReadFloat();
        return q;
    }
};

/// Ticks and kind as they are, so that a saved date reads back the same in any time zone.
template <>
struct Codec<DateTime> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry&) { return "DateTime"; }
    static void Write(const TypeRegistry&, BinaryWriter& w, const DateTime& d) {
        w.WriteInt64(d.Ticks());
        w.WriteByte(static_cast<std::uint8_t>(d.Kind()));
    }
    static DateTime Read(const TypeRegistry&, BinaryReader& r) {
        std::int64_t ticks = r.ReadInt64();
        std::uint8_t kind = r.ReadByte();
        if (ticks < 0 || ticks > DateTime::MaxTicks || kind > static_cast<std::uint8_t>(DateTimeKind::Local)) {
            throw StoreError("not a date");
        }
        return DateTime(ticks, static_cast<DateTimeKind>(kind));
    }
};

/// Element count of a list or map; throws StoreError past what 32 bits hold.
std::uint32_t CountOf(std::size_t size);

template <class T>
struct Codec<std::vector<T>> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry& types) { return "list<" + Codec<T>::Name(types) + ">"; }
    static void Write(const TypeRegistry& types, BinaryWriter& w, const std::vector<T>& list) {
        w.WriteUInt32(CountOf(list.size()));
        for (const T& item : list) Codec<T>::Write(types, w, item);
    }
    static std::vector<T> Read(const TypeRegistry& types, BinaryReader& r) {
        std::uint32_t count = r.ReadUInt32();
        std::vector<T> list;
        // Every element takes at least a byte, so a damaged count cannot reserve more than is left.
        list.reserve(std::min<std::size_t>(count, r.Remaining()));
        for (std::uint32_t i = 0; i < count; ++i) list.push_back(Codec<T>::Read(types, r));
        return list;
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static constexpr bool kBuiltin = true;
    static std::string Name(const TypeRegistry& types) { return "map<" + Codec<T>::Name(types) + ">"; }
    static void Write(const TypeRegistry& types, BinaryWriter& w, const std::map<std::string, T>& map) {
        w.WriteUInt32(CountOf(map.size()));
        for (const auto& [key, value] : map) {
            w.WriteString(key);
            Codec<T>::Write(types, w, value);
        }
    }
    static std::map<std::string, T> Read(const TypeRegistry& types, BinaryReader& r) {
        std::uint32_t count = r.ReadUInt32();
        std::map<std::string, T> map;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string key = r.ReadString();
            map.insert_or_assign(std::move(key), Codec<T>::Read(types, r));
        }
        return map;
    }
};

}  // namespace storage_detail

/// A keyed store of typed saves, each entry sealed with the password given to Save. It lives either in one
/// file of its own or inside the player's Preferences, one text value a key.
///
/// Built-in types are bool, std::uint8_t, int, std::int64_t, float, double, std::string, Vector2, Vector3,
/// Quaternion, DateTime, and std::vector<T> and std::map<std::string, T> of any type the store holds. Each entry
/// records its type, so loading it as another type fails instead of giving a wrong value.
///
/// Keys are derived from the password and a random salt of the store with Argon2id; each entry is sealed
/// on its own with a fresh nonce and bound to its key, so entries cannot be swapped. Every Save and Delete
/// reaches the disk before it returns. Not for use from two threads at once.
class SecureStore {
public:
    /// The whole store in `file`. The file is made on the first Save; its folder must exist.
    static SecureStore InFile(std::filesystem::path file, std::shared_ptr<TypeRegistry> types = nullptr);
    /// Entries kept in `prefs`, under keys that start with "#store"; the game must not use such keys for
    /// its own preferences. `prefs` must outlive the store.
    static SecureStore InPreferences(Preferences& prefs, std::shared_ptr<TypeRegistry> types = nullptr);

    SecureStore(SecureStore&&) noexcept;
    SecureStore& operator=(SecureStore&&) noexcept;
    ~SecureStore();

    template <class T>
    void RegisterType(std::string name, std::function<void(BinaryWriter&, const T&)> write,
                      std::function<T(BinaryReader&)> read) {
        types->Register<T>(std::move(name), std::move(write), std::move(read));
    }
    const std::shared_ptr<TypeRegistry>& Types() const { return types; }

    /// Throws StoreError when the entry cannot be written. A damaged store file is first moved aside to
    /// `<file>.damaged` and the store starts again empty.
    template <class T>
    void Save(std::string_view key, const T& value, std::string_view password) {
        BinaryWriter w;
        w.WriteString(storage_detail::Codec<T>::Name(*types));
        storage_detail::Codec<T>::Write(*types, w, value);
        Seal(key, w.Bytes(), password);
    }

    /// Throws StoreError when the key is missing, the password is wrong, the store is damaged or cut short,
    /// or the entry holds another type than T.
    template <class T>
    T Load(std::string_view key, std::string_view password) {
        std::optional<std::string> plain = Open(key, password);
        if (!plain) ThrowMissing(key);
        return Decode<T>(key, *plain);
    }

    /// As Load, but a missing key gives `def`. Damage, a wrong password or another type still throw.
    template <class T>
    T LoadOr(std::string_view key, std::string_view password, T def) {
        std::optional<std::string> plain = Open(key, password);
        if (!plain) return def;
        return Decode<T>(key, *plain);
    }

    /// Neither needs the password. Exists throws StoreError when the store is damaged; Delete then moves the
    /// damaged file aside, as Save does.
    bool Exists(std::string_view key) const;
    void Delete(std::string_view key);

    /// Copies the file the store lives in (its own file, or the preferences file), as it is, to the first
    /// free name of `<file>.unreadable`, `<file>.unreadable.2`, ..., so that an entry the game cannot open is
    /// kept before a new one replaces it; a copy with the same bytes kept earlier is reused. Returns the
    /// copy, or nullopt when there is no file yet. Throws StoreError when it cannot copy.
    std::optional<std::filesystem::path> KeepCopy() const;

private:
    class Location;
    class FileLocation;
    class PreferencesLocation;
    class KeyCache;

    SecureStore(std::unique_ptr<Location> location_, std::shared_ptr<TypeRegistry> types_);

    void Seal(std::string_view key, std::string_view plain, std::string_view password);
    /// The entry's plain bytes, or nullopt when the key is missing.
    std::optional<std::string> Open(std::string_view key, std::string_view password);

    /// Reads the type name at the start of an entry and throws unless it is `wanted`.
    static void CheckType(std::string_view key, BinaryReader& reader, const std::string& wanted);
    [[noreturn]] static void ThrowMissing(std::string_view key);
    [[noreturn]] static void ThrowBadLayout(std::string_view key, const std::string& type, const StoreError& cause);
    /// Throws when bytes are left after the value: the entry was written with another layout.
    static void CheckEnd(const BinaryReader& reader);

    template <class T>
    T Decode(std::string_view key, const std::string& plain) const {
        BinaryReader reader(plain);
        std::string type = storage_detail::Codec<T>::Name(*types);
        CheckType(key, reader, type);
        try {
            T value = storage_detail::Codec<T>::Read(*types, reader);
            CheckEnd(reader);
            return value;
        } catch (const StoreError& e) {
            ThrowBadLayout(key, type, e);
        }
    }

    std::unique_ptr<Location> location;
    std::shared_ptr<TypeRegistry> types;
    std::unique_ptr<KeyCache> keys;
};

template <class T>
void TypeRegistry::Register(std::string name, std::function<void(BinaryWriter&, const T&)> write,
                            std::function<T(BinaryReader&)> read) {
    static_assert(!storage_detail::Codec<T>::kBuiltin, "built-in types need no registration");
    if (!write || !read) throw std::invalid_argument("Store type " + name + " needs both a writer and a reader");
    Add(typeid(T), std::move(name), Functions<T>{std::move(write), std::move(read)});
}

template <class T>
const std::string& TypeRegistry::NameOf() const {
    return Find(typeid(T)).name;
}

template <class T>
void TypeRegistry::Write(BinaryWriter& writer, const T& value) const {
    FunctionsOf<T>().write(writer, value);
}

template <class T>
T TypeRegistry::Read(BinaryReader& reader) const {
    return FunctionsOf<T>().read(reader);
}

}  // namespace engine
