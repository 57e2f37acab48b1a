#include "connection/posix/Segment.h"

#include "connection/os/ObjectName.h"
#include "connection/os/Process.h"
#include "platform/Diagnostics.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RoveraviDirezudada::Os::Posix {

namespace {

constexpr char kTag[8] = {'o', 'r', 'v', 'a', 'n', 't', 'a', '\0'};
constexpr std::uint32_t kReady = 0x52454459u;  // "REDY"

struct Header {
    char tag[8];
    std::uint32_t kind;
    std::uint32_t ready;
    std::uint32_t creatorPid;
    std::uint32_t reserved[11];
};
static_assert(sizeof(Header) == kSegmentHeaderSize);

void SetError(std::string* error, const std::string& text)
{
    if (error != nullptr) {
        *error = text;
    }
}

// Reads the header of an open segment without mapping it.
bool ReadHeader(int fd, Header& header)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) < sizeof(Header)) {
        return false;
    }
    return pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
}

bool HeaderMatches(const Header& header, SegmentKind kind)
{
    return std::memcmp(header.tag, kTag, sizeof kTag) == 0 && header.kind == static_cast<std::uint32_t>(kind) &&
           header.ready == kReady;
}

}  // namespace

Segment::~Segment()
{
    Close();
}

bool Segment::Create(const std::string& name, SegmentKind kind, std::size_t payloadSize, std::string* error)
{
    Close();
    posixName = PosixObjectName(name);
    if (posixName.empty()) {
        SetError(error, "Invalid object name '" + name + "'");
        return false;
    }
    // A previous run that crashed leaves its segment behind: replace it, but
    // never one whose creator still runs.
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = shm_open(posixName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            break;
        }
        if (errno != EEXIST) {
            SetError(error, "Cannot create '" + name + "': " + std::strerror(errno));
            return false;
        }
        const int old = shm_open(posixName.c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (old >= 0) {
            Header header{};
            const bool valid = ReadHeader(old, header) && std::memcmp(header.tag, kTag, sizeof kTag) == 0;
            close(old);
            if (valid && IsProcessRunning(header.creatorPid)) {
                SetError(error, "'" + name + "' is already in use by process " + std::to_string(header.creatorPid));
                return false;
            }
        }
        shm_unlink(posixName.c_str());
    }
    if (fd < 0) {
        SetError(error, "Cannot create '" + name + "'");
        return false;
    }
    creator = true;
    keepDescriptor = kind == SegmentKind::Mapping;
    const std::size_t total = kSegmentHeaderSize + payloadSize;
    if (ftruncate(fd, static_cast<off_t>(total)) != 0) {
        SetError(error, "Cannot size '" + name + "': " + std::strerror(errno));
        Close();
        return false;
    }
    base = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
        base = nullptr;
        SetError(error, "Cannot map '" + name + "': " + std::strerror(errno));
        Close();
        return false;
    }
    mappedSize = total;
    auto* header = static_cast<Header*>(base);
    std::memcpy(header->tag, kTag, sizeof kTag);
    header->kind = static_cast<std::uint32_t>(kind);
    header->creatorPid = CurrentProcessId();
    if (!keepDescriptor) {
        close(fd);
        fd = -1;
    }
    return true;
}

void Segment::MarkReady()
{
    if (base != nullptr) {
        std::atomic_ref<std::uint32_t>(static_cast<Header*>(base)->ready).store(kReady, std::memory_order_release);
    }
}

bool Segment::Open(const std::string& name, SegmentKind kind, bool mapNow)
{
    Close();
    posixName = PosixObjectName(name);
    if (posixName.empty()) {
        return false;
    }
    fd = shm_open(posixName.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        // A name that isn't there is the usual miss, told by the connection.
        if (errno != ENOENT) {
            Orvanta::DiagnosticWarning(Orvanta::DiagnosticArea::System, "shm_open(\"{}\") for \"{}\" failed: {}",
                                       posixName, name, std::strerror(errno));
        }
        return false;
    }
    keepDescriptor = !mapNow;
    Header header{};
    if (!ReadHeader(fd, header) || !HeaderMatches(header, kind)) {
        Orvanta::DiagnosticWarning(Orvanta::DiagnosticArea::System,
                                   "\"{}\" ({}) is not a ready object of the expected kind", name, posixName);
        Close();
        return false;
    }
    if (mapNow && !Map()) {
        Close();
        return false;
    }
    return true;
}

bool Segment::Map()
{
    if (base != nullptr) {
        return true;
    }
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) < kSegmentHeaderSize) {
        return false;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        return false;
    }
    base = mapped;
    mappedSize = size;
    // Segments mapped at once need no descriptor afterwards; a mapping keeps
    // its descriptor so that it can be mapped again after Unmap.
    if (!keepDescriptor) {
        close(fd);
        fd = -1;
    }
    return true;
}

void Segment::Unmap()
{
    if (base != nullptr) {
        munmap(base, mappedSize);
        base = nullptr;
        mappedSize = 0;
    }
}

void Segment::Close()
{
    Unmap();
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    if (creator) {
        shm_unlink(posixName.c_str());
        creator = false;
    }
    posixName.clear();
}

void Segment::Abandon()
{
    base = nullptr;
    mappedSize = 0;
    Close();
}

void* Segment::Payload() const
{
    return base == nullptr ? nullptr : static_cast<std::uint8_t*>(base) + kSegmentHeaderSize;
}

}  // namespace RoveraviDirezudada::Os::Posix
