#pragma once
// The save layout of every record the progress keeps: one serialiser per type, each writing the
// fields in a fixed order and reading them back in the same order. Reading makes the object with
// its own defaults first. The progress record's first fourteen fields go through its setters, so
// a load notifies the screens and reports to the cloud like ordinary writes.
//
// Changing an order makes every earlier save of that type unreadable (it then starts afresh).

#include "engine/storage/binary.h"
#include "engine/storage/secure_store.h"
#include "game/economy/mission_records.h"
#include "game/foundation/containers.h"
#include "game/foundation/game_data.h"
#include "game/foundation/new_variables.h"

namespace foundation {

/// The serialiser of a record: Write and Read(reader, object) are defined for each type in
/// save_serializers.cpp; Read(reader) makes a new object with its defaults and fills it.
template <class T>
class UserTypeSerializer {
public:
    using Type = T;
    static void Write(engine::BinaryWriter& writer, const T& object);
    static void Read(engine::BinaryReader& reader, T& object);
    static T Read(engine::BinaryReader& reader) {
        T object;
        Read(reader, object);
        return object;
    }
};

/// The serialiser of a value record, which is read whole, with no object to fill.
template <class T>
class UserTypeValueSerializer {
public:
    using Type = T;
    static void Write(engine::BinaryWriter& writer, const T& value);
    static T Read(engine::BinaryReader& reader);
};

using UserTypeSerializer_GameData = UserTypeSerializer<GameData>;
using UserTypeSerializer_GameSettings = UserTypeSerializer<GameSettings>;
using UserTypeSerializer_PlayerProfileData = UserTypeSerializer<PlayerProfileData>;
using UserTypeSerializer_PlayerItemData = UserTypeSerializer<PlayerItemData>;
using UserTypeSerializer_PlayerItemDataContainer = UserTypeSerializer<PlayerItemDataContainer>;
using UserTypeSerializer_CompletedMission = UserTypeSerializer<CompletedMission>;
using UserTypeSerializer_CompletedMissionsList = UserTypeSerializer<CompletedMissionsList>;
using UserTypeSerializer_TwoXClaim = UserTypeValueSerializer<TwoXClaim>;
using UserTypeSerializer_TwoXClaimData = UserTypeSerializer<TwoXClaimData>;
using UserTypeSerializer_MissionInPlay = UserTypeSerializer<economy::MissionInPlay>;
using UserTypeSerializer_MissionTaskInPlay = UserTypeValueSerializer<economy::MissionTaskInPlay>;
using UserTypeSerializer_ObservableStringList = UserTypeSerializer<ObservableStringList>;
using UserTypeSerializer_ObservableStringListForPlayer = UserTypeSerializer<ObservableStringListForPlayer>;
using UserTypeSerializer_CustomDictionaryInt = UserTypeSerializer<CustomDictionaryInt>;
using UserTypeSerializer_IntValuedDictionary = UserTypeSerializer<IntValuedDictionary>;
using UserTypeSerializer_CustomDictionaryString = UserTypeSerializer<CustomDictionaryString>;
using UserTypeSerializer_StringValuedDictionary = UserTypeSerializer<StringValuedDictionary>;
using UserTypeSerializer_DictionaryAlternativeInt = UserTypeSerializer<DictionaryAlternativeInt>;
using UserTypeSerializer_DictionaryAlternativeString = UserTypeSerializer<DictionaryAlternativeString>;

/// Registers the nineteen serialisers above with a store's type registry, each under its type's
/// short name.
void RegisterUserTypeSerializers(engine::TypeRegistry& types);

}  // namespace foundation
