/*
 * Turns a byte stream of serialized objects into an NrbfGraph or an error text. Run reads the
 * header, then loops: while stack_ holds an unfinished class or array, its top frame takes the
 * next step, otherwise the next top-level record is read. ReadObject pushes a frame for a class or
 * array, so nesting uses stack_ and not call recursion, and Complete moves a finished frame's
 * contents into the graph's pools. References stay as ids until the end record, when Finish
 * resolves them and checks the values' kinds. Limits on records, depth and charged memory apply
 * along the way.
 */
#include "state/NrbfReader.hpp"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

namespace vl {

namespace {

// Accepts the record types that ReadObject can take. Its default branch treats whatever is not a
// class or string as an array, so a type added here needs a case there too unless it has an
// array's header.
bool IsObjectRecord(std::uint8_t type) {
    switch (static_cast<NrbfRecord>(type)) {
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembers:
        case NrbfRecord::ClassWithMembers:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
        case NrbfRecord::BinaryObjectString:
        case NrbfRecord::BinaryArray:
        case NrbfRecord::ArraySinglePrimitive:
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Bytes a primitive takes in the stream; 0 for the variable-length ones (Char, Decimal) and for
// values that are not primitives of a member or element.
std::size_t FixedSize(NrbfPrimitive type) {
    // ReadPrimitive deals with Char and Decimal first and then takes 0 as an error, while
    // StepArray takes 0 as the sign that elements must be read one at a time.
    switch (type) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte:
            return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            return 8;
        default:
            return 0;
    }
}

// Primitive types that a member, element or typed value may have. Null and String take no bytes
// of their own, which would let a few bytes claim any number of values.
bool IsValuePrimitive(std::uint8_t type) {
    // Type bytes from the stream pass this test before they are cast to NrbfPrimitive, and so do
    // the primitive types a hint suggests.
    return type >= 1 && type <= 16 && type != 4;
}

// A class or array whose members or elements are still being read.
// Its contents gather here and move to the graph's pools in one piece when it is complete.
struct Frame {
    // An index into graph.objects, which stays valid when that vector grows, as a pointer would
    // not.
    std::uint32_t object = 0;
    std::int64_t next = 0;  // the next member or element
    std::vector<NrbfValue> values;
    std::vector<NrbfElement> elements;
};

// Bytes a string keeps outside itself (short ones live inside).
std::size_t HeapBytes(const std::string& text) {
    // 15 characters count as 0 bytes, 16 count as 17 with the terminating null.
    return text.size() < 16 ? 0 : text.size() + 1;
}

// Serves a single Run, since the position, charges and id tables are not reset. The readers return
// false on failure and callers must stop at once, because outputs and graph may be half filled by
// then.
class Parser {
public:
    // The budget grows with the input: with a memoryFactor of 10, a stream of 1000 bytes may
    // charge 10000 + 65536 = 75536 bytes. The limits are held by reference and must outlive the
    // parser.
    Parser(std::span<const std::uint8_t> in, const NrbfLimits& limits, NrbfTypeHint hint)
        : in_(in), limits_(limits), hint_(hint), budget_(limits.memoryFactor * in.size() + 65536) {}

    bool Run();

    NrbfGraph graph;
    std::string error;

private:
    // Keeps the first message, as the innermost reader is closest to the cause and a caller may
    // fail again on the way out. It returns false so that a reader can end with it directly.
    bool Fail(std::string message) {
        if (error.empty()) error = message + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }
    bool Charge(std::size_t bytes) {
        // A refused amount stays added, which does not matter because the failure ends the parse.
        charged_ += bytes;
        return charged_ <= budget_ || Fail("stream needs more memory than its size allows");
    }
    void Release(std::size_t bytes) { charged_ -= bytes; }
    // Appends to a vector, charging what its growth really allocates.
    template <class T>
    bool Append(std::vector<T>& to, T item) {
        if (to.size() == to.capacity()) {
            // Capacity goes 0, 8, 16, 32, so a full vector of 8 charges 8 * sizeof(T) more. The
            // charge comes before reserve, so a refused growth allocates nothing.
            const std::size_t grown = to.capacity() < 8 ? 8 : to.capacity() * 2;
            if (!Charge((grown - to.capacity()) * sizeof(T))) return false;
            to.reserve(grown);
        }
        to.push_back(std::move(item));
        return true;
    }
    template <class T>
    void Drop(std::vector<T>& pending) {
        // Gives back what Append charged for this vector. The swap with an empty vector frees the
        // storage, where clear() would keep the capacity.
        Release(pending.capacity() * sizeof(T));
        std::vector<T>().swap(pending);
    }
    bool CountRecord() {
        // With a limit of 100 the hundredth record passes and the next one fails. The header,
        // library and null records count too.
        return ++records_ <= limits_.maxRecords ||
               Fail("more than " + std::to_string(limits_.maxRecords) + " records");
    }
    // Readers compare with this before they move pos_, which keeps pos_ within the input and the
    // subtraction from wrapping below 0.
    std::size_t Remaining() const { return in_.size() - pos_; }

    bool U8(std::uint8_t& out);
    bool I32(std::int32_t& out);
    bool Raw(std::size_t count, std::uint64_t& bits);
    bool Skip(std::size_t count);
    bool Text(std::string& out);
    bool Utf8Char(std::uint32_t& codePoint);

    bool ReadLibrary();
    bool ReadObject(std::uint8_t type, std::uint32_t& index);
    bool NewObject(NrbfObject::Kind kind, std::int32_t id, std::uint32_t& index);
    bool ReadClassInfo(std::int32_t& id, NrbfClass& info);
    bool ReadMemberTypes(NrbfClass& info);
    bool InferMemberTypes(NrbfClass& info);
    bool ReadSlotExtra(NrbfSlotType& slot);
    // A library record has to come before the first class that names it; only object references
    // may point forward.
    bool LibraryExists(std::int32_t id) { return libraries_.count(id) != 0 || Fail("unknown library id"); }
    bool AddClass(NrbfClass info, std::uint32_t& index);
    bool AddName(std::string name, std::uint32_t& index);
    bool ReadArrayHeader(std::uint8_t type, std::int32_t& id, std::int64_t& length, NrbfSlotType& element);
    bool Push(std::uint32_t object);

    bool ReadPrimitive(NrbfPrimitive type, NrbfValue& out);
    bool ReadSlotRecord(NrbfValue& out, std::int64_t* nullRun);
    bool StepClass(std::size_t frameIndex);
    bool StepArray(std::size_t frameIndex);
    bool Complete();
    bool Finish();
    bool Resolve(NrbfValue& value);
    bool Fits(const NrbfSlotType& slot, const NrbfValue& value) const;

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    const NrbfLimits& limits_;
    NrbfTypeHint hint_;
    std::size_t budget_;
    std::size_t charged_ = 0;
    std::uint32_t records_ = 0;
    std::int32_t rootId_ = 0;
    std::vector<std::pair<std::int32_t, std::uint32_t>> ids_;   // positive object ids; sorted at the end
    std::unordered_map<std::int32_t, std::uint32_t> classIds_;  // the same for class objects, for metadata
    std::unordered_map<std::int32_t, std::uint32_t> libraries_;
    std::vector<Frame> stack_;
};

bool Parser::U8(std::uint8_t& out) {
    if (Remaining() < 1) return Fail("stream ends early");
    out = in_[pos_++];
    return true;
}

// Joins bytes with the lowest first: 2C 01 00 00 becomes 0x2C + (0x01 << 8) = 300. The count may
// be at most 8, the width of bits, and nothing is consumed when too few bytes remain.
bool Parser::Raw(std::size_t count, std::uint64_t& bits) {
    if (Remaining() < count) return Fail("stream ends early");
    bits = 0;
    for (std::size_t i = 0; i < count; ++i)
        bits |= static_cast<std::uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += count;
    return true;
}

bool Parser::I32(std::int32_t& out) {
    std::uint64_t bits = 0;
    if (!Raw(4, bits)) return false;
    // Going through uint32_t keeps the bit pattern, so FF FF FF FF becomes -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

bool Parser::Skip(std::size_t count) {
    if (Remaining() < count) return Fail("stream ends early");
    pos_ += count;
    return true;
}

// Decodes and checks one character. The lead byte gives the first bits and the number of bytes
// that follow, each of which adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
bool Parser::Utf8Char(std::uint32_t& codePoint) {
    std::uint8_t lead = 0;
    if (!U8(lead)) return false;
    int extra = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, min = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, min = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return Fail("invalid UTF-8");
    }
    for (int i = 0; i < extra; ++i) {
        std::uint8_t next = 0;
        if (!U8(next)) return false;
        if ((next & 0xC0) != 0x80) return Fail("invalid UTF-8");
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The minimum rejects characters written with more bytes than they need: C0 80 decodes to 0,
    // below the 0x80 where two-byte forms begin. Surrogates and values above 0x10FFFF are not
    // valid characters either.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return Fail("invalid UTF-8");
    }
    return true;
}

bool Parser::Text(std::string& out) {
    // The byte count as a 7-bit varint of at most five bytes.
    std::uint32_t length = 0;
    // Each byte holds seven bits, lowest first, and its top bit says that another follows: AC 02
    // is 0x2C + (2 << 7) = 300.
    for (int i = 0;; ++i) {
        std::uint8_t part = 0;
        if (!U8(part)) return false;
        // The fifth byte may add only bits 28 to 30, so the length stays within 0x7FFFFFFF. The
        // test also refuses a continuation bit here, which ends the loop after five bytes at the
        // latest.
        if (i == 4 && part > 0x07) return Fail("bad string length");
        length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) break;
    }
    // The length is tested before the copy, so one that the stream merely claims costs no memory.
    if (length > limits_.maxStringBytes)
        return Fail("string longer than " + std::to_string(limits_.maxStringBytes));
    if (length > Remaining()) return Fail("stream ends early");
    const std::size_t start = pos_;
    const std::size_t end = pos_ + length;
    while (pos_ < end) {
        std::uint32_t codePoint = 0;
        if (!Utf8Char(codePoint)) return false;
        // A character that starts inside the string but ends beyond it has taken bytes of the next
        // field.
        if (pos_ > end) return Fail("invalid UTF-8");
    }
    out.assign(reinterpret_cast<const char*>(in_.data() + start), length);
    return true;
}

bool Parser::AddName(std::string name, std::uint32_t& index) {
    if (!Charge(HeapBytes(name))) return false;
    // Taken before the append, so it is the position the new name will have.
    index = static_cast<std::uint32_t>(graph.names.size());
    return Append(graph.names, std::move(name));
}

bool Parser::ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!I32(id) || !Text(name)) return false;
    if (!libraries_.emplace(id, static_cast<std::uint32_t>(graph.libraries.size())).second) {
        return Fail("library id defined twice");
    }
    if (!Charge(HeapBytes(name) + 64)) return false;  // and the map entry
    return Append(graph.libraries, NrbfLibrary{id, std::move(name)});
}

