/*
 * Gives checked access to a graph that has been read. Typed getters return nothing unless the
 * stored type matches exactly, with no conversion between types, and lookups return null instead
 * of indexing outside the pools.
 */
#include "state/NrbfGraph.hpp"

#include "platform/core/Bits.hpp"

namespace vl {

std::optional<std::int32_t> NrbfValue::AsInt32() const {
    if (kind != Kind::Primitive || primitive != NrbfPrimitive::Int32) return std::nullopt;
    // Keeps the low 32 bits as a pattern, so 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::optional<bool> NrbfValue::AsBoolean() const {
    if (kind != Kind::Primitive || primitive != NrbfPrimitive::Boolean) return std::nullopt;
    return bits != 0;
}

std::optional<float> NrbfValue::AsSingle() const {
    if (kind != Kind::Primitive || primitive != NrbfPrimitive::Single) return std::nullopt;
    return BitCast<float>(static_cast<std::uint32_t>(bits));
}

// An exact, case-sensitive search that returns the first match.
int NrbfClass::MemberIndex(std::string_view memberName) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return static_cast<int>(i);
    }
    return -1;
}

const NrbfValue* NrbfGraph::Member(const NrbfObject& object, std::string_view memberName) const {
    if (object.kind != NrbfObject::Kind::Class) return nullptr;
    const int index = ClassOf(object).MemberIndex(memberName);
    if (index < 0 || static_cast<std::uint32_t>(index) >= object.count) return nullptr;
    return &values[object.first + static_cast<std::uint32_t>(index)];
}

const NrbfObject* NrbfGraph::Target(const NrbfValue& value) const {
    // While pendingId is set, object holds a stream id and not an index, so it must not be used
    // here.
    if (value.kind != NrbfValue::Kind::Object || value.pendingId) return nullptr;
    if (value.object < 0 || static_cast<std::size_t>(value.object) >= objects.size()) return nullptr;
    return &objects[static_cast<std::size_t>(value.object)];
}

}  // namespace vl
