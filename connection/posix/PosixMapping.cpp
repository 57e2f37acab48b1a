#include "connection/posix/PosixObjects.h"

#include <utility>

namespace RoveraviDirezudada::Os {

bool SharedMapping::Open(const std::string& name)
{
    return Self().segment.Open(name, Posix::SegmentKind::Mapping, false);
}

bool SharedMapping::Create(const std::string& name, std::size_t size, std::string* error)
{
    if (!Self().segment.Create(name, Posix::SegmentKind::Mapping, size, error)) {
        return false;
    }
    Self().segment.MarkReady();
    return true;
}

bool SharedMapping::IsOpen() const
{
    return State().segment.IsOpen();
}
bool SharedMapping::Map()
{
    return Self().segment.Map();
}
bool SharedMapping::IsMapped() const
{
    return State().segment.IsMapped();
}

std::uint8_t* SharedMapping::Data() const
{
    return static_cast<std::uint8_t*>(State().segment.Payload());
}

std::size_t SharedMapping::ViewSize() const
{
    return State().segment.PayloadSize();
}

void SharedMapping::Unmap()
{
    Self().segment.Unmap();
}
void SharedMapping::Close()
{
    if (!impl) {
        return;
    }
    Self().segment.Close();
}

}  // namespace RoveraviDirezudada::Os