// Reads the part that the four full class records share: object id, class name and member names.
// The names keep their stream order, because types and values follow in that same order.
bool Parser::ReadClassInfo(std::int32_t& id, NrbfClass& info) {
    std::int32_t count = 0;
    if (!I32(id) || !Text(info.name) || !I32(count)) return false;
    if (count < 0 || static_cast<std::uint32_t>(count) > limits_.maxMembers) return Fail("bad member count");
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        // The name and its type; both lists may double as they grow.
        if (!Text(name) || !Charge(2 * (sizeof(std::string) + sizeof(NrbfSlotType)) + HeapBytes(name))) {
            return false;
        }
        info.memberNames.push_back(std::move(name));
    }
    // Sorting views finds duplicates without comparing every pair and leaves memberNames in order.
    // A repeated name would be unreachable, since MemberIndex returns the first match.
    std::vector<std::string_view> sorted(info.memberNames.begin(), info.memberNames.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return Fail("member named twice");
    return true;
}

// Reads what a type needs beyond its type byte: a primitive type, a class name, or a class name
// with its library. The other types take no bytes here.
bool Parser::ReadSlotExtra(NrbfSlotType& slot) {
    switch (slot.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: {
            std::uint8_t primitive = 0;
            if (!U8(primitive)) return false;
            if (!IsValuePrimitive(primitive)) return Fail("bad primitive type");
            slot.primitive = static_cast<NrbfPrimitive>(primitive);
            return true;
        }
        case NrbfBinaryType::SystemClass: {
            std::string name;
            return Text(name) && AddName(std::move(name), slot.className);
        }
        case NrbfBinaryType::Class: {
            std::string name;
            return Text(name) && I32(slot.libraryId) && LibraryExists(slot.libraryId) &&
                   AddName(std::move(name), slot.className);
        }
        default:
            return true;
    }
}

