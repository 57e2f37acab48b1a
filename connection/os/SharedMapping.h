#pragma once

// A named block of memory shared between processes.
//
// Windows: CreateFileMappingA (paging file) / OpenFileMappingA
// (FILE_MAP_ALL_ACCESS), MapViewOfFile of the whole mapping, VirtualQuery for
// the size the view really has, UnmapViewOfFile. POSIX: a shared memory
// segment mapped whole; the view is the segment after a small private header.
//
// The size of a view is what the operating system says is mapped, never what
// the other process wrote somewhere: code that reads lengths out of the view
// checks them against ViewSize().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace RoveraviDirezudada::Os {

class SharedMapping {
public:
    SharedMapping();
    ~SharedMapping();
    SharedMapping(SharedMapping&& other) noexcept;
    SharedMapping& operator=(SharedMapping&& other) noexcept;
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    // Attaches to an existing mapping (not yet mapped). False when none exists.
    bool Open(const std::string& name);

    // Creates a new mapping of `size` bytes, zero-filled, not yet mapped.
    // Stale objects of a process that has ended are replaced; a name in use by
    // a running process fails, with an English reason in *error when given.
    bool Create(const std::string& name, std::size_t size, std::string* error = nullptr);

    bool IsOpen() const;

    // Maps the whole mapping for reading and writing. False when it cannot be
    // mapped. Mapping an already mapped object returns true.
    bool Map();
    bool IsMapped() const;

    // The mapped view and the number of bytes it really holds (on Windows
    // rounded up to whole pages); null and 0 when not mapped.
    std::uint8_t* Data() const;
    std::size_t ViewSize() const;

    void Unmap();

    // Unmaps and closes; the creator also removes the name (POSIX).
    void Close();

private:
    struct Impl;
    // The object's state, made on first use; a moved-from object has none
    // and reads as closed.
    Impl& Self();
    const Impl& State() const;
    std::unique_ptr<Impl> impl;
};

}  // namespace RoveraviDirezudada::Os
