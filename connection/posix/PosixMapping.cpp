#include "connection/posix/PosixObjects.h"

#include <utility>

namespace RoveraviDirezudada::Os {

SharedMapping::SharedMapping() : impl_(std::make_unique<Impl>()) {}
SharedMapping::~SharedMapping() = default;
SharedMapping::SharedMapping(SharedMapping&& other) noexcept
    : impl_(std::exchange(other.impl_, std::make_unique<Impl>()))
{}
SharedMapping& SharedMapping::operator=(SharedMapping&& other) noexcept
{
    if (this != &other) {
        impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    }
    return *this;
}

bool SharedMapping::Open(const std::string& name)
{
    return impl_->segment.Open(name, Posix::SegmentKind::Mapping, false);
}

bool SharedMapping::Create(const std::string& name, std::size_t size, std::string* error)
{
    if (!impl_->segment.Create(name, Posix::SegmentKind::Mapping, size, error)) {
        return false;
    }
    impl_->segment.MarkReady();
    return true;
}

bool SharedMapping::IsOpen() const
{
    return impl_->segment.IsOpen();
}
bool SharedMapping::Map()
{
    return impl_->segment.Map();
}
bool SharedMapping::IsMapped() const
{
    return impl_->segment.IsMapped();
}

std::uint8_t* SharedMapping::Data() const
{
    return static_cast<std::uint8_t*>(impl_->segment.Payload());
}

std::size_t SharedMapping::ViewSize() const
{
    return impl_->segment.PayloadSize();
}

void SharedMapping::Unmap()
{
    impl_->segment.Unmap();
}
void SharedMapping::Close()
{
    impl_->segment.Close();
}

}  // namespace RoveraviDirezudada::Os