bool Parser::ReadMemberTypes(NrbfClass& info) {
    info.typed = true;
    info.memberTypes.resize(info.memberNames.size());
    for (NrbfSlotType& slot : info.memberTypes) {
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        if (type > kNrbfBinaryTypeLast) return Fail("bad member type");
        slot.type = static_cast<NrbfBinaryType>(type);
    }
    // The stream holds the type bytes of all members first and their details afterwards, hence a
    // second pass. In a single loop the second member's type byte would be taken for the first
    // member's detail.
    for (NrbfSlotType& slot : info.memberTypes) {
        if (!ReadSlotExtra(slot)) return false;
    }
    return true;
}

// Supplies types for class records that carry none. An Object slot makes StepClass expect a record
// byte, so a bare primitive value is read correctly only when the hint names its type.
bool Parser::InferMemberTypes(NrbfClass& info) {
    info.typed = false;
    info.memberTypes.resize(info.memberNames.size());
    for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
        NrbfSlotType slot;  // a record of any kind, unless the hint knows better
        if (hint_ != nullptr) {
            if (auto hinted = hint_(info.name, info.memberNames[i])) {
                slot.type = hinted->type;
                if (slot.type == NrbfBinaryType::Primitive || slot.type == NrbfBinaryType::PrimitiveArray) {
                    if (!IsValuePrimitive(static_cast<std::uint8_t>(hinted->primitive))) {
                        // An unusable primitive type cancels the hint, and the member is read as a
                        // record.
                        slot.type = NrbfBinaryType::Object;
                    } else {
                        slot.primitive = hinted->primitive;
                    }
                }
            }
        }
        info.memberTypes[i] = slot;
    }
    return true;
}

