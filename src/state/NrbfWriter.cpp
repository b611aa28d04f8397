/*
 * Builds an MS-NRBF stream by appending to one buffer: a record method writes its kind byte first,
 * then its fields through Int32, Text and the class helpers. Nothing written is revisited or
 * checked, so ids, counts and order rest with the caller. The header goes first, a class or array
 * record is followed at once by its values, and MessageEnd closes the stream.
 */
#include "state/NrbfWriter.hpp"

#include "platform/core/Bits.hpp"

namespace vl {

void NrbfWriter::Int32(std::int32_t value) {
    // Shifting the unsigned copy sends the low byte first whatever the machine's byte order: 258
    // becomes 02 01 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        Byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::Boolean(bool value) {
    Byte(value ? 1 : 0);
}

void NrbfWriter::Single(float value) {
    // The bit pattern is kept, not the number converted: 1.0f is 0x3F800000 and goes out as 00 00
    // 80 3F.
    Int32(static_cast<std::int32_t>(BitCast<std::uint32_t>(value)));
}

void NrbfWriter::Text(std::string_view text) {
    // Byte count as a 7-bit varint, then the UTF-8 bytes.
    auto length = static_cast<std::uint32_t>(text.size());
    // Low seven bits go first, and the high bit says another byte follows: length 300 gives AC 02.
    // The test sits at the end so that an empty text still writes its single 0 byte.
    do {
        std::uint8_t part = length & 0x7F;
        length >>= 7;
        if (length != 0) part |= 0x80;
        Byte(part);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::Header(std::int32_t rootId, std::int32_t headerId) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::SerializedStreamHeader));
    Int32(rootId);
    Int32(headerId);
    // Format version, major 1 and minor 0.
    Int32(1);
    Int32(0);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::BinaryLibrary));
    Int32(id);
    Text(name);
}

void NrbfWriter::ClassInfo(std::int32_t id, std::string_view name, std::span<const NrbfMemberInfo> members) {
    Int32(id);
    Text(name);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const NrbfMemberInfo& member : members)
        Text(member.name);
}

// Two passes, because the format puts all the type bytes before the extra details. For an Int32
// primitive followed by a Class member, that is both type bytes, then the primitive's byte, then
// the class name and library id.
void NrbfWriter::MemberTypes(std::span<const NrbfMemberInfo> members) {
    for (const NrbfMemberInfo& member : members)
        Byte(static_cast<std::uint8_t>(member.type));
    for (const NrbfMemberInfo& member : members) {
        switch (member.type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(member.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                Text(member.className);
                break;
            case NrbfBinaryType::Class:
                Text(member.className);
                Int32(member.libraryId);
                break;
            // The other types are complete with their type byte; writing more here would shift
            // everything after it.
            default:
                break;
        }
    }
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          std::span<const NrbfMemberInfo> members, std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::ClassWithMembersAndTypes));
    ClassInfo(id, name, members);
    MemberTypes(members);
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                std::span<const NrbfMemberInfo> members) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::SystemClassWithMembersAndTypes));
    ClassInfo(id, name, members);
    MemberTypes(members);
}

// metadataId is the object id of an earlier class record whose names and types are reused, so the
// values must follow in that record's member order.
void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::ClassWithId));
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::String(std::int32_t id, std::string_view text) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::BinaryObjectString));
    Int32(id);
    Text(text);
}

void NrbfWriter::Reference(std::int32_t id) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::MemberReference));
    Int32(id);
}

// One null takes one byte, 2 to 255 take two, and longer runs take five: 300 is the kind byte and
// an Int32. A count above INT32_MAX is split over several records, and a negative one writes
// nothing.
void NrbfWriter::Nulls(std::int64_t count) {
    while (count > 0) {
        const std::int64_t run = count > INT32_MAX ? INT32_MAX : count;
        if (run == 1) {
            Byte(static_cast<std::uint8_t>(NrbfRecord::ObjectNull));
        } else if (run < 256) {
            Byte(static_cast<std::uint8_t>(NrbfRecord::ObjectNullMultiple256));
            Byte(static_cast<std::uint8_t>(run));
        } else {
            Byte(static_cast<std::uint8_t>(NrbfRecord::ObjectNullMultiple));
            Int32(static_cast<std::int32_t>(run));
        }
        count -= run;
    }
}

// The Single kind carries one length and no lower bound. The elements that follow must add up to
// length, with a run of nulls counting as that many elements.
void NrbfWriter::ClassArray(std::int32_t id, std::int32_t length, std::string_view className,
                            std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(NrbfRecord::BinaryArray));
    Int32(id);
    Byte(static_cast<std::uint8_t>(NrbfArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
    Text(className);
    Int32(libraryId);
}

void NrbfWriter::MessageEnd() {
    Byte(static_cast<std::uint8_t>(NrbfRecord::MessageEnd));
}

}  // namespace vl
