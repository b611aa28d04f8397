#pragma once
#include <cstdint>
#include <optional>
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
    // Object: index into NrbfGraph::objects once the stream has been read (before that, a
    // reference by id is kept here as the id with pendingId set).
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

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    // Class
    std::uint32_t classIndex = 0;
    std::vector<NrbfValue> members;  // in the class's member order
    // String
    std::string text;
    // Array: total element count, element type, and the elements that are not null, in order.
    std::int64_t length = 0;
    NrbfSlotType elementType;
    std::vector<std::pair<std::int64_t, NrbfValue>> elements;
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

    const NrbfClass& ClassOf(const NrbfObject& object) const { return classes[object.classIndex]; }
    // The member of a class object by name, or null when the class has no such member.
    const NrbfValue* Member(const NrbfObject& object, std::string_view memberName) const;
    // The object a value refers to, or null for anything else.
    const NrbfObject* Target(const NrbfValue& value) const;
};

}  // namespace vl