bool Parser::AddClass(NrbfClass info, std::uint32_t& index) {
    // The member lists were charged in ReadClassInfo, so only the class name and the pool's growth
    // remain.
    if (!Charge(HeapBytes(info.name))) return false;
    index = static_cast<std::uint32_t>(graph.classes.size());
    return Append(graph.classes, std::move(info));
}

// Registers an object and returns its position in graph.objects. The caller still has to set the
// object's own index into classes, texts or arrays, which is 0 until then.
bool Parser::NewObject(NrbfObject::Kind kind, std::int32_t id, std::uint32_t& index) {
    if (id == 0) return Fail("object id 0");
    index = static_cast<std::uint32_t>(graph.objects.size());
    // Only positive ids can be referred to; unreferenced objects may carry negative ones. Ids
    // defined twice are found once all are known.
    if (id > 0 && !Append(ids_, {id, index})) return false;
    // Classes also go into a map, because ClassWithId looks them up during the read, while ids_ is
    // sorted only in Finish.
    if (id > 0 && kind == NrbfObject::Kind::Class) {
        // Both failures end in the same call, but Fail keeps the first message, so a memory error
        // is not reported as a repeated id.
        if (!Charge(64) || !classIds_.emplace(id, index).second) return Fail("object id defined twice");
    }
    NrbfObject object;
    object.kind = kind;
    object.id = id;
    return Append(graph.objects, object);
}

// Opens an object whose contents come next. With a maxDepth of 3, three unfinished objects may sit
// inside one another and a fourth fails. The object's index must be set before the next step,
// which finds the member or element types through it.
bool Parser::Push(std::uint32_t object) {
    if (stack_.size() >= limits_.maxDepth) return Fail("objects nested too deeply");
    Frame frame;
    frame.object = object;
    stack_.push_back(std::move(frame));
    return true;
}

