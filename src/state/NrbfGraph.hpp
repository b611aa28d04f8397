#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/NrbfFormat.hpp"

namespace vl {

// A member slot or array element as read: null, a primitive value, or an object.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    // Object: index into NrbfGraph::objects (while the stream is read, a reference by id is
    // kept here as the id, with pendingId set).
    bool pendingId = false;
    std::int32_t object = 0;
    // Primitive: the value's little-endian bits (Char: the code point; Decimal: not kept).
    std::uint64_t bits = 0;

    std::optional<std::int32_t> AsInt32() const;
    std::optional<bool> AsBoolean() const;
    std::optional<float> AsSingle() const;
};

// The declared type of a member or of an array's elements.
struct NrbfSlotType {
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::uint32_t className = 0;  // SystemClass, Class: index into NrbfGraph::names
    std::int32_t libraryId = 0;   // Class
};

struct NrbfClass {
    std::string name;
    std::int32_t libraryId = 0;  // 0 for the runtime's own classes
    bool typed = false;          // the record carried member types (else they were inferred)
    std::vector<std::string> memberNames;
    std::vector<NrbfSlotType> memberTypes;

    // The member's position, or -1.
    int MemberIndex(std::string_view memberName) const;
};

// An object of the stream. Its contents live in the graph's pools, so that a stream of many
// small objects costs little memory per byte.
struct NrbfObject {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::uint32_t index = 0;  // Class: into classes; String: into texts; Array: into arrays
    std::uint32_t first = 0;  // Class: its members in values; Array: its non-null elements in elements
    std::uint32_t count = 0;
};

struct NrbfArrayInfo {
    std::int64_t length = 0;  // all elements, null ones included
    NrbfSlotType elementType;
};

struct NrbfElement {
    std::int64_t position = 0;
    NrbfValue value;
};

struct NrbfLibrary {
    std::int32_t id = 0;
    std::string name;
};

// A whole stream, read but not yet interpreted. Every object value refers to an existing object.
struct NrbfGraph {
    std::uint32_t root = 0;  // index into objects; always a class object
    std::vector<NrbfLibrary> libraries;
    std::vector<NrbfClass> classes;
    std::vector<std::string> names;  // class names used by member and element types
    std::vector<NrbfObject> objects;
    std::vector<NrbfValue> values;      // members of class objects, each object's together, in member order
    std::vector<NrbfElement> elements;  // non-null array elements, each array's together, in order
    std::vector<std::string> texts;
    std::vector<NrbfArrayInfo> arrays;

    const NrbfClass& ClassOf(const NrbfObject& object) const { return classes[object.index]; }
    const std::string& Text(const NrbfObject& object) const { return texts[object.index]; }
    const NrbfArrayInfo& Array(const NrbfObject& object) const { return arrays[object.index]; }
    std::span<const NrbfValue> Members(const NrbfObject& object) const {
        return {values.data() + object.first, object.count};
    }
    std::span<const NrbfElement> Elements(const NrbfObject& object) const {
        return {elements.data() + object.first, object.count};
    }
    // The member of a class object by name, or null when the class has no such member.
    const NrbfValue* Member(const NrbfObject& object, std::string_view memberName) const;
    // The object a value refers to, or null for anything else.
    const NrbfObject* Target(const NrbfValue& value) const;
};

}  // namespace vl
