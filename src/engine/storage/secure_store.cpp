/*
 * Seals each entry with XChaCha20-Poly1305, under a key that Argon2id derives from the password
 * and the salt of the store, and keeps the result in a Location: one checksummed file, or base64
 * text in Preferences. Seal gives Put a callback rather than finished bytes, because only the
 * location knows whether its old salt survives or a new one must be drawn. Open goes the other
 * way: Find returns salt and sealed bytes together, KeyCache turns password and salt into the key,
 * and decryption proves both. TypeRegistry stands apart from the sealing and ties record types to
 * the names written into entries.
 */
#include "engine/storage/secure_store.h"

#include <array>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <sodium.h>

#include "engine/storage/file_io.h"
#include "engine/storage/preferences.h"

namespace engine {

namespace {

// Key derivation is pinned here rather than taken from the library's current minimums, so that a newer
// library can still open saves written by this version. The lowest limits keep opening a store quick; the
// password only has to keep casual editors out of the saves.
constexpr unsigned long long kDeriveOps = 1;
constexpr std::size_t kDeriveMemory = 8192;  ///< bytes
// Should a later library raise its minimums above the pinned values, the build stops here instead
// of every key derivation failing at run time.
static_assert(kDeriveOps >= crypto_pwhash_argon2id_OPSLIMIT_MIN);
static_assert(kDeriveMemory >= crypto_pwhash_argon2id_MEMLIMIT_MIN);

// In libsodium these are 16, 32, 24 and 16 bytes, so a sealed entry is 40 bytes longer than its
// plain bytes. None of the sizes is written to the store, so changing one makes existing saves
// unreadable.
constexpr std::size_t kSaltSize = crypto_pwhash_SALTBYTES;
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

/// Bound into every sealed entry with its key, so that an entry cannot be read under another format.
constexpr std::string_view kSealTag = "QMS1";

// Store file: magic, version (u32), salt, entry count (u32), then per entry its key and sealed bytes as
// strings, then a BLAKE2b checksum of all that came before. The checksum tells accidental damage, which
// would otherwise look like a wrong password, from a wrong password.
constexpr std::string_view kFileMagic = "QMSV";
// Read accepts this number alone, so raising it without also reading the older layout shuts out
// every existing file.
constexpr std::uint32_t kFileVersion = 1;
constexpr std::size_t kChecksumSize = crypto_generichash_BYTES;

// Inside Preferences: the salt under kSaltKey and each entry under kEntryPrefix + key, both as base64 text.
constexpr std::string_view kSaltKey = "#store";
// The slash keeps the salt apart from the entries: even an entry with an empty key is not stored
// under kSaltKey, and a sweep by this prefix does not touch the salt.
constexpr std::string_view kEntryPrefix = "#store/";

// sodium_init gives 0 at first, 1 when it has already run and a negative number on failure. The
// result is kept in the static, so after a failure each later call throws as well.
void EnsureSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw StoreError("The save encryption library could not start");
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

std::string NewSalt() {
    std::string salt(kSaltSize, '\0');
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

// Takes no key, so it finds accidental damage only; deliberate edits are caught by the seal on
// each entry. KeyCache also uses it to index its keys.
std::string Checksum(std::string_view bytes) {
    std::string sum(kChecksumSize, '\0');
    crypto_generichash(Bytes(sum), sum.size(), Bytes(bytes), bytes.size(), nullptr, 0);
    return sum;
}

std::string ToBase64(std::string_view bytes) {
    // The encoded length counts the terminating zero: a 16-byte salt needs 25 characters here and
    // comes out as 24.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // Rounds up generously, as the true length is known only after decoding: 24 characters get 21
    // bytes of room, of which a salt fills 16.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder stops quietly at the first character that is not base64,
    // so the end must be compared too. Without that, "QUJD!" would pass as the three bytes of
    // "QUJD".
    if (sodium_base642bin(Bytes(bytes), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// An entry saved as "slot1" is sealed with "QMS1slot1", so its bytes copied under "slot2" fail to
// open.
std::string AssociatedData(std::string_view key) { return std::string(kSealTag) + std::string(key); }

}  // namespace

/// One place that holds a salt and sealed entries. Reads throw StoreError when the place is damaged.
class SecureStore::Location {
public:
    // Both come from one lookup, because sealed bytes are of use only with the salt they were
    // sealed under.
    struct Found {
        std::string salt;
        std::string sealed;
    };
    /// Makes the sealed bytes of an entry from the salt of the store.
    using Sealer = std::function<std::string(std::string_view salt)>;

    virtual ~Location() = default;
    virtual std::optional<Found> Find(std::string_view key) const = 0;
    virtual bool Has(std::string_view key) const = 0;
    /// Starts the store afresh, with a new salt, when it is missing or damaged.
    virtual void Put(std::string_view key, const Sealer& seal) = 0;
    virtual void Remove(std::string_view key) = 0;
    /// The file that holds the store.
    virtual std::filesystem::path File() const = 0;
};

// Keeps no contents in memory: each call reads the whole file again, and each change rewrites all
// of it. Entries are copied as sealed bytes, so changing one needs no password for the others.
class SecureStore::FileLocation : public SecureStore::Location {
public:
    explicit FileLocation(std::filesystem::path file_) : file(std::move(file_)) {}

    std::optional<Found> Find(std::string_view key) const override {
        std::optional<Contents> contents = Read();
        if (!contents) return std::nullopt;
        auto it = contents->entries.find(key);
        if (it == contents->entries.end()) return std::nullopt;
        return Found{contents->salt, it->second};
    }

    bool Has(std::string_view key) const override {
        std::optional<Contents> contents = Read();
        return contents && contents->entries.find(key) != contents->entries.end();
    }

    void Put(std::string_view key, const Sealer& seal) override {
        Contents contents = ReadOrStartOver();
        // The callback gets the very salt that is written next to the entry. If it throws, Write
        // is not reached and no new file is made.
        contents.entries.insert_or_assign(std::string(key), seal(contents.salt));
        Write(contents);
    }

    void Remove(std::string_view key) override {
        std::optional<Contents> contents;
        try {
            contents = Read();
        } catch (const StoreError&) {
            // Nothing can be picked out of a damaged file, so the whole file goes aside and the
            // key is gone along with the rest.
            MoveAside(file);
            return;
        }
        // A key that is not there costs no write.
        if (!contents || contents->entries.erase(std::string(key)) == 0) return;
        Write(*contents);
    }

    std::filesystem::path File() const override { return file; }

private:
    struct Contents {
        std::string salt;
        std::map<std::string, std::string, std::less<>> entries;
    };

    /// nullopt when there is no file yet.
    std::optional<Contents> Read() const {
        std::optional<std::string> bytes = ReadFile(file);
        if (!bytes) return std::nullopt;
        // The smallest size let through is 36 bytes, 4 of magic and 32 of checksum. This also
        // keeps the subtraction below from wrapping round on a shorter file.
        if (bytes->size() < kFileMagic.size() + kChecksumSize ||
            std::string_view(*bytes).substr(0, kFileMagic.size()) != kFileMagic) {
            throw StoreError(fmt::format("Save file {} is not a save store or is cut short", file.string()));
        }
        std::string_view body = std::string_view(*bytes).substr(0, bytes->size() - kChecksumSize);
        // Compared before anything is parsed, so accidental damage is reported as such and does
        // not turn up as odd counts or lengths.
        if (Checksum(body) != std::string_view(*bytes).substr(body.size())) {
            throw StoreError(fmt::format("Save file {} is damaged", file.string()));
        }
        try {
            BinaryReader reader(body);
            // Already compared above; this only moves the reader past it.
            reader.ReadRaw(kFileMagic.size());
            std::uint32_t version = reader.ReadUInt32();
            if (version != kFileVersion) {
                throw StoreError(
                    fmt::format("Save file {} has version {}, which this game cannot read", file.string(), version));
            }
            Contents contents;
            contents.salt = std::string(reader.ReadRaw(kSaltSize));
            std::uint32_t count = reader.ReadUInt32();
            for (std::uint32_t i = 0; i < count; ++i) {
                // Read in a statement of its own, since the order in which arguments are evaluated
                // is not fixed and the sealed bytes could otherwise be read first.
                std::string key = reader.ReadString();
                contents.entries.insert_or_assign(std::move(key), reader.ReadString());
            }
            if (!reader.AtEnd()) throw StoreError("bytes left after the last entry");
            return contents;
        } catch (const StoreError& e) {
            throw StoreError(fmt::format("Save file {} is damaged: {}", file.string(), e.what()));
        }
    }

    // A good file is returned as it is, a missing one gives an empty store, and a damaged one is
    // moved aside before an empty store is given. The new salt reaches the disk only when the
    // caller writes the contents.
    Contents ReadOrStartOver() {
        try {
            if (std::optional<Contents> contents = Read()) return std::move(*contents);
        } catch (const StoreError&) {
            MoveAside(file);
        }
        return Contents{NewSalt(), {}};
    }

    void Write(const Contents& contents) {
        BinaryWriter w;
        w.WriteRaw(kFileMagic);
        w.WriteUInt32(kFileVersion);
        w.WriteRaw(contents.salt);
        w.WriteUInt32(storage_detail::CountOf(contents.entries.size()));
        for (const auto& [key, sealed] : contents.entries) {
            w.WriteString(key);
            w.WriteString(sealed);
        }
        std::string bytes = w.Take();
        // Covers everything from the magic to the last entry, the same range that Read calls the
        // body.
        bytes += Checksum(bytes);
        WriteFileAtomic(file, bytes);
    }

    std::filesystem::path file;
};

// Salt and entries are separate preferences, each change being a write of its own, so the order of
// the writes in Put matters.
class SecureStore::PreferencesLocation : public SecureStore::Location {
public:
    explicit PreferencesLocation(Preferences& prefs_) : prefs(prefs_) {}

    std::optional<Found> Find(std::string_view key) const override {
        std::string entryKey = EntryKey(key);
        // Asked first, so that a missing entry is told apart from one that is there but cannot be
        // decoded, which throws.
        if (!prefs.HasKey(entryKey)) return std::nullopt;
        std::optional<std::string> salt = Salt();
        std::optional<std::string> sealed = FromBase64(prefs.GetString(entryKey));
        if (!salt || !sealed) throw StoreError(fmt::format("Save '{}' in the preferences is damaged", key));
        return Found{std::move(*salt), std::move(*sealed)};
    }

    // Looks at the name alone, so it also answers true for an entry whose text is damaged and on
    // which Find would throw.
    bool Has(std::string_view key) const override { return prefs.HasKey(EntryKey(key)); }

    void Put(std::string_view key, const Sealer& seal) override {
        std::optional<std::string> salt = Salt();
        if (!salt) {
            // Entries sealed under a lost salt can never be opened again.
            for (const std::string& old : prefs.Keys()) {
                // Keys returned a list of its own, so deleting does not disturb the loop. The
                // prefix spares the game's other preferences.
                if (old.starts_with(kEntryPrefix)) prefs.DeleteKey(old);
            }
            salt = NewSalt();
            // Written after the old entries are gone and before the new one is sealed. Stopping
            // midway leaves a store without a salt, which the next Put starts afresh, or a salt
            // without entries; the other order could pair old entries with a salt that never
            // opened them.
            prefs.SetString(kSaltKey, ToBase64(*salt));
        }
        prefs.SetString(EntryKey(key), ToBase64(seal(*salt)));
    }

    void Remove(std::string_view key) override { prefs.DeleteKey(EntryKey(key)); }

    std::filesystem::path File() const override { return prefs.File(); }

private:
    static std::string EntryKey(std::string_view key) { return std::string(kEntryPrefix) + std::string(key); }

    /// nullopt when missing or damaged.
    std::optional<std::string> Salt() const {
        std::optional<std::string> salt = FromBase64(prefs.GetString(kSaltKey));
        // Turns away text that is valid base64 but has the wrong length, as key derivation reads a
        // fixed number of salt bytes.
        if (!salt || salt->size() != kSaltSize) return std::nullopt;
        return salt;
    }

    Preferences& prefs;
};

/// Derived keys by password and salt, since deriving one is the slow part of every load. The cache is
/// indexed by a hash, so the passwords themselves are not kept; keys are wiped when the store goes.
class SecureStore::KeyCache {
public:
    using Key = std::array<unsigned char, kKeySize>;

    // sodium_memzero is used because a compiler may drop a plain memset on memory that is about to
    // be freed.
    ~KeyCache() {
        for (auto& [id, key] : keys) sodium_memzero(key.data(), key.size());
    }

    // Derives a key the first time a pair of password and salt is seen and looks it up afterwards.
    // A wrong password gets an entry too, since only decryption can tell that it is wrong. The
    // reference stays valid when more keys are added, because an unordered_map does not move its
    // elements.
    const Key& Get(std::string_view password, std::string_view salt) {
        BinaryWriter writer;
        writer.WriteString(salt);
        writer.WriteRaw(password);
        std::string id = writer.Take();
        std::string hashed = Checksum(id);
        // The id holds the password in the clear, so it is wiped as soon as its hash is made.
        sodium_memzero(id.data(), id.size());
        auto it = keys.find(hashed);
        if (it != keys.end()) return it->second;
        Key key;
        // The salt is passed without a length and must have kSaltSize bytes; both locations see to
        // that.
        if (crypto_pwhash(key.data(), key.size(), password.data(), password.size(), Bytes(salt), kDeriveOps,
                          kDeriveMemory, crypto_pwhash_ALG_ARGON2ID13) != 0) {
            throw StoreError("Not enough memory to derive the save key");
        }
        return keys.emplace(std::move(hashed), key).first->second;
    }

private:
    std::unordered_map<std::string, Key> keys;
};

// A null registry is replaced by an empty one, so the templates in the header can use it without a
// check. Sodium is started here because salts, checksums and keys all need it before the first
// Save or Load.
SecureStore::SecureStore(std::unique_ptr<Location> location_, std::shared_ptr<TypeRegistry> types_)
    : location(std::move(location_)),
      types(types_ ? std::move(types_) : std::make_shared<TypeRegistry>()),
      keys(std::make_unique<KeyCache>()) {
    EnsureSodium();
}

// Defaulted here and not in the header, because unique_ptr must see Location and KeyCache complete
// to destroy them.
SecureStore::SecureStore(SecureStore&&) noexcept = default;
SecureStore& SecureStore::operator=(SecureStore&&) noexcept = default;
SecureStore::~SecureStore() = default;

SecureStore SecureStore::InFile(std::filesystem::path file, std::shared_ptr<TypeRegistry> types) {
    return SecureStore(std::make_unique<FileLocation>(std::move(file)), std::move(types));
}

SecureStore SecureStore::InPreferences(Preferences& prefs, std::shared_ptr<TypeRegistry> types) {
    return SecureStore(std::make_unique<PreferencesLocation>(prefs), std::move(types));
}

bool SecureStore::Exists(std::string_view key) const { return location->Has(key); }

void SecureStore::Delete(std::string_view key) { location->Remove(key); }

std::optional<std::filesystem::path> SecureStore::KeepCopy() const {
    std::filesystem::path file = location->File();
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return std::nullopt;
    std::filesystem::path copy = file.string() + ".unreadable";
    // The first name has no number, so counting starts at 2. If `.unreadable` holds other bytes
    // and `.unreadable.2` the same ones, the second is returned and nothing is written, which
    // keeps repeated failures from piling up equal copies.
    for (int n = 2;; ++n) {
        std::optional<std::string> kept = ReadFile(copy);
        if (!kept) break;
        if (*kept == *bytes) return copy;
        copy = fmt::format("{}.unreadable.{}", file.string(), n);
    }
    WriteFileAtomic(copy, *bytes);
    return copy;
}

void SecureStore::Seal(std::string_view key, std::string_view plain, std::string_view password) {
    std::string ad = AssociatedData(key);
    // Both locations run the callback before Put returns, so capturing the arguments by reference
    // is sound.
    location->Put(key, [&](std::string_view salt) {
        const KeyCache::Key& secret = keys->Get(password, salt);
        // Laid out as nonce, encrypted bytes, tag: 10 plain bytes make 24 + 10 + 16 = 50.
        std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
        // Drawn anew for each seal, since using a nonce twice under one key would reveal how the
        // two texts relate. It stands unencrypted in front because Open needs it to decrypt.
        randombytes_buf(sealed.data(), kNonceSize);
        unsigned long long length = 0;
        crypto_aead_xchacha20poly1305_ietf_encrypt(Bytes(sealed) + kNonceSize, &length, Bytes(plain), plain.size(),
                                                   Bytes(ad), ad.size(), nullptr, Bytes(sealed), secret.data());
        sealed.resize(kNonceSize + length);
        return sealed;
    });
}

std::optional<std::string> SecureStore::Open(std::string_view key, std::string_view password) {
    std::optional<Location::Found> found = location->Find(key);
    if (!found) return std::nullopt;
    const std::string& sealed = found->sealed;
    // Below 40 bytes the size computed for the plain bytes would wrap round to a huge number.
    if (sealed.size() < kNonceSize + kTagSize) throw StoreError(fmt::format("Save '{}' is cut short", key));
    const KeyCache::Key& secret = keys->Get(password, found->salt);
    std::string ad = AssociatedData(key);
    std::string plain(sealed.size() - kNonceSize - kTagSize, '\0');
    unsigned long long length = 0;
    // A wrong key, altered bytes and another entry's bytes all fail the same tag check, so the
    // message has to name both causes.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Bytes(plain), &length, nullptr, Bytes(sealed) + kNonceSize,
                                                   sealed.size() - kNonceSize, Bytes(ad), ad.size(), Bytes(sealed),
                                                   secret.data()) != 0) {
        throw StoreError(fmt::format("Save '{}' cannot be opened: wrong password, or the save was altered", key));
    }
    plain.resize(length);
    return plain;
}

// Leaves the reader just past the type name, where Decode goes on to read the value. An entry
// saved as int and loaded as float stops here, before its bytes can be taken for a float.
void SecureStore::CheckType(std::string_view key, BinaryReader& reader, const std::string& wanted) {
    std::string stored;
    try {
        stored = reader.ReadString();
    } catch (const StoreError& e) {
        throw StoreError(fmt::format("Save '{}' has no type: {}", key, e.what()));
    }
    if (stored != wanted) throw StoreError(fmt::format("Save '{}' holds a {}, not a {}", key, stored, wanted));
}

void SecureStore::ThrowMissing(std::string_view key) { throw StoreError(fmt::format("No save '{}'", key)); }

void SecureStore::ThrowBadLayout(std::string_view key, const std::string& type, const StoreError& cause) {
    throw StoreError(fmt::format("Save '{}' does not match the layout of {}: {}", key, type, cause.what()));
}

// Decode calls this inside its try block, so the message comes out with the key and type added. A
// record written with three floats and read back with two is caught here by the one left over.
void SecureStore::CheckEnd(const BinaryReader& reader) {
    if (!reader.AtEnd()) throw StoreError(fmt::format("{} bytes left after the value", reader.Remaining()));
}

namespace storage_detail {

std::uint32_t CountOf(std::size_t size) {
    // Without this the cast would wrap: 4294967296 elements would be stored as a count of 0.
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw StoreError(fmt::format("{} elements are too many to store", size));
    }
    return static_cast<std::uint32_t>(size);
}

}  // namespace storage_detail

// Every check comes before the insertion, so a refused registration leaves the registry as it was.
void TypeRegistry::Add(std::type_index type, std::string name, std::any functions) {
    static constexpr std::string_view kBuiltinNames[] = {
        "bool", "byte", "int", "int64", "float", "double", "string", "Vector2", "Vector3", "Quaternion", "DateTime"};
    // Leaving out '<' and '>' keeps a registered name from passing for a composed one such as
    // "list<int>".
    bool wellFormed = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == ':';
    });
    if (!wellFormed) throw std::invalid_argument(fmt::format("'{}' cannot name a store type", name));
    // These must match the names the Codec specialisations give, so a new built-in type needs its
    // name added to the list as well.
    if (std::find(std::begin(kBuiltinNames), std::end(kBuiltinNames), name) != std::end(kBuiltinNames)) {
        throw std::invalid_argument(fmt::format("Store type name '{}' is taken by a built-in type", name));
    }
    // The map is indexed by type, so a name already in use is found only by going through the
    // entries. Two types under one name would both pass CheckType.
    for (const auto& [registered, entry] : entries) {
        if (registered == type) throw std::invalid_argument(fmt::format("Store type '{}' is registered twice", name));
        if (entry.name == name) throw std::invalid_argument(fmt::format("Store type name '{}' is taken", name));
    }
    // FunctionsOf casts the functions back by this type without testing the result, so both must
    // belong to the same T, as Register ensures.
    entries.emplace(type, Entry{std::move(name), std::move(functions)});
}

const TypeRegistry::Entry& TypeRegistry::Find(const std::type_info& type) const {
    auto it = entries.find(type);
    // The name in this message is the compiler's own for the type and may not look as it does in
    // the source; an unregistered type has no other.
    if (it == entries.end()) throw StoreError(fmt::format("Type {} is not registered with the store", type.name()));
    return it->second;
}

}  // namespace engine