// Reads all of an array record that precedes its elements. The single-dimension records hold just
// a length, with the element type given by the record or one more byte, while BinaryArray spells
// out shape, dimensions and element type.
bool Parser::ReadArrayHeader(std::uint8_t type, std::int32_t& id, std::int64_t& length,
                             NrbfSlotType& element) {
    if (!I32(id)) return false;
    const auto record = static_cast<NrbfRecord>(type);
    if (record != NrbfRecord::BinaryArray) {
        std::int32_t count = 0;
        if (!I32(count)) return false;
        if (count < 0 || count > limits_.maxArrayLength) return Fail("bad array length");
        length = count;
        if (record == NrbfRecord::ArraySinglePrimitive) {
            element.type = NrbfBinaryType::Primitive;
            return ReadSlotExtra(element);
        }
        element.type =
            record == NrbfRecord::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
        return true;
    }
    std::uint8_t arrayType = 0;
    std::int32_t rank = 0;
    if (!U8(arrayType) || !I32(rank)) return false;
    if (arrayType > kNrbfArrayTypeLast) return Fail("bad array type");
    const auto shape = static_cast<NrbfArrayType>(arrayType);
    const bool rectangular = shape == NrbfArrayType::Rectangular || shape == NrbfArrayType::RectangularOffset;
    // Shapes that are not rectangular, such as arrays of arrays, must have exactly one dimension.
    if (rectangular ? (rank < 1 || rank > 32) : rank != 1) return Fail("bad array rank");
    // Dimensions are flattened: 3 by 4 gives 12 elements at positions 0 to 11. After a zero
    // dimension the length stays 0, but the others are still read so that pos_ reaches the next
    // field.
    length = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        std::int32_t dimension = 0;
        if (!I32(dimension)) return false;
        if (dimension < 0) return Fail("bad array length");
        length = dimension == 0 || length == 0 ? 0 : length * dimension;
        // Checked at each step, so the product never overflows.
        if (length > limits_.maxArrayLength) return Fail("bad array length");
    }
    const bool offset = shape == NrbfArrayType::SingleOffset || shape == NrbfArrayType::JaggedOffset ||
                        shape == NrbfArrayType::RectangularOffset;
    // Skips the lower bounds, four bytes per dimension, so a rank of 2 passes over 8 bytes.
    // Positions count from 0 whatever the bounds say.
    if (offset && !Skip(4 * static_cast<std::size_t>(rank))) return false;
    std::uint8_t elementType = 0;
    if (!U8(elementType)) return false;
    if (elementType > kNrbfBinaryTypeLast) return Fail("bad element type");
    element.type = static_cast<NrbfBinaryType>(elementType);
    return ReadSlotExtra(element);
}

// Reads an object record up to the start of its contents. A string is complete here, while a class
// or array gets a frame that later steps fill. The type must have passed IsObjectRecord.
bool Parser::ReadObject(std::uint8_t type, std::uint32_t& index) {
    const auto record = static_cast<NrbfRecord>(type);
    switch (record) {
        case NrbfRecord::ClassWithId: {
            std::int32_t id = 0, metadataId = 0;
            if (!I32(id) || !I32(metadataId)) return false;
            // The metadata id names an earlier object whose class, with its member types, is used
            // again. The lookup comes before NewObject, so a record cannot name itself. The named
            // object may be a ClassWithId too, as its index is set in the same way.
            auto found = classIds_.find(metadataId);
            if (found == classIds_.end()) return Fail("class metadata id refers to no earlier class");
            const std::uint32_t classIndex = graph.objects[found->second].index;
            if (!NewObject(NrbfObject::Kind::Class, id, index)) return false;
            graph.objects[index].index = classIndex;
            return Push(index);
        }
        case NrbfRecord::SystemClassWithMembers:
        case NrbfRecord::ClassWithMembers:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes: {
            std::int32_t id = 0;
            NrbfClass info;
            if (!ReadClassInfo(id, info)) return false;
            const bool typed = record == NrbfRecord::SystemClassWithMembersAndTypes ||
                               record == NrbfRecord::ClassWithMembersAndTypes;
            if (!(typed ? ReadMemberTypes(info) : InferMemberTypes(info))) return false;
            // The library id follows the member types in the stream, so it cannot be read sooner.
            // System classes have none and keep 0.
            if (record == NrbfRecord::ClassWithMembers || record == NrbfRecord::ClassWithMembersAndTypes) {
                if (!I32(info.libraryId) || !LibraryExists(info.libraryId)) return false;
            }
            std::uint32_t classIndex = 0;
            if (!AddClass(std::move(info), classIndex) || !NewObject(NrbfObject::Kind::Class, id, index)) {
                return false;
            }
            graph.objects[index].index = classIndex;
            return Push(index);
        }
        case NrbfRecord::BinaryObjectString: {
            std::int32_t id = 0;
            std::string text;
            if (!I32(id) || !Text(text) || !NewObject(NrbfObject::Kind::String, id, index)) return false;
            // The append below puts the text at this position. No frame is pushed, since nothing
            // of a string is left to read.
            graph.objects[index].index = static_cast<std::uint32_t>(graph.texts.size());
            return Charge(HeapBytes(text)) && Append(graph.texts, std::move(text));
        }
        default: {  // the array records
            std::int32_t id = 0;
            std::int64_t length = 0;
            NrbfSlotType element;
            if (!ReadArrayHeader(type, id, length, element) ||
                !NewObject(NrbfObject::Kind::Array, id, index)) {
                return false;
            }
            graph.objects[index].index = static_cast<std::uint32_t>(graph.arrays.size());
            return Append(graph.arrays, NrbfArrayInfo{length, element}) && Push(index);
        }
    }
}

