/*
 * Translates the run and the settings record to NRBF streams and back. Encoding drives NrbfWriter
 * one record at a time, so the order of the calls is the layout of the stream, and values must
 * follow the order of the member lists declared before them. Decoding lets NrbfReader build a
 * graph of objects, with MemberTypeHint supplying types, and then Mapper walks that graph by
 * member name. Mapper stops at the first mismatch and keeps its message, and the decoders hand
 * back either a complete record or that message.
 */
#include "state/RecordCodec.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "state/NrbfWriter.hpp"

namespace vl {

namespace {

constexpr std::string_view kPlayerClass = "Player";
constexpr std::string_view kVorlanInfoClass = "VorlanInfo";
constexpr std::string_view kMetaClass = "PlayerMeta";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
// EncodePlayer hands out its ids by counting, and the library comes second, after the root. The
// _items member names the library by this constant, so the two must stay equal.
constexpr std::int32_t kLibraryId = 2;

// Our classes have no namespace, but a file from elsewhere might give them one.
bool IsClass(std::string_view name, std::string_view expected) {
    if (name == expected) return true;
    // "Game.Player" matches "Player", but "MyPlayer" does not, because the character before the
    // match must be a dot. The strict size test keeps that index from going below zero.
    return name.size() > expected.size() && name.ends_with(expected) &&
           name[name.size() - expected.size() - 1] == '.';
}

// Only the start of the name is compared, so the element type and its library may differ. Roster
// checks the class of each entry instead.
bool IsRosterList(std::string_view name) {
    return name.starts_with(kListPrefix);
}

NrbfMemberInfo Int32Member(std::string_view name) {
    return NrbfMemberInfo{name, NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0};
}
NrbfMemberInfo StringMember(std::string_view name) {
    return NrbfMemberInfo{name, NrbfBinaryType::String, NrbfPrimitive::None, {}, 0};
}

// Records of each kind that a run file takes, counted as the reader counts them.
std::uint64_t NullRunRecords(std::int64_t nulls) {
    // Division rounded up, as one record covers at most INT32_MAX nulls: 1 null takes one record,
    // INT32_MAX + 1 nulls take two.
    return nulls <= 0 ? 0 : static_cast<std::uint64_t>((nulls + INT32_MAX - 1) / INT32_MAX);
}

// Reads the graph of a run or settings file into our records, checking the shape on the way.
class Mapper {
public:
    // The graph is held by reference and must outlive the mapper. There is one seen flag for each
    // object in it.
    explicit Mapper(const NrbfGraph& graph) : graph_(graph), seen_(graph.objects.size(), false) {}

    std::string error;

    // Returns false in all cases so that a caller can fail and return in one statement. The first
    // message wins, since it lies closest to the cause.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // Each object is reached once at most: the records are a tree, and sharing or a cycle means
    // the file is not one of ours.
    const NrbfObject* Visit(const NrbfValue& value, std::string_view what) {
        const NrbfObject* object = graph_.Target(value);
        if (object == nullptr) {
            Fail(std::string(what) + " is not an object");
            return nullptr;
        }
        // The index comes from pointer distance, which needs Target to point into graph_.objects
        // itself and not at a copy.
        const auto index = static_cast<std::size_t>(object - graph_.objects.data());
        if (seen_[index]) {
            Fail(std::string(what) + " is shared or part of a cycle");
            return nullptr;
        }
        seen_[index] = true;
        return object;
    }

    // A null object adds no message of its own: it comes from a failed Visit, which has already
    // set one.
    bool ClassObject(const NrbfObject* object, std::string_view expected) {
        if (object == nullptr) return false;
        if (object->kind != NrbfObject::Kind::Class || !IsClass(graph_.ClassOf(*object).name, expected)) {
            return Fail("expected a " + std::string(expected));
        }
        return true;
    }

