#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "state/NrbfFormat.hpp"

namespace vl {

// One member of a class record as written with its type.
struct NrbfMemberInfo {
    std::string_view name;
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;  // for Primitive and PrimitiveArray
    std::string_view className;                     // for SystemClass and Class
    std::int32_t libraryId = 0;                     // for Class
};

// Appends MS-NRBF records to a byte buffer. It knows the record layouts, not the object graph:
// the caller decides ids and order (see RecordCodec).
class NrbfWriter {
public:
    void Header(std::int32_t rootId, std::int32_t headerId = -1);
    void Library(std::int32_t id, std::string_view name);
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                  std::span<const NrbfMemberInfo> members, std::int32_t libraryId);
    // The same for classes of the runtime's own library, which has no library record.
    void SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                        std::span<const NrbfMemberInfo> members);
    // A further object of a class already written; its member values follow.
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void String(std::int32_t id, std::string_view text);
    void Reference(std::int32_t id);
    // A run of count nulls in its shortest form; nothing for zero.
    void Nulls(std::int64_t count);
    // A one-dimensional array of a game class; its elements follow.
    void ClassArray(std::int32_t id, std::int32_t length, std::string_view className, std::int32_t libraryId);
    void MessageEnd();

    // Member values of primitive type, written raw.
    void Boolean(bool value);
    void Int32(std::int32_t value);
    void Single(float value);

    const std::vector<std::uint8_t>& Bytes() const { return out_; }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Text(std::string_view text);
    void ClassInfo(std::int32_t id, std::string_view name, std::span<const NrbfMemberInfo> members);
    void MemberTypes(std::span<const NrbfMemberInfo> members);

    std::vector<std::uint8_t> out_;
};

}  // namespace vl