// The value's bytes carry no mark of their type, so a wrong type from the caller would put the
// following reads out of step.
bool Parser::ReadPrimitive(NrbfPrimitive type, NrbfValue& out) {
    out.kind = NrbfValue::Kind::Primitive;
    out.primitive = type;
    out.bits = 0;
    if (type == NrbfPrimitive::Char) {
        std::uint32_t codePoint = 0;
        if (!Utf8Char(codePoint)) return false;
        out.bits = codePoint;
        return true;
    }
    if (type == NrbfPrimitive::Decimal) {  // written as text; we have no use for its value
        std::string text;
        return Text(text);
    }
    const std::size_t size = FixedSize(type);
    // Without a known width no bytes would be taken and the value would be an invented zero.
    if (size == 0) return Fail("bad primitive type");
    if (!Raw(size, out.bits)) return false;
    if (type == NrbfPrimitive::Boolean && out.bits > 1) return Fail("bad boolean");
    return true;
}

// Fills a slot that starts with a record byte. nullRun is null for class members and otherwise
// receives the length of a run of nulls. A nested object's index is returned at once, although its
// contents are read by later steps.
bool Parser::ReadSlotRecord(NrbfValue& out, std::int64_t* nullRun) {
    for (;;) {
        std::uint8_t type = 0;
        if (!U8(type) || !CountRecord()) return false;
        switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::BinaryLibrary:  // may come right before the record that needs it
                if (!ReadLibrary()) return false;
                // A library fills no slot, so the next record is tried; CountRecord bounds how
                // often this can repeat.
                continue;
            case NrbfRecord::ObjectNull:
                out = NrbfValue{};
                return true;
            case NrbfRecord::ObjectNullMultiple256:
            case NrbfRecord::ObjectNullMultiple: {
                if (nullRun == nullptr) return Fail("null run outside an array");
                std::int32_t count = 0;
                if (static_cast<NrbfRecord>(type) == NrbfRecord::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!U8(small)) return false;
                    count = small;
                } else if (!I32(count)) {
                    return false;
                }
                // StepArray recognises a run by nullRun > 0, so a count of 0 would pass for a
                // single null.
                if (count < 1) return Fail("empty null run");
                out = NrbfValue{};
                *nullRun = count;
                return true;
            }
            case NrbfRecord::MemberReference: {
                std::int32_t id = 0;
                if (!I32(id)) return false;
                // NewObject registers only positive ids, so a reference to any other could not be
                // resolved.
                if (id <= 0) return Fail("reference to a non-positive id");
                out = NrbfValue{};
                out.kind = NrbfValue::Kind::Object;
                // The object may come later in the stream, so its id is kept here until Finish
                // turns it into an index.
                out.pendingId = true;
                out.object = id;
                return true;
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                std::uint8_t primitive = 0;
                if (!U8(primitive)) return false;
                if (!IsValuePrimitive(primitive)) return Fail("bad primitive type");
                return ReadPrimitive(static_cast<NrbfPrimitive>(primitive), out);
            }
            default: {
                // The end record fails here too, so a stream cannot end inside an unfinished
                // object.
                if (!IsObjectRecord(type)) return Fail("unexpected record type " + std::to_string(type));
                std::uint32_t index = 0;
                if (!ReadObject(type, index)) return false;
                out = NrbfValue{};
                out.kind = NrbfValue::Kind::Object;
                out.object = static_cast<std::int32_t>(index);
                return true;
            }
        }
    }
}

// Closes the top frame. Inner objects close first: if a class with two members holds a class with
// three, the inner one gets values 0 to 2 and the outer one first 3 and count 2. Moving each frame
// in one piece keeps an object's contents adjacent, as Members and Elements require.
bool Parser::Complete() {
    Frame& frame = stack_.back();
    NrbfObject& object = graph.objects[frame.object];
    if (object.kind == NrbfObject::Kind::Class) {
        object.first = static_cast<std::uint32_t>(graph.values.size());
        object.count = static_cast<std::uint32_t>(frame.values.size());
        for (const NrbfValue& value : frame.values) {
            if (!Append(graph.values, value)) return false;
        }
        // The pool was charged for its copy, so the frame's share is given back.
        Drop(frame.values);
    } else {
        object.first = static_cast<std::uint32_t>(graph.elements.size());
        object.count = static_cast<std::uint32_t>(frame.elements.size());
        for (const NrbfElement& element : frame.elements) {
            if (!Append(graph.elements, element)) return false;
        }
        Drop(frame.elements);
    }
    stack_.pop_back();
    return true;
}