    // Absent members keep their defaults; present ones must have the right type.
    bool Int32(const NrbfObject& object, std::string_view name, std::int32_t& out) {
        // The out value is written only after the type has been checked, so an absent or mistyped
        // member leaves it as it was.
        const NrbfValue* value = graph_.Member(object, name);
        if (value == nullptr) return true;
        auto number = value->AsInt32();
        if (!number) return Fail(std::string(name) + " is not an Int32");
        out = *number;
        return true;
    }
    bool Boolean(const NrbfObject& object, std::string_view name, bool& out) {
        const NrbfValue* value = graph_.Member(object, name);
        if (value == nullptr) return true;
        auto flag = value->AsBoolean();
        if (!flag) return Fail(std::string(name) + " is not a Boolean");
        out = *flag;
        return true;
    }
    bool Single(const NrbfObject& object, std::string_view name, float& out) {
        const NrbfValue* value = graph_.Member(object, name);
        if (value == nullptr) return true;
        auto number = value->AsSingle();
        if (!number) return Fail(std::string(name) + " is not a Single");
        out = *number;
        return true;
    }
    // A null string reads as empty: our strings cannot be null.
    bool String(const NrbfObject& object, std::string_view name, std::string& out) {
        const NrbfValue* value = graph_.Member(object, name);
        if (value == nullptr) return true;
        if (value->kind == NrbfValue::Kind::Null) {
            out.clear();
            return true;
        }
        // Looked up with Target and not Visit, because texts may be shared: EncodePlayer itself
        // writes a repeated text as a reference to the first one, and Visit would refuse that as
        // sharing.
        const NrbfObject* text = graph_.Target(*value);
        if (text == nullptr || text->kind != NrbfObject::Kind::String)
            return Fail(std::string(name) + " is not a string");
        out = graph_.Text(*text);
        return true;
    }

    // Reads the backing array, the size and the counter of the list, then its entries. The roster
    // passed in is replaced only at the very end, once every entry has been accepted.
    bool Roster(const NrbfValue& listValue, VorlanList& out) {
        const NrbfObject* list = Visit(listValue, "Vorlans");
        if (list == nullptr) return false;
        if (list->kind != NrbfObject::Kind::Class || !IsRosterList(graph_.ClassOf(*list).name)) {
            return Fail("Vorlans is not a list");
        }
        const NrbfValue* itemsValue = graph_.Member(*list, "_items");
        const NrbfValue* sizeValue = graph_.Member(*list, "_size");
        if (itemsValue == nullptr || sizeValue == nullptr) return Fail("the list lacks _items or _size");
        const NrbfObject* items = Visit(*itemsValue, "_items");
        if (items == nullptr) return false;
        if (items->kind != NrbfObject::Kind::Array) return Fail("_items is not an array");
        const std::int64_t capacity = graph_.Array(*items).length;
        auto size = sizeValue->AsInt32();
        // The size counts used slots and the array length is the capacity, so 3 entries in an
        // array of 4 are fine and 5 are not.
        if (!size || *size < 0 || *size > capacity) return Fail("bad list size");
        // Without a stored counter the size stands in, which is the count a fresh list reaches
        // after that many push_back calls.
        std::int32_t version = *size;
        if (!Int32(*list, "_version", version)) return false;
        // Slots up to the size hold entries; the rest of the capacity is null.
        const auto slots = graph_.Elements(*items);
        // The count alone does not show a gap. With size 3 and filled slots 0, 1 and 3 this test
        // passes, and the position test in the loop fails at the third entry, where 3 is not 2.
        if (slots.size() != static_cast<std::size_t>(*size)) return Fail("list slots do not match its size");
        std::vector<VorlanInfo> entries;
        entries.reserve(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& [position, value] = slots[i];
            if (position != static_cast<std::int64_t>(i)) return Fail("a null entry in the list");
            const NrbfObject* entry = Visit(value, "a roster entry");
            if (!ClassObject(entry, kVorlanInfoClass)) return false;
            VorlanInfo info;
            if (!String(*entry, "Class", info.Class) || !Int32(*entry, "Power", info.Power)) return false;
            entries.push_back(std::move(info));
        }
        // Restore and not push_back, which would work out its own capacity and counter and so
        // change the bytes of the next save.
        out = VorlanList::Restore(std::move(entries), static_cast<std::int32_t>(capacity), version);
        return true;
    }

