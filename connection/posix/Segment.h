#pragma once

// A POSIX shared memory segment that carries one object of the OS layer.
//
// Layout: a 64-byte private header (a tag, the kind of object, a ready flag,
// the creator's process id), then the payload: a pthread mutex, an event's
// mutex, condition variable and flag, or the bytes of a file mapping. The
// kind keeps a mutex from being opened as an event and so on, as separate
// namespaces of kernel objects would not; the ready flag keeps openers away
// from a segment whose creator has not finished setting it up.

#include <cstddef>
#include <cstdint>
#include <string>

namespace RoveraviDirezudada::Os::Posix {

enum class SegmentKind : std::uint32_t {
    Mutex = 1,
    Event = 2,
    Mapping = 3,
};

inline constexpr std::size_t kSegmentHeaderSize = 64;

class Segment {
public:
    Segment() = default;
    ~Segment();
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    // Creates the segment with a payload of payloadSize zero bytes and maps
    // it. A segment of the same name whose creator has ended is replaced.
    // The segment stays invisible to Open until MarkReady.
    bool Create(const std::string& name, SegmentKind kind, std::size_t payloadSize, std::string* error);

    // Opens a ready segment of this kind. With mapNow false the segment is
    // only checked and kept open; Map maps it later.
    bool Open(const std::string& name, SegmentKind kind, bool mapNow);

    bool Map();
    void Unmap();
    void MarkReady();

    // Unmaps, closes and, for the creator, removes the name.
    void Close();

    // Like Close, but leaves the memory mapped for the rest of the process.
    void Abandon();

    bool IsOpen() const { return fd >= 0 || base != nullptr; }
    bool IsMapped() const { return base != nullptr; }
    void* Payload() const;
    std::size_t PayloadSize() const { return mappedSize > kSegmentHeaderSize ? mappedSize - kSegmentHeaderSize : 0; }

private:
    bool CheckHeader(SegmentKind kind) const;

    std::string posixName;
    int fd = -1;
    void* base = nullptr;
    std::size_t mappedSize = 0;
    bool creator = false;
    bool keepDescriptor = false;
};

}  // namespace RoveraviDirezudada::Os::Posix