// Each step reads one member or element. A nested object pushes a frame of its own, which may
// move this one: frames are reached by index after a read.
bool Parser::StepClass(std::size_t frameIndex) {
    const NrbfClass& info = graph.classes[graph.objects[stack_[frameIndex].object].index];
    const auto next = static_cast<std::size_t>(stack_[frameIndex].next);
    // Tested before any read, so a class without members completes on its first step.
    if (next == info.memberTypes.size()) return Complete();
    // A copy, because a nested class record can grow graph.classes and leave info dangling.
    const NrbfSlotType slot = info.memberTypes[next];
    // Advanced before the read, so the frame is already past this slot when work returns to it
    // from a nested object.
    ++stack_[frameIndex].next;
    NrbfValue value;
    if (slot.type == NrbfBinaryType::Primitive) {
        if (!ReadPrimitive(slot.primitive, value)) return false;
    } else if (!ReadSlotRecord(value, nullptr)) {
        return false;
    }
    // A nested object's frame may now be on top, but frameIndex still names the frame that owns
    // the slot.
    return Append(stack_[frameIndex].values, value);
}

bool Parser::StepArray(std::size_t frameIndex) {
    // A copy, since a nested array can grow graph.arrays during the read.
    const NrbfArrayInfo array = graph.arrays[graph.objects[stack_[frameIndex].object].index];
    const std::int64_t position = stack_[frameIndex].next;
    if (position == array.length) return Complete();
    if (array.elementType.type == NrbfBinaryType::Primitive) {
        // Primitive elements are checked and passed over: none of our records holds such arrays.
        const std::size_t size = FixedSize(array.elementType.primitive);
        const auto left = static_cast<std::size_t>(array.length - position);
        if (size != 0) {
            // Dividing avoids an overflowing product: with 10 bytes left and a size of 4, two
            // elements fit and three fail.
            if (left > Remaining() / size) return Fail("stream ends early");
            pos_ += left * size;
            // The next step finds the position equal to the length and completes the array with no
            // elements stored.
            stack_[frameIndex].next = array.length;
            return true;
        }
        // Char and Decimal vary in length, so each value is read just to find where the next
        // begins.
        NrbfValue ignored;
        ++stack_[frameIndex].next;
        return ReadPrimitive(array.elementType.primitive, ignored);
    }
    std::int64_t nullRun = 0;
    NrbfValue value;
    ++stack_[frameIndex].next;
    if (!ReadSlotRecord(value, &nullRun)) return false;
    if (nullRun > 0) {
        // With length 10 and position 3, a run of 7 fits and moves next to 10, while a run of 8
        // fails.
        if (nullRun > array.length - position) return Fail("null run past the array's end");
        stack_[frameIndex].next = position + nullRun;
        return true;
    }
    // Nulls are not stored; a gap between positions stands for them, so long runs cost no memory
    // per element.
    if (value.kind == NrbfValue::Kind::Null) return true;
    return Append(stack_[frameIndex].elements, NrbfElement{position, value});
}

bool Parser::Resolve(NrbfValue& value) {
    if (!value.pendingId) return true;
    // Needs ids_ sorted. The pair (id, 0) sorts no later than the entry for that id, so
    // lower_bound lands on it: with (5, 2) and (7, 4) in ids_, a reference to 7 becomes object 4.
    auto found = std::lower_bound(ids_.begin(), ids_.end(), std::make_pair(value.object, std::uint32_t{0}));
    if (found == ids_.end() || found->first != value.object) {
        return Fail("reference to missing object " + std::to_string(value.object));
    }
    value.object = static_cast<std::int32_t>(found->second);
    value.pendingId = false;
    return true;
}

// Compares broad kinds only, not class names. Call it after Resolve, since value.object is used as
// an index.
bool Parser::Fits(const NrbfSlotType& slot, const NrbfValue& value) const {
    // Comes before the null test, because a primitive slot cannot be null.
    if (slot.type == NrbfBinaryType::Primitive) return value.kind == NrbfValue::Kind::Primitive;
    if (value.kind == NrbfValue::Kind::Null) return true;
    // An Object slot also takes a typed primitive, so it is settled before primitives are refused
    // below.
    if (slot.type == NrbfBinaryType::Object) return true;
    if (value.kind != NrbfValue::Kind::Object) return false;
    const NrbfObject::Kind kind = graph.objects[static_cast<std::size_t>(value.object)].kind;
    switch (slot.type) {
        case NrbfBinaryType::String:
            return kind == NrbfObject::Kind::String;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:  // arrays of a class are written with a class type
            return kind != NrbfObject::Kind::String;
        default:
            return kind == NrbfObject::Kind::Array;
    }
}