    bool ReadPlayer(Player& player) {
        const NrbfObject& root = graph_.objects[graph_.root];
        // The root is reached by index and not through Visit, so it is marked by hand. A list or
        // entry that refers back to the root is then caught as a cycle.
        seen_[graph_.root] = true;
        if (!ClassObject(&root, kPlayerClass)) return false;
        if (!Int32(root, "GameType", player.GameType) || !Int32(root, "MapNum", player.MapNum) ||
            !Int32(root, "Seed", player.Seed) || !String(root, "MapName", player.MapName) ||
            !String(root, "debug", player.debug)) {
            return false;
        }
        if (const NrbfValue* vorlans = graph_.Member(root, "Vorlans")) {
            // A null list is refused, while a missing one leaves the roster empty. That differs
            // from texts, where null reads as empty.
            if (vorlans->kind == NrbfValue::Kind::Null) return Fail("Vorlans is null");
            if (!Roster(*vorlans, player.Vorlans)) return false;
        }
        return true;
    }

    bool ReadMeta(PlayerMeta& meta) {
        // The six members are plain values with no references to follow, so the seen flags are not
        // needed here.
        const NrbfObject& root = graph_.objects[graph_.root];
        if (!ClassObject(&root, kMetaClass)) return false;
        return Boolean(root, "CompletedTutorial", meta.CompletedTutorial) &&
               Boolean(root, "CompletedCampaign", meta.CompletedCampaign) &&
               Int32(root, "BestAdventureMap", meta.BestAdventureMap) &&
               Int32(root, "BestStoryMap", meta.BestStoryMap) &&
               Single(root, "MusicVolume", meta.MusicVolume) && Single(root, "SoundEffVol", meta.SoundEffVol);
    }

private:
    const NrbfGraph& graph_;
    std::vector<bool> seen_;
};

}  // namespace

// The name begins with kListPrefix, so IsRosterList accepts what EncodePlayer writes.
std::string RecordCodec::ListClassName() {
    return std::string(kListPrefix) + std::string(kVorlanInfoClass) + ", " + std::string(kLibraryName) + "]]";
}

// Checks the array length, record count and text lengths before anything is written. It then
// writes the run, the list, the array and the entries, each referred to by id before its own
// record appears.
Expected<std::vector<std::uint8_t>> RecordCodec::EncodePlayer(const Player& player,
                                                              const NrbfLimits& limits) {
    auto fail = [](std::string message) {
        return Expected<std::vector<std::uint8_t>>::Fail(std::move(message));
    };
    const VorlanList& roster = player.Vorlans;
    const auto count = static_cast<std::int64_t>(roster.size());
    // The difference between capacity and count is the number of nulls written later, so it must
    // not be negative.
    const std::int64_t capacity = roster.Capacity() < count ? count : roster.Capacity();
    if (capacity > limits.maxArrayLength) return fail("the roster is too long to save");
    // Header, library, the run, its two texts, the list and its reference, the array and its
    // reference, three per entry (reference, record, text), the null runs and the end.
    const std::uint64_t records =
        10 + 3 * static_cast<std::uint64_t>(count) + NullRunRecords(capacity - count);
    // With 3 entries and a capacity of 4 this is 10 + 9 + 1 = 20 records; with 4 entries it is 10
    // + 12 + 0 = 22. A repeated text is written as a reference and still counts as one record.
    if (records > limits.maxRecords) return fail("the roster is too long to save");
    const std::string listClass = ListClassName();
    // Lengths are in bytes, so a text outside ASCII counts for more than its characters.
    std::size_t longest =
        std::max({listClass.size(), kLibraryName.size(), player.MapName.size(), player.debug.size()});
    for (const VorlanInfo& entry : roster)
        longest = std::max(longest, entry.Class.size());
    if (longest > limits.maxStringBytes) return fail("a text of the run is too long to save");

    const std::string arrayClass = std::string(kVorlanInfoClass) + "[]";
    // The values written after the class record carry no names. This order must match the calls
    // below: GameType, MapNum, the list reference, Seed, MapName, debug.
    const std::array<NrbfMemberInfo, 6> playerMembers = {
        Int32Member("GameType"),
        Int32Member("MapNum"),
        NrbfMemberInfo{"Vorlans", NrbfBinaryType::SystemClass, NrbfPrimitive::None, listClass, 0},
        Int32Member("Seed"),
        StringMember("MapName"),
        StringMember("debug"),
    };
    const std::array<NrbfMemberInfo, 3> listMembers = {
        NrbfMemberInfo{"_items", NrbfBinaryType::Class, NrbfPrimitive::None, arrayClass, kLibraryId},
        Int32Member("_size"),
        Int32Member("_version"),
    };
    const std::array<NrbfMemberInfo, 2> infoMembers = {StringMember("Class"), Int32Member("Power")};

    // Ids in the order the reference serializer hands them out: the root, the library, then each
    // object when its first reference or its own record is written; referenced objects follow in
    // that order.
    std::int32_t nextId = 1;
    // For two entries whose texts all differ, the ids are: root 1, library 2, list 3, MapName 4,
    // debug 5, array 6, entries 7 and 8, and their class texts 9 and 10. If both entries share a
    // class, the second refers to 9 and id 10 is not used.
    const std::int32_t rootId = nextId++;
    const std::int32_t libraryId = nextId++;
    NrbfWriter out;
    // A text met again is written as a reference to its first record, as the reference serializer
    // does for the same string object (and the game's texts are shared literals).
    std::unordered_map<std::string_view, std::int32_t> written;
    auto text = [&](std::string_view value) {
        // The id is offered to the map but used up only when the text is new, so a repeat leaves
        // no gap in the numbering. The keys are views into the player's strings, which must stay
        // unchanged until encoding ends.
        auto [found, isNew] = written.emplace(value, nextId);
        if (isNew) {
            out.String(nextId++, value);
        } else {
            out.Reference(found->second);
        }
    };
    out.Header(rootId);
    out.Library(libraryId, kLibraryName);
    out.ClassWithMembersAndTypes(rootId, kPlayerClass, playerMembers, libraryId);
    out.Int32(player.GameType);
    out.Int32(player.MapNum);
    const std::int32_t listId = nextId++;
    // Refers forward to a record that comes only after the remaining members of the run, because a
    // class record is followed directly by its own values.
    out.Reference(listId);
    out.Int32(player.Seed);
    text(player.MapName);
    text(player.debug);

    out.SystemClassWithMembersAndTypes(listId, listClass, listMembers);
    const std::int32_t itemsId = nextId++;
    out.Reference(itemsId);
    out.Int32(static_cast<std::int32_t>(count));
    out.Int32(roster.Version());

    out.ClassArray(itemsId, static_cast<std::int32_t>(capacity), kVorlanInfoClass, libraryId);
    // All entry references are written before the first entry record, so their ids are consecutive
    // and entry i has firstEntryId + i. Handing out a text id in between would break that sum.
    const std::int32_t firstEntryId = nextId;
    for (std::int64_t i = 0; i < count; ++i)
        out.Reference(nextId++);
    // Fills the array up to its capacity, so that loading finds the same array length again.
    out.Nulls(capacity - count);

    for (std::int64_t i = 0; i < count; ++i) {
        const VorlanInfo& entry = roster[static_cast<std::size_t>(i)];
        const auto entryId = static_cast<std::int32_t>(firstEntryId + i);
        if (i == 0) {
            // The first entry spells out the class layout, and later ones only point to it by id.
            // An empty roster writes no layout at all.
            out.ClassWithMembersAndTypes(entryId, kVorlanInfoClass, infoMembers, libraryId);
        } else {
            out.ClassWithId(entryId, firstEntryId);
        }
        text(entry.Class);
        out.Int32(entry.Power);
    }
    out.MessageEnd();
    // The total size is known only once everything has been written, so this limit is checked
    // last.
    if (out.Bytes().size() > limits.maxBytes) return fail("the run is too large to save");
    return out.Take();
}

// Takes no limits and cannot fail: the record holds no text or list, so its size does not depend
// on the values. The ids are fixed, with the root as 1 and the library as kLibraryId.
std::vector<std::uint8_t> RecordCodec::EncodeMeta(const PlayerMeta& meta) {
    const NrbfMemberInfo boolean{"", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean, {}, 0};
    const NrbfMemberInfo single{"", NrbfBinaryType::Primitive, NrbfPrimitive::Single, {}, 0};
    std::array<NrbfMemberInfo, 6> members = {
        boolean, boolean, Int32Member("BestAdventureMap"), Int32Member("BestStoryMap"), single, single};
    // The shared boolean and single templates have empty names, which are filled in by position. A
    // change to the array's order must be repeated here and in the value calls below.
    members[0].name = "CompletedTutorial";
    members[1].name = "CompletedCampaign";
    members[4].name = "MusicVolume";
    members[5].name = "SoundEffVol";
    NrbfWriter out;
    out.Header(1);
    out.Library(kLibraryId, kLibraryName);
    out.ClassWithMembersAndTypes(1, kMetaClass, members, kLibraryId);
    out.Boolean(meta.CompletedTutorial);
    out.Boolean(meta.CompletedCampaign);
    out.Int32(meta.BestAdventureMap);
    out.Int32(meta.BestStoryMap);
    out.Single(meta.MusicVolume);
    out.Single(meta.SoundEffVol);
    out.MessageEnd();
    return out.Take();
}

// Both decoders pass this to the reader. Its answers must agree with the member lists in
// EncodePlayer and EncodeMeta, so a new saved member needs an entry here too. An unknown class or
// member gives nullopt.
std::optional<NrbfSlotType> RecordCodec::MemberTypeHint(std::string_view className,
                                                        std::string_view memberName) {
    const auto primitive = [](NrbfPrimitive type) {
        return NrbfSlotType{NrbfBinaryType::Primitive, type, 0, 0};
    };
    const auto of = [](NrbfBinaryType type) { return NrbfSlotType{type, NrbfPrimitive::None, 0, 0}; };
    if (IsClass(className, kPlayerClass)) {
        if (memberName == "GameType" || memberName == "MapNum" || memberName == "Seed") {
            return primitive(NrbfPrimitive::Int32);
        }
        if (memberName == "MapName" || memberName == "debug") return of(NrbfBinaryType::String);
        // Only the kind of the slot is told here. That the object really is a roster list is
        // checked later, in Roster.
        if (memberName == "Vorlans") return of(NrbfBinaryType::SystemClass);
    } else if (IsClass(className, kVorlanInfoClass)) {
        if (memberName == "Class") return of(NrbfBinaryType::String);
        if (memberName == "Power") return primitive(NrbfPrimitive::Int32);
    } else if (IsClass(className, kMetaClass)) {
        if (memberName == "CompletedTutorial" || memberName == "CompletedCampaign") {
            return primitive(NrbfPrimitive::Boolean);
        }
        if (memberName == "BestAdventureMap" || memberName == "BestStoryMap")
            return primitive(NrbfPrimitive::Int32);
        if (memberName == "MusicVolume" || memberName == "SoundEffVol")
            return primitive(NrbfPrimitive::Single);
    } else if (IsRosterList(className)) {
        if (memberName == "_items") return of(NrbfBinaryType::Class);
        if (memberName == "_size" || memberName == "_version") return primitive(NrbfPrimitive::Int32);
    }
    return std::nullopt;
}

Expected<Player> RecordCodec::DecodePlayer(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) {
    NrbfReadResult read = NrbfReader::Read(bytes, limits, &RecordCodec::MemberTypeHint);
    if (!read.graph) return Expected<Player>::Fail(std::move(read.error));
    // The mapper keeps a reference into read, so read must stay alive and unchanged until the
    // mapping is done.
    Mapper mapper(*read.graph);
    Player player;
    if (!mapper.ReadPlayer(player)) return Expected<Player>::Fail(std::move(mapper.error));
    return player;
}

Expected<PlayerMeta> RecordCodec::DecodeMeta(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) {
    NrbfReadResult read = NrbfReader::Read(bytes, limits, &RecordCodec::MemberTypeHint);
    if (!read.graph) return Expected<PlayerMeta>::Fail(std::move(read.error));
    Mapper mapper(*read.graph);
    PlayerMeta meta;
    // The mapping stops at the first bad member with earlier ones already filled in. That partial
    // record is dropped, so callers never see a mix of saved and default values from a failed
    // read.
    if (!mapper.ReadMeta(meta)) return Expected<PlayerMeta>::Fail(std::move(mapper.error));
    return meta;
}

}  // namespace vl