// Runs at the end record, when no frame is open. The order matters: ids are sorted before
// duplicates and references are looked up, and references are resolved before Fits uses them as
// indexes.
bool Parser::Finish() {
    std::sort(ids_.begin(), ids_.end());
    auto twice = std::adjacent_find(ids_.begin(), ids_.end(),
                                    [](const auto& a, const auto& b) { return a.first == b.first; });
    if (twice != ids_.end()) return Fail("object id " + std::to_string(twice->first) + " defined twice");
    for (NrbfValue& value : graph.values) {
        if (!Resolve(value)) return false;
    }
    for (NrbfElement& element : graph.elements) {
        if (!Resolve(element.value)) return false;
    }
    for (const NrbfObject& object : graph.objects) {
        if (object.kind == NrbfObject::Kind::Class) {
            const NrbfClass& info = graph.ClassOf(object);
            const auto members = graph.Members(object);
            // A class completes only with one value for each member type, so i is valid in both
            // lists.
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (!Fits(info.memberTypes[i], members[i])) {
                    return Fail("member " + info.memberNames[i] + " of " + info.name +
                                " holds the wrong kind");
                }
            }
        } else if (object.kind == NrbfObject::Kind::Array) {
            for (const NrbfElement& element : graph.Elements(object)) {
                if (!Fits(graph.Array(object).elementType, element.value)) {
                    return Fail("array element of the wrong kind");
                }
            }
        }
    }
    // classIds_ holds class objects with positive ids, so a root that is a string or an array
    // fails as a missing one does.
    auto root = classIds_.find(rootId_);
    if (root == classIds_.end()) return Fail("the root object is missing or not a class object");
    graph.root = root->second;
    return true;
}

bool Parser::Run() {
    if (in_.size() > limits_.maxBytes)
        return Fail("stream larger than " + std::to_string(limits_.maxBytes) + " bytes");
    std::uint8_t type = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(type)) return false;
    if (type != static_cast<std::uint8_t>(NrbfRecord::SerializedStreamHeader))
        return Fail("no stream header");
    // The header is one type byte and four integers, 17 bytes in all; headerId is read only to get
    // past it.
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unknown stream version");
    if (!CountRecord()) return false;
    std::uint32_t unnamed = 0;
    // Slots that read no name keep className 0, so entry 0 is taken before a name from the stream
    // can get it.
    if (!AddName("", unnamed)) return false;  // the class name of hinted member types

    for (;;) {
        // Only the top frame advances, because a nested object's contents directly follow its own
        // record, ahead of the outer object's next member.
        if (!stack_.empty()) {
            const std::size_t top = stack_.size() - 1;
            const bool isClass = graph.objects[stack_[top].object].kind == NrbfObject::Kind::Class;
            if (!(isClass ? StepClass(top) : StepArray(top))) return false;
            continue;
        }
        if (!U8(type) || !CountRecord()) return false;
        switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::MessageEnd:
                return Finish();  // anything after the end is not part of the stream
            case NrbfRecord::BinaryLibrary:
                if (!ReadLibrary()) return false;
                continue;
            default: {
                if (!IsObjectRecord(type)) return Fail("unexpected record type " + std::to_string(type));
                std::uint32_t index = 0;
                if (!ReadObject(type, index)) return false;
                continue;
            }
        }
    }
}

}  // namespace

NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfLimits& limits,
                                NrbfTypeHint hint) {
    NrbfReadResult result;
    try {
        Parser parser(bytes, limits, hint);
        if (parser.Run()) {
            // The graph is handed over only after Run succeeds, so a caller does not see a
            // half-read one.
            result.graph = std::move(parser.graph);
        } else {
            result.error = std::move(parser.error);
        }
    } catch (const std::bad_alloc&) {
        // The budget keeps a stream within a multiple of its size; this is for a machine that is
        // out of memory anyway.
        result.graph.reset();
        result.error = "out of memory";
    }
    return result;
}

}  // namespace vl
